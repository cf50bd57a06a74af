#include "tests/apps/client/Gallery.h"

namespace journeys {

// Trades, collections, battles, the mine, energy and levels.
GalleryPart creaturesGallery() {
    GalleryPart part;
    part.name = "creatures";
    part.stops = {
        // The Star Shard, a part of the collection, found in storage by its card's title
        // (scrolled into view on a phone): its details lead to the collection, whose rewards'
        // details open in turn.
        {{"Storage", "await page: StashViewController", "drag itemTableView 0 -200 0.5", "infoButton in the view showing Star Shard",
          "Go to collections"},
         "dialog: CreatureCollectionDialogView shown", "", ""},
        {{"info1Button"}, "dialog: CollectionInfoDialogView shown", "X in CollectionInfoDialogView", "dialog: CollectionInfoDialogView closed"},
        {{"info2Button"}, "dialog: CollectionInfoDialogView shown", "X in CollectionInfoDialogView", "dialog: CollectionInfoDialogView closed"},
        // Buying what is missing completes both rewards' quests: the Copper Gear's, then the
        // Frost Dragon's, whose collecting puts the dragon's egg into the nest and selects it;
        // the gear lies in storage, at the end of its list.
        {{"buyAllButton"}, "dialog: CreatureQuestCompleteDialogView shown", "Collect", "dialog: CreatureQuestCompleteDialogView closed"},
        {{}, "dialog: CreatureQuestCompleteDialogView shown", "Collect", "context menu: building-menu (ready, info, move)"},
        {{}, "dialog: CreatureQuestCompleteDialogView closed", "", "", 3},
        {{"ground 2.5 2.5", "Storage", "await page: StashViewController", "drag itemTableView 0 -300 0.5", "drag itemTableView 0 -300 0.5"},
         "view Copper Gear", "X in StashViewController", kBoard},
        // Wren traded at the trading post, the trade sped up for gems and collected.
        {{"cell Trading Post", "Trade", "backgroundImageView", "Trade"}, "dialog: CreatureConfirmTradeDialogView shown",
         "Trade in CreatureConfirmTradeDialogView", "dialog: CreatureConfirmTradeDialogView closed"},
        {{"cell Trading Post", "Finish", "cell Trading Post"}, "dialog: SuccessTradeDialogView shown", "X in SuccessTradeDialogView",
         "dialog: SuccessTradeDialogView closed"},
        // Reed out of the storage cave into the first habitat, fed past his level, then evolved.
        {{"cell Storage Cave", "Stable", "backgroundImageView", "Take out", "cell Meadow Habitat", "Reed", "Feed", "Feed", "Feed", "Feed"},
         "page: CitizenDetailsViewController", "backButton", kBoard},
        {{"cell Evolution Cave", "Evolve", "backgroundImageView", "Evolve in CreatureSelectViewController", "cell Evolution Cave"},
         "dialog: CollectDialogView shown", "Return home", "dialog: CollectDialogView closed"},
        // The campaign's first level won, the second lost at the first answer and, for want of
        // energy, not fought again.
        {{"cell Battle Grounds", "await page: RegionMapViewController", "map -3.25 1.25"}, "dialog: AnimalSelectDialogView shown", "", ""},
        {{"backgroundImageView#2", "Fight"}, "page: CombatViewController", "", ""},
        {{"await view Meadow", "Meadow", "await view Ultimate", "Ultimate", "await view Ultimate", "Ultimate"},
         "dialog: BattleResultWinDialogView shown", "X", "dialog: BattleResultWinDialogView closed"},
        {{"map -1 0", "backgroundImageView#2", "Fight", "await view Meadow", "Meadow"}, "dialog: BattleResultLoseDialogView shown", "Again",
         "dialog: AnimalSelectDialogView shown"},
        {{"backgroundImageView#2", "Fight"}, "dialog: InsufficientEnergyRefillDialogView shown", "X in InsufficientEnergyRefillDialogView",
         "dialog: InsufficientEnergyRefillDialogView closed"},
        {{"X in AnimalSelectDialogView", "Close"}, kBoard, "", ""},
        // A tournament round won.
        {{"cell Tournament Arena", "backgroundImageView#2", "Fight"}, "page: CombatViewController", "", ""},
        {{"await view Meadow", "Meadow", "await view Meadow", "Meadow", "await view Meadow", "Meadow", "await view Meadow", "Meadow"},
         "dialog: CreatureCombatResultWinDialogView shown", "X", "dialog: CreatureCombatResultWinDialogView closed"},
        // The mine's tool shop.
        {{"cell Mine", "await view expansionPartsButton", "expansionPartsButton"}, "dialog: InsufficientToolsDialogView shown", "Close", "dialog: InsufficientToolsDialogView closed"},
        // A round started and left before its first dig.
        {{"\"1\""}, "page: MiningViewController", "X", "view Leave"},
        {{"Leave"}, kBoard, "", ""},
        // A whole round: digs until the moves run out (a spare dig falls on the out-of-moves
        // overlay away from its button), the repair offer declined and the results.
        {{"cell Mine", "await view expansionPartsButton", "\"1\"", "await page: MiningViewController", "dig 0", "dig 1", "dig 2", "dig 3", "dig 4", "dig 5", "dig 6", "dig 7", "dig 8",
          "dig 9", "dig 10", "dig 11", "await mining: the repair offer counts down", "X"},
         "dialog: MiningReplayDialogView shown", "Close", kBoard},
        // An unowned kind of the album offered (which tile is the first differs by screen).
        {{"Menu", "Catalogue", "itemButton#2"}, "dialog: BuyCreatureDialogView shown", "X in BuyCreatureDialogView", "dialog: BuyCreatureDialogView closed"},
        // The Ember Drake bought for coins into storage and placed from there into the nest.
        {{"Ember Drake", "Buy (coins)"}, "dialog: CollectDragonDialogView shown", "Place", "dialog: CollectDragonDialogView closed"},

    };
    // clang-format off
    part.unreached = {
        {"CreatureCollectionSummonDialogView", "it comes for a completed collection quest only when that quest is a cross-promotion one (a task of types 150 to 153): the quest-complete dialog takes every other completion, and the base world's collection quests have none (this part shows that dialog for both)"},
        {"UnlockMiningDialogView", "the mine opens at level 1, the base world's player's level (MiningJourneyTest locks it with additions/mineLocked.json)"},
        {"CreatureCollectionReminderDialogView", "only the server's collection reminder notice opens it, and the base world sends none at log-in (AlbumJourneyTest adds it with additions/collectionReminder.json)"},
        {"CreatureConfirmStorageDialogView", "no screen opens it: it is offered only through its factory operations"},
        {"InsufficientEnergyDialogView", "only the server opens it, asking the dialog manager for it by name, and the base world's server never does"},
        {"CreatureConfirmStashDialogView", "it comes when a harvest or a prize would overfill the silo: the base world's 30 timber lie far below its limit, and a won level adds two"},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
