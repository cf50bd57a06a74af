// Motion compositions and billboards. Prints three ratios against their goals:
// - a file of 60 frames of 600 vertices built into a cached composition (parse, mesh frames,
//   sequences) against the bare parse (goal: at most 3x);
// - 10,000 frame look-ups in playback order against as many random jumps (goal: at most 0.5x);
// - the motion system's sweep of 10,000 billboards (nothing allocated) against a plain loop
//   over as many objects making the same virtual call (goal: at most 1.5x).

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Motion/MotionSystem.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

std::string sixtyFramesOf600() {
    CRCachedComposition c;
    c.set_numframes(60);
    c.set_numlayers(1);
    for (int k = 0; k < 60; ++k) {
        CRCachedMotionFrame* frame = c.add_cachedframes();
        frame->set_count(600);
        for (int i = 0; i < 600; ++i) {
            CRInterleavedVertexPB* v = frame->add_vertices();
            v->set_x(static_cast<float>(i % 30) + 0.01f * k);
            v->set_y(static_cast<float>(i / 30));
            v->set_z(0);
            if (k == 0) {
                v->set_u(static_cast<float>(i) / 600);
                v->set_v(0.5f);
                v->set_r(200);
                v->set_a(255);
            }
        }
    }
    std::string bytes;
    c.SerializeToString(&bytes);
    return bytes;
}

const std::string& fileBytes() {
    static const std::string bytes = sixtyFramesOf600();
    return bytes;
}

void BM_BuildComposition60x600(benchmark::State& state) {
    for (auto _ : state) {
        CRCachedComposition parsed;
        parsed.ParseFromString(fileBytes());
        auto info = std::make_unique<CRCachedCompInfo>(&parsed);
        benchmark::DoNotOptimize(info->isLoaded);
        info.reset();
        state.PauseTiming();
        CRMeshManager::instance().deleteRemovedAssets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildComposition60x600)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

void BM_ReferenceParse60x600(benchmark::State& state) {
    for (auto _ : state) {
        CRCachedComposition parsed;
        benchmark::DoNotOptimize(parsed.ParseFromString(fileBytes()));
    }
}
BENCHMARK(BM_ReferenceParse60x600)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

// A long frame sequence: 2,000 keys.
CRCachedCompInfo& longSequence() {
    static CRCachedCompInfo* info = [] {
        auto* made = new CRCachedCompInfo();
        for (int i = 0; i < 2000; ++i) made->frameSequence.addKeyFrameAtTimeWithValue(static_cast<float>(i), i);
        made->numFrames = 2000;
        return made;
    }();
    return *info;
}

void lookUps(benchmark::State& state, const std::vector<float>& times) {
    CRCachedCompInfo& info = longSequence();
    for (auto _ : state) {
        int a = 0, b = 0;
        float sum = 0;
        for (float t : times) sum += info.getFramesAndLerpAtTime(t, true, a, b) + static_cast<float>(a);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SequentialFrameLookUps(benchmark::State& state) {
    std::vector<float> times;
    for (int i = 0; i < 10000; ++i) times.push_back(static_cast<float>(i) * 0.19f);
    lookUps(state, times);
}
BENCHMARK(BM_SequentialFrameLookUps)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

void BM_ReferenceRandomFrameJumps(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(0.0f, 1999.0f);
    std::vector<float> times;
    for (int i = 0; i < 10000; ++i) times.push_back(anywhere(random));
    lookUps(state, times);
}
BENCHMARK(BM_ReferenceRandomFrameJumps)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

struct Billboards {
    Billboards() {
        for (int i = 0; i < 10000; ++i) list.push_back(make<MotionBillboardPrimitive>());
    }
    std::vector<Ref<MotionBillboardPrimitive>> list;
};

Billboards& billboards() {
    static Billboards* made = new Billboards();
    return *made;
}

void BM_SweepOf10000Billboards(benchmark::State& state) {
    billboards();
    // One clock for every repetition: the system keeps the time of its last sweep.
    static Ref<ManualClock> clock = make<ManualClock>(1000.0);
    Clock::setCurrent(clock);
    MotionSystem& system = MotionSystem::instance();
    for (auto _ : state) {
        clock->advance(1.0);
        system.updateMotionBillboardDelegates();
    }
    Clock::setCurrent(nullptr);
}
BENCHMARK(BM_SweepOf10000Billboards)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

void BM_ReferencePlainLoopOf10000(benchmark::State& state) {
    std::vector<MotionBillboardPrimitive*> plain;
    for (const auto& b : billboards().list) plain.push_back(b.get());
    for (auto _ : state) {
        for (MotionBillboardPrimitive* b : plain)
            if (b) b->updateDelegate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferencePlainLoopOf10000)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    RecordingGLFunctions recording;
    recording.setLogging(false);
    GLFunctions::setCurrent(&recording);
    CoreRenderApi::init();
    // The motion system asks the game context for the device class.
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    const int status = bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("60 x 600 built / parsed: %.2fx (goal: at most 3x)\n",
                    t.ratio("BM_BuildComposition60x600", "BM_ReferenceParse60x600"));
        std::printf("10k sequential look-ups / random jumps: %.2fx (goal: at most 0.5x)\n",
                    t.ratio("BM_SequentialFrameLookUps", "BM_ReferenceRandomFrameJumps"));
        std::printf("sweep of 10k billboards / plain loop: %.2fx (goal: at most 1.5x)\n",
                    t.ratio("BM_SweepOf10000Billboards", "BM_ReferencePlainLoopOf10000"));
    });
    GLFunctions::setCurrent(nullptr);
    return status;
}
