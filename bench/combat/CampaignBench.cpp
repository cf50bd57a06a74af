// The campaign's region mapping over 5,000 levels (100 regions of 50 chained levels,
// stored in shuffled order) against one pass over them that puts each level in its
// region's list.
//
// Goal: refreshMappings at most 3x the pass.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/common/BestTimes.h"

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Combat.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/PvEAreaManager.h"

void registerFoundationClasses();
void registerPALClasses();
void registerShellClasses();

namespace {

constexpr int kLevels = 5000;
constexpr int kPerRegion = 50;

class BenchCampaign : public CampaignServices {
public:
    Ref<Dictionary> data;
    Ref<Dictionary> levels() const override { return data; }
};

Ref<Dictionary> campaignLevels() {
    std::vector<int> order(kLevels);
    for (int i = 0; i < kLevels; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::string json = "{";
    for (int id : order) {
        json += (json.size() > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Level", "id": )" + std::to_string(id) +
                R"(, "regionId": )" + std::to_string((id - 1) / kPerRegion + 1) + R"(, "parentId": )" + std::to_string(id - 1) +
                R"(, "childId": )" + std::to_string(id < kLevels ? id + 1 : 0) + "}";
    }
    return parseTree(JsonParser::JSONValue(json + "}")).as<Dictionary>();
}

void refreshMappings(benchmark::State& state) {
    PvEAreaManager manager;
    for (auto _ : state) {
        manager.refreshMappings();
        benchmark::DoNotOptimize(manager.regionToLevelMap().get());
    }
    state.counters["regions"] = static_cast<double>(manager.regionToLevelMap()->count());
}

void onePass(benchmark::State& state) {
    Ref<Dictionary> levels = CampaignServices::instance().levels();
    for (auto _ : state) {
        Ref<Dictionary> map = Dictionary::mutableDictionary();
        for (const Dictionary::Entry& entry : *levels) {
            const String key = entry.value.ptr<Level>()->regionString();
            Ref<Array> list = map->objectForKey(key).as<Array>();
            if (!list) {
                list = Array::mutableArray();
                map->setObject(Value(list), Value(key));
            }
            list->addObject(entry.value);
        }
        benchmark::DoNotOptimize(map.get());
    }
}

void printCampaignSummary(const bench::BestTimes& times) {
    std::printf("refreshMappings / one pass over the levels: %.2f (goal <= 3)\n", times.ratio("refreshMappings", "onePass"));
}

}  // namespace

int main(int argc, char** argv) {
    Log::setSink([](std::string_view) {});
    registerFoundationClasses();
    registerPALClasses();
    registerShellClasses();
    registerCombatClasses();
    Ref<BenchCampaign> campaign = make<BenchCampaign>();
    campaign->data = campaignLevels();
    SingletonSlot<CampaignServices>::install(campaign);
    benchmark::RegisterBenchmark("refreshMappings", refreshMappings)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("onePass", onePass)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printCampaignSummary);
}
