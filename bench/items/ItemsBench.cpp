// Finding an item definition by id and rolling one loot table, each beside a reference
// measured in the same run: a plain hash-map look-up, and the HMAC alone; prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "base/PAL/MathUtil.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/DefinitionMap.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
constexpr int kItems = 5000;

// The game controller's item map, as it stands after a log-in.
class MappedItems : public ItemServices {
public:
    DefinitionMap map;
    const DefinitionMap* itemDefinitionMap() const override { return &map; }
};

struct Game {
    Ref<MappedItems> mapped = make<MappedItems>();
    std::unordered_map<int, ItemBase*> plain;  // the reference's map

    Game() {
        registerFoundationClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerItemClasses();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase& context = GameContextBase::instance();
        Ref<Dictionary> items = Dictionary::mutableDictionary(kItems);
        for (int id = 1000; id < 1000 + kItems; ++id) {
            Ref<ItemBase> item = make<ItemBase>();
            item->setId(id);
            items->setObject(Value(item), Value(std::to_string(id)));
            plain[id] = item.get();
        }
        context.setItems(items);
        mapped->map.refill([&](DefinitionMap::Entries& entries) {
            for (const auto& [id, item] : plain) entries[id] = Ref<Object>(item);
        });

        Ref<Loot> loot = make<Loot>();
        loot->setId(55);
        loot->setInfo(Array::with({Value(Dictionary::with({{"itemId", 812}, {"quantity", 2}, {"frequency", 300}})),
                                   Value(Dictionary::with({{"itemId", 907}, {"quantity", 1}, {"frequency", 200}, {"maxRolls", 4}}))}));
        context.setLoots(Dictionary::mutableWith({{"55", Value(loot)}}));
        context.setUserLootTracking(make<UserLootTracking>());
        Ref<UserInfoBase> player = make<UserInfoBase>();
        player->setId(12345);
        context.setUserInfo(player);
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_LoadByIdFromGameData(benchmark::State& state) {
    game();
    SingletonSlot<ItemServices>::reset();
    int64_t id = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ItemBase::loadById(id));
        id = id == 1000 + kItems - 1 ? 1000 : id + 1;
    }
}
BENCHMARK(BM_LoadByIdFromGameData)->Apply(bench::withMin);

// The lent form hot callers use: the same look-up without the reference count's round trip.
void BM_DefinitionByIdFromGameData(benchmark::State& state) {
    game();
    SingletonSlot<ItemServices>::reset();
    int64_t id = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ItemBase::definitionById(id));
        id = id == 1000 + kItems - 1 ? 1000 : id + 1;
    }
}
BENCHMARK(BM_DefinitionByIdFromGameData)->Apply(bench::withMin);

void BM_LoadByIdFromItemMap(benchmark::State& state) {
    SingletonSlot<ItemServices>::install(game().mapped);
    int64_t id = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ItemBase::loadById(id));
        id = id == 1000 + kItems - 1 ? 1000 : id + 1;
    }
    SingletonSlot<ItemServices>::reset();
}
BENCHMARK(BM_LoadByIdFromItemMap)->Apply(bench::withMin);

// Reference: the same look-ups in a plain hash map, one call each as ours are.
[[gnu::noinline]] ItemBase* lookUpInPlainMap(const std::unordered_map<int, ItemBase*>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

void BM_ReferenceHashMapLookup(benchmark::State& state) {
    const auto& map = game().plain;
    int id = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUpInPlainMap(map, id));
        id = id == 1000 + kItems - 1 ? 1000 : id + 1;
    }
}
BENCHMARK(BM_ReferenceHashMapLookup)->Apply(bench::withMin);

void BM_RollOneLootTable(benchmark::State& state) {
    game();
    LootManagerBase& loot = LootManagerBase::instance();
    int version = 0;
    for (auto _ : state) {
        const String hash = String(std::to_string(++version) + "1400000000h2403601234" + "0");
        benchmark::DoNotOptimize(loot.selectLootForLootId("55", hash));
    }
}
BENCHMARK(BM_RollOneLootTable)->Apply(bench::withMin);

// Reference: the roll's HMAC alone, on a hash text of the same length.
void BM_ReferenceRollHashOnly(benchmark::State& state) {
    int version = 0;
    for (auto _ : state) {
        const String hash = String(std::to_string(++version) + "1400000000h2403601234" + "055");
        benchmark::DoNotOptimize(MathUtil::computeHash(hash, 12345));
    }
}
BENCHMARK(BM_ReferenceRollHashOnly)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("loadById from the game data / hash map = %.1fx (goal: within 5x)\n",
                    t.ratio("BM_LoadByIdFromGameData", "BM_ReferenceHashMapLookup"));
        std::printf("definitionById (lent) / hash map        = %.1fx\n",
                    t.ratio("BM_DefinitionByIdFromGameData", "BM_ReferenceHashMapLookup"));
        std::printf("loadById from the item map / hash map  = %.1fx (goal: within 5x)\n",
                    t.ratio("BM_LoadByIdFromItemMap", "BM_ReferenceHashMapLookup"));
        std::printf("one loot roll / its HMAC alone          = %.1fx\n",
                    t.ratio("BM_RollOneLootTable", "BM_ReferenceRollHashOnly"));
    });
}
