// State machines read from scene JSON: transitions and their messages, chains inside a
// transition, and the ways a machine turns invalid.
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"

namespace {

using Lines = std::vector<std::string>;

class StateMachineTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        ModelObjectManager::instance().registerClass<JournalComponent>();
    }
    // The entity of the scene JSON, added to the engine, with its machine.
    Ref<ESStateMachineComponent> machine(const char* json) {
        root_ = parsed(json);
        if (!root_) return {};
        engine().addEntity(root_);
        take();
        return cast<ESStateMachineComponent>(root_->firstComponentWithType(ESStateMachineComponent::staticClassInfo()));
    }
    void send(const char* text) {
        Ref<ESInMsgDef> m = make<ESInMsgDef>(String(text));
        root_->sendMessage(*m);
    }
    Ref<ESEntity> root_;
};

// idle -tap-> lit (sends "glow", then "hum"); lit -glow-> bright (chained by its own
// message); bright -tap-> gone (not in the map); "void" is null, "still" is empty.
const char* const kLamp = R"({"type": "ESEntity", "name": "lamp", "components": [
    {"type": "JournalComponent"},
    {"type": "ESStateMachineComponent", "initialStateName": "idle", "stateMap": {
        "idle": {"tap": {"type": "ESStateTransition", "targetState": "lit",
                         "stateChangedOutMsg": {"type": "ESOutMsgDef", "msgString": "glow"},
                         "optionalStateChangedOutMsg": [{"type": "ESOutMsgDef", "msgString": "hum"}]},
                 "rest": {"type": "ESStateTransition", "targetState": "still"},
                 "nap": {"type": "ESStateTransition", "targetState": "void"}},
        "lit": {"glow": {"type": "ESStateTransition", "targetState": "bright"}},
        "bright": {"tap": {"type": "ESStateTransition", "targetState": "gone"},
                   "hum": {"type": "ESStateTransition", "targetState": "humming"}},
        "still": {},
        "void": null}}]})";

TEST_F(StateMachineTest, ATransitionSendsItsMessagesAndChainsInsideItself) {
    Ref<ESStateMachineComponent> m = machine(kLamp);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->currentStateHash(), esTextHash("idle"));
    send("unknown");
    EXPECT_EQ(m->currentStateHash(), esTextHash("idle"));
    send("tap");
    // "glow" moved lit to bright before "hum" went out, so "hum" was taken in bright.
    EXPECT_EQ(m->currentStateHash(), esTextHash("humming"));
    EXPECT_EQ(take(), (Lines{"?:msg unknown", "?:msg tap", "?:msg glow", "?:msg hum"}));
    EXPECT_FALSE(m->invalid()) << "the target need not be in the map until a message comes";
    send("tap");
    EXPECT_TRUE(m->invalid());
    m->setCurrentStateHash(esTextHash("idle"));
    send("tap");
    EXPECT_EQ(m->currentStateHash(), esTextHash("idle")) << "invalid for good, until cleared";
}

TEST_F(StateMachineTest, AnEmptyStateIgnoresAndANullStateTurnsInvalidAtTheNextMessage) {
    struct Case {
        const char* into;
        bool invalidAfterNext;
    };
    for (const Case& c : {Case{"rest", false}, Case{"nap", true}}) {
        Ref<ESStateMachineComponent> m = machine(kLamp);
        send(c.into);
        EXPECT_FALSE(m->invalid()) << c.into;
        send("tap");
        EXPECT_EQ(m->invalid(), c.invalidAfterNext) << c.into;
        engine().destroyAllEntities();
        engine().update();
    }
}

TEST_F(StateMachineTest, AMachineAddedToAnActiveEntityTurnsInvalidBeforeItStarts) {
    Ref<ESStateMachineComponent> first = machine(kLamp);
    Ref<ESStateMachineComponent> late = make<ESStateMachineComponent>();
    late->setStateMap(first->stateMap());
    late->setInitialStateName("idle");
    root_->addComponent(late);
    EXPECT_TRUE(late->active());
    send("tap");
    EXPECT_TRUE(late->invalid());
    EXPECT_FALSE(first->invalid());
    root_->setEnabled(false);
    root_->setEnabled(true);  // starts now, and stays invalid
    send("tap");
    EXPECT_TRUE(late->invalid());
    EXPECT_EQ(late->listenedMessages().size(), 6u);
}

TEST_F(StateMachineTest, MachinesAnsweringEachOtherForeverAreCutOff) {
    Ref<ESStateMachineComponent> m = machine(R"({"type": "ESEntity", "components": [
        {"type": "ESStateMachineComponent", "initialStateName": "a", "stateMap": {
            "a": {"go": {"type": "ESStateTransition", "targetState": "b", "stateChangedOutMsg": {"type": "ESOutMsgDef", "msgString": "go"},
                         "optionalStateChangedOutMsg": [{"type": "ESOutMsgDef", "msgString": "go"}]}},
            "b": {"go": {"type": "ESStateTransition", "targetState": "a", "stateChangedOutMsg": {"type": "ESOutMsgDef", "msgString": "go"},
                         "optionalStateChangedOutMsg": [{"type": "ESOutMsgDef", "msgString": "go"}]}}}}]})");
    ASSERT_TRUE(m);
    send("go");
    EXPECT_FALSE(m->invalid());
    const uint64_t state = m->currentStateHash();
    EXPECT_TRUE(state == esTextHash("a") || state == esTextHash("b"));
}

}  // namespace
