// The animation primitive's shorter load and switch forms reach the full form of the kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"

namespace {

class Recording : public AnimationPrimitive {
public:
    using AnimationPrimitive::loadMotionFile;
    using AnimationPrimitive::switchMotionFile;
    void loadMotionFile(const String& file, const String& atlas, const String& base, const String& package) override {
        calls.push_back("load " + line(file, atlas, base, package));
    }
    void switchMotionFile(const String& file, const String& atlas, const String& base, const String& package) override {
        calls.push_back("switch " + line(file, atlas, base, package));
    }
    static std::string line(const String& file, const String& atlas, const String& base, const String& package) {
        auto show = [](const String& s) { return s.isNil() ? std::string("nil") : s.str(); };
        return show(file) + " " + show(atlas) + " " + show(base) + " " + show(package);
    }
    std::vector<std::string> calls;
};

class AnimationPrimitiveTest : public EffectRequestTest {
protected:
    SceneInstalled installed_;
};

TEST_F(AnimationPrimitiveTest, ShorterFormsFillInTheAtlasImageBaseAndPackage) {
    Ref<Recording> animation = make<Recording>();
    animation->loadMotionFile("a.mot");
    animation->loadMotionFile("a.mot", "fx");
    animation->loadMotionFile("a.mot", "fx", "pkg");
    animation->switchMotionFile("b.mot");
    animation->switchMotionFile("b.mot", "fx");
    animation->switchMotionFile("b.mot", "fx", "pkg");
    animation->switchMotionFileTexAtlasImageBase("b.mot", "atlas", "base");
    EXPECT_EQ(animation->calls, (std::vector<std::string>{
                                    "load a.mot nil nil nil", "load a.mot fx fx nil", "load a.mot fx fx pkg",
                                    "switch b.mot nil nil nil", "switch b.mot fx fx nil", "switch b.mot fx fx pkg",
                                    "switch b.mot atlas base nil"}));
    // Playback settings before a kind resets them.
    EXPECT_EQ(animation->speedScale(), 0);
    EXPECT_TRUE(animation->updatesCurPlay());
    EXPECT_TRUE(animation->updatesDelegateOnStop());
    EXPECT_TRUE(animation->updatesDelegatePerFrame());
    EXPECT_FALSE(animation->looping());
}

}  // namespace
