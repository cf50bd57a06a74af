#include "vannic/framework/Animation/BezierCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(BezierCurveTest, SamplesEachDegreeAtHandValues) {
    struct Case {
        std::vector<Point> control;
        Point middle;  // t = 0.5
    };
    const Case cases[] = {
        {{{0, 0}, {4, 2}}, {2, 1}},
        // (1/4)·0 + (1/2)·(2, 4) + (1/4)·(4, 0)
        {{{0, 0}, {2, 4}, {4, 0}}, {2, 2}},
        // (1/8)·0 + (3/8)·(0, 8) + (3/8)·(8, 8) + (1/8)·(8, 0)
        {{{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {4, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> samples = BezierCurve(c.control).curveVertices(2);
        ASSERT_EQ(samples.size(), 3u);
        EXPECT_EQ(samples.front(), c.control.front());
        EXPECT_DOUBLE_EQ(samples[1].x, c.middle.x);
        EXPECT_DOUBLE_EQ(samples[1].y, c.middle.y);
        EXPECT_EQ(samples.back(), c.control.back());
    }
}

TEST(BezierCurveTest, CubicQuarterPoint) {
    // t = 1/4: weights 27/64, 27/64, 9/64, 1/64.
    const Point p = BezierCurve({{0, 0}, {64, 0}, {0, 64}, {64, 64}}).pointAt(0.25);
    EXPECT_DOUBLE_EQ(p.x, 27 + 1);
    EXPECT_DOUBLE_EQ(p.y, 9 + 1);
}

TEST(BezierCurveTest, RefusesOtherPointCountsAndSegmentCounts) {
    EXPECT_FALSE(BezierCurve({{1, 1}}).isValid());
    EXPECT_FALSE(BezierCurve({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}).isValid());
    EXPECT_TRUE(BezierCurve({{0, 0}, {1, 1}}).curveVertices(0).empty());
    EXPECT_TRUE(BezierCurve({{1, 1}}).curveVertices(4).empty());
    EXPECT_TRUE(BezierCurve(nullptr, 3).curveVertices(4).empty());
}

}  // namespace
