// The camera and dialog debug pages and the label styles, reached as a developer reaches
// them: a client started with --debug turns the graphics debug mode on from the settings
// page, a two-finger swipe over the game opens the hub, and from there the camera page
// tries the 2D stand-by camera, the dialog page opens a page and a dialog by name with the
// BackToDebug button, and the label-style dialog lists the label classes.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The camera page's toolbar's free end (its buttons end at 558 in the 568x320 file).
const glm::vec2 kToolbarEnd{563, 22};
// A point of a dialog of the usual size (480 x 320 from (44, 0)) near its top-left corner,
// clear of the label styles' table.
const glm::vec2 kDialogCorner{49, 5};
// The BackToDebug button (70 x 20 at the corner of the page or dialog it is put on): from the
// middle the script found it at when tapping it, a point of its face's dark rim left of its
// title, and that point on its picture (board_button_accept.png, 120 x 36, laid on the 70 x 20).
const glm::vec2 kBackRim{-34.5f, 0}, kBackRimOnPicture = kBackRim * glm::vec2(120.0f / 70, 36.0f / 20);

// The button shows at its alpha of 0.8 over what lies under it.
Color throughBack(Color face, Color under) {
    const auto mix = [](int a, int b) { return static_cast<int>(std::lround(0.8 * a + 0.2 * b)); };
    return Color(mix(face.r, under.r), mix(face.g, under.g), mix(face.b, under.b), 255);
}

// Two fingers over the game, 300 points to the right: the hub.
const std::string kSwipeRight = "swipe 100 100 100 220 300 0 0.2\n";
}  // namespace

TEST_F(Journeys, ADeveloperTunesTheCameraAndOpensPagesAndDialogsByNameFromTheDebugHub) {
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() +
                 // Two fingers right over the game open the hub.
                 "at 15 " + kSwipeRight + "at 16 await page: GraphicsDebugViewController\n" +
                 // The camera page: the 2D stand-by camera, its target row, a slider, Original, Return.
                 tap(17, "Camera") + "at 18 await page: CameraDebugViewController\nat 19 snapshot {out}/camera.png\n" + tap(20, "\"2D\"") +
                 "at 20.5 await Camera debug: the stand-by Camera2D camera\n" + tap(21, "targetButton") +
                 "at 21.5 await Camera debug: the target row is open\nat 22 snapshot {out}/row.png\nat 23 drag slider0 -60 0 0.5\n" +
                 "at 24 await Camera debug: target.x set to\n" +
                 tap(25, "Original") + "at 25.5 await Camera debug: the layer's own camera\n" + tap(26, "Return") +
                 "at 27 await page: GraphicsDebugViewController\n" +
                 // The dialog page: a page by name and back, a dialog by name and dismissed. The
                 // names are in order, so the row below the first is the catalogue, and below
                 // the catalogue, kept picked on the way back, the confirmation dialog.
                 tap(28, "Dialogs") + "at 29 await page: DialogDebugViewController\n" + tap(30, "CatalogueViewController") +
                 "at 30.5 await Dialog debug: CatalogueViewController picked\n" + tap(31, "Jump") +
                 "at 32 await page: CatalogueViewController\nat 33 snapshot {out}/page.png\n" + tap(34, "BackToDebug") +
                 "at 35 await page: DialogDebugViewController\n" + tap(36, "ConfirmDialogView") +
                 "at 36.5 await Dialog debug: ConfirmDialogView picked\n" + tap(37, "Jump") +
                 "at 38 await dialog: ConfirmDialogView shown\nat 39 snapshot {out}/dialog.png\n" + tap(40, "BackToDebug") +
                 "at 41 await dialog: ConfirmDialogView closed\n" + tap(42, "Return") + "at 43 await page: GraphicsDebugViewController\n" +
                 // The label styles.
                 tap(44, "Font styles") + "at 45 await dialog: DebugFontStyleDialogView shown\nat 46 snapshot {out}/fonts.png\nat 47 quit\n";
    run.logLines = {"page: GraphicsDebugViewController", "page: CameraDebugViewController", "Camera debug: the stand-by Camera2D camera",
                    "Camera debug: the target row is open", "Camera debug: target.x set to", "Camera debug: the layer's own camera",
                    "page: GraphicsDebugViewController", "page: DialogDebugViewController", "Dialog debug: CatalogueViewController picked",
                    "page: CatalogueViewController", "page: DialogDebugViewController", "Dialog debug: ConfirmDialogView picked",
                    "dialog: ConfirmDialogView shown", "dialog: ConfirmDialogView closed", "page: GraphicsDebugViewController",
                    "dialog: DebugFontStyleDialogView shown"};
    // Colours of the interface files: the toolbar (0.15, 0.15, 0.2), the catalogue's
    // background (0.35, 0.3, 0.45) and the confirmation dialog's (0.96, 0.9, 0.75) under the
    // button's rim, the label-style dialog's background (0.45, 0.5, 0.6).
    const Color rim = bundlePicturePixel("board_button_accept.png", kBackRimOnPicture);
    run.pixels = {{"camera.png", kToolbarEnd, Color(38, 38, 51, 255), false, "the camera page's toolbar"},
                  {"page.png", glm::vec2(35, 10) + kBackRim, throughBack(rim, Color(89, 77, 115, 255)), false, "BackToDebug over the catalogue"},
                  {"fonts.png", kDialogCorner, Color(115, 128, 153, 255), false, "the label-style dialog"}};
    const std::string log = play(run, "debug");
    // The page's button is at the screen's corner, where a page starts; the dialog's, at the
    // corner of the dialog (the confirmation's own 320 x 200), wherever it is placed.
    EXPECT_EQ(tappedAt(log, "BackToDebug", 1), glm::vec2(35, 10));
    const glm::vec2 onDialog = tappedAt(log, "BackToDebug", 2) + kBackRim;
    PngPicture dialog;
    ASSERT_TRUE(readPng((fs::path(temp_ / "debug") / "dialog.png").string(), dialog));
    const Color seen = pixelAt(dialog, onDialog * static_cast<float>(kScale));
    EXPECT_LE(channelOff(seen, throughBack(rim, Color(245, 230, 191, 255))), 8) << "BackToDebug over the dialog: " << describe(seen) << " at "
                                                                                << onDialog.x << ", " << onDialog.y;
}

}  // namespace journeys

namespace journeys {

// The last name of the list, the plain prize wheel, which nothing else in the game opens:
// each name, tapped in the row below the middle one, is picked in turn, and Jump shows the wheel
// with the game's wedges (additions/wheel.json), which BackToDebug closes again.
TEST_F(Journeys, TheDialogDebugPageOpensThePlainPrizeWheel) {
    startServer({"additions/wheel.json"});
    const std::vector<std::string> names = {"CatalogueViewController", "ConfirmDialogView", "HelpViewController", "MainMenuController",
                                            "MessageDialogView", "MessageInfoDialogView", "MessageSuccessDialogView",
                                            "SettingsViewController", "UnlockMiningDialogView", "WheelOfFortuneDialogView"};
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() + "at 15 " + kSwipeRight + "at 16 await page: GraphicsDebugViewController\n" +
                 tap(17, "Dialogs") + "at 18 await page: DialogDebugViewController\n";
    double t = 19;
    for (const std::string& name : names) {
        run.script += tap(t, name) + "at " + std::to_string(t + 0.5) + " await Dialog debug: " + name + " picked\n";
        t += 1;
    }
    run.script += tap(t, "Jump") + "at " + std::to_string(t + 1) + " await dialog: WheelOfFortuneDialogView shown\nat " +
                  std::to_string(t + 2) + " snapshot {out}/wheel.png\n" + tap(t + 3, "BackToDebug") + "at " + std::to_string(t + 4) +
                  " await dialog: WheelOfFortuneDialogView closed\nat " + std::to_string(t + 5) + " snapshot {out}/closed.png\nat " +
                  std::to_string(t + 6) + " quit\n";
    run.logLines = {"page: DialogDebugViewController", "Dialog debug: WheelOfFortuneDialogView picked", "dialog: WheelOfFortuneDialogView shown",
                    "dialog: WheelOfFortuneDialogView closed"};
    // The dialog's background (0.2, 0.28, 0.4) below its wheel; the wheel's gold (0.85, 0.7,
    // 0.35) round its first wedge's prize, the lamp, which its picture covers.
    const glm::vec2 panel{44 + 250, 290}, firstPrize{44 + 20 + 92 + 18, 44 + 12 + 18};
    const Color background(51, 71, 102, 255), wheelGold(217, 179, 89, 255);
    run.pixels = {{"wheel.png", panel, background, false, "the prize wheel's panel"},
                  {"wheel.png", firstPrize, wheelGold, true, "the first wedge's prize"},
                  {"closed.png", panel, background, true, "the wheel closed by BackToDebug"}};
    play(run, "wheel");
}

}  // namespace journeys

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
// The scene es_page_jump (additions/pageJumpScene.json): a tap anywhere over the board asks
// for the graphics debug hub by name. The tap lands on empty meadow, which only moves the
// ground's plowing suggestion.
const glm::vec2 kMeadow = BoardCamera(kSampleHome, kWidth, kHeight).pixel({1.3f, 0, 7.6f});
const char* const kRefused = "ESJumpToPageComponent: the page GraphicsDebugViewController is not in this client, staying on this page";
// The hub's toolbar (0.15, 0.18, 0.25) between its Dialogs and Font styles buttons, where
// the board's HUD shows its top bar.
const glm::vec2 kToolbarGap{284, 3};
const Color kHubToolbar(38, 46, 64, 255);

Journey pageJumpScene(bool debug) {
    Journey j;
    j.arguments = {"--es-scene", "es_page_jump"};
    if (debug) j.arguments.push_back("--debug");
    j.script = "at 5 await es-scene: es_page_jump loaded\n" + at(6, "tap", kMeadow) + "at 7 snapshot {out}/after.png\n";
    j.logLines = {"page: GameViewController", "es-scene: es_page_jump loaded, 1 entities"};
    return j;
}
}  // namespace

// A player's client is not sent to a debug page by a scene: the jump is refused and the board
// with its HUD stays.
TEST_F(Journeys, AScenesJumpToADebugPageIsRefusedInAPlayersClient) {
    startServer({"additions/pageJumpScene.json"});
    Journey run = pageJumpScene(false);
    run.script += "at 8 quit\n";
    run.logLines.push_back(kRefused);
    run.pixels = {{"after.png", kToolbarGap, kHubToolbar, true, "the HUD, not the hub"}};
    const std::string log = play(run, "player");
    EXPECT_EQ(log.find("page: GraphicsDebugViewController"), std::string::npos) << "the jump was taken";
}

// In a developer's client the same jump opens the hub, which no swipe entered: its Return
// goes to the game's page.
TEST_F(Journeys, TheHubOpenedByAScenesJumpReturnsToTheGamePage) {
    startServer({"additions/pageJumpScene.json"});
    Journey run = pageJumpScene(true);
    run.script += "at 7.5 await page: GraphicsDebugViewController\n" + tap(8, "Return in GraphicsDebugViewController") +
                  "at 9 await page: GameViewController\nat 9.5 snapshot {out}/back.png\nat 10 quit\n";
    run.logLines.insert(run.logLines.end(), {"page: GraphicsDebugViewController", "page: GameViewController"});
    run.pixels = {{"after.png", kToolbarGap, kHubToolbar, false, "the hub"}, {"back.png", kToolbarGap, kHubToolbar, true, "the HUD again"}};
    const std::string log = play(run, "developer");
    EXPECT_EQ(log.find(kRefused), std::string::npos);
}

}  // namespace journeys
