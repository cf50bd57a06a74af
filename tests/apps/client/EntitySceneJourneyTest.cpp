// The entity scene of the sample world run by the real client: --es-scene fetches the
// content package and runs it. Its figure stands on a ripe garden plot; a tap on the figure
// falls inside the scene's touch rectangle, which takes it: the message moves the entity's
// state machine and, through the scene's script, switches the figure from standing to its
// bouncing walk and back, and the plot under it is not harvested. A tap on another plot, off
// the scene, still harvests it. The frames show the scene's yellow sign and its figure over
// the board, standing and walking.
#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {
namespace {

const BoardCamera kSceneCamera(kSampleHome, kWidth, kHeight);

// The figure's point: the plot's picture at (600, 480), brought 0.3 towards the camera.
const glm::vec3 kFigurePoint(5.822f, 0.676f, 4.822f);
const glm::vec2 kFigure = kSceneCamera.pixel(kFigurePoint);
const Color kSprite(240, 120, 180, 255);

Journey entityScene() {
    Journey j;
    j.arguments = {"--es-scene", "es_demo"};
    j.script = "at 5 await es-scene: figure animation sample_sprite_1_stand\n"
               "at 5.5 snapshot {out}/standing.png\n" +
               at(6, "tap", kFigure) + "at 6.5 await es-scene: figure animation sample_sprite_1_walk\n"
               "at 7 snapshot {out}/walking.png\n" +
               at(7.5, "tap", kFigure) + "at 8 await es-scene: figure animation sample_sprite_1_stand\n" +
               tap(8.5, "cell Garden Plot#3") + "at 9 await dialog: CreatureQuestCompleteDialogView shown\n"
               "at 11 quit\n";
    j.logLines = {"page: GameViewController",
                  "es-scene: switching to es_demo",
                  "es-scene: es_demo loaded, 3 entities",
                  "es-scene: switch state off",
                  "es-scene: figure animation sample_sprite_1_stand",
                  "es-scene: switch state on",
                  "es-scene: figure animation sample_sprite_1_walk",
                  "es-scene: switch state off",
                  "es-scene: figure animation sample_sprite_1_stand",
                  "dialog: CreatureQuestCompleteDialogView shown"};
    // The plot under the figure is never harvested; the one beside the forge, tapped off the
    // scene, once, which completes the world's sunberry quest.
    j.events = {{",hfc,600,480,3002", 0}, {",hfc,480,600,3002", 1}};
    // The standing figure covers its point and the point a little below; walking, every
    // frame of its step is off the ground, so that lower point shows its feet or the plot.
    j.pixels = {{"standing.png", kSceneCamera.pixel({5, 0.5f, 3}), Color(250, 210, 40, 255), false, "the scene's sign"},
                {"standing.png", kFigure, kSprite, false, "the standing figure over the plot"},
                {"standing.png", kFigure + glm::vec2(0, 8), kSprite, false, "the standing figure's lower body"},
                {"walking.png", kFigure, kSprite, false, "the walking figure over the plot"},
                {"walking.png", kFigure + glm::vec2(0, 8), kSprite, true, "below the walking figure's body, off the ground"}};
    return j;
}

TEST_F(Journeys, TapsOnTheEntitySceneMoveItsFigureAndNeverReachTheBoardUnderIt) {
    const std::string log = play(entityScene(), "entity-scene");
    EXPECT_EQ(log.find("page: CategoryViewController"), std::string::npos) << "a tap left the board";
}

}  // namespace
}  // namespace journeys
