// Scripted players in the creature album and the collections: the real client (lumora_client
// --play) against the local game server with the sample world (six kinds of creature for the
// first world besides the loot-only one and the special creature, the album quest, a
// collection of star shards (812) and moon scales (907), one of each held) and, for the
// collection, additions/collectionReminder.json (its reminder waiting at log-in).

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The album's grid from (4, 54), 560 wide: four 120-wide tiles a row, 16 apart, the rows
// 130 high, each tile 5 below its row's top; a point of a tile's card half-way down, inside
// its rim and left of the glow behind the creature, and the card's body there: the panel's
// colour (0.96, 0.9, 0.75) seven tenths of the way to white.
glm::vec2 tileSide(int row, int column) { return {4 + 16.0f * (column + 1) + 120 * column + 12, 54 + 130 * row + 5 + 60}; }
const Color kTile(252, 247, 236, 255);
// The dialogs lie from (44, 0): a point of the purchase dialog's coin button (110, 262 in its
// file), of the progress dialog's buy-all button beside its texts (150, 268) and of its panel.
const glm::vec2 kDialog{44, 0};
const glm::vec2 kBuyWithCoins = kDialog + glm::vec2(170, 284);
const glm::vec2 kBuyAllEdge = kDialog + glm::vec2(158, 276), kPanel = kDialog + glm::vec2(18, 306);

// A bottom bar item's title stands on its button and on a label in front of it: the button is
// the title's second match, front to back.
}  // namespace

// The main menu's catalogue button opens the album: one kind of seven owned, six shown in
// album order (the loot-only kind and the special creature left out), the level-12 kind
// locked. The unowned Ember Drake (the first row's last tile, its button the front-most of
// the tiles') opens its purchase dialog, whose coin button buys it into storage: the server
// hears one purchase.
TEST_F(Journeys, TheMainMenuOpensTheAlbumWhoseUnownedKindIsBoughtThroughItsDialog) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Catalogue") +
               "at 8.5 await page: CatalogueViewController\nat 9.5 snapshot {out}/album.png\n" + tap(10, "itemButton") +
               "at 11 await dialog: BuyCreatureDialogView shown\nat 12 snapshot {out}/buy.png\n" + tap(12.5, "Buy (coins)") +
               "at 13.5 await page: GameViewController\nat 15 snapshot {out}/bought.png\nat 16 quit\n";
    j.logLines = {"page: MainMenuController", "page: CatalogueViewController", "catalogue: 1/7 kinds owned",
                  "catalogue: 6 kinds shown, 4 a row", "dialog: BuyCreatureDialogView shown", "page: GameViewController"};
    j.events = {{",buyAndStoreItem,", 1}};
    j.pixels = {{"album.png", tileSide(0, 0), kTile, false, "the owned sprite's tile"},
                {"album.png", tileSide(0, 3), kTile, false, "the drake's tile"},
                {"album.png", tileSide(1, 1), kTile, true, "the locked wyrm"},
                {"album.png", tileSide(1, 2), kTile, true, "no seventh kind"},
                {"buy.png", kBuyWithCoins, kBuyButtonGreen, false, "the coin button"}};
    play(j, "album");
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "album") / "album.png", LUMORA_BINARY_DIR "/album.png", fs::copy_options::overwrite_existing, ignored);
    fs::copy_file(fs::path(temp_ / "album") / "buy.png", LUMORA_BINARY_DIR "/album-buy.png", fs::copy_options::overwrite_existing, ignored);
}

// The Dusk Sprite (the first row's second tile) is a kind storage does not keep: its purchase
// dialog's coin button closes the dialog and a failure message says why; nothing is bought,
// so the server hears no purchase.
TEST_F(Journeys, AKindStorageDoesNotKeepIsNotBoughtAndThePlayerIsToldWhy) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Catalogue") +
               "at 8.5 await page: CatalogueViewController\n" + tap(10, "itemButton#3") +
               "at 11 await dialog: BuyCreatureDialogView shown\n" + tap(12.5, "Buy (coins)") +
               "at 13.5 await dialog: MessageFailureDialogView shown\n" +
               awaitView(14, "Dusk Sprite cannot be kept in storage, so nothing was bought.") + "at 15 snapshot {out}/refused.png\nat 16 quit\n";
    j.logLines = {"page: CatalogueViewController", "dialog: BuyCreatureDialogView shown", "page: GameViewController",
                  "dialog: MessageFailureDialogView shown"};
    j.events = {{",buyAndStoreItem,", 0}, {",bi,", 0}};
    // The failure message's warning badge (0.85, 0.25, 0.2) above its header, left of its glyph:
    // the dialog's background lies under its texts.
    j.pixels = {{"refused.png", {242, 60}, Color(217, 64, 51, 255), false, "the failure message's badge"}};
    play(j, "refused");
}

// The collection's reminder waits at log-in; its progress button opens the progress dialog,
// whose buy-all button buys the two missing shards and the missing scale at 25 % off in one
// purchase (9 gems) and closes the dialog.
TEST_F(Journeys, TheCollectionReminderLeadsToTheProgressDialogWhoseBuyAllBuysWhatIsMissing) {
    startServer({"additions/collectionReminder.json"});
    Journey j;
    j.script = "at 6 await dialog: CreatureCollectionReminderDialogView shown\nat 7 snapshot {out}/reminder.png\n" + tap(7.5, "View progress") +
               "at 8.5 await dialog: CreatureCollectionDialogView shown\nat 9.5 snapshot {out}/progress.png\n" + tap(10, "buyAllButton") +
               "at 12 snapshot {out}/after.png\nat 13 quit\n";
    j.logLines = {"dialog: CreatureCollectionReminderDialogView shown", "dialog: CreatureCollectionDialogView shown"};
    j.events = {{",badcce,", 1}, {"812#2#5_907#1#4", 1}};
    j.pixels = {{"progress.png", kBuyAllEdge, kBuyButtonGreen, false, "the buy-all button"},
                {"after.png", kPanel, kDialogPanel, true, "the dialog closed"}};
    play(j, "buyAll");
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "buyAll") / "progress.png", LUMORA_BINARY_DIR "/collection.png", fs::copy_options::overwrite_existing, ignored);
    fs::copy_file(fs::path(temp_ / "buyAll") / "reminder.png", LUMORA_BINARY_DIR "/collection-reminder.png", fs::copy_options::overwrite_existing,
                  ignored);
}

// A row's buy button buys one shard; with three items held the first reward's threshold is
// reached and the dialog closes itself.
TEST_F(Journeys, ACollectionRowBuysOneItemAndReachingTheFirstRewardClosesTheDialog) {
    startServer({"additions/collectionReminder.json"});
    Journey j;
    j.script = "at 6 await dialog: CreatureCollectionReminderDialogView shown\n" + tap(7, "View progress") +
               "at 8 await dialog: CreatureCollectionDialogView shown\n" + tap(9, "buyItemButton") + "at 11 snapshot {out}/after.png\nat 12 quit\n";
    j.logLines = {"dialog: CreatureCollectionDialogView shown"};
    j.events = {{",bcp,812,1,0", 1}, {",badcce,", 0}};
    j.pixels = {{"after.png", kPanel, kDialogPanel, true, "the dialog closed"}};
    play(j, "buyOne");
}

// With loot on (additions/toaster.json), the habitat's loot a star shard and the collections
// asking for five shards (additions/collectionToaster.json: the shard would otherwise reach
// the first reward, which closes the dialog), the shard a harvest drops shows its banner,
// whose tap opens the collection's progress dialog. (A timber's banner opens the world
// event's menu: timber is the event's resource.)
TEST_F(Journeys, TheBannerOfADroppedCollectionItemOpensTheCollectionDialog) {
    startServer({"additions/toaster.json", "additions/collectionToaster.json"});
    // The banner's button (no name: it has neither title nor outlet), resting above the bottom
    // bar's items.
    const glm::vec2 banner{kWidth / 2.0f - 60, kHeight - 64 - 28};
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Meadow Habitat#2") +
               "at 7 await context menu: habitat-menu\n" + tap(8, "Collect") + "at 8.5 await toaster: 1 Star Shard\n" +
               at(9, "tap", banner) + "at 10 await dialog: CreatureCollectionDialogView shown\nat 11 snapshot {out}/collection.png\nat 11.5 quit\n";
    j.logLines = {"toaster: 1 Star Shard", "dialog: CreatureCollectionDialogView shown"};
    j.pixels = {{"collection.png", kBuyAllEdge, kBuyButtonGreen, false, "the buy-all button"}};
    play(j, "toaster");
}

}  // namespace journeys
