#include "vannic/framework/Promotions/OfferViewController.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"

BEGIN_METHODS(OfferViewController)
METHOD("refresh", &OfferViewController::refresh)
METHOD("playTapSound", &OfferViewController::playTapSound)
METHOD("goBack", &OfferViewController::goBack)
METHOD("dismissed", &OfferViewController::dismissed)
END_METHODS

OfferViewController::OfferViewController() : VannicViewController("OfferViewController", nullptr) {}

void OfferViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (versionLabel_) versionLabel_->setText(format("Arven %@", ConfigManager::instance().C_CLIENT_VERSION()));
    if (headerLabel_) {
        headerLabel_->setStrokeColor(UIColor::colorWithRed(205 / 255.0f, 136 / 255.0f, 77 / 255.0f, 1));
        headerLabel_->setStrokeWidth(2);
        headerLabel_->setText("Earn Free Gems!!");
    }
}

void OfferViewController::viewDidUnload() {
    headerLabel_ = nullptr;
    versionLabel_ = nullptr;
    webView_ = nullptr;
}

void OfferViewController::refresh() {
    if (!webView_) return;
    webView_->setBackgroundColor(UIColor::clearColor());
    Ref<Bundle> bundle = Bundle::mainBundle();
    webView_->loadHTMLString(GameContextBase::instance().offersHtml(), bundle ? bundle->bundlePath() : String());
}

void OfferViewController::playTapSound() {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->playTapSound();
}

void OfferViewController::goBack() {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->jumpToPageNamed("GameViewController", 2);
}
