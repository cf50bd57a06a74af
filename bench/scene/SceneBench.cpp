// The transparent depth order of one scene layer against sorting the same keys with a plain,
// consistent comparator.
#include <algorithm>
#include <cstdio>
#include <random>
#include <tuple>
#include <vector>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

constexpr int kPrimitives = 2000;

class DepthPrimitive : public Primitive {
public:
    explicit DepthPrimitive(float depth) {
        drawProperty().renderGroup = 2;
        setFarDistance(depth);
    }
};

struct Layer {
    Layer() {
        CoreRenderApi::init();
        DriveEngine::instance().setInstanceScene(scene.get());
        layer = scene->mainLayer();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(0, 60);
        std::uniform_int_distribution<int> small(0, 3);
        for (int i = 0; i < kPrimitives; ++i) {
            Ref<DepthPrimitive> p = make<DepthPrimitive>(place(random) + place(random));
            p->setPosition({place(random), 0, place(random)});
            p->setLayer(small(random));
            p->setPriority(small(random));
            p->setSceneLayerPtr(layer);
            layer->registerPrimitive(p.get());
            primitives.push_back(p);
        }
        layer->updateBillboardLists();
        layer->sortBillboards();
    }
    Ref<DriveScene> scene = make<DriveScene>();
    SceneLayer* layer = nullptr;
    std::vector<Ref<DepthPrimitive>> primitives;
};

Layer& shared() {
    static Layer layer;
    return layer;
}

void BM_LayerDepthSort(benchmark::State& state) {
    SceneLayer* layer = shared().layer;
    for (auto _ : state) {
        layer->dirtyBillboardSort();
        layer->sortBillboards();
        benchmark::DoNotOptimize(layer->camera());
    }
}
BENCHMARK(BM_LayerDepthSort)->Apply(bench::withMin);

// Reference: the same keys, copied into plain records and sorted with std::sort.
void BM_ReferenceSortSameKeys(benchmark::State& state) {
    struct Keys {
        int32_t layer;
        float depth, x, z;
        int32_t priority;
        const Primitive* id;
    };
    std::vector<Keys> keys;
    for (const auto& p : shared().primitives)
        keys.push_back({p->layer(), p->farDistance(), p->position().x, p->position().z, p->priority(), p.get()});
    std::vector<Keys> work;
    for (auto _ : state) {
        work = keys;
        std::sort(work.begin(), work.end(), [](const Keys& a, const Keys& b) {
            return std::tie(a.layer, a.depth, a.x, a.z, a.priority, a.id) < std::tie(b.layer, b.depth, b.x, b.z, b.priority, b.id);
        });
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ReferenceSortSameKeys)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("2,000 transparent primitives, layer sort / std::sort of the keys = %.2fx (goal: within 2x)\n",
                    t.ratio("BM_LayerDepthSort", "BM_ReferenceSortSameKeys"));
    });
}
