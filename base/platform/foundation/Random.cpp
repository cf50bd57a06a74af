#include "base/platform/foundation/Random.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <sys/random.h>

#include "base/platform/foundation/Log.h"

namespace {
// SplitMix64 over a shared counter.
uint32_t splitMix(std::atomic<uint64_t>& state) {
    uint64_t z = state.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Used only when the kernel gives no random bytes (a kernel without getrandom(2)), so
// that callers still get varying numbers instead of a constant.
uint32_t fallbackRandom() {
    static std::atomic<uint64_t> state{static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return splitMix(state);
}

std::atomic<bool> gameFixed{false};
std::atomic<uint64_t> gameState{0};

uint32_t uniform(uint32_t bound, uint32_t (*draw)()) {
    if (bound < 2) return 0;
    // Values below 2^32 mod bound would make the low results more likely: draw again.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
        uint32_t r = draw();
        if (r >= threshold) return r % bound;
    }
}
}  // namespace

uint32_t randomUInt32() {
    uint32_t value = 0;
    for (;;) {
        ssize_t n = getrandom(&value, sizeof value, 0);
        if (n == static_cast<ssize_t>(sizeof value)) return value;
        if (n < 0 && errno != EINTR) {
            static std::atomic<bool> reported{false};
            if (!reported.exchange(true)) LOG_DIAG("getrandom failed (errno %d); using a weaker generator", errno);
            return fallbackRandom();
        }
    }
}

uint32_t randomUniform(uint32_t bound) { return uniform(bound, randomUInt32); }

uint32_t gameRandomUInt32() { return gameFixed.load(std::memory_order_acquire) ? splitMix(gameState) : randomUInt32(); }

uint32_t gameRandomUniform(uint32_t bound) { return uniform(bound, gameRandomUInt32); }

void fixGameRandomness(uint32_t seed) {
    gameState.store(seed, std::memory_order_relaxed);
    gameFixed.store(true, std::memory_order_release);
}

bool gameRandomnessFixed() { return gameFixed.load(std::memory_order_acquire); }
