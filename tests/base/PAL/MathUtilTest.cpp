#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "base/PAL/MathUtil.h"
#include "base/PAL/StringUtilPal.h"

namespace {

std::string hex(const std::array<uint8_t, 32>& digest) {
    std::string out;
    char two[3];
    for (uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

}  // namespace

// Expected digests were made with the OpenSSL command line, e.g.
//   printf '%s' '5790012024030112' | openssl dgst -sha256 -hmac 12345
// and the folds from those digests with
//   python3 -c "d=bytes.fromhex('<digest>');print(((d[7]&0x7f)<<24)|(d[5]<<16)|(d[3]<<8)|d[2])"
TEST(MathUtil, RollIsHmacSha256FoldedTo31Bits) {
    struct Case {
        const char* text;
        int seed;
        const char* digest;
        int roll;
    } cases[] = {
        {"5790012024030112", 12345, "a5a2849401c38118b1f903bf37323fa0693ccaf3d1678fb36820b28adddc467d", 415470724},
        {"", 1, "49f41477fa1bfc3b4792d5233b6a659f4bc1772692e9d5fe7db0624a300652eb", 991655700},
        {"loot:42", 7, "9598eefb02b80f6e374140e38b7a96cbf14b875fd48a8e791e297a94afa33336", 1857616878},
        {"abc", -5, "0c75bd815c36cce88016eb135e106b4215f6beb725401ab92c1757ba4a8c3a3e", 1748402621},
        {"h\xC3\xA9llo w\xC3\xB6rld", 2147483647, "eee5471a19a93e7f766dd4e00f0beda115393220d878d2fd4e803ad35a590095",
         2141788743},
        {"ab", 0, "e50d116ea3cfe7a47f190ede09cf040821be160d0f505361bd8d5a9977798a7c", 617573905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex(hmacSha256(std::to_string(c.seed), c.text)), c.digest);
        const int roll = MathUtil::computeHash(c.text, c.seed);
        EXPECT_EQ(roll, c.roll);
        EXPECT_GE(roll, 0);
    }
    // The message ends at the text's first zero byte.
    EXPECT_EQ(MathUtil::computeHash(String("ab\0cd", 5), 0), 617573905);
}

// RFC 4231 test cases 1, 2, 3 and 6 (a key longer than the block).
TEST(MathUtil, HmacSha256MatchesRfc4231) {
    struct Case {
        std::string key;
        std::string data;
        const char* digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(hmacSha256(c.key, c.data)), c.digest);
}

// Expected costs from IEEE double arithmetic as the server does it (python3:
// math.ceil((base / n) * (left / interval)) with n = int(math.ceil(full / interval))).
TEST(MathUtil, ProratedCostFollowsTheServersDoubleArithmetic) {
    struct Case {
        long long full;
        float base;
        double left;
        int interval;
        long long cost;
    } cases[] = {
        {3600, 10, 1800, 600, 5},
        {3600, 10, 1799, 600, 5},
        {3600, 10, 3600, 600, 10},
        {3601, 10, 3601, 600, 9},        // a started interval counts in full
        {3600, 10, 0, 600, 0},
        {3600, 10, -100, 600, 0},        // negative results become 0
        {3600, 10, 1800, 0, 1},          // no interval: 1
        {3600, 10, 1800, -5, 1},
        {0, 10, 100, 600, 0},            // no intervals at all: free
        {0, 10, 100, 0, 0},
        {4200, 29, 4200, 600, 30},       // (29 / 7) * 7 is just above 29 in double precision
        {6600, 25, 6600, 600, 26},       // (25 / 11) * 11 likewise
        {1500, 7, 1500, 60, 8},          // (7 / 25) * 25 likewise
        {4200, 29, 4199.5, 600, 29},
        {3600, 12.3f, 1750, 600, 6},     // the base cost is a float, widened exactly
        {604800, 33, 432001, 3600, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::proratedFertilizeCost(c.full, c.base, c.left, c.interval), c.cost)
            << c.full << " " << c.base << " " << c.left << " " << c.interval;
    }
}

TEST(MathUtil, ProratedCostFromStartTime) {
    EXPECT_EQ(MathUtil::proratedFertilizeCost(3600, 10, 1000, 2800, 600), 5);
    EXPECT_EQ(MathUtil::proratedFertilizeCostForMaturity(3600, 10, 1000, 2800, 600), 5);
    EXPECT_EQ(MathUtil::proratedFertilizeCost(3600, 10, 5000, 2800, 600), 10);  // now before the start
    EXPECT_EQ(MathUtil::proratedFertilizeCost(3600, 10, 0, 7200, 600), 0);      // long finished
    // Extreme server times do not overflow the elapsed time.
    EXPECT_EQ(MathUtil::proratedFertilizeCost(3600, 10, -2147483647 - 1, 2147483647, 600), 0);
}

TEST(MathUtil, PointsAndFactor) {
    EXPECT_FLOAT_EQ(MathUtil::distanceBetweenPoint1(Point{1, 1}, Point{4, 5}), 5.0f);
    const Point farm = MathUtil::convertPointToFarmPoint(Point{0, 0});
    EXPECT_EQ(farm.x, 5.0);
    EXPECT_EQ(farm.y, 5.0);
    const Point far = MathUtil::convertPointToFarmPoint(Point{240, -120});
    EXPECT_EQ(far.x, 7.0);
    EXPECT_EQ(far.y, 4.0);

    const float expected[][2] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}};
    for (const auto& e : expected) EXPECT_NEAR(MathUtil::transcendentalFactor(e[0]), e[1], 1e-6f) << e[0];
}
