// The upload text of 1,000 mixed change events: making the events and joining their
// upload forms, and joining alone; against snprintf writing records of the same shapes.
// Prints the time per event and the ratio to the reference.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

constexpr int kEvents = 1000;

Ref<ChangeEvent> mixedEvent(int i) {
    const int32_t version = 1000 + i, time = 1400000000 + i;
    switch (i % 8) {
    case 0: {
        auto e = make<MoveCellChangeEvent>();
        e->x = 240 + i, e->z = 360, e->itemId = 1203, e->newX = 480, e->newZ = 600 + i, e->newItemId = 1303;
        e->version = version, e->time = time;
        return e;
    }
    case 1: {
        auto e = make<HarvestCellChangeEvent>();
        e->x = 720, e->z = 120 + i, e->itemId = 1005, e->lootItemIds = "L12:3:14:1";
        e->version = version, e->time = time;
        return e;
    }
    case 2: {
        auto e = make<BuyAllCraftPartsChangeEvent>();
        e->craftId = 301, e->objectIds = Array::with({812, 907, 1001}), e->quantities = Array::with({2, 1, 4}),
        e->costs = Array::with({10, 12, 40});
        e->version = version, e->time = time;
        return e;
    }
    case 3: {
        auto e = make<UserInfoChangeEvent>();
        e->setting = "tutorialState", e->value = "12";
        e->version = version, e->time = time;
        return e;
    }
    case 4: {
        auto e = make<HarvestHabitatCellChangeEvent>();
        e->x = 120, e->z = 240, e->itemId = 3, e->nowInMilliseconds = 1400000000123LL + i;
        e->version = version, e->time = time;
        return e;
    }
    case 5: {
        auto e = make<AttackCitizenChangeEvent>();
        e->x = 120, e->z = 240, e->itemId = 3, e->citizenId = 1, e->enemyCitizenId = 2, e->damage = 30, e->enemyDamage = 10,
        e->attackType = 1000, e->lastAttack = true, e->rewardString = "5:100", e->attackCost = 5, e->attackCostType = "favor";
        e->version = version, e->time = time;
        return e;
    }
    case 6: {
        auto e = make<QuestTaskChangeEvent>();
        e->taskType = 4, e->value = 6000000000LL, e->questId = 12, e->taskIndex = 1;
        e->version = version, e->time = time;
        return e;
    }
    default: {
        auto e = make<FertilizeAllWithVariableCostChangeEvent>();
        e->cellsFertilized = Array::with({Dictionary::with({{"x", 120}, {"z", 240}, {"itemId", 501}}),
                                          Dictionary::with({{"x", 360}, {"z", 240}, {"itemId", 601}})});
        e->fertilizeAllCost = 7;
        e->version = version, e->time = time;
        return e;
    }
    }
}

Ref<Array> mixedEvents() {
    Ref<Array> events = Array::mutableArray(kEvents);
    for (int i = 0; i < kEvents; ++i) events->addObject(mixedEvent(i));
    return events;
}

void BM_MakeAndJoinUploadText(benchmark::State& state) {
    for (auto _ : state) {
        Ref<Array> events = mixedEvents();
        String text = ChangeEvent::apiCsvOfEvents(events.get());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_MakeAndJoinUploadText)->Unit(benchmark::kMicrosecond);

void BM_JoinUploadText(benchmark::State& state) {
    Ref<Array> events = mixedEvents();
    for (auto _ : state) {
        String text = ChangeEvent::apiCsvOfEvents(events.get());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_JoinUploadText)->Unit(benchmark::kMicrosecond);

// The same eight record shapes written with snprintf into one buffer.
void BM_ReferenceSnprintf(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        out.reserve(1000);
        char buffer[256];
        for (int i = 0; i < kEvents; ++i) {
            const int v = 1000 + i, t = 1400000000 + i;
            int n = 0;
            switch (i % 8) {
            case 0: n = std::snprintf(buffer, sizeof buffer, "%d,%d,m,%d,360,1203,480,%d,1303,0", v, t, 240 + i, 600 + i); break;
            case 1: n = std::snprintf(buffer, sizeof buffer, "%d,%d,h,720,%d,1005,0,%s", v, t, 120 + i, "L12:3:14:1"); break;
            case 2: n = std::snprintf(buffer, sizeof buffer, "%d,%d,bacp2ce,301,%d#%d#%d_%d#%d#%d_%d#%d#%d,0", v, t, 812, 2, 10, 907, 1, 12, 1001, 4, 40); break;
            case 3: n = std::snprintf(buffer, sizeof buffer, "%d,%d,user,%s,%s,0", v, t, "tutorialState", "12"); break;
            case 4: n = std::snprintf(buffer, sizeof buffer, "%d,%d,hh,120,240,3,%llu,0", v, t, 1400000000123ULL + i); break;
            case 5: n = std::snprintf(buffer, sizeof buffer, "%d,%d,attackcitizen,120,240,3,1,2,30,10,%ld,1,%s,5,%s,0", v, t, 1000L, "5:100", "favor"); break;
            case 6: n = std::snprintf(buffer, sizeof buffer, "%d,%d,qt,4,%ld,12,1,0", v, t, 6000000000L); break;
            default: n = std::snprintf(buffer, sizeof buffer, "%d,%d,favc,%lu,%d,%d,%d,%d,%d,%d,%ld,0", v, t, 2UL, 120, 240, 501, 360, 240, 601, 7L); break;
            }
            if (i > 0) out.push_back(';');
            out.append(buffer, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_ReferenceSnprintf)->Unit(benchmark::kMicrosecond);

class PerEventReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printPerEvent(const char* what, const char* name) const {
        auto it = times_.find(name);
        if (it != times_.end()) std::printf("%s: %.3f us per event\n", what, it->second / kEvents);
    }
    void printRatio(const char* what, const char* ours, const char* reference) const {
        auto a = times_.find(ours), b = times_.find(reference);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("%s: records / snprintf = %.2fx\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> times_;  // microseconds per iteration
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PerEventReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printPerEvent("make and join", "BM_MakeAndJoinUploadText");
    reporter.printPerEvent("join", "BM_JoinUploadText");
    reporter.printRatio("join", "BM_JoinUploadText", "BM_ReferenceSnprintf");
    benchmark::Shutdown();
    return 0;
}
