#pragma once
// Distances, the price of finishing a timer early, the deterministic roll behind every
// chance outcome the server reproduces, and the pulsing factor of billboards.

#include <cstdint>
#include <limits>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/String.h"

class MathUtil {
public:
    MathUtil() = delete;

    // Squares summed in double precision, root taken in single.
    static float distanceBetweenPoint1(const Point& point1, const Point& point2);
    // Server units to board cells: (x / 120 + 5, y / 120 + 5).
    static Point convertPointToFarmPoint(const Point& point);

    // The premium-currency price of finishing a timer now: each whole interval that has
    // passed takes one n-th of the base cost off, a started interval counts in full.
    // Computed exactly as the server computes it (double precision, so ceil(29/7*7) is 30).
    static long long proratedFertilizeCost(long long fertilizeTime, float baseFertilizeCost, double secondsToMaturity,
                                           int timeInterval);
    // As above with the seconds left taken from the start time and now (server seconds);
    // a start in the future counts as no time elapsed.
    static long long proratedFertilizeCost(long long fertilizeTime, float baseFertilizeCost, int startTime, int now,
                                           int timeInterval);
    static long long proratedFertilizeCostForMaturity(long long fertilizeTime, float baseFertilizeCost, int startTime,
                                                      int now, int timeInterval);

    // HMAC-SHA256 of the text (up to its first zero byte) keyed by the seed's decimal
    // text, folded to 31 bits from digest bytes 7 (low 7 bits), 5, 3 and 2. The server
    // reproduces every roll from the same text and seed, so the fold is fixed.
    static int computeHash(const String& text, int theSeed);

    // 0 at x = 0, 1 at x = 1, 0 again at x = 2 (period 2).
    static float transcendentalFactor(float x);

    // a + b, a - b and a * b held at the type's limits: amounts from the server must not wrap.
    static int64_t saturatingAdd(int64_t a, int64_t b) {
        int64_t result;
        if (!__builtin_add_overflow(a, b, &result)) return result;
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    static int64_t saturatingSubtract(int64_t a, int64_t b) {
        int64_t result;
        if (!__builtin_sub_overflow(a, b, &result)) return result;
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    static int64_t saturatingMultiply(int64_t a, int64_t b) {
        int64_t result;
        if (!__builtin_mul_overflow(a, b, &result)) return result;
        return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
};
