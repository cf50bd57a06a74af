// The context menu's work on the game loop's path: showing a menu of 12 items whose values are
// templates, against deep-copying its definitions; and writing an attribute that has not
// changed (the income text, 40 times a second), against finding the item it names.
//
// Goals: the show at most 4x the deep copy; the unchanged attribute at most 2x the look-up,
// with no new layout of the items.

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"

void registerUIClasses();
void registerPALClasses();
void registerLumoraClasses();

namespace {

// A menu view that takes the items and does nothing with them: the controller's share alone.
class BenchMenuView : public ContextMenuViewBase {
    DECLARE_CLASS(BenchMenuView, ContextMenuViewBase)
public:
    void init() override {}
    void displayMenuItems(const Ref<Array>& items) override { benchmark::DoNotOptimize(items.get()); }
};
DEFINE_CLASS(BenchMenuView)

std::string menuFile(const char* viewClass) {
    std::string items;
    for (int i = 0; i < 12; ++i)
        items += format(R"(%s{"id": "i%d", "title": "S_ITEM_%d", "image": "hud_button_%d.png", "action": "take:", "params": "<cell>, <cell>",
                        "target": "<BoardManager>", "details": "<goldCost>", "position": "left"})",
                        i ? "," : "", i, i, i).str();
    return std::string(R"({"settings": {"viewClassName": ")") + viewClass + R"("}, "menus": {"m": [)" + items + "]}}";
}

void install(const char* viewClass) {
    const std::string text = menuFile(viewClass);
    Ref<Data> data = Data::withString(text);
    SingletonSlot<ContextMenu>::install(make<ContextMenu>(ContextMenu::readMenuFile(data.get())));
}

Ref<Dictionary> params() {
    static Ref<Dictionary> shared = Dictionary::with(
        {{"cell", Value(Dictionary::dictionary())}, {"BoardManager", Value(Dictionary::dictionary())}, {"goldCost", "12"}});
    return shared;
}

void showMenu(benchmark::State& state) {
    install("BenchMenuView");
    ContextMenu& menu = ContextMenu::menu();
    const Ref<Object> target = Dictionary::dictionary();
    for (auto _ : state) menu.showMenu("m", target, params());
}

void deepCopy(benchmark::State& state) {
    install("BenchMenuView");
    const Ref<Array> definitions = ContextMenu::menu().menus()->arrayForKey("m");
    for (auto _ : state) benchmark::DoNotOptimize(definitions->deepCopy());
}

BottomContextMenuView& bottomBar() {
    install("BottomContextMenuView");
    auto& view = dynamic_cast<BottomContextMenuView&>(*ContextMenu::menu().menuView());
    view.setFrame(makeRect(0, 0, 1024, 768));
    ContextMenu::menu().showMenu("m", Dictionary::dictionary(), params());
    ContextMenu::menu().setAttribute("details", Value("+120"), "i11");
    return view;
}

void unchangedAttribute(benchmark::State& state) {
    BottomContextMenuView& view = bottomBar();
    ContextMenu& menu = ContextMenu::menu();
    const Value income("+120");
    const String key("details"), item("i11");
    const Rect before = view.viewForMenuItemKey("i11")->frame();
    for (auto _ : state) menu.setAttribute(key, income, item);
    if (!(view.viewForMenuItemKey("i11")->frame() == before)) state.SkipWithError("the items were laid out again");
}

void lookUp(benchmark::State& state) {
    BottomContextMenuView& view = bottomBar();
    const String item("i11");
    for (auto _ : state) benchmark::DoNotOptimize(view.viewForMenuItemKey(item));
}

void printSummary(const bench::BestTimes& times) {
    std::printf("show of 12 templated items / deep copy of their definitions: %.2f (goal <= 4)\n", times.ratio("showMenu", "deepCopy"));
    std::printf("unchanged setAttribute / the item's look-up: %.2f (goal <= 2)\n", times.ratio("unchangedAttribute", "lookUp"));
}

}  // namespace

int main(int argc, char** argv) {
    registerUIClasses();
    registerPALClasses();
    setUpGameData();
    registerLumoraClasses();
    registerClass<BenchMenuView>();
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/GameScreen/resources");
    benchmark::RegisterBenchmark("showMenu", showMenu)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("deepCopy", deepCopy)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("unchangedAttribute", unchangedAttribute)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("lookUp", lookUp)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
