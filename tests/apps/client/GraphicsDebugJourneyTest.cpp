// Graphics debug mode as a developer reaches it: a --debug client turns the settings page's
// Graphics switch on, and back on the board a two-finger swipe to the right opens the debug
// hub. Its billboard button opens the billboard page, a tap on a building selects that
// building's billboard under a magenta copy, the position row's slider moves the copy, and
// Return leads through the hub back to the board. Without the switch the swipe opens nothing.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The idle workshop, a building of the sample board: the billboard page hands its touches to
// the board.
const glm::vec2 kWorkshop = kCamera.cellPicture(0, 480);
// The hub's toolbar (its 568x320 file: a bar 44 high, 90-wide buttons 6 to 38 from x 4 on,
// 4 apart): the middle of its billboard button (from 98) and a point of the bar below the
// Game button, which the billboard page's bar (Return only) shares.
const glm::vec2 kBillboardButton{143, 22}, kToolbar{425, 41};
const double kToolbarFoot = 44;
const Color kToolbarColour(38, 46, 64, 255);
// A point of the billboard button's green face (dialog_button_accept.png, 100 x 40, laid on
// the button's 90 x 32) low on its left, clear of its title.
const glm::vec2 kOnBillboardButton{-36, 12}, kFaceOfButton{100.0f / 90, 40.0f / 32};
// The billboard page: the read-outs' panel (0, 44, 231 x 63) left of their labels (from x 4),
// and the first slider's track (the change panel from (286, 44), the slider 4, 22, 186 x 24
// in it) from its middle to near its right end.
const glm::vec2 kReadOuts{2, 100}, kSliderFrom{383, 78}, kSliderTo{470, 78};
const Color kPanelColour(26, 31, 41, 255);

// The two fingers' path: both move right by far more than 20 points at each step, 400 points
// in all, so they start in the screen's left part.
std::string swipeRight(double at, glm::vec2 first) {
    std::ostringstream line;
    line << "at " << at << " swipe " << first.x << " " << first.y << " " << first.x << " " << first.y + 120 << " 400 0 0.15\n";
    return line.str();
}

// The pixels of the board near the workshop, below the toolbar's foot (where the pages' bars
// and the header give way to each other), that turned magenta since the frame before (the
// copy draws its texture without green, over what was there): their number and centre, in
// pixels.
struct MagentaPatch {
    size_t count = 0;
    glm::vec2 centre{0, 0};
};

MagentaPatch magentaSince(const std::string& beforePath, const std::string& afterPath) {
    MagentaPatch patch;
    PngPicture before, after;
    if (!readPng(beforePath, before) || !readPng(afterPath, after)) return patch;
    glm::vec2 sum{0, 0};
    const glm::vec2 workshop = kWorkshop * static_cast<float>(kScale);
    const int toolbarFoot = static_cast<int>(kToolbarFoot * kScale);
    for (int y = std::max(toolbarFoot, static_cast<int>(workshop.y) - 160); y < static_cast<int>(workshop.y) + 160; ++y)
        for (int x = static_cast<int>(workshop.x) - 220; x < static_cast<int>(workshop.x) + 220; ++x) {
            const Color was = pixelAt(before, {x, y}), now = pixelAt(after, {x, y});
            if (now.g + 60 < was.g && now.r > 120 && now.b > 100) {
                ++patch.count;
                sum += glm::vec2(x, y);
            }
        }
    if (patch.count > 0) patch.centre = sum / static_cast<float>(patch.count);
    return patch;
}
}  // namespace

TEST_F(Journeys, ADeveloperSwipesIntoGraphicsDebugAndMovesABuildingsBillboard) {
    Journey run;
    run.arguments = {"--debug"};
    run.script = graphicsDebugTurnedOn() + swipeRight(16, {80, 100}) +
                 "at 17 await page: GraphicsDebugViewController\nat 18 snapshot {out}/hub.png\n" + tap(19, "Billboards") +
                 "at 20 await page: BillboardDebugViewController\nat 20.5 snapshot {out}/page.png\n" + at(21, "tap", kWorkshop) +
                 "at 22 await GraphicsDebug: editing a copy\nat 23 snapshot {out}/selected.png\n" + tap(24, "Position") +
                 "at 25 await GraphicsDebug: the position sliders show\n" + "at 26 drag " + std::to_string(kSliderFrom.x) + " " +
                 std::to_string(kSliderFrom.y) + " " + std::to_string(kSliderTo.x) + " " + std::to_string(kSliderTo.y) + " 0.5\n" +
                 "at 27 await GraphicsDebug: committed\nat 28 snapshot {out}/moved.png\n" + tap(29, "Return in BillboardDebugViewController") +
                 "at 30 await page: GraphicsDebugViewController\n" + tap(31, "Return in GraphicsDebugViewController") +
                 "at 32 await page: GameViewController\nat 33 snapshot {out}/board.png\nat 34 quit\n";
    run.logLines = {"Settings: graphics debug on",
                    "page: GameViewController",
                    "page: GraphicsDebugViewController",
                    "GraphicsDebug: the hub shows, Return goes to GameViewController",
                    "page: BillboardDebugViewController",
                    "GraphicsDebug: editing a copy",
                    "GraphicsDebug: the position sliders show",
                    "GraphicsDebug: committed",
                    "page: GraphicsDebugViewController",
                    "page: GameViewController"};
    run.pixels = {{"hub.png", kToolbar, kToolbarColour, false, "the hub's toolbar"},
                  {"hub.png", kBillboardButton + kOnBillboardButton, bundlePicturePixel("dialog_button_accept.png", kOnBillboardButton * kFaceOfButton),
                   false, "the hub's billboard button"},
                  {"selected.png", kReadOuts, kPanelColour, false, "the read-outs of the selection"},
                  {"selected.png", kToolbar, kToolbarColour, false, "the billboard page's toolbar"},
                  {"board.png", kToolbar, kToolbarColour, true, "no toolbar back on the board"}};
    const std::string log = play(run, "run");
    const fs::path out = temp_ / "run";
    const std::string page = (out / "page.png").string();
    const MagentaPatch selected = magentaSince(page, (out / "selected.png").string()),
                       moved = magentaSince(page, (out / "moved.png").string()), board = magentaSince(page, (out / "board.png").string());
    EXPECT_GT(selected.count, 200u) << "the magenta copy over the workshop";
    EXPECT_LT(glm::distance(selected.centre, kWorkshop * static_cast<float>(kScale)), 60) << selected.centre.x << "," << selected.centre.y;
    EXPECT_GT(moved.count, 200u) << "the copy after the slider";
    EXPECT_GT(glm::distance(selected.centre, moved.centre), 10) << "the slider moved the copy";
    EXPECT_LT(board.count, 20u) << "the copy left with the page";
}

TEST_F(Journeys, WithoutTheGraphicsSwitchTheSwipeOpensNothing) {
    Journey run;
    run.arguments = {"--debug"};
    run.script = "at 5 await page: GameViewController\n" + swipeRight(7, {80, 100}) +
                 "at 8 await GraphicsDebug: the swipe opens nothing\nat 9 snapshot {out}/board.png\nat 10 quit\n";
    run.logLines = {"page: GameViewController", "GraphicsDebug: the swipe opens nothing while the Graphics setting is off"};
    run.pixels = {{"board.png", kToolbar, kToolbarColour, true, "no hub"}};
    const std::string log = play(run, "run");
    EXPECT_EQ(log.find("page: GraphicsDebugViewController"), std::string::npos);
}

}  // namespace journeys
