// A scene of scripted components past the engine's bound: each would build an interpreter
// of its own the moment it is parsed, so the scene is refused before any is made.

#include <gtest/gtest.h>

#include <string>

#include "base/platform/app/Application.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "vannic/framework/Lua/ESLuaComponent.h"

namespace {

class SceneBoundTest : public EntityComponentTest {};

TEST_F(SceneBoundTest, FiftyThousandScriptedComponentsLoadNothingAndKeepMemoryFlat) {
    // 50,000 components in 1.4 MB of text, a few to an entity.
    std::string json = "[";
    for (int e = 0; e < 10000; ++e) {
        json += e ? ",{\"type\":\"ESEntity\",\"components\":[" : "{\"type\":\"ESEntity\",\"components\":[";
        for (int c = 0; c < 5; ++c) json += c ? ",{\"type\":\"ESLuaComponent\"}" : "{\"type\":\"ESLuaComponent\"}";
        json += "]}";
    }
    json += "]";
    ASSERT_GT(json.size(), 1'200'000u);
    const String text(json);
    const uint64_t before = Application::residentMemoryBytes();
    ASSERT_GT(before, 0u);
    LogCapture log;
    EXPECT_FALSE(engine().addFromJSON(text, false));
    engine().update();
    const uint64_t after = Application::residentMemoryBytes();
    EXPECT_TRUE(engine().entities().empty());
    EXPECT_LT(after, before + (50u << 20)) << "grew by " << (after - before) / (1 << 20) << " MB";
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("a scene file holds more than 1000 entities, components and interpreters"), std::string::npos) << log.lines()[0];

    // The same components within the bound do build, each with its interpreter.
    std::string small = "[{\"type\":\"ESEntity\",\"components\":[{\"type\":\"ESLuaComponent\"},{\"type\":\"ESLuaComponent\"}]}]";
    EXPECT_TRUE(engine().addFromJSON(String(small), false));
    ASSERT_EQ(engine().entities().size(), 1u);
    EXPECT_EQ(engine().entities()[0]->componentsWithType(ESLuaComponent::staticClassInfo()).size(), 2u);
}

}  // namespace
