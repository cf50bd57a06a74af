// setMode: with the mode the screen is already in, on a board of 400 cells: it drops the
// suggestion, the selection, the cursor's cell and the details overlay, and must not redraw
// the board. Against the four resets alone.
//
// Goal: the switch at most 1.5x the four resets.

#include <string>

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/platform/foundation/Clock.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

std::string gameJson() {
    std::string cells;
    for (int i = 0; i < 400; ++i) cells += (i ? ";" : "") + std::to_string(i % 20 * 240) + "," + std::to_string(i / 20 * 240) + ",9200,0";
    return R"({"appConstants": {"type": "AppConstants"}, "items": {"9200": {"type": "Item", "id": 9200, "category": 3}},
               "userInfo": {"type": "UserInfo", "id": 7}, "board": {"type": "Board", "width": 4800, "height": 4800,
               "serializedCells": ")" + cells + "\"}}";
}

GameViewController& screen() {
    static Ref<GameViewController> page = [] {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        Ref<GameViewController> made = make<GameViewController>();
        made->setMode(0);
        return made;
    }();
    return *page;
}

void sameMode(benchmark::State& state) {
    GameViewController& page = screen();
    for (auto _ : state) page.setMode(0);
}

void resetsAlone(benchmark::State& state) {
    for (auto _ : state) {
        ConfirmModel::instance().removeSuggestion();
        GameControllerBase::instance().setSelectedCell({});
        CursorBase::instance().setAttachedCell({});
        GameControllerServices::instance().hideItemDetailsView();
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("setMode: to the current mode / the four resets: %.2f (goal <= 1.5)\n", times.ratio("sameMode", "resetsAlone"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    screen();
    benchmark::RegisterBenchmark("sameMode", sameMode)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("resetsAlone", resetsAlone)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
