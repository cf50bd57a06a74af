// The scripted player itself, against the local game server with the sample world: board
// objects tapped by their items' names where their pictures are drawn, waits for a control to
// take taps, and the reasons a finger could not tap a view or a board object.

#include "tests/apps/client/Journey.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

// The sample board's second meadow habitat (at 480, 0 in server units) is tapped on its
// picture, which the camera's own rules put there: its menu opens. The workshop opens its page.
TEST_F(Journeys, ABoardObjectIsTappedByItsItemsNameWhereItsPictureIsDrawn) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Meadow Habitat#2") + "at 7 await context menu: habitat-menu\n" +
               tap(8, "cell Workshop") + "at 9 await page: CraftViewController\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "tap cell Meadow Habitat#2 from", "context menu: habitat-menu", "tap cell Workshop from",
                  "page: CraftViewController"};
    const std::string log = play(j, "cells");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(tap cell Meadow Habitat#2 from \((\d+), (\d+)\))"))) << log;
    const glm::vec2 tapped(std::stof(m[1]), std::stof(m[2]));
    const glm::vec2 picture = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(480, 0);
    // The habitat's tile is 120 x 120 server units: its picture spans about 130 pixels.
    EXPECT_LT(glm::distance(tapped, picture), 65) << "tapped at " << tapped.x << ", " << tapped.y << "; drawn at " << picture.x << ", "
                                                  << picture.y;
}

// In game time a tap at the first moment the dialog takes taps, found by waiting for it and
// not by a margin, meets the same frame in every run: the frame is written byte for byte the
// same, and the tap closes the dialog each time.
TEST_F(Journeys, ATapTheMomentADialogTakesTapsMeetsTheSameFrameInEveryRun) {
    Journey j;
    j.script = tap(6, "cell Forge") + "at 6.1 await dialog: FertilizeBuildingDialogView takes taps\nat 6.1 snapshot {out}/up.png\n" +
               "at 6.1 tap Close in FertilizeBuildingDialogView\nat 7.5 quit\n";
    j.logLines = {"dialog: FertilizeBuildingDialogView shown", "dialog: FertilizeBuildingDialogView takes taps",
                  "dialog: FertilizeBuildingDialogView closed"};
    // The dialog's panel (320 x 200, centred from (124, 60)): a point of it near its far corner,
    // which a dialog still popping in does not reach.
    j.pixels = {{"up.png", {124 + 314, 60 + 194}, kDialogPanel, false, "the dialog, whole"}};
    play(j, "first");
    startServer();
    play(j, "second");
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string first = bytes(temp_ / "first/up.png"), second = bytes(temp_ / "second/up.png");
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two runs wrote different frames";
}

// A control tapped by name waits until a finger could tap it: the dialog's Close after its
// pop-in and tap lock, which closes it.
TEST_F(Journeys, AWaitForAViewHoldsUntilTheDialogsButtonIsTappableAndATapByNameClosesIt) {
    Journey j;
    j.script = tap(6, "cell Forge") + "at 6.1 await view Close in FertilizeBuildingDialogView\n" +
               "at 6.1 tap Close in FertilizeBuildingDialogView\nat 7.5 quit\n";
    // The tap is at the middle of its Close (110, 150, 100 x 36 in the file), the dialog (320 x 200)
    // centred from (124, 60).
    j.logLines = {"dialog: FertilizeBuildingDialogView shown", "dialog: FertilizeBuildingDialogView takes taps",
                  "tap Close in FertilizeBuildingDialogView from (284, 228)", "dialog: FertilizeBuildingDialogView closed"};
    play(j, "await-view");
}

// A tap by name that a finger could not make stops the script with the file, the line, the
// name and the reason, and fails the run; nothing after it runs.
TEST_F(Journeys, ATapByNameAFingerCannotMakeFailsWithItsReason) {
    const std::string forge = "at 5.5 tap cell Forge\nat 5.5 await dialog: FertilizeBuildingDialogView shown\n";
    const std::string workshop = "at 5.5 tap cell Workshop\nat 5.5 await page: CraftViewController\n";
    const struct {
        std::string before;
        const char* tap;
        const char* reason;
    } cases[] = {
        {forge, "at 6 tap Nope", ":4: tap Nope: no view named Nope"},
        {forge, "at 6 tap visitorHomeButton", ":4: tap visitorHomeButton: hidden"},
        // The dialog's tap lock, the moment it shows.
        {forge, "at 5.5 tap Close in FertilizeBuildingDialogView", ":4: tap Close in FertilizeBuildingDialogView: disabled"},
        // The HUD's market button under the open dialog's overlay.
        {forge + "at 5.5 await dialog: FertilizeBuildingDialogView takes taps\n", "at 6 tap Market", ":5: tap Market: covered by TouchEatingView"},
        {"", "at 6 tap cell Nothing Such", ":2: tap cell Nothing Such: no board object named Nothing Such"},
        {"", "at 6 tap cell Meadow Habitat#3", ":2: tap cell Meadow Habitat#3: no board object named Meadow Habitat#3 (2 on the board)"},
        {workshop, "at 6 tap cell Meadow Habitat", ":4: tap cell Meadow Habitat: covered by UIView.view"},
        {"", "at 6 tap reward coins", ":2: tap reward coins: no coins reward waiting on the board (0 there)"},
        {"", "at 6 tap reward gold", ":2: tap reward gold: no reward kind gold (coins, experience, karma, food, item, gems, energy)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        const fs::path out = fs::path(temp_ / ("refused-" + std::to_string(++n)));
        fs::create_directories(out);
        const std::string script = (out / "script.txt").string();
        std::ofstream(script) << "at 5 await page: GameViewController\n" << c.before << c.tap << "\nat 10 quit\n";
        ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", (out / "data").string(), "--play", script},
                             (out / "client.log").string());
        EXPECT_EQ(client.waitForExit(kRealSeconds), 1) << client.log();
        EXPECT_NE(client.log().find(script + c.reason), std::string::npos) << client.log();
        EXPECT_EQ(client.log().find("the script quits"), std::string::npos) << "nothing after the refused tap runs";
    }
}

}  // namespace journeys
