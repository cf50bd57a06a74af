#include "vannic/lumora/Board/RandomDraws.h"

#include <optional>
#include <random>

#include "base/platform/foundation/Random.h"

namespace {
std::optional<std::mt19937>& generator() {
    static std::optional<std::mt19937> engine;
    return engine;
}
}  // namespace

uint32_t RandomDraws::next() {
    auto& engine = generator();
    if (!engine) engine.emplace(gameRandomUInt32());
    return static_cast<uint32_t>((*engine)());
}

void RandomDraws::seed(uint32_t seed) { generator().emplace(seed); }
