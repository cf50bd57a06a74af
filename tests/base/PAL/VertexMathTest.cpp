// Points and matrices against GLM, an independent implementation of the same algebra.
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "base/PAL/Vertex.h"
#include "base/PAL/VertexModel.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

Matrix4x4 fromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    std::memcpy(m.data, glm::value_ptr(g), sizeof m.data);  // both column-major
    return m;
}

void expectNear(const Vertex& v, const glm::vec3& g, float tolerance = 1e-4f) {
    EXPECT_NEAR(v.x, g.x, tolerance);
    EXPECT_NEAR(v.y, g.y, tolerance);
    EXPECT_NEAR(v.z, g.z, tolerance);
}

// A camera-like chain: projection, view, model with rotation, scale and translation.
glm::mat4 sceneMatrix() {
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(3.5f, -2, 7));
    model = glm::rotate(model, glm::radians(33.0f), glm::normalize(glm::vec3(1, 2, 3)));
    model = glm::scale(model, glm::vec3(1.5f, 0.5f, 2));
    const glm::mat4 view = glm::lookAt(glm::vec3(10, 12, 14), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
    return projection * view * model;
}

const glm::vec3 kPoints[] = {{0, 0, 0}, {1, 2, 3}, {-4.25f, 0.5f, 9}, {100, -50, 0.125f}};

}  // namespace

TEST(VertexMath, TransformAgreesWithGlmProductAndPerspectiveDivide) {
    const glm::mat4 g = sceneMatrix();
    const Matrix4x4 m = fromGlm(g);
    for (const glm::vec3& p : kPoints) {
        const glm::vec4 h = g * glm::vec4(p, 1);
        Vertex v{p.x, p.y, p.z};
        matrix4x4TransformVertex(m, v);
        expectNear(v, glm::vec3(h) / h.w, 1e-4f * std::max(1.0f, glm::length(glm::vec3(h) / h.w)));
    }
}

TEST(VertexMath, RotateUsesOnlyTheUpperLeftBlock) {
    const glm::mat4 g = sceneMatrix();
    const Matrix4x4 m = fromGlm(g);
    for (const glm::vec3& p : kPoints) {
        Vertex v{p.x, p.y, p.z};
        matrix4x4RotateVertex(m, v);
        expectNear(v, glm::mat3(g) * p, 1e-3f);
    }
}

TEST(VertexMath, ThreeByThreeTransformAgreesWithGlm) {
    const glm::mat3 g(glm::vec3(1, 2, 3), glm::vec3(-4, 5, 0.5f), glm::vec3(7, -8, 9));  // columns
    Matrix3x3 m;
    std::memcpy(m.data, glm::value_ptr(g), sizeof m.data);
    for (const glm::vec3& p : kPoints) {
        Vertex v{p.x, p.y, p.z};
        matrix3x3TransformVertex(m, v);
        expectNear(v, g * p, 1e-3f);
    }
    matrix3x3SetZero(m);
    Vertex v{1, 2, 3};
    matrix3x3TransformVertex(m, v);
    expectNear(v, glm::vec3(0));
}

TEST(VertexMath, TransposeOfARotationIsItsInverse) {
    const glm::mat4 rotation = glm::rotate(glm::mat4(1), glm::radians(71.0f), glm::normalize(glm::vec3(-2, 1, 5)));
    Matrix4x4 m = fromGlm(rotation);
    matrix4x4Transpose(m);
    const glm::mat4 inverse = glm::inverse(rotation);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.data[i], glm::value_ptr(inverse)[i], 1e-5f) << "element " << i;

    // Turning a point with the matrix and then with its transpose gives the point back.
    const Matrix4x4 forward = fromGlm(rotation);
    Vertex v{3, -1, 2};
    matrix4x4RotateVertex(forward, v);
    matrix4x4RotateVertex(m, v);
    expectNear(v, glm::vec3(3, -1, 2));
}

TEST(VertexMath, TransposeSwapsEveryOffDiagonalPair) {
    const glm::mat4 g = sceneMatrix();
    Matrix4x4 m = fromGlm(g);
    matrix4x4Transpose(m);
    const glm::mat4 t = glm::transpose(g);
    EXPECT_EQ(0, std::memcmp(m.data, glm::value_ptr(t), sizeof m.data));
}

TEST(VertexMath, IdentityZeroAndCopy) {
    Matrix4x4 m = fromGlm(sceneMatrix());
    Matrix4x4 copy;
    EXPECT_EQ(&matrix4x4Copy(copy, m), &copy);
    EXPECT_EQ(0, std::memcmp(copy.data, m.data, sizeof m.data));
    EXPECT_EQ(&matrix4x4SetIdentity(m), &m);
    const glm::mat4 identity(1);
    EXPECT_EQ(0, std::memcmp(m.data, glm::value_ptr(identity), sizeof m.data));
    matrix4x4SetZero(m);
    for (float f : m.data) EXPECT_EQ(f, 0.0f);
}

TEST(VertexMath, TransformLeavesThePointWhenWIsZero) {
    Matrix4x4 m;
    matrix4x4SetIdentity(m);
    m.data[15] = 0;  // w = x·m3 + y·m7 + z·m11 + m15 = 0 for every point
    Vertex v{1.5f, -2, 3};
    matrix4x4TransformVertex(m, v);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
}

TEST(VertexMath, ProductsAgreeWithGlm) {
    const glm::vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-4, 5, 0.5f}}, {{0.1f, -7, 2}, {3, 3, -9}}};
    for (const auto& p : pairs) {
        const Vertex a{p[0].x, p[0].y, p[0].z}, b{p[1].x, p[1].y, p[1].z};
        expectNear(vertexCross(a, b), glm::cross(p[0], p[1]));
        EXPECT_NEAR(vertexDot(a, b), glm::dot(p[0], p[1]), 1e-4f);
        EXPECT_NEAR(vertexLength(a), glm::length(p[0]), 1e-4f);
        EXPECT_NEAR(vertexDistance(a, b), glm::distance(p[0], p[1]), 1e-4f);
        EXPECT_NEAR(vertexDistanceSquared(a, b), glm::dot(p[0] - p[1], p[0] - p[1]), 1e-3f);
    }
}

TEST(VertexMath, FastNormalizeIsWithinItsErrorOfTheTrueUnitVector) {
    Vertex v{3, 4, 0};
    vertexNormalize(v);
    EXPECT_NEAR(v.x, 0.5991f, 1e-4f);
    EXPECT_NEAR(v.y, 0.7988f, 1e-4f);
    EXPECT_EQ(v.z, 0.0f);

    for (const glm::vec3& p : {glm::vec3(1, 2, 3), glm::vec3(-0.001f, 0.002f, 0), glm::vec3(1e4f, -3e4f, 5)}) {
        Vertex n{p.x, p.y, p.z};
        vertexNormalize(n);
        const float length = vertexLength(n);
        EXPECT_LE(length, 1.0f);
        EXPECT_GT(length, 1.0f - 0.0018f);
        expectNear(n, glm::normalize(p), 0.0018f);

        Vertex scaled{p.x, p.y, p.z};
        vertexNormalizeToLength(scaled, 5);
        expectNear(scaled, glm::normalize(p) * 5.0f, 5 * 0.0018f);
    }

    // Bit-exact results of the fast inverse square root with the constant 0x5F3759D5, each step
    // rounded to single precision (worked out with python3's struct float32 packing);
    // the better-known 0x5F3759DF gives different bits for both.
    Vertex exact{3, 4, 0};
    vertexNormalize(exact);
    EXPECT_EQ(exact.x, 0x1.32b938p-1f);
    EXPECT_EQ(exact.y, 0x1.98f6f4p-1f);
    Vertex axis{100, 0, 0};
    vertexNormalize(axis);
    EXPECT_EQ(axis.x, 0x1.ff2936p-1f);

    Vertex zero{0, 0, 0};
    vertexNormalize(zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(VertexMath, EulerRotationAgreesWithGlmQuaternions) {
    const float angles[][3] = {{90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {30, -45, 60}, {370, 15, -200}};
    for (const auto& a : angles) {
        const glm::quat qx = glm::angleAxis(glm::radians(-a[0]), glm::vec3(1, 0, 0));
        const glm::quat qy = glm::angleAxis(glm::radians(-a[1]), glm::vec3(0, 1, 0));
        const glm::quat qz = glm::angleAxis(glm::radians(-a[2]), glm::vec3(0, 0, 1));
        // The matrix the game builds from q turns points by the inverse of q.
        const glm::quat q = glm::conjugate(glm::normalize(qx * qy * qz));
        for (const glm::vec3& p : kPoints) {
            Vertex v{p.x, p.y, p.z};
            vertexRotateByEulerAngles(v, a[0], a[1], a[2]);
            expectNear(v, q * p, 2e-4f * std::max(1.0f, glm::length(p)));
        }
    }
}

TEST(VertexMath, GridAndServerUnits) {
    struct Case {
        float x, z;
        int nx, nz;
        float expectX, expectZ;
    } cases[] = {
        {-0.3f, 0.3f, 2, 2, -0.5f, 0.0f},
        {0.3f, 1.74f, 2, 4, 0.0f, 1.5f},
        {-0.3f, 0.3f, 0, 2, -0.3f, 0.3f},  // a zero count changes nothing
        {-0.3f, 0.3f, 2, 0, -0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        Vertex v{c.x, 9, c.z};
        vertexSnapToGrid(v, c.nx, c.nz);
        EXPECT_FLOAT_EQ(v.x, c.expectX);
        EXPECT_FLOAT_EQ(v.z, c.expectZ);
        EXPECT_EQ(v.y, 9.0f);
    }

    Vertex v;
    vertexFromServerUnits(v, 240, 7, -360);
    EXPECT_EQ(v.x, 2.0f);
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v.z, -3.0f);
    Vertex copy;
    EXPECT_EQ(&vertexCopy(copy, v), &copy);
    EXPECT_EQ(copy.x, 2.0f);
}

TEST(VertexMath, VertexFieldsReflectAsTheirStructEncoding) {
    const FieldInfo* field = VertexObj::staticClassInfo().fieldNamed("vertex");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->typeEncoding, "{Vertex=fff}");
    EXPECT_EQ(field->kind, FieldKind::None);

    auto object = VertexObj::vertexObjWithVertex(Vertex{1, 2, 3});
    const Value boxed = valueForKey(*object, "vertex");
    ASSERT_NE(boxed.ptr<VertexObj>(), nullptr);
    EXPECT_EQ(boxed.ptr<VertexObj>()->vertex().z, 3.0f);

    EXPECT_TRUE(setValueForKey(*object, Value(VertexObj::vertexObjWithVertex(Vertex{4, 5, 6})), "vertex"));
    EXPECT_EQ(object->vertex().x, 4.0f);
    setValueForKey(*object, Value("not a point"), "vertex");  // a value of another kind clears it
    EXPECT_EQ(object->vertex().x, 0.0f);
}

TEST(VertexMath, VertexModelRefreshesItsPointOnlyWhenDirty) {
    auto model = make<VertexModel>();
    EXPECT_FALSE(model->isDirty());
    EXPECT_EQ(model->vertex().x, 0.0f);

    setValueForKey(*model, Value(1.5), "x");  // as the JSON parser sets fields
    model->setZ(-2);
    EXPECT_TRUE(model->isDirty());
    const Vertex& v = model->vertex();
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.z, -2.0f);
    EXPECT_FALSE(model->isDirty());

    EXPECT_EQ(ModelObjectManager::instance().classForKey("VertexModel"), &VertexModel::staticClassInfo());
    EXPECT_EQ(ModelObject::mutableDictionaryTypes(VertexModel::staticClassInfo())->count(), 0u);
}
