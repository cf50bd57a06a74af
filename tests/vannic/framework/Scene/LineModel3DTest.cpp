// Ribbons along polylines on the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vannic/framework/Scene/LineModel3D.h"

namespace {

bool allFinite(const CRModel3D& model) {
    for (int32_t i = 0; i < model.count(); ++i) {
        const CRInterleavedVertex& v = model.vertices()[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.u)) return false;
    }
    return true;
}

TEST(LineModel3DTest, QuadsFollowTheLineAndBendAtCorners) {
    struct Case { std::vector<Vertex> points; int32_t vertices; } cases[] = {
        {{}, 0},
        {{{1, 0, 1}}, 0},                                   // under two points: nothing to build
        {{{0, 0, 0}, {2, 0, 0}}, 6},                        // one straight quad
        {{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 36},            // straight, four along the curve, straight
        {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 6},             // a repeated point draws no extra quad
    };
    for (const Case& c : cases) {
        LineModel3D line(c.points);
        line.refreshVertices();
        EXPECT_EQ(line.model3D().count(), c.vertices) << c.points.size();
        EXPECT_TRUE(allFinite(line.model3D()));
    }
}

TEST(LineModel3DTest, AStraightQuadSpansTheWidthAndRepeatsTheTexturePerWidth) {
    LineModel3D line({{0, 0, 0}, {2, 0, 0}});
    line.setPosition({10, 0, 0});
    line.refreshVertices();
    const CRInterleavedVertex* v = line.model3D().vertices();
    // S - a, S + a, E + b (then E - b): the perpendicular (0, 0, 2) scaled to 0.05 (by the
    // fast inverse square root, good to about 0.2%).
    EXPECT_NEAR(v[0].x, 10, 1e-5);
    EXPECT_NEAR(v[0].z, -0.05f, 2e-4);
    EXPECT_NEAR(v[1].z, 0.05f, 2e-4);
    EXPECT_NEAR(v[2].x, 12, 1e-5);
    EXPECT_NEAR(v[2].u, 20, 1e-3);  // 2 units / width 0.1
    EXPECT_EQ(v[1].v, 1);
    EXPECT_EQ(v[0].r, 1);

    line.setLengthPercentage(0.25f);  // refreshes: half a unit shown, u kept at the full end
    EXPECT_NEAR(line.model3D().vertices()[2].x, 10.5f, 1e-5);
    EXPECT_NEAR(line.model3D().vertices()[2].u, 20, 1e-3);
    line.setLengthPercentage(-1);  // 0: the first quad shortened to nothing
    EXPECT_EQ(line.model3D().count(), 6);
    EXPECT_NEAR(line.model3D().vertices()[2].x, 10, 1e-5);
    EXPECT_TRUE(allFinite(line.model3D()));
}

TEST(LineModel3DTest, SettersClampAndCornersDefaultToTwiceTheWidth) {
    LineModel3D line({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    EXPECT_FLOAT_EQ(line.controlPointOffset(), 0.2f);
    line.setWidth(-1);
    EXPECT_EQ(line.width(), 0);
    EXPECT_EQ(line.controlPointOffset(), 0);
    line.setLengthPercentage(3);
    EXPECT_EQ(line.lengthPercentage(), 1);
    line.setWidth(0.1f);
    // The corner curve starts 0.2 before the corner.
    EXPECT_NEAR(line.model3D().vertices()[2].x, 1.8f, 5e-3);
    line.setControlPointOffset(5);  // limited by the shorter neighbouring segment (2)
    EXPECT_NEAR(line.model3D().vertices()[2].x, 0, 5e-3);
}

}  // namespace
