// The stash's list of 5,000 stored records (category, visibility, virtual and storage-type
// rules, the storage types from the game constants' map) beside a reference measured in the
// same run: a plain copy of the records whose definition is found and not virtual; prints
// the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "bench/common/BestTimes.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Items/StorageLists.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
constexpr int kRecords = 5000;

// 5,000 definitions of five categories, every tenth virtual and every seventh of a storage
// building, each stored once.
struct Stash {
    Ref<Dictionary> stored = Dictionary::mutableDictionary(kRecords);

    Stash() {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        Log::setSink([](std::string_view) {});
        GameContext& context = GameContext::instance();
        Ref<AppConstants> constants = make<AppConstants>();
        Ref<Dictionary> storageTypes = Dictionary::mutableDictionary();
        Ref<Dictionary> items = Dictionary::mutableDictionary(kRecords);
        for (int id = 1000; id < 1000 + kRecords; ++id) {
            Ref<Item> item = make<Item>();
            item->setId(id);
            item->setCategory(1 + id % 5);
            if (id % 10 == 0) item->setFlags(0x800);
            items->setObject(Value(item), Value(std::to_string(id)));
            if (id % 7 == 0) storageTypes->setObject(Value(2), Value(std::to_string(id)));
            Ref<UserItem> record = make<UserItem>();
            record->setItemId(id);
            record->setCount(1);
            stored->setObject(Value(record), Value(std::to_string(id)));
        }
        constants->setStorageTypeMap(storageTypes);
        context.setAppConstants(constants);
        context.setItems(items);
    }
};

Stash& stash() {
    static Stash shared;
    return shared;
}

void BM_StashList(benchmark::State& state) {
    const Dictionary* stored = stash().stored.get();
    const storage_lists::StashView view{1, 1200, 1200, 10};
    const auto* constants = dynamic_cast<const AppConstants*>(GameContext::instance().appConstants().get());
    for (auto _ : state) benchmark::DoNotOptimize(storage_lists::stashItems(stored, 0, view, constants->storageTypeMap().get()));
}
BENCHMARK(BM_StashList)->Apply(bench::withMin);

// Reference: the same walk keeping every record whose definition is there and not virtual.
[[gnu::noinline]] std::vector<Ref<UserItem>> plainFilteredCopy(const Dictionary& stored) {
    std::vector<Ref<UserItem>> list;
    for (const Dictionary::Entry& entry : stored) {
        Ref<UserItem> record = entry.value.as<UserItem>();
        const ItemBase* item = record ? ItemBase::definitionById(record->itemId()) : nullptr;
        if (item && !item->isVirtual()) list.push_back(record);
    }
    return list;
}

void BM_ReferencePlainFilteredCopy(benchmark::State& state) {
    const Dictionary& stored = *stash().stored;
    for (auto _ : state) benchmark::DoNotOptimize(plainFilteredCopy(stored));
}
BENCHMARK(BM_ReferencePlainFilteredCopy)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("stash list of %d records / plain filtered copy = %.1fx (goal: within 2x)\n", kRecords,
                    t.ratio("BM_StashList", "BM_ReferencePlainFilteredCopy"));
    });
}
