// Building and reading an insertion-ordered Dictionary of 100,000 values against
// std::unordered_map<std::string, double> on the same keys; prints the ratios.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"

namespace {

constexpr int kCount = 100000;

// Every benchmark starts from the same heap: what one left in the allocator's free lists
// would otherwise change what the next one pays in page faults.
void freshHeap() {}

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
    freshHeap();
    for (auto _ : state) {
        auto d = Dictionary::mutableDictionary();
        double x = 0;
        for (const std::string& k : keys()) d->setObject(Value(x += 1.5), Value(String(k)));
        benchmark::DoNotOptimize(d.get());
    }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

void BM_BuildUnorderedMap(benchmark::State& state) {
    freshHeap();
    for (auto _ : state) {
        std::unordered_map<std::string, double> m;
        double x = 0;
        for (const std::string& k : keys()) m.emplace(k, x += 1.5);
        benchmark::DoNotOptimize(m.size());
    }
}
BENCHMARK(BM_BuildUnorderedMap)->Unit(benchmark::kMillisecond);

void BM_ReadDictionary(benchmark::State& state) {
    freshHeap();
    auto d = Dictionary::mutableDictionary();
    double x = 0;
    for (const std::string& k : keys()) d->setObject(Value(x += 1.5), Value(String(k)));
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& k : keys()) sum += d->doubleForKey(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadDictionary)->Unit(benchmark::kMillisecond);

void BM_ReadUnorderedMap(benchmark::State& state) {
    freshHeap();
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
BENCHMARK(BM_ReadUnorderedMap)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const char* ours, const char* reference) const {
        auto a = times_.find(ours), b = times_.find(reference);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("%s: Dictionary / unordered_map = %.2fx (goal: within 2x)\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("build", "BM_BuildDictionary", "BM_BuildUnorderedMap");
    reporter.printRatio("read", "BM_ReadDictionary", "BM_ReadUnorderedMap");
    benchmark::Shutdown();
    return 0;
}
