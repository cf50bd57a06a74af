// Arbitrary bytes as what the social network hands the game: a dialog's result query, a
// feed attachment, graph answers (a profile, friend lists, app requests), and the stored
// "FacebookPermissions"; the same bytes as suggested friends of the game data. All go
// through the shared helper over a scriptable client. Nothing may crash, hang, leak or read
// out of bounds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UI.h"
#include "tests/test_support/FakeFacebookClient.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Social/FacebookHelperIOS.h"

// Answers every call of the helper's requests.
class SocialNetworkFuzzScreen : public Object {
    DECLARE_CLASS(SocialNetworkFuzzScreen, Object)
public:
    void answered(const Value&, const Value&) {}
};
BEGIN_METHODS(SocialNetworkFuzzScreen)
METHOD("answered:data:", &SocialNetworkFuzzScreen::answered)
END_METHODS

namespace {
Ref<FakeFacebookClient> makeGame() {
    char dir[] = "/tmp/social-network-fuzz-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    Files::setUserDataDirectory(dir);
    Files::setCachesDirectory(dir);
    registerUIClasses();
    setUpGameData();
    Ref<FakeFacebookClient> client = make<FakeFacebookClient>();
    SingletonSlot<FacebookClient>::install(client);
    return client;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const Ref<FakeFacebookClient> client = makeGame();
    const String text(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const Value parsed = JsonParser::JSONValue(text.view());

    FacebookHelperIOS::getIdsFromURLParams(*FacebookHelperIOS::parseURLParams(text));
    FacebookHelperIOS::feedParamsWithAttachment(text);

    // Stored permissions of any shape, read by a fresh helper.
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setObject(parsed, "FacebookPermissions");
    FacebookHelper::resetInstance();
    client->setActiveSession(nullptr);
    client->profile = parsed.as<Dictionary>();
    client->profileError = nullptr;
    Ref<FacebookHelperIOS> helper = cast<FacebookHelperIOS>(FacebookHelper::instance());
    helper->permissions();

    // The bytes as the profile of a log-in, then as every graph answer.
    Ref<SocialNetworkFuzzScreen> screen = make<SocialNetworkFuzzScreen>();
    helper->loginIfNeeded();
    helper->getFacebookFriendsPlayingGameWithParams(nullptr, 50, 50, screen, "answered:data:", true);
    helper->getInvitableFriendsWithParams(nullptr, 50, 50, screen, "answered:data:", true);
    helper->deleteRequestsFromFacebookUserId("7");
    helper->getAllRequests(helper, "didGetAllRequests:");
    while (!client->graphRequests.empty()) client->answerGraph(parsed);
    helper->getFacebookFriendsPlayingGameIfAvailableWithWidth(50, 50);
    helper->getInvitableFriendsIfAvailableWithWidth(50, 50);
    helper->requestIdDataCallback(Value(0), parsed);
    if (const Array* list = parsed.ptr<Array>()) helper->didGetAllRequests(Ref<Array>(const_cast<Array*>(list)));

    GameContext::instance().setSuggestedFacebookFriends(parsed.as<Array>());
    helper->setSuggestedFacebookFriendsIndex(static_cast<int32_t>(size) - 3);
    helper->suggestedFacebookFriends(static_cast<int32_t>(size % 7), size % 2 == 0);
    helper->countOfFacebookFriendsNotSentRequests();
    FacebookHelper::populateParamsWithFacebookName(parsed.as<Dictionary>());

    helper->logout();
    client->graphRequests.clear();
    client->groupedRequests.clear();
    client->createdSessions.clear();
    client->dialogs.clear();
    if (Ref<Array> events = GameContext::instance().changeEvents()) events->removeAllObjects();
    RunLoop::main().cancelAll();
    return 0;
}
