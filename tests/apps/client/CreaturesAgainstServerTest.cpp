// The sample habitat's two creatures brought to life by the logged-in game against the local
// server: with the board's random source seeded, each gets its walking line on the
// habitat's path and, in the game loop on a manual clock, walks it out and back, again and
// again (an idle act between walks, however often repeated, ends); walking sends the server
// nothing. A breeding cave's ready egg collected into the nest, and a breeding answered by
// the server.

#include "tests/apps/client/GameAgainstServer.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "base/platform/foundation/Clock.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace {

class CreaturesAgainstServer : public GameAgainstServer {
protected:
    CreaturesAgainstServer() {
        // A path across the habitat, from its corner 1.5 units on in x and z; the walk weighs
        // as much as the idle, and the idle may lead back into it.
        worldEdits_ = {
            {R"("paths": [{"x": 1, "z": 1, "xEnd": 1, "zEnd": 1}])", R"("paths": [{"x": 0, "z": 0, "xEnd": 1.5, "zEnd": 1.5}])"},
            {R"("a3a1": {"file": "_stand"},)", R"("a3a1": {"file": "_stand"}, "a1a3": {"file": "_stand"},)"},
            {R"("pace": 0.5, "steps": 1, "probabilityWeight": 0})", R"("pace": 0.5, "steps": 1, "probabilityWeight": 1})"},
        };
    }
    void beforeLaunch() override { board_detail::seedRandom(7); }
};

// The direction of a walk: from its first vertex to its last.
std::pair<int, int> directionOf(const std::vector<Vertex>& path) {
    if (path.size() < 2) return {0, 0};
    const Vertex d{path.back().x - path.front().x, 0, path.back().z - path.front().z};
    return {d.x > 0 ? 1 : (d.x < 0 ? -1 : 0), d.z > 0 ? 1 : (d.z < 0 ? -1 : 0)};
}

TEST_F(CreaturesAgainstServer, TheHabitatsTwoCreaturesWalkTheirLinesOutAndBackAndSendNothing) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board);
    const size_t eventsBefore = server_->receivedChangeEvents().size();
    Ref<ManualClock> clock = make<ManualClock>(Clock::current()->now());
    Clock::setCurrent(clock);
    GameControllerBase& controller = GameControllerBase::instance();

    std::set<std::pair<int, int>> directions[2];
    bool moved[2] = {false, false};
    Vertex start[2];
    for (int id = 1; id <= 2; ++id) {
        Ref<CreatureCitizen> creature = cast<CreatureCitizen>(board->findCitizen(id));
        ASSERT_TRUE(creature);
        EXPECT_EQ(creature->delegate(), &CitizenManager::instance()) << id;
        // (0, 0) to (1.5, 1.5) in steps of 0.5: seven vertices, kept for the walk back.
        EXPECT_EQ(CitizenManager::instance().storedPath(id).size(), 7u) << id;
        start[id - 1] = creature->position();
    }
    // The first walk may have begun while the game was launching: each creature is watched
    // until it has walked both ways, out and back, or for at most 100 s of game time.
    const auto walkedBothWays = [&] {
        for (int i = 0; i < 2; ++i)
            if (!moved[i] || !directions[i].count({1, 1}) || !directions[i].count({-1, -1})) return false;
        return true;
    };
    for (int frame = 0; frame < 3000 && !walkedBothWays(); ++frame) {
        clock->advance(1.0 / 30);
        controller.updateGameState(1.0 / 30);
        controller.render(1.0 / 30);
        RunLoop::main().runOnce();
        for (int id = 1; id <= 2; ++id) {
            Ref<CreatureCitizen> creature = cast<CreatureCitizen>(board->findCitizen(id));
            if (creature->currentPathIndex() >= 0) directions[id - 1].insert(directionOf(creature->path()));
            const Vertex at = creature->position();
            moved[id - 1] = moved[id - 1] || std::abs(at.x - start[id - 1].x) + std::abs(at.z - start[id - 1].z) > 0.4f;
        }
    }
    Clock::setCurrent(nullptr);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(moved[i]);
        EXPECT_TRUE(directions[i].count({1, 1})) << "out along the line";
        EXPECT_TRUE(directions[i].count({-1, -1})) << "and back";
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(pending().empty());
    const std::vector<std::string>& events = server_->receivedChangeEvents();
    EXPECT_EQ(events.size(), eventsBefore) << (events.empty() ? std::string() : events.back());
}

}  // namespace

namespace {

// The world with a breeding cave whose egg is ready (additions/breedingCave.json).
class BreedingAgainstServer : public GameAgainstServer {
protected:
    BreedingAgainstServer() { gameDataAdditions_ = {"additions/breedingCave.json"}; }
};

// The ready egg goes into the only free nest; the emptied cave breeds the habitat's two
// creatures, and the server's answer puts an egg of their kind in it. The server hears the
// egg's move once.
TEST_F(BreedingAgainstServer, TheReadyEggGoesToTheNestAndTheCaveBreedsAgainWithTheServersChild) {
    // The log-in's board, not one an earlier game left behind.
    Ref<CreatureCell> cave, nest;
    ASSERT_TRUE(runUntil(
        [&] {
            Ref<BoardBase> board = BoardBase::ownBoard();
            cave = board ? cast<CreatureCell>(board->exactCellAtPoint(Vertex{6, 0, 2}, 3020)) : nullptr;
            nest = board ? cast<CreatureCell>(board->exactCellAtPoint(Vertex{3, 0, 8}, 3006)) : nullptr;
            return cave && nest;
        },
        30));
    Ref<GameViewController> screen = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
    ASSERT_TRUE(screen);
    screen->finishBreeding(cave);
    EXPECT_EQ(nest->secondaryItemId(), 7001);
    EXPECT_EQ(cave->secondaryItemId(), 0);

    ASSERT_TRUE(CreatureBoardManager::instance().breedCitizenAtCell(cave.get(), 1, 2, false));
    EXPECT_TRUE(runUntil([&] { return cave->secondaryItemId() == 7001; }, 20)) << "the server's child in the cave";
    EXPECT_TRUE(runUntil([&] { return !received(",mcfctcce,720,240,3020,7001,").empty(); }, 20));
    EXPECT_EQ(received(",mcfctcce,").size(), 1u);
}

}  // namespace
