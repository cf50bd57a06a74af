#include "vannic/framework/ShellScreens/MainMenuControllerBase.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"

BEGIN_METHODS(MainMenuControllerBase)
METHOD("dismissed", &MainMenuControllerBase::dismissed)
METHOD("showProfileView", &MainMenuControllerBase::showProfileView)
METHOD("showSettingsView", &MainMenuControllerBase::showSettingsView)
METHOD("showSocialView", &MainMenuControllerBase::showSocialView)
METHOD("showHelpFAQView", &MainMenuControllerBase::showHelpFAQView)
METHOD("showStorageView", &MainMenuControllerBase::showStorageView)
METHOD("showStorageViewFromMainMenu", &MainMenuControllerBase::showStorageViewFromMainMenu)
METHOD("showStorageViewAndEnterEditMode", &MainMenuControllerBase::showStorageViewAndEnterEditMode)
METHOD("showStorageViewZoo2", &MainMenuControllerBase::showStorageViewZoo2)
METHOD("showInviteView", &MainMenuControllerBase::showInviteView)
METHOD("showMessageCenterView", &MainMenuControllerBase::showMessageCenterView)
METHOD("cameraButtonPressed", &MainMenuControllerBase::cameraButtonPressed)
METHOD("showMasterySetView:", &MainMenuControllerBase::showMasterySetView)
METHOD("showGuestbookView", &MainMenuControllerBase::showGuestbookView)
METHOD("showCatalogueView", &MainMenuControllerBase::showCatalogueView)
METHOD("playTapSound", &MainMenuControllerBase::playTapSound)
END_METHODS

namespace {
Object* gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController").get(); }
}  // namespace

MainMenuControllerBase::MainMenuControllerBase() : MainMenuControllerBase("MainMenuControllerBase") {}
MainMenuControllerBase::MainMenuControllerBase(const String& nibName) : VannicViewController(nibName, nullptr) {}

Ref<Object> MainMenuControllerBase::page(const char* name) { return CallCenter::getInstanceOfViewController(name); }

void MainMenuControllerBase::setBackAndClose(Object* page, const char* backPage, int32_t backAnimation, const char* closePage,
                                             int32_t closeAnimation) {
    auto* target = dynamic_cast<VannicViewController*>(page);
    if (!target) return;
    if (backPage) target->setOnBackPageName(backPage);
    if (backAnimation) target->setOnBackAnimation(backAnimation);
    if (closePage) target->setOnClosePageName(closePage);
    if (closeAnimation) target->setOnCloseAnimation(closeAnimation);
}

void MainMenuControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    GameContextBase& context = GameContextBase::instance();
    const bool collections = context.appConstantForKey("isCollectionEnabled").boolValue() && context.ensembles() &&
                             context.ensembles()->count() > 0;
    if (collectionButton_) collectionButton_->setHidden(!collections);
}

void MainMenuControllerBase::dismissed() { PageSupport::switchTo("GameViewController", 2); }

void MainMenuControllerBase::showProfileView() {
    performSelector(page("ProfileViewController").get(), "setProfileId:", {Value(String("me"))});
    PageSupport::switchTo("ProfileViewController", 5);
}

void MainMenuControllerBase::showSettingsView() { PageSupport::switchTo("SettingsViewController", 5); }

void MainMenuControllerBase::showSocialView() {
    SocialServices& social = SocialServices::instance();
    performSelector(social.socialViewController().get(), "setOnBackPageName:", {Value(className())});
    Mutable<Dictionary> arguments = make<Dictionary>();
    arguments->setObject(Value(5), Value(String("socialManagerJumpToSocialVCAnimationArg")));
    social.jumpToSocialViewController(arguments);
}

void MainMenuControllerBase::showHelpFAQView() { PageSupport::switchTo("HelpViewController", 5); }

void MainMenuControllerBase::showStorageView() {
    setBackAndClose(page("StorageViewController").get(), "MainMenuController", 6, nullptr, 0);
    PageSupport::switchTo("StorageViewController", 5);
}

void MainMenuControllerBase::showStorageViewFromMainMenu() {
    setBackAndClose(page("StorageViewController").get(), nullptr, 15, "MainMenuController", 0);
    PageSupport::switchTo("StorageViewController", 14);
}

void MainMenuControllerBase::showStorageViewAndEnterEditMode() {
    Object* game = gameScreen();
    if (GameContextBase::instance().isCurrentBoardForeign()) performSelector(game, "gotoMyFarm");
    performSelector(game, "setMoveMode");
    PageSupport::switchTo("StorageViewController", 14);
}

void MainMenuControllerBase::showStorageViewZoo2() {
    setBackAndClose(page("StorageViewController").get(), "MainMenuController", 6, nullptr, 2);
    PageSupport::switchTo("StorageViewController", 5);
}

void MainMenuControllerBase::showInviteView() { PageSupport::switchTo("InviteViewController", 5); }

void MainMenuControllerBase::showMessageCenterView() {
    Ref<Object> center = page("MessageCenterViewController");
    setBackAndClose(center.get(), nullptr, 6, nullptr, 0);
    performSelector(center.get(), "setSource:", {Value(String("MainMenuInbox"))});
    PageSupport::switchTo("MessageCenterViewController", 5);
}

void MainMenuControllerBase::cameraButtonPressed() { PageSupport::enterCameraMode(); }

void MainMenuControllerBase::showMasterySetView(Object*) { PageSupport::switchTo("MasterySetViewController", 5); }

void MainMenuControllerBase::showGuestbookView() { PageSupport::switchTo("GuestbookViewController", 5); }

void MainMenuControllerBase::showCatalogueView() { PageSupport::switchTo("CatalogueViewController", 5); }

void MainMenuControllerBase::playTapSound() { PageSupport::playTapSound(); }
