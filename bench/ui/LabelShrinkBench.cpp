// The toolkit label's multi-line shrink from 20 points down to its minimum of 10 (every
// size measured for the longest word and for the whole text), against one measurement of
// the same text. Prints the ratio (goal: within 25x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

namespace {

constexpr const char* kText = "Feed every hungry creature before the festival begins tomorrow";
// Too low for the text at any size: the shrink walks all the way down to 10.
const Rect kFrame = makeRect(0, 0, 90, 12);

void BM_ShrinkTwentyToTen(benchmark::State& state) {
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<Q7Label> label = Q7Label::labelWithFrame(kFrame);
    label->setLineBreakMode(UILabel::LineBreakByWordWrapping);
    label->setNumberOfLines(0);
    label->setMinimumFontSize(10);
    label->setText(kText);
    Ref<UIFont> start = UIFont::fontWithName("DejaVuSans", 20);
    for (auto _ : state) {
        label->setFont(start);
        label->applyMultiLineMinimumFontSize();
        benchmark::DoNotOptimize(label->font()->pointSize());
    }
    if (label->font()->pointSize() != 10) state.SkipWithError("the shrink did not reach 10 points");
}
BENCHMARK(BM_ShrinkTwentyToTen)->Apply(bench::withMin);

void BM_OneMeasurement(benchmark::State& state) {
    Ref<UIFont> font = UIFont::fontWithName("DejaVuSans", 20);
    for (auto _ : state) {
        const Size size = textSize(kText, font.get(), {kFrame.size.width, std::numeric_limits<double>::infinity()},
                                   UILabel::LineBreakByWordWrapping);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_OneMeasurement)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& times) {
        std::printf("multi-line shrink 20 -> 10 / one measurement = %.1fx (goal: within 25x)\n",
                    times.ratio("BM_ShrinkTwentyToTen", "BM_OneMeasurement"));
    });
}
