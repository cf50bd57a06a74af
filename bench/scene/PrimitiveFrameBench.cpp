// One frame (queued and rendered) of 2,000 billboards and 2,000 model primitives on the
// recording GL table: with every billboard moved, and with nothing changed (which should
// cost at most half as much).
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

constexpr int kEach = 2000;
const char* const kTextures[] = {"a.q7i", "b.q7i", "c.q7i", "d.q7i"};

struct World {
    World() {
        // Effect files are asked for from a downloader that never answers.
        const std::filesystem::path caches = std::filesystem::temp_directory_path() / "lumora-bench-scene";
        std::filesystem::create_directories(caches);
        Files::setCachesDirectory(caches.string());
        Ref<GameContextBase> context = make<GameContextBase>();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setManifestUrl("http://127.0.0.1:9/manifest.sqlite");
        context->setAppConstants(constants);
        SingletonSlot<RootGameContext>::install(context);
        GLFunctions::setCurrent(&gl);
        CoreRenderApi::init();
        DriveEngine::instance().setInstanceScene(scene.get());
        VannicCameraBase* camera = scene->mainLayer()->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);
        for (size_t t = 0; t < std::size(kTextures); ++t)
            TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile(kTextures[t]), static_cast<uint32_t>(t + 1));
        std::mt19937 random(3);
        std::uniform_real_distribution<float> place(-1.5f, 1.5f);
        const CRInterleavedVertex tile[6] = {{0, 0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1},
                                             {0, 0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 1, 1, 1, 1}};
        for (int i = 0; i < kEach; ++i) {
            Ref<BillboardPrimitive> b = make<BillboardPrimitive>();
            b->setTextureFile(kTextures[i % 4]);
            b->setPosition({place(random), 0, place(random)});
            billboards.push_back(b);
            Ref<ModelPrimitive> m = make<ModelPrimitive>(tile, 6, "tile");
            m->setPosition({place(random), 0, place(random)});
            m->setTextureFile(kTextures[i % 4]);
            models.push_back(m);
        }
        frame();
        size_t queued = 0;
        for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) queued += queue.drawables.size();
        std::printf("draw objects queued in a frame: %zu\n", queued);
    }
    void frame() {
        CoreRenderApi::clearRenderList();
        scene->setupNextFrame(0);
        scene->drawFrame(0);
        CoreRenderApi::render();
    }
    RecordingGLFunctions gl;
    Ref<DriveScene> scene = make<DriveScene>();
    std::vector<Ref<BillboardPrimitive>> billboards;
    std::vector<Ref<ModelPrimitive>> models;
};

World& world() {
    static World w;
    return w;
}

void BM_FrameNothingChanged(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        w.frame();
        w.gl.clear();
    }
}
BENCHMARK(BM_FrameNothingChanged)->Apply(bench::withMin);

void BM_FrameEveryBillboardMoved(benchmark::State& state) {
    World& w = world();
    float step = 0;
    for (auto _ : state) {
        step = step == 0 ? 0.01f : 0;
        for (const Ref<BillboardPrimitive>& b : w.billboards) {
            const Vertex p = b->localPosition();
            b->setPosition({p.x + (step == 0 ? -0.01f : 0.01f), 0, p.z});
        }
        w.frame();
        w.gl.clear();
    }
}
BENCHMARK(BM_FrameEveryBillboardMoved)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("2,000 billboards + 2,000 model primitives: moved frame %.3f ms (goal <= 4 ms); moved / unchanged = %.2fx (goal >= 2x)\n",
                    t.best("BM_FrameEveryBillboardMoved") / 1e6, t.ratio("BM_FrameEveryBillboardMoved", "BM_FrameNothingChanged"));
    });
}
