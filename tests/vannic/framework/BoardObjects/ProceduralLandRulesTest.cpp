// The generated land's per-player choices. Seeds checked with openssl, e.g.
//   printf 07expansionvar1var2 | openssl dgst -sha256 -hmac 12345
// and seed = d0 + 256 d2 + 65536 d4 + 2^24 (d6 & 0x7F) of the digest bytes.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/ProceduralLandRules.h"

namespace {

using namespace procedural_land;

TEST(ProceduralLandRules, SeedIsTheHmacOfVersionExpansionAndUser) {
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> cases{
        {0, 7, 12345, 705916462}, {0, 12, 987654321, 612861028}, {1, 3, 42, 982061091}};
    for (const auto& [version, expansion, user, seed] : cases)
        EXPECT_EQ(randomSeed(version, expansion, user), seed) << version << " " << expansion << " " << user;
}

TEST(ProceduralLandRules, SyncedRandomStaysInRange) {
    EXPECT_EQ(syncedRandom(1, 6, -1), 1);
    EXPECT_EQ(syncedRandom(1, 6, 13), 2);
    EXPECT_EQ(syncedRandom(5, 5, 123), 5);
    // The most negative seed and the widest range do not overflow.
    EXPECT_EQ(syncedRandom(0, 9, INT32_MIN), 7);  // 2^31 - 1 = ...47
    EXPECT_EQ(syncedRandom(INT32_MIN, INT32_MAX, -1), INT32_MIN);
}

TEST(ProceduralLandRules, FoliageKeyFollowsTheSeedsParity) {
    EXPECT_EQ(foliageOverlayKey(4, 9, 705916462, 3), 2u);  // even seed: 1 + 13 mod 3
    EXPECT_EQ(foliageOverlayKey(4, 9, 982061091, 3), 3u);  // odd seed
    EXPECT_EQ(foliageOverlayKey(4, 9, 1, 0), 15u);         // no table: past its end
    // A negative sum wraps as an unsigned 64-bit number: 2^64 - 3 = 18446744073709551613.
    EXPECT_EQ(foliageOverlayKey(-5, 2, 0, 7), 1 + 18446744073709551613ull % 7);
}

TEST(ProceduralLandRules, EveryThirdNextExpansionInSweepOrderGetsASign) {
    // Around the origin: straight ahead (+z) first, then towards +x, then -z, then -x.
    auto at = [](int32_t id, int32_t x, int32_t z, int32_t flags = 0) {
        Ref<Expansion> e = make<Expansion>();
        e->setId(id);
        e->setX(x);
        e->setZ(z);
        e->setFlags(flags);
        return e;
    };
    const std::vector<Ref<Expansion>> next{at(1, -600, 0, 0x10),      at(2, 0, 600),          at(3, 600, 600), at(4, 600, 0),
                                           at(5, 600, -600, 0x20), at(6, 0, -600),         at(7, -600, -600),
                                           at(8, -600, 600)};
    std::vector<int32_t> ids;
    for (const Ref<Expansion>& e : expansionsWithSigns(next)) ids.push_back(e->id());
    // Sweep order 2 3 4 (5 never) 6 7 1 8: counted 2 3 4 6 7 1 8 -> every third is 2, 6, 8;
    // 1 asks for one.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 6, 1, 8}));
}

}  // namespace
