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
        {{"drag cell Festival Stage -250 0 0.5", "cell Crystal Shrine", "Check time"}, "dialog: RepowerView shown", "closeButton in RepowerView", "dialog: RepowerView closed"},
        {{"cell Gem Tree", "cell Gem Tree", "Gems"}, "dialog: GemTreeDialogView shown", "closeButton in GemTreeDialogView", "dialog: GemTreeDialogView closed"},
        {{"cell Violet Orb", "Move", "Sell item"}, "dialog: ConfirmSellDialogView shown", "No", "dialog: ConfirmSellDialogView closed"},
        {{"Done"}, "context menu: main-menu", "", ""},
    };
    // clang-format off
    part.notYet = {
        "OnBoardExpansionDialogView",
        "BlockExpansionDialogView",
        "PermitExpansionConfirmDialogViewBase",
        "LandExpansionDialogView",
        "FertilizeBlockExpansionDialogView",
        "ExpansionRewardDialogView",
        "FertilizeView",
        "FertilizeBuildingDialogView",
        "RepowerView",
        "GemTreeDialogView",
        "ReviveCropsDialogView",
        "UpgradeDialogView",
        "BuildingUpgradeViewControllerBase",
        "PermitExpansionConfirmDialogView",
        "BuildingUpgradeViewController",
        "UnblockCapDialogView",
        "BoardRatingDialogView",
        "ConfirmSellDialogView",
        "ConstructableViewController",
        "CustomizeDialogView",
        "UnlockDialogView",
        "FactoryActionsView",
        "CraftingInfoSliderDialogView",
        "StorageViewController",
        "SiloViewController",
        "PartsViewController",
        "ProductionViewController",
        "ProductionViewControllerBase",
        "XibSlotDialogView",
        "MultiXibViewController",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
