// Where a new item is put: the ring search against the Python oracle's golden answers (same
// validity grid), the neighbour chosen for the next copy, and the game screen's search on a
// real board through the placement cursor.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/PlacementSearch.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace placement_search_test {

namespace fs = std::filesystem;
const fs::path kValues = fs::path(LUMORA_SOURCE_DIR) / "tests/vannic/lumora/GameScreen/placement_values";

Value parseFile(const fs::path& path) { return JsonParser::parseFromFile(String(path.string()), false); }

Vertex vertexOf(const Value& value) {
    const Array* a = value.ptr<Array>();
    if (!a || a->count() < 3) return Vertex{-999, -999, -999};
    return Vertex{(*a)[0].floatValue(), (*a)[1].floatValue(), (*a)[2].floatValue()};
}

std::string describe(const Vertex& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

// The fixture's grid: a 1x1 item may stand where its footprint lies in the box and its cell is
// free; beyond the box whatever the fixture says.
struct Grid {
    placement::Box box;
    std::set<std::pair<int64_t, int64_t>> occupied;
    bool validOutside = false;
    int tests = 0;
    bool operator()(int64_t x, int64_t z) {
        ++tests;
        if (!box.contains(x, z)) return validOutside;
        if (x + 120 > box.maxX || z + 120 > box.maxZ) return false;
        return !occupied.count({x / 120, z / 120});
    }
};

TEST(PlacementSearch, RingSearchesMatchTheOraclesGoldenAnswers) {
    const Ref<Dictionary> fixtures = parseFile(kValues / "fixtures.json").as<Dictionary>();
    const Ref<Dictionary> golden = parseFile(kValues / "golden.json").as<Dictionary>();
    ASSERT_TRUE(fixtures && golden);
    const Ref<Array> cases = fixtures->objectForKey("searches").as<Array>();
    const Ref<Array> answers = golden->objectForKey("searches").as<Array>();
    ASSERT_TRUE(cases && answers);
    ASSERT_EQ(cases->count(), answers->count()) << "run oracle.py after changing the fixtures";
    for (size_t i = 0; i < cases->count(); ++i) {
        const Dictionary* c = (*cases)[i].ptr<Dictionary>();
        const Dictionary* expected = (*answers)[i].ptr<Dictionary>();
        ASSERT_TRUE(c && expected);
        SCOPED_TRACE(c->stringForKey("name").str());
        ASSERT_EQ(expected->stringForKey("name"), c->stringForKey("name"));
        const Ref<Array> edges = c->objectForKey("box").as<Array>();
        Grid grid;
        grid.box = placement::boxOf(Rect{{(*edges)[0].doubleValue(), (*edges)[2].doubleValue()},
                                         {(*edges)[1].doubleValue() - (*edges)[0].doubleValue(), (*edges)[3].doubleValue() - (*edges)[2].doubleValue()}});
        if (Ref<Array> occupied = c->objectForKey("occupied").as<Array>())
            for (const Value& cell : *occupied) grid.occupied.insert({(*cell.ptr<Array>())[0].longLongValue(), (*cell.ptr<Array>())[1].longLongValue()});
        grid.validOutside = c->boolForKey("validOutside");
        const Vertex start = vertexOf(c->objectForKey("start"));
        const Vertex source = c->containsKey("source") ? vertexOf(c->objectForKey("source")) : start;
        Vertex answer = start;
        if (grid.box.hasArea()) {
            const Vertex clamped = placement::clamped(start, grid.box);
            answer = placement::searchRings(static_cast<int64_t>(clamped.x * 120), static_cast<int64_t>(clamped.z * 120), grid.box, source,
                                            clamped, std::ref(grid));
        }
        const Vertex want = vertexOf(expected->objectForKey("answer"));
        EXPECT_TRUE(answer.x == want.x && answer.y == want.y && answer.z == want.z) << describe(answer) << " for " << describe(want);
    }
}

TEST(PlacementSearch, ARingCostsAtMostEightTestsARadiusAndRingZeroTwo) {
    Grid grid;
    grid.box = placement::Box{0, 12000, 0, 12000};
    for (int64_t x = 30; x < 70; ++x)
        for (int64_t z = 30; z < 70; ++z) grid.occupied.insert({x, z});
    placement::searchRings(6000, 6000, grid.box, Vertex{50, 0, 50}, Vertex{50, 0, 50}, std::ref(grid));
    // Rings 0 to 20 around a 40 x 40 block: 2 + 8 * (1 + ... + 19), then ring 20 stops at the
    // first row of its top edge that finds room.
    EXPECT_LE(grid.tests, 2 + 8 * (19 * 20 / 2) + 8 * 20);
    EXPECT_GT(grid.tests, 2 + 8 * (19 * 20 / 2));
}

TEST(PlacementSearch, AHugeBoardIsSearchedOnlyToTheLastRing) {
    // A box three million units wide from the server: the search must not walk all of it.
    const placement::Box box{0, 3'000'000, 0, 3'000'000};
    const int64_t c = 1'500'000;
    const Vertex fallback{12500, 0, 12500};
    struct Case {
        int64_t ringOfTheFreeSpot;  // -1: the item fits nowhere
        bool found;
    };
    const Case cases[] = {{-1, false}, {placement::kMaxRings - 1, true}, {placement::kMaxRings, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ringOfTheFreeSpot);
        int tests = 0;
        const int64_t freeX = c + 120 * k.ringOfTheFreeSpot;
        const Vertex answer = placement::searchRings(c, c, box, fallback, fallback, [&](int64_t x, int64_t z) {
            ++tests;
            return k.ringOfTheFreeSpot >= 0 && x == freeX && z == c;
        });
        if (k.found) {
            EXPECT_EQ(describe(answer), describe(placement::gridPoint(freeX, c)));
        } else {
            EXPECT_EQ(describe(answer), describe(fallback)) << "given up: the clamped start, as when nothing fits";
            // Ring 0 tests its one position twice, ring r the 8r positions around it.
            EXPECT_EQ(tests, 2 + 8 * (placement::kMaxRings - 1) * placement::kMaxRings / 2);
        }
    }
}

TEST(PlacementSearch, TheNearerCandidateWinsAndATieKeepsTheEarlier) {
    Vertex best{};
    float distance = -1;
    const Vertex source{0, 0, 0};
    EXPECT_TRUE(placement::isBetterPoint(Vertex{2, 0, 0}, best, distance, source)) << "the first is always taken";
    EXPECT_FALSE(placement::isBetterPoint(Vertex{0, 0, 2}, best, distance, source)) << "as near: the earlier stays";
    EXPECT_TRUE(placement::isBetterPoint(Vertex{0, 1, 1}, best, distance, source)) << "height counts";
    EXPECT_EQ(distance, 2);
    EXPECT_EQ(best.y, 1);
}

TEST(PlacementSearch, TheNeighbourForTheNextCopyMatchesTheOracle) {
    const Ref<Dictionary> fixtures = parseFile(kValues / "fixtures.json").as<Dictionary>();
    const Ref<Dictionary> golden = parseFile(kValues / "golden.json").as<Dictionary>();
    ASSERT_TRUE(fixtures && golden);
    const Ref<Array> cases = fixtures->objectForKey("neighbours").as<Array>();
    const Ref<Array> answers = golden->objectForKey("neighbours").as<Array>();
    ASSERT_TRUE(cases && answers);
    ASSERT_EQ(cases->count(), answers->count()) << "run oracle.py after changing the fixtures";
    for (size_t i = 0; i < cases->count(); ++i) {
        const Dictionary* c = (*cases)[i].ptr<Dictionary>();
        const Dictionary* expected = (*answers)[i].ptr<Dictionary>();
        SCOPED_TRACE(c->stringForKey("name").str());
        const Ref<Array> scores = c->objectForKey("scores").as<Array>();
        const int stay = c->containsKey("stay") ? c->intForKey("stay") : -1;
        const int choice =
            placement::neighbourChoice((*scores)[0].intValue(), (*scores)[1].intValue(), (*scores)[2].intValue(), (*scores)[3].intValue(), stay);
        const Vertex chosen = choice == 0 ? vertexOf(c->objectForKey("point"))
                                          : vertexOf((*expected->objectForKey("candidates").ptr<Array>())[choice - 1]);
        const Vertex want = vertexOf(expected->objectForKey("chosen"));
        EXPECT_TRUE(chosen.x == want.x && chosen.z == want.z) << describe(chosen) << " for " << describe(want);
    }
}

// ---------------------------------------------------------------- on a board

class ScreenPlacementTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<ContextMenu>::reset();
        GameControllerBase::useClass<GameController>();
        CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
        ConfigManager::instance().setC_ITEM_VALID_PLACEMENT(true);
    }
    void TearDown() override {
        CursorBase::instance().setAttachedCell({});
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
    // A 10 x 10 board (server units 0 to 1200) with the cells given; 9400 is 1 x 1, 9401 is
    // 2 x 1, 9500 a 3 x 3 block.
    void loadBoard(const std::string& cells) {
        load("", "", "",
             R"("9400": {"type": "Item", "id": 9400, "name": "Lamp", "category": 5, "width": 120, "height": 120},
                "9401": {"type": "Item", "id": 9401, "name": "Bench", "category": 5, "width": 240, "height": 120},
                "9500": {"type": "Item", "id": 9500, "name": "Hall", "category": 3, "width": 360, "height": 360})",
             R"("board": {"type": "Board", "width": 1200, "height": 1200, "serializedCells": ")" + cells + "\"}");
    }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
};

TEST_F(ScreenPlacementTest, AroundABlockThePhantomFindsTheNearestFreeCellAndStaysOnTheCursor) {
    loadBoard("480,480,9500,0");
    Ref<GameViewController> game = screen();
    game->setCurrentItemId(9400);
    const Vertex found = game->tryPutPointOnValidPosition(Vertex{5, 0, 5});
    EXPECT_EQ(describe(found), describe(Vertex{5, 0, 7}));
    const Ref<CellBase>& phantom = CursorBase::instance().attachedCell();
    ASSERT_TRUE(phantom);
    EXPECT_TRUE(phantom->phantom());
    EXPECT_EQ(phantom->itemId(), 9400);
    EXPECT_EQ(BoardBase::currentBoard()->cells().size(), 1u) << "the search adds nothing to the board";
}

TEST_F(ScreenPlacementTest, WithoutASceneThePlacementStartsAtTheOriginPulledOntoTheBoard) {
    loadBoard("0,0,9500,0");
    Ref<GameViewController> game = screen();
    game->setCurrentItemId(9400);
    game->placeItemInWorldWithGameMode(10);
    EXPECT_EQ(game->mode(), 10);
    EXPECT_TRUE(game->movingItem());
    const Ref<CellBase>& phantom = CursorBase::instance().attachedCell();
    ASSERT_TRUE(phantom);
    // The hall covers the origin; the nearest free cell of ring 3 on its top edge.
    EXPECT_EQ(describe(phantom->point()), describe(Vertex{0, 0, 3}));
}

TEST_F(ScreenPlacementTest, TheNextCopyGoesBesideTheLastContinuingARow) {
    struct Case {
        const char* cells;
        Vertex want;
        const char* why;
    };
    const Case cases[] = {
        {"", Vertex{3, 0, 5}, "a free board: left, two across for a bench"},
        {"360,600,9401,0", Vertex{7, 0, 5}, "a bench on the left: the row goes on to the right"},
        {"840,600,9401,0", Vertex{3, 0, 5}, "a bench on the right: the row goes on to the left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        loadBoard(c.cells);
        Ref<GameViewController> game = screen();
        game->setCurrentItemId(9401);
        EXPECT_EQ(describe(game->recommendedNearPoint(Vertex{5, 0, 5})), describe(c.want));
    }
}

}  // namespace placement_search_test
