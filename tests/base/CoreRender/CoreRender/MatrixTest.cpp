// The render core's matrix operations against GLM on random inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/CoreRender/CoreRender/CRMath.h"

namespace {

CRMatrix4 fromGlm(const glm::mat4& g) {
    CRMatrix4 m;
    std::memcpy(m.data, glm::value_ptr(g), sizeof m.data);  // both column-major
    return m;
}

void expectNear(const CRMatrix4& m, const glm::mat4& g, const char* what) {
    const float* expected = glm::value_ptr(g);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.data[i], expected[i], 1e-6 * std::max(1.0f, std::fabs(expected[i]))) << what << " element " << i;
}

struct Random {
    std::mt19937 engine{20240613};
    float operator()(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine); }
    glm::mat4 matrix() {
        glm::mat4 g;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) g[c][r] = (*this)(-2, 2);
        return g;
    }
};

}  // namespace

TEST(CRMatrix4, AgreesWithGlmOnRandomInputs) {
    Random random;
    for (int round = 0; round < 200; ++round) {
        const glm::mat4 g = random.matrix(), h = random.matrix();
        const float x = random(-5, 5), y = random(-5, 5), z = random(-5, 5);
        const float angle = random(-360, 360);

        CRMatrix4 m = fromGlm(g);
        m.translate(x, y, z);
        expectNear(m, glm::translate(g, glm::vec3(x, y, z)), "translate");

        m = fromGlm(g);
        m.scale(x, y, z);
        expectNear(m, glm::scale(g, glm::vec3(x, y, z)), "scale");

        m = fromGlm(g);
        m.rotate(angle, x, y, z);
        expectNear(m, glm::rotate(g, angle * 0.017453292f, glm::vec3(x, y, z)), "rotate");

        m = fromGlm(g);
        expectNear(m.product(fromGlm(h)), g * h, "product");
        m.multiply(fromGlm(h));
        expectNear(m, g * h, "multiply");

        const float near = random(0.1f, 2), far = near + random(1, 50);
        m = fromGlm(g);
        m.frustum(-1.5f, 2, -1, 1.25f, near, far);
        expectNear(m, g * glm::frustum(-1.5f, 2.0f, -1.0f, 1.25f, near, far), "frustum");
        m = fromGlm(g);
        m.ortho(-3, 4, -2, 5, near, far);
        expectNear(m, g * glm::ortho(-3.0f, 4.0f, -2.0f, 5.0f, near, far), "ortho");

        // The inverse times the matrix is the identity; GLM's inverse is the same within
        // float precision scaled by the condition of the matrix.
        m = fromGlm(g);
        m.inverse();
        const glm::mat4 identity = g * glm::make_mat4(m.data);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-3) << "inverse";

        CRVertex point{x, y, z}, direction{x, y, z};
        fromGlm(g).transformPoint(point);
        const glm::vec4 h4 = g * glm::vec4(x, y, z, 1);
        if (std::fabs(h4.w) > 1e-2f) {
            EXPECT_NEAR(point.x, h4.x / h4.w, 1e-3 * std::max(1.0f, std::fabs(h4.x / h4.w)));
        }
        fromGlm(g).transformVector(direction);
        const glm::vec3 d = glm::mat3(g) * glm::vec3(x, y, z);
        EXPECT_NEAR(direction.y, d.y, 1e-5 * std::max(1.0f, std::fabs(d.y)));
    }
}

TEST(CRMatrix4, KnownValues) {
    CRMatrix4 m;
    m.setIdentity();
    m.frustum(-1, 1, -1, 1, 1, 10);
    EXPECT_FLOAT_EQ(m.data[0], 1);
    EXPECT_FLOAT_EQ(m.data[5], 1);
    EXPECT_FLOAT_EQ(m.data[10], -11.0f / 9);
    EXPECT_FLOAT_EQ(m.data[11], -1);
    EXPECT_FLOAT_EQ(m.data[14], -20.0f / 9);
    EXPECT_FLOAT_EQ(m.data[15], 0);

    m.setIdentity();
    m.translate(1, 2, 3);
    m.scale(2, 2, 2);
    EXPECT_EQ((std::vector<float>(m.data + 12, m.data + 16)), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_EQ(m.data[0], 2);
    EXPECT_EQ(m.data[10], 2);

    m.setIdentity();
    m.rotate(90, 0, 0, 1);
    CRVertex v{1, 0, 0};
    m.transformPoint(v);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);

    const CRMatrix4 before = m;
    m.rotate(0, 0, 0, 1);
    m.rotate(30, 0, 0, 0);
    EXPECT_EQ(std::memcmp(before.data, m.data, sizeof m.data), 0);

    CRMatrix4 singular;
    singular.setIdentity();
    singular.data[5] = 0;
    const CRMatrix4 kept = singular;
    singular.inverse();
    EXPECT_EQ(std::memcmp(kept.data, singular.data, sizeof kept.data), 0);

    CRMatrix4 projective;
    projective.setZero();
    CRVertex p{3, 4, 5};
    projective.transformPoint(p);  // w = 0: unchanged
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.z, 5);
}

TEST(CRVertex, Operations) {
    CRVertex v{1, 0, 0};
    v.rotateAboutZ(90);  // clockwise seen from +z
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, -1, 1e-6);
    CRVertex w{0, 1, 0};
    w.rotateAboutX(90);
    EXPECT_NEAR(w.z, 1, 1e-6);
    CRVertex u{0, 0, 1};
    u.rotateAboutY(90);
    EXPECT_NEAR(u.x, 1, 1e-6);

    EXPECT_EQ((CRVertex{1, 0, 0}.angleTo(CRVertex{0, 0, 0})), 0.0f);
    EXPECT_NEAR((CRVertex{1, 0, 0}.angleTo(CRVertex{0, 2, 0})), 1.5707963f, 1e-6);
    CRVertex zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_FALSE(std::isnan(zero.x));
    CRVertex n{3, 4, 0};
    n.normalize();
    EXPECT_FLOAT_EQ(n.length(), 1);
    EXPECT_FLOAT_EQ((CRVertex{1, 2, 3}.distanceTo(CRVertex{4, 6, 3})), 5);
    const CRVertex c = CRVertex{1, 0, 0}.cross(CRVertex{0, 1, 0});
    EXPECT_EQ(c.z, 1);
}

TEST(CRTransform, StartsAsTheIdentityAndDirty) {
    CRTransform t;
    EXPECT_TRUE(t.dirty);
    EXPECT_TRUE(t.inverseDirty);
    EXPECT_FALSE(t.needCalculate);
    EXPECT_EQ(t.scaleY, 1);
    EXPECT_EQ(t.matrix.data[15], 1);
    EXPECT_EQ(t.matrix.data[12], 0);
    EXPECT_EQ(t.inverse, nullptr);
}
