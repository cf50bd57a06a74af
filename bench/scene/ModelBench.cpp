// Building a model quad by quad against appending the same vertices to a plain vector.
#include <cstdio>
#include <vector>

#include "bench/common/BestTimes.h"
#include "vannic/framework/Scene/Model3D.h"

namespace {

constexpr int kQuads = 10000;

void cornersOf(int i, CRInterleavedVertex (&quad)[4]) {
    const auto x = static_cast<float>(i % 100), z = static_cast<float>(i / 100);
    quad[0] = {x, 0, z, 0, 0, 255, 255, 255, 255};
    quad[1] = {x + 1, 0, z, 1, 0, 255, 255, 255, 255};
    quad[2] = {x + 1, 0, z + 1, 1, 1, 255, 255, 255, 255};
    quad[3] = {x, 0, z + 1, 0, 1, 255, 255, 255, 255};
}

void BM_Model3DAddQuads(benchmark::State& state) {
    CRInterleavedVertex quad[4];
    for (auto _ : state) {
        Model3D model;
        for (int i = 0; i < kQuads; ++i) {
            cornersOf(i, quad);
            model.addQuadWithVertices(quad);
        }
        benchmark::DoNotOptimize(model.vertices());
    }
}
BENCHMARK(BM_Model3DAddQuads)->Apply(bench::withMin);

// Reference: the same six vertices per quad pushed onto a vector.
void BM_ReferenceVectorAppend(benchmark::State& state) {
    CRInterleavedVertex quad[4];
    for (auto _ : state) {
        std::vector<CRInterleavedVertex> vertices;
        for (int i = 0; i < kQuads; ++i) {
            cornersOf(i, quad);
            const CRInterleavedVertex six[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
            vertices.insert(vertices.end(), six, six + 6);
        }
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_ReferenceVectorAppend)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("10,000 quads, Model3D / std::vector append = %.2fx (goal: within 2x)\n",
                    t.ratio("BM_Model3DAddQuads", "BM_ReferenceVectorAppend"));
    });
}
