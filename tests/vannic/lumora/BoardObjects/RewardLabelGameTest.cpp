// The game's reward summaries: the board's and the game screen's floating labels appear on
// the game screen's page, under the dialogs over it, with the shipped interface file, and
// leave after their animation.

#include <gtest/gtest.h>

#include <fstream>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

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
        CallCenter::registerViewController(screen_, "GameViewController");
        window_->addSubview(screen_->view());
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllNonSliderDialogs();
        CallCenter::resetInstance();
        ViewUtilOverlays::setTopLevelView(nullptr);
        window_ = nullptr;
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
        Bundle::setMainBundlePath("");
        SingletonSlot<GameScreenServices>::reset();
        ConfigManager::resetInstance();
    }
    AnimatedLabelView* shownLabel() const {
        for (const Ref<UIView>& v : screen_->view()->subviews())
            if (auto* label = dynamic_cast<AnimatedLabelView*>(v.get())) return label;
        return nullptr;
    }
    size_t windowIndexOf(const UIView* view) const {
        const std::vector<Ref<UIView>>& views = window_->subviews();
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].get() == view) return i;
        return views.size();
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
    Ref<GameViewController> screen_ = make<GameViewController>();
};

TEST_F(RewardLabelGameTest, BoardRewardsFloatUpAndLeave) {
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    Ref<LumoraBoardServices> boardServices = make<LumoraBoardServices>();
    LumoraBoardServices& board = *boardServices;
    // A harvest that opens a dialog: its rewards float on the board's page, under the dialog.
    Ref<UIView> dialog = make<UIView>(makeRect(0, 0, 340, 240));
    ViewUtilOverlays::showOverlay(dialog.get());
    board.showAnimatedLabel(Array::with({Value(12), Value("coins_small.png"), Value(-4), Value("gem_small.png")}), Vertex{});
    AnimatedLabelView* label = shownLabel();
    ASSERT_TRUE(label);
    EXPECT_LT(windowIndexOf(screen_->view()), windowIndexOf(dialog->superview())) << "the page under the dialog's wrapper";
    for (const Ref<UIView>& v : window_->subviews()) EXPECT_FALSE(dynamic_cast<AnimatedLabelView*>(v.get())) << "none over the dialogs";
    EXPECT_EQ(label->position(), 2);
    EXPECT_EQ(label->itemLabels()[0]->text(), "+12");
    EXPECT_EQ(label->itemLabels()[1]->text(), "-4");
    runUntil(2);
    EXPECT_FALSE(shownLabel());

    board.showAnimatedLabel(Array::with({Value(12)}), Vertex{});
    EXPECT_FALSE(shownLabel()) << "an odd list shows nothing";
}

}  // namespace
