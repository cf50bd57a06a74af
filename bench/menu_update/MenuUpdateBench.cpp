// updateContextMenu, which the game loop runs every 0.025 s: the selected habitat's income
// text written on the bottom bar's two collect items while the income stays the same.
// Against building that text alone.
//
// Goal: the refresh at most 3x the text alone, with no new layout of the items.

#include <string>

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

void registerUIClasses();
void registerPALClasses();
void registerLumoraClasses();

namespace {

// A habitat of 12,345 coins' income: its creature earns at once and keeps its income.
std::string gameJson() {
    return R"({"appConstants": {"type": "AppConstants"}, "userInfo": {"type": "UserInfo", "id": 7},
               "items": {"9400": {"type": "Item", "id": 9400, "category": 4, "population": 4, "width": 240, "height": 240}},
               "board": {"type": "Board", "width": 1200, "height": 1200, "serializedCells": "1#0,0,9400,1"}})";
}

const char* const kMenuFile =
    R"({"settings": {"viewClassName": "BottomContextMenuView"}, "menus": {"habitat-menu": [
        {"id": "info", "title": "S_INFO", "image": "hud_button_info.png", "action": "clickMenuInfo:", "params": "<cell>", "position": "left"},
        {"id": "collect_coins", "title": "S_COLLECT", "image": "hud_button_collect_coins.png", "action": "harvestHabitatCell:"},
        {"id": "collect_gem", "title": "S_READY_GOLD", "image": "hud_button_goldcave_collect.png", "action": "harvestHabitatCell:"}]}})";

struct Scene {
    Ref<GameViewController> screen;
    Ref<CellBase> habitat;
    BottomContextMenuView* bar = nullptr;
};

Scene& scene() {
    static Scene made = [] {
        Scene s;
        registerUIClasses();
        registerPALClasses();
        setUpGameData();
        registerLumoraClasses();
        GameContext::instance().update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        Ref<Data> data = Data::withString(kMenuFile);
        SingletonSlot<ContextMenu>::install(make<ContextMenu>(ContextMenu::readMenuFile(data.get())));
        s.bar = dynamic_cast<BottomContextMenuView*>(ContextMenu::menu().menuView());
        if (s.bar) s.bar->setFrame(makeRect(0, 0, 1024, 768));
        s.screen = make<GameViewController>();
        s.habitat = BoardBase::currentBoard()->cells().at(0);
        GameControllerBase::instance().setSelectedCell(s.habitat);
        ContextMenu::menu().showMenu("habitat-menu", s.screen, Dictionary::with({{"cell", Value(s.habitat)}}));
        s.screen->updateContextMenu();
        return s;
    }();
    return made;
}

void updateContextMenu(benchmark::State& state) {
    Scene& s = scene();
    const Rect before = s.bar ? s.bar->viewForMenuItemKey("collect_coins")->frame() : Rect{};
    for (auto _ : state) s.screen->updateContextMenu();
    if (!s.bar || !(s.bar->viewForMenuItemKey("collect_coins")->frame() == before)) state.SkipWithError("the items were laid out again");
}

void incomeText(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.screen->displayStringIncomeFromCell(s.habitat.get(), true));
}

void printSummary(const bench::BestTimes& times) {
    std::printf("updateContextMenu with an unchanged income / the income text alone: %.2f (goal <= 3)\n",
                times.ratio("updateContextMenu", "incomeText"));
}

}  // namespace

int main(int argc, char** argv) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/GameScreen/resources");
    benchmark::RegisterBenchmark("updateContextMenu", updateContextMenu)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("incomeText", incomeText)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
