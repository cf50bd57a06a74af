#include "tests/apps/client/Gallery.h"

namespace journeys {

// Expansions, upgrades, production, storage, crafting and selling.
GalleryPart buildingsGallery() {
    GalleryPart part;
    part.name = "buildings";
    part.stops = {
        // The market's ornaments, from empty ground tapped twice: the lantern's colours (an overlay
        // that logs nothing, known by its Close), the bench's early unlock.
        {{"ground 2.5 2.5", "ground 2.5 2.5", "Ornaments", "Garden Lantern"}, "view Close in CustomizeDialogView", "Close in CustomizeDialogView", "view Silver Bench"},
        {{"Silver Bench"}, "dialog: UnlockDialogView shown", "Close in UnlockDialogView", "dialog: UnlockDialogView closed"},
        {{"backButton in MarketViewController"}, "page: CategoryViewController", "X in CategoryViewController", kBoard},
        // The land's next block, chosen from the sign beside the board while the camera stands
        // back over the whole land (zoom 1269), bought; its reward, then its finishing for gems.
        {{"ground -2 3", "ground -2.5 5 1269"}, "dialog: BlockExpansionDialogView shown", "Buy", "dialog: BlockExpansionDialogView closed"},
        {{"await view New land! in ExpansionRewardDialogView", "await view Clearing it brought you in ExpansionRewardDialogView"},
         "dialog: ExpansionRewardDialogView shown", "OK", "dialog: ExpansionRewardDialogView closed"},
        {{}, "dialog: FertilizeBlockExpansionDialogView shown", "buyWithGemsButton", "dialog: FertilizeBlockExpansionDialogView closed"},
        // The block below the new one, from its own sign: it needs land permits, and the permits' dialog
        // asks the neighbours for them on the request page.
        {{"ground -2 13 1269"}, "context menu: cancel-menu", "", ""},
        {{"ground -2.5 12.5 1269"}, "dialog: PermitExpansionConfirmDialogView shown", "", ""},
        {{"Ask friends"}, "page: PartRequestViewController", "closeButton in PartRequestViewController", kBoard},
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
        // A plot harvested (the first quest's harvest, collected), then planted again.
        {{"cell Garden Plot"}, "dialog: CreatureQuestCompleteDialogView shown", "Collect", "dialog: CreatureQuestCompleteDialogView closed"},
        {{"reward coins", "cell Garden Plot"}, "page: ProductionViewController", "closeButton in ProductionViewController", kBoard},
        {{"Storage", "Silo"}, "page: SiloViewController", "X in SiloViewController", kBoard},
        // Ada's gift accepted in the news, then used: the storage page.
        {{"Menu", "Profile", "News", "Accept", "Use"}, "page: StorageViewController", "X in StorageViewController", kBoard},
    };
    // clang-format off
    part.unreached = {
        {"OnBoardExpansionDialogView", "the game's land grows by blocks (C_USE_BLOCK_EXPANSION), so the item-bought expansion whose tap opens it is never placed"},
        {"LandExpansionDialogView", "the game's configuration leaves land expansion off (C_USE_LAND_EXPANSION), and only then does a block open it"},
        {"UpgradeDialogView", "a habitat's upgrade opens it, and no habitat of the base world has a kind to upgrade to (their menus offer no Upgrade)"},
        {"BuildingUpgradeViewController", "an upgrade that needs parts opens it; the base world's one such upgrade is the Lumber Mill's (two planks), and a plain building's tap shows the main menu, which offers no upgrade"},
        {"BuildingUpgradeViewControllerBase", "the base of BuildingUpgradeViewController, which the base world does not open (see there)"},
        {"UnblockCapDialogView", "its Part names no opener: nothing in the game creates it"},
        {"ReviveCropsDialogView", "its Part names no opener: nothing in the game opens it"},
        {"CraftingInfoSliderDialogView", "its Part names no opener: no screen of the game opens it"},
        {"FactoryActionsView", "its Part names no opener: it describes the dialog, and no screen or menu offers it"},
        {"BoardRatingDialogView", "its Part names no opener: the board rating's stars are computed, but no screen or menu shows the dialog"},
        {"XibSlotDialogView", "a base whose one class operation marks a factory slot: no subclass and no opener"},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
