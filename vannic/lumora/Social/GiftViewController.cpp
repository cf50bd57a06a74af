#include "vannic/lumora/Social/GiftViewController.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/lumora/Social/ChangeZooKeeperDialogView.h"
#include "vannic/lumora/Social/KarmaRowView.h"
#include "vannic/lumora/Social/ProfileDetailsView.h"
#include "vannic/lumora/Social/SocialManager.h"
#include "vannic/lumora/Social/SocialPages.h"

DEFINE_CLASS(GiftViewController)
DEFINE_CLASS(SocialManager)

void GiftViewController::viewWillAppear(bool) {
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void registerGameSocialClasses() {
    registerClass<SocialManager>();
    SingletonSlot<SocialServices>::useClass<SocialManager>();
    registerClass<GiftViewController>();
    CallCenter::registerViewControllerClass(GiftViewController::staticClassInfo());
    registerClass<ProfileDetailsView>();
    registerClass<ChangeZooKeeperDialogView>();
    registerClass<KarmaRowView>();
    registerSocialPages();
}
