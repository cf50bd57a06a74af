// The readiness pass over 200 notices whose icons are all on the device, against the 200
// cache look-ups it needs at the least. The root screen runs the pass every second, so
// the goal is within 2x.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

constexpr int kNotices = 200;

class BenchNoticeScreen : public GameControllerServices {
public:
    bool inModeThatSupportsNotices(const String&) override { return true; }
};

std::string iconName(int i) { return "notice_icon_" + std::to_string(i) + ".png"; }

// A cache folder holding every icon, registered with the download manager.
struct CachedIcons {
    std::string folder;
    CachedIcons() {
        folder = Files::join(Files::temporaryDirectory(), "bench-notices-" + std::to_string(::getpid())).str();
        Files::setCachesDirectory(folder);
        ConfigManager::instance().setC_CLIENT_VERSION("1.0.0");
        ConfigManager::instance().setC_DISABLE_MANIFEST(true);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase::instance().setContentCdnVersion("1");
        SingletonSlot<GameControllerServices>::install(make<BenchNoticeScreen>());
        for (int i = 0; i < kNotices; ++i) {
            const String name(iconName(i));
            const std::string path = DownloadManager::pathForFullUrl(name, false).str();
            Files::createDirectories(path.substr(0, path.rfind('/')));
            Files::writeFileAtomically(path, "icon", 4);
            Ref<Download> download = Download::downloadWithUrl(name, nullptr);
            DownloadManager::instance().addToSavedFiles(name, name, download.get());
        }
    }
    ~CachedIcons() { Files::removeItem(folder); }
};

CachedIcons& icons() {
    static CachedIcons made;
    return made;
}

void BM_ReadinessOfCachedNotices(benchmark::State& state) {
    icons();
    std::vector<Ref<DisplayNotice>> notices;
    for (int i = 0; i < kNotices; ++i) {
        Ref<MandatoryNotice> notice = make<MandatoryNotice>();
        notice->setIcon(iconName(i));
        notices.push_back(notice);
    }
    for (auto _ : state) {
        int ready = 0;
        for (const Ref<DisplayNotice>& notice : notices) ready += notice->readyToShow();
        if (ready != kNotices) state.SkipWithError("a cached notice was not ready");
        benchmark::DoNotOptimize(ready);
    }
}
BENCHMARK(BM_ReadinessOfCachedNotices)->Apply(bench::withMin);

void BM_CacheLookups(benchmark::State& state) {
    icons();
    std::vector<String> names;
    for (int i = 0; i < kNotices; ++i) names.emplace_back(iconName(i));
    DownloadManager& downloads = DownloadManager::instance();
    for (auto _ : state) {
        int cached = 0;
        for (const String& name : names) cached += downloads.isFileCached(name);
        benchmark::DoNotOptimize(cached);
    }
}
BENCHMARK(BM_CacheLookups)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    registerFoundationClasses();
    registerNoticeClasses();
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("readiness of 200 cached notices / 200 cache look-ups: %.2fx (goal: within 2x)\n",
                    t.ratio("BM_ReadinessOfCachedNotices", "BM_CacheLookups"));
    });
}
