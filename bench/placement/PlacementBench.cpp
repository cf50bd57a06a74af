// The ring search from the middle of a 100 x 100 board whose middle 40 x 40 is taken: 21 rings
// of the one phantom cell moved and tested, against the same number of the cursor's validity
// tests alone. Every allocation is counted: beyond what the validity tests make, the search
// makes its phantom and nothing per candidate.
//
// Goal: the search at most 1.3x its validity tests; allocations of a search do not grow with
// its candidates.


#include "bench/common/AllocationCount.h"
#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/PlacementSearch.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

const Vertex kMiddle{50, 0, 50};

std::string gameJson() {
    return R"({"appConstants": {"type": "AppConstants"},
               "items": {"9400": {"type": "Item", "id": 9400, "category": 5, "width": 120, "height": 120},
                         "9500": {"type": "Item", "id": 9500, "category": 3, "width": 4800, "height": 4800}},
               "userInfo": {"type": "UserInfo", "id": 7}, "board": {"type": "Board", "width": 12000, "height": 12000,
               "serializedCells": "3600,3600,9500,0"}})";
}

GameViewController& screen() {
    static Ref<GameViewController> page = [] {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        Ref<GameViewController> made = make<GameViewController>();
        made->setCurrentItemId(9400);
        return made;
    }();
    return *page;
}

// How many positions one search tests: the same rings with a counting test.
long candidates() {
    screen().tryPutPointOnValidPosition(kMiddle);
    CursorBase& cursor = CursorBase::instance();
    CellBase& phantom = *cursor.attachedCell();
    long tests = 0;
    const placement::Box box{0, 12000, 0, 12000};
    placement::searchRings(6000, 6000, box, kMiddle, kMiddle, [&](int64_t x, int64_t z) {
        ++tests;
        phantom.setServerPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
        return cursor.cursorValidAtCurrentPoint();
    });
    return tests;
}

void search(benchmark::State& state) {
    GameViewController& page = screen();
    for (auto _ : state) benchmark::DoNotOptimize(page.tryPutPointOnValidPosition(kMiddle));
}

void validityTests(benchmark::State& state) {
    const long tests = candidates();
    CursorBase& cursor = CursorBase::instance();
    CellBase& phantom = *cursor.attachedCell();
    for (auto _ : state)
        for (long i = 0; i < tests; ++i) {
            phantom.setServerPoint(6000, 6000);
            benchmark::DoNotOptimize(cursor.cursorValidAtCurrentPoint());
        }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("ring search / its %ld validity tests: %.2f (goal <= 1.3)\n", candidates(), times.ratio("search", "validityTests"));
    const long tests = candidates();
    long before = bench::allocations.load();
    screen().tryPutPointOnValidPosition(kMiddle);
    const long searching = bench::allocations.load() - before;
    CursorBase& cursor = CursorBase::instance();
    CellBase& phantom = *cursor.attachedCell();
    before = bench::allocations.load();
    for (long i = 0; i < tests; ++i) {
        phantom.setServerPoint(6000, 6000);
        cursor.cursorValidAtCurrentPoint();
    }
    const long testing = bench::allocations.load() - before;
    std::printf("allocations: one search of %ld candidates %ld, as many validity tests alone %ld (goal: the search no more than a few above)\n",
                tests, searching, testing);
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    screen();
    benchmark::RegisterBenchmark("search", search)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("validityTests", validityTests)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
