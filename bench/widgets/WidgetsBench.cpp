// A release scope of 100,000 widget objects against plain new and delete of the same
// objects, and one tick of 1,000 timers against a loop of std::function calls doing the
// same work; prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vannic/framework/Widgets/core/Timer.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kObjects = 100000;
constexpr int kTimers = 1000;

struct Small : Core::Object {
    int value = 0;
};

void BM_ScopeOfObjects(benchmark::State& state) {
    for (auto _ : state) {
        Core::AutoreleaseScope scope;
        for (int i = 0; i < kObjects; ++i) benchmark::DoNotOptimize(Core::create<Small>());
    }
}
BENCHMARK(BM_ScopeOfObjects)->Apply(bench::withMin);

void BM_PlainNewDelete(benchmark::State& state) {
    std::vector<Small*> objects;
    objects.reserve(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) objects.push_back(new Small());
        for (Small* o : objects) delete o;
        objects.clear();
    }
}
BENCHMARK(BM_PlainNewDelete)->Apply(bench::withMin);

long ticks = 0;

struct CountingAction : Core::TimerAction {
    void invoke(Core::Timer*) override { ++ticks; }
};

void BM_TimerTick(benchmark::State& state) {
    std::vector<Core::attrib<CountingAction>> actions;
    {
        Core::AutoreleaseScope scope;
        for (int i = 0; i < kTimers; ++i) {
            actions.emplace_back(Core::create<CountingAction>());
            Core::Timer::start(actions.back().get());
        }
    }
    double now = 0;
    for (auto _ : state) Core::Timer::tickAll(now += 0.016);
    for (auto& action : actions) Core::Timer::stopAll(action.get());
    Core::Timer::tickAll(now);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TimerTick)->Apply(bench::withMin);

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<std::function<void(double)>> functions(kTimers, [](double) { ++ticks; });
    double now = 0;
    for (auto _ : state) {
        now += 0.016;
        for (auto& f : functions) f(now);
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FunctionLoop)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("scope of 100,000 objects / new and delete: %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_ScopeOfObjects", "BM_PlainNewDelete"));
        std::printf("tick of 1,000 timers / std::function loop: %.2fx (goal: within 2x)\n", t.ratio("BM_TimerTick", "BM_FunctionLoop"));
    });
}
