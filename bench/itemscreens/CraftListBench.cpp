// The recipe list of a workshop at the top of a ten-level upgrade chain with 200 recipes
// (20 per level, products of five categories, levels of the recipes spread over 0 to 39,
// the player at level 10), against a plain loop over the same workshops' craft ids that
// loads each recipe and its product.
//
// Goal: the list at most 2x the plain loop.

#include <string>

#include "tests/test_support/GameDataSetUp.h"
#include "bench/common/BestTimes.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr int kLevels = 10;
constexpr int kRecipesPerLevel = 20;
constexpr int kFirstWorkshop = 3000;
constexpr int kFirstProduct = 20000;

std::string gameJson() {
    std::string items, crafts;
    for (int level = 0; level < kLevels; ++level) {
        const int id = kFirstWorkshop + level;
        std::string ids;
        for (int r = 0; r < kRecipesPerLevel; ++r) ids += (r ? "," : "") + std::to_string(level * kRecipesPerLevel + r + 1);
        items += (level ? ",\"" : "\"") + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) +
                 R"(, "category": 3, "requirementItemId": )" + std::to_string(level ? id - 1 : 0) + R"(, "info": {"craft": [)" + ids + "]}}";
    }
    for (int craft = 1; craft <= kLevels * kRecipesPerLevel; ++craft) {
        const int product = kFirstProduct + craft;
        items += ",\"" + std::to_string(product) + R"(": {"type": "Item", "id": )" + std::to_string(product) + R"(, "category": )" +
                 std::to_string(1 + craft % 5) + R"(, "subcategory": )" + std::to_string(craft % 3) + "}";
        crafts += (craft > 1 ? ",\"" : "\"") + std::to_string(craft) + R"(": {"type": "Craft", "id": )" + std::to_string(craft) +
                  R"(, "minLevel": )" + std::to_string(craft * 7 % 40) + R"(, "recipe": {"name": "R", "cost": 10}, "products": {"itemId": )" +
                  std::to_string(product) + "}}";
    }
    return R"({"appConstants": {"type": "AppConstants"}, "items": {)" + items + R"(}, "crafts": {)" + crafts +
           R"(}, "userInfo": {"type": "UserInfo", "id": 7, "experience": 5000}})";
}

struct Game {
    Game() {
        setUpGameData();
        GameContext::instance().update(JsonParser::parseWithString(String(gameJson())).as<Dictionary>());
        ItemUpgradeHelper::instance().buildUpgradeMap();
    }
};

Game& game() {
    static Game instance;
    return instance;
}

void craftList(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(crafting::craftsForWorkshop(kFirstWorkshop + kLevels - 1, 0, 0));
}

void plainLoop(benchmark::State& state) {
    for (auto _ : state) {
        int64_t total = 0;
        for (int level = 0; level < kLevels; ++level) {
            Ref<ItemBase> workshop = ItemBase::loadById(kFirstWorkshop + level);
            for (const Value& id : *workshop->info()->arrayForKey("craft"))
                if (Ref<Craft> craft = Craft::loadById(id.intValue()))
                    if (const ItemBase* product = ItemBase::definitionById(craft->productItemId())) total += product->category();
        }
        benchmark::DoNotOptimize(total);
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("craftsForWorkshop / plain loop over the craft ids: %.2f (goal <= 2)\n", times.ratio("craftList", "plainLoop"));
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game();
    std::printf("recipes listed: %zu\n", crafting::craftsForWorkshop(kFirstWorkshop + kLevels - 1, 0, 0).size());
    benchmark::RegisterBenchmark("craftList", craftList)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("plainLoop", plainLoop)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
