#include "base/platform/foundation/BlockCache.h"

#include <new>

namespace {

constexpr size_t kMinBytes = 16 * 1024;
constexpr size_t kMaxBytes = 16 * 1024 * 1024;  // kept per thread
constexpr size_t kMaxBlocks = 32;

// Small sizes in classes 16 bytes apart, each ending 8 bytes past a multiple of 16: with
// the C library's 8-byte header, a class's blocks fill the heap's 16-byte steps exactly.
constexpr size_t kSmallStep = 16;
constexpr size_t kMaxSmall = 520;
constexpr size_t kSmallClasses = (kMaxSmall + 7) / kSmallStep + 1;
constexpr size_t kMaxSmallBytes = 8 * 1024 * 1024;  // kept per thread

struct Cache {
    struct Block {
        size_t bytes;
        void* memory;
    };
    Block blocks[kMaxBlocks];
    size_t count = 0;
    size_t bytes = 0;

    // A kept small block holds the next one of its size.
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* small[kSmallClasses] = {};
    size_t smallBytes = 0;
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

// Sizes 1..8 share class 0, 9..24 class 1, 25..40 class 2, and so on.
size_t smallClass(size_t bytes) { return (bytes + 7) / kSmallStep; }
size_t classBytes(size_t k) { return k * kSmallStep + 8; }

}  // namespace

namespace block_cache {

void* allocate(size_t bytes) {
    if (bytes - 1 < kMaxSmall && !cacheGone) {
        Cache& c = cache;
        const size_t k = smallClass(bytes);
        if (Cache::FreeBlock* b = c.small[k]) {
            c.small[k] = b->next;
            c.smallBytes -= classBytes(k);
            return b;
        }
        // Made at the class's full size, so that any size of the class can reuse it.
        return ::operator new(classBytes(k));
    }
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
    if (bytes - 1 < kMaxSmall) {
        const size_t k = smallClass(bytes);
        const size_t bytesOfClass = classBytes(k);
        if (!cacheGone) {
            Cache& c = cache;
            if (c.smallBytes + bytesOfClass <= kMaxSmallBytes) {
                auto* b = static_cast<Cache::FreeBlock*>(block);
                b->next = c.small[k];
                c.small[k] = b;
                c.smallBytes += bytesOfClass;
                return;
            }
        }
        ::operator delete(block);
        return;
    }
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
    for (size_t k = 0; k < kSmallClasses; ++k)
        while (Cache::FreeBlock* b = c.small[k]) {
            c.small[k] = b->next;
            ::operator delete(b);
        }
    c.smallBytes = 0;
}

}  // namespace block_cache
