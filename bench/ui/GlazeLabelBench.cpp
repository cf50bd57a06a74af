// Drawing a 40-point glaze header (two-colour gradient, inner shadow, stroke, outer
// stroke, drop shadow) against the toolkit's plain label of the same text, font, strokes
// and shadow, so the ratio is what the glaze adds. Prints the ratio (goal: within 4x).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"

namespace {

constexpr const char* kText = "Harvest";
const Rect kFrame = makeRect(0, 0, 240, 60);

void drawEach(benchmark::State& state, UILabel& label) {
    Ref<GraphicsContext> context = GraphicsContext::bitmap(kFrame.size, 1);
    UIGraphicsPushContext(context.get());
    for (auto _ : state) {
        context->clearRect(kFrame);
        label.drawRect(label.bounds());
        benchmark::DoNotOptimize(context->data());
    }
    UIGraphicsPopContext();
}

// The header's strokes and shadow, shared by both labels.
void outline(Q7Label& label) {
    label.setFont(UIFont::fontWithName("Aclonica", 40));
    label.setText(kText);
    label.setStrokeColor(UIColor::colorWithRed(0.3f, 0.17f, 0.54f, 1));
    label.setStrokeWidth(5);
    label.setOuterStrokeColor(UIColor::colorWithWhite(1, 0.4f));
    label.setOuterStrokeWidth(4);
    label.setShadowColor(UIColor::colorWithWhite(0, 0.3f));
    label.setShadowOffset({0, 2});
}

void BM_GlazeHeader(benchmark::State& state) {
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<GlazeLabel> label = Q7Label::labelWithFrame<GlazeLabel>(kFrame);
    outline(*label);
    label->setGradientColors({UIColor::colorWithRed(1, 0.98f, 0.8f, 1), UIColor::colorWithRed(0.96f, 0.76f, 0.36f, 1)});
    label->setInnerShadowColor(UIColor::colorWithRed(0.16f, 0.44f, 0.79f, 1));
    label->setInnerShadowOffset({0, 2});
    drawEach(state, *label);
}
BENCHMARK(BM_GlazeHeader)->Apply(bench::withMin);

void BM_PlainLabel(benchmark::State& state) {
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<Q7Label> label = Q7Label::labelWithFrame(kFrame);
    outline(*label);
    drawEach(state, *label);
}
BENCHMARK(BM_PlainLabel)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& times) {
        std::printf("40 pt glaze header / plain label = %.1fx (goal: within 4x)\n",
                    times.ratio("BM_GlazeHeader", "BM_PlainLabel"));
    });
}
