// The entity scene of the sample world run by the real client: --es-scene fetches the
// content package and runs it, and taps on the board reach its touch rectangle, whose
// message moves the entity's state machine.
#include "tests/apps/client/Journey.h"

namespace journeys {
namespace {

// Empty meadow left of the board, two points taken in turn: each tap only moves the
// ground's plowing suggestion, never onto its confirm mark, so no page comes over the board.
Journey entityScene() {
    Journey j;
    j.arguments = {"--es-scene", "es_demo"};
    for (int i = 0; i < 6; ++i) j.script += at(5 + 2 * i, "tap", {80, i % 2 == 0 ? 420 : 600});
    j.script += "at 18 quit\n";
    j.logLines = {"page: GameViewController", "es-scene: switching to es_demo", "es-scene: es_demo loaded, 1 entities",
                  "es-scene: switch state off", "es-scene: switch state on", "es-scene: switch state off"};
    return j;
}

TEST_F(Journeys, AnEntityScenePackageRunsAndTapsOnTheBoardMoveItsStateMachine) {
    const std::string log = play(entityScene(), "entity-scene");
    EXPECT_EQ(log.find("page: CategoryViewController"), std::string::npos) << "a tap left the board";
}

}  // namespace
}  // namespace journeys
