// A release scope of 100,000 widget objects against plain new and delete of the same
// objects, and one tick of 1,000 timers against a loop of std::function calls doing the
// same work; prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vannic/framework/Widgets/core/Timer.h"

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
BENCHMARK(BM_ScopeOfObjects);

void BM_PlainNewDelete(benchmark::State& state) {
    std::vector<Small*> objects;
    objects.reserve(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) objects.push_back(new Small());
        for (Small* o : objects) delete o;
        objects.clear();
    }
}
BENCHMARK(BM_PlainNewDelete);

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
BENCHMARK(BM_TimerTick);

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<std::function<void(double)>> functions(kTimers, [](double) { ++ticks; });
    double now = 0;
    for (auto _ : state) {
        now += 0.016;
        for (auto& f : functions) f(now);
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FunctionLoop);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const char* ours, const char* reference, const char* goal) const {
        auto a = times_.find(ours), b = times_.find(reference);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("%s: %.2fx (goal: within %s)\n", what, a->second / b->second, goal);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("scope of 100,000 objects / new and delete", "BM_ScopeOfObjects", "BM_PlainNewDelete", "1.5x");
    reporter.printRatio("tick of 1,000 timers / std::function loop", "BM_TimerTick", "BM_FunctionLoop", "2x");
    benchmark::Shutdown();
    return 0;
}
