// The texture model group: two ground tiles in one draw on Mesa, then its slots, growth,
// compaction and depth sort on the recording table.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureModelGroup.h"

namespace {

// Two triangles over [x0, x1] x [z0, z1] on the ground, every corner sampling one point.
void writeTile(CRInterleavedVertex* out, float x0, float z0, float x1, float z1, float u, float v) {
    auto corner = [&](float x, float z) { return CRInterleavedVertex{x, 0, z, u, v, 255, 255, 255, 255}; };
    const CRInterleavedVertex tile[6] = {corner(x0, z0), corner(x1, z0), corner(x1, z1),
                                         corner(x0, z0), corner(x1, z1), corner(x0, z1)};
    std::copy(tile, tile + 6, out);
}

TEST(TextureModelGroupFrameTest, TwoTilesOfOneTextureDrawInOneDrawAsTheScriptComputes) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        context.functions().viewport(0, 0, 128, 128);  // other tests leave theirs
        SingletonSlot<TextureModelGroupManager>::reset();
        VannicCameraBase* camera = installed.scene->mainLayer()->camera();
        aimAtTexturedFrame(*camera);
        const uint32_t texture = CoreRenderApi::generateTexture();
        bool loaded = false;
        CoreRenderApi::loadTexture(texture, (kSceneData + "texture_2x2.q7i").c_str(), &loaded);
        ASSERT_TRUE(loaded);
        const uint64_t texKey = TextureManager::texKeyForTexFile("texture_2x2.q7i");
        TextureManager::setCrTexKeyForTexKey(texKey, texture);

        TextureModelGroup* group = TextureModelGroupManager::instance().modelGroupForTexKey(texKey, "main");
        EXPECT_EQ(TextureModelGroupManager::instance().modelGroupForTexKey(texKey, "main"), group);
        // Texel centres: (1, 0) green and (0, 1) blue.
        const uint32_t left = group->requestVertexKeyWithNumberOfVertices(6);
        const uint32_t right = group->requestVertexKeyWithNumberOfVertices(6);
        writeTile(group->rawDataVertexArray() + group->rawDataIndexForVertexKey(left), -0.9f, -0.4f, -0.1f, 0.4f, 0.75f, 0.25f);
        writeTile(group->rawDataVertexArray() + group->rawDataIndexForVertexKey(right), 0.1f, -0.4f, 0.9f, 0.4f, 0.25f, 0.75f);

        CoreRenderApi::clearRenderList();
        installed.scene->setupNextFrame(0);
        installed.scene->drawFrame(0);
        CoreRenderApi::render();
        EXPECT_EQ(timesQueued(group->drawObjectKey()), 1);

        std::vector<uint8_t> frame(128 * 128 * 4);
        context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        // From data/texture_2x2.py; which tile lands on which side is the camera's business,
        // so each half must show one of the two and together both.
        const std::array<int, 3> green{0, 255, 0}, blue{0, 0, 255};
        std::vector<std::array<int, 3>> seen;
        for (const auto& [from, to] : {std::pair{0, 64}, std::pair{64, 128}}) {
            const auto [x0, y0, x1, y1] = litBox(frame, from, to);
            ASSERT_GT(x1 - x0, 8);
            const uint8_t* p = &frame[(((y0 + y1) / 2) * 128 + (x0 + x1) / 2) * 4];
            seen.push_back({p[0], p[1], p[2]});
        }
        EXPECT_TRUE((seen[0] == green && seen[1] == blue) || (seen[0] == blue && seen[1] == green))
            << seen[0][0] << "," << seen[0][1] << "," << seen[0][2] << " / " << seen[1][0] << "," << seen[1][1] << ","
            << seen[1][2];
        TextureManager::setCrTexKeyForTexKey(texKey, 0);
        SingletonSlot<TextureModelGroupManager>::reset();
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

class TextureModelGroupTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        group_ = make<TextureModelGroup>("main");
    }
    void TearDown() override {
        group_ = nullptr;
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    std::unique_ptr<SceneInstalled> installed_;
    Ref<TextureModelGroup> group_;
};

TEST_F(TextureModelGroupTest, SlotsGetKeysFromAHundredAndTheArrayGrowsByHalfOrToTheNeed) {
    EXPECT_EQ(timesRegistered(installed_->scene->mainLayer(), group_.get()), 1);
    EXPECT_EQ(group_->requestVertexKeyWithNumberOfVertices(94), 100u);
    EXPECT_EQ(group_->capacity(), 100);
    EXPECT_EQ(group_->requestVertexKeyWithNumberOfVertices(6), 101u);  // 94 + 6 is not below 100
    EXPECT_EQ(group_->capacity(), 150);
    EXPECT_EQ(group_->pointCount(), 100);
    group_->clear();
    EXPECT_EQ(group_->pointCount(), 0);
    EXPECT_EQ(group_->requestVertexKeyWithNumberOfVertices(300), 102u);  // keys never restart
    EXPECT_EQ(group_->capacity(), 300);
    // Nothing reserved for empty, negative or unreachable sizes.
    for (int64_t n : {int64_t{0}, int64_t{-3}, int64_t{1} << 40}) {
        EXPECT_EQ(group_->requestVertexKeyWithNumberOfVertices(n), 0u) << n;
    }
    EXPECT_EQ(group_->pointCount(), 300);
    EXPECT_EQ(group_->rawDataIndexForVertexKey(999), -1);
}

TEST_F(TextureModelGroupTest, ADeletedSlotCollapsesAndTheNextRebuildPacksTheOthersDown) {
    const uint32_t a = group_->requestVertexKeyWithNumberOfVertices(3);
    const uint32_t b = group_->requestVertexKeyWithNumberOfVertices(6);
    const uint32_t c = group_->requestVertexKeyWithNumberOfVertices(3);
    for (int i = 0; i < 12; ++i) group_->rawDataVertexArray()[i] = CRInterleavedVertex{float(i + 1), 1, 1, 0, 0, 0, 0, 0, 0};
    group_->deleteVertexKey(b);
    EXPECT_EQ(group_->rawDataVertexArray()[3].x, 0);
    EXPECT_EQ(group_->rawDataVertexArray()[8].z, 0);
    EXPECT_EQ(group_->rawDataIndexForVertexKey(b), 3);  // until compacted
    EXPECT_EQ(group_->pointCount(), 12);

    group_->compactAndShrink();  // 6 live: 9 raised to the minimum
    EXPECT_EQ(group_->capacity(), 100);
    EXPECT_EQ(group_->pointCount(), 6);
    EXPECT_EQ(group_->rawDataIndexForVertexKey(b), -1);
    EXPECT_EQ(group_->rawDataIndexForVertexKey(a), 0);
    EXPECT_EQ(group_->rawDataIndexForVertexKey(c), 3);
    EXPECT_EQ(group_->rawDataVertexArray()[3].x, 10);  // c's first vertex moved down
    group_->deleteVertexKey(b);                         // gone: only marks dirty
    EXPECT_EQ(group_->pointCount(), 6);
}

TEST_F(TextureModelGroupTest, TheDepthSortOrdersWholeTrianglesAndLeavesNoVertexUnset) {
    VannicCameraBase* camera = installed_->scene->mainLayer()->camera();
    camera->setPosition({0, 10, 0});
    Axis axis;
    axis.zAxis = {0, 1, 0};  // looking down: the eye above
    camera->setAxis(axis);
    const uint32_t key = group_->requestVertexKeyWithNumberOfVertices(7);
    CRInterleavedVertex* v = group_->rawDataVertexArray() + group_->rawDataIndexForVertexKey(key);
    for (int i = 0; i < 3; ++i) v[i] = CRInterleavedVertex{float(i), 5, 0, 0, 0, 1, 1, 1, 1};   // near the eye
    for (int i = 3; i < 6; ++i) v[i] = CRInterleavedVertex{float(i), -5, 0, 0, 0, 2, 2, 2, 2};  // far
    v[6] = CRInterleavedVertex{9, 9, 9, 9, 9, 9, 9, 9, 9};
    group_->sortVerticesByCamera(camera);
    const std::vector<CRInterleavedVertex>& sorted = group_->sortedVertexArray();
    ASSERT_EQ(sorted.size(), 7u);
    EXPECT_EQ(sorted[0].y, -5);  // the far triangle first
    EXPECT_EQ(sorted[0].x, 3);
    EXPECT_EQ(sorted[3].y, 5);
    EXPECT_EQ(xyz({sorted[6].x, sorted[6].y, sorted[6].z}), (std::array<float, 3>{0, 0, 0}));
}

TEST_F(TextureModelGroupTest, DrawingWaitsForTheTextureAndUploadsOnlyAfterAChange) {
    group_->setTextureFile("ground.q7i");
    const uint32_t key = group_->requestVertexKeyWithNumberOfVertices(6);
    writeTile(group_->rawDataVertexArray() + group_->rawDataIndexForVertexKey(key), 0, 0, 1, 1, 0.5f, 0.5f);
    auto frame = [&] {
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(0);
        installed_->scene->drawFrame(0);
        return timesQueued(group_->drawObjectKey());
    };
    EXPECT_EQ(frame(), 0);
    EXPECT_TRUE(group_->isDirty());
    TextureManager::setCrTexKeyForTexKey(group_->texKey(), 5);
    EXPECT_EQ(frame(), 1);
    EXPECT_FALSE(group_->isDirty());
    EXPECT_EQ(group_->rawDataVertexArray()[0].a, 0);  // alpha multiplier never set
    group_->setAlphaMultiplier(0.5f);
    group_->dirty();
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(group_->rawDataVertexArray()[0].a, 127);
    TextureManager::setCrTexKeyForTexKey(group_->texKey(), 0);
}

}  // namespace

namespace {

TEST_F(TextureModelGroupTest, ManagerGivesOneGroupPerLayerAndKey) {
    SingletonSlot<TextureModelGroupManager>::reset();
    TextureModelGroupManager& groups = TextureModelGroupManager::instance();
    groups.compactAndShrink();  // nothing to do yet
    TextureModelGroup* main = groups.modelGroupForTexKey(7, "main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(groups.modelGroupForTexKey(7), main);
    EXPECT_EQ(main->texKey(), 7u);
    TextureModelGroup* ui = groups.modelGroupForTexKey(7, "ui");
    EXPECT_NE(ui, main);
    EXPECT_EQ(timesRegistered(installed_->scene->layerFromName("ui"), ui), 1);
    EXPECT_NE(groups.modelGroupForTexKey(8, "main"), main);
    EXPECT_EQ(groups.modelGroupForTexKey(7, String()), nullptr);

    main->requestVertexKeyWithNumberOfVertices(300);
    main->clear();
    main->requestVertexKeyWithNumberOfVertices(200);
    groups.compactAndShrink();
    EXPECT_EQ(main->capacity(), 300);
    SingletonSlot<TextureModelGroupManager>::reset();
}

}  // namespace
