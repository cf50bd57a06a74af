// A frame of 300 text billboards whose looks do not change, against the same frame of 300
// plain billboards, on the recording GL table: after the first frame the text billboards
// render no text again (counted), and their frame should cost at most twice the plain one.
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

constexpr int kCount = 300;
int renderings = 0;

// One scene of either kind, made current for its frames.
struct World {
    explicit World(bool text) {
        DriveEngine::instance().setInstanceScene(scene.get());
        VannicCameraBase* camera = scene->mainLayer()->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);
        for (int i = 0; i < kCount; ++i) {
            Ref<BillboardPrimitive> b;
            if (text) {
                Ref<LocalizableFontBillboardPrimitive> label = make<LocalizableFontBillboardPrimitive>();
                label->setText(format("Timer %d", i % 30));  // ten billboards share each text
                b = label;
            } else {
                b = make<BillboardPrimitive>();
                b->setTextureFile("plain.q7i");
            }
            b->setPosition({place(random), 0, place(random)});
            billboards.push_back(b);
        }
    }
    void frame() {
        DriveEngine::instance().setInstanceScene(scene.get());
        CoreRenderApi::clearRenderList();
        scene->setupNextFrame(0);
        scene->drawFrame(0);
        CoreRenderApi::render();
    }
    Ref<DriveScene> scene = make<DriveScene>();
    std::mt19937 random{5};
    std::uniform_real_distribution<float> place{-1.5f, 1.5f};
    std::vector<Ref<BillboardPrimitive>> billboards;
};

struct Setup {
    Setup() {
        // Effect files are asked for from a downloader that never answers.
        const std::filesystem::path caches = std::filesystem::temp_directory_path() / "lumora-bench-text";
        std::filesystem::create_directories(caches);
        Files::setCachesDirectory(caches.string());
        Ref<GameContextBase> context = make<GameContextBase>();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setManifestUrl("http://127.0.0.1:9/manifest.sqlite");
        context->setAppConstants(constants);
        SingletonSlot<RootGameContext>::install(context);
        GLFunctions::setCurrent(&gl);
        CoreRenderApi::init();
        const LocalizableTextRenderer platform = LocalizableFont::platformRenderer();
        LocalizableFont::setRenderer({platform.measure, [platform](auto&&... args) {
                                          ++renderings;
                                          return platform.draw(args...);
                                      }});
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("plain.q7i"), 1);
    }
    RecordingGLFunctions gl;
};

Setup& setup() {
    static Setup s;
    return s;
}

World& world(bool text) {
    setup();
    static World plain(false);
    static World labels(true);
    return text ? labels : plain;
}

void BM_FramePlainBillboards(benchmark::State& state) {
    World& w = world(false);
    for (auto _ : state) {
        w.frame();
        setup().gl.clear();
    }
}
BENCHMARK(BM_FramePlainBillboards)->Apply(bench::withMin);

void BM_FrameTextBillboards(benchmark::State& state) {
    World& w = world(true);
    w.frame();  // the first frame renders each text once
    const int before = renderings;
    for (auto _ : state) {
        w.frame();
        setup().gl.clear();
    }
    state.counters["renderings"] = renderings - before;
}
BENCHMARK(BM_FrameTextBillboards)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("300 text billboards: %d renderings for 30 texts; text / plain frame = %.2fx (goal <= 2x)\n", renderings,
                    t.ratio("BM_FrameTextBillboards", "BM_FramePlainBillboards"));
    });
}
