#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "base/platform/foundation/BlockCache.h"

// Every size gets a block it can fill; a released small block serves the next request of
// its size class (classes end at 8, 24, 40 ... 520 bytes), whatever the exact size asked.
TEST(BlockCache, SmallBlocksServeTheNextRequestOfTheirSizeClass) {
    struct Case {
        size_t released, requested;
        bool reused;
    };
    const Case cases[] = {
        {1, 8, true}, {9, 24, true}, {24, 9, true}, {100, 104, true}, {520, 505, true},
        {8, 9, false}, {24, 25, false}, {104, 105, false},  // the next class up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.released << " then " << c.requested << " bytes");
        block_cache::releaseAll();
        void* first = block_cache::allocate(c.released);
        std::memset(first, 0xab, c.released);
        block_cache::release(first, c.released);
        void* second = block_cache::allocate(c.requested);
        std::memset(second, 0xcd, c.requested);
        if (c.reused) {
            EXPECT_EQ(second, first);
        } else {
            EXPECT_NE(second, first);
        }
        block_cache::release(second, c.requested);
    }
    // Sizes outside the small classes go to the heap or the large-block cache.
    for (size_t bytes : {size_t(0), size_t(521), size_t(4096), size_t(16 * 1024), size_t(100 * 1024)}) {
        void* block = block_cache::allocate(bytes);
        std::memset(block, 0x5a, bytes);
        block_cache::release(block, bytes);
    }
    block_cache::releaseAll();
}

// Blocks made on one thread and released on another stay good, in either thread's lists.
TEST(BlockCache, BlocksReleasedOnAnotherThreadAreUsable) {
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(block_cache::allocate(48 + i % 64));
    std::thread releaser([&] {
        for (size_t i = 0; i < blocks.size(); ++i) block_cache::release(blocks[i], 48 + i % 64);
        // This thread's lists serve it; its end gives them back to the heap.
        for (int i = 0; i < 100; ++i) {
            void* b = block_cache::allocate(64);
            std::memset(b, 1, 64);
            block_cache::release(b, 64);
        }
    });
    releaser.join();
    for (int i = 0; i < 1000; ++i) {
        void* b = block_cache::allocate(48 + i % 64);
        std::memset(b, 2, 48 + i % 64);
        block_cache::release(b, 48 + i % 64);
    }
    block_cache::releaseAll();
}
