// Line picking against a draw object's triangles.
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"

namespace {

class LinePickingTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        effect_ = loadCoreEffect("default.efxbin");
    }
    // A unit square at depth z as the 4 corners (0,0), (1,0), (0,1), (1,1) and their uvs.
    uint32_t makeSquares(std::initializer_list<float> depths, bool withProperties = true) {
        CRVertexBuffer buffer(4);
        for (float z : depths) {
            const CRInterleavedVertex corners[4] = {{0, 0, z, 0, 0, 255, 255, 255, 255}, {1, 0, z, 1, 0, 255, 255, 255, 255},
                                                    {0, 1, z, 0, 1, 255, 255, 255, 255}, {1, 1, z, 1, 1, 255, 255, 255, 255}};
            buffer.addVertices(corners, 4);
        }
        if (depths.size() > 1) {  // two squares as indexed triangles
            buffer.indexBuffer = std::make_unique<CRIndexBuffer8>();
            for (uint32_t base : {0u, 4u})
                for (uint32_t i : {0, 1, 3, 0, 3, 2}) buffer.indexBuffer->append(base + i);
        }
        const uint32_t key = CoreRenderApi::generateDrawObject();
        CoreRenderApi::setDrawObjectVertices(key, &buffer, GL_TRIANGLES);
        if (withProperties) {
            proxy_.setEffectKey(static_cast<int32_t>(effect_));
            CoreRenderApi::setDrawObjectProperties(key, &proxy_);
            proxy_.markClean();
        }
        return key;
    }
    CRCollisionResult pick(uint32_t key, CRLine line, bool first = false, bool alpha = false, bool transformed = false) {
        CRCollisionResult result;
        result.hit = !transformed;  // overwritten either way
        if (transformed) CoreRenderApi::lineIntersectsWithDrawObjectTransformed(key, line, first, alpha, &result);
        else CoreRenderApi::lineIntersectsWithDrawObject(key, line, first, alpha, &result);
        return result;
    }

    uint32_t effect_ = 0;
    CRDrawPropertyProxy proxy_;
};

TEST_F(LinePickingTest, FourVerticesAreTheTrianglesZeroOneThreeAndZeroThreeTwo) {
    const uint32_t key = makeSquares({0});
    struct Case { float x, y; bool hit; float corner1x, corner1y; };
    // Below the diagonal from (0,0) to (1,1) lies (0,1,3), above it (0,3,2).
    for (const Case c : {Case{0.75f, 0.25f, true, 1, 0}, Case{0.25f, 0.75f, true, 1, 1}, Case{1.5f, 0.5f, false, 0, 0}}) {
        const CRCollisionResult result = pick(key, {{c.x, c.y, 1}, {c.x, c.y, -1}});
        EXPECT_EQ(result.hit, c.hit) << c.x << ", " << c.y;
        if (!c.hit) continue;
        EXPECT_EQ(result.triangle.corners[1].x, c.corner1x);
        EXPECT_EQ(result.triangle.corners[1].y, c.corner1y);
        EXPECT_FLOAT_EQ(result.point.x, c.x);
        EXPECT_FLOAT_EQ(result.point.z, 0);
    }
}

TEST_F(LinePickingTest, EndsOnThePlaneAndLinesInItMiss) {
    const uint32_t key = makeSquares({0});
    EXPECT_FALSE(pick(key, {{0.5f, 0.25f, 1}, {0.5f, 0.25f, 0}}).hit);
    EXPECT_FALSE(pick(key, {{-1, 0.25f, 0}, {2, 0.25f, 0}}).hit);
    // A point on the shared edge is inside.
    EXPECT_TRUE(pick(key, {{0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}}).hit);
}

TEST_F(LinePickingTest, NearestHitUnlessTheFirstIsAskedFor) {
    const uint32_t key = makeSquares({-0.5f, 0.5f});  // the first square lies farther from the start
    const CRLine line{{0.75f, 0.25f, 2}, {0.75f, 0.25f, -2}};
    EXPECT_FLOAT_EQ(pick(key, line).point.z, 0.5f);
    EXPECT_FLOAT_EQ(pick(key, line, true).point.z, -0.5f);
}

TEST_F(LinePickingTest, LinesAreBroughtIntoTheObjectsSpaceUnlessAlreadyThere) {
    const uint32_t key = makeSquares({0});
    CRMatrix4 model;
    model.setIdentity();
    model.translate(10, 0, 0);
    proxy_.setFloatArray(CRKey::modelMatrix, model.data, 16);
    CoreRenderApi::setDrawObjectProperties(key, &proxy_);
    const CRLine world{{10.5f, 0.25f, 1}, {10.5f, 0.25f, -1}};
    EXPECT_TRUE(pick(key, world).hit);
    EXPECT_FALSE(pick(key, world, false, false, true).hit);
}

TEST_F(LinePickingTest, TheAlphaTestReadsThePrimaryTexturesHitMask) {
    ImageContainerPB container = rgbaContainer(4, 4, std::string(64, '\xff'));
    MaskBufferPB& mask = *container.mutable_maskbuffer();
    mask.set_width(4), mask.set_height(4), mask.set_depth(0), mask.set_buffersize(4);
    mask.set_rawdata(std::string("\xc0\xc0\xc0\xc0", 4));  // the left half set
    const uint32_t texture = CoreRenderApi::generateTexture();
    ASSERT_TRUE(CRTextureManager::instance().lookup(texture)->uploadImageContainer(container));

    const uint32_t untextured = makeSquares({0});
    const CRLine left{{0.2f, 0.1f, 1}, {0.2f, 0.1f, -1}}, right{{0.8f, 0.1f, 1}, {0.8f, 0.1f, -1}};
    EXPECT_FALSE(pick(untextured, left, false, true).hit);  // no "primary_texture": nothing passes
    EXPECT_TRUE(pick(untextured, left).hit);

    proxy_.setEffectKey(0);
    const uint32_t textured = makeSquares({0}, false);
    proxy_.setEffectKey(static_cast<int32_t>(effect_));
    proxy_.setInt(CRKey::primaryTexture, static_cast<int32_t>(texture));
    CoreRenderApi::setDrawObjectProperties(textured, &proxy_);
    EXPECT_TRUE(pick(textured, left, false, true).hit);
    EXPECT_FALSE(pick(textured, right, false, true).hit);
    EXPECT_TRUE(pick(textured, right).hit);
}

TEST_F(LinePickingTest, ObjectsWithoutPropertiesOrKeysHitNothing) {
    const uint32_t bare = makeSquares({0}, false);
    const CRLine line{{0.5f, 0.25f, 1}, {0.5f, 0.25f, -1}};
    EXPECT_FALSE(pick(bare, line).hit);
    CRCollisionResult untouched;
    untouched.hit = true;
    CoreRenderApi::lineIntersectsWithDrawObject(999, line, false, false, &untouched);
    EXPECT_TRUE(untouched.hit);
}

}  // namespace
