// A nine-sliced 300x200 toolkit button's background drawing, against drawing a plain
// 300x200 picture into the same bitmap. Prints the ratio (goal: within 3x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/UIToolkit/ButtonVariants.h"

namespace {

const Rect kBounds = makeRect(0, 0, 300, 200);

Ref<UIImage> picture(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = uint8_t(i), rgba[i + 1] = 90, rgba[i + 2] = 200, rgba[i + 3] = 255;
    return UIImage::imageWithRGBA(width, height, rgba.data());
}

void BM_NineSlicedButton(benchmark::State& state) {
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<Q7SlicedButton> button = Q7Button::buttonWithFrame<Q7SlicedButton>(kBounds);
    button->setBackgroundImage(picture(31, 21), UIControl::StateNormal);
    if (button->backgroundImageForState(UIControl::StateNormal)->capInsets() != EdgeInsets{10, 15, 10, 15})
        state.SkipWithError("the background is not nine-sliced");
    Ref<GraphicsContext> context = GraphicsContext::bitmap(kBounds.size, 1);
    for (auto _ : state) {
        UIGraphicsPushContext(context.get());
        button->drawRect(kBounds);
        UIGraphicsPopContext();
        benchmark::DoNotOptimize(context->data());
    }
}
BENCHMARK(BM_NineSlicedButton)->Apply(bench::withMin);

void BM_PlainPicture(benchmark::State& state) {
    Ref<UIImage> plain = picture(300, 200);
    Ref<GraphicsContext> context = GraphicsContext::bitmap(kBounds.size, 1);
    for (auto _ : state) {
        context->drawImage(kBounds, plain.get());
        benchmark::DoNotOptimize(context->data());
    }
}
BENCHMARK(BM_PlainPicture)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& times) {
        std::printf("nine-sliced 300x200 button / plain 300x200 picture = %.1fx (goal: within 3x)\n",
                    times.ratio("BM_NineSlicedButton", "BM_PlainPicture"));
    });
}
