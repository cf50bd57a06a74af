// Running a four-step animator (fade, scale, two translations) on 500 views to its end,
// against adding the same four basic animations to the same views directly and running
// them to their end; prints the ratio (goal: within 3x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/Animator.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kViews = 500;

struct Stage {
    Ref<ManualClock> clock = make<ManualClock>(1000);
    Ref<UIView> root = make<UIView>(makeRect(0, 0, 480, 320));
    std::vector<Ref<UIView>> views;
    Stage() {
        Clock::setCurrent(clock);
        for (int i = 0; i < kViews; ++i) {
            views.push_back(make<UIView>(makeRect(i % 48 * 10, i / 48 * 10, 10, 10)));
            root->addSubview(views.back().get());
        }
    }
    ~Stage() {
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
    }
    // Runs every animation to its end.
    void finish() {
        clock->advance(0.3);
        while (RunLoop::main().runOnce() > 0) {
        }
    }
};

void BM_AnimatorOn500Views(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        for (const Ref<UIView>& v : stage.views) {
            Animator::animator()->durate(0.25).fade(1, 0.5).scale(1, 1.2).translateX(0, 4).translateY(0, -4).animateOn(v.get());
        }
        stage.finish();
    }
}
BENCHMARK(BM_AnimatorOn500Views)->Apply(bench::withMin);

Ref<CABasicAnimation> basic(const char* keyPath, double from, double to) {
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(Value(from));
    a->setToValue(Value(to));
    a->setDuration(0.25);
    return a;
}

void BM_BasicAnimationsOn500Views(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        for (const Ref<UIView>& v : stage.views) {
            CALayer* layer = v->layer();
            layer->addAnimation(basic("opacity", 1, 0.5).get(), "opacity");
            layer->addAnimation(basic("transform.scale", 1, 1.2).get(), "scale");
            layer->addAnimation(basic("transform.translation.x", 0, 4).get(), "x");
            layer->addAnimation(basic("transform.translation.y", 0, -4).get(), "y");
        }
        stage.finish();
    }
}
BENCHMARK(BM_BasicAnimationsOn500Views)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("4-step animator on 500 views / the same basic animations = %.2fx (goal: within 3x)\n",
                    t.ratio("BM_AnimatorOn500Views", "BM_BasicAnimationsOn500Views"));
    });
}
