#pragma once
// Pixel probes for the drawing tests: colours compared per channel with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"

inline std::string describe(const Rgba8& p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) + ")";
}

inline ::testing::AssertionResult near(const Rgba8& actual, const Rgba8& expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    // Colour channels of an almost transparent pixel say nothing.
    const bool colourCounts = expected.a > 8;
    if (off(actual.a, expected.a) || (colourCounts && (off(actual.r, expected.r) || off(actual.g, expected.g) ||
                                                       off(actual.b, expected.b)))) {
        return ::testing::AssertionFailure() << describe(actual) << " is not " << describe(expected);
    }
    return ::testing::AssertionSuccess();
}

inline constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

inline Ref<UIColor> colour(const Rgba8& c) {
    return UIColor::colorWithRed(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
}
