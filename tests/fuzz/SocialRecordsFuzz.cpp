// Arbitrary bytes as game data from the server (group members, invitations, news with
// received gifts and part requests), then every id the data name (and a few that none
// names) through the gift sender, accepting and ignoring gifts, answering part requests
// and accepting and rejecting invitations, as recorded events are applied again without a
// screen. Nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
}

// Each entry's value of the key, as text, plus ids no entry names.
std::vector<String> idsOf(const Ref<Array>& list, const char* key) {
    std::vector<String> ids{String(""), String("0"), String("-1")};
    if (!list) return ids;
    for (const Value& entry : *list) {
        if (const Dictionary* d = entry.ptr<Dictionary>()) ids.push_back(d->objectForKey(key).stringValue());
        else if (auto* gift = entry.ptr<ReceivedGiftItem>()) ids.push_back(gift->giftId());
    }
    return ids;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    applyGameDataBytes(bytes, size);
    GameContext& context = GameContext::instance();
    GiftSender& sender = GiftSender::instance();
    for (const String& id : idsOf(context.groupMembers(), "accountId")) sender.isPotentialGiftRecipient(id.intValue());
    for (const String& id : idsOf(social_detail::newsList("receivedGifts"), "giftId")) {
        GiftReceiver::instance().acceptGift(id);
        GiftReceiver::instance().ignoreGift(id);
    }
    Ref<PartRequestViewController> page = make<PartRequestViewController>();
    for (const char* key : {"partRequests", "boostRequests"})
        for (const String& id : idsOf(social_detail::newsList(key), "storyId")) {
            page->sendPartWithStoryId(id);
            page->ignorePartRequestWithStoryId(id);
        }
    page->setPotentialRecipients();
    SocialManagerBase& social = SocialManagerBase::instance();
    for (const String& id : idsOf(context.groupInvites(), "profileId")) {
        social.rejectInvite(id);
        social.callAcceptGroupInviteApi(id);
    }
    if (Ref<Array> events = context.changeEvents()) events->removeAllObjects();
    RunLoop::main().cancelAll();
    return 0;
}
