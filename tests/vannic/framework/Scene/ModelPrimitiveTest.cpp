// Model primitives writing their placed vertices into the slots of texture model groups.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureModelGroup.h"

namespace {

class ModelPrimitiveTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        SingletonSlot<TextureModelGroupManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<TextureModelGroupManager>::reset();
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    static TextureModelGroup* group(const char* file) {
        return TextureModelGroupManager::instance().modelGroupForTexKey(TextureManager::texKeyForTexFile(file), "main");
    }
    // The slot's vertices as written.
    static std::vector<CRInterleavedVertex> slot(const ModelPrimitive& model, const char* file) {
        TextureModelGroup* g = group(file);
        const MetaModelInfo* info = g->metaInfoForVertexKey(model.vertexKey());
        if (!info) return {};
        const CRInterleavedVertex* start = g->rawDataVertexArray() + info->startIndex;
        return {start, start + info->numPoints};
    }

    std::unique_ptr<SceneInstalled> installed_;
};

// One triangle with a corner at the model's origin.
const CRInterleavedVertex kTriangle[3] = {{0, 0, 0, 0.5f, 0.25f, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0, 0}};

TEST_F(ModelPrimitiveTest, VerticesArePlacedAtTheCellCentreTurnedScaledAndTinted) {
    Ref<ModelPrimitive> model = make<ModelPrimitive>(kTriangle, 3, "tile");
    model->setPosition({3, 0, 4});
    model->setTextureFile("ground.q7i");
    std::vector<CRInterleavedVertex> v = slot(*model, "ground.q7i");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(xyz({v[0].x, v[0].y, v[0].z}), (std::array<float, 3>{3.5f, 0, 4.5f}));
    EXPECT_EQ(xyz({v[1].x, v[1].y, v[1].z}), (std::array<float, 3>{4.5f, 0, 4.5f}));
    EXPECT_EQ(v[0].r, 1);  // the default colour 1 is byte 1

    model->setDeferUnderlyingPositionUpdate(true);
    model->setScale(2);
    model->setTextureScale(0.5f);
    model->setColor({255, 128, 0, 255});
    model->setDeferUnderlyingPositionUpdate(false);
    model->updateUnderlyingPosition();
    v = slot(*model, "ground.q7i");
    EXPECT_EQ(xyz({v[1].x, v[1].y, v[1].z}), (std::array<float, 3>{5.5f, 0, 4.5f}));
    EXPECT_EQ((std::array<float, 2>{v[0].u, v[0].v}), (std::array<float, 2>{0.25f, 0.125f}));
    EXPECT_EQ((std::array<int, 4>{v[0].r, v[0].g, v[0].b, v[0].a}), (std::array<int, 4>{255, 128, 0, 255}));
}

TEST_F(ModelPrimitiveTest, OnlyRealChangesWriteAndHidingZeroesTheSlot) {
    Ref<ModelPrimitive> model = make<ModelPrimitive>(kTriangle, 3, "tile");
    model->setTextureFile("ground.q7i");
    TextureModelGroup* g = group("ground.q7i");
    struct Case { const char* what; std::function<void()> change; bool writes; } cases[] = {
        {"same scale", [&] { model->setScale(1); }, false},
        {"one axis", [&] { model->setScaleX(3); }, false},
        {"same texture key", [&] { model->setTexKey(model->texKey()); }, false},
        {"same position", [&] { model->setPosition(model->position()); }, false},
        {"new position", [&] { model->setPosition({1, 0, 0}); }, true},
        {"rotation", [&] { model->setRotation({0, 90, 0}); }, true},
    };
    for (const Case& c : cases) {
        g->setIsDirty(false);
        c.change();
        EXPECT_EQ(g->isDirty(), c.writes) << c.what;
    }
    model->setHidden(true);
    for (const CRInterleavedVertex& v : slot(*model, "ground.q7i")) EXPECT_EQ(xyz({v.x, v.y, v.z}), (std::array<float, 3>{0, 0, 0}));
    model->setHidden(false);
    const std::vector<CRInterleavedVertex> shown = slot(*model, "ground.q7i");
    EXPECT_EQ(shown[0].y, 0);
    EXPECT_NE(shown[0].x, 0);  // the one-axis scale of 3 is used by this write
}

TEST_F(ModelPrimitiveTest, ChangingTheTextureMovesTheSlotAndEmptyOrZeroFreesIt) {
    Ref<ModelPrimitive> model = make<ModelPrimitive>(kTriangle, 3, "tile");
    model->setTextureFile("grass.q7i");
    const uint32_t first = model->vertexKey();
    EXPECT_EQ(first, TextureModelGroup::kFirstVertexKey);
    model->setTextureFile("road.q7i");
    EXPECT_TRUE(group("grass.q7i")->metaInfoForVertexKey(first)->deleted);
    EXPECT_EQ(slot(*model, "road.q7i").size(), 3u);
    EXPECT_EQ(model->ownerGroup(), group("road.q7i"));

    const uint32_t roadKey = model->vertexKey();
    model->setTextureFile("empty");
    EXPECT_EQ(model->texKey(), 0u);
    EXPECT_TRUE(model->hidden());
    EXPECT_TRUE(group("road.q7i")->metaInfoForVertexKey(roadKey)->deleted);
    model->setTexKey(0);  // unchanged: nothing
    EXPECT_EQ(group("road.q7i")->pointCount(), 3);
}

TEST_F(ModelPrimitiveTest, ASevenVertexModelKeepsWholeTrianglesAndPicksOnlyThem) {
    std::vector<CRInterleavedVertex> seven(kTriangle, kTriangle + 3);
    seven.insert(seven.end(), {{2, 1, 0, 0, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0, 0, 0, 0},
                               {5, 5, 5, 0, 0, 0, 0, 0, 0}});
    Ref<ModelPrimitive> model = make<ModelPrimitive>(seven.data(), 7, "odd");
    Ref<ModelPrimitive> next = make<ModelPrimitive>(kTriangle, 3, "tile");
    model->setTextureFile("odd.q7i");
    next->setTextureFile("odd.q7i");
    TextureModelGroup* g = group("odd.q7i");
    EXPECT_EQ(g->metaInfoForVertexKey(model->vertexKey())->numPoints, 9);
    EXPECT_EQ(g->rawDataIndexForVertexKey(next->vertexKey()), 9);  // the next model starts on a whole triangle
    const std::vector<CRInterleavedVertex> v = slot(*model, "odd.q7i");
    EXPECT_EQ(v[6].x, 5.5f);
    EXPECT_EQ(xyz({v[8].x, v[8].y, v[8].z}), (std::array<float, 3>{0, 0, 0}));  // padding collapsed

    Vertex hit;
    // Straight down through the second triangle (at height 1).
    EXPECT_TRUE(model->intersectsWithRay(Line{{2.7f, 10, 0.7f}, {2.7f, -10, 0.7f}}, &hit));
    EXPECT_NEAR(hit.y, 1, 1e-5);
    // Through the seventh vertex's place only: no triangle there.
    EXPECT_FALSE(model->intersectsWithRay(Line{{5.5f, 10, 5.5f}, {5.5f, -10, 5.5f}}, &hit));
}

}  // namespace
