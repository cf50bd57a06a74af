#include "tests/apps/client/Gallery.h"

namespace journeys {

// Expansions, upgrades, production, storage, crafting and selling.
GalleryPart buildingsGallery() {
    GalleryPart part;
    part.name = "buildings";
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
