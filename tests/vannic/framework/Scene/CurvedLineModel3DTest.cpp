// The curved ribbon: how much of it is built, its texture coordinates and its mitred corners,
// checked against hand computations of the sampled curve.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/CurvedLineModel3D.h"

namespace {

std::array<float, 5> xyzuv(const CRInterleavedVertex& v) { return {v.x, v.y, v.z, v.u, v.v}; }

// A straight line from (0, 0, 0) to (2, 0, 0) in two segments of length 1.
Ref<CurvedLineModel3D> straightLine() {
    const Vertex ends[2] = {{0, 0, 0}, {2, 0, 0}};
    return make<CurvedLineModel3D>(ends, 2, 2);
}

TEST(CurvedLineModel3DTest, SamplesTheCurveOnTheGround) {
    const Vertex control[3] = {{0, 5, 0}, {1, 5, 2}, {2, 5, 0}};
    CurvedLineModel3D line(control, 3, 2);
    ASSERT_EQ(line.lineVertices().size(), 3u);
    EXPECT_EQ(xyz(line.lineVertices()[1]), (std::array<float, 3>{1, 0, 1}));
    EXPECT_EQ(line.vertexCount(), 0);
    EXPECT_EQ(line.capacity(), 12u);
}

TEST(CurvedLineModel3DTest, LengthFractionCutsTheRibbon) {
    struct Case {
        float fraction;
        int quads;
        float lastEndX;  // x of the last quad's far end
    };
    const Case cases[] = {{0, 1, 0}, {0.5f, 2, 1}, {0.75f, 2, 1.5f}, {1, 2, 2}};
    for (const Case& c : cases) {
        Ref<CurvedLineModel3D> line = straightLine();
        line->setLengthPercentage(0.3f);  // a change, so the next setter rebuilds
        line->setLengthPercentage(c.fraction);
        ASSERT_EQ(line->vertexCount(), 6 * c.quads) << c.fraction;
        const CRInterleavedVertex* last = line->vertices() + 6 * (c.quads - 1);
        // Corners a, b, c, a, c, d: c and d are the far end.
        EXPECT_FLOAT_EQ(last[2].x, c.lastEndX) << c.fraction;
        EXPECT_FLOAT_EQ(last[5].x, c.lastEndX) << c.fraction;
        // Ribbon width 0.1 even where the segment has no length left.
        EXPECT_FLOAT_EQ(std::fabs(last[2].z - last[5].z), 0.1f) << c.fraction;
    }
    Ref<CurvedLineModel3D> line = straightLine();
    line->setLengthPercentage(0.5f);
    const CRInterleavedVertex* zeroLength = line->vertices() + 6;
    EXPECT_FLOAT_EQ(zeroLength[0].x, 1);
    EXPECT_FLOAT_EQ(zeroLength[2].x, 1);
}

TEST(CurvedLineModel3DTest, TextureStretchesOrTilesPerWidth) {
    const Vertex ends[2] = {{0, 0, 0}, {1, 0, 0}};
    CurvedLineModel3D line(ends, 2, 1);
    line.setWidthAndTileTexture(0.1f, true);
    ASSERT_EQ(line.vertexCount(), 6);
    const CRInterleavedVertex* v = line.vertices();
    // a = (0, 0, -0.05), b = (0, 0, 0.05), c = (1, 0, 0.05), d = (1, 0, -0.05) seen from above
    // with n = (A.z - B.z, 0, B.x - A.x) = (0, 0, 1) scaled to 0.05.
    EXPECT_EQ(xyzuv(v[0]), (std::array<float, 5>{0, 0, -0.05f, 0, 0}));
    EXPECT_EQ(xyzuv(v[1]), (std::array<float, 5>{0, 0, 0.05f, 0, 1}));
    EXPECT_EQ(xyzuv(v[2]), (std::array<float, 5>{1, 0, 0.05f, 10, 1}));
    EXPECT_EQ(xyzuv(v[5]), (std::array<float, 5>{1, 0, -0.05f, 10, 0}));
    EXPECT_EQ(v[0].r + v[0].g + v[0].b + v[0].a, 4);

    line.setWidthAndTileTexture(0.1f, false);
    EXPECT_FLOAT_EQ(line.vertices()[2].u, 1);
}

TEST(CurvedLineModel3DTest, NegativeWidthIsZeroAndPositionMovesTheRibbon) {
    Ref<CurvedLineModel3D> line = straightLine();
    line->setPosition({10, 0, 20});
    line->setWidth(-3);
    EXPECT_EQ(line->width(), 0);
    ASSERT_EQ(line->vertexCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(line->vertices()[i].z, 20) << i;
        EXPECT_GE(line->vertices()[i].x, 10) << i;
    }
}

TEST(CurvedLineModel3DTest, RightAngleCornerSharesAnAveragedEdge) {
    // Quadratic (0,0), (1,2), (2,0) sampled at (0,0), (1,1), (2,0): a right angle at (1,1).
    const Vertex control[3] = {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}};
    CurvedLineModel3D line(control, 3, 2);
    line.setWidth(2);
    ASSERT_EQ(line.vertexCount(), 12);
    // n1 = (-1, 0, 1)/sqrt 2, n2 = (1, 0, 1)/sqrt 2; the shared edge is (n1 + n2)/2 = (0, 0, r).
    const float r = std::sqrt(0.5f);
    const std::array<float, 3> expected[2][4] = {
        {{r, 0, -r}, {-r, 0, r}, {1, 0, 1 + r}, {1, 0, 1 - r}},
        {{1, 0, 1 - r}, {1, 0, 1 + r}, {2 + r, 0, r}, {2 - r, 0, -r}},
    };
    const int cornerAt[4] = {0, 1, 2, 5};  // a, b, c, d in a, b, c, a, c, d
    for (int q = 0; q < 2; ++q)
        for (int c = 0; c < 4; ++c) {
            const CRInterleavedVertex& v = line.vertices()[6 * q + cornerAt[c]];
            EXPECT_NEAR(v.x, expected[q][c][0], 1e-6) << q << c;
            EXPECT_NEAR(v.z, expected[q][c][2], 1e-6) << q << c;
        }
}

TEST(CurvedLineModel3DTest, RefusesShapesItCannotSample) {
    const Vertex points[5] = {};
    const std::pair<int, int> shapes[] = {{1, 4}, {5, 4}, {2, 0}, {3, -1}};
    for (const auto& [count, segments] : shapes) {
        CurvedLineModel3D line(points, count, segments);
        EXPECT_TRUE(line.lineVertices().empty()) << count << " " << segments;
        line.refreshVertices();
        EXPECT_EQ(line.vertexCount(), 0);
    }
}

}  // namespace
