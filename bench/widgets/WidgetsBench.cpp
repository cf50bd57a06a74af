// A release scope of 100,000 widget objects against plain new and delete of the same
// objects, one tick of 1,000 timers against a loop of std::function calls doing the same
// work, and a stack of 1,000 views laid out against a hand-written loop placing the same
// views; prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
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

constexpr int kStacked = 1000;

Drawing::Layer* plainLayer() { return Core::create<Drawing::Layer>(); }

// A column of 1,000 plain views under a vertical stack, as a long list builds it.
struct Column {
    Ref<Views::View> view;
    std::vector<Views::View*> children;

    Column() {
        Drawing::LayerFactory = &plainLayer;
        Core::AutoreleaseScope scope;
        view = Views::View::create();
        view->size = {320, 20000};
        view->layer()->size = {320, 20000};
        auto* stack = Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Vertical);
        stack->spacing = 2;
        view->setLayoutManager(stack);
        for (int i = 0; i < kStacked; ++i) {
            Views::View* child = Views::View::create();
            child->size = {300, 10 + i % 7};
            child->margin = {4, 1, 4, 0};
            view->addSubview(child);
            children.push_back(child);
        }
        Drawing::LayerFactory = nullptr;
    }
};

// Every child marked, as after a reload of the screen, so each one is measured and placed.
void BM_StackLayout(benchmark::State& state) {
    Column column;
    for (auto _ : state) {
        for (Views::View* child : column.children) child->setNeedsLayout(true);
        column.view->layoutSubviews();
    }
    benchmark::DoNotOptimize(column.children.back()->layer()->position.y);
}
BENCHMARK(BM_StackLayout)->Apply(bench::withMin);

// The same views placed by a loop written for this one case: top-left children, one scale.
void BM_HandStackLoop(benchmark::State& state) {
    Column column;
    for (auto _ : state) {
        for (Views::View* child : column.children) child->setNeedsLayout(true);
        const float s = Views::scalingFactor();
        int y = 0;
        for (Views::View* child : column.children) {
            Drawing::Layer* l = child->layer();
            if (!l->visible) continue;
            l->position = {static_cast<int>(child->margin.left * s), y + static_cast<int>(child->margin.top * s)};
            l->size = {static_cast<int>(child->size.width * s), static_cast<int>(child->size.height * s)};
            l->dirty = true;
            child->setNeedsLayout(false);
            y = l->position.y + l->size.height + 2;
        }
    }
    benchmark::DoNotOptimize(column.children.back()->layer()->position.y);
}
BENCHMARK(BM_HandStackLoop)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("scope of 100,000 objects / new and delete: %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_ScopeOfObjects", "BM_PlainNewDelete"));
        std::printf("tick of 1,000 timers / std::function loop: %.2fx (goal: within 2x)\n", t.ratio("BM_TimerTick", "BM_FunctionLoop"));
        std::printf("layout of 1,000 stacked views / hand loop: %.2fx (goal: within 3x)\n", t.ratio("BM_StackLayout", "BM_HandStackLoop"));
    });
}
