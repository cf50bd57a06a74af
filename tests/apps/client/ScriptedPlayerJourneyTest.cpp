// The scripted player itself, against the local game server with the sample world: board
// objects tapped by their items' names where their pictures are drawn, and the reasons a
// finger could not tap one.

#include "tests/apps/client/Journey.h"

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

TEST_F(Journeys, ABoardObjectAFingerCannotReachFailsWithItsReason) {
    const struct {
        const char* before;
        const char* tap;
        const char* reason;
    } cases[] = {
        {"", "at 6 tap cell Nothing Such", ":2: tap cell Nothing Such: no board object named Nothing Such"},
        {"", "at 6 tap cell Meadow Habitat#3", ":2: tap cell Meadow Habitat#3: no board object named Meadow Habitat#3 (2 on the board)"},
        // The workshop's page lies over the board.
        {"at 5.5 tap cell Workshop\nat 5.6 await page: CraftViewController\n", "at 6 tap cell Meadow Habitat",
         ":4: tap cell Meadow Habitat: covered by UIView.view"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        const fs::path out = fs::path(temp_ / ("refused-" + std::to_string(++n)));
        fs::create_directories(out);
        const std::string script = (out / "script.txt").string();
        std::ofstream(script) << "at 5 await page: GameViewController\n" << c.before << c.tap << "\nat 7 quit\n";
        ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", (out / "data").string(), "--play", script},
                             (out / "client.log").string());
        EXPECT_EQ(client.waitForExit(kRealSeconds), 1) << client.log();
        EXPECT_NE(client.log().find(script + c.reason), std::string::npos) << client.log();
    }
}

}  // namespace journeys
