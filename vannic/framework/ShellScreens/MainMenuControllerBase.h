#pragma once
// The main menu: the doors to the other feature pages. Each action opens one page through
// the root controller's switch, telling it where its back and close buttons go. The game's
// menu overrides the storage and catalogue doors. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

#define MAIN_MENU_CONTROLLER_BASE_FIELDS(F) F(Ref<UIButton>, collectionButton, setCollectionButton)

class MainMenuControllerBase : public VannicViewController {
    DECLARE_MODEL(MainMenuControllerBase, VannicViewController, MAIN_MENU_CONTROLLER_BASE_FIELDS)
public:
    MainMenuControllerBase();
    explicit MainMenuControllerBase(const String& nibName);

    // The collection door shows only with collections enabled and some to show.
    void viewDidLoad() override;

    void dismissed();
    void backPressed() override { dismissed(); }
    void showProfileView();
    void showSettingsView();
    void showSocialView();
    void showHelpFAQView();
    virtual void showStorageView();
    void showStorageViewFromMainMenu();
    void showStorageViewAndEnterEditMode();
    void showStorageViewZoo2();
    void showInviteView();
    void showMessageCenterView();
    void cameraButtonPressed();
    void showMasterySetView(Object* unused);
    void showGuestbookView();
    virtual void showCatalogueView();
    void playTapSound();

protected:
    // The registered page of that name, configured with its back and close.
    static Ref<Object> page(const char* name);
    static void setBackAndClose(Object* page, const char* backPage, int32_t backAnimation, const char* closePage,
                                int32_t closeAnimation);
};
