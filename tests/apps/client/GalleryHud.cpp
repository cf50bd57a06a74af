#include "tests/apps/client/Gallery.h"

namespace journeys {

// From the HUD and the main menu.
GalleryPart hudGallery() {
    GalleryPart part;
    part.name = "hud";
    part.stops = {
        {{"Menu"}, "page: MainMenuController", "closeButton in MainMenuController", kBoard},
        {{"Menu", "Settings"}, "page: SettingsViewController", "closeButton in SettingsViewController", kBoard},
        {{"Menu", "Help"}, "page: HelpViewController", "closeButton in HelpViewController", kBoard},
        {{"Menu", "Profile"}, "page: ProfileViewController", "X", kBoard},
        {{"Menu", "Catalogue"}, "page: CatalogueViewController", "closeButton in CatalogueViewController", kBoard},
        {{"Menu", "Storage"}, "page: StashViewController", "X in StashViewController", kBoard},
        {{"Friends"}, "page: SocialViewController", "X", kBoard},
        {{"Market"}, "page: ShopViewController", "closeButton in ShopViewController", kBoard},
        {{"questManagerButton"}, "page: QuestMenuViewController", "closeButton in QuestMenuViewController", kBoard},
        {{"experienceButton"}, "page: ProfileViewController", "X", kBoard},
        {{"Achievements"}, "page: AchievementViewController", "closeButton in AchievementViewController", kBoard},
        {{"Photo"}, "page: ScreenShotViewController", "X in ScreenShotViewController", kBoard},
        {{"Menu", "News"}, "page: MessageCenterViewController", "X", kBoard},
        {{"Menu", "Invite"}, "page: InviteViewController", "X", kBoard},
        {{"Storage"}, "page: StashViewController", "X in StashViewController", kBoard},
        // A card's details over its page, then the page left.
        {{"Storage", "infoButton in StashItemView"}, "dialog: StashItemInfoDialogView shown", "closeButton in StashItemInfoDialogView",
         "dialog: StashItemInfoDialogView closed"},
        {{"X in StashViewController"}, kBoard, "", ""},
        {{"Market", "itemButton"}, "dialog: CitizenShopItemInfoDialogView shown", "closeButton in CitizenShopItemInfoDialogView",
         "dialog: CitizenShopItemInfoDialogView closed"},
        {{"closeButton in ShopViewController"}, kBoard, "", ""},
        // A quest's page, from the quest list.
        {{"questManagerButton", "Pick the sunberries"}, "page: QuestPartViewController", "closeButton in QuestPartViewController", kBoard},
    };
    // clang-format off
    part.unreached = {
        {"GraphicsDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
        {"BillboardDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
        {"CameraDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
        {"DialogDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
        {"DebugFontStyleDialogView", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
        {"LanguageDebugDialogView", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    };
    // clang-format on
    return part;
}

// From the notices down the HUD's right edge: the market's sale, then the prize wheel.
GalleryPart noticesGallery() {
    GalleryPart part;
    part.name = "notices";
    part.stops = {
        {{"actionButton in ActiveNoticeItemView"}, "page: ShopViewController", "closeButton in ShopViewController", kBoard},
        {{"actionButton#2 in ActiveNoticeItemView"}, "dialog: SpinWheelDialogView shown", "X", "dialog: SpinWheelDialogView closed"},
    };
    return part;
}

}  // namespace journeys
