// The header refresh the game loop runs five times a second, idle (every value as last shown,
// so no text is written), against reading the player's values it compares; and the quest
// buttons filled from 300 current quests with external priorities, against sorting 300 ints.
//
// Goals: the idle refresh at most 2x reading its fields; the quest buttons at most 3x the sort.

#include <algorithm>
#include <string>
#include <vector>

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/platform/foundation/Clock.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr int kQuests = 300;

std::string headerGameJson() {
    std::string quests;
    for (int id = 1; id <= kQuests; ++id) {
        quests += (id > 1 ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Quest", "questId": )" + std::to_string(id) +
                  R"(, "externalPriority": )" + std::to_string((id * 37) % 11 - 1) + R"(, "tasks": {"1": {"type": "QuestTask", "questId": )" +
                  std::to_string(id) + R"(, "taskIndex": 1, "taskType": 5, "value": 3}}})";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "levelSchedule": [50, 150, 400], "quests": {)" + quests +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "cash": 1500, "favorAmount": 40, "experience": 25}})";
}

struct HeaderGame {
    Ref<GameViewController> page = make<GameViewController>();
    HeaderGame() {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(headerGameJson())).as<Dictionary>());
        VannicQuestManager& manager = VannicQuestManager::shared();
        manager.clear();
        manager.start();
        page->setView(make<UIView>(makeRect(0, 0, 480, 320)).get());
        page->setCashButton(make<UIButton>());
        page->setFavorButton(make<UIButton>());
        page->setExperienceButton(make<UIButton>());
        Ref<UIView> questView = make<UIView>(makeRect(0, 0, 56, 180));
        page->view()->addSubview(questView.get());
        page->setQuestView(questView);
        page->setQuestExternal1Button(make<Q7Button>());
        page->setQuestExternal2Button(make<Q7Button>());
        page->setQuestExternal3Button(make<Q7Button>());
        page->setQuestExternal4Button(make<Q7Button>());
        // Counted up and settled: every later refresh finds the values it shows.
        page->refreshHeader();
        for (int tick = 0; tick < 8; ++tick) {
            page->coinsAnimation();
            page->experienceAnimation();
        }
    }
};

HeaderGame& game() {
    static HeaderGame made;
    return made;
}

void idleRefreshHeader(benchmark::State& state) {
    GameViewController& page = *game().page;
    const String before = page.cashButton()->titleForState(UIControl::StateNormal);
    for (auto _ : state) page.GameViewControllerBase::refreshHeader();
    if (page.cashButton()->titleForState(UIControl::StateNormal) != before) state.SkipWithError("the idle refresh wrote a text");
}

void readHeaderFields(benchmark::State& state) {
    const Ref<UserInfoBase> user = GameContext::instance().userInfo();
    for (auto _ : state) {
        benchmark::DoNotOptimize(user->displayCash());
        benchmark::DoNotOptimize(user->displayFavor());
        benchmark::DoNotOptimize(user->displayExperience());
        benchmark::DoNotOptimize(user->population());
        benchmark::DoNotOptimize(user->happiness());
        benchmark::DoNotOptimize(user->level());
    }
}

void refreshQuestButtons(benchmark::State& state) {
    GameViewController& page = *game().page;
    state.counters["current"] = static_cast<double>(QuestManagerBase::instance().currentQuests()->count());
    for (auto _ : state) page.refreshQuestButtons();
}

void sortInts(benchmark::State& state) {
    std::vector<int> numbers(kQuests);
    for (auto _ : state) {
        for (int i = 0; i < kQuests; ++i) numbers[i] = (i * 37) % 11;
        std::sort(numbers.begin(), numbers.end());
        benchmark::DoNotOptimize(numbers.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("idle refreshHeader / reading its fields: %.2f (goal <= 2)\n", times.ratio("idleRefreshHeader", "readHeaderFields"));
    std::printf("refreshQuestButtons over 300 quests / sorting 300 ints: %.2f (goal <= 3)\n",
                times.ratio("refreshQuestButtons", "sortInts"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game();
    benchmark::RegisterBenchmark("idleRefreshHeader", idleRefreshHeader)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("readHeaderFields", readHeaderFields)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("refreshQuestButtons", refreshQuestButtons)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortInts", sortInts)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
