// Building and reading an insertion-ordered Dictionary of 100,000 values against
// std::unordered_map<std::string, double> on the same keys; prints the ratios of the best
// times of interleaved repetitions (see bench/common/BestTimes.h).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kCount = 100000;

const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        v.reserve(kCount);
        for (int i = 0; i < kCount; ++i) v.push_back("item." + std::to_string(i * 7919 % 1000003));
        return v;
    }();
    return k;
}

void BM_BuildDictionary(benchmark::State& state) {
    for (auto _ : state) {
        auto d = Dictionary::mutableDictionary();
        double x = 0;
        for (const std::string& k : keys()) d->setObject(Value(x += 1.5), Value(String(k)));
        benchmark::DoNotOptimize(d.get());
    }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

void BM_BuildUnorderedMap(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, double> m;
        double x = 0;
        for (const std::string& k : keys()) m.emplace(k, x += 1.5);
        benchmark::DoNotOptimize(m.size());
    }
}
BENCHMARK(BM_BuildUnorderedMap)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

void BM_ReadDictionary(benchmark::State& state) {
    auto d = Dictionary::mutableDictionary();
    double x = 0;
    for (const std::string& k : keys()) d->setObject(Value(x += 1.5), Value(String(k)));
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& k : keys()) sum += d->doubleForKey(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadDictionary)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

void BM_ReadUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::string, double> m;
    double x = 0;
    for (const std::string& k : keys()) m.emplace(k, x += 1.5);
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& k : keys()) {
            auto it = m.find(k);
            sum += it == m.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadUnorderedMap)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("build: Dictionary / unordered_map = %.2fx (goal: within 2x)\n",
                    t.ratio("BM_BuildDictionary", "BM_BuildUnorderedMap"));
        std::printf("read:  Dictionary / unordered_map = %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_ReadDictionary", "BM_ReadUnorderedMap"));
    });
}
