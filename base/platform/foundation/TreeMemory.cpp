#include "base/platform/foundation/TreeMemory.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "base/platform/foundation/BlockCache.h"

namespace {
constexpr size_t kBlockBytes = 32 * 1024;  // large enough to be kept by the block cache
constexpr size_t kMinBlockBytes = 512;
// While the builder carves from a block, the block's count holds this much more than its
// live objects, so objects released meanwhile on any thread never bring it to zero. The
// builder counts what it hands out without atomic steps and settles once.
constexpr int64_t kReserved = int64_t(1) << 40;

// Each object is preceded by its block.
struct Header {
    void* block;
};
static_assert(sizeof(Header) % TreeMemory::kAlignment == 0);
}  // namespace

struct TreeMemory::Block {
    std::atomic<int64_t> live;
    size_t bytes;  // the whole block, this header included

    void drop(int64_t count) noexcept {
        if (live.fetch_sub(count, std::memory_order_acq_rel) == count) block_cache::release(this, bytes);
    }
};

TreeMemory::TreeMemory(size_t expectedBytes) {
    // A tree takes about twice its text; a block of its own for a small one.
    const size_t wanted = expectedBytes < kBlockBytes / 2 ? expectedBytes * 2 : kBlockBytes;
    firstBytes_ = (std::max(wanted, kMinBlockBytes) + kAlignment - 1) & ~(kAlignment - 1);
}

TreeMemory::~TreeMemory() { retire(); }

void TreeMemory::startBlock(size_t bytes) {
    static_assert(sizeof(Block) % kAlignment == 0);
    retire();
    void* memory = block_cache::allocate(bytes);
    block_ = ::new (memory) Block{{kReserved}, bytes};
    next_ = static_cast<char*>(memory) + sizeof(Block);
    end_ = static_cast<char*>(memory) + bytes;
    handedOut_ = 0;
}

void TreeMemory::retire() noexcept {
    if (!block_) return;
    block_->drop(kReserved - handedOut_);
    block_ = nullptr;
    next_ = end_ = nullptr;
}

void* TreeMemory::allocate(size_t bytes) {
    const size_t room = sizeof(Header) + ((bytes + kAlignment - 1) & ~(kAlignment - 1));
    if (static_cast<size_t>(end_ - next_) < room) {
        // Large objects would waste the rest of a block; they go to the heap.
        const size_t blockBytes = block_ ? kBlockBytes : firstBytes_;
        if (room > (blockBytes - sizeof(Block)) / 4) return nullptr;
        startBlock(blockBytes);
    }
    auto* header = ::new (next_) Header{block_};
    next_ += room;
    ++handedOut_;
    return header + 1;
}

void TreeMemory::release(void* object) noexcept {
    if (!object) return;
    static_cast<Block*>((static_cast<Header*>(object) - 1)->block)->drop(1);
}
