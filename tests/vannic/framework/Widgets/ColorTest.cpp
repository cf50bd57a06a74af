// Colours from texts and platform colours, and the timing functions.

#include <gtest/gtest.h>

#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Widgets/drawing/Color.h"
#include "vannic/framework/Widgets/drawing/TimingFunctions.h"

namespace {

struct ColorTextCase {
    const char* text;
    Drawing::Color expected;
};

TEST(WidgetColorTest, ParsesLayoutTexts) {
    const ColorTextCase cases[] = {
        {"RGBA(255,128,0,255)", {1, 128 / 255.0f, 0, 1}},
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#00FF00", {0, 0, 1, 0}},
        {"#0x10203040", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f}},
        {"Black", {0, 0, 0, 1}},
        {"White", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"teal", {0, 0, 0, 1}},
        {"", {0, 0, 0, 1}},
        {"RGBA(256,-1,0,0)", {0, 1, 0, 0}},
        {"RGBA( 1, 2,3,4)", {1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f}},
        // Components a broken text does not give stay at opaque black's.
        {"RGBA(1,2", {1 / 255.0f, 2 / 255.0f, 0, 1}},
        {" RGBA(9,9,9,9)", {0, 0, 0, 1}},
        {"RGBA(99999999999999999999999,5,5,5)", {0, 0, 0, 1}},
        {"#", {0, 0, 0, 1}},
        {"#zz", {0, 0, 0, 1}},
        {"x#FF0000FF", {0, 0, 0, 1}},
    };
    for (const ColorTextCase& c : cases) EXPECT_EQ(Drawing::parseColor(c.text), c.expected) << c.text;
}

TEST(WidgetColorTest, PlatformColoursTruncateToSteps) {
    const Ref<UIColor> red = UIColor::colorWithRed(0.5f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Drawing::Q7UIColor(red.get()), (Drawing::Color{127 / 255.0f, 1, 0, 1}));
    const Ref<UIColor> grey = UIColor::colorWithWhite(1.0f, 0.25f);
    EXPECT_EQ(Drawing::Q7UIColor(grey.get()), (Drawing::Color{1, 1, 1, 63 / 255.0f}));
    EXPECT_EQ(Drawing::Q7UIColor(nullptr), (Drawing::Color{0, 0, 0, 1}));
    const Ref<UIColor> bright = UIColor::colorWithRed(2.0f, 0, 0, 1);
    EXPECT_EQ(Drawing::Q7UIColor(bright.get()).red, 2.0f);
}

struct TimingCase {
    Drawing::TimingFunction function;
    float t, expected;
};

TEST(WidgetTimingFunctionTest, QuadraticCurvesFromTwoToSix) {
    // From 2 to 6 (b - a = 4); the values follow from t by hand.
    const TimingCase cases[] = {
        {glAnimatorInterpolateLinear, 0.25f, 3.0f},
        {glAnimatorInterpolateEaseInQuad, 0.5f, 3.0f},
        {glAnimatorInterpolateEaseOutQuad, 0.5f, 5.0f},
        {glAnimatorInterpolateEaseInOutQuad, 0.25f, 2.5f},
        {glAnimatorInterpolateEaseInOutQuad, 0.5f, 4.0f},
        {glAnimatorInterpolateEaseInOutQuad, 0.75f, 5.5f},
        {glAnimatorInterpolateEaseInOutQuad, 0.0f, 2.0f},
    };
    for (const TimingCase& c : cases) EXPECT_FLOAT_EQ(c.function(c.t, 2, 6), c.expected) << c.t;
    for (Drawing::TimingFunction f : {glAnimatorInterpolateLinear, glAnimatorInterpolateEaseInQuad,
                                      glAnimatorInterpolateEaseOutQuad, glAnimatorInterpolateEaseInOutQuad})
        EXPECT_EQ(f(1.0f, 0.1f, 0.7f), 0.7f);
}

}  // namespace
