// Touch delivery, the responder chain, control target-action, gesture recognizers and
// the first responder.

#include <functional>
#include <string>
#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/UnansweredCalls.h"

namespace {

// Writes its name (and what it was given) to a shared log when an action reaches it.
class ActionTarget : public Object {
    DECLARE_CLASS(ActionTarget, Object)
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    void fired() { log->push_back(name); }
    void firedBy(Ref<Object> sender) { log->push_back(name + ":" + (sender ? sender->className() : "nil")); }
    void firedByFor(Ref<Object> sender, Ref<Object> event) {
        log->push_back(name + ":" + sender->className() + ":" + (event ? event->className() : "nil"));
    }
    void recognized(Ref<UIGestureRecognizer> r) { log->push_back(name + ":" + std::to_string(static_cast<int>(r->state()))); }
};

BEGIN_METHODS(ActionTarget)
    METHOD("fired", &ActionTarget::fired)
    METHOD("firedBy:", &ActionTarget::firedBy)
    METHOD("firedBy:forEvent:", &ActionTarget::firedByFor)
    METHOD("recognized:", &ActionTarget::recognized)
END_METHODS

// Takes a view out of its window and drops another target.
class Remover : public Object {
    DECLARE_CLASS(Remover, Object)
public:
    UIView* view = nullptr;
    Ref<ActionTarget>* drop = nullptr;
    void remove() {
        view->removeFromSuperview();
        *drop = nullptr;
    }
};

BEGIN_METHODS(Remover)
    METHOD("remove", &Remover::remove)
END_METHODS

Ref<ActionTarget> target(std::vector<std::string>& log, std::string name) {
    auto t = make<ActionTarget>();
    t->log = &log;
    t->name = std::move(name);
    return t;
}

// Records the touch calls it gets, then passes them on as a plain view would.
class TouchRecorder : public UIView {
public:
    using UIView::UIView;
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onBegan;
    void touchesBegan(const TouchSet& t, UIEvent* e) override {
        log->push_back(name + ".began");
        if (onBegan) onBegan();
        UIView::touchesBegan(t, e);
    }
    void touchesMoved(const TouchSet& t, UIEvent* e) override { log->push_back(name + ".moved"); UIView::touchesMoved(t, e); }
    void touchesEnded(const TouchSet& t, UIEvent* e) override { log->push_back(name + ".ended"); UIView::touchesEnded(t, e); }
    void touchesCancelled(const TouchSet& t, UIEvent* e) override {
        log->push_back(name + ".cancelled");
        UIView::touchesCancelled(t, e);
    }
};

class RecordingController : public UIViewController {
public:
    std::vector<std::string>* log = nullptr;
    void touchesBegan(const TouchSet& t, UIEvent* e) override { log->push_back("controller.began"); }
};

using EventTest = UITest;

// A button at (100, 100, 100, 50) with one target per touch event, added in event order.
TEST_F(EventTest, ControlsSendEachTouchEventAsItHappens) {
    const std::pair<unsigned, const char*> events[] = {
        {UIControl::TouchDown, "Down"},           {UIControl::TouchDownRepeat, "Repeat"},
        {UIControl::TouchDragInside, "DragIn"},   {UIControl::TouchDragOutside, "DragOut"},
        {UIControl::TouchDragEnter, "Enter"},     {UIControl::TouchDragExit, "Exit"},
        {UIControl::TouchUpInside, "UpIn"},       {UIControl::TouchUpOutside, "UpOut"},
        {UIControl::TouchCancel, "Cancel"},
    };
    const Point in{120, 120}, in2{150, 130}, out{300, 120};
    const struct {
        const char* name;
        std::function<void(EventInjector&, UIButton&)> gesture;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", [&](EventInjector& e, UIButton&) { e.tap(in); }, {"Down", "UpIn"}},
        {"move inside", [&](EventInjector& e, UIButton&) { e.touchDown(0, in); e.touchMove(0, in2); e.touchUp(0, in2); },
         {"Down", "DragIn", "UpIn"}},
        {"leave", [&](EventInjector& e, UIButton&) { e.touchDown(0, in); e.touchMove(0, out); e.touchUp(0, out); },
         {"Down", "DragOut", "Exit", "UpOut"}},
        {"leave and come back",
         [&](EventInjector& e, UIButton&) { e.touchDown(0, in); e.touchMove(0, out); e.touchMove(0, in2); e.touchUp(0, in2); },
         {"Down", "DragOut", "Exit", "DragIn", "Enter", "UpIn"}},
        {"cancelled", [&](EventInjector& e, UIButton&) { e.touchDown(0, in); e.touchCancel(0); }, {"Down", "Cancel"}},
        {"second tap of a pair", [&](EventInjector& e, UIButton&) { e.touchDown(0, in, 2); e.touchUp(0, in); },
         {"Down", "Repeat", "UpIn"}},
        {"disabled", [&](EventInjector& e, UIButton& b) { b.setEnabled(false); e.tap(in); }, {}},
        {"started outside", [&](EventInjector& e, UIButton&) { e.touchDown(0, out); e.touchMove(0, in); e.touchUp(0, in); }, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        std::vector<Ref<ActionTarget>> targets;
        auto button = addView<UIButton>(window_.get(), makeRect(100, 100, 100, 50));
        for (const auto& [event, name] : events) {
            targets.push_back(target(log, name));
            button->addTarget(targets.back().get(), "fired", event);
        }
        EventInjector input(*window_, clock_.get());
        c.gesture(input, *button);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        button->removeFromSuperview();
    }
}

TEST_F(EventTest, ButtonsAreHighlightedWhileTheFingerIsInside) {
    auto button = addView<UIButton>(window_.get(), makeRect(100, 100, 100, 50));
    EventInjector input(*window_);
    input.touchDown(0, {120, 120});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->state(), UIControl::StateHighlighted);
    input.touchMove(0, {300, 120});
    EXPECT_FALSE(button->isHighlighted());
    input.touchMove(0, {120, 120});
    EXPECT_TRUE(button->isHighlighted());
    input.touchUp(0, {120, 120});
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(EventTest, ActionsPassWhatTheirSelectorAsksForAndTargetsAreWeak) {
    std::vector<std::string> log;
    auto button = addView<UIButton>(window_.get(), makeRect(0, 0, 50, 50));
    auto t = target(log, "t");
    button->addTarget(t.get(), "fired", UIControl::TouchUpInside);
    button->addTarget(t.get(), "fired", UIControl::TouchUpInside);  // kept once
    button->addTarget(t.get(), "firedBy:", UIControl::TouchUpInside);
    button->addTarget(t.get(), "firedBy:forEvent:", UIControl::TouchUpInside);
    EventInjector(*window_).tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"t", "t:UIButton", "t:UIButton:UIEvent"}));

    {
        // An action its target does not answer is reported, with the target's class.
        ExpectUnansweredCalls unanswered;
        button->addTarget(t.get(), "noSuchAction", UIControl::ValueChanged);
        button->sendActionsForControlEvents(UIControl::ValueChanged);
        ASSERT_EQ(unanswered.calls().size(), 1u);
        EXPECT_EQ(unanswered.calls()[0].className + " " + unanswered.calls()[0].name, std::string(t->className()) + " noSuchAction");
    }
    button->removeTarget(t.get(), String(), UIControl::ValueChanged);
    EXPECT_EQ(button->allControlEvents(), UIControl::TouchUpInside);

    log.clear();
    t = nullptr;  // the button does not keep its target alive
    EventInjector(*window_).tap({10, 10});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->allControlEvents(), 0u);
}

TEST_F(EventTest, AnActionMayRemoveTheControlAndDropTheNextTarget) {
    std::vector<std::string> log;
    auto button = addView<UIButton>(window_.get(), makeRect(0, 0, 50, 50));
    auto remover = make<Remover>();
    auto next = target(log, "next");
    remover->view = button.get();
    remover->drop = &next;
    button->addTarget(remover.get(), "remove", UIControl::TouchUpInside);
    button->addTarget(next.get(), "fired", UIControl::TouchUpInside);
    button = nullptr;  // only the window holds it
    EventInjector(*window_).tap({10, 10});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(window_->subviews().empty());
}

TEST_F(EventTest, TouchesTravelTheResponderChainThroughTheController) {
    std::vector<std::string> log;
    auto controller = make<RecordingController>();
    controller->log = &log;
    auto outer = make<TouchRecorder>(makeRect(0, 0, 200, 200));
    outer->log = &log, outer->name = "outer";
    controller->setView(outer.get());
    window_->addSubview(outer.get());
    auto inner = addView<TouchRecorder>(outer.get(), makeRect(10, 10, 50, 50));
    inner->log = &log, inner->name = "inner";
    auto plain = addView(inner.get(), makeRect(0, 0, 10, 10));

    EventInjector input(*window_);
    input.tap({12, 12});  // on the plain view, which passes everything on
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "outer.began", "controller.began", "inner.ended", "outer.ended"}));
    EXPECT_EQ(outer->nextResponder(), controller.get());
    EXPECT_EQ(controller->nextResponder(), window_.get());
}

TEST_F(EventTest, AViewRemovedDuringDeliveryStillHearsTheRestOfItsTouch) {
    std::vector<std::string> log;
    auto view = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 100, 100));
    view->log = &log, view->name = "v";
    TouchRecorder* raw = view.get();
    raw->onBegan = [raw] { raw->removeFromSuperview(); };
    view = nullptr;
    EventInjector input(*window_);
    input.touchDown(0, {10, 10});
    input.touchMove(0, {20, 20});
    input.touchUp(0, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.moved", "v.ended"}));
    EXPECT_EQ(window_->activeTouchCount(), 0u);
}

TEST_F(EventTest, AnExclusiveViewTracksItsTouchAlone) {
    std::vector<std::string> log;
    auto exclusive = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 100, 100));
    exclusive->log = &log, exclusive->name = "x";
    exclusive->setExclusiveTouch(true);
    auto other = addView<TouchRecorder>(window_.get(), makeRect(200, 0, 100, 100));
    other->log = &log, other->name = "o";
    EventInjector input(*window_);
    input.touchDown(0, {10, 10});
    input.touchDown(1, {210, 10});
    input.touchUp(1, {210, 10});
    input.touchUp(0, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"x.began", "x.ended"})) << "no other view while it tracks one";
    log.clear();
    input.touchDown(1, {210, 10});
    input.touchDown(0, {10, 10});
    input.touchUp(0, {10, 10});
    input.touchUp(1, {210, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"o.began", "o.ended"})) << "none for it while another view tracks one";
    exclusive->setExclusiveTouch(false);
    log.clear();
    input.touchDown(1, {210, 10});
    input.touchDown(0, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"o.began", "x.began"}));
    EXPECT_EQ(window_->activeTouchCount(), 2u);
}

TEST_F(EventTest, ATapRecognizerTakesTheTapFromItsViewButLeavesButtonsTheirs) {
    std::vector<std::string> log;
    auto view = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 200, 200));
    view->log = &log, view->name = "v";
    auto t = target(log, "tap");
    auto tap = make<UITapGestureRecognizer>(t.get(), "recognized:");
    view->addGestureRecognizer(tap.get());
    auto button = addView<UIButton>(view.get(), makeRect(100, 100, 50, 50));
    auto b = target(log, "button");
    button->addTarget(b.get(), "fired", UIControl::TouchUpInside);

    EventInjector input(*window_, clock_.get());
    input.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.cancelled", "tap:3"}));
    EXPECT_EQ(tap->state(), UIGestureRecognizer::State::Possible);  // ready again

    log.clear();
    input.tap({110, 110});
    EXPECT_EQ(log, std::vector<std::string>{"button"});

    log.clear();
    input.drag({10, 10}, {60, 10});  // moved too far for a tap
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.moved", "v.moved", "v.moved", "v.moved", "v.moved", "v.ended"}));

    log.clear();
    tap->setNumberOfTapsRequired(2);
    input.tap({10, 10}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.ended", "v.began", "v.cancelled", "tap:3"}));

    log.clear();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(2);
    input.twoFingerTap({10, 10}, {30, 30});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.cancelled", "tap:3"}));
}

TEST_F(EventTest, ALongPressBeginsOnTheClockAndEndsWhenTheFingerLifts) {
    std::vector<std::string> log;
    auto view = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 200, 200));
    view->log = &log, view->name = "v";
    auto t = target(log, "press");
    auto press = make<UILongPressGestureRecognizer>(t.get(), "recognized:");
    view->addGestureRecognizer(press.get());
    EventInjector input(*window_, clock_.get());

    input.press({50, 50}, 0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.ended"}));

    log.clear();
    input.touchDown(0, {50, 50});
    input.wait(0.5);
    input.touchMove(0, {120, 50});  // far, but the press has begun
    input.touchUp(0, {120, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.cancelled", "press:1", "press:2", "press:3"}));

    log.clear();
    input.touchDown(0, {50, 50});
    input.touchMove(0, {65, 50});  // moved too far before the time was up
    input.wait(1);
    input.touchUp(0, {65, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.moved", "v.ended"}));
}

// A two-finger swipe to the left, as the debug aids install it: recognized while the fingers
// move, once both went 50 points left, and its action sent once.
TEST_F(EventTest, ASwipeIsRecognizedOnceAllItsFingersWentFarEnoughItsWayInTime) {
    std::vector<std::string> log;
    std::vector<std::string> viewLog;
    auto view = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 400, 300));
    view->log = &viewLog;
    auto t = target(log, "swipe");
    auto swipe = make<UISwipeGestureRecognizer>(t.get(), "recognized:");
    swipe->setDirection(UISwipeGestureRecognizer::Left);
    swipe->setNumberOfTouchesRequired(2);
    view->addGestureRecognizer(swipe.get());
    EventInjector input(*window_, clock_.get());
    const struct {
        const char* what;
        std::function<void()> gesture;
        std::vector<std::string> heard;
    } cases[] = {
        {"two fingers left", [&] { input.twoFingerDrag({300, 100}, {300, 150}, {200, 110}, {200, 160}); }, {"swipe:3"}},
        {"two fingers just far enough", [&] { input.twoFingerDrag({300, 100}, {300, 150}, {250, 100}, {250, 150}); }, {"swipe:3"}},
        {"two fingers short of it", [&] { input.twoFingerDrag({300, 100}, {300, 150}, {260, 100}, {260, 150}); }, {}},
        {"one finger", [&] { input.drag({300, 100}, {100, 100}); }, {}},
        {"two fingers right", [&] { input.twoFingerDrag({100, 100}, {100, 150}, {300, 100}, {300, 150}); }, {}},
        {"two fingers more up than left", [&] { input.twoFingerDrag({300, 200}, {350, 200}, {240, 100}, {290, 100}); }, {}},
        {"two fingers too slowly", [&] { input.twoFingerDrag({300, 100}, {300, 150}, {240, 100}, {240, 150}, 5, 1); }, {}},
        {"one finger left, the other still", [&] { input.twoFingerDrag({300, 100}, {300, 150}, {100, 100}, {300, 150}); }, {}},
        {"three fingers", [&] {
             input.touchDown(0, {300, 100});
             input.touchDown(1, {300, 150});
             input.touchDown(2, {300, 200});
             for (int i : {0, 1, 2}) input.touchMove(i, {150, 100 + 50.0 * i});
             for (int i : {0, 1, 2}) input.touchUp(i, {150, 100 + 50.0 * i});
         }, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.gesture();
        EXPECT_EQ(log, c.heard) << c.what;
        EXPECT_EQ(swipe->state(), UIGestureRecognizer::State::Possible) << c.what << ": ready again";
    }
    // Several directions at once; the flags read back.
    swipe->setDirection(UISwipeGestureRecognizer::Right | UISwipeGestureRecognizer::Up);
    log.clear();
    input.twoFingerDrag({100, 200}, {150, 200}, {100, 100}, {150, 100});
    EXPECT_EQ(log, std::vector<std::string>{"swipe:3"});
    EXPECT_EQ(swipe->direction(), 5u);
    EXPECT_EQ(swipe->numberOfTouchesRequired(), 2);
}

TEST_F(EventTest, DelayFlagsAreKeptAndTouchesStillReachTheViewAsTheyCome) {
    std::vector<std::string> log;
    auto view = addView<TouchRecorder>(window_.get(), makeRect(0, 0, 200, 200));
    view->log = &log, view->name = "v";
    auto swipe = make<UISwipeGestureRecognizer>();
    EXPECT_FALSE(swipe->delaysTouchesBegan());
    EXPECT_TRUE(swipe->delaysTouchesEnded());
    swipe->setDelaysTouchesBegan(true);
    swipe->setDelaysTouchesEnded(false);
    EXPECT_TRUE(swipe->delaysTouchesBegan());
    EXPECT_FALSE(swipe->delaysTouchesEnded());
    view->addGestureRecognizer(swipe.get());
    EventInjector input(*window_, clock_.get());
    input.touchDown(0, {50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"v.began"});
    input.touchUp(0, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"v.began", "v.ended"}));
}

TEST_F(EventTest, TheFirstResponderShowsAndHidesTheKeyboardOnce) {
    std::vector<std::string> posted;
    std::vector<ObserverToken> tokens;
    for (const char* name : {UIWindow::kKeyboardWillShowNotification, UIWindow::kKeyboardDidShowNotification,
                             UIWindow::kKeyboardWillHideNotification, UIWindow::kKeyboardDidHideNotification})
        tokens.push_back(NotificationCenter::defaultCenter().observe(
            name, nullptr, [&](const Notification& n) { posted.push_back(n.name().str().substr(10)); }));
    auto first = addView<UITextField>(window_.get(), makeRect(0, 0, 100, 30));
    auto second = addView<UITextField>(window_.get(), makeRect(0, 50, 100, 30));
    std::vector<std::string> log;
    auto t = target(log, "began");
    first->addTarget(t.get(), "fired", UIControl::EditingDidBegin);

    EventInjector input(*window_);
    input.tap({10, 10});
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(log, std::vector<std::string>{"began"});
    input.tap({10, 60});  // straight to the other field: the keyboard stays
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(window_->endEditing(false));
    EXPECT_EQ(window_->firstResponder(), nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"WillShowNotification", "DidShowNotification", "WillHideNotification",
                                                "DidHideNotification"}));

    // A field that leaves the window stops being first responder.
    first->becomeFirstResponder();
    first->removeFromSuperview();
    EXPECT_EQ(window_->firstResponder(), nullptr);
    EXPECT_FALSE(first->becomeFirstResponder());  // in no window
}

}  // namespace
