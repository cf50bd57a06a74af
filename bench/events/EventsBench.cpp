// The world event's prize check with nothing due, on an event of 20 personal and 20
// community tiers whose prizes were all received (the check the game runs after every
// counted increment and board switch), against one pass over the two ladders reading each
// tier's threshold and prize, and the allocations of the check.
//
// Goals: the check at most 3x the pass; no allocation.

#include <string>

#include "bench/common/AllocationCount.h"
#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Events/WorldEventManager.h"

namespace {

constexpr int kTiers = 20;
constexpr int kChecks = 1000;

std::string ladder(const char* thresholds, const char* rewards, int step, int firstItem) {
    std::string limits, prizes;
    for (int i = 0; i < kTiers; ++i) {
        limits += (i ? "," : "") + std::to_string((i + 1) * step);
        prizes += std::string(i ? "," : "") + "{\"" + std::to_string(firstItem + i % 5) + "\": " + std::to_string(1 + i % 3) + "}";
    }
    return "\"" + std::string(thresholds) + "\": [" + limits + "], \"" + rewards + "\": [" + prizes + "]";
}

// What every tier of a ladder paid, as received.
std::string received(int firstItem) {
    long long totals[5] = {};
    for (int i = 0; i < kTiers; ++i) totals[i % 5] += 1 + i % 3;
    std::string text = "{";
    for (int k = 0; k < 5; ++k) text += (k ? ",\"" : "\"") + std::to_string(firstItem + k) + "\": " + std::to_string(totals[k]);
    return text + "}";
}

struct Game {
    Game() {
        setUpGameData();
        GameContext& context = GameContext::instance();
        const std::string text =
            R"({"userInfo": {"type": "UserInfo", "id": 7}, "activeWorldEvent": {"type": "WorldEvent", "id": 77, "itemId": 600, "taskType": 10,
                "entryCount": 10, "startTime": 0, "endAccumulationTime": 2000000000, "userCount": 5000, )" +
            ladder("userThresholds", "userRewards", 100, 610) + ", " + ladder("communityThresholds", "communityRewards", 1000, 620) +
            ", \"completedUserRewards\": " + received(610) + ", \"completedCommunityRewards\": " + received(620) +
            R"(}, "activeWorldEventCommunityCount": {"type": "WorldEventCommunityCount", "worldEventId": 77, "communityCount": 90000}})";
        context.update(JsonParser::parseWithString(String(text)).as<Dictionary>());
        Ref<Board> board = make<Board>();
        board->setBoardVersion(1);
        context.setBoard(board);
        event = cast<WorldEvent>(context.activeWorldEvent());
    }
    Ref<WorldEvent> event;
};

Game& game() {
    static Game shared;
    return shared;
}

void checkRewards(benchmark::State& state) {
    WorldEventManager& worlds = WorldEventManager::instance();
    for (auto _ : state) worlds.checkRewards();
}

// Reads what the check must read at least: each tier's threshold and its prize's entry.
long long passOver(const Array* thresholds, const Array* rewards) {
    long long sum = 0;
    for (size_t i = 0; i < thresholds->count(); ++i) {
        sum += thresholds->objectAtIndex(i).intValue();
        const Value reward = rewards->objectAtIndex(i);
        if (const auto* prize = reward.ptr<Dictionary>())
            for (const auto& entry : *prize) {
                sum += entry.value.longLongValue() + static_cast<long long>(entry.key.hash() & 1);
                break;
            }
    }
    return sum;
}

void ladderPass(benchmark::State& state) {
    const WorldEvent& event = *game().event;
    for (auto _ : state) {
        benchmark::DoNotOptimize(passOver(event.userThresholds().get(), event.userRewards().get()));
        benchmark::DoNotOptimize(passOver(event.communityThresholds().get(), event.communityRewards().get()));
    }
}

void printSummary(const bench::BestTimes& times) {
    WorldEventManager& worlds = WorldEventManager::instance();
    const size_t changes = GameContext::instance().changeEvents() ? GameContext::instance().changeEvents()->count() : 0;
    const long before = bench::allocations.load();
    for (int i = 0; i < kChecks; ++i) worlds.checkRewards();
    const long made = bench::allocations.load() - before;
    std::printf("checkRewards, 2 x %d tiers, nothing due / one pass over the ladders: %.3f (goal <= 3)\n", kTiers,
                times.ratio("checkRewards", "ladderPass"));
    std::printf("allocations in %d checks: %ld (goal 0); prizes paid: %zu (expected 0)\n", kChecks, made,
                (GameContext::instance().changeEvents() ? GameContext::instance().changeEvents()->count() : 0) - changes);
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(1700000000));
    game();
    benchmark::RegisterBenchmark("checkRewards", checkRewards)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("ladderPass", ladderPass)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
