#include "vannic/framework/Board/BoardRandom.h"

#include <random>

#include "base/platform/foundation/Random.h"

namespace board_detail {

namespace {
std::mt19937& generator() {
    static std::mt19937 engine(::gameRandomUInt32());
    return engine;
}
}  // namespace

uint32_t randomUInt32() { return static_cast<uint32_t>(generator()()); }

void seedRandom(uint32_t seed) { generator().seed(seed); }

}  // namespace board_detail
