// What the board steps aside from while the player moves a habitat and while the camera page
// is shown: the status signs over its buildings give way, and the edit-mode ground shows while
// moving only. The arrow on the block offered next shows only while the player chooses a block,
// when the signs give way too.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/EditOverlays.h"

#include <fstream>

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The habitat with the two creatures, 2 x 2 squares at (480, 0), and a square further right.
const std::string kHabitat = "cell Meadow Habitat#2";
const glm::vec2 kHabitatPicture = kCamera.cellPicture(480, 0), kHabitatMoved = kCamera.cellPicture(600, 0);
// The ripe garden plot at (480, 480), whose corner is the home point, gets its status sign
// there (additions/boardSigns.json: half a square of the sample art's marker yellow, no offset),
// in the middle of the screen and of the camera page, away from its buttons.
const glm::vec2 kPlotSign = kCamera.pixel({4, 0, 4});
const Color kMarkerYellow(250, 210, 40, 255);
// A point of the bought expansion below and left of the board: plain grass, or the edit-mode
// ground's pale tiles (0.7, 0.86, 0.64).
const glm::vec2 kExpansionGround{30, 220};
const Color kHomeGrass(83, 133, 59, 255), kEditGround(178, 220, 164, 255);
// The sign of the block offered next (3, left of the board) where the world's
// "expansionSignParam" stands it; a tap on it chooses a block, and the camera draws back to take
// in the land with that block (20 units a side). The addition's arrow for a block five squares
// wide (the sample art's tutorial arrow, pointing down, 2 units high) stands in the block's
// middle, 2.5 and 5 units on from its corner; a point of its shaft below its pale top, in the
// art palette's gold (0.98, 0.76, 0.18).
const glm::vec2 kNextBlockSign = kCamera.pixel({-2, 0, 3});
const glm::vec2 kArrowShaft = BoardCamera(kSampleHome, kWidth, kHeight, BoardCamera::farthestZoom(20)).pixel({-2.5f, 0, 5}) + glm::vec2(0, 6);
const Color kGold(250, 194, 46, 255);
}  // namespace

// The plot's sign shows at home; the habitat's menu's Move (the edit menu) and the habitat
// carried a square right hide it and lay the edit ground; Done ends the move and brings the
// sign back on plain grass; the HUD's Photo opens the camera page, where the sign is hidden
// again and the ground stays plain.
TEST_F(Journeys, StatusSignsStepAsideWhileAHabitatMovesAndInTheCameraPage) {
    startServer({"additions/boardSigns.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/home.png\n" + tap(6.5, kHabitat) +
               "at 7 await context menu: habitat-menu\n" + tap(7.5, "Move") +
               "at 8 await context menu: edit-menu\nat 8.5 snapshot {out}/edit.png\n" + tap(9, "Move item") +
               dragLine(10, kHabitatPicture, kHabitatMoved, 0.6) + "at 12 snapshot {out}/carried.png\n" + tap(13, "Done") +
               "at 15 snapshot {out}/done.png\n" + tap(16, "Photo") +
               "at 17 await page: ScreenShotViewController\nat 18.5 snapshot {out}/photo.png\nat 19 quit\n";
    j.logLines = {"page: GameViewController", "context menu: habitat-menu", "context menu: edit-menu (cancel, done)",
                  "context menu: main-menu", "page: ScreenShotViewController"};
    j.events = {{",m,480,0,2001,600,0,", 1}, {",m,", 1}};
    j.pixels = {{"home.png", kPlotSign, kMarkerYellow, false, "the ripe plot's sign at home"},
                {"home.png", kExpansionGround, kHomeGrass, false, "plain grass at home"},
                {"edit.png", kPlotSign, kMarkerYellow, true, "no sign in the edit menu"},
                {"edit.png", kExpansionGround, kEditGround, false, "the edit ground in the edit menu"},
                {"carried.png", kPlotSign, kMarkerYellow, true, "no sign while the habitat is carried"},
                {"carried.png", kExpansionGround, kEditGround, false, "the edit ground while the habitat is carried"},
                {"done.png", kPlotSign, kMarkerYellow, false, "the sign back once the move is done"},
                {"done.png", kExpansionGround, kHomeGrass, false, "plain grass once the move is done"},
                {"photo.png", kPlotSign, kMarkerYellow, true, "no sign for the camera"},
                {"photo.png", kExpansionGround, kHomeGrass, false, "no edit ground for the camera"}};
    play(j, "moving-signs");
}

// The edit note ("Drag an item to move it.") comes in at the top right (200 x 65 from (378,
// 55)) with the edit menu, for 3 s, where a habitat carried up and right would go under it: it
// gives way as soon as the finger starts to carry the habitat (from its picture toward the
// note), so it is no longer there to read, its tap refused as transparent and the script
// stopping with the reason.
TEST_F(Journeys, TheEditNoteGivesWayToTheHabitatTheFingerCarries) {
    const std::string note = "Drag an item to move it.";
    const glm::vec2 towardTheNote{470, 88};
    startServer();
    const fs::path out = temp_ / "carried-note";
    fs::create_directories(out);
    const std::string script = (out / "script.txt").string();
    std::ofstream(script) << "at 5 await page: GameViewController\n" << tap(6, kHabitat) << "at 6.5 await context menu: habitat-menu\n"
                          << tap(7, "Move") << awaitView(7.5, note) << tap(8, "Move item") << dragLine(8.3, kHabitatPicture, towardTheNote, 0.4)
                          << "at 9 snapshot " << (out / "carried.png").string() << "\n" << tap(9.2, note) << "at 10 quit\n";
    ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", (out / "data").string(), "--play", script},
                         (out / "client.log").string());
    EXPECT_EQ(client.waitForExit(kRealSeconds), 1) << client.log();
    EXPECT_EQ(client.log().find("not within"), std::string::npos) << "the note read before the carry\n" << client.log();
    EXPECT_NE(client.log().find(script + ":9: tap " + note + ": fully transparent"), std::string::npos) << client.log();
}

// Choosing the next block (a tap on its sign) shows the arrow over the offered block and hides
// the plot's sign, still in the middle of the screen as the camera draws back about the same
// point; Cancel ends the choice: the arrow goes and the sign comes back.
TEST_F(Journeys, TheArrowOnTheOfferedBlockShowsWhileChoosingABlockInsteadOfTheStatusSigns) {
    startServer({"additions/boardSigns.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kNextBlockSign) + "at 6.5 await context menu: cancel-menu\n" +
               "at 9 snapshot {out}/choosing.png\n" + tap(9.5, "Cancel") + "at 10 await context menu: main-menu\n" +
               "at 12 snapshot {out}/cancelled.png\nat 12.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: cancel-menu (cancel)", "context menu: main-menu"};
    j.events = {{",ae,", 0}};
    j.pixels = {{"choosing.png", kArrowShaft, kGold, false, "the arrow over the offered block"},
                {"choosing.png", kPlotSign, kMarkerYellow, true, "no status sign while choosing"},
                {"cancelled.png", kArrowShaft, kGold, true, "no arrow once the choice is cancelled"},
                {"cancelled.png", kPlotSign, kMarkerYellow, false, "the plot's sign back"}};
    play(j, "choosing-arrow");
}

// The habitat's menu's Move, then the edit menu's Sell (or Turn): the header gives way; the
// bottom bar's Done ends the sale (or the turn) and the header is back, each time.
TEST_F(Journeys, TheBottomBarsDoneEndsSellModeAndTurnModeAndTheHeaderReturns) {
    const glm::vec2 headerBar{256, 2};
    const Color headerColour(33, 107, 140, 255);
    const auto mode = [](double at, const char* button, const std::string& frame) {
        return tap(at, kHabitat) + "at " + std::to_string(at + 0.5) + " await context menu: habitat-menu\n" + tap(at + 1, "Move") + "at " +
               std::to_string(at + 1.5) + " await context menu: edit-menu\n" + tap(at + 2, button) + "at " + std::to_string(at + 2.5) +
               " snapshot {out}/" + frame + ".png\n" + tap(at + 3, "Done in BottomContextMenuItemView") + "at " + std::to_string(at + 4) +
               " snapshot {out}/" + frame + "-done.png\n";
    };
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + mode(6, "Sell", "sell") + mode(11, "Turn", "turn") + "at 16 quit\n";
    j.logLines = {"context menu: edit-menu (cancel, done)", "tap Done in BottomContextMenuItemView", "context menu: main-menu",
                  "context menu: edit-menu (cancel, done)", "tap Done in BottomContextMenuItemView", "context menu: main-menu"};
    j.events = {{",s,", 0}, {",rcce,", 0}};
    j.pixels = {{"sell.png", headerBar, headerColour, true, "no header while selling"},
                {"sell-done.png", headerBar, headerColour, false, "the header back after Done"},
                {"turn.png", headerBar, headerColour, true, "no header while turning"},
                {"turn-done.png", headerBar, headerColour, false, "the header back after Done"}};
    play(j, "done-modes");
}

}  // namespace journeys
