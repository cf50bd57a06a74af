#include "vannic/framework/Scene/SceneGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneGeometry, LinesMeetPlanesOnlyWhenTheEndsLieOnEitherSide) {
    const Plane ground{{0, 0, 0}, {0, 1, 0}};
    struct Case {
        Vertex start, end;
        bool hits;
    };
    for (const Case& c : {Case{{0, 5, 0}, {0, -5, 0}, true}, Case{{0, 5, 0}, {0, 0, 0}, false},  // an end on the plane
                          Case{{0, 5, 0}, {0, 1, 0}, false}, Case{{2, 3, 1}, {2, -1, 1}, true}}) {
        Vertex out{9, 9, 9};
        EXPECT_EQ((Line{c.start, c.end}.intersectPlane(ground, &out)), c.hits) << c.start.y << " " << c.end.y;
        if (c.hits) {
            EXPECT_NEAR(out.x, c.start.x, 1e-6);
            EXPECT_NEAR(out.y, 0, 1e-6);
        } else {
            EXPECT_EQ(out.x, 9);  // untouched
        }
    }
}

TEST(SceneGeometry, TrianglesAcceptPointsWithinTheEdgeMargin) {
    struct Case {
        float z;
        bool hits;
    };
    for (const Case& c : {Case{0.25f, true}, Case{-0.005f, true}, Case{-0.02f, false}}) {
        Triangle t;
        t.corner[0] = {0, 0, 0}, t.corner[1] = {1, 0, 0}, t.corner[2] = {0, 0, 1};
        Vertex out;
        EXPECT_EQ((Line{{0.5f, 1, c.z}, {0.5f, -1, c.z}}.intersectTriangle(t, &out)), c.hits) << c.z;
    }
    Triangle flat;  // zero area
    flat.corner[1] = {1, 0, 0}, flat.corner[2] = {2, 0, 0};
    Vertex out;
    EXPECT_FALSE((Line{{0.5f, 1, 0}, {0.5f, -1, 0}}.intersectTriangle(flat, &out)));
}

TEST(SceneGeometry, QuadsAreTestedAsTwoTrianglesAndReportTheOneHit) {
    Quad quad;
    quad.vertex[0] = {-0.5f, 0, -0.5f}, quad.vertex[1] = {0.5f, 0, -0.5f}, quad.vertex[2] = {0.5f, 0, 0.5f},
    quad.vertex[3] = {-0.5f, 0, 0.5f};
    Vertex out;
    Triangle hit;
    EXPECT_TRUE((Line{{0, 1, 0}, {0, -1, 0}}.intersectQuad(quad, &out, &hit)));
    // Near corner 3: only the second triangle (0, 2, 3) holds it.
    ASSERT_TRUE((Line{{-0.4f, 1, 0.4f}, {-0.4f, -1, 0.4f}}.intersectQuad(quad, &out, &hit)));
    EXPECT_EQ(hit.corner[1].x, 0.5f);
    EXPECT_EQ(hit.corner[2].x, -0.5f);
    EXPECT_EQ(hit.u[1], 1.0f);
    EXPECT_EQ(hit.v[2], 1.0f);
    EXPECT_FALSE((Line{{2, 1, 2}, {2, -1, 2}}.intersectQuad(quad, &out, &hit)));
}

TEST(SceneGeometry, QuaternionsColoursAndFrusta) {
    Quaternion q;
    q.setAxisAngle(0, 0, 1, 90);
    EXPECT_NEAR(q.z, 0.7071068f, 1e-6);
    EXPECT_NEAR(q.w, 0.7071068f, 1e-6);
    const Matrix4x4 m = q.toMatrix();
    EXPECT_NEAR(m.data[0], 0, 1e-6);
    EXPECT_NEAR(m.data[1], -1, 1e-6);
    EXPECT_NEAR(m.data[4], 1, 1e-6);
    EXPECT_NEAR(m.data[10], 1, 1e-6);
    Quaternion zero{0, 0, 0, 0};
    zero.normalize();
    EXPECT_EQ(zero.w, 0);

    EXPECT_EQ(Color(300, 0, 0, 255).r, 44);

    // glOrtho(-1, 1, -1, 1, -1, 10) looking down -z: the near plane is z = 1.
    Matrix4x4 projection, view;
    projection.setIdentity();
    projection.ortho(-1, 1, -1, 1, -1, 10);
    view.setIdentity();
    Frustum frustum;
    frustum.calculate(projection, view);
    EXPECT_TRUE(frustum.sphereInFrustum({0, 0, 1}, 1));
    EXPECT_FALSE(frustum.sphereInFrustum({0, 0, 1}, 0));
    EXPECT_TRUE(frustum.sphereInFrustum({0, 0, -5}, 0.1f));
    EXPECT_FALSE(frustum.sphereInFrustum({3, 0, -5}, 0.5f));
}

TEST(SceneGeometry, ProjectionDividesByTheEyeDepth) {
    Matrix4x4 view, projection;
    view.setIdentity();
    projection.setIdentity();
    projection.frustum(-1, 1, -1, 1, 1, 100);
    const int32_t viewport[4] = {0, 0, 200, 100};
    Vertex out{7, 7, 7};
    ASSERT_TRUE(projectVertexToScreen(view, projection, viewport, &out, 0, 0, -2));
    EXPECT_FLOAT_EQ(out.x, 100);
    EXPECT_FLOAT_EQ(out.y, 50);
    ASSERT_TRUE(projectVertexToScreen(view, projection, viewport, &out, 2, 2, -2));  // the frustum's corner at depth 2
    EXPECT_FLOAT_EQ(out.x, 200);
    EXPECT_FLOAT_EQ(out.y, 100);
    EXPECT_FALSE(projectVertexToScreen(view, projection, viewport, &out, 1, 1, 0));
    EXPECT_FLOAT_EQ(out.x, 200);  // untouched
}

}  // namespace
