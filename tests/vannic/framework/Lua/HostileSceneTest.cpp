// The scenes a hostile server could send (HostileScenes.h), each run for its frames in the real
// engine with its scripts: every frame stays within the scripts' allowance of work, the scripts within
// their shared memory, the scene within its ceiling of objects and the process within the
// client's memory ceiling; each refusal or stop is told once, not once a frame; and afterwards
// the engine still answers a tap with a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "tests/vannic/framework/Lua/HostileScenes.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LuaSandbox.h"

namespace {

class HostileSceneTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        SingletonSlot<ESLuaSystem>::reset();
        ConfigManager::instance().setC_CLIENT_CONTENT_CDN_VERSION("7");  // the bundle's scripts are current
        write(resources_ / "idle.esl", "function update() end\n");
        write(resources_ / "tap.esl", "function onTouchDown(x, y) taps = (taps or 0) + 1 end\nfunction count() return taps or 0 end\n");
    }
    void TearDown() override {
        SingletonSlot<ESLuaSystem>::reset();
        EntityComponentTest::TearDown();
    }
};

TEST_F(HostileSceneTest, EachEndsWithinTheFramesWorkAndTheMemoryCeilingsAndTheEngineAnswersATapAfterwards) {
    int number = 0;
    for (hostile::HostileScene scene : hostile::hostileScenes()) {
        SCOPED_TRACE(scene.name);
        // A script file of its own each: a script's stop is told once.
        const std::string file = "hostile" + std::to_string(++number) + ".esl";
        for (std::string* text : {&scene.prefabs, &scene.entities})
            for (size_t at = text->find("hostile.esl"); at != std::string::npos; at = text->find("hostile.esl", at + file.size()))
                text->replace(at, std::strlen("hostile.esl"), file);
        write(resources_ / file, scene.script);
        LuaSandbox::Pool& scripts = ESLuaSystem::scriptMemory();
        scripts.peak = scripts.used;
        hostile::resetResidentPeak();
        uint64_t mostWork = 0;
        size_t mostObjects = 0;
        std::vector<std::string> lines;
        {
            LogCapture log;
            // Loaded inside a frame, as the client loads a scene in the engine's update.
            LuaSandbox::beginFrame();
            if (!scene.prefabs.empty()) engine().addFromJSON(String(scene.prefabs), true);
            engine().addFromJSON(String(scene.entities), false);
            LuaSandbox::endFrame();
            mostWork = LuaSandbox::lastFrameWork();
            for (int frame = 0; frame < scene.frames; ++frame) {
                engine().update();
                mostWork = std::max(mostWork, LuaSandbox::lastFrameWork());
                mostObjects = std::max(mostObjects, ESObjectCount::live());
            }
            lines = log.lines();
        }
        EXPECT_LE(mostWork, LuaSandbox::kFrameAllowance);
        EXPECT_LE(scripts.peak, ESLuaSystem::kScriptMemory + LuaSandbox::kNativeSlack);
        EXPECT_LE(mostObjects, ESEngine::kMaxLiveObjects);
        if (hostile::kResidentSizeIsTheScenes)
            EXPECT_LE(hostile::residentPeak(), hostile::kClientMemoryCeiling) << hostile::residentPeak() / (1 << 20) << " MB";
        const size_t told = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(scene.told) != std::string::npos; });
        EXPECT_EQ(told, 1u) << "once, not once a frame: " << ::testing::PrintToString(lines);
        EXPECT_LE(lines.size(), 4u) << ::testing::PrintToString(lines);

        // The scene still runs, and a tap on a scripted entity is answered by its script.
        Ref<ESEntity> button = parsed(R"({"type": "ESEntity", "name": "button", "components": [{"type": "ESLuaComponent", "filePath": "tap.esl"}]})");
        Ref<RespondingComponent> pad = make<RespondingComponent>("pad", 1000, true);
        button->addComponent(pad);
        engine().addEntity(button);
        auto* tap = dynamic_cast<ESLuaComponent*>(button->firstComponentWithType(ESLuaComponent::staticClassInfo()).get());
        ASSERT_NE(tap, nullptr);
        for (int frame = 0; frame < 3 && !tap->isLoaded(); ++frame) engine().update();
        ASSERT_TRUE(tap->isLoaded());
        ESTouchHandler::instance().queueTouch(make<ESTouch>(5, 5, ESTouch::Began));
        engine().update();
        EXPECT_EQ(tap->callMethod("count", {}).doubleValue(), 1.0);

        engine().destroyAllEntities();
        engine().destroyAllPrefabs();
        engine().update();
        EXPECT_LE(ESObjectCount::live(), 16u) << "the scene's objects went with it";
    }
}

}  // namespace

namespace {

// A scene package switched to loads inside the engine's frame, as in the client: the starts of
// its 300 scripted components spend that frame's allowance, the rest wait for the frames
// after it, and no frame does more than its allowance.
TEST_F(HostileSceneTest, APackagesStartsSpendTheAllowanceOfTheFrameItLoadsIn) {
    write(resources_ / "hog.esl", "function start() keep = {} for i = 1, 3 do keep[i] = ('x'):rep(4096):rep(1024) end end\n");
    enablePackages();
    context().setContentPackages(
        Dictionary::mutableWith({{Value("hogs"), Value(Dictionary::with({{Value("files"), Value(Array::with({Value("hogs.ese")}))}}))}}));
    hold("hogs.ese", hostile::scripted("hogs", 300, "hog.esl"));
    LuaSandbox::Pool& scripts = ESLuaSystem::scriptMemory();
    scripts.peak = scripts.used;
    LogCapture log;
    engine().switchScene("hogs");
    engine().update();
    ASSERT_EQ(engine().entities().size(), 1u);
    EXPECT_GE(LuaSandbox::lastFrameWork(), LuaSandbox::kFrameAllowance / 2) << "the starts ran in the frame";
    EXPECT_LE(LuaSandbox::lastFrameWork(), LuaSandbox::kFrameAllowance);
    for (int frame = 0; frame < 10; ++frame) {
        engine().update();
        EXPECT_LE(LuaSandbox::lastFrameWork(), LuaSandbox::kFrameAllowance);
    }
    EXPECT_LE(scripts.peak, ESLuaSystem::kScriptMemory + LuaSandbox::kNativeSlack);
    for (const char* told : {"waits for the next frame", "not enough memory"}) {
        const size_t lines = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) { return l.find(told) != std::string::npos; });
        EXPECT_EQ(lines, 1u) << told << ": " << ::testing::PrintToString(log.lines());
    }
}

}  // namespace
