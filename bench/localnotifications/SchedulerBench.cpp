// Choosing the winners of one scheduling run (50 providers of 20 candidates each, one
// winner per hour of fire time) against as many inserts into a std::map (1,000 candidates
// under 1,000 keys). The run happens as the player leaves the game, so the goal is
// within 3x.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/common/BestTimes.h"
#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"

namespace {

constexpr int kProviders = 50;
constexpr int kConfigsPerProvider = 20;

// Fire times spread over two days, so most candidates meet another in their hour.
int32_t fireSeconds(int provider, int config) { return ((provider * 7 + config * 13) % 48) * 3600 + (provider * 61 + config) % 3600; }

class BenchProvider : public Object, public LocalNotificationProviderProtocol {
public:
    explicit BenchProvider(int index) {
        for (int i = 0; i < kConfigsPerProvider; ++i) {
            Ref<LocalNotificationConfig> config = make<LocalNotificationConfig>(this);
            config->timeInSeconds = fireSeconds(index, i);
            config->priority = static_cast<float>(100 + (index + i) % 3 * 50);
            configs_.push_back(config);
        }
    }
    std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() override { return configs_; }
    Ref<LocalNotificationConfig> selectLocalNotificationConfigOnSamePriority(const Ref<LocalNotificationConfig>& held,
                                                                             const Ref<LocalNotificationConfig>&) override {
        return held;
    }

private:
    std::vector<Ref<LocalNotificationConfig>> configs_;
};

void BM_SchedulerChooseWinners(benchmark::State& state) {
    LocalNotificationScheduler scheduler;
    for (int p = 0; p < kProviders; ++p) scheduler.registerNotificationProvider(make<BenchProvider>(p));
    for (auto _ : state) {
        std::vector<Ref<LocalNotificationConfig>> winners = scheduler.generateNotificationConfig();
        benchmark::DoNotOptimize(winners.data());
    }
}
BENCHMARK(BM_SchedulerChooseWinners)->Apply(bench::withMin);

void BM_MapInserts(benchmark::State& state) {
    std::vector<Ref<LocalNotificationConfig>> configs;
    for (int p = 0; p < kProviders; ++p)
        for (int i = 0; i < kConfigsPerProvider; ++i) configs.push_back(make<LocalNotificationConfig>());
    for (auto _ : state) {
        std::map<int32_t, Ref<LocalNotificationConfig>> entries;
        int32_t key = 0;
        for (const Ref<LocalNotificationConfig>& config : configs) entries.try_emplace(key++ * 7919 % 1000, config);
        benchmark::DoNotOptimize(entries.size());
    }
}
BENCHMARK(BM_MapInserts)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("50 providers x 20 configs chosen / as many std::map inserts: %.2fx (goal: within 3x)\n",
                    t.ratio("BM_SchedulerChooseWinners", "BM_MapInserts"));
    });
}
