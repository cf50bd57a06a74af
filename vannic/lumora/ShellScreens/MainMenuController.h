#pragma once
// The game's main menu: the board's pictures on its doors, the album door or the
// coming-soon sign, the stash in place of storage and the catalogue of the board's season.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/ShellScreens/MainMenuControllerBase.h"

#define MAIN_MENU_CONTROLLER_FIELDS(F)                                           \
    F(Ref<UIButton>, closeButton, setCloseButton)                                \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIButton>, newsButton, setNewsButton)                                  \
    F(Ref<UIButton>, socialButton, setSocialButton)                              \
    F(Ref<UIButton>, overviewButton, setOverviewButton)                          \
    F(Ref<UIButton>, storageButton, setStorageButton)                            \
    F(Ref<UIButton>, albumButton, setAlbumButton)                                \
    F(Ref<UIImageView>, seasonalOverlay, setSeasonalOverlay)                     \
    F(Ref<UIButton>, comingSoonButton, setComingSoonButton)

class MainMenuController : public MainMenuControllerBase {
    DECLARE_MODEL(MainMenuController, MainMenuControllerBase, MAIN_MENU_CONTROLLER_FIELDS)
public:
    MainMenuController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void showStorageView() override;
    // Board version 2: the new world's catalogue; 1: the first one; any other: nothing.
    void showCatalogueView() override;
    // The catalogue page of a board version; empty when it has none.
    static String cataloguePageForVersion(int version);
};
