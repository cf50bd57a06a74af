// From launch to the first title frame: the root controller made, its views in the window,
// the title screen shown and the window's views drawn as they are laid over the game's
// first frame; beside loading what that frame needs, the launch image and an interface
// file of the root's pages, on their own.
// Goal: under 1 s to the first title frame.

#include <cstdio>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIWindow.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

void setUpStartup() {
    static const bool ready = [] {
        registerUIClasses();
        registerGameModelClasses();
        Log::setSink([](std::string_view) {});
        RunLoop::setMainThread();
        Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
        AppInit::setUpClassFactory();
        return true;
    }();
    (void)ready;
}

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    setUpStartup();
    for (auto _ : state) {
        Ref<UIWindow> window = make<UIWindow>(Rect{0, 0, 480, 320});
        Ref<MasterViewController> root = make<MasterViewController>();
        window->setRootViewController(root);
        root->showTitleScreen();
        Ref<UIImage> frame = snapshotView(window.get(), 1);
        benchmark::DoNotOptimize(frame);
        RunLoop::main().cancelAll();
    }
}

void BM_TitleImageAndNib(benchmark::State& state) {
    setUpStartup();
    for (auto _ : state) {
        Ref<UIImage> image = nonCachedPngImageNamed("Default");
        Ref<UINib> nib = UINib::nibWithNibName("ConnectionErrorViewController", nullptr);
        Ref<Array> objects = nib ? nib->instantiateWithOwner(nullptr, nullptr) : Ref<Array>();
        benchmark::DoNotOptimize(image);
        benchmark::DoNotOptimize(objects);
    }
}

BENCHMARK(BM_LaunchToFirstTitleFrame)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleImageAndNib)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("launch to the first title frame: %.3f ms (goal < 1000 ms), %.1fx loading its image and an interface file\n",
                    t.best("BM_LaunchToFirstTitleFrame"), t.ratio("BM_LaunchToFirstTitleFrame", "BM_TitleImageAndNib"));
    });
}
