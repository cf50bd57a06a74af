#include <gtest/gtest.h>

#include <malloc.h>
// Under a sanitizer the heap is the sanitizer's, which mallinfo does not see.
#include "tests/test_support/Sanitized.h"
#ifdef SANITIZED_BUILD
#include <sanitizer/allocator_interface.h>
#endif

#include <thread>
#include <vector>

#include "base/platform/foundation/BlockCache.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/TreeMemory.h"

namespace {

// A block that did not go back would hold 32 KiB; the heap keeps a few small freed
// blocks at hand, which count as in use.
constexpr size_t kSlack = 8 * 1024;

size_t heapInUse() {
    block_cache::releaseAll();
#ifdef SANITIZED_BUILD
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

Ref<Dictionary> dictionaryOf(size_t entries, TreeMemory* memory) {
    auto d = memory ? Dictionary::mutableDictionary(entries, *memory) : Dictionary::mutableDictionary(entries);
    for (size_t i = 0; i < entries; ++i) d->setObject(Value(static_cast<int>(i)), format("k%zu", i));
    return d;
}

}  // namespace

// Containers carved from a tree's memory (small ones, and large ones that go to the heap
// instead) behave as any other: they grow past the size they were made at, lose entries,
// copy and compare, and outlive the memory they were made in.
TEST(TreeMemory, ContainersMadeInItBehaveAsAnyOther) {
    const struct Case {
        size_t expectedBytes;
        size_t entries;
    } cases[] = {{0, 0}, {10, 1}, {100, 3}, {100, 9}, {100, 40}, {1 << 20, 2}, {1 << 20, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.expectedBytes << " bytes expected");
        Ref<Dictionary> d;
        Ref<Array> a;
        {
            TreeMemory memory(c.expectedBytes);
            d = dictionaryOf(c.entries, &memory);
            std::vector<Value> values;
            for (size_t i = 0; i < c.entries; ++i) values.push_back(Value(format("v%zu", i)));
            values.push_back(Value());  // nil is dropped
            a = Array::mutableByMoving(values.data(), values.size(), memory);
        }
        Ref<Dictionary> same = dictionaryOf(c.entries, nullptr);
        EXPECT_TRUE(d->isMutable());
        EXPECT_TRUE(d->isEqual(same.get()));
        EXPECT_EQ(a->count(), c.entries);
        Ref<Dictionary> frozen = d->copy();
        Ref<Array> frozenArray = a->copy();
        for (int i = 0; i < 50; ++i) {
            d->setObject(Value(-i), format("more%d", i));
            a->addObject(Value(i));
        }
        d->removeObjectForKey("k0");
        a->removeObjectAtIndex(0);
        EXPECT_EQ(d->count(), c.entries + 50 - (c.entries ? 1 : 0));
        EXPECT_EQ(d->intForKey("more49"), -49);
        EXPECT_EQ(a->count(), c.entries + 49);
        EXPECT_EQ(a->lastObject().intValue(), 49);
        EXPECT_TRUE(frozen->isEqual(same.get()));
        EXPECT_EQ(frozenArray->count(), c.entries);
        EXPECT_TRUE(d->mutableCopy()->isEqual(d.get()));
        EXPECT_TRUE(a->mutableCopy()->isEqual(a.get()));
    }
}

// Texts carved from a tree's memory (and long ones from the heap) are strings as any
// other: equal, hashed and ordered by their text, keys of dictionaries, and alive after
// the memory they were made in.
TEST(TreeMemory, StringsMadeInItAreStringsAsAnyOther) {
    const size_t lengths[] = {0, 1, 24, 25, 300, 20000};
    std::vector<String> made;
    {
        TreeMemory memory(1000);
        for (size_t length : lengths) made.emplace_back(std::string(length, char('a' + length % 26)), memory);
    }
    auto d = Dictionary::mutableDictionary();
    for (size_t i = 0; i < made.size(); ++i) {
        const std::string text(lengths[i], char('a' + lengths[i] % 26));
        SCOPED_TRACE(testing::Message() << lengths[i] << " bytes");
        const String other(text);
        EXPECT_EQ(made[i].view(), text);
        EXPECT_EQ(made[i].c_str()[lengths[i]], '\0');
        EXPECT_TRUE(made[i] == other);
        EXPECT_EQ(made[i].hash(), other.hash());
        EXPECT_EQ(made[i].compare(other), 0);
        d->setObject(Value(static_cast<int>(i)), Value(made[i]));
        EXPECT_EQ(d->intForKey(text), static_cast<int>(i));
    }
    made.clear();  // the dictionary's keys hold the texts now
    EXPECT_EQ(d->count(), std::size(lengths));
    EXPECT_EQ(d->intForKey(std::string(300, 'a' + 300 % 26)), 4);
}

// The blocks go back to the heap once the builder is done and their last object has gone;
// an object kept from a tree keeps only its own block.
TEST(TreeMemory, BlocksGoBackWhenTheirLastObjectHasGone) {
    const size_t before = heapInUse();
    Ref<Dictionary> kept;
    {
        std::vector<Ref<Dictionary>> tree;
        TreeMemory memory(1 << 20);
        for (int i = 0; i < 20000; ++i) tree.push_back(Dictionary::mutableDictionary(2, memory));
        EXPECT_GT(heapInUse(), before + 2 * 1024 * 1024);
        kept = tree[12345];
    }
    EXPECT_LT(heapInUse(), before + 48 * 1024);
    kept = nullptr;
    EXPECT_LE(heapInUse(), before + kSlack);
}

// Objects of a tree released on other threads while the builder still carves from the
// same block.
TEST(TreeMemory, ObjectsMayBeReleasedOnAnyThreadWhileTheTreeIsBuilt) {
    const auto buildAndReleaseOnFourThreads = [] {
        TreeMemory memory(1 << 20);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            std::vector<Ref<Array>> batch;
            for (int i = 0; i < 5000; ++i) batch.push_back(Array::mutableByMoving(nullptr, 0, memory));
            threads.emplace_back([batch = std::move(batch)]() mutable { batch.clear(); });
        }
        for (std::thread& t : threads) t.join();
    };
    // Once before counting: the first threads of a process leave the C library's per-thread
    // state behind (their arenas and the thread-local blocks of cached stacks), as much as
    // the scheduler happened to make them need, which is no tree's memory.
    buildAndReleaseOnFourThreads();
    const size_t before = heapInUse();
    buildAndReleaseOnFourThreads();
    EXPECT_LE(heapInUse(), before + kSlack);
}
