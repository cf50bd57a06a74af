#include "vannic/framework/ShellScreens/HelpViewController.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(HelpViewController)
METHOD("goBack", &HelpViewController::goBack)
METHOD("dismissed", &HelpViewController::dismissed)
METHOD("goBackToSettings", &HelpViewController::goBackToSettings)
METHOD("gotoForums", &HelpViewController::gotoForums)
METHOD("showMoreHelp", &HelpViewController::showMoreHelp)
METHOD("showTransferInfo", &HelpViewController::showTransferInfo)
METHOD("dialogDidClose:", &HelpViewController::dialogDidClose)
METHOD("playTapSound", &HelpViewController::playTapSound)
END_METHODS

namespace {
constexpr const char* kBlockingViewDidShow = "kViewUtilBlockingViewDidShowNotification";
constexpr const char* kBlockingViewDidHide = "kViewUtilBlockingViewDidHideNotification";


}  // namespace

HelpViewController::HelpViewController() : VannicViewController("HelpViewController", nullptr) {}

String HelpViewController::versionText(bool production) {
    const String version = ConfigManager::instance().C_CLIENT_VERSION();
    if (production) return format("Arven %@", version);
    return format("Arven %@ (patch id:%@)", version, GameContextBase::instance().systemDataPatchId());
}

void HelpViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (versionLabel_) versionLabel_->setText(versionText(true));
    inPage_ = true;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    showObserver_ = center.observe(kBlockingViewDidShow, nullptr, [this](const Notification& n) { blockingViewDidShow(n); });
    hideObserver_ = center.observe(kBlockingViewDidHide, nullptr, [this](const Notification& n) { blockingViewDidHide(n); });
}

void HelpViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    if (backButton_) backButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("back_button.png")), UIControl::StateNormal);
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("close_button.png")), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_large.png")));
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
    if (!ConfigManager::instance().C_ENV_PROD() && versionLabel_) {
        // The label grows to the left: its right edge stays put.
        const Rect before = versionLabel_->frame();
        versionLabel_->setText(versionText(false));
        versionLabel_->sizeToFit();
        Rect after = versionLabel_->frame();
        after.origin.x = before.origin.x - (after.size.width - before.size.width);
        versionLabel_->setFrame(after);
    }
}

void HelpViewController::refresh() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (webView_) {
        webView_->setBackgroundColor(UIColor::clearColor());
        WebUtil::loadUrl(webView_.get(), player ? player->helpUrl() : String());
    }
    if (helpAddressLabel_) {
        const String address = helpAddressText(webView_ ? webView_->url() : String());
        helpAddressLabel_->setHidden(address.isNil());
        helpAddressLabel_->setText(address);
    }
    // A player the server gave no ID has none to show.
    const String mobId = player ? player->mobId() : String();
    if (mobIdLabel_) {
        mobIdLabel_->setHidden(mobId.isEmpty());
        mobIdLabel_->setText(mobId.isEmpty() ? String() : format(DialogSupport::localizedText("S_BASE_SUPPORT_ID").str().c_str(), mobId));
    }
}

String HelpViewController::helpAddressText(const String& url) {
    if (url.isEmpty()) return {};
    return format("The help pages open in a web browser at\n%@", url);
}

void HelpViewController::goBack() { PageSupport::switchTo(onBackPageName().isEmpty() ? String("MainMenuController") : onBackPageName(), 6); }

void HelpViewController::dismissed() { PageSupport::switchTo("GameViewController", 2); }

void HelpViewController::goBackToSettings() { PageSupport::switchTo("SettingsViewController", 6); }

void HelpViewController::gotoForums() {
    const String url = GameContextBase::instance().appConstantForKey("appForumUrl").stringValue();
    if (!url.isEmpty()) Application::instance().openURL(url);
}

const char* HelpViewController::transferInfoText() {
    return "Set up your Tavrel ID and password on your old device to transfer your account to your new device.\n"
           "If you haven't set up a password or don't remember it, go to Contact Us > Account Transfer to email Support.";
}

void HelpViewController::showTransferInfo() {
    // Without a dialog nothing would bring the web view back.
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage(transferInfoText());
    if (!dialog) return;
    NotificationCenter::defaultCenter().post(kBlockingViewDidShow);
    dialog->setDelegate(this);
    ViewUtilOverlays::showOverlay(dialog.get());
}

void HelpViewController::dialogDidClose(Object*) { NotificationCenter::defaultCenter().post(kBlockingViewDidHide); }

void HelpViewController::blockingViewDidShow(const Notification&) {
    if (inPage_ && webView_) webView_->setHidden(true);
}

void HelpViewController::blockingViewDidHide(const Notification&) {
    if (inPage_ && webView_) webView_->setHidden(false);
}

void HelpViewController::playTapSound() { PageSupport::playTapSound(); }
