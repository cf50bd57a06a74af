#pragma once
// Shared by the benchmark programs: runs every benchmark several times, interleaved in a
// random order so that ours and its reference see the same load on a shared machine, and
// keeps each one's best CPU time for the ratios printed at the end.
//
// Defaults (each overridable on the command line): --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

class BestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            failed_ = failed_ || r.error_occurred;
            if (r.run_type != Run::RT_Iteration && r.aggregate_name != "min") continue;
            keepLower(best_, r.run_name.str(), r.GetAdjustedCPUTime());
            keepLower(bestReal_, r.run_name.str(), r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Best CPU time per iteration in the benchmark's unit; 0 when it did not run.
    double best(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? 0 : it->second;
    }
    // Best wall-clock (or manual) time per iteration, for work done outside this process.
    double bestReal(const std::string& name) const {
        auto it = bestReal_.find(name);
        return it == bestReal_.end() ? 0 : it->second;
    }
    // Whether some benchmark stopped with an error (its set-up failed).
    bool failed() const { return failed_; }
    // ours / reference, 0 when either is missing.
    double ratio(const std::string& ours, const std::string& reference) const {
        const double a = best(ours), b = best(reference);
        return a > 0 && b > 0 ? a / b : 0;
    }

private:
    static void keepLower(std::map<std::string, double>& times, const std::string& name, double t) {
        auto [it, inserted] = times.emplace(name, t);
        if (!inserted && t < it->second) it->second = t;
    }
    std::map<std::string, double> best_, bestReal_;
    bool failed_ = false;
};

// Adds the "min" statistic the reporter reads when only aggregates are reported.
// For BENCHMARK(...)->Apply(bench::withMin).
inline void withMin(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Runs the registered benchmarks with the defaults above, then prints the summary; exit
// status 1 when a benchmark stopped with an error, so that a smoke pass sees it.
inline int run(int argc, char** argv, const std::function<void(const BestTimes&)>& summary) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    for (char* flag : {repetitions, interleave, aggregates}) {
        const char* end = std::strchr(flag, '=');
        bool given = false;
        for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], flag, static_cast<size_t>(end - flag)) == 0;
        if (!given) args.insert(args.begin() + 1, flag);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    BestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    std::printf("\n");
    summary(times);
    benchmark::Shutdown();
    return times.failed() ? 1 : 0;
}

}  // namespace bench
