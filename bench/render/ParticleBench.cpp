// 5,000 live sprites with trails (five emitters of 1,000, each within an emitter's 65,535
// vertices) advanced by a frame and built into their vertex arrays, against a hand-written
// loop that moves as many points and writes as many vertices and indices. Prints the time
// ratio and the time of our frame (goal: at most 1.5 ms).

#include <cstdio>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "bench/common/BestTimes.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"

namespace {

constexpr int kEmitters = 5;
constexpr int kPerEmitter = 1000;
constexpr float kFrame = 1.0f / 60;

CRCamera::ViewBasis viewBasis() {
    CRCamera::ViewBasis basis{};
    basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
    return basis;
}

// Emitters whose whole budget is alive and trailing.
std::vector<std::unique_ptr<CRParticle2Emitter>> liveEmitters() {
    auto scheme = trailScheme(7);
    scheme->totoalParticles = kPerEmitter;
    scheme->creationRateSequence = constantSequence(1e5f);
    scheme->lifeSpanSequence = constantSequence(1e6f);
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    scheme->trailDuration = 0.4f;
    std::shared_ptr<const CRParticle2Scheme> shared(std::move(scheme));
    std::vector<std::unique_ptr<CRParticle2Emitter>> emitters;
    const CRCamera::ViewBasis basis = viewBasis();
    for (int e = 0; e < kEmitters; ++e) {
        emitters.push_back(std::make_unique<CRParticle2Emitter>(shared, nullptr, false));
        // Budget spent, then long enough for full trails.
        for (int i = 0; i < 60; ++i) emitters.back()->advance(kFrame, {}, false, false, basis, 0, 1, 1, 1);
    }
    return emitters;
}

uint64_t verticesPerFrame = 0;

// The vertices one frame of the emitters writes, so the reference does the same amount of
// work whichever benchmark runs first.
uint64_t verticesOfOneFrame() {
    static const uint64_t count = [] {
        uint64_t vertices = 0;
        const CRCamera::ViewBasis basis = viewBasis();
        for (auto& emitter : liveEmitters()) {
            emitter->advance(kFrame, {}, false, false, basis, 0, 1, 1, 1);
            emitter->buildVertexArray();
            vertices += emitter->vertexCount();
        }
        return vertices;
    }();
    return count;
}

void BM_ParticleFrame5000SpritesWithTrails(benchmark::State& state) {
    std::vector<std::unique_ptr<CRParticle2Emitter>> emitters = liveEmitters();
    const CRCamera::ViewBasis basis = viewBasis();
    for (auto _ : state) {
        verticesPerFrame = 0;
        for (auto& emitter : emitters) {
            emitter->advance(kFrame, {}, false, false, basis, 0, 1, 1, 1);
            emitter->buildVertexArray();
            verticesPerFrame += emitter->vertexCount();
        }
        benchmark::ClobberMemory();
    }
    size_t live = 0;
    for (const auto& emitter : emitters) live += emitter->particles().size();
    state.counters["live"] = static_cast<double>(live);
    state.counters["vertices"] = static_cast<double>(verticesPerFrame);
}
BENCHMARK(BM_ParticleFrame5000SpritesWithTrails)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

// The floor: move 5,000 points and write the same numbers of vertices and indices.
void BM_ReferenceHandWrittenParticles(benchmark::State& state) {
    struct Point {
        CRVertex position, velocity;
    };
    std::vector<Point> points(kEmitters * kPerEmitter);
    for (size_t i = 0; i < points.size(); ++i) points[i] = {{0, 0, 0}, {static_cast<float>(i % 17), 2, 0}};
    const uint64_t perPoint = verticesOfOneFrame() / points.size();
    std::vector<CRInterleavedVertex> vertices(points.size() * perPoint);
    std::vector<uint16_t> indices(points.size() * perPoint * 3 / 2);
    for (auto _ : state) {
        size_t v = 0, k = 0;
        for (Point& p : points) {
            p.velocity.y -= kFrame;
            p.position = {p.position.x + p.velocity.x * kFrame, p.position.y + p.velocity.y * kFrame, p.position.z};
            for (uint64_t j = 0; j < perPoint; ++j) {
                vertices[v++] = {p.position.x + j, p.position.y, p.position.z, 0, 0, 255, 255, 255, 255};
                if (j % 2 == 0) {
                    const auto a = static_cast<uint16_t>(v);
                    for (uint16_t index : {a, uint16_t(a + 2), uint16_t(a + 1)}) indices[k++] = index;
                }
            }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceHandWrittenParticles)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    RecordingGLFunctions recording;
    recording.setLogging(false);
    GLFunctions::setCurrent(&recording);
    CoreRenderApi::init();
    const int status = bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("5,000 trailing sprites, emitters / hand-written: %.2fx\n",
                    t.ratio("BM_ParticleFrame5000SpritesWithTrails", "BM_ReferenceHandWrittenParticles"));
        std::printf("Particle frame (advance and build): %.3f ms (goal: at most 1.5 ms)\n", t.best("BM_ParticleFrame5000SpritesWithTrails"));
    });
    GLFunctions::setCurrent(nullptr);
    return status;
}
