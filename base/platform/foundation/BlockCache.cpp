#include "base/platform/foundation/BlockCache.h"

#include <new>

namespace {

constexpr size_t kMinBytes = 16 * 1024;
constexpr size_t kMaxBytes = 16 * 1024 * 1024;  // kept per thread
constexpr size_t kMaxBlocks = 32;

struct Cache {
    struct Block {
        size_t bytes;
        void* memory;
    };
    Block blocks[kMaxBlocks];
    size_t count = 0;
    size_t bytes = 0;
    ~Cache();
};

// Set once the thread's cache is gone: blocks freed later (static objects at exit) go
// straight back to the heap.
thread_local bool cacheGone = false;
thread_local Cache cache;

Cache::~Cache() {
    block_cache::releaseAll();
    cacheGone = true;
}

}  // namespace

namespace block_cache {

void* allocate(size_t bytes) {
    if (bytes >= kMinBytes && !cacheGone) {
        Cache& c = cache;
        for (size_t i = c.count; i-- > 0;)
            if (c.blocks[i].bytes == bytes) {
                void* memory = c.blocks[i].memory;
                c.blocks[i] = c.blocks[--c.count];
                c.bytes -= bytes;
                return memory;
            }
    }
    return ::operator new(bytes);
}

void release(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes >= kMinBytes && bytes <= kMaxBytes && !cacheGone) {
        Cache& c = cache;
        // The oldest blocks make room.
        size_t drop = 0;
        size_t kept = c.bytes;
        while (drop < c.count && (c.count - drop >= kMaxBlocks || kept + bytes > kMaxBytes)) kept -= c.blocks[drop++].bytes;
        for (size_t i = 0; i < drop; ++i) ::operator delete(c.blocks[i].memory);
        for (size_t i = drop; i < c.count; ++i) c.blocks[i - drop] = c.blocks[i];
        c.count -= drop;
        c.bytes = kept + bytes;
        c.blocks[c.count++] = {bytes, block};
        return;
    }
    ::operator delete(block);
}

void releaseAll() noexcept {
    if (cacheGone) return;
    Cache& c = cache;
    for (size_t i = 0; i < c.count; ++i) ::operator delete(c.blocks[i].memory);
    c.count = 0;
    c.bytes = 0;
}

}  // namespace block_cache
