// Scripted components: hooks, their failures, and the global functions scripts are given.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/test_support/LogCapture.h"
#include "tests/test_support/ThreadCpuTime.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LuaSandbox.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {

// Keeps the messages it receives.
class CapturingComponent : public ESComponent {
public:
    std::vector<Ref<ESMessage>> received;
    void onMessage(ESMessage& m) override { received.push_back(Ref<ESMessage>(&m)); }
};

class LuaComponentTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        SingletonSlot<ESLuaSystem>::reset();
        root = entity("root");
        transform = make<ESTransformComponent>();
        root->addComponent(transform);
        capture = make<CapturingComponent>();
        root->addComponent(capture);
        script = make<ESLuaComponent>();
        root->addComponent(script);
        engine().addEntity(root);
    }
    void TearDown() override {
        root = nullptr;
        script = nullptr;
        SingletonSlot<ESLuaSystem>::reset();
        EntityComponentTest::TearDown();
    }
    // A fresh scripted component on the root, loaded with the text.
    Ref<ESLuaComponent> loaded(const std::string& code) {
        Ref<ESLuaComponent> c = make<ESLuaComponent>();
        root->addComponent(c);
        EXPECT_TRUE(c->loadScriptText(code, "=test")) << code;
        return c;
    }
    Ref<ESEntity> root;
    Ref<ESTransformComponent> transform;
    Ref<CapturingComponent> capture;
    Ref<ESLuaComponent> script;
};

TEST_F(LuaComponentTest, ConsumesTouchesOnlyForTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"function consumesTouches() return true end", true},
        {"function consumesTouches() return 1 end", false},
        {"function consumesTouches() return 'true' end", false},
        {"function consumesTouches() error('no') end", false},
        {"consumesTouches = 5", false},
    };
    for (const auto& [code, consumes] : cases) {
        Ref<ESLuaComponent> c = loaded(code);
        EXPECT_EQ(c->consumesTouches(), consumes) << code;
        EXPECT_EQ(lua_gettop(c->luaState()), 0);
    }
    // Unloaded: nothing to ask.
    EXPECT_FALSE(script->consumesTouches());
}

TEST_F(LuaComponentTest, FailingHooksLeaveTheStackAsItWasAndTheScriptLoaded) {
    const char* const hooks[] = {"start", "update", "fixedUpdate", "finalUpdate", "onMessage", "onDestroy", "onTouchDown",
                                 "onTouchUp", "onTouchDragged", "onActivate", "onDeactivate", "consumesTouches"};
    std::string code = "calls = 0\nfunction hits() return calls end\n";
    for (const char* hook : hooks) code += std::string("function ") + hook + "(...) calls = calls + 1 error('boom') end\n";
    Ref<ESLuaComponent> c = loaded(code);
    Ref<ESMessage> message = make<ESMessage>("ping");
    for (int round = 0; round < 3; ++round) {
        c->start();
        c->updateWithTimeElapsed(0.1);
        c->fixedUpdateWithTimeElapsed(0.1);
        c->finalUpdate();
        c->onMessage(*message);
        c->onDestroy();
        c->onTouchDown(1, 2);
        c->onTouchUp(1, 2);
        c->onTouchDragged(1, 2);
        c->onActivate();
        c->onDeactivate();
        c->consumesTouches();
        EXPECT_EQ(lua_gettop(c->luaState()), 0);
    }
    EXPECT_TRUE(c->isLoaded());
    EXPECT_EQ(c->callMethod("hits", {}).intValue(), 36);
    EXPECT_NE(c->callMethod("update", {Value(1.0)}).string().str().find("boom"), std::string::npos);
    EXPECT_TRUE(c->callMethod("noSuchFunction", {}).isNil());
}

TEST_F(LuaComponentTest, AScriptThatFailsAtItsTopLevelStaysUnloaded) {
    const char* const failing[] = {
        "ESEntitySendMessage('early')",  // the entity functions come after the top level
        "self:sendMessage('early')",
        "error('top')",
        "this is not Lua",
        "while true do end",
    };
    for (const char* code : failing) {
        Ref<ESLuaComponent> c = make<ESLuaComponent>();
        root->addComponent(c);
        EXPECT_FALSE(c->loadScriptText(code, "=test")) << code;
        EXPECT_FALSE(c->isLoaded());
        c->updateWithTimeElapsed(0.1);
        EXPECT_TRUE(c->callMethod("start", {}).isNil());
    }
    EXPECT_TRUE(capture->received.empty());
}

TEST_F(LuaComponentTest, EntityFunctionsCallOperationsByTheirProgramNames) {
    Ref<ESLuaComponent> c = loaded(
        "function move() ESEntityInvokeComponentMethod('ESTransformComponent', 'setXPos:', 12) end\n"
        "function disable() ESEntityInvokeMethod('setEnabled:', 0, true) end\n"
        "function name() return ESEntityInvokeMethod('name', 0) end\n"
        "function missing() return ESEntityInvokeMethod('noSuchOperation:', 0, 1) end\n");
    c->callMethod("move", {});
    EXPECT_EQ(transform->xPos(), 12);
    EXPECT_TRUE(root->enabled());
    c->callMethod("disable", {});
    EXPECT_FALSE(root->enabled());  // booleans are not converted: the argument stays NO
    EXPECT_TRUE(c->callMethod("missing", {}).isNil());
}

TEST_F(LuaComponentTest, SentMessagesCarryTheTablesTextNumberAndBooleanEntries) {
    Ref<ESLuaComponent> c = loaded(
        "function plain() ESEntitySendMessage('plain') end\n"
        "function rich() ESEntitySendMessage('rich', {n = 3, b = true, s = 'x', f = print}) end\n"
        "function empty() ESEntitySendMessage('empty', {f = print, g = print}) end\n"
        "function wrong() ESEntitySendMessage() ESEntitySendMessage('a', {}, 3) end\n");
    for (const char* f : {"plain", "rich", "empty", "wrong"}) c->callMethod(f, {});
    ASSERT_EQ(capture->received.size(), 3u);
    EXPECT_EQ(capture->received[0]->msgString(), "plain");
    EXPECT_FALSE(capture->received[0]->extraInfo());
    Ref<Dictionary> info = capture->received[1]->extraInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->count(), 3u);
    EXPECT_EQ(info->objectForKey(Value("n")).doubleValue(), 3);
    EXPECT_EQ(info->objectForKey(Value("b")).numberType(), Value::NumberType::Bool);
    EXPECT_EQ(info->objectForKey(Value("s")).string(), "x");
    EXPECT_EQ(capture->received[2]->msgString(), "empty");
    EXPECT_FALSE(capture->received[2]->extraInfo());
}

TEST_F(LuaComponentTest, MessagesReachTheOnMessageHook) {
    Ref<ESLuaComponent> c = loaded("last = nil\nfunction onMessage(m) last = m:msgString() end\nfunction seen() return last end\n");
    Ref<ESMessage> message = make<ESMessage>("hello");
    c->onMessage(*message);
    EXPECT_EQ(c->callMethod("seen", {}).string(), "hello");
}

TEST_F(LuaComponentTest, GameContextValuesByPath) {
    context().setSurveyIds(Array::mutableWith({Value("first"), Value("second")}));
    context().setIsHighEndDevice(4);
    context().setCdnVersion("v9");
    Ref<UserInfoBase> player = givePlayer();
    Ref<ESLuaComponent> c = loaded(
        "function first() return GameContextGetValue('surveyIds')[0] end\n"
        "function count() local n = 0 for _ in pairs(GameContextGetValue('surveyIds')) do n = n + 1 end return n end\n"
        "function number() return GameContextGetValue('isHighEndDevice') end\n"
        "function text() return GameContextGetValue('cdnVersion') end\n"
        "function missing() return select('#', GameContextGetValue('noSuchField')) + select('#', GameContextGetValue('cdnVersion.more')) end\n"
        "function write() GameContextSetValue('userInfo.source', 5) GameContextSetValue('isHighEndDevice', 9) end\n");
    EXPECT_EQ(c->callMethod("first", {}).string(), "first");
    EXPECT_EQ(c->callMethod("count", {}).intValue(), 2);
    EXPECT_EQ(c->callMethod("number", {}).intValue(), 4);
    EXPECT_EQ(c->callMethod("text", {}).string(), "v9");
    EXPECT_EQ(c->callMethod("missing", {}).intValue(), 0);
    c->callMethod("write", {});
    EXPECT_EQ(player->source(), 5);
    EXPECT_EQ(context().isHighEndDevice(), 4);  // a path without "." writes nothing
}

TEST_F(LuaComponentTest, SceneKeysTheComponentDoesNotDeclareAreReadableThroughSelf) {
    Ref<ESLuaComponent> c = parseTree(JsonParser::JSONValue(R"({"type":"ESLuaComponent","filePath":"a.esl","speed":3,"tag":"fast"})")).as<ESLuaComponent>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->filePath(), "a.esl");
    root->addComponent(c);
    ASSERT_TRUE(c->loadScriptText("function read() return self:speed() .. self:tag() end\nfunction write() self.speed = 7 self.tag = nil end\n", "=test"));
    EXPECT_EQ(c->callMethod("read", {}).string(), "3fast");
    c->callMethod("write", {});
    EXPECT_EQ(c->valueForUndefinedKey("speed").intValue(), 7);
    EXPECT_FALSE(c->properties()->containsKey(Value("tag")));
}

// The script's last call made a dictionary holding the component; nothing calls the script
// again, so the entity going away is what lets go of it.
TEST_F(LuaComponentTest, AComponentItsLastCallPutInADictionaryGoesWithItsEntity) {
    WeakRef<ESLuaComponent> component;
    {
        Ref<ESEntity> holder = entity("holder");
        Ref<ESLuaComponent> c = make<ESLuaComponent>();
        holder->addComponent(c);
        ASSERT_TRUE(c->loadScriptText("function start() local d = loc.todictionary({}) d:set('me', self) end", "=test"));
        c->start();
        component = WeakRef<ESLuaComponent>(c.get());
    }
    EXPECT_FALSE(component.lock());
}

size_t treeSize(const ESEntity& e) {
    size_t n = 1;
    for (const Ref<ESEntity>& child : e.childList()) n += treeSize(*child);
    return n;
}

// A prefab whose script makes the same prefab again when it starts, as a root entity or as
// its own child, once or twice a start: the chain ends at the depth limit with one log line,
// and the engine and other scripts run on.
TEST_F(LuaComponentTest, APrefabWhoseStartMakesItselfStopsAtTheDepthLimit) {
    const struct {
        const char* start;
        size_t most;
    } cases[] = {
        {"ESEngineInstantiatePrefab('self', 0, 0, 0, 0, 0, 0)", 9},
        {"ESEntityInstantiatePrefab('self', 0, 0, 0, 0, 0, 0) ESEntityInstantiatePrefab('self', 0, 0, 0, 0, 0, 0)", 511},
    };
    ConfigManager::instance().setC_CLIENT_CONTENT_CDN_VERSION("7");  // the shipped script is current
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // A script of its own each: a script's stop is told once.
        const std::string name = "self" + std::to_string(++file) + ".esl";
        ASSERT_TRUE(engine().addFromJSON(String(R"({"type": "ESEntity", "name": "self", "components": [{"type": "ESLuaComponent", "filePath": ")" + name + "\"}]}"), true));
        write(resources_ / name, std::string("function start() ") + c.start + " end\n");
        LogCapture log;
        ASSERT_TRUE(engine().instantiatePrefabWithName("self"));
        size_t made = 0;
        for (const Ref<ESEntity>& e : engine().entitiesWithName("self")) made += treeSize(*e);
        EXPECT_GE(made, 9u) << "eight levels made by scripts";
        EXPECT_LE(made, c.most);
        size_t reports = 0;
        for (const std::string& line : log.lines()) reports += line.find("nested more than 8 deep") != std::string::npos;
        EXPECT_EQ(reports, 1u);
        engine().update();
        EXPECT_EQ(loaded("function f() return 'alive' end")->callMethod("f", {}).string(), "alive");
        engine().destroyAllEntities();
        engine().update();
        EXPECT_TRUE(engine().entitiesWithName("self").empty());
    }
}

// A script that makes prefabs every frame: the scene stops growing at the most scripts may
// make, says so, and the script runs on.
TEST_F(LuaComponentTest, PrefabsMadeEveryFrameStopAtTheMostScriptsMayMake) {
    ASSERT_TRUE(engine().addFromJSON(R"({"type": "ESEntity", "name": "spawn", "components": [{"type": "ESTransformComponent"}]})", true));
    Ref<ESLuaComponent> maker = loaded(
        "function update() for i = 1, 300 do ESEngineInstantiatePrefab('spawn', 0, 0, 0, 0, 0, 0) end frames = (frames or 0) + 1 end\n"
        "function count() return frames or 0 end\n");
    LogCapture log;
    for (int frame = 0; frame < 30; ++frame) engine().update();
    const size_t made = engine().entitiesWithName("spawn").size();
    // Each spawn is an entity and its transform.
    EXPECT_GE(ESObjectCount::live() + 2, ESEngine::kMaxLiveObjects) << "ordinary growth is not refused";
    EXPECT_LE(ESObjectCount::live(), ESEngine::kMaxLiveObjects) << "nine thousand asked for";
    EXPECT_LE(made, ESEngine::kMaxLiveObjects / 2);
    EXPECT_GE(maker->callMethod("count", {}).doubleValue(), 29.0);
    size_t said = 0;
    for (const std::string& line : log.lines()) said += line.find("the most scripts may fill it with") != std::string::npos;
    EXPECT_EQ(said, 1u) << "once, not once a frame";
}

// A tap's message runs a search that backtracks through 2^26 ways of matching: the call
// ends within a few frames, says why, and the script answers the next call.
TEST_F(LuaComponentTest, APatternSearchThatBacktracksEndsWithinTheBudget) {
    Ref<ESLuaComponent> c = loaded(
        "function onMessage(m) found = ('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26)) end\n"
        "function alive() return 'alive' end\n");
    Ref<ESMessage> tap = make<ESMessage>("tap");
    LogCapture log;
    const auto started = threadCpuTime();
    c->onMessage(*tap);
    EXPECT_LE(threadCpuTime() - started, std::chrono::milliseconds(100));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("script stopped"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(c->callMethod("alive", {}).string(), "alive");
}

// Scripts that each run until their budget stops them, 150 in one frame (seconds of work in
// all): the frame ends once its allowance of work is spent, with one line saying so, and the
// next frame's first scripts run again.
TEST_F(LuaComponentTest, OneFramesScriptsShareOneAllowanceOfWork) {
    for (int i = 0; i < 150; ++i) loaded("function update() while true do end end");
    LogCapture log;
    for (int frame = 0; frame < 4; ++frame) {
        engine().update();
        EXPECT_LE(LuaSandbox::lastFrameWork(), LuaSandbox::kFrameAllowance) << "not every script's budget one after another";
        EXPECT_GE(LuaSandbox::lastFrameWork(), LuaSandbox::kFrameAllowance / 2) << "the frame's scripts ran";
    }
    size_t spent = 0;
    for (const std::string& line : log.lines()) spent += line.find("waits for the next frame: the frame's script work is spent") != std::string::npos;
    EXPECT_EQ(spent, 1u) << "told once, not once a frame";
}

// A start that falls in a frame whose script time is spent waits for a frame with time, then
// runs once; calls outside a frame have their own deadline only.
TEST_F(LuaComponentTest, AStartInASpentFrameRunsInTheNextFrame) {
    Ref<ESLuaComponent> busy = loaded("function spin() while true do end end");
    Ref<ESLuaComponent> late = loaded("function start() starts = (starts or 0) + 1 end\nfunction count() return starts or 0 end\n");
    engine().update();
    const double before = late->callMethod("count", {}).doubleValue();
    LuaSandbox::beginFrame();
    for (int call = 0; call < 10000 && !LuaSandbox::frameSpent(); ++call) busy->callMethod("spin", {});
    ASSERT_TRUE(LuaSandbox::frameSpent());
    late->start();
    LuaSandbox::endFrame();
    EXPECT_EQ(late->callMethod("count", {}).doubleValue(), before) << "the start waits";
    engine().update();
    EXPECT_EQ(late->callMethod("count", {}).doubleValue(), before + 1);
    engine().update();
    EXPECT_EQ(late->callMethod("count", {}).doubleValue(), before + 1) << "once";
}

TEST_F(LuaComponentTest, ScriptFilesComeFromTheBundleOrTheVerifiedCacheOnly) {
    script->setFilePath("nowhere.esl");
    script->start();
    EXPECT_FALSE(script->isLoaded());
}

}  // namespace
