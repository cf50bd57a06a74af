#include "vannic/framework/Animation/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void expectNear(const Point& actual, const Point& expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CurveTest, BezierCurvesFollowTheirDegreeAndExtrapolate) {
    struct Case {
        std::vector<Point> control;
        float t;
        Point expected;
    };
    const Case cases[] = {
        {{{0, 0}, {4, 2}}, 0.5f, {2, 1}},
        // (1/4)·0 + (1/2)·(2, 4) + (1/4)·(4, 0)
        {{{0, 0}, {2, 4}, {4, 0}}, 0.5f, {2, 2}},
        // (1/8)·0 + (3/8)·(0, 10) + (3/8)·(10, 10) + (1/8)·(10, 0)
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0.5f, {5, 7.5}},
        // t = 2: weights -1, 6, -12, 8
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2.0f, {-120 + 80, 60 - 120}},
        // One or five points: no interpolator.
        {{{3, 3}}, 0.5f, {0, 0}},
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 0.5f, {0, 0}},
    };
    for (const Case& c : cases) {
        BezierCurve curve(c.control.data(), static_cast<int>(c.control.size()));
        expectNear(curve.lerp(c.t), c.expected);
        EXPECT_EQ(curve.hasValidControlPointCount(), c.control.size() >= 2 && c.control.size() <= 4);
    }
}

TEST(CurveTest, SamplingWritesSegmentsPlusOnePoints) {
    const Point cubic[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    Point out[6];
    out[5] = {99, 99};
    EXPECT_EQ(BezierCurve(cubic, 4).curveVertices(out, 4), 4);
    expectNear(out[0], cubic[0]);
    expectNear(out[2], {5, 7.5});
    expectNear(out[4], cubic[3]);
    EXPECT_EQ(out[5], (Point{99, 99}));

    const Point line[] = {{0, 0}, {8, 4}};
    EXPECT_EQ(BezierCurve(line, 2).curveVertices(out, 4), 1);
    expectNear(out[3], {6, 3});

    out[0] = {99, 99};
    EXPECT_EQ(BezierCurve(cubic, 4).curveVertices(out, -3), -3);
    EXPECT_EQ(out[0], (Point{99, 99}));
    // No segments: one point at the start instead of a division by zero.
    EXPECT_EQ(BezierCurve(cubic, 4).curveVertices(out, 0), 0);
    expectNear(out[0], cubic[0]);
}

TEST(CurveTest, MoreThanFourPointsAreCutToFour) {
    const Point points[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    CubicBezierLerp lerp;
    lerp.setupWithControlPoints(points, 5);
    expectNear(lerp.lerp(1), {4, 0});
    lerp.setupWithControlPoints(nullptr, 2);
    expectNear(lerp.control(0), {1, 0});
}

TEST(CurveTest, PolynomialAndExponentFactors) {
    const Point ends[] = {{0, 0}, {10, 20}};
    struct Case {
        float t;
        double factor;
        Point actual;
    };
    const Case cases[] = {
        {0.5f, 0.25, PolynomialEaseInCurve(ends, 2, 2).lerp(0.5f)},
        {0.5f, 0.875, PolynomialEaseOutCurve(ends, 2, 3).lerp(0.5f)},
        // Even degree: (t - 1)^2 + 1, which is 2 at t 0.
        {0.0f, 2.0, PolynomialEaseOutCurve(ends, 2, 2).lerp(0.0f)},
        {0.5f, (std::exp(0.5) - 1) / (std::exp(1.0) - 1), ExponentCurve(ends, 2, 1).lerp(0.5f)},
        // Exponent 0: the straight line it tends to.
        {0.25f, 0.25, ExponentCurve(ends, 2, 0).lerp(0.25f)},
    };
    for (const Case& c : cases) expectNear(c.actual, {10 * c.factor, 20 * c.factor}, 1e-4);
}

TEST(CurveTest, ClockwiseSpiralCirclesInToItsCentre) {
    const Point points[] = {{10, 0}, {0, 0}};
    ClockwiseSpiralCurve spiral(points, 2, 1, 10);
    auto* sine = static_cast<SineLerp*>(spiral.lerp());
    EXPECT_EQ(sine->startQuadrant(), 1);
    EXPECT_EQ(sine->cachedXDirection(), 1);
    EXPECT_EQ(sine->cachedYDirection(), 1);
    expectNear(spiral.lerp(0), {10, 0});
    expectNear(spiral.lerp(0.25f), {0, 7.5});
    expectNear(spiral.lerp(1), {0, 0});
}

TEST(CurveTest, CircleDirectionsFollowTheStartQuadrant) {
    // P0 around the centre (0, 0): quadrants 1 to 4, y growing downwards.
    const Point starts[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    const int clockwise[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int q = 0; q < 4; ++q) {
        const Point points[] = {starts[q], {0, 0}};
        ClockwiseCircleLerp cw;
        cw.setupWithControlPoints(points, 2);
        CounterClockwiseCircleLerp ccw;
        ccw.setupWithControlPoints(points, 2);
        EXPECT_EQ(cw.startQuadrant(), q + 1);
        EXPECT_EQ(cw.cachedXDirection(), clockwise[q][0]);
        EXPECT_EQ(cw.cachedYDirection(), clockwise[q][1]);
        EXPECT_EQ(ccw.cachedXDirection(), -clockwise[q][0]);
        EXPECT_EQ(ccw.cachedYDirection(), -clockwise[q][1]);
    }
}

}  // namespace
