// What the board draws in the game screen's modes: while the player places a building bought
// in the shop, the land shows its edit-mode ground over the bought expansions and the
// forge's construction bar steps aside; the camera page keeps the board as it is at home.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// A point of the bought expansion below and left of the board, clear of the HUD: plain grass
// at home, the edit-mode ground's pale tiles (0.7, 0.86, 0.64) while placing.
const glm::vec2 kExpansionGround{30, 220};
const Color kHomeGrass(83, 133, 59, 255), kEditGround(178, 220, 164, 255);
// A point of the fill of the forge's construction bar (its bundle art's green).
const glm::vec2 kForgeBar{190, 142.5f};
const Color kBarFill(80, 190, 60, 255);
}  // namespace

TEST_F(Journeys, PlacingABoughtBuildingShowsTheEditGroundAndTheCameraPageKeepsTheBoard) {
    Journey j;
    // The shop's Lumber Mill for 120 coins among its buildings.
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/home.png\n" + tap(6.5, "Photo") +
               "at 7 await page: ScreenShotViewController\nat 8.5 snapshot {out}/photo.png\n" + tap(9, "X in ScreenShotViewController") +
               "at 9.5 await page: GameViewController\n" + tap(10.5, "Market") + "at 11 await page: ShopViewController\n" +
               tap(12.5, "Buildings") + tap(13.5, "\"120\"") + "at 14 await page: GameViewController\nat 15.5 snapshot {out}/placing.png\n" +
               "at 16 quit\n";
    j.logLines = {"page: GameViewController", "page: ScreenShotViewController", "page: GameViewController", "page: ShopViewController",
                  "game screen: mode 6, display state 3"};
    j.pixels = {{"home.png", kExpansionGround, kHomeGrass, false, "grass on the bought expansion at home"},
                {"home.png", kForgeBar, kBarFill, false, "the forge's bar at home"},
                {"photo.png", kExpansionGround, kHomeGrass, false, "no edit ground for the camera"},
                {"placing.png", kExpansionGround, kEditGround, false, "the edit-mode ground while placing"},
                {"placing.png", kForgeBar, kBarFill, true, "no construction bar while placing"}};
    play(j, "board-modes");
}

}  // namespace journeys
