// Scripted players of the board's context-menu commands: a habitat's information, a
// habitat picked up to be moved, and a building under way finished at once with one-tap
// purchase. Each starts with a tap on the cell and then on the menu's item.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The bottom bar's items are 60 points wide from the screen's edges: info and move on the
// left, the items the cell adds on the right.
const glm::vec2 kInfoItem{30, kHeight - 40}, kMoveItem{90, kHeight - 40}, kFirstRightItem{kWidth - 30, kHeight - 40};
// The habitat with the two creatures, and the forge being built.
const glm::vec2 kHabitat = kCamera.cellPicture(480, 0), kForge = kCamera.cellPicture(240, 600);
}  // namespace

// The habitat's info item shows its information with the population and income sections.
TEST_F(Journeys, AHabitatsInfoItemShowsItsCapacities) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               at(7.5, "tap", kInfoItem) + "at 8 await dialog: MessageInfo3DialogView shown\nat 9.5 snapshot {out}/info.png\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "context menu: habitat-menu", "dialog: MessageInfo3DialogView shown"};
    j.pixels = {{"info.png", {512, 384}, kDialogPanel, false, "the information dialog"}};
    play(j, "habitat-info");
    EXPECT_TRUE(server_->receivedChangeEvents().empty());
}

// The habitat's move item puts the game screen in move mode with the edit menu up.
TEST_F(Journeys, AHabitatsMoveItemPicksItUp) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               at(7.5, "tap", kMoveItem) + "at 8 await context menu: edit-menu\nat 9.5 snapshot {out}/moving.png\nat 10 quit\n";
    j.logLines = {"context menu: habitat-menu", "game screen: mode 11", "context menu: edit-menu"};
    play(j, "habitat-move");
}

// With one-tap purchase on, the forge's finish item pays its 20 gems and finishes it: the
// server hears the finish once.
TEST_F(Journeys, TheForgesFinishItemFinishesItAtOnce) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kForge) + "at 6.5 await context menu: building-menu\n" +
               at(7.5, "tap", kFirstRightItem) + "at 10 snapshot {out}/finished.png\nat 12 quit\n";
    j.logLines = {"context menu: building-menu"};
    j.events = {{",fb,240,600,3003,", 1}};
    play(j, "forge-finish");
}

}  // namespace journeys
