#include "vannic/framework/Items/DefinitionIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "vannic/framework/Items/ItemBase.h"

using items_detail::DefinitionIndex;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr uint32_t kBatch = DefinitionIndex<ItemBase>::kBatch;

Ref<ItemBase> definition(int64_t id) {
    Ref<ItemBase> item = make<ItemBase>();
    item->setId(static_cast<int32_t>(id));
    return item;
}

// Game data under the ids' texts, and what each id holds.
struct Data {
    Ref<Dictionary> dictionary = Dictionary::mutableDictionary();
    void add(const Value& key, const Ref<ItemBase>& item) { dictionary->setObject(Value(item), key); }
    Ref<ItemBase> add(int64_t id) {
        Ref<ItemBase> item = definition(id);
        add(Value(std::to_string(id)), item);
        return item;
    }
};

TEST(DefinitionIndexTest, AnswersWhatTheIdsTextNames) {
    Data data;
    std::vector<std::pair<int64_t, Ref<ItemBase>>> present;
    for (int64_t id : {int64_t(0), int64_t(-3), int64_t(1000), int64_t(1) << 40, kMax, kMin}) present.push_back({id, data.add(id)});
    // Names that are not an id's plain text, and values that are no definition.
    for (const Value& key : {Value("021"), Value("+22"), Value("-0"), Value(" 23"), Value("24 "), Value("99999999999999999999"), Value(25)})
        data.add(key, definition(7));
    data.dictionary->setObject(Value(Dictionary::dictionary()), Value("26"));

    DefinitionIndex<ItemBase> index;
    for (const auto& [id, item] : present) {
        EXPECT_EQ(index.find(data.dictionary.get(), id), item.get()) << id;
        EXPECT_EQ(index.load(data.dictionary.get(), id), item) << id;
    }
    for (int64_t id : {int64_t(21), int64_t(22), int64_t(23), int64_t(24), int64_t(25), int64_t(26), int64_t(1), int64_t(-1),
                       int64_t(999), int64_t(1001), kMax - 1, kMin + 1, (int64_t(1) << 40) + 1}) {
        EXPECT_EQ(index.find(data.dictionary.get(), id), nullptr) << id;
        EXPECT_FALSE(index.load(data.dictionary.get(), id)) << id;
    }
    EXPECT_EQ(index.find(nullptr, 1000), nullptr);
    EXPECT_FALSE(index.load(nullptr, 1000));
    EXPECT_EQ(index.find(Dictionary::dictionary().get(), 1000), nullptr);
}

std::vector<int64_t> run(int64_t first, int64_t count, int64_t step = 1) {
    std::vector<int64_t> ids;
    for (int64_t i = 0; i < count; ++i) ids.push_back(first + i * step);
    return ids;
}

// Runs of ids, runs with gaps, ids far apart and ids that share their low bits: each finds
// its own, and every id next to one, or a table's width away, that the data lack finds nil.
TEST(DefinitionIndexTest, EveryIdFindsItsOwnWhateverTheirSpread) {
    std::vector<int64_t> mixed = run(1000, 3000);
    for (int64_t id : run(int64_t(1) << 32, 1000, int64_t(1) << 32)) mixed.push_back(id);
    for (int64_t id : run(-4096, 1000, -4096)) mixed.push_back(id);
    const std::vector<std::vector<int64_t>> cases = {
        {7},
        run(1000, 3000),
        run(-1500, 3000),
        run(1000, 1000, 3),
        run(1000, 1000, 64),
        run(kMax - 999, 1000),
        run(kMin, 1000, 1000),
        mixed,
    };
    for (const std::vector<int64_t>& ids : cases) {
        Data data;
        std::vector<Ref<ItemBase>> items;
        for (int64_t id : ids) items.push_back(data.add(id));
        const std::set<int64_t> present(ids.begin(), ids.end());
        DefinitionIndex<ItemBase> index;
        for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(index.find(data.dictionary.get(), ids[i]), items[i].get()) << ids[i];
        for (int64_t id : ids)
            for (int64_t distance : {int64_t(1), int64_t(2), int64_t(4096), int64_t(8192), int64_t(1) << 20})
                for (int64_t step : {-distance, distance}) {
                    int64_t near = 0;
                    if (__builtin_add_overflow(id, step, &near) || present.count(near)) continue;
                    ASSERT_EQ(index.find(data.dictionary.get(), near), nullptr) << near;
                }
    }
}

TEST(DefinitionIndexTest, FollowsTheDataThroughChangesAndReplacement) {
    Data data;
    Ref<ItemBase> first = data.add(20);
    DefinitionIndex<ItemBase> index;
    EXPECT_EQ(index.load(data.dictionary.get(), 20), first);

    Ref<ItemBase> patched = definition(20);
    data.add(Value("20"), patched);
    Ref<ItemBase> added = data.add(30);
    EXPECT_EQ(index.load(data.dictionary.get(), 20), patched);
    EXPECT_EQ(index.load(data.dictionary.get(), 30), added);
    data.dictionary->removeObjectForKey(Value("20"));
    EXPECT_FALSE(index.load(data.dictionary.get(), 20));

    Data replacement;
    Ref<ItemBase> fresh = replacement.add(20);
    EXPECT_EQ(index.load(replacement.dictionary.get(), 20), fresh);
    EXPECT_FALSE(index.load(replacement.dictionary.get(), 30));
}

// Over the game controller's map: each refill is seen, values that are no definition are not
// answered, what is left of a batch goes back at the refill, and a dictionary given after a
// map (or a map after a dictionary) is read afresh.
TEST(DefinitionIndexTest, FollowsTheControllersMapThroughRefills) {
    DefinitionMap map;
    Ref<ItemBase> first = definition(20);
    Ref<ItemBase> dropped = definition(30);
    map.refill([&](DefinitionMap::Entries& entries) {
        entries[20] = first;
        entries[30] = dropped;
        entries[40] = Dictionary::dictionary();
    });
    const uint32_t droppedBase = dropped->retainCount();
    DefinitionIndex<ItemBase> index;
    EXPECT_EQ(index.load(map, 20), first);
    EXPECT_EQ(index.find(map, 30), dropped.get());
    EXPECT_FALSE(index.load(map, 30 + 1));
    EXPECT_EQ(index.find(map, 40), nullptr);
    EXPECT_EQ(index.load(map, 30), dropped);
    EXPECT_EQ(dropped->retainCount(), droppedBase + kBatch - 1);  // the batch, less the one handed out and dropped

    Ref<ItemBase> patched = definition(20);
    map.refill([&](DefinitionMap::Entries& entries) { entries[20] = patched; });
    EXPECT_EQ(index.load(map, 20), patched);
    EXPECT_FALSE(index.load(map, 30));
    EXPECT_EQ(dropped->retainCount(), droppedBase - 1);  // only ours: the map let it go

    Data data;
    Ref<ItemBase> inData = data.add(20);
    EXPECT_EQ(index.load(data.dictionary.get(), 20), inData);
    EXPECT_EQ(index.load(map, 20), patched);
    EXPECT_EQ(index.find(data.dictionary.get(), 20), inData.get());
}

// Every reference handed out is one of a batch the index took; what is left of the batches
// goes back when the data change and when the index goes.
TEST(DefinitionIndexTest, HandsOutReferencesFromBatchesAndGivesTheRestBack) {
    Data data;
    Ref<ItemBase> item = data.add(5);
    const uint32_t base = item->retainCount();  // the data's and ours
    {
        DefinitionIndex<ItemBase> index;
        std::vector<Ref<ItemBase>> held;
        held.push_back(index.load(data.dictionary.get(), 5));
        EXPECT_EQ(item->retainCount(), base + kBatch);
        while (held.size() < kBatch + 1) held.push_back(index.load(data.dictionary.get(), 5));
        EXPECT_EQ(item->retainCount(), base + 2 * kBatch);  // the second batch, one of it out
        held.clear();
        EXPECT_EQ(item->retainCount(), base + kBatch - 1);

        data.add(6);  // changed data: the index gives its batches back
        EXPECT_EQ(index.find(data.dictionary.get(), 5), item.get());
        EXPECT_EQ(item->retainCount(), base);
        Ref<ItemBase> again = index.load(data.dictionary.get(), 5);
        EXPECT_EQ(item->retainCount(), base + kBatch);
    }
    EXPECT_EQ(item->retainCount(), base);
}

// A definition the data drop lives as long as a reference handed out holds it, and no longer.
TEST(DefinitionIndexTest, DroppedDefinitionsLiveWhileHeldOnly) {
    Data data;
    DefinitionIndex<ItemBase> index;
    WeakRef<ItemBase> unheld, held;
    {
        Ref<ItemBase> a = data.add(1), b = data.add(2);
        unheld = a;
        held = b;
    }
    EXPECT_TRUE(index.load(data.dictionary.get(), 1));
    Ref<ItemBase> kept = index.load(data.dictionary.get(), 2);

    Data replacement;
    replacement.add(1);
    EXPECT_NE(index.find(replacement.dictionary.get(), 1), nullptr);
    data.dictionary = nullptr;
    EXPECT_TRUE(unheld.expired());
    EXPECT_EQ(held.lock(), kept);
    EXPECT_EQ(kept->id(), 2);
    kept = nullptr;
    EXPECT_TRUE(held.expired());
}

// Threads keep their own indexes over the same definitions; the counts stay exact.
TEST(DefinitionIndexTest, ThreadsShareDefinitionsWithExactCounts) {
    Data data;
    std::vector<Ref<ItemBase>> items;
    for (int64_t id = 1; id <= 8; ++id) items.push_back(data.add(id));
    std::vector<uint32_t> base;
    for (const Ref<ItemBase>& item : items) base.push_back(item->retainCount());

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&data] {
            DefinitionIndex<ItemBase> index;
            std::vector<Ref<ItemBase>> held;
            for (int round = 0; round < 3 * static_cast<int>(kBatch); ++round) {
                held.push_back(index.load(data.dictionary.get(), 1 + round % 8));
                if (held.size() > 100) held.erase(held.begin(), held.begin() + 50);
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->retainCount(), base[i]) << i;
}

}  // namespace
