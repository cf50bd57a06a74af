// The entity scene of the sample world run by the real client: --es-scene fetches the
// content package and runs it, and taps on the board reach its touch rectangle, whose
// message moves the entity's state machine and, through the scene's script, switches the
// motion figure's animation. The frame shows the scene's yellow sign and its figure over the
// board.
#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {
namespace {

const BoardCamera kSceneCamera(kSampleHome, kWidth, kHeight);

// Empty meadow on the screen's left, two points of the ground taken in turn where the camera
// shows them: each tap only moves the ground's plowing suggestion, never onto its confirm
// mark, so no page comes over the board.
const glm::vec2 kMeadowA = kSceneCamera.pixel({1.3f, 0, 7.6f}), kMeadowB = kSceneCamera.pixel({3.6f, 0, 9.8f});
Journey entityScene() {
    Journey j;
    j.arguments = {"--es-scene", "es_demo"};
    j.script = "at 5 await es-scene: figure animation sample_sprite_1_stand\n" + at(6, "tap", kMeadowA) +
               "at 6.5 await es-scene: figure animation sample_sprite_1_walk\n" + at(7, "tap", kMeadowB) +
               "at 7.5 await es-scene: figure animation sample_sprite_1_stand\n"
               "at 8 snapshot {out}/scene.png\n" +
               at(8.5, "tap", kMeadowA) + "at 9 await es-scene: figure animation sample_sprite_1_walk\n" + "at 9.5 quit\n";
    j.logLines = {"page: GameViewController",
                  "es-scene: switching to es_demo",
                  "es-scene: es_demo loaded, 3 entities",
                  "es-scene: switch state off",
                  "es-scene: figure animation sample_sprite_1_stand",
                  "es-scene: switch state on",
                  "es-scene: figure animation sample_sprite_1_walk",
                  "es-scene: switch state off",
                  "es-scene: figure animation sample_sprite_1_stand"};
    // The sign's picture, the served yellow.q7i, at its point (5, 0.5, 3); the standing
    // figure's pink body at (6.5, 0.5, 6.5), both where the board camera shows them.
    j.pixels = {{"scene.png", kSceneCamera.pixel({5, 0.5f, 3}), Color(250, 210, 40, 255), false, "the scene's sign"},
                {"scene.png", kSceneCamera.pixel({6.5f, 0.5f, 6.5f}), Color(240, 120, 180, 255), false, "the scene's figure"}};
    return j;
}

TEST_F(Journeys, AnEntityScenePackageRunsAndTapsOnTheBoardMoveItsStateMachine) {
    const std::string log = play(entityScene(), "entity-scene");
    EXPECT_EQ(log.find("page: CategoryViewController"), std::string::npos) << "a tap left the board";
}

}  // namespace
}  // namespace journeys
