// Motion meshes: frames from vertex buffers and from cached compositions (encoded by protoc
// from the text in motion/), blended into a draw object's buffer.
#include <fstream>
#include <iterator>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

std::unique_ptr<CRCachedComposition> readComposition(const std::string& name) {
    std::ifstream file(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/motion/" + name, std::ios::binary);
    auto composition = std::make_unique<CRCachedComposition>();
    EXPECT_TRUE(composition->ParseFromIstream(&file)) << name;
    return composition;
}

class MotionMeshTest : public RenderCoreTest {
protected:
    // The composition's frames in a motion mesh.
    void loadTwoQuads() {
        held_ = readComposition("two-quads.pbin");
        info_.composition = held_.get();
        ASSERT_TRUE(mesh_.addCachedCompInfo(&info_));
        ASSERT_EQ(mesh_.frames().size(), 2u);
    }
    std::unique_ptr<CRVertexBuffer> fill(const CRMotionMeshData& data, bool expected = true) {
        std::unique_ptr<CRVertexBuffer> buffer = mesh_.createVertexBuffer(&data);
        EXPECT_EQ(mesh_.fillVertexBuffer(data, *buffer), expected);
        return buffer;
    }

    std::unique_ptr<CRCachedComposition> held_;
    CRCachedCompInfo info_;
    CRMotionMesh mesh_;
};

TEST_F(MotionMeshTest, CompositionFramesTakeWhatTheyLeaveOutFromTheFirstFrame) {
    loadTwoQuads();
    const CRVertexBuffer& second = *mesh_.frames()[1]->vertexBuffer;
    ASSERT_EQ(second.vertexCount, 12u);
    EXPECT_FLOAT_EQ(second.floats(CRVertexBuffer::Position)[3 * 5 + 1], 10);
    EXPECT_FLOAT_EQ(second.floats(CRVertexBuffer::Texcoord)[2 * 5], 5 / 16.0f);
    EXPECT_EQ(second.colors()[4 * 5], 100);
    EXPECT_EQ(second.colors()[4 * 5 + 3], 100);
    EXPECT_EQ(mesh_.frames()[1]->discardRanges.size(), 1u);
    ASSERT_NE(mesh_.indexBuffer(), nullptr);
    EXPECT_EQ(mesh_.indexBuffer()->glType(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
}

TEST_F(MotionMeshTest, BlendsQuadsByTheirTweenFlagsAlphaAndPremultipliedColour) {
    loadTwoQuads();
    CRMotionMeshData data;
    data.frameA = 0;
    data.frameB = 1;
    data.lerp = 0.5f;
    data.interpolatePositions = true;
    data.interpolateColors = true;
    data.usePremultipliedAlpha = true;
    const std::unique_ptr<CRVertexBuffer> v = fill(data);
    const float* p = v->floats(CRVertexBuffer::Position);
    // Quad 0 halfway, quad 1 held at frame A.
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(p[3 * i + 1], 5) << i;
    for (int i = 6; i < 12; ++i) EXPECT_FLOAT_EQ(p[3 * i + 1], 0) << i;
    const uint8_t* c = v->colors();
    EXPECT_EQ(c[3], 150);
    EXPECT_EQ(c[0], 58);
    EXPECT_EQ(c[1], 29);
    EXPECT_EQ(c[2], 0);
    EXPECT_EQ(c[4 * 7 + 3], 200);

    // Without tween lists every vertex takes the factor; without premultiplication r, g, b stay.
    mesh_.addVertices(mesh_.frames()[0]->vertexBuffer.get());
    mesh_.addVertices(mesh_.frames()[1]->vertexBuffer.get());
    data.frameA = 2;
    data.frameB = 3;
    data.usePremultipliedAlpha = false;
    const std::unique_ptr<CRVertexBuffer> plain = fill(data);
    EXPECT_FLOAT_EQ(plain->floats(CRVertexBuffer::Position)[3 * 9 + 1], 5);
    EXPECT_EQ(plain->colors()[4 * 9], 100);
    EXPECT_EQ(plain->colors()[4 * 9 + 3], 150);
}

TEST_F(MotionMeshTest, FrameChoicesTextureTransformAndDiscards) {
    loadTwoQuads();
    CRMotionMeshData data;
    // frameB past the frames: frame A alone, whatever the switches.
    data.frameA = 1;
    data.frameB = 5;
    data.lerp = 1;
    data.interpolatePositions = data.interpolateUVs = true;
    data.scaleU = 2;
    data.translateU = 0.25f;
    std::unique_ptr<CRVertexBuffer> v = fill(data);
    const float* p = v->floats(CRVertexBuffer::Position);
    EXPECT_FLOAT_EQ(p[1], 10);
    // Frame 1 hides quad 1.
    for (int i = 6; i < 12; ++i) EXPECT_FLOAT_EQ(p[3 * i] + p[3 * i + 1] + p[3 * i + 2], 0) << i;
    // u = 2 x (0.25 + 8/16).
    EXPECT_FLOAT_EQ(v->floats(CRVertexBuffer::Texcoord)[2 * 8], 1.5f);
    struct Bad {
        int a, b;
    };
    for (const Bad bad : {Bad{2, 0}, Bad{-1, 0}, Bad{0, -1}}) {
        data.frameA = bad.a;
        data.frameB = bad.b;
        fill(data, false);
    }
    // Frames of different vertex counts.
    CRVertexBuffer three;
    addQuad(three, 0, 0, 1, 1, 0, {1, 2, 3, 4});
    mesh_.addVertices(&three);
    data.frameA = 0;
    data.frameB = 2;
    fill(data, false);
}

TEST_F(MotionMeshTest, IndexWidthFollowsTheLargestIndex) {
    held_ = readComposition("wide-index.pbin");
    info_.composition = held_.get();
    ASSERT_TRUE(mesh_.addCachedCompInfo(&info_));
    ASSERT_NE(mesh_.indexBuffer(), nullptr);
    EXPECT_EQ(mesh_.indexBuffer()->glType(), static_cast<GLenum>(GL_UNSIGNED_SHORT));
    EXPECT_EQ(mesh_.indexBuffer()->index(1), 300u);
}

TEST_F(MotionMeshTest, CompositionsThatClaimMoreThanTheyHoldFail) {
    auto composition = readComposition("two-quads.pbin");
    // The first frame stays; the second claims 13 vertices.
    composition->mutable_cachedframes(1)->set_count(13);
    held_ = std::move(composition);
    info_.composition = held_.get();
    EXPECT_FALSE(mesh_.addCachedCompInfo(&info_));
    EXPECT_EQ(mesh_.frames().size(), 1u);
    // An index past the frame's vertices refuses the fill.
    auto indexed = readComposition("two-quads.pbin");
    indexed->mutable_cachedframes(0)->set_indices(1, 12);
    CRCachedCompInfo other;
    other.composition = indexed.get();
    CRMotionMesh mesh;
    ASSERT_TRUE(mesh.addCachedCompInfo(&other));
    const CRMotionMeshData data;
    CRVertexBuffer buffer;
    EXPECT_FALSE(mesh.fillVertexBuffer(data, buffer));
    CRCachedCompInfo empty;
    const CRCachedComposition nothing;
    empty.composition = &nothing;
    EXPECT_FALSE(mesh.addCachedCompInfo(&empty));
    CRCachedCompInfo none;
    EXPECT_TRUE(mesh.addCachedCompInfo(&none));
}

TEST_F(MotionMeshTest, UnloadReleasesOnlyReloadableCompositions) {
    loadTwoQuads();
    mesh_.unload(1);
    EXPECT_TRUE(mesh_.unloaded());
    EXPECT_EQ(mesh_.frames().size(), 2u);
    EXPECT_FALSE(info_.needsReload);
    mesh_.load();
    info_.isReloadable = true;
    mesh_.unload(2);
    EXPECT_TRUE(mesh_.frames().empty());
    EXPECT_EQ(mesh_.indexBuffer(), nullptr);
    EXPECT_TRUE(info_.needsReload);
    CRMotionMesh fresh;
    fresh.unload(2);
    EXPECT_FALSE(fresh.unloaded());
}

TEST_F(MotionMeshTest, CopiesFramesAndClientIndices) {
    loadTwoQuads();
    CRMotionMesh copy;
    copy.copyFrom(mesh_);
    ASSERT_EQ(copy.frames().size(), 2u);
    EXPECT_EQ(copy.frames()[1]->vertexBuffer->vertexCount, 12u);
    EXPECT_TRUE(copy.frames()[1]->tweenedQuads.empty());
    ASSERT_NE(copy.indexBuffer(), nullptr);
    EXPECT_EQ(copy.indexBuffer()->indexCount(), 6u);
    EXPECT_GT(mesh_.memorySize(), copy.memorySize() - 1);
}

TEST_F(MotionMeshTest, MeshDataTakesItsThirteenKeys) {
    CRMotionMeshData data;
    CROptimizedHashMap<CRDrawPropertyProxyListener*> listeners;
    data.registerKeys(listeners);
    EXPECT_EQ(listeners.validSize(), 13u);
    CRDrawPropertyProxy proxy;
    proxy.setMeshKey(4);
    proxy.setInt(CRKey::frameA, 2);
    proxy.setFloat(CRKey::lerp, 0.75f);
    proxy.setBool(CRKey::interpolateUvs, true);
    proxy.setInt(CRKey::glDrawMode, GL_TRIANGLE_STRIP);
    data.updateFromProxy(proxy);
    EXPECT_EQ(data.meshKey, 4);
    EXPECT_EQ(data.frameA, 2);
    EXPECT_FLOAT_EQ(data.lerp, 0.75f);
    EXPECT_TRUE(data.interpolateUVs);
    EXPECT_FALSE(data.interpolatePositions);
    EXPECT_EQ(data.drawMode, GL_TRIANGLE_STRIP);
    EXPECT_FLOAT_EQ(data.scaleU, 1);
}

}  // namespace
