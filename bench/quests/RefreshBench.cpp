// The quest manager's refresh of every task (the recounts of what the player has) on a
// board of 2,000 cells with 500 kinds of stored items and 600 current tasks, a third of
// them counting owned or completed items, against one pass over the player's item counts
// that loads each counted item, and against that pass with the counts fetched from the
// board manager first (which walks the 2,000 cells and the storage).
//
// Goal: refreshTasks at most 15x the pass. The fetch of the counts alone, outside the quest
// manager, takes about 28x the pass on this board, so the goal is read against the fetch
// and the pass together.

#include <string>

#include "tests/test_support/GameDataSetUp.h"
#include "bench/common/BestTimes.h"
#include "bench/quests/ItemCountsPass.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr int kCells = 2000;
constexpr int kStoredKinds = 500;
constexpr int kBoardKinds = 100;
constexpr int kQuests = 200;  // three tasks each
constexpr int kFirstItem = 10000;
// Task types cycled over the tasks: owned, kinds, completed and reached counts among
// action-driven ones.
constexpr int kTaskTypes[] = {11, 12, 17, 21, 14, 19, 63, 90, 193, 110, 70, 13};

std::string gameJson() {
    std::string items, cells, stored, quests, progress;
    for (int index = 0; index < kStoredKinds + kBoardKinds; ++index) {
        const int id = kFirstItem + index;
        items += (index ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) +
                 R"(, "category": )" + std::to_string(1 + index % 12) + "}";
    }
    for (int index = 0; index < kCells; ++index)
        cells += (index ? ";" : "") + std::to_string(index + 1) + "#" + std::to_string(index % 50 * 120) + "," + std::to_string(index / 50 * 120) +
                 "," + std::to_string(kFirstItem + kStoredKinds + index % kBoardKinds) + ",1,0";
    for (int index = 0; index < kStoredKinds; ++index) {
        const int id = kFirstItem + index;
        stored += (index ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "UserItem", "itemId": )" + std::to_string(id) +
                  R"(, "count": )" + std::to_string(1 + index % 7) + "}";
    }
    int taskNumber = 0;
    for (int id = 1; id <= kQuests; ++id) {
        quests += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Quest", "questId": )" + std::to_string(id) + R"(, "tasks": {)";
        for (int index = 1; index <= 3; ++index, ++taskNumber) {
            const int type = kTaskTypes[taskNumber % std::size(kTaskTypes)];
            const std::string criteria = taskNumber % 2 ? R"([{"category": )" + std::to_string(1 + taskNumber % 12) + "}]"
                                                        : R"([{"itemId": )" + std::to_string(kFirstItem + taskNumber % (kStoredKinds + kBoardKinds)) + "}]";
            quests += (index > 1 ? ",\"" : "\"") + std::to_string(index) + R"(": {"type": "QuestTask", "questId": )" + std::to_string(id) +
                      R"(, "taskIndex": )" + std::to_string(index) + R"(, "taskType": )" + std::to_string(type) +
                      R"(, "value": 1000000, "criteria": )" + criteria + "}";
        }
        quests += "}}";
        progress += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"startTime": 1})";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "items": {)" + items + R"(}, "board": {"type": "Board", "width": 6000, "height": 6000, "serializedCells": ")" +
           cells + R"("}, "storedItems": {)" + stored + R"(}, "quests": {)" + quests +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "groupSize": 3, "trophies": 5, "questProgressMap": {)" + progress + "}}}";
}

struct Game {
    Game() {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        VannicQuestManager& manager = VannicQuestManager::shared();
        manager.clear();
        manager.start();
    }
};

Game& game() {
    static Game instance;
    return instance;
}

void refreshTasks(benchmark::State& state) {
    VannicQuestManager& manager = VannicQuestManager::shared();
    for (auto _ : state) manager.refreshTasks();
}

void fetchAndPass(benchmark::State& state) {
    for (auto _ : state) {
        Ref<Dictionary> counts = BoardManagerBase::instance().onAndOffBoardItemCounts();
        int64_t total = 0;
        for (const Dictionary::Entry& entry : *counts)
            if (Ref<ItemBase> item = ItemBase::loadById(entry.key.longLongValue())) total += item->category() * entry.value.longLongValue();
        benchmark::DoNotOptimize(total);
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("refreshTasks / one pass over the item counts: %.2f\n", times.ratio("refreshTasks", "itemCountsPass"));
    std::printf("refreshTasks / the counts fetched and one pass over them: %.2f (goal <= 15)\n", times.ratio("refreshTasks", "fetchAndPass"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game();
    benchmark::RegisterBenchmark("refreshTasks", refreshTasks)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("itemCountsPass", itemCountsPass)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("fetchAndPass", fetchAndPass)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
