// Scene layers: registration, the three render queues, the draw orders per camera, the sort
// indices, frame set-up and drawing, and the ground point under a screen point.
#include "vannic/framework/Scene/SceneLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"

namespace {

// Records the order it was drawn in.
class OrderedPrimitive : public Primitive {
public:
    OrderedPrimitive(std::vector<const OrderedPrimitive*>* drawn, const char* name, int32_t group = 2)
        : drawn_(drawn), name(name) {
        drawProperty().renderGroup = group;
    }
    void setDepth(float depth) { setFarDistance(depth); }
    void draw() override {
        drawn_->push_back(this);
        indices.push_back(sortIndex());
    }
    uint64_t priorityInRenderGroup() const override { return textureKey; }

    std::vector<const OrderedPrimitive*>* drawn_;
    const char* name;
    uint64_t textureKey = 0;
    std::vector<int32_t> indices;
};

class SceneLayerTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        DriveEngine::instance().setInstanceScene(scene_.get());
        layer_ = scene_->mainLayer();
    }
    void TearDown() override {
        DriveEngine::instance().setInstanceScene(nullptr);
        RenderCoreTest::TearDown();
    }
    Ref<OrderedPrimitive> add(const char* name, float depth, float x = 0, float z = 0, int32_t layer = 0, int32_t group = 2) {
        Ref<OrderedPrimitive> p = make<OrderedPrimitive>(&drawn_, name, group);
        p->setDepth(depth);
        p->setPosition({x, 0, z});
        p->setLayer(layer);
        p->setSceneLayerPtr(layer_);
        layer_->registerPrimitive(p.get());
        kept_.push_back(p);
        return p;
    }
    std::vector<std::string> frame() {
        drawn_.clear();
        scene_->setupNextFrame(0);
        scene_->drawFrame(0);
        std::vector<std::string> names;
        for (const OrderedPrimitive* p : drawn_) names.push_back(p->name);
        return names;
    }

    Ref<DriveScene> scene_ = make<DriveScene>();
    SceneLayer* layer_ = nullptr;
    std::vector<const OrderedPrimitive*> drawn_;
    std::vector<Ref<OrderedPrimitive>> kept_;
};

using Names = std::vector<std::string>;

TEST_F(SceneLayerTest, TheDepthOrderFallsToPositionWithinItsToleranceAndLayersComeFirst) {
    // Within 0.01: x decides (b lies left of a although it is deeper); 0.02 apart: depth
    // decides (c is right of both).
    add("a", 5.0f, 3, 0);
    add("b", 5.0078125f, 1, 0);
    add("c", 4.98f, 9, 0);
    add("d", 5.00390625f, 1, -1);  // the same x as b: z decides
    add("top", 0, 0, 0, 1);   // a higher layer draws last whatever its depth
    EXPECT_EQ(frame(), (Names{"c", "d", "b", "a", "top"}));
}

TEST_F(SceneLayerTest, ATopDownCameraIgnoresDepthAndIndicesRestartPerCamera) {
    Ref<OrderedPrimitive> deep = add("deep", 100, 0, 0, 0);
    deep->setPriority(1);
    Ref<OrderedPrimitive> shallow = add("shallow", 1, 0, 0, 0);
    shallow->setPriority(2);
    EXPECT_EQ(frame(), (Names{"shallow", "deep"}));

    Ref<Camera> topDown = make<Camera>();
    topDown->setCameraType(1);
    layer_->addCamera(topDown.get());
    layer_->dirtyBillboardSort();
    EXPECT_EQ(frame(), (Names{"shallow", "deep", "deep", "shallow"}));
    EXPECT_EQ(shallow->indices.back(), 2);
    EXPECT_EQ(deep->indices.back(), 1) << "each camera counts from 1";
    layer_->removeCamera(topDown.get());
}

TEST_F(SceneLayerTest, RegistrationUnregistrationAndHiddenLayers) {
    Ref<OrderedPrimitive> a = add("a", 1);
    EXPECT_EQ(frame(), Names{"a"}) << "registered before set-up: drawn that frame";

    Ref<OrderedPrimitive> b = add("b", 2);
    scene_->setupNextFrame(0);
    layer_->unregisterPrimitive(b.get());  // after the sort, before the draw
    drawn_.clear();
    scene_->drawFrame(0);
    EXPECT_EQ(drawn_.size(), 1u) << "an unregistered transparent primitive draws in no camera";
    EXPECT_TRUE(layer_->transparentListDirty());
    layer_->unregisterPrimitive(b.get());  // unknown now: nothing changes

    const int64_t frames = layer_->frameCount();
    layer_->setHidden(true);
    EXPECT_EQ(frame(), Names{});
    EXPECT_EQ(layer_->frameCount(), frames);
    layer_->setHidden(false);

    a->setHidden(true);
    EXPECT_EQ(frame(), Names{});
    a->setHidden(false);
    EXPECT_EQ(frame(), Names{"a"});
    layer_->registerPrimitive(a.get());
    EXPECT_EQ(frame(), (Names{"a", "a"})) << "registered twice, drawn twice";
}

TEST_F(SceneLayerTest, UnregisteringTakesAPrimitiveOutOfTheBuiltListsWhereverItsEntryNowStands) {
    Ref<OrderedPrimitive> a = add("a", 1);
    Ref<OrderedPrimitive> b = add("b", 2);
    Ref<OrderedPrimitive> c = add("c", 3);
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));
    const auto drawWithoutSetUp = [&] {
        drawn_.clear();
        scene_->drawFrame(0);
        Names names;
        for (const OrderedPrimitive* p : drawn_) names.push_back(p->name);
        return names;
    };

    // Registered since the build and gone again before it: never in the lists.
    Ref<OrderedPrimitive> late = add("late", 0);
    layer_->unregisterPrimitive(late.get());
    EXPECT_EQ(drawWithoutSetUp(), (Names{"a", "b", "c"}));
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));

    // Registered again since the build: the first entry goes, and with it the listed one.
    layer_->registerPrimitive(a.get());
    layer_->unregisterPrimitive(a.get());
    EXPECT_EQ(drawWithoutSetUp(), (Names{"b", "c"}));
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));

    // Moved forward into a gap by compaction: still listed, so it still goes.
    layer_->unregisterPrimitive(a.get());
    layer_->removeNullBillboards();
    layer_->unregisterPrimitive(c.get());
    EXPECT_EQ(drawWithoutSetUp(), (Names{"b"}));
    EXPECT_EQ(frame(), (Names{"b"}));
}

TEST_F(SceneLayerTest, AFrameWithNothingChangedSortsNothing) {
    add("a", 1);
    add("b", 2);
    frame();
    EXPECT_FALSE(layer_->isBillboardSortDirty());
    std::vector<Primitive*>& sorted = layer_->camera()->sortedTransparentPrimitives();
    std::swap(sorted[0], sorted[1]);  // an order the next sort would undo
    EXPECT_EQ(frame(), (Names{"b", "a"}));
    kept_[0]->setLayer(3);  // a key change dirties the sort
    EXPECT_EQ(frame(), (Names{"b", "a"}));
    kept_[0]->setLayer(0);
    EXPECT_EQ(frame(), (Names{"a", "b"}));
}

TEST_F(SceneLayerTest, TheOptimisedQueueOrdersOpaqueAndCutOutByTexture) {
    // Read once per process: this test and the next compare either way.
    if (!Primitive::useOptimizedPrimitiveQueue()) {
        // Everything goes through the transparent queue and the depth order.
        add("opaque", 9, 0, 0, 0, 0);
        add("cutout", 1, 0, 0, 0, 1);
        EXPECT_EQ(frame(), (Names{"cutout", "opaque"}));
        EXPECT_TRUE(layer_->opaquePrimitives().empty());
        return;
    }
    GTEST_SKIP() << "the optimised queue is on in this process";
}

TEST_F(SceneLayerTest, GroundPointsSnapToHalfUnitsUnlessADenominatorIsZero) {
    ScreenProfile::setCurrent({Size{640, 1136}, 1.0, UserInterfaceIdiom::Phone});
    ScreenMetrics::resetCachedValues();
    ScreenMetrics::setBaseOrientationLandscape(true);
    VannicCameraBase* camera = layer_->camera();
    // Straight down from (x, 10, z) through the centre of the screen.
    camera->setCameraType(1);
    camera->setUseOrientation(false);
    camera->setNearPlane(1);
    camera->setFarPlane(100);
    camera->setEdgeRestrictionDisabled(true);
    const Point centre{ScreenMetrics::orientedWidth() / 2, ScreenMetrics::orientedHeight() / 2};
    struct Case {
        float x, z;
        Vertex snapped;
    };
    for (const Case& c : {Case{3.74f, 1.2f, {3.5f, 0, 1.0f}}, Case{-0.2f, -1.7f, {-0.5f, 0, -2.0f}}}) {
        camera->setTarget({c.x, 0, c.z});
        camera->setPosition({c.x, 10, c.z});
        camera->setupOpenGL();
        const Vertex snapped = layer_->worldPointFromScreenPoint(centre);
        EXPECT_FLOAT_EQ(snapped.x, c.snapped.x);
        EXPECT_FLOAT_EQ(snapped.z, c.snapped.z);
        const Vertex exact = layer_->worldPointFromScreenPoint(centre, 2, 0, 0);
        EXPECT_NEAR(exact.x, c.x, 1e-3);
        EXPECT_NEAR(exact.z, c.z, 1e-3);
    }
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
}

}  // namespace
