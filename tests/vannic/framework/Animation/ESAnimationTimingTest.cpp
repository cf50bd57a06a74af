#include "vannic/framework/Animation/ESAnimationTiming.h"

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"

namespace {

// Stands in for the entity system's message class, which this library cannot see.
class ESOutMsgDef : public ModelObject {
    DECLARE_CLASS(ESOutMsgDef, ModelObject)
};
DEFINE_CLASS(ESOutMsgDef)

TEST(ESAnimationTimingTest, AFileNameAloneGivesTheDefaults) {
    registerAnimationClasses();
    const Ref<ESAnimationTiming> timing =
        JsonParser::parseWithString(R"({"type": "ESAnimationTiming", "animationFileName": "wave"})").as<ESAnimationTiming>();
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->animationFileName(), String("wave"));
    EXPECT_FLOAT_EQ(timing->speedScale(), 1.0f);
    EXPECT_EQ(timing->numberOfPlays(), 0);
    EXPECT_FALSE(timing->looping());
    EXPECT_EQ(timing->animationCompleteMsg(), nullptr);
}

TEST(ESAnimationTimingTest, TheMessageFieldTakesOnlyMessagesAndCloneSharesIt) {
    registerClass<ESOutMsgDef>();
    EXPECT_EQ(ESAnimationTiming::staticClassInfo().fieldNamed("animationCompleteMsg")->declaredType(), "ESOutMsgDef");
    Ref<ESAnimationTiming> timing = make<ESAnimationTiming>();
    setValueForKey(*timing, Value(make<ESAnimationTiming>()), "animationCompleteMsg");
    EXPECT_EQ(timing->animationCompleteMsg(), nullptr);

    const Ref<ESOutMsgDef> message = make<ESOutMsgDef>();
    EXPECT_TRUE(setValueForKey(*timing, Value(message), "animationCompleteMsg"));
    timing->setLocalPosY(3);
    timing->setSpeedScale(2);
    const Ref<ESAnimationTiming> copy = cast<ESAnimationTiming>(timing->clone());
    EXPECT_EQ(copy->animationCompleteMsg().get(), message.get());
    EXPECT_FLOAT_EQ(copy->localPosY(), 3);
    EXPECT_FLOAT_EQ(copy->speedScale(), 2);
}

}  // namespace
