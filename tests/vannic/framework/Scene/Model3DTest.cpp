// Models built by code and reshaped in place, and the model cache reading OBJ files from the
// application bundle.
#include <gtest/gtest.h>

#include <fstream>

#include "base/platform/foundation/Bundle.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/SceneGeometry.h"

namespace {

CRInterleavedVertex at(float x, float y, float z, float u = 0) { return {x, y, z, u, 0, 0, 0, 0, 0}; }

std::array<float, 4> xyzu(const CRInterleavedVertex& v) { return {v.x, v.y, v.z, v.u}; }

TEST(Model3DTest, QuadBecomesTrianglesABCThenACD) {
    Model3D model(0);
    const CRInterleavedVertex corners[4] = {at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1)};
    model.addQuadWithVertices(corners);
    ASSERT_EQ(model.vertexCount(), 6);
    const int expected[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(xyzu(model.vertices()[i]), xyzu(corners[expected[i]])) << i;
    // Grown to exactly what was needed.
    EXPECT_EQ(model.capacity(), 6u);

    Quad quad;
    quad.vertex[2] = {5, 6, 7};
    model.addQuad(&quad);
    model.addQuad(nullptr);
    ASSERT_EQ(model.vertexCount(), 12);
    const CRInterleavedVertex& c = model.vertices()[6 + 2];
    EXPECT_EQ(xyzu(c), (std::array<float, 4>{5, 6, 7, 1}));
    EXPECT_FLOAT_EQ(c.v, 1);
    EXPECT_EQ(c.r + c.g + c.b + c.a, 4 * 255);

    model.resetVertexCount();
    EXPECT_EQ(model.vertexCount(), 0);
    EXPECT_EQ(model.capacity(), 12u);
}

TEST(Model3DTest, InvertOnAnOddCountKeepsTheMiddleVertexAndNegatesItsU) {
    Model3D model;
    const CRInterleavedVertex v[3] = {at(1, 0, 0, 0.1f), at(2, 0, 0, 0.2f), at(3, 0, 0, 0.3f)};
    model.addTriangleWithVertices(v);
    model.invert();
    EXPECT_EQ(xyzu(model.vertices()[0]), (std::array<float, 4>{3, 0, 0, -0.3f}));
    EXPECT_EQ(xyzu(model.vertices()[1]), (std::array<float, 4>{2, 0, 0, -0.2f}));
    EXPECT_EQ(xyzu(model.vertices()[2]), (std::array<float, 4>{1, 0, 0, -0.1f}));
}

TEST(Model3DTest, RotationsScalingAndCentringMatchHandValues) {
    struct Case {
        const char* name;
        void (*apply)(Model3D&);
        CRInterleavedVertex in;
        std::array<float, 3> out;
    };
    const Case cases[] = {
        // y' = y cos a - z sin a, z' = y sin a + z cos a
        {"rotateX 90", [](Model3D& m) { m.rotateX(90); }, at(0, 1, 2), {0, -2, 1}},
        // x' = x cos a + z sin a, z' = z cos a - x sin a
        {"rotateY 90", [](Model3D& m) { m.rotateY(90); }, at(1, 0, 2), {2, 0, -1}},
        // x' = x cos a + y sin a, y' = y cos a - x sin a
        {"rotateZ 90", [](Model3D& m) { m.rotateZ(90); }, at(1, 2, 0), {2, -1, 0}},
        {"rotateZ 30", [](Model3D& m) { m.rotateZ(30); }, at(2, 0, 0), {1.7320508f, -1, 0}},
        {"scale about a pivot", [](Model3D& m) { m.scaleFromVertex({1, 1, 1}, 2, 3, 4); }, at(2, 2, 2), {3, 4, 5}},
    };
    for (const Case& c : cases) {
        Model3D model;
        model.addVertices(&c.in, 1);
        c.apply(model);
        const CRInterleavedVertex& v = model.vertices()[0];
        EXPECT_NEAR(v.x, c.out[0], 1e-6) << c.name;
        EXPECT_NEAR(v.y, c.out[1], 1e-6) << c.name;
        EXPECT_NEAR(v.z, c.out[2], 1e-6) << c.name;
    }

    Model3D box;
    const CRInterleavedVertex corners[3] = {at(2, 0, 4), at(6, 2, 4), at(4, 0, 8)};
    box.addTriangleWithVertices(corners);
    EXPECT_EQ(xyz(box.origin()), (std::array<float, 3>{4, 1, 6}));
    box.centerVertices();
    EXPECT_EQ(xyz(box.origin()), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(xyz(Model3D().origin()), (std::array<float, 3>{0, 0, 0}));
}

TEST(Model3DTest, CopiesAreIndependentAndLinesHitTheMovedModel) {
    Model3D ground;
    const CRInterleavedVertex corners[4] = {at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1)};
    ground.addQuadWithVertices(corners);
    Model3D copy(ground);
    copy.rotateY(90);
    EXPECT_EQ(xyzu(ground.vertices()[1]), xyzu(corners[1]));
    EXPECT_EQ(copy.vertexCount(), 6);

    Vertex hit;
    const Line down{{10.5f, 5, 20.5f}, {10.5f, -5, 20.5f}};
    EXPECT_TRUE(ground.intersectedLine(down, {10, 0, 20}, &hit));
    EXPECT_EQ(xyz(hit), (std::array<float, 3>{10.5f, 0, 20.5f}));
    EXPECT_FALSE(ground.intersectedLine(down, {0, 0, 0}, &hit));

    ground.setVerticesWithSourceVertices(corners, 1);
    EXPECT_EQ(ground.vertexCount(), 3);
}

class Model3DManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(bundle_.path());
        SingletonSlot<Model3DManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<Model3DManager>::reset();
        Bundle::setMainBundlePath("");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(bundle_ / name) << text; }

    TempDirectory bundle_;
};

TEST_F(Model3DManagerTest, LoadsOnceCachesAndClears) {
    write("marker.obj", "v 0 0 0\nv 100 0 0\nv 0 0 100\nf 1 2 3\n");
    Model3DManager& models = Model3DManager::instance();
    Ref<Model3D> marker = models.loadWithFileName("marker.obj");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->vertexCount(), 3);
    // The cached model, even once the file has changed.
    write("marker.obj", "v 0 0 0\n");
    EXPECT_EQ(models.loadWithFileName("marker.obj").get(), marker.get());
    models.clear();
    Ref<Model3D> again = models.loadWithFileName("marker.obj");
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), marker.get());
    EXPECT_EQ(again->vertexCount(), 0);
}

TEST_F(Model3DManagerTest, MissingNamelessAndUnreadableFilesGiveNilAndAreNotCached) {
    Model3DManager& models = Model3DManager::instance();
    EXPECT_FALSE(models.loadWithFileName("marker"));
    EXPECT_FALSE(models.loadWithFileName("absent.obj"));
    EXPECT_FALSE(models.loadWithFileName(String()));
    write("broken.obj", "v 0 0 0\nf 1 2 3\n");
    EXPECT_FALSE(models.loadWithFileName("broken.obj"));
    EXPECT_EQ(models.modelForName("broken.obj"), nullptr);
    write("broken.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");
    ASSERT_TRUE(models.loadWithFileName("broken.obj"));
    EXPECT_EQ(models.loadWithFileName("broken.obj")->vertexCount(), 3);
}

TEST_F(Model3DManagerTest, FirstRegistrationOfANameStays) {
    Model3DManager& models = Model3DManager::instance();
    Ref<Model3D> first = make<Model3D>(), second = make<Model3D>();
    models.registerModel3D(first.get(), "border");
    models.registerModel3D(second.get(), "border");
    EXPECT_EQ(models.modelForName("border"), first.get());
    EXPECT_EQ(models.loadWithFileName("border", false).get(), first.get());
}

}  // namespace
