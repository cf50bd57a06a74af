// The engine: its clock and the systems' fixed steps, the order of the passes, entities
// joining and leaving mid-frame, scene files and scene packages.
#include <algorithm>
#include <fstream>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Records the steps it is handed.
class StepComponent : public ESComponent {
public:
    std::vector<double> frames;
    int fixedSteps = 0;
    std::function<void()> onUpdate;
    void updateWithTimeElapsed(double seconds) override {
        frames.push_back(seconds);
        if (onUpdate) onUpdate();
    }
    void fixedUpdateWithTimeElapsed(double) override { ++fixedSteps; }
};

// A system of its own that writes its passes into the journal.
class PassSystem : public ESSystem {
public:
    explicit PassSystem(std::string tag) : tag_(std::move(tag)) {}
    void fixedUpdateWithTimeElapsed(double) override { journal().push_back(tag_ + ":fixed"); }
    void updateWithTimeElapsed(double) override { journal().push_back(tag_ + ":update"); }
    void finalUpdate() override { journal().push_back(tag_ + ":final"); }

private:
    std::string tag_;
};

class EngineTest : public EntityComponentTest {
protected:
    std::vector<std::string> rootNames() {
        std::vector<std::string> names;
        for (const Ref<ESEntity>& e : engine().entities()) names.push_back(e->name().str());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(EngineTest, TheFirstStepIsZeroAndAStallIsCappedAtATenthOfASecond) {
    Ref<ESEntity> e = entity("e");
    Ref<StepComponent> steps = make<StepComponent>();
    e->addComponent(steps);
    engine().addEntity(e);
    engine().update();
    clock_->advance(0.06);
    engine().update();
    clock_->advance(2);
    engine().update();
    clock_->set(clock_->now() - 5);  // a clock set back
    engine().update();
    ASSERT_EQ(steps->frames.size(), 4u);
    EXPECT_DOUBLE_EQ(steps->frames[0], 0);
    EXPECT_NEAR(steps->frames[1], 0.06, 1e-9);
    EXPECT_DOUBLE_EQ(steps->frames[2], 0.1);
    EXPECT_DOUBLE_EQ(steps->frames[3], 0);
    EXPECT_EQ(steps->fixedSteps, 9) << "3 for 0.06 s, 6 for the capped stall with the remainder";
}

TEST_F(EngineTest, FixedStepsCarryTheRemainderAndAStepOfZeroOrLessRunsNone) {
    struct Case {
        double step, frame;
        std::vector<int> perFrame;
    };
    const Case cases[] = {
        {1.0 / 60, 0.04, {2, 2, 3, 2, 3, 2, 2, 3}},
        {1.0 / 60, 0.1, {6, 6, 6}},
        {0, 0.04, {0, 0}},
        {-1, 0.04, {0, 0}},
        {1e-12, 0.1, {1000, 1000}},  // bounded: the frame is not held for 10^11 steps
    };
    for (const Case& c : cases) {
        Ref<ESSystem> system = make<ESSystem>();
        Ref<ESEntity> e = entity("e");
        Ref<StepComponent> steps = make<StepComponent>();
        e->addComponent(steps);
        engine().addEntity(e);
        ESSystem::instance().consolidateComponentList();
        ESSystem& base = ESSystem::instance();
        base.setFixedTimeStep(c.step);
        std::vector<int> seen;
        for (size_t i = 0; i < c.perFrame.size(); ++i) {
            const int before = steps->fixedSteps;
            base.fixedUpdateWithTimeElapsed(c.frame);
            seen.push_back(steps->fixedSteps - before);
        }
        EXPECT_EQ(seen, c.perFrame) << "step " << c.step << ", frame " << c.frame;
        engine().destroyEntity(e.get());
        engine().destroyFlaggedEntities();
        SingletonSlot<ESSystem>::reset();
    }
}

TEST_F(EngineTest, EverySystemGetsEachPassBeforeTheNextInPriorityOrder) {
    Ref<PassSystem> late = make<PassSystem>("p5"), early = make<PassSystem>("p1");
    late->setUpdatePriority(5);
    early->setUpdatePriority(1);
    engine().update();
    EXPECT_EQ(take(), (Lines{"p1:fixed", "p5:fixed", "p1:update", "p5:update", "p1:final", "p5:final"}));
    late->setUpdatePriority(0);
    engine().update();
    EXPECT_EQ(take(), (Lines{"p5:fixed", "p1:fixed", "p5:update", "p1:update", "p5:final", "p1:final"}));
    late = nullptr;
    engine().update();
    EXPECT_EQ(take(), (Lines{"p1:fixed", "p1:update", "p1:final"})) << "a released system leaves the engine";
}

TEST_F(EngineTest, ComponentsJoiningMidFrameWaitAndDestroyedEntitiesStopAtOnce) {
    Ref<ESEntity> host = entity("host"), doomed = entity("doomed");
    Ref<StepComponent> first = make<StepComponent>(), newcomer = make<StepComponent>(), victim = make<StepComponent>();
    host->addComponent(first);
    doomed->addComponent(victim);
    engine().addEntity(host);
    engine().addEntity(doomed);
    engine().update();
    first->onUpdate = [&] {
        if (!newcomer->owner()) host->addComponent(newcomer);
        doomed->destroy();
        first->onUpdate = nullptr;
    };
    engine().update();
    EXPECT_EQ(newcomer->frames.size(), 0u) << "activated during the frame's updates";
    EXPECT_EQ(victim->frames.size(), 1u) << "destroyed before its turn in this frame";
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"doomed", "host"})) << "removed at the next update";
    engine().update();
    EXPECT_EQ(newcomer->frames.size(), 1u);
    EXPECT_EQ(victim->frames.size(), 1u);
    EXPECT_EQ(rootNames(), std::vector<std::string>{"host"});
}

TEST_F(EngineTest, DestroyingByNameReachesEveryDepthBelowEntitiesOfOtherNames) {
    Ref<ESEntity> top = entity("x"), keep = entity("keep"), deep = entity("x"), other = entity("other");
    keep->addChild(deep);
    engine().addEntity(top);
    engine().addEntity(keep);
    engine().addEntity(other);
    engine().destroyAllEntitiesWithName("x");
    EXPECT_FALSE(deep->registered());
    EXPECT_TRUE(keep->registered());
    engine().update();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"keep", "other"}));
    EXPECT_TRUE(keep->childList().empty());
}

TEST_F(EngineTest, RawSnappyBuffersDecompressAndBadOnesGiveNothing) {
    EXPECT_EQ(ESEngine::uncompressSnappy(std::string("\x02\x04[]", 4)), std::optional<std::string>("[]"));
    const std::string long_text(70000, 'a');
    EXPECT_EQ(ESEngine::uncompressSnappy(rawSnappyLiterals(long_text)), std::optional<std::string>(long_text));
    // 65 MiB announced as a varint, with a few bytes of literal after it.
    const std::string huge = std::string("\x80\x80\x80\x21", 4) + "\x00" "a";
    const std::string truncated("\x0a\x10" "ab", 4);
    LogCapture log;
    for (const std::string& bad : {huge, truncated, std::string(), std::string("\xff\xff\xff\xff\xff\xff", 6)})
        EXPECT_FALSE(ESEngine::uncompressSnappy(bad)) << ::testing::PrintToString(bad);
    EXPECT_EQ(log.count(), 1u) << "the oversized one says so";
    EXPECT_FALSE(ESEngine::dataFromSnappyFile(String(caches_.path() + "/missing.ese")));
}

TEST_F(EngineTest, PrefabsAreStoredByNameAndEachInstanceIsFresh) {
    EXPECT_TRUE(engine().addFromJSON(R"({"type": "ESEntity"})", true)) << "a prefab without a name stores nothing but counts";
    EXPECT_EQ(engine().prefabs()->count(), 0u);
    EXPECT_TRUE(engine().addFromJSON(R"([{"type": "ESEntity", "name": "p", "components": [{"type": "ESTransformComponent", "xPos": 1}]},
                                         {"type": "ESEntity", "name": "p", "components": [{"type": "ESTransformComponent", "xPos": 2}]}])",
                                     true));
    Ref<ESEntity> parent = entity("parent");
    engine().addEntity(parent);
    Ref<ESEntity> a = parent->instantiatePrefabWithName("p"), b = engine().instantiatePrefabWithName("p");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->componentList()[0], b->componentList()[0]);
    EXPECT_EQ(cast<ESTransformComponent>(a->componentList()[0])->xPos(), 2) << "the later prefab replaced the earlier";
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(a->active() && b->active());
    EXPECT_FALSE(engine().instantiatePrefabWithName("none"));
    for (const char* bad : {"", "not json", "[]", "[1, 2]", R"({"type": "ESTransformComponent"})"})
        EXPECT_FALSE(engine().addFromJSON(bad, false)) << bad;
}

TEST_F(EngineTest, ACompleteScenePackageReplacesTheRootsWithinOneUpdate) {
    enablePackages();
    context().setContentPackages(Dictionary::mutableWith(
        {{Value("demo"), Value(Dictionary::with({{Value("files"), Value(Array::with({Value("demo.ess"), Value("demo.esp"),
                                                                                     Value("demo.ese"), Value("demo.txt")}))}}))},
         {Value("later"), Value(Dictionary::with({{Value("files"), Value(Array::with({Value("later.ese")}))}}))}}));
    hold("demo.ess", R"([{"type": "ESStateMachineSystem", "updatePriority": 7, "fixedTimeStep": 0.5}])");
    hold("demo.esp", R"({"type": "ESEntity", "name": "star"})");
    hold("demo.ese", R"([{"type": "ESEntity", "name": "new1"}, {"type": "ESEntity", "name": "new2"}])");
    hold("demo.txt", "not a scene file: passed over");
    engine().addEntity(entity("old"));

    engine().switchScene("demo");
    engine().update();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"new1", "new2"}));
    EXPECT_EQ(engine().currentScene().str(), "demo");
    EXPECT_EQ(ESStateMachineSystem::instance().updatePriority(), 7);
    EXPECT_EQ(ESStateMachineSystem::instance().fixedTimeStep(), 0.5);
    EXPECT_TRUE(engine().prefabs()->containsKey("star"));

    // Still downloading: the old scene runs on, and the package is asked for.
    engine().switchScene("later");
    engine().update();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"new1", "new2"}));
    EXPECT_TRUE(engine().isDownloadingScene("later"));
    EXPECT_EQ(control_->urls(), std::vector<std::string>{"https://cdn.invalid/later.ese"});
    engine().packageComplete("demo");  // another scene's package: ignored
    engine().update();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"new1", "new2"}));

    hold("later.ese", R"([{"type": "ESEntity", "name": "late"}])");
    engine().packageComplete("later");
    engine().update();
    EXPECT_EQ(rootNames(), std::vector<std::string>{"late"});
}


// Entities and components are counted wherever the parser would build them; other model
// objects and untyped objects are not.
TEST_F(EngineTest, TheSceneCountTakesEveryEntityAndComponentTheParserWouldBuild) {
    const std::pair<const char*, size_t> cases[] = {
        {R"([])", 0},
        {R"([{"type": "ESEntity"}, {"type": "ESEntity", "components": [{"type": "ESTransformComponent"}]}])", 3},
        {R"({"type": "ESEntity", "children": [{"type": "ESEntity", "children": [{"type": "ESEntity"}]}]})", 3},
        {R"([{"type": "ESEntity", "components": [{"type": "ESTouchComponent",
              "touchPhaseBeganInsideMsg": {"type": "ESOutMsgDef", "msgString": "m"}}]}])", 2},
        // A component's free-form member holding more: the parser builds those too.
        {R"([{"type": "ESEntity", "components": [{"type": "ESStateMachineComponent",
              "stateMap": {"a": {"b": {"type": "ESEntity", "components": [{"type": "ESTransformComponent"}]}}}}]}])", 4},
        {R"([{"type": "NoSuchClass", "components": [{"type": "ESTransformComponent"}]}, {"name": "untyped"}])", 1},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(ESEngine::sceneObjectCount(JsonParser::JSONValue(json)), expected) << json;
    EXPECT_EQ(ESEngine::sceneObjectCount(JsonParser::JSONValue(R"([{"type": "ESEntity"}, {"type": "ESEntity"}, {"type": "ESEntity"}])"), 1), 2u)
        << "counting stops once past the limit";
}

namespace {
// Root entities, each with one transform, and one more bare entity when the count is odd.
std::string sceneOf(size_t objects) {
    std::string json = "[";
    for (size_t i = 0; i < objects / 2; ++i)
        json += std::string(i ? "," : "") + R"({"type": "ESEntity", "name": "e", "components": [{"type": "ESTransformComponent"}]})";
    if (objects % 2) json += std::string(objects > 1 ? "," : "") + R"({"type": "ESEntity", "name": "e"})";
    return json + "]";
}
}  // namespace

TEST_F(EngineTest, AScenePastTheBoundBuildsNothingAndSaysSo) {
    const size_t bound = ESEngine::kMaxSceneObjects;
    {
        LogCapture log;
        EXPECT_TRUE(engine().addFromJSON(String(sceneOf(bound)), false));
        EXPECT_EQ(engine().entities().size(), bound / 2) << "a scene at the bound loads";
        EXPECT_EQ(log.count(), 0u);
    }
    engine().destroyAllEntities();
    engine().update();
    for (const bool asPrefab : {false, true}) {
        LogCapture log;
        EXPECT_FALSE(engine().addFromJSON(String(sceneOf(bound + 1)), asPrefab));
        EXPECT_FALSE(ESEngine::constructFromJson(String(sceneOf(bound + 1))));
        EXPECT_TRUE(engine().entities().empty());
        EXPECT_EQ(engine().prefabs()->count(), 0u);
        ASSERT_EQ(log.count(), 2u);
        EXPECT_NE(log.lines()[0].find("a scene file holds more than 1000 entities, components and interpreters"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("it loads nothing"), std::string::npos) << log.lines()[0];
    }

    // A package's files are counted together: each under the bound, together over it.
    enablePackages();
    context().setContentPackages(Dictionary::mutableWith(
        {{Value("big"), Value(Dictionary::with({{Value("files"), Value(Array::with({Value("big.ess"), Value("big.esp"), Value("big.ese")}))}}))}}));
    hold("big.ess", R"([{"type": "ESStateMachineSystem", "updatePriority": 7}])");
    hold("big.esp", R"({"type": "ESEntity", "name": "star", "components": [{"type": "ESTransformComponent"}]})");
    hold("big.ese", sceneOf(bound - 1));
    engine().addEntity(entity("old"));
    LogCapture log;
    engine().switchScene("big");
    engine().update();
    EXPECT_EQ(engine().currentScene().str(), "big");
    EXPECT_TRUE(engine().entities().empty()) << "the old scene left, the new one built nothing";
    EXPECT_EQ(engine().prefabs()->count(), 0u);
    EXPECT_EQ(ESStateMachineSystem::instance().updatePriority(), 0) << "not even its system settings";
    const bool said = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("scene big holds more than 1000 entities, components and interpreters") != std::string::npos;
    });
    EXPECT_TRUE(said) << ::testing::PrintToString(log.lines());

    // One object fewer and it all loads.
    hold("big.ese", sceneOf(bound - 2));
    engine().packageComplete("big");
    engine().update();
    EXPECT_EQ(engine().entities().size(), (bound - 2) / 2);
    EXPECT_TRUE(engine().prefabs()->containsKey("star"));
    EXPECT_EQ(ESStateMachineSystem::instance().updatePriority(), 7);
}

}  // namespace

namespace {
// An entity whose transform carries a field no property takes, holding that many plain
// dictionaries: each is a value the reader counts, though none builds an object.
std::string entityWithDictionaries(size_t dictionaries) {
    std::string json = R"({"type": "ESEntity", "name": "e", "components": [{"type": "ESTransformComponent", "unused": [)";
    for (size_t i = 0; i < dictionaries; ++i) json += i ? ",{}" : "{}";
    return json + "]}]}";
}
}  // namespace

// A package is read within its bounds across its files: values and bytes counted as they
// are read, each file under them, together over: nothing of it loads, with one line.
TEST_F(EngineTest, APackagePastItsValuesOrBytesLoadsNothingWithOneLine) {
    const size_t half = ESEngine::kMaxPackageValues / 2 + 10;
    const struct {
        const char* what;
        std::string first, second;
        bool loads;
    } cases[] = {
        {"within both", entityWithDictionaries(half - 100), entityWithDictionaries(half - 100), true},
        {"values across two files", entityWithDictionaries(half), entityWithDictionaries(half), false},
        {"bytes across two files", entityWithDictionaries(10) + std::string(ESEngine::kMaxPackageBytes / 2 + 10, ' '),
         entityWithDictionaries(10) + std::string(ESEngine::kMaxPackageBytes / 2 + 10, ' '), false},
    };
    enablePackages();
    context().setContentPackages(Dictionary::mutableWith(
        {{Value("pair"), Value(Dictionary::with({{Value("files"), Value(Array::with({Value("pair.esp"), Value("pair.ese")}))}}))}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hold("pair.esp", R"([{"type": "ESEntity", "name": "star"}, )" + c.first + "]");
        hold("pair.ese", c.second);
        engine().addEntity(entity("old"));
        LogCapture log;
        engine().switchScene("pair");
        engine().update();
        engine().update();
        EXPECT_EQ(rootNames(), c.loads ? std::vector<std::string>{"e"} : std::vector<std::string>{});
        EXPECT_EQ(engine().prefabs()->count(), c.loads ? 2u : 0u);
        const size_t said = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("scene pair holds more than") != std::string::npos && line.find("JSON values: it loads nothing") != std::string::npos;
        });
        EXPECT_EQ(said, c.loads ? 0u : 1u) << ::testing::PrintToString(log.lines());
        EXPECT_LE(log.count(), 1u) << ::testing::PrintToString(log.lines());
        engine().destroyAllEntities();
        engine().destroyAllPrefabs();
        engine().switchScene(String());
        engine().update();
    }
}
