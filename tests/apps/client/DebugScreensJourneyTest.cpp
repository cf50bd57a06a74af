// The camera and dialog debug pages and the label styles, reached as a developer reaches
// them: a client started with --debug turns the graphics debug mode on from the settings
// page, a two-finger swipe over the game opens the hub, and from there the camera page
// tries the 2D stand-by camera, the dialog page opens a page and a dialog by name with the
// BackToDebug button, and the label-style dialog lists the label classes.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The hub's buttons.
const glm::vec2 kHubCamera{74, 22}, kHubDialog{354, 22}, kHubFontStyle{494, 22};
// The camera page's toolbar (Return, Original, 2D), the target row of its read-outs, the
// first slider of its panel and the toolbar's free end.
const glm::vec2 kCameraReturn{49, 22}, kCameraOriginal{143, 22}, kCamera2D{237, 22}, kTargetRow{150, 108}, kToolbarEnd{474, 22};
// The dialog page's Return, the picker's row below its middle one (rows of 32 points, the
// middle one from 136 to 168), and Jump.
const glm::vec2 kDialogReturn{49, 22}, kPickerRowBelow{160, 184}, kJump{400, 152};
// The BackToDebug button on a full-screen page, and on a dialog of the usual size.
const glm::vec2 kBackOnPage{35, 10}, kBackOnDialog{307, 234};
}  // namespace

TEST_F(Journeys, ADeveloperTunesTheCameraAndOpensPagesAndDialogsByNameFromTheDebugHub) {
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() +
                 // Two fingers right over the game open the hub.
                 "at 15 swipe 400 300 400 450 300 0 0.2\nat 16 await page: GraphicsDebugViewController\n" +
                 // The camera page: the 2D stand-by camera, its target row, a slider, Original, Return.
                 at(17, "tap", kHubCamera) + "at 18 await page: CameraDebugViewController\nat 19 snapshot {out}/camera.png\n" +
                 at(20, "tap", kCamera2D) + "at 20.5 await Camera debug: the stand-by Camera2D camera\n" + at(21, "tap", kTargetRow) +
                 "at 21.5 await Camera debug: the target row is open\nat 22 snapshot {out}/row.png\nat 23 drag 300 85 450 85 0.5\n"
                 "at 24 await Camera debug: target.x set to\n" +
                 at(25, "tap", kCameraOriginal) + "at 25.5 await Camera debug: the layer's own camera\n" + at(26, "tap", kCameraReturn) +
                 "at 27 await page: GraphicsDebugViewController\n" +
                 // The dialog page: a page by name and back, a dialog by name and dismissed. The
                 // names are in order, so the row below the first is the catalogue, and below
                 // the catalogue, kept picked on the way back, the confirmation dialog.
                 at(28, "tap", kHubDialog) + "at 29 await page: DialogDebugViewController\n" + at(30, "tap", kPickerRowBelow) +
                 "at 30.5 await Dialog debug: CatalogueViewController picked\n" + at(31, "tap", kJump) +
                 "at 32 await page: CatalogueViewController\nat 33 snapshot {out}/page.png\n" + at(34, "tap", kBackOnPage) +
                 "at 35 await page: DialogDebugViewController\n" + at(36, "tap", kPickerRowBelow) +
                 "at 36.5 await Dialog debug: ConfirmDialogView picked\n" + at(37, "tap", kJump) +
                 "at 38 await dialog: ConfirmDialogView shown\nat 39 snapshot {out}/dialog.png\n" + at(40, "tap", kBackOnDialog) +
                 "at 41 await dialog: ConfirmDialogView closed\n" + at(42, "tap", kDialogReturn) +
                 "at 43 await page: GraphicsDebugViewController\n" +
                 // The label styles.
                 at(44, "tap", kHubFontStyle) + "at 45 await dialog: DebugFontStyleDialogView shown\nat 46 snapshot {out}/fonts.png\nat 47 quit\n";
    run.logLines = {"page: GraphicsDebugViewController", "page: CameraDebugViewController", "Camera debug: the stand-by Camera2D camera",
                    "Camera debug: the target row is open", "Camera debug: target.x set to", "Camera debug: the layer's own camera",
                    "page: GraphicsDebugViewController", "page: DialogDebugViewController", "Dialog debug: CatalogueViewController picked",
                    "page: CatalogueViewController", "page: DialogDebugViewController", "Dialog debug: ConfirmDialogView picked",
                    "dialog: ConfirmDialogView shown", "dialog: ConfirmDialogView closed", "page: GraphicsDebugViewController",
                    "dialog: DebugFontStyleDialogView shown"};
    // Colours of the interface files: the toolbar (0.15, 0.15, 0.2), the catalogue's
    // background (0.35, 0.3, 0.45) and the confirmation dialog's (0.96, 0.9, 0.75) under the
    // button's white at 0.8, the label-style
    // dialog's background (0.45, 0.5, 0.6).
    run.pixels = {{"camera.png", kToolbarEnd, Color(38, 38, 51, 255), false, "the camera page's toolbar"},
                  {"page.png", {3, 10}, Color(222, 219, 227, 255), false, "BackToDebug over the catalogue"},
                  {"dialog.png", kBackOnDialog + glm::vec2(-32, 0), Color(253, 250, 242, 255), false, "BackToDebug over the dialog"},
                  {"fonts.png", {277, 229}, Color(115, 128, 153, 255), false, "the label-style dialog"}};
    play(run, "debug");
}

}  // namespace journeys

namespace journeys {

// The last name of the list, the plain prize wheel, which nothing else in the game opens:
// each tap on the row below the middle one picks the next name, and Jump shows the wheel
// with the game's wedges (additions/wheel.json), which BackToDebug closes again.
TEST_F(Journeys, TheDialogDebugPageOpensThePlainPrizeWheel) {
    startServer({"additions/wheel.json"});
    const std::vector<std::string> names = {"CatalogueViewController", "ConfirmDialogView", "HelpViewController", "MainMenuController",
                                            "MessageDialogView", "MessageInfoDialogView", "MessageSuccessDialogView",
                                            "SettingsViewController", "UnlockMiningDialogView", "WheelOfFortuneDialogView"};
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() + "at 15 swipe 400 300 400 450 300 0 0.2\nat 16 await page: GraphicsDebugViewController\n" +
                 at(17, "tap", kHubDialog) + "at 18 await page: DialogDebugViewController\n";
    double t = 19;
    for (const std::string& name : names) {
        run.script += at(t, "tap", kPickerRowBelow) + "at " + std::to_string(t + 0.5) + " await Dialog debug: " + name + " picked\n";
        t += 1;
    }
    run.script += at(t, "tap", kJump) + "at " + std::to_string(t + 1) + " await dialog: WheelOfFortuneDialogView shown\nat " +
                  std::to_string(t + 2) + " snapshot {out}/wheel.png\n" + at(t + 3, "tap", kBackOnDialog) + "at " + std::to_string(t + 4) +
                  " await dialog: WheelOfFortuneDialogView closed\nat " + std::to_string(t + 5) + " snapshot {out}/closed.png\nat " +
                  std::to_string(t + 6) + " quit\n";
    run.logLines = {"page: DialogDebugViewController", "Dialog debug: WheelOfFortuneDialogView picked", "dialog: WheelOfFortuneDialogView shown",
                    "dialog: WheelOfFortuneDialogView closed"};
    // The dialog's background (0.2, 0.28, 0.4) below its wheel.
    const glm::vec2 panel{272 + 250, 224 + 290};
    const Color background(51, 71, 102, 255);
    run.pixels = {{"wheel.png", panel, background, false, "the prize wheel's panel"},
                  {"closed.png", panel, background, true, "the wheel closed by BackToDebug"}};
    play(run, "wheel");
}

}  // namespace journeys
