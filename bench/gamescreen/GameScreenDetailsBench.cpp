// The game loop's overlay refresh of the game screen while no overlay is up, against one read
// of the clock.
//
// Goal: the idle refresh at most 2x a clock read.

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/platform/foundation/Clock.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace {

GameViewController& screen() {
    static Ref<GameViewController> page = [] {
        setUpGameData();
        return make<GameViewController>();
    }();
    return *page;
}

void idleRefresh(benchmark::State& state) {
    GameViewController& page = screen();
    for (auto _ : state) page.updateDetailsView();
}

void clockRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Clock::current()->now());
}

void printSummary(const bench::BestTimes& times) {
    std::printf("idle updateDetailsView / a clock read: %.2f (goal <= 2)\n", times.ratio("idleRefresh", "clockRead"));
}

}  // namespace

int main(int argc, char** argv) {
    screen();
    benchmark::RegisterBenchmark("idleRefresh", idleRefresh)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("clockRead", clockRead)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
