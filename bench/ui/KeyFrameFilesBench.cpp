// Looking up a designer key-frame file that is already kept, against its first lookup
// (found in the bundle, read and parsed); prints the ratio (goal: at most 0.05x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/platform/foundation/Bundle.h"
#include "bench/common/BestTimes.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Animation/AnimUtils.h"

namespace {

constexpr const char* kName = "bench_doors.json";

// A door transition's size: six objects of three entries, each of twelve key frames.
std::string doorFile() {
    std::string text = "{";
    for (int o = 0; o < 6; ++o) {
        text += (o ? ",\"door" : "\"door") + std::to_string(o) + R"(": {"frame": [0, 0, 480, 320], "anchor": [0.5, 0.5], "layer": )" +
                std::to_string(o) + R"(, "animations": [)";
        for (int e = 0; e < 3; ++e) {
            text += e ? "," : "";
            text += R"({"duration": 1.2, "delay": 0.1, "repeat": 1, "times": [)";
            for (int k = 0; k < 12; ++k) text += (k ? "," : "") + std::to_string(k / 11.0);
            text += R"(], "opacity": [)";
            for (int k = 0; k < 12; ++k) text += k ? ",0.5" : "1";
            text += R"(], "matrix": [)";
            for (int k = 0; k < 12; ++k)
                text += std::string(k ? "," : "") + "[1,0,0,0,0,1,0,0,0,0,1,0," + std::to_string(k * 7) + ",12.5,0,1]";
            text += "]}";
        }
        text += "]}";
    }
    return text + "}";
}

struct BundleFiles {
    TempDirectory dir;
    BundleFiles() {
        std::ofstream(dir / kName) << doorFile();
        Bundle::setMainBundlePath(dir.path());
    }
    ~BundleFiles() { Bundle::setMainBundlePath(""); }
};

void BM_FirstLookup(benchmark::State& state) {
    BundleFiles files;
    for (auto _ : state) {
        AnimUtils::cachedKeyFrameAnimationsFromJson()->removeObjectForKey(kName);
        benchmark::DoNotOptimize(AnimUtils::keyFrameAnimationsFromJson(kName));
    }
}
BENCHMARK(BM_FirstLookup)->Apply(bench::withMin);

void BM_CachedLookup(benchmark::State& state) {
    BundleFiles files;
    AnimUtils::keyFrameAnimationsFromJson(kName);
    for (auto _ : state) benchmark::DoNotOptimize(AnimUtils::keyFrameAnimationsFromJson(kName));
}
BENCHMARK(BM_CachedLookup)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("cached key-frame file lookup / its first lookup = %.4fx (goal: at most 0.05x)\n",
                    t.ratio("BM_CachedLookup", "BM_FirstLookup"));
    });
}
