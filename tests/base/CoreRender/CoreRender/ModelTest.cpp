// Wavefront OBJ models: loading, ordering, validation and the in-place transforms.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRModel3D.h"

namespace {

CRModel3D load(const std::string& text, bool* ok = nullptr) {
    CRModel3D model(0);
    const bool loaded = model.loadFromText(text.data(), text.size());
    if (ok) *ok = loaded;
    else EXPECT_TRUE(loaded) << text;
    return model;
}

void expectCorner(const CRInterleavedVertex& v, float x, float y, float z, float u, float t) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, t);
    EXPECT_EQ(v.r + v.g + v.b + v.a, 0);
}

TEST(ObjModel, ReadsPositionsInHundredthsAndOneTrianglePerFace) {
    const CRModel3D model = load(
        "# a comment\r\n"
        "o name\n"
        "v 0 0 0\n"
        "vn 0 0 1\n"
        "v 100 0 0\r\n"
        "v 0 100 0\n"
        "vt 0 0\nvt 1 0\nvt 0 1\n"
        "usemtl none\ns off\n"
        "f 1/1 2/2 3/3\n");
    ASSERT_EQ(model.count(), 3);
    expectCorner(model.vertices()[0], 0, 0, 0, 0, 0);
    expectCorner(model.vertices()[1], 1, 0, 0, 1, 0);
    expectCorner(model.vertices()[2], 0, 1, 0, 0, 1);
    const CRModel3D scaled = load("v 100 200 300\nvt 0 0\nf 1/1 1/1 1/1\n");
    expectCorner(scaled.vertices()[0], 1, 2, 3, 0, 0);
}

TEST(ObjModel, FarthestFaceFirstAndFourCornersGiveOneTriangle) {
    const CRModel3D model = load(
        "v 100 0 0\nv 100 1 0\nv 100 0 1\n"
        "v 500 0 0\nv 500 1 0\nv 500 0 1\nv 500 1 1\n"
        "vt 0 0\n"
        "f 1/1 2/1 3/1\n"
        "f 4/1 5/1 6/1 7/1\n");
    ASSERT_EQ(model.count(), 6);
    EXPECT_FLOAT_EQ(model.vertices()[0].x, 5);
    EXPECT_FLOAT_EQ(model.vertices()[3].x, 1);
    EXPECT_FLOAT_EQ(model.vertices()[2].z, 0.01f);
}

TEST(ObjModel, OtherCornerFormsAndRelativeNumbers) {
    const CRModel3D model = load("v 0 0 0\nv 100 0 0\nv 0 100 0\nvt 0.5 0.25\nvn 0 0 1\nf 1 2//1 -1/1/1\n");
    ASSERT_EQ(model.count(), 3);
    expectCorner(model.vertices()[0], 0, 0, 0, 0, 0);
    expectCorner(model.vertices()[1], 1, 0, 0, 0, 0);
    expectCorner(model.vertices()[2], 0, 1, 0, 0.5f, 0.25f);
}

TEST(ObjModel, MalformedFilesFailAndChangeNothing) {
    const char* texts[] = {
        "",                                   // empty
        "v 1 2\n",                            // a position short of a coordinate
        "v 1 2 x\n",                          // not a number
        "vt 1\n",                             // a texture coordinate short of v
        "v 0 0 0\nf 1/1 1/1 1/1\n",           // texture number of no record
        "v 0 0 0\nvt 0 0\nf 1/1 2/1 1/1\n",   // position number past the records
        "v 0 0 0\nvt 0 0\nf 0/1 1/1 1/1\n",   // position number 0
        "v 0 0 0\nvt 0 0\nf 1/1 1/1\n",       // two corners
        "v 0 0 0\nvt 0 0\nf 1/1 -2/1 1/1\n",  // relative number before the first record
    };
    for (const char* text : texts) {
        CRModel3D model(0);
        const CRInterleavedVertex keep{7, 7, 7, 0, 0, 1, 2, 3, 4};
        model.addVertices(&keep, 1);
        EXPECT_FALSE(model.loadFromText(text, std::strlen(text))) << text;
        EXPECT_EQ(model.count(), 1) << text;
    }
    CRModel3D missing(0);
    EXPECT_FALSE(missing.loadFromFile("/nonexistent/model.obj"));
}

TEST(ObjModel, LoadsFromAFileAfterTheVerticesAlreadyHeld) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumora-model-test.obj";
    std::ofstream(path) << "v 0 0 0\nv 100 0 0\nv 0 100 0\nvt 0 0\nf 1/1 2/1 3/1\n";
    CRModel3D model(1000);
    const CRInterleavedVertex first{9, 9, 9, 0, 0, 0, 0, 0, 0};
    model.addVertices(&first, 1);
    ASSERT_TRUE(model.loadFromFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(model.count(), 4);
    EXPECT_EQ(model.capacity(), 1000u);
    EXPECT_FLOAT_EQ(model.vertices()[0].x, 9);
    EXPECT_FLOAT_EQ(model.vertices()[2].x, 1);
}

TEST(ObjModel, FaceNormalsNeedWholeTriangles) {
    CRModel3D model = load("v 0 0 0\nv 100 0 0\nv 0 100 0\nvt 0 0\nf 1/1 2/1 3/1\n");
    model.computeFaceNormals();
    ASSERT_EQ(model.faceNormals().size(), 1u);
    EXPECT_FLOAT_EQ(model.faceNormals()[0].z, 1);
    const CRInterleavedVertex extra{};
    model.addVertices(&extra, 1);
    EXPECT_TRUE(model.faceNormals().empty());
    testing::internal::CaptureStdout();
    model.computeFaceNormals();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Model is not triangulated!\n");
    EXPECT_TRUE(model.faceNormals().empty());
}

TEST(ObjModel, TransformsInPlace) {
    CRModel3D model(0);
    const CRInterleavedVertex v[3] = {{1, 0, 0, 0.25f, 0.5f, 0, 0, 0, 0}, {0, 1, 0, 0.5f, 0, 0, 0, 0, 0},
                                      {0, 0, 1, 1, 1, 0, 0, 0, 0}};
    model.addVertices(v, 3);
    model.invert();
    EXPECT_FLOAT_EQ(model.vertices()[0].z, 1);
    EXPECT_FLOAT_EQ(model.vertices()[2].u, -0.25f);
    model.invert();

    model.setTextureRect(0.5f, 0.5f, 1, 1);
    model.setTextureRect(0.5f, 0.5f, 1, 1);
    EXPECT_FLOAT_EQ(model.vertices()[0].u, 0.625f);
    EXPECT_FLOAT_EQ(model.vertices()[0].v, 0.75f);

    model.rotateZ(90);
    EXPECT_NEAR(model.vertices()[0].x, 0, 1e-6);
    EXPECT_NEAR(model.vertices()[0].y, -1, 1e-6);
    model.rotateZ(-90);
    model.rotateX(90);
    EXPECT_NEAR(model.vertices()[1].y, 0, 1e-6);
    EXPECT_NEAR(model.vertices()[1].z, 1, 1e-6);

    CRModel3D box(0);
    const CRInterleavedVertex corners[2] = {{1, 2, 3, 0, 0, 0, 0, 0, 0}, {3, 6, 9, 0, 0, 0, 0, 0, 0}};
    box.addVertices(corners, 2);
    EXPECT_FLOAT_EQ(box.origin().y, 4);
    box.scaleFromVertex(1, 2, 3, 2, 2, 2);
    EXPECT_FLOAT_EQ(box.vertices()[1].z, 15);
    box.centerVertices();
    EXPECT_FLOAT_EQ(box.vertices()[0].x, -2);
    EXPECT_FLOAT_EQ(CRModel3D(0).origin().x, 0);
}

TEST(ObjModel, TheFirstTriangleHitNotTheNearest) {
    CRModel3D model(0);
    const CRInterleavedVertex tris[6] = {{-1, -1, 5, 0, 0, 0, 0, 0, 0}, {1, -1, 5, 0, 0, 0, 0, 0, 0}, {0, 1, 5, 0, 0, 0, 0, 0, 0},
                                         {-1, -1, 1, 0, 0, 0, 0, 0, 0}, {1, -1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0}};
    model.addVertices(tris, 6);
    CRVertex hit;
    ASSERT_TRUE(model.intersectedLine(CRLine{{0, 0, 0}, {0, 0, 10}}, {0, 0, 0}, hit));
    EXPECT_FLOAT_EQ(hit.z, 5);
    EXPECT_FALSE(model.intersectedLine(CRLine{{0, 0, 0}, {0, 0, 10}}, {5, 0, 0}, hit));
}

}  // namespace
