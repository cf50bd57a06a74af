// Components that draw and animate entities, and those that connect them to the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "vannic/framework/EntityComponent/ESAppComponents.h"
#include "vannic/framework/EntityComponent/ESGraphicsComponent.h"
#include "vannic/framework/EntityComponent/ESMotionComponents.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

namespace {

// A billboard hit at a fixed point by every ray.
class HitBillboard : public BillboardPrimitive {
public:
    Vertex hitAt{3, 4, 0};
    bool intersectsWithRay(const Line&, Vertex* out) override {
        *out = hitAt;
        return true;
    }
};

class HitComponent : public ESBillboardComponent {
public:
    void constructBillboard() override {
        if (!billboard_) setBillboard(make<HitBillboard>());
    }
};

class DrawingComponentsTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        resetSystems();
        ESGraphicsComponent::resetDeviceRating();
        // A device the ratings do not list: rated 99.
        giveConstants()->setDevicePerformanceRatings(Dictionary::mutableWith({{"some-other-machine", 3}}));
    }
    void TearDown() override {
        resetSystems();
        EntityComponentTest::TearDown();
    }
    static void resetSystems() {
        SingletonSlot<ESEngine>::reset();
        SingletonSlot<ESGraphicsSystem>::reset();
        SingletonSlot<ESMotionAnimationSystem>::reset();
        SingletonSlot<ESDestructionSystem>::reset();
        SingletonSlot<ESNotificationSystem>::reset();
        SingletonSlot<ESAppEventSystem>::reset();
    }
    // A root entity at the position with the component, added to the engine.
    Ref<ESEntity> placed(const Ref<ESComponent>& component, Vertex position = {}) {
        Ref<ESEntity> e = entity("e");
        Ref<ESTransformComponent> t = make<ESTransformComponent>();
        t->setPosition(position);
        e->addComponent(t);
        e->addComponent(component);
        engine().addEntity(e);
        return e;
    }
    void frame() { engine().update(); }
    static bool zTestOf(const BillboardPrimitive& b) {
        return static_cast<const CRDrawPropertyProxyBoolEntry*>(b.drawProperty().entry(CRKey::zTestState))->value;
    }
    static std::vector<float> colourOf(const BillboardPrimitive& b) {
        const auto* entry = static_cast<const CRDrawPropertyProxyFloatArrEntry*>(b.drawProperty().entry(CRKey::uniformColor));
        return entry ? entry->data : std::vector<float>{};
    }
};

TEST_F(DrawingComponentsTest, TheDrawSetUpFollowsBlendModeAndDepthTest) {
    struct Case {
        const char* json;
        int32_t group;
        bool zTest;
        std::vector<float> colour;
    };
    const Case cases[] = {
        // No colour keys: full white, fully opaque.
        {R"({"type":"ESBillboardComponent","zTest":true})", 2, true, {1, 1, 1, 1}},
        {R"({"type":"ESBillboardComponent","r":51,"a":102})", 2, false, {0.2f, 1, 1, 0.4f}},
        {R"({"type":"ESBillboardComponent","blendMode":0,"r":0})", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Ref<ESBillboardComponent> component = parseTree(JsonParser::JSONValue(c.json)).as<ESBillboardComponent>();
        ASSERT_TRUE(component);
        placed(component);
        frame();
        ASSERT_TRUE(component->billboard());
        EXPECT_FALSE(component->isDirty());
        EXPECT_EQ(component->billboard()->drawProperty().renderGroup, c.group);
        EXPECT_EQ(zTestOf(*component->billboard()), c.zTest);
        const std::vector<float> colour = colourOf(*component->billboard());
        ASSERT_EQ(colour.size(), c.colour.size());
        for (size_t i = 0; i < colour.size(); ++i) EXPECT_FLOAT_EQ(colour[i], c.colour[i]);
    }
}

TEST_F(DrawingComponentsTest, PlacementSettersDirtyOnlyOnChangeColourAlways) {
    Ref<ESBillboardComponent> c = make<ESBillboardComponent>();
    c->setSceneLayerName("main");
    c->setX(2);
    c->setIsDirty(false);
    c->setX(2);
    c->setXScale(1);
    c->setSceneLayerName("main");
    EXPECT_FALSE(c->isDirty());
    c->setR(255);
    EXPECT_TRUE(c->isDirty());
    c->setIsDirty(false);
    c->setX(3);
    EXPECT_TRUE(c->isDirty());
}

TEST_F(DrawingComponentsTest, TheBillboardFollowsTheTransformPlusItsScaledOffset) {
    Ref<ESBillboardComponent> c = make<ESBillboardComponent>();
    c->setX(1);
    c->setY(2);
    c->setXScale(3);
    Ref<ESEntity> e = placed(c, {10, 20, 30});
    auto t = e->firstComponentWithType(ESTransformComponent::staticClassInfo()).get();
    static_cast<ESTransformComponent*>(t)->setXScale(2);
    frame();
    const Vertex at = c->billboard()->position(), scale = c->billboard()->scale();
    EXPECT_EQ(std::vector<float>({at.x, at.y, at.z}), std::vector<float>({12, 22, 30}));
    EXPECT_EQ(std::vector<float>({scale.x, scale.y, scale.z}), std::vector<float>({6, 1, 1}));
    // A rotation turns the offset before it is scaled.
    static_cast<ESTransformComponent*>(t)->setZRotation(90);
    frame();
    Vertex turned{1, 2, 0};
    vertexRotateByEulerAngles(turned, 0, 0, 90);
    ASSERT_NEAR(std::abs(turned.x), 2, 1e-4);  // a quarter turn in the plane
    EXPECT_NEAR(c->billboard()->position().x, turned.x * 2 + 10, 1e-4);
    EXPECT_NEAR(c->billboard()->position().y, turned.y + 20, 1e-4);
}

TEST_F(DrawingComponentsTest, TouchesAnswerTheHitDistanceUnlessHiddenOrUnderRated) {
    Ref<HitComponent> c = make<HitComponent>();
    Ref<ESEntity> e = placed(c);
    frame();
    const ESTouch touch(5, 5, 0);
    Ref<ESTouchResponse> hit = c->touchResponse(touch);
    EXPECT_TRUE(hit->touched());
    EXPECT_FLOAT_EQ(hit->priority(), 5);  // from the ray's start, the origin here, to (3, 4, 0)
    e->setEnabled(false);
    EXPECT_FALSE(c->touchResponse(touch)->touched());
    e->setEnabled(true);
    EXPECT_TRUE(c->touchResponse(touch)->touched());
    c->setMinimumDevicePerformanceRating(1000);
    EXPECT_FALSE(c->touchResponse(touch)->touched());
    Ref<ESParticlesComponent> particles = make<ESParticlesComponent>();
    EXPECT_FALSE(particles->touchResponse(touch)->touched());
}

// The picture follows every activation request, also those the component refuses: a
// disabled component, or one whose entity is not active.
TEST_F(DrawingComponentsTest, ThePictureFollowsEachActivationRequestAcceptedOrNot) {
    Ref<ESBillboardComponent> c = make<ESBillboardComponent>();
    Ref<ESEntity> e = placed(c);
    frame();
    ASSERT_TRUE(c->billboard());
    EXPECT_FALSE(c->billboard()->hidden());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool active, hidden;
    };
    const std::vector<Step> steps = {
        {"the component disabled", [&] { c->setEnabled(false); }, false, true},
        {"its entity switched off and on: the disabled component is asked to activate",
         [&] {
             e->setEnabled(false);
             e->setEnabled(true);
         },
         false, false},
        {"asked to deactivate while already inactive", [&] { c->setActive(false); }, false, true},
        {"asked to activate while disabled", [&] { c->setActive(true); }, false, false},
        {"its entity switched off", [&] { e->setEnabled(false); }, false, true},
        {"the component enabled on an inactive entity, then asked to activate",
         [&] {
             c->setEnabled(true);
             c->setActive(true);
         },
         false, false},
        {"its entity switched on", [&] { e->setEnabled(true); }, true, false},
        {"the active component asked to deactivate", [&] { c->setActive(false); }, false, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(c->active(), step.active) << step.what;
        EXPECT_EQ(c->billboard()->hidden(), step.hidden) << step.what;
    }
}

TEST_F(DrawingComponentsTest, AnUnderRatedComponentIsNeverBuilt) {
    Ref<ESBillboardComponent> c = make<ESBillboardComponent>();
    c->setMinimumDevicePerformanceRating(1000);
    placed(c);
    frame();
    EXPECT_FALSE(c->billboard());
    EXPECT_TRUE(c->isDirty());
}

TEST_F(DrawingComponentsTest, TheDestructMessageDestroysTheEntity) {
    Ref<ESDestructComponent> d = make<ESDestructComponent>();
    d->setDestructMessage(make<ESInMsgDef>("boom"));
    Ref<ESEntity> e = placed(d);
    journaling(*e, "j");
    Ref<ESOutMsgDef> other = make<ESOutMsgDef>("other");
    e->sendMessage(*other);
    frame();
    EXPECT_EQ(engine().entities().size(), 1u);
    Ref<ESOutMsgDef> boom = make<ESOutMsgDef>("boom");
    e->sendMessage(*boom);
    frame();
    EXPECT_TRUE(engine().entities().empty());
    const auto lines = take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "j:msg boom"), lines.end());
}

Ref<ESAnimationTiming> timing(const char* file, const char* completion) {
    Ref<ESAnimationTiming> t = make<ESAnimationTiming>();
    t->setAnimationFileName(file);
    t->setTextureAtlasName("atlas");
    t->setLocalPosX(1);
    if (completion) t->setAnimationCompleteMsg(make<ESOutMsgDef>(completion));
    return t;
}

TEST_F(DrawingComponentsTest, MotionBillboardsSwitchOnMessagesAndReportEachStopOnce) {
    Ref<ESMotionBillboardComponent> c = make<ESMotionBillboardComponent>();
    c->setStartingAnimation(timing("idle", nullptr));
    c->msgAnimationMap()->setObject(Value(timing("walk", "walked")), Value("walk"));
    Ref<ESEntity> e = placed(c);
    journaling(*e, "j");
    frame();
    auto* motion = dynamic_cast<MotionBillboardPrimitive*>(c->billboard());
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->delegate(), static_cast<MotionDelegate*>(c.get()));
    ASSERT_TRUE(motion->fileSettings());
    EXPECT_TRUE(motion->fileSettings()->objectForKey(Value("motionFile_isUnloadable")).boolValue());
    EXPECT_TRUE(motion->fileSettings()->objectForKey(Value("motionFile_loadImmediate")).boolValue());
    EXPECT_EQ(c->x(), 1);
    // The idle animation stops without a message: the flag must not reach the next timing.
    c->animationStopped(motion);
    frame();
    EXPECT_FALSE(c->animationCompleted());
    Ref<ESOutMsgDef> walk = make<ESOutMsgDef>("walk");
    e->sendMessage(*walk);
    frame();
    EXPECT_EQ(c->currentAnimationTiming()->animationFileName(), "walk");
    take();
    c->animationStopped(motion);
    frame();
    frame();
    const auto lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "j:msg walked"), 1);
    // Selecting the current timing again reloads it from its first frame.
    c->setAnimationTiming(c->currentAnimationTiming());
    EXPECT_TRUE(c->isDirty());
}

TEST_F(DrawingComponentsTest, NotificationsRoundTripTheirExtraInformation) {
    RunLoop::setMainThread();  // this thread runs the entities
    Ref<ESSendNotificationComponent> sender = make<ESSendNotificationComponent>();
    sender->setTriggerMsg(make<ESInMsgDef>("post"));
    sender->setNotificationString("es.test.note");
    Ref<ESReceiveNotificationComponent> receiver = make<ESReceiveNotificationComponent>();
    receiver->setNotificationString("es.test.note");
    receiver->setReceivedNotificationMsg(make<ESOutMsgDef>("noted"));
    Ref<ESEntity> a = placed(sender);
    Ref<ESEntity> b = placed(receiver);
    journaling(*b, "b");
    frame();
    take();
    Ref<Dictionary> info = Dictionary::with({{Value("n"), Value(1)}});
    Ref<ESOutMsgDef> post = make<ESOutMsgDef>("post");
    post->setExtraInfo(info);
    a->sendMessage(*post);
    EXPECT_EQ(take(), (std::vector<std::string>{"b:msg noted"}));
    EXPECT_EQ(receiver->receivedNotificationMsg()->extraInfo().get(), info.get());
    // Posted on another thread: the entity hears it on the main thread.
    std::thread([&] { NotificationCenter::defaultCenter().post("es.test.note", Value(), info); }).join();
    EXPECT_TRUE(take().empty());
    RunLoop::main().runOnce();
    EXPECT_EQ(take(), (std::vector<std::string>{"b:msg noted"}));
    // Inactive: no longer observed.
    receiver->setEnabled(false);
    a->sendMessage(*post);
    EXPECT_TRUE(take().empty());
}

TEST_F(DrawingComponentsTest, CompletedLoginSendsEachComponentsMessage) {
    Ref<ESAppEventComponent> c = make<ESAppEventComponent>();
    c->setCompletedLoginMsg(make<ESOutMsgDef>("loggedIn"));
    Ref<ESEntity> e = placed(c);
    journaling(*e, "j");
    frame();
    take();
    performSelector(&ESAppEventSystem::instance(), "completedLogin");
    EXPECT_EQ(take(), (std::vector<std::string>{"j:msg loggedIn"}));
}

}  // namespace
