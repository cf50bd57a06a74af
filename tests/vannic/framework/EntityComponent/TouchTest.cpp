// Touches: window points to engine coordinates, routing of began touches by response
// priority, moves and ends to all, and the touch components' rectangles in a camera's view.
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

using Lines = std::vector<std::string>;

class TouchTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        ScreenProfile::setCurrent({Size{768, 1024}, 1.0, UserInterfaceIdiom::Phone});  // portrait terms
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([this] { return orientation_; });
    }
    void TearDown() override {
        ScreenMetrics::setBaseOrientationLandscape(false);
        DriveEngine::instance().setInstanceScene(nullptr);
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        EntityComponentTest::TearDown();
    }
    static void queue(int32_t x, int32_t y, int64_t phase) { ESTouchHandler::instance().queueTouch(make<ESTouch>(x, y, phase)); }
    Ref<RespondingComponent> responding(ESEntity& e, const char* tag, float priority, bool consumes) {
        Ref<RespondingComponent> c = make<RespondingComponent>(tag, priority, consumes);
        e.addComponent(c);
        return c;
    }
    long long orientation_ = ScreenMetrics::kOrientationLandscapeRight;
};

TEST_F(TouchTest, WindowPointsTurnWithTheInterfaceOrientation) {
    struct Case {
        bool landscapeWindow;
        long long orientation;
        Point expected;
    };
    // W 1024 and H 768; the window point (100.9, 200.2), truncated after turning. A window
    // whose own coordinates are landscape already needs no turn in landscape.
    const Case cases[] = {{false, 1, {100, 200}}, {false, 4, {823, 100}}, {false, 3, {200, 667}}, {false, 2, {667, 823}},
                          {true, 3, {100, 200}},  {true, 4, {100, 200}}};
    for (const Case& c : cases) {
        orientation_ = c.orientation;
        ScreenMetrics::setBaseOrientationLandscape(c.landscapeWindow);
        Ref<ESTouch> touch = ESTouch::touchAt({100.9, 200.2}, ESTouch::Moved);
        EXPECT_EQ(touch->x(), static_cast<int32_t>(c.expected.x)) << c.orientation;
        EXPECT_EQ(touch->y(), static_cast<int32_t>(c.expected.y)) << c.orientation;
        EXPECT_EQ(touch->phase(), ESTouch::Moved);
    }
}

TEST_F(TouchTest, ABeganTouchServesTheTopResponseAndNonConsumersLetTheNextEntityIn) {
    Ref<ESEntity> top = entity("top"), twice = entity("twice"), consumer = entity("consumer"), below = entity("below");
    responding(*top, "top", 9, false);
    journaling(*top, "topPlain");
    responding(*twice, "twiceA", 8, false);
    responding(*twice, "twiceB", 7, false);
    responding(*consumer, "consumer", 5, true);
    responding(*below, "below", 1, true);
    journaling(*below, "belowPlain")->setEnabled(false);
    for (const Ref<ESEntity>& e : {below, consumer, twice, top}) engine().addEntity(e);
    take();

    queue(10, 20, ESTouch::Began);
    engine().respondToTouches();
    EXPECT_EQ(take(), (Lines{"top:down 10 20", "topPlain:down 10 20", "twiceA:down 10 20", "twiceB:down 10 20", "consumer:down 10 20"}));
    ESTouchHandler::instance().removeAllTouches();

    // Moves reach only the components that saw the touch begin; ends reach every component.
    queue(11, 21, ESTouch::Moved);
    queue(12, 22, ESTouch::Ended);
    engine().respondToTouches();
    Lines lines = take();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"below:up 12 22", "belowPlain:up 12 22", "consumer:drag 11 21", "consumer:up 12 22", "top:drag 11 21",
                            "top:up 12 22", "topPlain:drag 11 21", "topPlain:up 12 22", "twiceA:drag 11 21", "twiceA:up 12 22",
                            "twiceB:drag 11 21", "twiceB:up 12 22"}));
    ESTouchHandler::instance().removeAllTouches();
    queue(13, 23, ESTouch::Moved);
    engine().respondToTouches();
    EXPECT_EQ(take(), Lines{}) << "the end cleared the drag";
}

// The board must not see a touch the routing would serve to a consumer; one only
// non-consumers answer, or none answers, stays the board's.
TEST_F(TouchTest, ATouchIsTakenFromTheBoardOnlyWhenAConsumerWouldBeServed) {
    const ESTouch touch(10, 20, ESTouch::Began);
    EXPECT_FALSE(engine().takesTouch(touch)) << "no entities";
    Ref<ESEntity> looker = entity("looker"), taker = entity("taker");
    responding(*looker, "looker", 9, false);
    engine().addEntity(looker);
    EXPECT_FALSE(engine().takesTouch(touch));
    Ref<RespondingComponent> consumer = responding(*taker, "taker", 1, true);
    engine().addEntity(taker);
    take();
    EXPECT_TRUE(engine().takesTouch(touch));
    consumer->setTappable(false);
    EXPECT_FALSE(engine().takesTouch(touch)) << "an untappable component answers no touch";
    EXPECT_EQ(take(), Lines{}) << "asking serves nothing";
}

// A 128-point square screen looked at by the main layer's camera.
class TouchRectangleTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        ScreenProfile::setCurrent({Size{128, 128}, 1.0, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        DriveEngine::instance().setInstanceScene(scene_.get());
        camera_ = scene_->layerFromName("main")->camera();
        ASSERT_NE(camera_, nullptr);
        camera_->setEdgeRestrictionDisabled(true);
        camera_->setUseOrientation(false);
        camera_->setZoom(200);
        camera_->updateFrustum(0);
        camera_->setupOpenGL();
    }
    // A touch component around the camera's target, with a message for each side of a phase.
    Ref<ESTouchComponent> pad(ESEntity& e, float size, bool consumes) {
        Ref<ESTouchComponent> c = make<ESTouchComponent>();
        const Vertex at = camera_->target();
        c->setX(at.x), c->setY(at.y), c->setZ(at.z);
        c->setWidth(size), c->setHeight(size);
        c->setConsumesTouch(consumes);
        c->setTouchPhaseBeganInsideMsg(make<ESOutMsgDef>(String(e.name().str() + " in")));
        c->setTouchPhaseBeganOutsideMsg(make<ESOutMsgDef>(String(e.name().str() + " out")));
        e.addComponent(c);
        return c;
    }
    Ref<DriveScene> scene_ = make<DriveScene>();
    VannicCameraBase* camera_ = nullptr;
};

TEST_F(TouchRectangleTest, InsideAndOutsideMessagesAndAConsumedTouchIsGoneForLaterSystems) {
    Ref<ESEntity> big = entity("big"), small = entity("small"), offCamera = entity("off");
    pad(*big, 4, false);
    journaling(*big, "big");
    pad(*small, 0.5f, true);
    journaling(*small, "small");
    pad(*offCamera, 40, false)->setSceneLayerName("noCameraHere");
    journaling(*offCamera, "off");
    scene_->layerFromName("noCameraHere")->setCamera(nullptr);
    for (const Ref<ESEntity>& e : {big, small, offCamera}) engine().addEntity(e);
    ESTouchSystem::instance().consolidateComponentList();
    take();

    // The centre hits both pads; the small one consumes the touch.
    queue(64, 64, ESTouch::Began);
    ESTouchSystem::instance().updateWithTimeElapsed(0);
    Lines lines = take();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"big:msg big in", "off:msg off out", "small:msg small in"}));
    EXPECT_EQ(ESTouchHandler::instance().touchCount(), 0);

    // A corner misses both: nothing consumes it.
    queue(2, 2, ESTouch::Began);
    queue(2, 2, ESTouch::Stationary);  // no message for that phase
    ESTouchSystem::instance().updateWithTimeElapsed(0);
    lines = take();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"big:msg big out", "off:msg off out", "small:msg small out"}));
    EXPECT_EQ(ESTouchHandler::instance().touchCount(), 2);
    EXPECT_EQ(ESTouchSystem::msgForPhase(*cast<ESTouchComponent>(big->componentList()[0]), 5, true), nullptr);
}

// The scene takes a touch, before the board may see it, when an active pad that consumes
// touches holds it: one activated since the last frame too, a disabled one not.
TEST_F(TouchRectangleTest, TheSceneTakesATouchInsideAnActivePadThatConsumesTouches) {
    Ref<ESEntity> big = entity("big"), small = entity("small"), late = entity("late");
    pad(*big, 4, false);
    Ref<ESTouchComponent> consuming = pad(*small, 0.5f, true);
    for (const Ref<ESEntity>& e : {big, small}) engine().addEntity(e);
    ESTouchSystem::instance().consolidateComponentList();
    const ESTouch centre(64, 64, ESTouch::Began), corner(2, 2, ESTouch::Began);
    EXPECT_TRUE(ESTouchSystem::instance().takesTouch(centre));
    EXPECT_FALSE(ESTouchSystem::instance().takesTouch(corner));
    consuming->setEnabled(false);
    EXPECT_FALSE(ESTouchSystem::instance().takesTouch(centre)) << "the pad left holds it but lets it through";
    pad(*late, 0.5f, true);
    engine().addEntity(late);
    EXPECT_TRUE(ESTouchSystem::instance().takesTouch(centre)) << "a pad not yet consolidated";
    EXPECT_EQ(ESTouchHandler::instance().touchCount(), 0) << "asking queues nothing";
}

}  // namespace
