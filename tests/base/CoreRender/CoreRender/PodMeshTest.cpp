// POD meshes on our POD reader: the fixtures in pod/ are written by scripts/make_pod.py from
// the format's public description.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRPodMesh.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/FileBytes.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kPodDir = LUMORA_SOURCE_DIR "/tests/base/CoreRender/CoreRender/pod/";

class PodMeshTest : public RenderCoreTest {
protected:
    // The fill at the frame; the buffer from the mesh.
    std::unique_ptr<CRVertexBuffer> fill(CRPodMesh& mesh, float frame, bool* filled = nullptr) {
        CRPodMeshData data;
        data.frame = frame;
        std::unique_ptr<CRVertexBuffer> buffer = mesh.createVertexBuffer(&data);
        if (!buffer) return nullptr;
        const bool ok = mesh.fillVertexBuffer(data, *buffer);
        if (filled) *filled = ok;
        else EXPECT_TRUE(ok);
        return buffer;
    }
};

TEST_F(PodMeshTest, FlattensEveryMeshNodeIntoOneBufferAndOneIndexList) {
    CRPodMesh mesh;
    ASSERT_TRUE(mesh.load(kPodDir + "two-nodes.pod"));
    const CRIndexBuffer* indices = mesh.indexBuffer();
    ASSERT_NE(indices, nullptr);
    ASSERT_EQ(indices->indexCount(), 36u);
    EXPECT_EQ(indices->glType(), static_cast<GLenum>(GL_UNSIGNED_SHORT));
    const uint32_t first[12] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 9};
    for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(indices->index(i), first[i]) << i;
    // The second node's faces (i, i + 1, i + 2 for even i) follow its 10-vertex base.
    for (uint32_t f = 0; f < 8; ++f)
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(indices->index(12 + 3 * f + k), 10 + 2 * f + k);
    EXPECT_EQ(mesh.frameCount(), 10u);
    EXPECT_EQ(mesh.framesPerSecond(), 30u);

    const std::unique_ptr<CRVertexBuffer> buffer = fill(mesh, 0);
    ASSERT_EQ(buffer->vertexCount, 30u);
    EXPECT_EQ(buffer->components(CRVertexBuffer::Position), 3u);
    EXPECT_EQ(buffer->components(CRVertexBuffer::Texcoord), 2u);
    EXPECT_EQ(buffer->components(CRVertexBuffer::Color), 4u);
    EXPECT_FALSE(buffer->hasAttribute(CRVertexBuffer::AltTexcoord));
    const float* p = buffer->floats(CRVertexBuffer::Position);
    const float* t = buffer->floats(CRVertexBuffer::Texcoord);
    EXPECT_FLOAT_EQ(p[3 * 25 + 0], 15);
    EXPECT_FLOAT_EQ(p[3 * 25 + 1], 100);
    EXPECT_FLOAT_EQ(t[2 * 25], 15);
    EXPECT_FLOAT_EQ(t[2 * 25 + 1], 0.5f);
    EXPECT_EQ(buffer->colors()[4 * 25], 15);
    EXPECT_EQ(buffer->colors()[4 * 25 + 3], 255);
    // The indices stay the mesh's, shared by every buffer it fills.
    EXPECT_EQ(buffer->indexBuffer, nullptr);
}

TEST_F(PodMeshTest, FramesWrapOverTheAnimation) {
    CRPodMesh mesh;
    ASSERT_TRUE(mesh.load(kPodDir + "two-nodes.pod"));
    // Node 0 moves one unit along x per frame; its vertex i starts at x = i.
    const struct {
        float frame, f;
    } cases[] = {{10.5f, 1.5f}, {-1, 8}, {3.25f, 3.25f}, {9, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        const std::unique_ptr<CRVertexBuffer> buffer = fill(mesh, c.frame);
        EXPECT_FLOAT_EQ(buffer->floats(CRVertexBuffer::Position)[3 * 4], 4 + c.f) << c.frame;
        EXPECT_FLOAT_EQ(mesh.scene().frame(), c.f) << c.frame;
    }
}

TEST_F(PodMeshTest, BoundingBoxesByFrameLooping) {
    CRPodMesh mesh;
    EXPECT_FLOAT_EQ(mesh.boundingBox(5).max.x, 0);
    ASSERT_TRUE(mesh.load(kPodDir + "two-nodes.pod"));
    for (float frame : {5.0f, 15.0f}) {
        const CRBoundingBox box = mesh.boundingBox(frame);
        EXPECT_FLOAT_EQ(box.min.x, 5) << frame;
        EXPECT_FLOAT_EQ(box.min.y, 10) << frame;
        EXPECT_FLOAT_EQ(box.max.z, 16) << frame;
    }
    // A second load of the same file adds nothing and reports nothing.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(mesh.load(kPodDir + "two-nodes.pod"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A file without user data answers the zero box, which differs from the first file's
    // box at frame 0: refused, and the first file's boxes stay.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(mesh.load(kPodDir + "skinned.pod"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CRSequence::addKeyFrameAtTimeWithValue failed: different values are added to the same time!\n");
    EXPECT_FLOAT_EQ(mesh.boundingBox(5).min.x, 5);
    EXPECT_EQ(mesh.indexBuffer()->indexCount(), 3u);
    CRPodMesh bare;
    ASSERT_TRUE(bare.load(kPodDir + "skinned.pod"));
    EXPECT_FLOAT_EQ(bare.boundingBox(1.5f).max.y, 0);
}

TEST_F(PodMeshTest, SkinnedVerticesFollowTheirBonesFromTheRestPose) {
    CRPodMesh mesh;
    ASSERT_TRUE(mesh.load(kPodDir + "skinned.pod"));
    ASSERT_EQ(mesh.vertexBones().count(0), 1u);
    EXPECT_EQ(mesh.vertexBones().at(0).bonesPerVertex, 4);
    // Bone 0 moves 2 along y per frame, bone 1 stands; the mesh node's own place is ignored.
    const std::unique_ptr<CRVertexBuffer> buffer = fill(mesh, 1.5f);
    const float* p = buffer->floats(CRVertexBuffer::Position);
    const float expected[9] = {1, 3, 0, 0, 2.5f, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(p[i], expected[i], 1e-5) << i;
}

TEST_F(PodMeshTest, AMeshThatNeverLoadedAnswersZeros) {
    CRPodMesh mesh;
    EXPECT_FALSE(mesh.load(kPodDir + "missing.pod"));
    EXPECT_EQ(mesh.frameCount(), 0u);
    EXPECT_EQ(mesh.framesPerSecond(), 0u);
    CRPodMeshData data;
    EXPECT_EQ(mesh.createVertexBuffer(&data), nullptr);
    CRVertexBuffer buffer;
    EXPECT_FALSE(mesh.fillVertexBuffer(data, buffer));
    EXPECT_EQ(mesh.vertexPropertyKeys().size(), 4u);
}

TEST_F(PodMeshTest, UnloadFreesTheSceneAndTheNextTouchReadsTheFileAgain) {
    CRPodMesh mesh;
    ASSERT_TRUE(mesh.load(kPodDir + "two-nodes.pod"));
    mesh.unload(2);
    EXPECT_TRUE(mesh.unloaded());
    EXPECT_EQ(mesh.frameCount(), 0u);
    EXPECT_EQ(mesh.indexBuffer(), nullptr);
    mesh.touch();
    EXPECT_FALSE(mesh.unloaded());
    EXPECT_EQ(mesh.indexBuffer()->indexCount(), 36u);
    // An unloaded mesh that never loaded a file stays as it is.
    CRPodMesh empty;
    empty.releaseData();
    EXPECT_FALSE(empty.unloaded());
}

// The offset of the first block with the tag and length at or after from.
size_t findBlock(const std::vector<uint8_t>& bytes, uint32_t tag, uint32_t length, size_t from = 0) {
    uint8_t pattern[8];
    std::memcpy(pattern, &tag, 4);
    std::memcpy(pattern + 4, &length, 4);
    for (size_t i = from; i + 8 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, pattern, 8) == 0) return i;
    ADD_FAILURE() << "no block " << tag;
    return 0;
}

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

TEST(PodReader, RefusesFilesWhoseCountsOffsetsOrIndicesDoNotFit) {
    const std::vector<uint8_t> good = readBytes(kPodDir + "two-nodes.pod");
    PODScene scene;
    ASSERT_TRUE(scene.read(good.data(), good.size()));
    EXPECT_EQ(scene.meshNodeCount(), 2u);
    using Mutation = void (*)(std::vector<uint8_t>&);
    const struct {
        const char* what;
        Mutation mutate;
    } cases[] = {
        {"cut in half", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
        {"another version", [](std::vector<uint8_t>& b) { b[8 + 7] = '1'; }},
        {"more faces than listed", [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 6001, 4) + 8, 5); }},
        {"a face index past the vertices",
         [](std::vector<uint8_t>& b) {
             const size_t data = findBlock(b, 9003, 24, findBlock(b, 6003, 0));
             b[data + 8] = 10;
         }},
        {"more vertices than the interleaved data",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 6000, 4) + 8, 1000); }},
        {"a position past its record",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 9003, 4, findBlock(b, 6006, 0)) + 8, 20); }},
        {"a colour of another stride",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 9002, 4, findBlock(b, 6011, 0)) + 8, 28); }},
        {"more mesh nodes than nodes", [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 2006, 4) + 8, 3); }},
        {"a node of a mesh that does not exist",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 7000, 4) + 8, 2); }},
        {"a node its own parent",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 7003, 4, findBlock(b, 7003, 4) + 1) + 8, 1); }},
        {"a declared mesh count that differs", [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 2004, 4) + 8, 3); }},
        {"an animation of another frame count", [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 2009, 4) + 8, 7); }},
        {"a block longer than the file",
         [](std::vector<uint8_t>& b) { putU32(b, findBlock(b, 6014, 240) + 4, 0x7fffffff); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.mutate(bytes);
        EXPECT_FALSE(scene.read(bytes.data(), bytes.size())) << c.what;
        EXPECT_FALSE(scene.loaded()) << c.what;
        EXPECT_TRUE(scene.meshes().empty()) << c.what;
    }
}

TEST_F(PodMeshTest, UserDataThatDoesNotParseCountsAsNone) {
    std::vector<uint8_t> bytes = readBytes(kPodDir + "two-nodes.pod");
    // Corrupt the first byte of the user data block: a field tag of wire type 7 never parses.
    size_t at = 0;
    for (size_t i = 0; i + 8 <= bytes.size(); ++i) {
        uint32_t tag;
        std::memcpy(&tag, bytes.data() + i, 4);
        if (tag == 2018) {
            at = i + 8;
            break;
        }
    }
    ASSERT_NE(at, 0u);
    bytes[at] = 0x0F;
    TempDirectory dir;
    const std::string path = dir / "bad-user-data.pod";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CRPodMesh mesh;
    ASSERT_TRUE(mesh.load(path));
    EXPECT_FLOAT_EQ(mesh.boundingBox(5).max.x, 0);
}

}  // namespace
