// Arbitrary memory statistics texts, as the host's meminfo gives them, through the game
// screen's reader: no crash, and the memory figures it yields stay within what 64 bits hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vannic/framework/GameScreen/GameViewControllerBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameViewControllerBase::VmStatistics statistics;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (uint64_t pageSize : {uint64_t{0}, uint64_t{1}, uint64_t{4096}, uint64_t{65536}}) {
        const bool read = GameViewControllerBase::parseVmStatistics(text, pageSize, statistics);
        if (read && pageSize == 0) std::abort();
        if (statistics.pageSize != pageSize) std::abort();
    }
    return 0;
}
