// Frame-animation files: the record as the model parser reads it, the step sequences and
// the refusals.
#include "vannic/framework/SceneAnimation/FrameAnimationComp.h"

#include <gtest/gtest.h>

#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Log.h"

namespace {

// Texture keys by name: P 1, Q 2, R 3.
uint64_t keyOfPQR(const String& name) { return name == String("P.png") ? 1 : name == String("Q.png") ? 2 : 3; }

// Three key frames P, Q, R of 0.1 s each unless the arrays are given.
Ref<FrameAnimationCompJSON> pqrRecord(const std::string& numKeyFrames = "3",
                                      const std::string& durations = "[0.1, 0.1, 0.1]",
                                      const std::string& indices = "[0, 1, 2]",
                                      const std::string& skippable = "[false, true, false]") {
    const std::string text = R"({"type": "FrameAnimationCompJSON", "version": 1, "repeat": false,
        "frameTextureNames": ["P.png", "Q.png", "R.png"], "numKeyFrames": )" + numKeyFrames +
                             R"(, "durationForKeyFrames": )" + durations + R"(, "textureIndexForKeyFrames": )" + indices +
                             R"(, "skippableForKeyFrames": )" + skippable + R"(,
        "sizeXForKeyFrames": [1, 2, "3"], "sizeYForKeyFrames": [1, 1, 1],
        "offsetXForKeyFrames": [0, 0, 0], "offsetYForKeyFrames": [0, 0.5, 0]})";
    return JsonParser::parseWithString(String(text)).as<FrameAnimationCompJSON>();
}

TEST(FrameAnimationCompTest, AStepShowsTheKeyFrameThatStartedBeforeTheTime) {
    const Ref<FrameAnimationCompJSON> record = pqrRecord();
    ASSERT_TRUE(record);
    FrameAnimationComp comp;
    ASSERT_TRUE(comp.constructFromJSONClass(record.get(), true, keyOfPQR));
    EXPECT_FLOAT_EQ(comp.duration(), 0.3f);
    EXPECT_EQ(comp.textureKeySequence().count(), 4u);
    const std::pair<float, uint64_t> rows[] = {{-1, 1},     {0, 1},     {0.05f, 1}, {0.1f, 1}, {0.15f, 2}, {0.2f, 2},
                                               {0.25f, 3},  {0.3f, 3},  {9, 3},     {0.05f, 1}};
    for (const auto& [t, key] : rows) EXPECT_EQ(comp.textureKeySequence().valueAtTime(t), key) << t;
    // Size values read numbers and numeric strings alike.
    EXPECT_FLOAT_EQ(comp.sizeSequence().valueAtTime(0.25f).x, 3);
    EXPECT_FLOAT_EQ(comp.offsetSequence().valueAtTime(0.15f).y, 0.5f);
}

TEST(FrameAnimationCompTest, ALowEndDeviceDropsSkippableKeyFramesAndKeepsTheTiming) {
    FrameAnimationComp comp;
    ASSERT_TRUE(comp.constructFromJSONClass(pqrRecord().get(), false, keyOfPQR));
    EXPECT_FLOAT_EQ(comp.duration(), 0.3f);
    EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.15f), 1u);
    EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.2f), 1u);
    EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.21f), 3u);
}

TEST(FrameAnimationCompTest, BadRecordsAreRefused) {
    Log::setSink([](std::string_view) {});
    struct Case {
        const char* why;
        Ref<FrameAnimationCompJSON> record;
    };
    const Case cases[] = {
        {"nil", nullptr},
        {"no key frames", pqrRecord("0")},
        {"short durations", pqrRecord("3", "[0.1, 0.1]")},
        {"short skippable flags", pqrRecord("3", "[0.1, 0.1, 0.1]", "[0, 1, 2]", "[false]")},
        {"more key frames than the arrays", pqrRecord("4")},
        {"texture index past the list", pqrRecord("3", "[0.1, 0.1, 0.1]", "[0, 1, 3]")},
        {"negative texture index", pqrRecord("3", "[0.1, 0.1, 0.1]", "[0, -1, 2]")},
        {"negative duration", pqrRecord("3", "[0.1, -0.1, 0.1]")},
        {"endless duration", pqrRecord("3", "[0.1, 1e39, 0.1]")},
    };
    for (const Case& c : cases) {
        FrameAnimationComp comp;
        EXPECT_FALSE(comp.constructFromJSONClass(c.record.get(), true, keyOfPQR)) << c.why;
        EXPECT_EQ(comp.textureKeySequence().count(), 0u) << c.why;
    }
    Log::setSink(nullptr);
}

TEST(FrameAnimationCompTest, AnArrayLeftOutReadsItsDefaultForEveryKeyFrame) {
    const std::pair<const char*, const char*> members[] = {
        {"textureIndexForKeyFrames", "[0, 1, 2]"}, {"skippableForKeyFrames", "[false, true, false]"},
        {"sizeXForKeyFrames", "[1, 2, 3]"},        {"sizeYForKeyFrames", "[1, 1, 1]"},
        {"offsetXForKeyFrames", "[0, 0, 0]"},      {"offsetYForKeyFrames", "[0, 0, 0.5]"},
    };
    const auto recordWithout = [&](const std::string& left) {
        std::string text = R"({"type": "FrameAnimationCompJSON", "frameTextureNames": ["P.png", "Q.png", "R.png"],
            "numKeyFrames": 3, "durationForKeyFrames": [0.1, 0.1, 0.1])";
        for (const auto& [key, value] : members)
            if (key != left) text += std::string(", \"") + key + "\": " + value;
        return JsonParser::parseWithString(String(text + "}")).as<FrameAnimationCompJSON>();
    };
    struct Case {
        const char* left;
        uint64_t keyAt015, keyAt025;  // on a low-end device
        float sizeXAt025, offsetYAt025;
    };
    const Case cases[] = {
        {"textureIndexForKeyFrames", 1, 1, 3, 0.5f},  // every key frame shows the first texture
        {"skippableForKeyFrames", 2, 3, 3, 0.5f},     // nothing is skippable
        {"sizeXForKeyFrames", 1, 3, 0, 0.5f},
        {"offsetYForKeyFrames", 1, 3, 3, 0},
    };
    for (const Case& c : cases) {
        FrameAnimationComp comp;
        ASSERT_TRUE(comp.constructFromJSONClass(recordWithout(c.left).get(), false, keyOfPQR)) << c.left;
        EXPECT_FLOAT_EQ(comp.duration(), 0.3f) << c.left;
        EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.15f), c.keyAt015) << c.left;
        EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.25f), c.keyAt025) << c.left;
        EXPECT_FLOAT_EQ(comp.sizeSequence().valueAtTime(0.25f).x, c.sizeXAt025) << c.left;
        EXPECT_FLOAT_EQ(comp.offsetSequence().valueAtTime(0.25f).y, c.offsetYAt025) << c.left;
    }
}

TEST(FrameAnimationCompTest, AKeyFrameOfNoDurationHidesTheNextOne) {
    testing::internal::CaptureStdout();
    FrameAnimationComp comp;
    ASSERT_TRUE(comp.constructFromJSONClass(pqrRecord("3", "[0.1, 0, 0.1]").get(), true, keyOfPQR));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[Sequence addKeyFrameAtTime] failed"), std::string::npos);
    EXPECT_FLOAT_EQ(comp.duration(), 0.2f);
    EXPECT_EQ(comp.textureKeySequence().valueAtTime(0.15f), 2u);
}

}  // namespace
