// Arbitrary bytes as what the server hands the account screens: the bytes as an account
// text's format (filled with a count and with a name), and as JSON, as the account texts
// and the player record, as an account record filled into both forms of a row, as the
// linked accounts of a selection list and as the answers the log-in, creation and password
// screens take. Nothing may crash, hang, leak or read out of bounds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIAlertView.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/Social/Q7CredentialViews.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
bool makeGame() {
    char dir[] = "/tmp/account-screens-fuzz-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    Files::setUserDataDirectory(dir);
    Files::setCachesDirectory(dir);
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(SOCIAL_RESOURCES);
    return true;
}

void post(const char* name, const Value& parsed) {
    NotificationCenter::defaultCenter().post(name, Value(), parsed.as<Dictionary>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = makeGame();
    (void)ready;
    const String text(std::string_view(reinterpret_cast<const char*>(bytes), size));
    account_texts::withCount(text, -42);
    account_texts::withText(text, text);

    const Value parsed = JsonParser::JSONValue(text.view());
    if (const Dictionary* data = parsed.ptr<Dictionary>()) GameContext::instance().update(Ref<Dictionary>(const_cast<Dictionary*>(data)));
    // The bytes as the whole account-text table too, each key then of any kind.
    Ref<Dictionary> table = parsed.as<Dictionary>();
    GameContext::instance().setMultiDeviceStrings(table ? table->mutableCopy() : nullptr);

    Ref<Q7AccountSettingItemView> entry = make<Q7AccountSettingItemView>();
    entry->init();
    entry->refreshAccountInfo();
    Ref<Q7AccountSelectionItemView> row = make<Q7AccountSelectionItemView>();
    row->init();
    row->setupWithAccountDetails(parsed.as<Dictionary>(), false);
    row->setupWithAccountDetails(parsed.as<Dictionary>(), true);

    Q7AccountSelectionView::showAccountSelectionView(parsed.as<Array>());
    Q7AccountConfirmationView::showAccountConfirmationView(parsed.as<Dictionary>());
    Q7AccountSettingDialogView::showQ7AccountSettingView();
    Q7LoginView::showQ7LoginView();
    Q7CreateAccountView::showCreateAccountView();
    Q7ResetPasswordView::showPasswordView();
    post("AMReceivedLoginResponseNotification", parsed);
    post("AMReceivedSetCredentialsResponseNotification", parsed);
    post("AMReceivedResetPasswordResponseNotification", parsed);

    for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    if (Ref<Array> events = GameContext::instance().changeEvents()) events->removeAllObjects();
    RunLoop::main().cancelAll();
    return 0;
}
