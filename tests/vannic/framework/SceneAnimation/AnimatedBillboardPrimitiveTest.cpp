// A billboard that carries its own animation, drawn frame by frame on the manual clock in a
// fresh scene.
#include "vannic/framework/SceneAnimation/AnimatedBillboardPrimitive.h"

#include <gtest/gtest.h>

#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"

namespace {

class AnimationEvents : public AnimatedBillboardDelegate {
public:
    int started = 0;
    int ended = 0;
    float alphaWhenEnded = -1;
    void animationStarted(AnimatedBillboardPrimitive*) override { ++started; }
    void animationEnded(AnimatedBillboardPrimitive* primitive) override {
        ++ended;
        alphaWhenEnded = primitive->color().a;
    }
};

class AnimatedBillboardPrimitiveTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        billboard_ = make<AnimatedBillboardPrimitive>();
        billboard_->setPosition(Vertex{3, 0, 2});
        billboard_->setOffset(Vertex{0, 1, 0});
        billboard_->setWidth(2);
        billboard_->setHeight(3);
        billboard_->setDelegate(events_);
    }
    void TearDown() override {
        billboard_ = nullptr;
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    void drawAfter(double seconds) {
        clock_->advance(seconds);
        billboard_->draw();
    }

    std::unique_ptr<SceneInstalled> installed_;
    Ref<AnimatedBillboardPrimitive> billboard_;
    Ref<AnimationEvents> events_ = make<AnimationEvents>();
};

TEST_F(AnimatedBillboardPrimitiveTest, AFadeAloneLeavesPlaceOffsetAndSizeAndEndsOnce) {
    auto fade = make<BillboardAnimation>();
    fade->setTargetAlpha(0);
    fade->setDuration(1);
    billboard_->animate(fade);
    drawAfter(0.25);
    EXPECT_FLOAT_EQ(billboard_->color().a, 191.0f / 255) << "255 less a quarter, truncated";
    EXPECT_EQ(events_->started, 1);
    EXPECT_EQ(xyz(billboard_->position()), xyz(Vertex{3, 0, 2}));
    EXPECT_EQ(xyz(billboard_->originalOffset()), xyz(Vertex{0, 1, 0}));
    EXPECT_FLOAT_EQ(billboard_->width(), 2);
    EXPECT_FLOAT_EQ(billboard_->height(), 3);

    drawAfter(1);
    EXPECT_EQ(events_->ended, 1);
    EXPECT_FLOAT_EQ(events_->alphaWhenEnded, 0) << "the last frame shows the final values";
    EXPECT_EQ(billboard_->animation(), nullptr);
    drawAfter(1);
    EXPECT_EQ(events_->started, 1);
    EXPECT_EQ(events_->ended, 1);
}

TEST_F(AnimatedBillboardPrimitiveTest, UntargetedValuesFollowTheBillboardNotItsStart) {
    auto fade = make<BillboardAnimation>();
    fade->setTargetAlpha(0);
    fade->setDuration(4);
    billboard_->animate(fade);
    drawAfter(1);
    // Moved and resized by someone else while it fades.
    billboard_->setPosition(Vertex{7, 0, 8});
    billboard_->setOffset(Vertex{0, 2, 0});
    billboard_->setWidth(4);
    billboard_->setHeight(5);
    drawAfter(1);
    EXPECT_EQ(xyz(billboard_->position()), xyz(Vertex{7, 0, 8}));
    EXPECT_EQ(xyz(billboard_->originalOffset()), xyz(Vertex{0, 2, 0}));
    EXPECT_FLOAT_EQ(billboard_->width(), 4);
    EXPECT_FLOAT_EQ(billboard_->height(), 5);
    EXPECT_FLOAT_EQ(billboard_->color().a, 127.0f / 255);

    auto grow = make<BillboardAnimation>();
    grow->setTargetWidth(8);
    grow->setDuration(4);
    billboard_->animate(grow);
    drawAfter(1);
    const ColorF& c = billboard_->color();
    billboard_->setColor(ColorF{c.r, c.g, c.b, 0.8f});
    drawAfter(1);
    EXPECT_FLOAT_EQ(billboard_->color().a, 204.0f / 255);
    EXPECT_FLOAT_EQ(billboard_->width(), 6);
}

TEST_F(AnimatedBillboardPrimitiveTest, AnAnimatedHeightRaisesTheOffsetAndTheBillboardStaysOnTheGround) {
    auto rise = make<BillboardAnimation>();
    rise->setTargetWorldPoint(Vertex{5, 40, 6});
    rise->setDuration(2);
    billboard_->animate(rise);
    drawAfter(1);
    EXPECT_EQ(xyz(billboard_->position()), xyz(Vertex{4, 0, 4}));
    EXPECT_FLOAT_EQ(billboard_->originalOffset().y, 20);
    drawAfter(1);
    EXPECT_EQ(xyz(billboard_->position()), xyz(Vertex{5, 0, 6}));
    EXPECT_FLOAT_EQ(billboard_->originalOffset().y, 40);
    EXPECT_EQ(events_->ended, 1);
}

TEST_F(AnimatedBillboardPrimitiveTest, AScreenTargetIsFlownThroughTheBillboardsLayer) {
    SceneLayer* layer = billboard_->sceneLayerPtr();
    ASSERT_NE(layer, nullptr);
    auto flight = make<BillboardAnimation>();
    flight->setTargetScreenPoint(Point{100, 50});
    flight->setDuration(1);
    flight->setDelay(0.5);
    billboard_->animate(flight);
    drawAfter(0.25);
    EXPECT_EQ(events_->started, 0) << "still waiting";
    drawAfter(0.5);
    EXPECT_EQ(flight->startScreenPoint(), layer->screenCoordinatesForVertex(Vertex{3, 0, 2})) << "taken at the first moving frame";
    drawAfter(1);
    const Vertex landing = layer->worldPointFromScreenPoint(Point{100, 50}, 0, 0, 0);
    EXPECT_NEAR(billboard_->position().x, landing.x, 1e-4);
    EXPECT_NEAR(billboard_->position().z, landing.z, 1e-4);
}

}  // namespace
