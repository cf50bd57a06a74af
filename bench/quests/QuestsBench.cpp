// The quest manager's start over a large game (2,000 quests in chains of ten, 300 of them
// completed, 150 started, three tasks each) against parsing those quests from their JSON, and the search for
// the open tasks of one type among the current quests' 600 tasks against a scan of a
// vector of those tasks doing the same checks.
//
// Goals: start() at most 0.5x the parse; incompleteTasksForType at most 5x the scan.

#include <string>
#include <vector>

#include "tests/test_support/GameDataSetUp.h"
#include "bench/common/BestTimes.h"

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

constexpr int kQuests = 2000;
constexpr int kChain = 10;
constexpr int kCompleted = 300;
constexpr int kStarted = 150;
constexpr int kSearchedType = 7;

std::string questsJson() {
    std::string text = "{";
    for (int id = 1; id <= kQuests; ++id) {
        const bool first = (id - 1) % kChain == 0;
        text += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Quest", "questId": )" + std::to_string(id) +
                R"(, "title": "Quest", "chainName": "chain)" + std::to_string((id - 1) / kChain) + "\"" +
                (first ? std::string() : R"(, "parentIds": [)" + std::to_string(id - 1) + "]") +
                R"(, "childIds": [)" + std::to_string(id + 1) + R"(], "detailsView": {"text": "Do it", "image": "q.png"}, "tasks": {)";
        for (int index = 1; index <= 3; ++index)
            text += (index > 1 ? ",\"" : "\"") + std::to_string(index) + R"(": {"type": "QuestTask", "questId": )" + std::to_string(id) +
                    R"(, "taskIndex": )" + std::to_string(index) + R"(, "taskType": )" + std::to_string(index == 1 ? kSearchedType : 5) +
                    R"(, "value": 10, "text": "Collect", "criteria": [{"itemId": 100}]})";
        text += "}}";
    }
    return text + "}";
}

struct Game {
    std::string text = questsJson();
    Ref<Dictionary> quests;
    std::vector<QuestTaskBase*> currentTasks;

    Game() {
        setUpGameData();
        GameContext& context = GameContext::instance();
        context.setAppConstants(make<AppConstants>());
        quests = JsonParser::parseWithString(String(text)).as<Dictionary>();
        context.setQuests(quests);
        // The first three quests of each chain done, the next one started, in 100 chains.
        Ref<UserInfo> player = make<UserInfo>();
        Ref<Array> completed = Array::mutableArray();
        Ref<Dictionary> progress = Dictionary::mutableDictionary();
        int started = 0;
        for (int chain = 0; completed->count() < kCompleted; ++chain)
            for (int step = 0; step < 3; ++step) completed->addObject(Value(chain * kChain + step + 1));
        for (int chain = 0; started < kStarted; ++chain, ++started) {
            const int id = chain < 100 ? chain * kChain + 4 : (chain - 100) * kChain + kChain * 100 + 1;
            progress->setObject(Value(Dictionary::mutableWith({{"startTime", 1}, {"progress", Dictionary::mutableWith({{"1", 3}})}})),
                                Value(std::to_string(id)));
        }
        player->setCompletedQuestIds(completed);
        player->setQuestProgressMap(progress);
        context.setUserInfo(player);
        QuestManagerBase& manager = QuestManagerBase::instance();
        manager.clear();
        manager.start();
        for (const auto& member : *manager.currentQuests())
            for (QuestTaskBase* task : member.key.ptr<QuestBase>()->taskList()) currentTasks.push_back(task);
    }
};

Game& game() {
    static Game instance;
    return instance;
}

void parseQuests(benchmark::State& state) {
    const String text(game().text);
    for (auto _ : state) benchmark::DoNotOptimize(JsonParser::parseWithString(text));
}

void startManager(benchmark::State& state) {
    QuestManagerBase& manager = QuestManagerBase::instance();
    for (auto _ : state) {
        manager.clear();
        manager.start();
        benchmark::DoNotOptimize(manager.currentQuests()->count());
    }
}

void incompleteTasks(benchmark::State& state) {
    QuestManagerBase& manager = QuestManagerBase::instance();
    state.counters["tasks"] = static_cast<double>(game().currentTasks.size());
    for (auto _ : state) benchmark::DoNotOptimize(manager.incompleteTasksForType(kSearchedType));
}

void vectorScan(benchmark::State& state) {
    QuestManagerBase& manager = QuestManagerBase::instance();
    const std::vector<QuestTaskBase*>& tasks = game().currentTasks;
    for (auto _ : state) {
        std::vector<QuestTaskBase*> open;
        for (QuestTaskBase* task : tasks)
            if (task->taskType() == kSearchedType && !manager.isCompleteTask(*task)) open.push_back(task);
        benchmark::DoNotOptimize(open.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("start / parse of %d quests: %.3f (goal <= 0.5)\n", kQuests, times.ratio("start", "parse"));
    std::printf("incompleteTasksForType / vector scan over %zu tasks: %.3f (goal <= 5)\n", game().currentTasks.size(),
                times.ratio("incompleteTasksForType", "vectorScan"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game();
    benchmark::RegisterBenchmark("parse", parseQuests)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("start", startManager)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("incompleteTasksForType", incompleteTasks)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("vectorScan", vectorScan)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
