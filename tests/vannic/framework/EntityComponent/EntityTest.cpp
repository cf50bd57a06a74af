// Entities and components: activation and start, names, message delivery and its limits,
// the tree's ownership, and scene JSON with elements of another kind.
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"

namespace {

using Lines = std::vector<std::string>;

// On one message text sends another to its entity; may also change the entity's lists.
class EchoComponent : public JournalComponent {
public:
    EchoComponent(std::string tag, std::string on, std::string send) : JournalComponent(std::move(tag)), on_(std::move(on)), send_(std::move(send)) {}
    std::function<void()> alsoDo;
    void onMessage(ESMessage& m) override {
        JournalComponent::onMessage(m);
        if (m.msgString().str() != on_) return;
        if (alsoDo) alsoDo();
        Ref<ESOutMsgDef> out = make<ESOutMsgDef>(String(send_));
        if (Ref<ESEntity> e = parent()) e->sendMessage(*out);
    }

private:
    std::string on_, send_;
};

class EntityTest : public EntityComponentTest {};

TEST_F(EntityTest, ActivationStartsOnceAndADisabledComponentStartsButGetsNothingElse) {
    Ref<ESEntity> e = entity("e");
    journaling(*e, "A");
    Ref<JournalComponent> b = journaling(*e, "B");
    b->setEnabled(false);
    EXPECT_EQ(take(), Lines{}) << "nothing before the entity joins the engine";

    engine().addEntity(e);
    EXPECT_TRUE(e->registered() && e->active());
    EXPECT_EQ(take(), (Lines{"A:activate", "A:start", "B:start"}));

    engine().update();
    Ref<ESOutMsgDef> hi = make<ESOutMsgDef>(String("hi"));
    e->sendMessage(*hi);
    EXPECT_EQ(take(), (Lines{"A:update", "A:final", "A:msg hi"})) << "the first step is 0: no fixed step";

    e->setEnabled(false);
    e->setEnabled(true);
    EXPECT_EQ(take(), (Lines{"A:deactivate", "A:activate"})) << "no second start";

    Ref<JournalComponent> c = journaling(*e, "C");
    EXPECT_TRUE(c->active());
    EXPECT_FALSE(c->hasStarted());
    EXPECT_EQ(take(), Lines{"C:activate"});
}

TEST_F(EntityTest, AnEntityDisabledInItsFileNeverStartsItsComponentsUntilEnabled) {
    Ref<ESEntity> e = entity("e");
    e->setEnabled(false);
    journaling(*e, "A");
    engine().addEntity(e);
    engine().update();
    EXPECT_FALSE(e->active());
    EXPECT_EQ(take(), Lines{});
    e->setEnabled(true);
    EXPECT_EQ(take(), (Lines{"A:activate", "A:start"}));
}

TEST_F(EntityTest, NamesFindTheLastComponentAndFollowRenames) {
    Ref<ESEntity> e = entity("e");
    Ref<JournalComponent> first = journaling(*e, "1"), second = journaling(*e, "2");
    first->setName("twin");
    second->setName("twin");
    EXPECT_EQ(e->componentWithName("twin"), second.get());
    second->setName("other");
    EXPECT_EQ(e->componentWithName("other"), second.get());
    EXPECT_EQ(e->componentWithName("twin"), nullptr) << "the old name's entry goes, whoever held it";
    first->setName("single");
    EXPECT_EQ(e->componentWithName("single"), first.get());
    EXPECT_EQ(e->componentWithName(String()), nullptr);

    // Moved to another entity: gone from the first, live by the second's state.
    Ref<ESEntity> active = entity("active");
    engine().addEntity(active);
    take();
    active->addComponent(first);
    EXPECT_EQ(e->componentWithName("single"), nullptr);
    EXPECT_EQ(active->componentWithName("single"), first.get());
    EXPECT_EQ(e->componentList().size(), 1u);
    EXPECT_TRUE(first->active());
}

TEST_F(EntityTest, AMessageKeepsTheHashOfItsFirstText) {
    Ref<ESMessage> m = make<ESMessage>(String("tap"));
    m->setHashValue(42);
    const uint64_t tap = m->hashValue();
    EXPECT_EQ(tap, esTextHash("tap")) << "a stored value gives way to the first computation";
    m->setMsgString("other");
    EXPECT_EQ(m->hashValue(), tap);
    EXPECT_EQ(esTextHash(String()), 0u);
    EXPECT_NE(esTextHash("tap"), esTextHash("tab"));
}

TEST_F(EntityTest, DeliveryIsDepthFirstAndSkipsInactiveComponents) {
    Ref<ESEntity> root = entity("root"), left = entity("left"), leaf = entity("leaf"), right = entity("right");
    Ref<EchoComponent> echo = make<EchoComponent>("A", "ping", "pong");
    root->addComponent(echo);
    journaling(*root, "off")->setEnabled(false);
    journaling(*left, "B");
    journaling(*leaf, "C");
    journaling(*right, "D");
    left->addChild(leaf);
    root->addChild(left);
    root->addChild(right);
    engine().addEntity(root);
    take();

    Ref<ESOutMsgDef> ping = make<ESOutMsgDef>(String("ping"));
    root->sendMessage(*ping);
    EXPECT_EQ(take(), (Lines{"A:msg ping", "A:msg pong", "B:msg pong", "C:msg pong", "D:msg pong", "B:msg ping", "C:msg ping",
                             "D:msg ping"}));
    Ref<ESOutMsgDef> none = make<ESOutMsgDef>();
    root->sendMessage(*none);
    EXPECT_EQ(take(), Lines{}) << "a message without text goes nowhere";
}

TEST_F(EntityTest, HandlersMayChangeTheListsTheDeliveryWalks) {
    Ref<ESEntity> root = entity("root");
    Ref<EchoComponent> changer = make<EchoComponent>("A", "go", "");
    root->addComponent(changer);
    Ref<JournalComponent> removed = journaling(*root, "B");
    engine().addEntity(root);
    changer->alsoDo = [&] {
        root->removeComponent(removed.get());
        removed = nullptr;  // freed now: only the walk's copy holds it
        Ref<ESEntity> late = entity("late");
        journaling(*late, "late");
        root->addChild(late);
        journaling(*root, "added");
    };
    take();
    Ref<ESOutMsgDef> go = make<ESOutMsgDef>(String("go"));
    root->sendMessage(*go);
    const Lines lines = take();
    EXPECT_EQ(lines.front(), "A:msg go");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "B:msg go"), 0) << "removed before its turn: inactive";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late:msg go"), 0) << "added during the delivery";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "added:msg go"), 0);
}

TEST_F(EntityTest, DeliveriesNestedPast64LevelsAreDroppedWithOneLogLine) {
    Ref<ESEntity> e = entity("loop");
    e->addComponent(make<EchoComponent>("A", "again", "again"));
    e->addComponent(make<EchoComponent>("B", "again", "again"));  // two answers: a tree of sends
    engine().addEntity(e);
    take();
    LogCapture log;
    Ref<ESOutMsgDef> again = make<ESOutMsgDef>(String("again"));
    e->sendMessage(*again);
    const Lines lines = take();
    EXPECT_LE(lines.size(), 2u * ESEntity::kMaxMessageDepth);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("nested past 64"), std::string::npos) << log.lines()[0];

    // The next delivery runs again.
    Ref<ESEntity> quiet = entity("quiet");
    journaling(*quiet, "Q");
    engine().addEntity(quiet);
    take();
    Ref<ESOutMsgDef> hello = make<ESOutMsgDef>(String("hello"));
    quiet->sendMessage(*hello);
    EXPECT_EQ(take(), Lines{"Q:msg hello"});
}

TEST_F(EntityTest, AnEntityIsNoChildOfItselfNorOfItsDescendants) {
    Ref<ESEntity> a = entity("a"), b = entity("b"), c = entity("c");
    ASSERT_TRUE(a->addChild(b));
    ASSERT_TRUE(b->addChild(c));
    LogCapture log;
    EXPECT_FALSE(a->addChild(a));
    EXPECT_FALSE(c->addChild(a));
    EXPECT_FALSE(c->addChild(b));
    EXPECT_EQ(log.count(), 3u);
    EXPECT_EQ(a->childList().size(), 1u);
    EXPECT_EQ(c->childList().size(), 0u);
    EXPECT_EQ(b->parent().get(), a.get());
}

TEST_F(EntityTest, AReleasedEntityDestroysBeforeItDeactivatesAndItsComponentsForgetIt) {
    Ref<ESEntity> e = entity("e");
    Ref<JournalComponent> kept = journaling(*e, "A");
    engine().addEntity(e);
    engine().destroyEntity(e.get());
    e = nullptr;
    take();
    engine().update();
    EXPECT_EQ(take(), (Lines{"A:destroy", "A:deactivate"}));
    EXPECT_FALSE(kept->parent());
    EXPECT_EQ(kept->owner(), nullptr);
    EXPECT_EQ(ESSystem::instance().componentCount(), 0u) << "its slot went at the next consolidation";
}

TEST_F(EntityTest, SceneElementsOfAnotherKindAreSkippedWithALogLine) {
    ModelObjectManager::instance().registerClass<JournalComponent>();
    LogCapture log;
    Ref<ESEntity> e = parsed(R"({"type": "ESEntity", "name": "root",
        "components": [{"type": "NoSuchComponent"}, {"type": "JournalComponent", "name": "j"}, 7],
        "children": [{"type": "ESEntity", "name": "kid"}, {"type": "ESTransformComponent"}, "text"]})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->componentList().size(), 1u);
    EXPECT_NE(e->componentWithName("j"), nullptr);
    ASSERT_EQ(e->childList().size(), 1u);
    EXPECT_EQ(e->childList()[0]->name().str(), "kid");
    EXPECT_EQ(log.count(), 4u) << ::testing::PrintToString(log.lines());
}

}  // namespace
