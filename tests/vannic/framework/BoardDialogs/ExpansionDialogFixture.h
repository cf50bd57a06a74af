#pragma once
// The board tests' game with the expansion dialogs on a phone screen: the shipped
// interface files and our own texts in a bundle of the test's, a top-level view for the
// overlays, a block of land right of the board (100 coins or 9 gems, 3 permits of 4 gems
// each, built in 600 s, finished early for 10 gems), and stand-ins for the game screen
// (its mode and what it was told) and the tutorial.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Board/BoardActionsFixture.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

// The game screen as the dialogs reach it by name: what it was told, in order.
class ExpansionDialogGameScreen : public Object {
    DECLARE_CLASS(ExpansionDialogGameScreen, Object)
public:
    void exitSelectExpansionMode() { calls.push_back("exitSelectExpansionMode"); }
    void exitMoveMode() { calls.push_back("exitMoveMode"); }
    void handleAction(const String& action) { calls.push_back("handleAction " + action.str()); }
    void showInfoMessage(const String& text, int32_t, int32_t seconds) {
        calls.push_back("info " + text.str() + " " + std::to_string(seconds));
    }
    std::vector<std::string> calls;
};

class ExpansionDialogScreenMode : public GameScreenServices {
    DECLARE_CLASS(ExpansionDialogScreenMode, GameScreenServices)
public:
    int32_t mode() const override { return screenMode; }
    int32_t screenMode = 0;
};

class ExpansionDialogTutorial : public TutorialHelper {
    DECLARE_CLASS(ExpansionDialogTutorial, TutorialHelper)
public:
    bool isUserInTutorial() override { return inTutorial; }
    void expand() override { calls.push_back("expand"); }
    void flashArrow(const Ref<Object>&, float repeatCount, bool) override {
        calls.push_back("flash " + std::to_string(static_cast<int>(repeatCount)));
    }
    bool inTutorial = false;
    std::vector<std::string> calls;
};

namespace {

class ExpansionDialogTest : public BoardActionsTest {
protected:
    static constexpr int32_t kPermit = 700;
    static constexpr int64_t kBlock = 5;

    void SetUp() override {
        BoardActionsTest::SetUp();
        config().setC_USE_BLOCK_EXPANSION(true);
        config().setC_BLOCK_EXPANSION_USE_BOUNDING_BOX(true);
        config().setC_SCALING_FACTOR(1);
        constants_->setExpansionPermitId(kPermit);
        Ref<TestItem> permit = addItem(kPermit);
        permit->setFavorCost(4);
        permit->setFlags(kStorable);
        block_ = addExpansion(kBlock, 1200, 0, 360, 240);
        block_->setCost(100);
        block_->setFavorCost(9);
        block_->setNumPermits(3);
        block_->setMaturity(600);
        block_->setFertilizeCost(10);
        player_->setCash(1000, true);

        ASSERT_TRUE(dir_.valid());
        ASSERT_TRUE(Files::createDirectories(dir_ / "res/en.lproj"));
        for (const char* name : {"BlockExpansionDialogView", "FertilizeBlockExpansionDialogView", "ExpansionRewardDialogView",
                                 "LandExpansionDialogView", "LandExpansionItemView"})
            std::filesystem::copy_file(std::string(BOARD_DIALOG_RESOURCES) + "/" + name + ".nib", dir_ / ("res/" + std::string(name) + ".nib"));
        std::filesystem::copy_file(std::string(GAME_BOARD_RESOURCES) + "/PermitExpansionConfirmDialogView.nib",
                                   dir_ / "res/PermitExpansionConfirmDialogView.nib");
        std::ofstream(dir_ / "res/en.lproj/Localizable.strings")
            << "\"S_BASE_OBJECTS_NEEDED\" = \"%d more %@\";\n\"S_NEIGHBOR\" = \"Neighbour\";\n\"S_NEIGHBORS\" = \"Neighbours\";\n"
               "\"S_EXPANSION_MSG\" = \"Expand for\";\n\"S_CASH\" = \"coins\";\n\"S_FAVOR_POINTS\" = \"gems\";\n"
               "\"S_EXPANSION_COMPLETED\" = \"Done!\";\n\"S_BASE_LABEL_COST\" = \"%d of %d\";\n"
               "\"S_BASE_HOURS_MINS_SECS\" = \"%02ld:%02ld:%02ld\";\n";
        Bundle::setMainBundlePath(dir_ / "res");
        ScreenProfile::setCurrent({Size{320, 480}, 1, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3LL; });
        XibView::resetNibNameCaches();

        registerClass<XibDialogView>();
        registerClass<XibSliderDialogView>();
        registerClass<ExpansionDialogGameScreen>();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        window_ = make<UIWindow>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        SingletonSlot<GameScreenServices>::install(screenMode_);
        CallCenter::resetInstance();
        CallCenter::registerViewController(gameScreen_, "GameViewController");
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    }

    void TearDown() override {
        CallCenter::resetInstance();
        SingletonSlot<GameScreenServices>::reset();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        BoardActionsTest::TearDown();
    }

    static void tap(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    // Moves the game clock on by whole seconds, running the timers due on the way.
    void secondsPass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_->set(clock_->now() + 1);
            while (RunLoop::main().runOnce() > 0) {
            }
        }
    }
    // The dialogs of the class on the overlay stack.
    static size_t overlaysOfClass(const char* className) {
        size_t count = 0;
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (view->isKindOfClassNamed(className)) ++count;
        return count;
    }
    // The change events of the kind ("ae", "fe") queued so far.
    size_t eventsOfKind(const std::string& kind) const {
        size_t count = 0;
        for (const std::string& record : records())
            if (record.find("," + kind + ",") != std::string::npos) ++count;
        return count;
    }
    // The block bought and under way with the seconds left of the full build time.
    void underWay(int32_t secondsLeft) {
        board_->addUserExpansion(UserExpansion::userExpansionWithId(kBlock, kClock + secondsLeft, 0));
    }

    TempDirectory dir_;
    Ref<UIWindow> window_;
    Ref<Expansion> block_;
    Ref<ExpansionDialogScreenMode> screenMode_ = make<ExpansionDialogScreenMode>();
    Ref<ExpansionDialogGameScreen> gameScreen_ = make<ExpansionDialogGameScreen>();
    Ref<ExpansionDialogTutorial> tutorial_ = make<ExpansionDialogTutorial>();
};

}  // namespace
