#include "vannic/framework/BoardObjects/ProceduralLandRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <string>

#include "base/PAL/StringUtilPal.h"
#include "vannic/framework/Board/Expansion.h"

namespace procedural_land {

namespace {
int32_t hashedSeed(int32_t version, int32_t expansionId, int32_t userId) {
    const std::string message = std::to_string(version) + std::to_string(expansionId) + "expansion" + "var1" + "var2";
    const std::array<uint8_t, 32> d = hmacSha256(std::to_string(userId), message);
    return static_cast<int32_t>(d[0] + (uint32_t{d[2]} << 8) + (uint32_t{d[4]} << 16) + (uint32_t{d[6] & 0x7Fu} << 24));
}
}  // namespace

int32_t randomSeed(int32_t version, int32_t expansionId, int32_t userId) {
    // The land asks again for every expansion on each rebuild; the digest is the costly part.
    static std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> known;
    const auto key = std::make_tuple(version, expansionId, userId);
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() >= 4096) known.clear();
    const int32_t seed = hashedSeed(version, expansionId, userId);
    known.emplace(key, seed);
    return seed;
}

int32_t syncedRandom(int32_t min, int32_t max, int32_t seed) {
    const int64_t s = seed < 0 ? -int64_t{seed} - 1 : seed;
    const int64_t span = int64_t{max} - min + 1;
    return span > 0 ? static_cast<int32_t>(min + s % span) : min;
}

uint64_t foliageOverlayKey(int32_t x, int32_t z, int32_t seed, uint64_t count) {
    // A negative sum wraps as an unsigned number, the same on every device.
    const uint64_t sum = static_cast<uint64_t>(int64_t{x} + z + seed % 2);
    return 1 + (count ? sum % count : sum);
}

std::vector<Ref<Expansion>> expansionsWithSigns(std::vector<Ref<Expansion>> next) {
    // Ascending -z / |(x, z)|, with the half of negative x moved past 1: one turn around
    // the origin. An expansion at the origin has no angle and sorts first.
    auto sweep = [](const Expansion& e) {
        const double length = std::hypot(double(e.x()), double(e.z()));
        const double key = length > 0 ? -e.z() / length : -2;
        return e.x() < 0 ? 2 - key : key;
    };
    std::stable_sort(next.begin(), next.end(), [&](const Ref<Expansion>& a, const Ref<Expansion>& b) { return sweep(*a) < sweep(*b); });
    std::vector<Ref<Expansion>> signed_;
    int32_t counted = 0;
    for (const Ref<Expansion>& e : next) {
        if (e->neverHasSign()) continue;
        if (counted % 3 == 0 || e->hasSign()) signed_.push_back(e);
        ++counted;
    }
    return signed_;
}

}  // namespace procedural_land
