// Slide-up dialogs and the window's touch watch: the frame from the oriented screen, the
// 0.2 s slide, the context menu and sounds, one report per showing, and which touches and
// events dismiss the non-sticky dialogs.

#include <gtest/gtest.h>

#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"

class SliderTestPanel : public XibSliderDialogView {
    DECLARE_CLASS(SliderTestPanel, XibSliderDialogView)
};
DEFINE_CLASS(SliderTestPanel)

class SliderTestStorage : public UIViewController {
    DECLARE_CLASS(SliderTestStorage, UIViewController)
};
DEFINE_CLASS(SliderTestStorage)

namespace {

class SliderDialogTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        writeNib("SliderTestPanel", 200, 100, 1);
        SingletonSlot<DialogServices>::install(services_);
        registerClass<SliderTestPanel>();
        registerClass<SliderTestStorage>();
    }
    void TearDown() override {
        CallCenter::resetInstance();
        SingletonSlot<DialogServices>::reset();
        XibScreenTest::TearDown();
    }
    Ref<SliderTestPanel> slider() { return loaded<SliderTestPanel>(); }
    double shownY(UIView* view) { return view->layer()->presentationValueForKeyPath("transform.translation.y").doubleValue(); }

    Ref<DialogRecordingServices> services_ = make<DialogRecordingServices>();
};

TEST_F(SliderDialogTest, ItSlidesUpFromBelowTheBottomEdgeCentredAcrossTheScreen) {
    Ref<SliderTestPanel> panel = slider();
    panel->show();
    EXPECT_EQ(panel->frame(), makeRect(140, 320, 200, 100)) << "just below the 320-point screen, centred on 240";
    EXPECT_EQ(panel->autoresizingMask(), 13u);
    EXPECT_EQ(panel->superview(), root_.get());
    EXPECT_EQ(ViewUtilOverlays::instance().floatingOverlays().size(), 1u);
    at(0.1);
    EXPECT_NEAR(shownY(panel.get()), -50, 1);
    at(0.2);
    EXPECT_NEAR(shownY(panel.get()), -100, 0.01);
    EXPECT_EQ(services_->menu, std::vector<std::string>{"hide"});
    EXPECT_EQ(services_->sounds, std::vector<std::string>{"displayXibSlider"});
}

TEST_F(SliderDialogTest, EachShowingReportsOnceAfterSlidingOutAndGivesTheMenuBack) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<SliderTestPanel> panel = slider();
    panel->showWithDelegate(delegate.get());
    at(0.3);
    panel->accepted(nullptr);
    panel->accepted(nullptr);
    panel->dismissed(nullptr);
    at(0.4);
    EXPECT_TRUE(delegate->heard.empty()) << "not before the slide ends";
    at(0.5);
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close"}));
    EXPECT_TRUE(ViewUtilOverlays::instance().floatingOverlays().empty());
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(services_->menu, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(services_->sounds, (std::vector<std::string>{"displayXibSlider", "acceptXibSlider"}));

    // Shown again, it reports again.
    panel->show();
    at(0.8);
    panel->dismissed(nullptr);
    at(1.1);
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close", "close"}));
}

TEST_F(SliderDialogTest, WithoutTheMenuSwitchTheContextMenuStaysAndASecondSliderSendsTheFirstAway) {
    Ref<SliderTestPanel> first = slider(), second = slider();
    first->setAffectContextMenu(false);
    first->show();
    at(0.3);
    second->setAffectContextMenu(false);
    second->show();
    EXPECT_TRUE(first->slidingOut());
    at(0.6);
    EXPECT_EQ(ViewUtilOverlays::instance().floatingOverlays(), std::vector<Ref<UIView>>{Ref<UIView>(second.get())});
    EXPECT_TRUE(services_->menu.empty());
}

class WindowWatchTest : public SliderDialogTest {
protected:
    void SetUp() override {
        SliderDialogTest::SetUp();
        window_ = make<Q7Window>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
        window_->addSubview(root_.get());
        board_ = addView(root_.get(), makeRect(0, 0, 480, 200));
        field_ = addView<UITextField>(root_.get(), makeRect(10, 10, 100, 30));
        storage_ = make<SliderTestStorage>();
        CallCenter::registerViewController(storage_, "StorageViewController");
        root_->addSubview(storage_->view());
        storage_->view()->setFrame(makeRect(300, 0, 180, 100));
        addView(storage_->view(), makeRect(0, 0, 180, 100));
        events_ = NotificationCenter::defaultCenter().observe(Q7Window::kUserSentEventNotification, nullptr,
                                                              [this](const Notification&) { ++userEvents_; });
    }
    // A slider up and settled, sticky or not.
    Ref<SliderTestPanel> shown(bool sticky) {
        Ref<SliderTestPanel> panel = slider();
        if (sticky) panel->setStickyView(make<UIView>());
        panel->show();
        at(clock_->now() - kStart + 0.3);
        return panel;
    }
    void tap(const Point& point) {
        window_->handleTouches({{1, UITouch::Phase::Began, point, 1}});
        window_->handleTouches({{1, UITouch::Phase::Ended, point, 1}});
    }

    Ref<Q7Window> window_;
    Ref<UIView> board_;
    Ref<UITextField> field_;
    Ref<SliderTestStorage> storage_;
    ObserverToken events_;
    int userEvents_ = 0;
};

TEST_F(WindowWatchTest, ATouchBeginningOutsideTheOverlaysSendsOnlyANonStickySliderAway) {
    struct Case {
        const char* where;
        Point point;
        bool sticky, dismissed, announced;
    };
    const Case cases[] = {
        {"on the slider", {240, 280}, false, false, false},
        {"in the storage screen's content", {350, 50}, false, false, false},
        {"on the board", {240, 100}, false, true, true},
        {"on the board, sticky", {240, 100}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ViewUtilOverlays::dismissAllSliderDialogs();
        at(clock_->now() - kStart + 0.3);
        userEvents_ = 0;
        Ref<SliderTestPanel> panel = shown(c.sticky);
        tap(c.point);
        EXPECT_EQ(panel->slidingOut(), c.dismissed);
        EXPECT_EQ(userEvents_, c.announced ? 1 : 0);
    }
}

TEST_F(WindowWatchTest, MovingAndEndingTouchesDismissNothingButAnEventWithoutTouchesDoes) {
    Ref<SliderTestPanel> panel = shown(false);
    window_->handleTouches({{1, UITouch::Phase::Began, {240, 280}, 1}});
    window_->handleTouches({{1, UITouch::Phase::Moved, {240, 100}, 1}});
    window_->handleTouches({{1, UITouch::Phase::Ended, {240, 100}, 1}});
    EXPECT_FALSE(panel->slidingOut());
    EXPECT_EQ(userEvents_, 0);
    Ref<UIEvent> shake = make<UIEvent>();
    window_->sendEvent(shake.get());
    EXPECT_TRUE(panel->slidingOut());
    EXPECT_EQ(userEvents_, 1);
}

TEST_F(WindowWatchTest, ATouchOnATextFieldKeepsTheKeyboardAndOneElsewhereClosesIt) {
    Ref<SliderTestPanel> panel = shown(true);
    ASSERT_TRUE(field_->becomeFirstResponder());
    tap({20, 20});
    EXPECT_TRUE(field_->isFirstResponder());
    tap({240, 280});
    EXPECT_FALSE(field_->isFirstResponder()) << "editing ends even on an overlay";
}

// Two fingers no view takes reach what lies beneath together: each change with every finger
// down, so the board can tell a pinch or a two-finger swipe from two drags.
TEST_F(WindowWatchTest, FingersNoViewTakesGoBeneathWithEveryFingerDown) {
    std::vector<std::string> heard;
    window_->setTouchesBeneath([&](const TouchSet& touches, const TouchSet& allTouches, UITouch::Phase phase) {
        const char* name = phase == UITouch::Phase::Began ? "began" : phase == UITouch::Phase::Moved ? "moved" : "ended";
        heard.push_back(std::string(name) + " " + std::to_string(touches.size()) + " of " + std::to_string(allTouches.size()));
    });
    window_->handleTouches({{1, UITouch::Phase::Began, {100, 100}, 1}, {2, UITouch::Phase::Began, {200, 100}, 1}});
    window_->handleTouches({{1, UITouch::Phase::Moved, {90, 100}, 1}, {2, UITouch::Phase::Moved, {190, 100}, 1}});
    window_->handleTouches({{2, UITouch::Phase::Moved, {180, 100}, 1}});
    window_->handleTouches({{1, UITouch::Phase::Ended, {90, 100}, 1}});
    window_->handleTouches({{2, UITouch::Phase::Ended, {180, 100}, 1}});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 2 of 2", "moved 2 of 2", "moved 1 of 2", "ended 1 of 2", "ended 1 of 1"}));
}

}  // namespace
