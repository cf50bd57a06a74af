// Timed actions. Prints one ratio against its goal: a run-loop tick of 1,000 running actions
// (clock, progress and end test of each) against a plain loop making 1,000 virtual calls that
// each advance a clock (goal: at most 2x).

#include <cstdio>
#include <memory>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Animation/Q7Action.h"

namespace {

void BM_TickOf1000Actions(benchmark::State& state) {
    static Ref<ManualClock> clock = make<ManualClock>(1000.0);
    Clock::setCurrent(clock);
    Q7ActionRunLoop& loop = Q7ActionRunLoop::mainLoop();
    loop.reset();
    std::vector<Ref<Q7Action>> actions;
    for (int i = 0; i < 1000; ++i) {
        Ref<Q7Action> action = make<Q7Action>();
        action->setDuration(1e9);  // runs for the whole benchmark
        action->setEasingType(i % 4);
        action->startAction();
        actions.push_back(action);
    }
    loop.update();
    for (auto _ : state) {
        clock->advance(1.0 / 60);
        loop.update();
    }
    loop.reset();
    Clock::setCurrent(nullptr);
}
BENCHMARK(BM_TickOf1000Actions)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

// Two kinds alternate, so the calls stay virtual as the actions' do.
struct Stepper {
    virtual ~Stepper() = default;
    virtual void step(double seconds) = 0;
    double elapsed = 0;
    double scale = 1;
};
struct ForwardStepper : Stepper {
    void step(double seconds) override { elapsed += seconds * scale; }
};
struct BackwardStepper : Stepper {
    void step(double seconds) override { elapsed -= seconds * scale; }
};

void BM_Reference1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Stepper>> steppers;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2) steppers.push_back(std::make_unique<ForwardStepper>());
        else steppers.push_back(std::make_unique<BackwardStepper>());
    }
    for (auto _ : state) {
        for (const auto& s : steppers) s->step(1.0 / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Reference1000VirtualCalls)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("tick of 1,000 actions / 1,000 virtual calls: %.2fx (goal: at most 2x)\n",
                    t.ratio("BM_TickOf1000Actions", "BM_Reference1000VirtualCalls"));
    });
}
