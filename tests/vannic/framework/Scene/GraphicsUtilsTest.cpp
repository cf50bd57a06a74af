// Ground quads, flips, seams, visible parts, nine-slice frames and the small curves, against
// hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/GraphicsUtils.h"
#include "vannic/framework/Scene/Model3D.h"

namespace {

using Corners = std::array<std::array<float, 3>, 4>;
using Coords = std::array<float, 4>;

Corners corners(const InterleavedQuad q) {
    Corners out;
    for (int i = 0; i < 4; ++i) out[i] = {q[i].x, q[i].y, q[i].z};
    return out;
}
Coords us(const InterleavedQuad q) { return {q[0].u, q[1].u, q[2].u, q[3].u}; }
Coords vs(const InterleavedQuad q) { return {q[0].v, q[1].v, q[2].v, q[3].v}; }

TEST(GraphicsUtilsTest, FlippedCentredQuadOnTheGround) {
    InterleavedQuad q{};
    GraphicsUtils::makeVerticallyFlippedCenteredQuad(q, 4, 2);
    EXPECT_EQ(corners(q), (Corners{{{-2, 0, -1}, {2, 0, -1}, {2, 0, 1}, {-2, 0, 1}}}));
    EXPECT_EQ(us(q), (Coords{0, 1, 1, 0}));
    EXPECT_EQ(vs(q), (Coords{0, 0, 1, 1}));

    GraphicsUtils::makeQuad(q, 4, 2);
    EXPECT_EQ(corners(q), (Corners{{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}}}));
    EXPECT_EQ(vs(q), (Coords{1, 1, 0, 0}));
    // Anything but exactly 0 flips to 0.
    q[0].v = 0.25f;
    GraphicsUtils::verticallyFlipQuadTexture(q);
    EXPECT_EQ(vs(q), (Coords{0, 0, 1, 1}));

    GraphicsUtils::makeCenteredQuad(q, 4, 2);
    GraphicsUtils::addQuadTextureSeam(q, 0.01f);
    EXPECT_EQ(us(q), (Coords{0.01f, 0.99f, 0.99f, 0.01f}));
    EXPECT_EQ(vs(q), (Coords{0.99f, 0.99f, 0.01f, 0.01f}));

    GraphicsUtils::makeCenteredQuad(q, {10, 1, 20}, 2, 2, 1, 2, 3, 4);
    EXPECT_EQ(corners(q)[2], (std::array<float, 3>{11, 1, 21}));
    EXPECT_EQ((std::array<int, 4>{q[3].r, q[3].g, q[3].b, q[3].a}), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(GraphicsUtilsTest, VisiblePartOfAnImage) {
    InterleavedQuad q{};
    GraphicsUtils::makeQuad(q, 4, 2, 256, 256, 128, 64);
    EXPECT_EQ(us(q), (Coords{0.25f, 0.75f, 0.75f, 0.25f}));
    EXPECT_EQ(vs(q), (Coords{0.625f, 0.625f, 0.375f, 0.375f}));

    GraphicsUtils::makeQuad(q, 2, 256, 256, 128, 64);
    EXPECT_EQ(corners(q)[2], (std::array<float, 3>{2, 0, 1}));
    GraphicsUtils::makeCenteredQuad(q, 2, 256, 256, 128, 64);
    EXPECT_EQ(corners(q)[2], (std::array<float, 3>{1, 0, 0.5f}));
    EXPECT_EQ(us(q), (Coords{0.25f, 0.75f, 0.75f, 0.25f}));

    GraphicsUtils::makeQuad(q, 1, 1, 64, 32, 64, 32);
    EXPECT_EQ(us(q), (Coords{0, 1, 1, 0}));
    EXPECT_EQ(vs(q), (Coords{1, 1, 0, 0}));
}

TEST(GraphicsUtilsTest, QuadConversionAndCornerExchange) {
    InterleavedQuad q{};
    GraphicsUtils::makeQuad(q, 4, 2);
    const uint8_t alphas[4] = {0, 255, 255, 254};
    for (int i = 0; i < 4; ++i) q[i].a = alphas[i];
    const Quad quad = GraphicsUtils::quadFromVertices(q, {1, 2, 3});
    EXPECT_EQ(xyz(quad.vertex[1]), (std::array<float, 3>{5, 2, 3}));
    EXPECT_EQ(quad.v[0], 1);
    EXPECT_FLOAT_EQ(quad.alpha, 191);

    q[0].u = 0.5f;
    GraphicsUtils::correctVertices(q);
    EXPECT_EQ(corners(q), (Corners{{{0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}}}));
    EXPECT_EQ(q[0].u, 0.5f);
}

TEST(GraphicsUtilsTest, NineSliceReadsTheTextureInQuarters) {
    struct Expected {
        float x1, z1, x2, z2, u1, v1, u2, v2;
    };
    // 10 x 6, edge 1, no seam: the table of pieces in the order they are added.
    const Expected pieces[9] = {
        {0, 0, 1, 1, 0, 1, 0.5f, 0.5f},     {1, 0, 9, 1, 0.5f, 1, 1, 0.5f},     {9, 0, 10, 1, 0.5f, 1, 0, 0.5f},
        {0, 1, 1, 5, 1, 0.5f, 0.5f, 0},     {0, 5, 1, 6, 0, 0.5f, 0.5f, 1},     {1, 5, 9, 6, 0.5f, 0.5f, 1, 1},
        {9, 5, 10, 6, 0.5f, 0.5f, 0, 1},    {9, 1, 10, 5, 0.5f, 0.5f, 1, 0},    {1, 1, 9, 5, 0, 0, 0.5f, 0.5f},
    };
    Model3D frame(0);
    GraphicsUtils::addNineSliceToModel3D(&frame, 10, 6, 0, 1);
    ASSERT_EQ(frame.vertexCount(), 9 * 6);
    for (int i = 0; i < 9; ++i) {
        const CRInterleavedVertex* v = frame.vertices() + 6 * i;  // a, b, c, a, c, d
        const Expected& e = pieces[i];
        EXPECT_EQ((std::array<float, 5>{v[0].x, v[0].z, v[0].u, v[0].v, v[0].y}), (std::array<float, 5>{e.x1, e.z1, e.u1, e.v1, 0})) << i;
        EXPECT_EQ((std::array<float, 4>{v[2].x, v[2].z, v[2].u, v[2].v}), (std::array<float, 4>{e.x2, e.z2, e.u2, e.v2})) << i;
        EXPECT_EQ(v[1].a, 1);
    }
    Model3D open(0);
    GraphicsUtils::addNineSliceToModel3D(&open, 10, 6, 0, 1, true);
    EXPECT_EQ(open.vertexCount(), 8 * 6);

    // A seam moves each texture end toward the other, whichever way round they are.
    Model3D seamed(0);
    GraphicsUtils::addGroundQuadWithRect(makeRect(0, 0, 1, 1), &seamed, makeRect(0.5, 1, 0, 0.5), 0.125f);
    const CRInterleavedVertex* v = seamed.vertices();
    EXPECT_EQ((std::array<float, 4>{v[0].u, v[0].v, v[2].u, v[2].v}), (std::array<float, 4>{0.375f, 0.875f, 0.125f, 0.625f}));
}

TEST(GraphicsUtilsTest, EaseInOutAndDistance) {
    EXPECT_NEAR(GraphicsUtils::easeInOut(0), 1 / (1 + std::exp(6.0)), 1e-7);
    EXPECT_NEAR(GraphicsUtils::easeInOut(0), 0.0025, 1e-4);
    EXPECT_EQ(GraphicsUtils::easeInOut(0.5f), 0.5f);
    EXPECT_NEAR(GraphicsUtils::easeInOut(1), 0.9975, 1e-4);
    EXPECT_EQ(GraphicsUtils::distanceFrom({0, 0}, {3, 4}), 5);
}

}  // namespace
