#pragma once
// Large blocks for collection storage. The C library hands the top of its heap back to
// the system when a large block is freed, so building and freeing big tables over and
// over (game data, patches, cache files) would fault every page in again each time.
// Freed blocks from 16 KiB up are kept, per thread and up to a bound, for the next
// request of the same size.

#include <cstddef>

namespace block_cache {
void* allocate(size_t bytes);
// `bytes` as given to allocate.
void release(void* block, size_t bytes) noexcept;
// Gives the calling thread's kept blocks back to the heap.
void releaseAll() noexcept;
}  // namespace block_cache
