// Scripted players picking a creature for a building: the real client (lumora_client --play)
// against the local game server with additions/creatureSelect.json (an evolution cave at
// (600, 840), a trading post at (720, 840) and a storage cave for ten at (600, 720) holding
// three creatures; creature 3, nameless, waits at level 3 for its metamorphosis).

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
const std::string kCave = "cell Evolution Cave", kStorageCave = "cell Storage Cave";

// The select page (its 568 x 320 file): the list from (82, 44), rows 272 wide and 60 high; a point
// of a row right of its type icons and below its level, a plain row's colour (0.85, 0.8, 0.65),
// a selected one's (0.45, 0.75, 0.35).
glm::vec2 row(int index) { return {82 + 262, 44 + 52 + 60 * index}; }
const Color kPlainRow(217, 204, 166, 255), kSelectedRow(115, 191, 89, 255);
}  // namespace

// The cave's evolve item opens the page with the creature that may evolve first; it is
// picked and the evolve button sends it from its habitat into the cave, back on the board;
// the server hears the move once.
TEST_F(Journeys, TheCavesEvolveItemOpensTheSelectPageWhoseButtonSendsThePickedCreature) {
    startServer({"additions/creatureSelect.json"});
    Journey j;
    j.script = tap(8, kCave) + "at 9 await context menu: building-menu (morph, info, move)\nat 9.5 snapshot {out}/menu.png\n" +
               tap(10, "Evolve") + "at 11 await page: CreatureSelectViewController\nat 12 snapshot {out}/page.png\n" +
               tap(12.5, "backgroundImageView") + "at 13.5 snapshot {out}/picked.png\n" + tap(14, "Evolve in CreatureSelectViewController") +
               "at 15 await page: GameViewController\nat 16 snapshot {out}/back.png\nat 17 quit\n";
    j.logLines = {"context menu: building-menu (morph, info, move)", "page: CreatureSelectViewController", "page: GameViewController"};
    j.events = {{",mcfctcce,0,0,2001,7001,3,600,840,3080,", 1}};
    j.pixels = {{"page.png", row(0), kPlainRow, false, "the creature that may evolve"},
                {"picked.png", row(0), kSelectedRow, false, "picked"},
                {"back.png", row(0), kPlainRow, true, "the board again"}};
    play(j, "evolve");
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "evolve") / "page.png", LUMORA_BINARY_DIR "/creature-select.png", fs::copy_options::overwrite_existing, ignored);
}

// The page's gem button opens the gem store, which closes back to the page with its list.
TEST_F(Journeys, TheSelectPagesGemButtonOpensTheStoreThatClosesBackToThePage) {
    startServer({"additions/creatureSelect.json"});
    Journey j;
    j.script = tap(8, kCave) + "at 9 await context menu: building-menu (morph, info, move)\n" + tap(10, "Evolve") +
               "at 11 await page: CreatureSelectViewController\n" + tap(12, "Gems") + "at 13 await page: StoreViewController\n" +
               tap(14, "X") + "at 15 await page: CreatureSelectViewController\nat 16 snapshot {out}/again.png\nat 17 quit\n";
    j.logLines = {"page: CreatureSelectViewController", "page: StoreViewController", "page: CreatureSelectViewController"};
    j.pixels = {{"again.png", row(0), kPlainRow, false, "the list again"}};
    play(j, "gems");
}

// The storage cave's item lists its three stored creatures, and nothing below them.
TEST_F(Journeys, TheStorageCavesItemListsEveryStoredCreature) {
    startServer({"additions/creatureSelect.json"});
    Journey j;
    j.script = tap(8, kStorageCave) + "at 9 await context menu: building-menu (\n" + tap(10, "Stable") +
               "at 11 await page: CreatureSelectViewController\nat 12 snapshot {out}/storage.png\nat 13 quit\n";
    j.logLines = {"context menu: building-menu (", "store", "page: CreatureSelectViewController"};
    j.pixels = {{"storage.png", row(0), kPlainRow, false, "the first stored creature"},
                {"storage.png", row(2), kPlainRow, false, "the third"},
                {"storage.png", row(3), kPlainRow, true, "no fourth"}};
    play(j, "storage");
}

}  // namespace journeys

namespace journeys {

// A creature done evolving in the cave (additions/morphReady.json): a tap on the cave shows the
// collect dialog, whose Return home moves it into its habitat once at the server.
TEST_F(Journeys, AnEvolvedCreatureIsCollectedFromTheCaveIntoItsHabitat) {
    startServer({"additions/creatureSelect.json", "additions/morphReady.json"});
    // The collect dialog (480 x 320, from (44, 0)): a point near the corner of its return
    // button, which stands alone in the middle from (255, 235), and of its panel below the buttons.
    const glm::vec2 returnHomeEdge{44 + 261, 241}, panel{44 + 428, 296};
    const Color buttonGreen(64, 140, 77, 255);
    Journey j;
    j.script = tap(8, kCave) + "at 9 await dialog: CollectDialogView shown\nat 10 snapshot {out}/evolved.png\n" +
               tap(10.5, "Return home") + "at 11 await dialog: CollectDialogView closed\nat 12 snapshot {out}/home.png\nat 12.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: CollectDialogView shown", "dialog: CollectDialogView closed"};
    j.events = {{",mcfctcce,600,840,3080,7001,3,0,0,2001,", 1}};
    j.pixels = {{"evolved.png", returnHomeEdge, buttonGreen, false, "the collect dialog's return button"},
                {"evolved.png", panel, kDialogPanel, false, "its panel"},
                {"home.png", panel, kDialogPanel, true, "the dialog gone"}};
    play(j, "evolved");
}

}  // namespace journeys
