// The camera and dialog debug pages and the label styles, reached as a developer reaches
// them: a client started with --debug turns the graphics debug mode on from the settings
// page, a two-finger swipe over the game opens the hub, and from there the camera page
// tries the 2D stand-by camera, the dialog page opens a page and a dialog by name with the
// BackToDebug button, and the label-style dialog lists the label classes.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The camera page's toolbar's free end.
const glm::vec2 kToolbarEnd{474, 22};
// The BackToDebug button on a dialog of the usual size.
const glm::vec2 kBackOnDialog{307, 234};
}  // namespace

TEST_F(Journeys, ADeveloperTunesTheCameraAndOpensPagesAndDialogsByNameFromTheDebugHub) {
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() +
                 // Two fingers right over the game open the hub.
                 "at 15 swipe 400 300 400 450 300 0 0.2\nat 16 await page: GraphicsDebugViewController\n" +
                 // The camera page: the 2D stand-by camera, its target row, a slider, Original, Return.
                 tap(17, "Camera") + "at 18 await page: CameraDebugViewController\nat 19 snapshot {out}/camera.png\n" + tap(20, "\"2D\"") +
                 "at 20.5 await Camera debug: the stand-by Camera2D camera\n" + tap(21, "targetButton") +
                 "at 21.5 await Camera debug: the target row is open\nat 22 snapshot {out}/row.png\nat 23 drag 300 85 450 85 0.5\n"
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
// each name, tapped in the row below the middle one, is picked in turn, and Jump shows the wheel
// with the game's wedges (additions/wheel.json), which BackToDebug closes again.
TEST_F(Journeys, TheDialogDebugPageOpensThePlainPrizeWheel) {
    startServer({"additions/wheel.json"});
    const std::vector<std::string> names = {"CatalogueViewController", "ConfirmDialogView", "HelpViewController", "MainMenuController",
                                            "MessageDialogView", "MessageInfoDialogView", "MessageSuccessDialogView",
                                            "SettingsViewController", "UnlockMiningDialogView", "WheelOfFortuneDialogView"};
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() + "at 15 swipe 400 300 400 450 300 0 0.2\nat 16 await page: GraphicsDebugViewController\n" +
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
    // The dialog's background (0.2, 0.28, 0.4) below its wheel.
    const glm::vec2 panel{272 + 250, 224 + 290};
    const Color background(51, 71, 102, 255);
    run.pixels = {{"wheel.png", panel, background, false, "the prize wheel's panel"},
                  {"closed.png", panel, background, true, "the wheel closed by BackToDebug"}};
    play(run, "wheel");
}

}  // namespace journeys
