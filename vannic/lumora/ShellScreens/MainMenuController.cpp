#include "vannic/lumora/ShellScreens/MainMenuController.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

DEFINE_CLASS(MainMenuController)

MainMenuController::MainMenuController() : MainMenuControllerBase("MainMenuController") {}

String MainMenuController::cataloguePageForVersion(int version) {
    if (version == 2) return "NewWorldCatalogueViewController";
    if (version == 1) return "CatalogueViewController";
    return {};
}

void MainMenuController::viewDidLoad() {
    MainMenuControllerBase::viewDidLoad();
    auto* game = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance());
    const bool hideAlbum = game && game->shouldHideAlbum();
    if (albumButton_) albumButton_->setHidden(hideAlbum);
    if (comingSoonButton_) comingSoonButton_->setHidden(!hideAlbum);
}

void MainMenuController::viewWillAppear(bool animated) {
    MainMenuControllerBase::viewWillAppear(animated);
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardBackground(newsButton_.get(), "main_news_button.png");
    PageSupport::setBoardBackground(socialButton_.get(), "main_social_button.png");
    PageSupport::setBoardBackground(overviewButton_.get(), "main_profile_button.png");
    PageSupport::setBoardBackground(storageButton_.get(), "main_storage_button.png");
    PageSupport::setBoardBackground(albumButton_.get(), "main_album_button.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void MainMenuController::showStorageView() {
    setBackAndClose(page("StashViewController").get(), "MainMenuController", 6, "GameViewController", 17);
    if (auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance()))
        root->jumpToPageNamed("StashViewController", 5, false);
}

void MainMenuController::showCatalogueView() {
    const String page = cataloguePageForVersion(DialogServices::instance().boardVersion());
    if (!page.isEmpty()) PageSupport::switchTo(page, 5);
}
