#include "vannic/framework/Items/DefinitionMap.h"

#include <atomic>

uint64_t DefinitionMap::nextStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
