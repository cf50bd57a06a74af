#pragma once
// The help page: the help web page, the player's support id and the client version (with
// the data patch outside production). The web view hides while a blocking overlay shows
// over the current page. The platform draws no web page, so the address the web view loads
// reads under it, where its page would show. Main thread only.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/ShellScreens/WebUtil.h"

#define HELP_VIEW_CONTROLLER_FIELDS(F)                                           \
    F(Ref<WebView>, webView, setWebView)                                         \
    F(Ref<UILabel>, helpAddressLabel, setHelpAddressLabel)                       \
    F(Ref<UILabel>, versionLabel, setVersionLabel)                               \
    F(Ref<UILabel>, mobIdLabel, setMobIdLabel)                                   \
    F(Ref<UIButton>, backButton, setBackButton)                                  \
    F(Ref<UIButton>, closeButton, setCloseButton)                                \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIImageView>, seasonalOverlay, setSeasonalOverlay)

class HelpViewController : public VannicViewController {
    DECLARE_MODEL(HelpViewController, VannicViewController, HELP_VIEW_CONTROLLER_FIELDS)
public:
    HelpViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh() override;
    void didJumpIntoPage() override { inPage_ = true; }
    void didJumpOutOfPage() override { inPage_ = false; }
    bool inPage() const { return inPage_; }

    void goBack();
    void dismissed();
    void backPressed() override { dismissed(); }
    void goBackToSettings();
    void gotoForums();
    void showMoreHelp() {}
    // The account-transfer notes over the page; the web view hides until they close.
    void showTransferInfo();
    static const char* transferInfoText();
    void dialogDidClose(Object* dialog);
    void blockingViewDidShow(const Notification& notification);
    void blockingViewDidHide(const Notification& notification);
    void playTapSound();

    // "Arven <version>", with " (patch id:<id>)" outside production.
    static String versionText(bool production);
    // Where the help pages are, for a player whose screen cannot show them; nil without one.
    static String helpAddressText(const String& url);

private:
    bool inPage_ = false;
    ObserverToken showObserver_;
    ObserverToken hideObserver_;
};
