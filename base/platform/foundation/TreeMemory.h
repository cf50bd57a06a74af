#pragma once
// Memory shared by the containers of one tree that is built at once (a parsed JSON
// text): objects are carved out of large blocks one after the other, and a block goes
// back to the heap when the last object in it has gone. Building and freeing a tree of
// thousands of small containers then costs a few heap calls instead of one each; an
// object kept from a tree keeps at most one block alive.
//
// One builder, on one thread; the objects may be released anywhere.

#include <cstddef>
#include <cstdint>

class TreeMemory {
public:
    // Every object is aligned to this; objects of stricter alignment do not fit.
    static constexpr size_t kAlignment = 8;

    // `expectedBytes` sizes the first block, so a small tree does not take a large one.
    explicit TreeMemory(size_t expectedBytes);
    TreeMemory(const TreeMemory&) = delete;
    TreeMemory& operator=(const TreeMemory&) = delete;
    ~TreeMemory();

    // Room for an object of `bytes`, or nil when it is too large to share a block: the
    // caller takes it from the heap then.
    void* allocate(size_t bytes);
    // Gives back an object's room; `object` came from allocate, of any tree.
    static void release(void* object) noexcept;

private:
    struct Block;
    void startBlock(size_t bytes);
    void retire() noexcept;  // the builder is done with the current block

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t handedOut_ = 0;  // objects carved from the current block
    size_t firstBytes_;
};
