#include "tests/apps/client/Gallery.h"

namespace journeys {

// Trades, collections, battles, the mine, energy and levels.
GalleryPart creaturesGallery() {
    GalleryPart part;
    part.name = "creatures";
    // clang-format off
    part.notYet = {
        "LevelUpView",
        "CreatureLevelUpView",
        "CreatureConfirmTradeDialogView",
        "SuccessTradeDialogView",
        "CollectDialogView",
        "CollectDragonDialogView",
        "BuyCreatureDialogView",
        "CreatureCollectionDialogView",
        "CreatureCollectionReminderDialogView",
        "CreatureCollectionSummonDialogView",
        "CollectionInfoDialogView",
        "CreatureCombatViewController",
        "CombatViewController",
        "CreatureCombatResultWinDialogView",
        "CreatureCombatResultLoseDialogView",
        "BattleResultWinDialogView",
        "BattleResultLoseDialogView",
        "BossCombatTutorialDialog",
        "InsufficientEnergyRefillDialogView",
        "InsufficientEnergyDialogView",
        "AnimalSelectDialogView",
        "UnlockMiningDialogView",
        "InsufficientToolsDialogView",
        "MiningReplayDialogView",
        "MiningViewController",
        "TouchViewController",
        "CreatureConfirmStorageDialogView",
        "CreatureConfirmStashDialogView",
        "CreatureConfirmDialogView",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
