// Loading a 1024 x 1024 PVRTC texture (read, decode in software, upload) against the same
// picture as an RGBA8888 texture container, on headless Mesa as a true ES 2.0 context.
// Prints the ratio at the end (goal: at most 3x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/PVRTC.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/gl/HeadlessGLContext.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"

namespace {

constexpr uint32_t kSize = 1024;

struct BenchFiles {
    std::string pvr;
    std::string q7t;
};

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A legacy PVR file of random PVRTC 4 bpp blocks, and the container of its decoded pixels.
BenchFiles makeFiles() {
    const std::string folder = Files::temporaryDirectory().str();
    BenchFiles files{folder + "/lumora-bench-1024.pvr", folder + "/lumora-bench-1024.q7t"};
    const uint32_t dataLength = static_cast<uint32_t>(pvrtcLevelSize(kSize, kSize, 4));
    std::string pvr;
    for (uint32_t word : {52u, kSize, kSize, 0u, 0x8019u, dataLength, 4u, 0u, 0u, 0u, 0u, 0x21525650u, 1u}) putU32(pvr, word);
    std::mt19937 random(7);
    const size_t header = pvr.size();
    for (uint32_t i = 0; i < dataLength; ++i) pvr.push_back(static_cast<char>(random()));
    std::vector<uint8_t> rgba;
    decodePVRTC(reinterpret_cast<const uint8_t*>(pvr.data() + header), dataLength, kSize, kSize, 4, rgba);
    Files::writeFileAtomically(files.pvr, pvr.data(), pvr.size());

    const ImageContainerPB container =
        rgbaContainer(kSize, kSize, std::string(reinterpret_cast<const char*>(rgba.data()), rgba.size()), REPEAT);
    const std::string encoded = container.SerializeAsString();
    Files::writeFileAtomically(files.q7t, encoded.data(), encoded.size());
    return files;
}

HeadlessGLContext* context = nullptr;
BenchFiles files;

void load(benchmark::State& state, const std::string& path) {
    if (!context) {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const uint32_t key = CoreRenderApi::generateTexture();
    for (auto _ : state) {
        bool success = false;
        CoreRenderApi::loadTexture(key, path.c_str(), &success);
        context->functions().finish();
        if (!success) state.SkipWithError("the texture did not load");
    }
    CoreRenderApi::removeTexture(key);
}

void BM_LoadPVRTC1024(benchmark::State& state) { load(state, files.pvr); }
BENCHMARK(BM_LoadPVRTC1024)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReferenceLoadRGBA1024Container(benchmark::State& state) { load(state, files.q7t); }
BENCHMARK(BM_ReferenceLoadRGBA1024Container)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The software decoding alone, to see where the time of the PVRTC load goes.
void BM_DecodePVRTC1024(benchmark::State& state) {
    std::vector<uint8_t> blocks(pvrtcLevelSize(kSize, kSize, 4));
    std::mt19937 random(7);
    for (uint8_t& b : blocks) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        decodePVRTC(blocks.data(), blocks.size(), kSize, kSize, 4, rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodePVRTC1024)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The median of repeated runs where there are repetitions.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration) times_[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* ours, const char* reference) const {
        const bool repeated = medians_.count(ours) && medians_.count(reference);
        const std::map<std::string, double>& times = repeated ? medians_ : times_;
        auto a = times.find(ours), b = times.find(reference);
        if (a == times.end() || b == times.end() || b->second <= 0) return;
        std::printf("PVRTC 1024x1024 / RGBA8888 container%s: %.2fx (goal: at most 3x)\n", repeated ? ", medians" : "",
                    a->second / b->second);
    }

private:
    std::map<std::string, double> times_, medians_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    benchmark::Initialize(&argc, argv);
    std::string failure;
    std::unique_ptr<HeadlessGLContext> headless = HeadlessGLContext::create(64, 64, &failure);
    if (!headless) std::fprintf(stderr, "no headless OpenGL ES context: %s\n", failure.c_str());
    context = headless.get();
    if (context) CoreRenderApi::init();
    files = makeFiles();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_LoadPVRTC1024", "BM_ReferenceLoadRGBA1024Container");
    benchmark::Shutdown();
    Files::removeItem(files.pvr);
    Files::removeItem(files.q7t);
    return 0;
}
