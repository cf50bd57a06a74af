// Rebuilding a market category of 5,000 items (one in ten with a board limit, one in
// fifty the head of a group of five, levels spread over 0 to 39 for a player at level 10)
// on the player's board of 2,000 cells, against sorting the same items by their display
// order alone.
//
// Goal: the rebuild at most 5x the sort.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/test_support/GameDataSetUp.h"
#include "bench/common/BestTimes.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/lumora/Market/MarketViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr int kItems = 5000;
constexpr int kFirstItem = 10000;
constexpr int kCategory = 3;
constexpr int kCells = 2000;
constexpr int kColumns = 50;
constexpr int kCellKinds = 20;  // the board shows the first items of the category

std::string gameJson() {
    std::string items;
    for (int i = 0; i < kItems; ++i) {
        const int id = kFirstItem + i;
        const int group = i % 50 < 5 ? kFirstItem + i - i % 50 : 0;
        items += (i ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) +
                 R"(, "category": )" + std::to_string(kCategory) + R"(, "subcategory": )" + std::to_string(i % 4) +
                 R"(, "displayOrder": )" + std::to_string(i * 7919 % kItems) + R"(, "minLevel": )" + std::to_string(i * 13 % 40) +
                 R"(, "width": 120, "height": 120, "maxAllowed": )" + std::to_string(i % 10 == 0 ? 3000 : 0) +
                 R"(, "group": )" + std::to_string(group) + "}";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "items": {)" + items +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "experience": 5000}})";
}

struct Game {
    Ref<MarketViewController> market = make<MarketViewController>();
    std::vector<Ref<ItemBase>> items;

    Game() {
        setUpGameData();
        GameContext& context = GameContext::instance();
        context.update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        Ref<BoardBase> board = make<BoardBase>();
        board->setWidth(kColumns * 120);
        board->setHeight(kCells / kColumns * 120);
        for (int i = 0; i < kCells; ++i)
            board->addCell(CellBase::cellWithX((i % kColumns) * 120, (i / kColumns) * 120, kFirstItem + i % kCellKinds * 10, 1));
        context.setBoard(board);
        for (int i = 0; i < kItems; ++i) items.push_back(ItemBase::loadById(kFirstItem + i));
    }
};

Game& game() {
    static Game instance;
    return instance;
}

void rebuildCategory(benchmark::State& state) {
    MarketViewController& market = *game().market;
    for (auto _ : state) {
        market.refreshForCategory(kCategory, 0);
        benchmark::DoNotOptimize(market.currentItemList()->count());
    }
}

void sortByDisplayOrder(benchmark::State& state) {
    const std::vector<Ref<ItemBase>>& items = game().items;
    for (auto _ : state) {
        std::vector<Ref<ItemBase>> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return a->displayOrder() < b->displayOrder(); });
        benchmark::DoNotOptimize(sorted.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("category rebuild / sort by display order: %.2f (goal <= 5)\n", times.ratio("rebuildCategory", "sortByDisplayOrder"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game().market->refreshForCategory(kCategory, 0);
    std::printf("items listed: %zu\n", game().market->currentItemList()->count());
    benchmark::RegisterBenchmark("rebuildCategory", rebuildCategory)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortByDisplayOrder", sortByDisplayOrder)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
