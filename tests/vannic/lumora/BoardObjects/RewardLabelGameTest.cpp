// The game's reward summaries: the board's and the game screen's floating labels appear
// over the top-level view with the shipped interface file, and leave after their animation.

#include <gtest/gtest.h>

#include <fstream>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"

void registerUIClasses();

namespace {

class RewardLabelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerUIClasses();
        ConfigManager::resetInstance();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        clock_ = make<ManualClock>(1000);
        Clock::setCurrent(clock_);
        ASSERT_TRUE(Files::createDirectories(dir_ / "res"));
        std::ifstream in(std::string(UI_TOOLKIT_RESOURCES) + "/AnimatedLabelView.nib");
        std::ofstream(dir_ / "res/AnimatedLabelView.nib") << in.rdbuf();
        Bundle::setMainBundlePath(dir_ / "res");
        window_ = make<UIWindow>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
    }
    void TearDown() override {
        ViewUtilOverlays::setTopLevelView(nullptr);
        window_ = nullptr;
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
        Bundle::setMainBundlePath("");
        SingletonSlot<GameScreenServices>::reset();
        ConfigManager::resetInstance();
    }
    AnimatedLabelView* shownLabel() const {
        for (const Ref<UIView>& v : window_->subviews())
            if (auto* label = dynamic_cast<AnimatedLabelView*>(v.get())) return label;
        return nullptr;
    }
    void runUntil(double t) {
        RunLoop::main().runUntilDate(1000 + t);
        clock_->set(1000 + t);
        while (RunLoop::main().runOnce() > 0) {
        }
    }

    TempDirectory dir_;
    Ref<ManualClock> clock_;
    Ref<UIWindow> window_;
};

TEST_F(RewardLabelGameTest, BoardRewardsFloatUpAndLeave) {
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    Ref<LumoraBoardServices> boardServices = make<LumoraBoardServices>();
    LumoraBoardServices& board = *boardServices;
    board.showAnimatedLabel(Array::with({Value(12), Value("coins_small.png"), Value(-4), Value("gem_small.png")}), Vertex{});
    AnimatedLabelView* label = shownLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->position(), 2);
    EXPECT_EQ(label->itemLabels()[0]->text(), "+12");
    EXPECT_EQ(label->itemLabels()[1]->text(), "-4");
    runUntil(2);
    EXPECT_FALSE(shownLabel());

    board.showAnimatedLabel(Array::with({Value(12)}), Vertex{});
    EXPECT_FALSE(shownLabel()) << "an odd list shows nothing";
}

}  // namespace
