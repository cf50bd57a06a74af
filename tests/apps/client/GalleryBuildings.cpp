#include "tests/apps/client/Gallery.h"

namespace journeys {

// Expansions, upgrades, production, storage, crafting and selling.
GalleryPart buildingsGallery() {
    GalleryPart part;
    part.name = "buildings";
    part.stops = {
        {{"cell Forge"}, "dialog: FertilizeBuildingDialogView shown", "Close", "dialog: FertilizeBuildingDialogView closed"},
        {{"cell Workshop", "Ask"}, "page: PartsViewController", "<", "page: CraftViewController"},
        {{"X in CraftViewController"}, kBoard, "", ""},
        {{"cell Lodge"}, "page: ConstructableViewController", "closeButton in ConstructableViewController", kBoard},
        // Right of the board, panned into view: the shrine's power, the gem tree's progress once collected.
        {{"drag cell Festival Stage -900 0 0.5", "cell Crystal Shrine", "Check time"}, "dialog: RepowerView shown", "closeButton in RepowerView", "dialog: RepowerView closed"},
        {{"cell Gem Tree", "cell Gem Tree", "Gems"}, "dialog: GemTreeDialogView shown", "closeButton in GemTreeDialogView", "dialog: GemTreeDialogView closed"},
        // The sell question of the edit mode, refused, and the edit mode left.
        {{"cell Violet Orb", "Move", "Sell item"}, "dialog: ConfirmSellDialogView shown", "No", "dialog: ConfirmSellDialogView closed"},
        {{"Done"}, "context menu: main-menu", "", ""},
    };
    // clang-format off
    part.unreached = {
        {"UnblockCapDialogView", "its Part names no opener: nothing in the game creates it"},
        {"ReviveCropsDialogView", "its Part names no opener: nothing in the game opens it"},
        {"CraftingInfoSliderDialogView", "its Part names no opener: no screen of the game opens it"},
        {"FactoryActionsView", "its Part names no opener: it describes the dialog, and no screen or menu offers it"},
        {"BoardRatingDialogView", "its Part names no opener: the board rating's stars are computed, but no screen or menu shows the dialog"},
        {"XibSlotDialogView", "a base whose one class operation marks a factory slot: no subclass and no opener"},
    };
    part.notYet = {
        "OnBoardExpansionDialogView",
        "PermitExpansionConfirmDialogViewBase",
        "LandExpansionDialogView",
        "FertilizeBlockExpansionDialogView",
        "ExpansionRewardDialogView",
        "UpgradeDialogView",
        "BuildingUpgradeViewControllerBase",
        "PermitExpansionConfirmDialogView",
        "BuildingUpgradeViewController",
        "CustomizeDialogView",
        "UnlockDialogView",
        "StorageViewController",
        "SiloViewController",
        "ProductionViewController",
        "ProductionViewControllerBase",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
