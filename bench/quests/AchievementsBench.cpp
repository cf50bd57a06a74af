// The count of collectable achievement quests on the game screen's button: 100 current
// achievement quests (owned kinds, citizens, citizen kinds and two statistics) over 500
// kinds of stored items, their statistics and 300 citizens on the board, against one pass
// over the player's item counts that loads each counted item.
//
// Goal: numberOfAchievementsCollectable at most 10x the pass.

#include <string>

#include "tests/test_support/GameDataSetUp.h"
#include "bench/common/BestTimes.h"
#include "bench/quests/ItemCountsPass.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr int kKinds = 500;
constexpr int kQuests = 100;
constexpr int kCitizens = 300;
constexpr int kFirstItem = 10000;
constexpr int kTaskTypes[] = {817, 809, 810, 806, 802};

std::string achievementGameJson() {
    std::string items, stored, quests, progress, stats;
    for (int index = 0; index < kKinds; ++index) {
        const std::string id = std::to_string(kFirstItem + index);
        const std::string separator = index ? "," : "";
        items += separator + "\"" + id + R"(": {"type": "Item", "id": )" + id + R"(, "category": )" + std::to_string(1 + index % 12) + "}";
        stored += separator + "\"" + id + R"(": {"type": "UserItem", "itemId": )" + id + R"(, "count": )" + std::to_string(1 + index % 7) + "}";
        stats += separator + "\"" + id + "\": " + std::to_string(index % 5);
    }
    for (int id = 1; id <= kQuests; ++id) {
        const int type = kTaskTypes[id % std::size(kTaskTypes)];
        const std::string criteria = type == 802 ? "" : R"(, "criteria": [{"category": )" + std::to_string(1 + id % 12) + "}]";
        quests += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Quest", "questId": )" + std::to_string(id) +
                  R"(, "customType": 7, "tasks": {"1": {"type": "QuestTask", "questId": )" + std::to_string(id) +
                  R"(, "taskIndex": 1, "taskType": )" + std::to_string(type) + R"(, "value": )" + std::to_string(1 + id % 40) + criteria + "}}}";
        progress += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"startTime": 1})";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "items": {)" + items +
           R"(}, "board": {"type": "Board", "width": 6000, "height": 6000}, "storedItems": {)" + stored + R"(}, "quests": {)" + quests +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "questProgressMap": {)" + progress + R"(}, "savedState": {"stats": {"806": {)" + stats +
           R"(}, "802": {"none": 7, "3": 2}}}}})";
}

struct AchievementGame {
    AchievementGame() {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(achievementGameJson())).as<Dictionary>());
        Ref<Board> board = cast<Board>(GameContext::instance().board());
        for (int index = 0; index < kCitizens; ++index) {
            Ref<Citizen> citizen = make<Citizen>();
            citizen->setCitizenId(index + 1);
            citizen->setItemId(kFirstItem + index * 7 % kKinds);
            board->addCitizen(citizen);
        }
        VannicQuestManager& manager = VannicQuestManager::shared();
        manager.clear();
        manager.start();
    }
};

void collectable(benchmark::State& state) {
    state.counters["collectable"] = AchievementUtil::numberOfAchievementsCollectable();
    for (auto _ : state) benchmark::DoNotOptimize(AchievementUtil::numberOfAchievementsCollectable());
}

void printAchievementSummary(const bench::BestTimes& times) {
    std::printf("numberOfAchievementsCollectable / one pass over the item counts: %.2f (goal <= 10)\n",
                times.ratio("numberOfAchievementsCollectable", "itemCountsPass"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    static AchievementGame game;
    benchmark::RegisterBenchmark("numberOfAchievementsCollectable", collectable)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("itemCountsPass", itemCountsPass)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printAchievementSummary);
}
