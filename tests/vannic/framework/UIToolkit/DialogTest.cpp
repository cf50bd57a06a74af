// The base dialog over the overlay service: closing once with one delegate report and one
// notification, the information path, the widget framework's path, the tap lock on the
// game loop and the run loop, and the purchase guard.

#include <gtest/gtest.h>

#include "base/platform/foundation/Dictionary.h"
#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class DialogTestPanel : public XibDialogView {
    DECLARE_CLASS(DialogTestPanel, XibDialogView)
public:
    void viewDidAppear() override { ++appearances; }
    bool isFullScreen() const override { return fullScreen; }
    int appearances = 0;
    bool fullScreen = false;
};
DEFINE_CLASS(DialogTestPanel)

// Reuses the panel's file, so it reports the panel's name.
class DialogTestReusingPanel : public DialogTestPanel {
    DECLARE_CLASS(DialogTestReusingPanel, DialogTestPanel)
public:
    String nibName() const override { return "DialogTestPanel"; }
};
DEFINE_CLASS(DialogTestReusingPanel)

class DialogTestPurchase : public XibPurchaseDialogView {
    DECLARE_CLASS(DialogTestPurchase, XibPurchaseDialogView)
public:
    String nibName() const override { return "DialogTestPanel"; }
};
DEFINE_CLASS(DialogTestPurchase)

namespace {

class DialogTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        writeNib("DialogTestPanel", 200, 100, 1);
        SingletonSlot<DialogServices>::install(services_);
        GameLoopTimerSelector::setGameLoopHooks([this](const Ref<GameLoopTimerSelector>& t) { gameLoop_.push_back(t); },
                                                [](const Ref<GameLoopTimerSelector>& t) { t->setIsValid(false); });
        closings_ = NotificationCenter::defaultCenter().observe(XibDialogView::kDismissedNotification, nullptr, [this](const Notification& n) {
            names_.push_back(n.userInfo() ? n.userInfo()->stringForKey("nibName").str() : "?");
        });
    }
    void TearDown() override {
        closings_.reset();
        GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr);
        gameLoop_.clear();
        SingletonSlot<DialogServices>::reset();
        XibScreenTest::TearDown();
    }
    // Whether the dialog's backdrop is still on the top-level view.
    static bool onScreen(UIView* dialog) { return dialog->superview() && dialog->superview()->superview(); }

    Ref<DialogRecordingServices> services_ = make<DialogRecordingServices>();
    std::vector<Ref<GameLoopTimerSelector>> gameLoop_;
    ObserverToken closings_;
    std::vector<std::string> names_;
};

TEST_F(DialogTest, TwoAcceptTapsTellTheDelegateOnceAndPostOnce) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<DialogTestReusingPanel> dialog = loaded<DialogTestReusingPanel>();
    dialog->showWithDelegate(delegate.get());
    EXPECT_TRUE(dynamic_cast<TouchEatingView*>(dialog->superview()));
    dialog->accepted(nullptr);
    dialog->accepted(nullptr);
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close"}));
    EXPECT_EQ(names_, std::vector<std::string>{"DialogTestPanel"}) << "the base name, not the class name";
    at(1);
    EXPECT_FALSE(onScreen(dialog.get()));
    EXPECT_TRUE(ViewUtilOverlays::instance().overlays().empty());
}

TEST_F(DialogTest, AfterTheFirstCloseADismissOnlyRemovesAndAnAcceptDoesNothing) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<DialogTestPanel> dialog = loaded<DialogTestPanel>();
    dialog->showWithDelegate(delegate.get());
    dialog->accepted(nullptr);
    at(1);
    dialog->display();
    ASSERT_TRUE(onScreen(dialog.get()));
    dialog->dismissed(nullptr);
    at(2);
    EXPECT_FALSE(onScreen(dialog.get())) << "removed again";
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close"}));
    EXPECT_EQ(names_.size(), 1u);

    Ref<DialogTestPanel> declined = loaded<DialogTestPanel>();
    declined->showWithDelegate(delegate.get());
    declined->dismissed(nullptr);
    declined->accepted(nullptr);
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close", "close"}));
    EXPECT_EQ(names_.size(), 2u);
}

TEST_F(DialogTest, InformationReachesTheDelegateThatAnswersForItOtherwiseTheCloseReport) {
    struct Case {
        const char* delegateClass;
        Value info;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"DialogRecordingDelegate", Value("sold"), {"info:sold"}},
        {"DialogRecordingDelegate", Value(), {"close"}},
        {"DialogCloseOnlyDelegate", Value("sold"), {"close"}},
        {"DialogSilentDelegate", Value("sold"), {}},
    };
    registerClass<DialogRecordingDelegate>();
    registerClass<DialogCloseOnlyDelegate>();
    registerClass<DialogSilentDelegate>();
    for (const Case& c : cases) {
        Ref<Object> delegate = ClassRegistry::classNamed(c.delegateClass)->createInstance();
        Ref<DialogTestPanel> dialog = loaded<DialogTestPanel>();
        dialog->showWithDelegate(delegate.get());
        names_.clear();
        dialog->dismissedWithInfo(c.info, nullptr);
        std::vector<std::string> heard;
        if (auto* recording = dynamic_cast<DialogRecordingDelegate*>(delegate.get())) heard = recording->heard;
        if (auto* closeOnly = dynamic_cast<DialogCloseOnlyDelegate*>(delegate.get())) heard = closeOnly->heard;
        EXPECT_EQ(heard, c.heard) << c.delegateClass;
        EXPECT_EQ(names_.size(), 1u) << "the close is posted whoever listens";
    }
}

TEST_F(DialogTest, AWidgetDialogStopsEatingTouchesWhenDisplayedButNotWithoutFade) {
    Ref<DialogTestPanel> faded = loaded<DialogTestPanel>();
    faded->setGlView(make<Object>());
    faded->display();
    EXPECT_EQ(services_->widgetShows, 1);
    EXPECT_FALSE(faded->eatTouches());
    EXPECT_FALSE(faded->isUserInteractionEnabled()) << "the tap lock holds on this path too";

    Ref<DialogTestPanel> plain = loaded<DialogTestPanel>();
    plain->setGlView(make<Object>());
    plain->displayNoFade();
    EXPECT_EQ(services_->widgetShows, 2);
    EXPECT_TRUE(plain->eatTouches());
    plain->dismissed(nullptr);
    EXPECT_EQ(services_->widgetDismissals, 1);
}

TEST_F(DialogTest, TheTapLockEndsWithWhicheverTimerFiresFirst) {
    for (bool gameLoopRuns : {true, false}) {
        SCOPED_TRACE(gameLoopRuns ? "game loop first" : "game loop stopped");
        gameLoop_.clear();
        Ref<DialogTestPanel> dialog = loaded<DialogTestPanel>();
        const double shown = clock_->now() - kStart;
        dialog->display();
        EXPECT_EQ(dialog->appearances, 1);
        EXPECT_FALSE(dialog->isUserInteractionEnabled());
        ASSERT_EQ(gameLoop_.size(), 1u);
        Ref<GameLoopTimerSelector> timer = gameLoop_[0];
        at(shown + 0.49);
        EXPECT_FALSE(dialog->isUserInteractionEnabled());
        if (gameLoopRuns) {
            timer->fireSelector();
            EXPECT_TRUE(dialog->isUserInteractionEnabled());
            EXPECT_FALSE(timer->isValid());
            dialog->setUserInteractionEnabled(false);
            at(shown + 0.6);
            EXPECT_FALSE(dialog->isUserInteractionEnabled()) << "the run loop's half was cancelled";
        } else {
            at(shown + 0.5);
            EXPECT_TRUE(dialog->isUserInteractionEnabled());
            EXPECT_FALSE(timer->isValid()) << "the game loop's half was cancelled";
        }
        EXPECT_EQ(dialog->interactionTimer(), nullptr);
        dialog->accepted(nullptr);
        at(shown + 1.5);
    }
}

TEST_F(DialogTest, AFullScreenOrUnfadedDialogTakesTapsAtOnceAndIsNotToldItAppeared) {
    Ref<DialogTestPanel> full = loaded<DialogTestPanel>();
    full->fullScreen = true;
    full->display();
    Ref<DialogTestPanel> unfaded = loaded<DialogTestPanel>();
    unfaded->displayNoFade();
    for (DialogTestPanel* dialog : {full.get(), unfaded.get()}) {
        EXPECT_TRUE(dialog->isUserInteractionEnabled());
        EXPECT_EQ(dialog->appearances, 0);
        EXPECT_TRUE(dialog->eatTouches());
    }
    EXPECT_TRUE(gameLoop_.empty());
}

TEST_F(DialogTest, ABuyTapIsRefusedUntilHalfASecondHasPassedSinceTheDialogWasMadeAndShown) {
    Ref<DialogTestPurchase> dialog = loaded<DialogTestPurchase>();
    EXPECT_FALSE(dialog->canBuy());
    at(0.5);
    EXPECT_FALSE(dialog->canBuy());
    at(0.501);
    EXPECT_TRUE(dialog->canBuy());

    // Made long before it shows (a notice waiting its turn), it counts from its showing.
    at(10);
    dialog->display();
    at(10.3);
    EXPECT_FALSE(dialog->canBuy());
    at(10.51);
    EXPECT_TRUE(dialog->canBuy());
}

}  // namespace
