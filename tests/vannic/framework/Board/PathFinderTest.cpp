#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/Maze.h"
#include "vannic/framework/Board/PathFinder.h"

namespace {

// Scores a node by its Manhattan distance to the goal alone; records what it opened.
class ManhattanFinder : public PathFinder {
public:
    using PathFinder::PathFinder;
    std::vector<std::pair<int32_t, int32_t>> opened;
    int searches = 0;
    bool constantScore = false;

    PathNode* openNode(int32_t column, int32_t row, const PathNode* parent) override {
        if (closedNode(column, row)) return nullptr;
        if (PathNode* open = openNodeAt(column, row)) return open;
        opened.emplace_back(column, row);
        const uint64_t score = constantScore ? 0 : static_cast<uint64_t>(std::abs(goalX() - column) + std::abs(goalZ() - row));
        return pushOpenNode(column, row, parent, score, 0, 0);
    }
    void willSearch(Path&, int64_t, bool, float, float, float, float) override { ++searches; }
};

// "x,z" of every point of the path, in order.
std::vector<std::string> points(const Path& path) {
    std::vector<std::string> out;
    for (uint64_t i = 0; i < path.points.num; ++i) {
        const PathPoint point = path.points.at(i);
        char text[64];
        std::snprintf(text, sizeof text, "%g,%g", point.x, point.z);
        out.push_back(text);
    }
    return out;
}

// Cells of a map drawn as text rows: '#' blocked.
template <class Finder>
void draw(Finder& finder, const std::vector<std::string>& rows) {
    for (size_t z = 0; z < rows.size(); ++z)
        for (size_t x = 0; x < rows[z].size(); ++x)
            finder.setCost(static_cast<int32_t>(x), static_cast<int32_t>(z), rows[z][x] == '#' ? 1 : 0);
}

// Whether the path walks from cell to neighbouring free cell, never past a blocked corner.
::testing::AssertionResult walks(const PathFinder& finder, const Path& path) {
    for (uint64_t i = 0; i + 1 < path.points.num; ++i) {
        const PathPoint a = path.points.at(i), b = path.points.at(i + 1);
        const int32_t ax = static_cast<int32_t>(a.x), az = static_cast<int32_t>(a.z);
        const int32_t bx = static_cast<int32_t>(b.x), bz = static_cast<int32_t>(b.z);
        const int32_t dx = std::abs(bx - ax), dz = std::abs(bz - az);
        if (dx > 1 || dz > 1 || dx + dz == 0) return ::testing::AssertionFailure() << "step " << i << " is no step";
        if (finder.isCellBlocked(bx, bz)) return ::testing::AssertionFailure() << "step " << i << " enters a blocked cell";
        if (dx + dz == 2 && (finder.isCellBlocked(bx, az) || finder.isCellBlocked(ax, bz)))
            return ::testing::AssertionFailure() << "step " << i << " cuts a blocked corner";
    }
    return ::testing::AssertionSuccess();
}

// The number of cells on a shortest orthogonal walk, by breadth-first search; 0 when none.
int32_t shortestWalk(const PathFinder& finder, int32_t sx, int32_t sz, int32_t ex, int32_t ez) {
    std::vector<int32_t> distance(static_cast<size_t>(finder.width() * finder.height()), -1);
    auto at = [&](int32_t x, int32_t z) -> int32_t& { return distance[static_cast<size_t>(x + z * finder.width())]; };
    std::deque<std::pair<int32_t, int32_t>> queue{{sx, sz}};
    at(sx, sz) = 1;
    while (!queue.empty()) {
        auto [x, z] = queue.front();
        queue.pop_front();
        if (x == ex && z == ez) return at(x, z);
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (finder.isCellBlocked(x + dx, z + dz) || at(x + dx, z + dz) != -1) continue;
            at(x + dx, z + dz) = at(x, z) + 1;
            queue.emplace_back(x + dx, z + dz);
        }
    }
    return 0;
}

using Strings = std::vector<std::string>;

TEST(PathFinderTest, AdjacentCellsGiveExactlyTheStartAndTheEnd) {
    ManhattanFinder finder(8, 8, 2.0f);
    Path path;
    ASSERT_TRUE(finder.findPath(path, 4.5f, 6.25f, 5.5f, 6.75f));
    EXPECT_EQ(points(path), (Strings{"2.25,3.125", "2.75,3.375"})) << "the points divided by the scale";
    EXPECT_FALSE(finder.currentNode());
    EXPECT_EQ(finder.searches, 1);
}

TEST(PathFinderTest, WalksAroundWallsAndNeverCutsABlockedCorner) {
    const std::vector<std::string> map = {
        ".#......",
        "...#.##.",
        "##.#..#.",
        "...##.#.",
        ".#....#.",
    };
    for (bool diagonals : {false, true}) {
        SCOPED_TRACE(diagonals);
        ManhattanFinder finder(8, 5, 1.0f, diagonals);
        draw(finder, map);
        Path path;
        ASSERT_TRUE(finder.findPath(path, 0, 0, 7, 4));
        EXPECT_TRUE(walks(finder, path));
        EXPECT_EQ(points(path).front(), "0,0");
        EXPECT_EQ(points(path).back(), "7,4");
    }
    // The diagonal from (0, 0) to (1, 1) is free, but (1, 0) is blocked: around by (0, 1).
    ManhattanFinder finder(3, 3, 1.0f, true);
    draw(finder, {".#.", "...", "..."});
    Path path;
    ASSERT_TRUE(finder.findPath(path, 0, 0, 1, 1));
    EXPECT_EQ(points(path), (Strings{"0,0", "0,1", "1,1"}));
}

TEST(PathFinderTest, EqualScoresExpandTheNodeNearerTheFront) {
    ManhattanFinder finder(5, 5);
    finder.constantScore = true;
    Path path;
    // One expansion: the start's neighbours are opened (x, z-1), (x, z+1), (x-1, z),
    // (x+1, z), each at the front; the last one opened is nearest the front.
    EXPECT_FALSE(finder.search(path, 0, true, 2, 2, 4, 4));
    ASSERT_TRUE(finder.currentNode());
    EXPECT_EQ(finder.currentNode()->x, 3);
    EXPECT_EQ(finder.currentNode()->z, 2);
    EXPECT_EQ(finder.openList().num, 4u);
    EXPECT_EQ(finder.closedList().num, 1u);
}

TEST(PathFinderTest, CostsOffTheMapChangeNothing) {
    ManhattanFinder finder(4, 3);
    for (auto [x, z] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {100000, 100000}}) {
        SCOPED_TRACE(testing::Message() << x << "," << z);
        finder.setCost(x, z, 7);
        EXPECT_TRUE(finder.isCellBlocked(x, z)) << "off the map counts as blocked";
        EXPECT_EQ(finder.cost(x, z), 0u);
    }
    for (int32_t z = 0; z < 3; ++z)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(finder.cost(x, z), 0u);
    finder.setCost(3, 2, 7);
    EXPECT_EQ(finder.cost(3, 2), 7u);
}

TEST(PathFinderTest, RefusedSearchesAnswerNoWithTheirPathEmptied) {
    ManhattanFinder finder(6, 6);
    finder.setCost(5, 5, 1);
    Path path;
    ASSERT_TRUE(finder.findPath(path, 0, 0, 3, 3));
    const uint64_t open = finder.openList().num, closed = finder.closedList().num;
    const struct {
        float sx, sz, ex, ez;
    } cases[] = {
        {2.5f, 2.5f, 2.5f, 2.5f},  // start and end are one point
        {0, 0, 5, 5},              // the end is blocked
        {5.5f, 5.5f, 0, 0},        // the start is blocked
        {0, 0, 6, 2},              // the end is off the map
        {-1, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sz << " to " << c.ex << "," << c.ez);
        path.pushFront(9, 9);
        EXPECT_FALSE(finder.findPath(path, c.sx, c.sz, c.ex, c.ez));
        EXPECT_EQ(path.points.num, 0u);
        EXPECT_FALSE(finder.currentNode());
        EXPECT_EQ(finder.openList().num, open) << "the last search's lists stay";
        EXPECT_EQ(finder.closedList().num, closed);
    }
}

TEST(PathFinderTest, ASearchStoppedByItsLimitResumes) {
    ManhattanFinder whole(15, 15);
    draw(whole, carveMaze(15, 3));
    Path expected;
    ASSERT_TRUE(whole.findPath(expected, 1, 1, 13, 13));

    ManhattanFinder finder(15, 15);
    draw(finder, carveMaze(15, 3));
    Path path;
    EXPECT_FALSE(finder.search(path, 3, true, 1, 1, 13, 13));
    ASSERT_TRUE(finder.currentNode()) << "kept to go on from";
    int rounds = 1;
    while (!finder.search(path, 3, false, 1, 1, 13, 13)) {
        ASSERT_TRUE(finder.currentNode());
        ASSERT_LT(++rounds, 1000);
    }
    EXPECT_GT(rounds, 2);
    EXPECT_EQ(points(path), points(expected)) << "the same expansions as one search";
    EXPECT_FALSE(finder.currentNode());

    // Resuming after a completed search starts afresh.
    EXPECT_TRUE(finder.search(path, 1000, false, 1, 1, 13, 13));
    EXPECT_EQ(points(path), points(expected));
}

TEST(PathFinderTest, A64By64MazeIsSolved) {
    const std::vector<std::string> rows = carveMaze(64, 20261213);
    for (bool manhattan : {true, false}) {
        SCOPED_TRACE(manhattan ? "Manhattan score" : "steps plus distance");
        Ref<PathFinder> finder = manhattan ? Ref<PathFinder>(make<ManhattanFinder>(64, 64)) : make<PathFinder>(64, 64);
        draw(*finder, rows);
        Path path;
        ASSERT_TRUE(finder->findPath(path, 1.5f, 1.5f, 61.5f, 61.5f));
        EXPECT_TRUE(walks(*finder, path));
        EXPECT_EQ(points(path).front(), "1.5,1.5");
        EXPECT_EQ(points(path).back(), "61.5,61.5");
        // A perfect maze has one way through; any path without detours is it.
        EXPECT_EQ(static_cast<int32_t>(path.points.num), shortestWalk(*finder, 1, 1, 61, 61));
    }
}

TEST(PathFinderTest, StepsPlusDistanceFindsAShortestWay) {
    const std::vector<std::string> map = {
        "..........",
        ".########.",
        ".#......#.",
        ".#.####.#.",
        "...#..#...",
        "####..####",
    };
    Ref<PathFinder> finder = make<PathFinder>(10, 6);
    draw(*finder, map);
    Path path;
    ASSERT_TRUE(finder->findPath(path, 0, 4, 9, 4));
    EXPECT_TRUE(walks(*finder, path));
    EXPECT_EQ(static_cast<int32_t>(path.points.num), shortestWalk(*finder, 0, 4, 9, 4));
    EXPECT_FALSE(finder->findPath(path, 0, 4, 4, 4)) << "a walled-in cell";
}

TEST(PathFinderTest, MissingMapsAreReported) {
    ManhattanFinder finder(0, 5);
    Path path;
    LogCapture log;
    EXPECT_FALSE(finder.findPath(path, 0, 0, 1, 1));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("PathMap has not been created!"), std::string::npos);
    EXPECT_TRUE(finder.isCellBlocked(0, 0));
}

TEST(PathFinderTest, ListsCountTheirPointsAndAnswerZeroPastTheEnd) {
    Path path;
    path.pushFront(3, 4);
    path.pushFront(1, 2);
    EXPECT_EQ(path.points.num, 2u);
    EXPECT_EQ(points(path), (Strings{"1,2", "3,4"}));
    const PathPoint past = path.points.at(2);
    EXPECT_EQ(past.x, 0);
    EXPECT_EQ(past.z, 0);
    EXPECT_FALSE(past.next);
}

}  // namespace
