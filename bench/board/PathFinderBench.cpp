// The grid path finder on 64 x 64 maps, each beside a reference measured in the same run:
// a breadth-first search over a plain array of the same cells, which finds the same walk.
// A perfect maze (one way through, long corridors) and an open field with scattered
// blocks (a wide open list, which the finder scans for its best node); prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "bench/common/BestTimes.h"
#include "tests/vannic/framework/Board/Maze.h"
#include "vannic/framework/Board/PathFinder.h"

namespace {
constexpr int32_t kSize = 64;
// The walk runs from cell (1, 1) to cell (kGoal, kGoal), free on both maps.
constexpr int32_t kGoal = kSize - 3;

using Map = std::vector<std::string>;

// One cell in six blocked, the corners kept free.
Map field() {
    Map rows(kSize, std::string(kSize, '.'));
    std::mt19937 random(7);
    for (auto& row : rows)
        for (char& cell : row) cell = random() % 6 == 0 ? '#' : '.';
    rows[1][1] = rows[kGoal][kGoal] = '.';
    return rows;
}

Ref<PathFinder> finderFor(const Map& rows) {
    Ref<PathFinder> finder = make<PathFinder>(kSize, kSize);
    for (int32_t z = 0; z < kSize; ++z)
        for (int32_t x = 0; x < kSize; ++x) finder->setCost(x, z, rows[z][x] == '#' ? 1 : 0);
    return finder;
}

// The number of cells on a shortest walk.
int32_t breadthFirst(const Map& rows, std::vector<int32_t>& distance) {
    distance.assign(kSize * kSize, -1);
    std::deque<int32_t> queue{1 + kSize};
    distance[1 + kSize] = 1;
    const int32_t goal = kGoal + kGoal * kSize;
    while (!queue.empty()) {
        const int32_t at = queue.front();
        queue.pop_front();
        if (at == goal) return distance[at];
        const int32_t x = at % kSize, z = at / kSize;
        for (auto [dx, dz] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
            const int32_t nx = x + dx, nz = z + dz;
            if (nx < 0 || nz < 0 || nx >= kSize || nz >= kSize || rows[nz][nx] == '#') continue;
            const int32_t next = nx + nz * kSize;
            if (distance[next] != -1) continue;
            distance[next] = distance[at] + 1;
            queue.push_back(next);
        }
    }
    return 0;
}

void findPath(benchmark::State& state, const Map& rows) {
    Ref<PathFinder> finder = finderFor(rows);
    Path path;
    for (auto _ : state) {
        const bool found = finder->findPath(path, 1.5f, 1.5f, kGoal + 0.5f, kGoal + 0.5f);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = static_cast<double>(path.points.num);
}

void reference(benchmark::State& state, const Map& rows) {
    std::vector<int32_t> distance;
    int32_t cells = 0;
    for (auto _ : state) {
        cells = breadthFirst(rows, distance);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["points"] = cells;
}

const Map& theMaze() {
    static const Map rows = carveMaze(kSize, 20261213);
    return rows;
}

const Map& theField() {
    static const Map rows = field();
    return rows;
}

void BM_FindPathThroughAMaze(benchmark::State& state) { findPath(state, theMaze()); }
BENCHMARK(BM_FindPathThroughAMaze)->Apply(bench::withMin);
void BM_ReferenceBreadthFirstThroughAMaze(benchmark::State& state) { reference(state, theMaze()); }
BENCHMARK(BM_ReferenceBreadthFirstThroughAMaze)->Apply(bench::withMin);
void BM_FindPathAcrossAField(benchmark::State& state) { findPath(state, theField()); }
BENCHMARK(BM_FindPathAcrossAField)->Apply(bench::withMin);
void BM_ReferenceBreadthFirstAcrossAField(benchmark::State& state) { reference(state, theField()); }
BENCHMARK(BM_ReferenceBreadthFirstAcrossAField)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("path through a 64 x 64 maze / breadth-first = %.1fx\n",
                    t.ratio("BM_FindPathThroughAMaze", "BM_ReferenceBreadthFirstThroughAMaze"));
        std::printf("path across a 64 x 64 field / breadth-first = %.1fx\n",
                    t.ratio("BM_FindPathAcrossAField", "BM_ReferenceBreadthFirstAcrossAField"));
    });
}
