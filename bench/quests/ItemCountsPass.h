#pragma once
// The quest benches' reference: one pass over the board's item counts, loading each item.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"

inline void itemCountsPass(benchmark::State& state) {
    Ref<Dictionary> counts = BoardManagerBase::instance().onAndOffBoardItemCounts();
    state.counters["kinds"] = static_cast<double>(counts->count());
    for (auto _ : state) {
        int64_t total = 0;
        for (const Dictionary::Entry& entry : *counts)
            if (Ref<ItemBase> item = ItemBase::loadById(entry.key.longLongValue())) total += item->category() * entry.value.longLongValue();
        benchmark::DoNotOptimize(total);
    }
}
