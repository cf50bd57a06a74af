// Listing a shop category of 5,000 definitions (creatures, one in five featured, one in
// seven on sale, levels spread over 0 to 39 for a player at level 10, one in fifty the head
// of a group of five) with the player keeping some of them on the board, against a stable
// sort of the same items' order keys read beforehand.
//
// Goal: the listing at most 3x the sort.

#include <algorithm>
#include <string>
#include <vector>

#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Store/ShopListing.h"
#include "vannic/lumora/Store/ShopViewController.h"

namespace {

constexpr int kItems = 5000;
constexpr int kFirstItem = 10000;

std::string gameJson() {
    std::string items;
    for (int i = 0; i < kItems; ++i) {
        const int id = kFirstItem + i;
        const int group = i % 50 < 5 ? kFirstItem + i - i % 50 : 0;
        items += (i ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) +
                 R"(, "category": 1, "subcategory": )" + std::to_string(i % 4) + R"(, "minLevel": )" + std::to_string(i * 13 % 40) +
                 R"(, "cost": )" + std::to_string(i * 7919 % 3000) + R"(, "favorCost": )" + std::to_string(i % 3 == 0 ? i % 40 : 0) +
                 R"(, "featured": )" + (i % 5 == 0 ? "true" : "false") + R"(, "releaseDate": )" + std::to_string(i % 97) +
                 R"(, "group": )" + std::to_string(group) + (i % 7 == 0 ? R"(, "info": {"preSaleCost": 900})" : "") + "}";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "items": {)" + items +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "experience": 5000}})";
}

struct Game {
    Ref<ShopViewController> shop = make<ShopViewController>();
    std::vector<Ref<ItemBase>> items;
    Ref<Dictionary> kept = Dictionary::mutableDictionary();

    Game() {
        setUpGameData();
        GameContext& context = GameContext::instance();
        context.update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        Ref<Board> board = make<Board>();
        context.setBoard(board);
        for (int i = 0; i < kItems; ++i) {
            if (i % 11 == 0) kept->setObject(Value(1), Value(std::to_string(kFirstItem + i)));
            items.push_back(ItemBase::loadById(kFirstItem + i));
        }
        shop->setCurrentCategory(1);
    }
};

Game& game() {
    static Game instance;
    return instance;
}

void listCategory(benchmark::State& state) {
    ShopViewController& shop = *game().shop;
    for (auto _ : state) {
        shop.reloadItemViewsForCategory();
        benchmark::DoNotOptimize(shop.currentItems().size());
    }
}

void sortPrecomputedKeys(benchmark::State& state) {
    const shop_listing::OrderRules rules = shop_listing::OrderRules::current();
    std::vector<std::pair<shop_listing::OrderFacts, Ref<ItemBase>>> keyed;
    for (const Ref<ItemBase>& item : game().items) keyed.emplace_back(shop_listing::factsFor(*item, rules, game().kept.get()), item);
    for (auto _ : state) {
        auto sorted = keyed;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const auto& a, const auto& b) { return shop_listing::compare(a.first, b.first, rules) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("category listing / sort of precomputed keys: %.2f (goal <= 3)\n", times.ratio("listCategory", "sortPrecomputedKeys"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game().shop->reloadItemViewsForCategory();
    std::printf("items listed: %zu\n", game().shop->currentItems().size());
    benchmark::RegisterBenchmark("listCategory", listCategory)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortPrecomputedKeys", sortPrecomputedKeys)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
