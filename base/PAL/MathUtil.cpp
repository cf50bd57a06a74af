// Built with -ffp-contract=off and without -ffast-math (see CMakeLists.txt): the prorated
// cost and the single-precision steps must round exactly as the server's arithmetic does.
#include "base/PAL/MathUtil.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/PAL/StringUtilPal.h"

namespace {

// Double to int as a truncating conversion, saturating instead of undefined behaviour;
// NaN (only from 0 / 0) counts as 0.
int truncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

float MathUtil::distanceBetweenPoint1(const Point& point1, const Point& point2) {
    const double dx = point2.x - point1.x, dy = point2.y - point1.y;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

Point MathUtil::convertPointToFarmPoint(const Point& point) { return Point{point.x / 120 + 5, point.y / 120 + 5}; }

long long MathUtil::proratedFertilizeCost(long long fertilizeTime, float baseFertilizeCost, double secondsToMaturity,
                                          int timeInterval) {
    const int intervals = truncateToInt(std::ceil(static_cast<double>(fertilizeTime) / timeInterval));
    if (intervals == 0) return 0;
    if (timeInterval < 1) return 1;
    const int cost = truncateToInt(
        std::ceil((static_cast<double>(baseFertilizeCost) / intervals) * (secondsToMaturity / timeInterval)));
    return cost < 0 ? 0 : cost;
}

long long MathUtil::proratedFertilizeCost(long long fertilizeTime, float baseFertilizeCost, int startTime, int now,
                                          int timeInterval) {
    long long elapsed = static_cast<long long>(now) - startTime;
    if (elapsed < 0) elapsed = 0;
    return proratedFertilizeCost(fertilizeTime, baseFertilizeCost, static_cast<double>(fertilizeTime - elapsed),
                                 timeInterval);
}

long long MathUtil::proratedFertilizeCostForMaturity(long long fertilizeTime, float baseFertilizeCost, int startTime,
                                                     int now, int timeInterval) {
    return proratedFertilizeCost(fertilizeTime, baseFertilizeCost, startTime, now, timeInterval);
}

int MathUtil::computeHash(const String& text, int theSeed) {
    const std::string key = std::to_string(theSeed);
    const char* message = text.c_str();
    const auto digest = hmacSha256(key, std::string_view(message, std::strlen(message)));
    return ((digest[7] & 0x7F) << 24) | (digest[5] << 16) | (digest[3] << 8) | digest[2];
}

float MathUtil::transcendentalFactor(float x) {
    const float s = std::sin(static_cast<float>(x * std::numbers::pi - 1.57079632679));
    return static_cast<float>((s + 1.0) * 0.5);
}
