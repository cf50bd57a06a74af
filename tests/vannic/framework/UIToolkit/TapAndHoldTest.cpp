// The tap-and-hold recognizer on a manual clock: one action for a tap, repeats for a
// hold, and what leaving and re-entering the view does.

#include <gtest/gtest.h>

#include "base/platform/ui/EventInjector.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/TapAndHold.h"

namespace {

// Records when the action came, in seconds since the test's start, and its argument.
class TapAndHoldListener : public Object {
    DECLARE_CLASS(TapAndHoldListener, Object)
public:
    struct Call {
        double at;
        bool withTimer;
    };
    void act(Object* sender) { calls.push_back({Clock::current()->now() - start, dynamic_cast<Timer*>(sender) != nullptr}); }
    std::vector<Call> calls;
    double start = 0;
};
BEGIN_METHODS(TapAndHoldListener)
    METHOD("act:", &TapAndHoldListener::act)
END_METHODS

class TapAndHoldTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        listener_->start = kStart;
        pad_ = view(makeRect(100, 100, 100, 100));
        recognizer_ = make<Q7TapAndHoldGestureRecognizer>(listener_.get(), "act:");
        pad_->addGestureRecognizer(recognizer_.get());
    }
    EventInjector touches() { return EventInjector(*window_); }
    std::vector<double> times() const {
        std::vector<double> t;
        for (const auto& c : listener_->calls) t.push_back(c.at);
        return t;
    }
    static constexpr Point kInside{150, 150};
    static constexpr Point kOutside{300, 150};

    Ref<TapAndHoldListener> listener_ = make<TapAndHoldListener>();
    Ref<UIView> pad_;
    Ref<Q7TapAndHoldGestureRecognizer> recognizer_;
};

TEST_F(TapAndHoldTest, ATapSendsTheActionOnceAtTouchUpWithoutArgument) {
    EXPECT_FALSE(recognizer_->cancelsTouchesInView());
    touches().touchDown(1, kInside);
    at(0.3);
    EXPECT_TRUE(listener_->calls.empty());
    touches().touchUp(1, kInside);
    ASSERT_EQ(listener_->calls.size(), 1u);
    EXPECT_NEAR(listener_->calls[0].at, 0.3, 1e-6);
    EXPECT_FALSE(listener_->calls[0].withTimer);
    EXPECT_EQ(recognizer_->state(), UIGestureRecognizer::State::Possible) << "ended, then ready for the next touch";
    at(2);
    EXPECT_EQ(listener_->calls.size(), 1u);
}

TEST_F(TapAndHoldTest, AHoldRepeatsAtTheRateAfterTheDelayAndNothingAtRelease) {
    touches().touchDown(1, kInside);
    at(1.0);
    touches().touchUp(1, kInside);
    at(2);
    const std::vector<double> t = times();
    ASSERT_EQ(t.size(), 5u);
    for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], 0.6 + 0.1 * static_cast<double>(i), 1e-6) << i;
    for (const auto& c : listener_->calls) EXPECT_TRUE(c.withTimer);
    EXPECT_FALSE(recognizer_->repeatedHoldBegan());
    EXPECT_FALSE(recognizer_->holdTimer());
}

TEST_F(TapAndHoldTest, LeavingStopsTheTimerAndReEntryStartsTheDelayAgain) {
    touches().touchDown(1, kInside);
    at(0.3);
    touches().touchMove(1, kOutside);
    EXPECT_FALSE(recognizer_->touchInView());
    at(0.4);
    touches().touchMove(1, kInside);
    at(0.85);
    EXPECT_FALSE(recognizer_->repeatedHoldBegan());
    at(0.95);
    EXPECT_TRUE(recognizer_->repeatedHoldBegan()) << "0.5 s after the re-entry";
    at(1.05);
    touches().touchUp(1, kInside);
    ASSERT_EQ(times().size(), 1u);
    EXPECT_NEAR(times()[0], 1.0, 1e-6);
}

TEST_F(TapAndHoldTest, RepeatsPickUpOneIntervalAfterComingBack) {
    touches().touchDown(1, kInside);
    at(0.75);  // repeats at 0.6 and 0.7
    touches().touchMove(1, kOutside);
    at(1.2);
    EXPECT_EQ(times().size(), 2u);
    touches().touchMove(1, kInside);
    at(1.35);
    touches().touchUp(1, kInside);
    EXPECT_EQ(times().size(), 3u);
    EXPECT_NEAR(times().back(), 1.3, 1e-6);
}

TEST_F(TapAndHoldTest, ALiftOutsideSendsNothingAndACancelInsideActsLikeATap) {
    touches().touchDown(1, kInside);
    touches().touchMove(1, kOutside);
    at(0.2);
    touches().touchUp(1, kOutside);
    at(1);
    EXPECT_TRUE(listener_->calls.empty());

    touches().touchDown(2, kInside);
    at(1.2);
    touches().touchCancel(2);
    ASSERT_EQ(listener_->calls.size(), 1u);
    EXPECT_FALSE(listener_->calls[0].withTimer);
}

TEST_F(TapAndHoldTest, TheDelayAndRateMayBeChanged) {
    recognizer_->setTouchDownDelay(0.2);
    recognizer_->setRepeatedActionRate(0.25);
    touches().touchDown(1, kInside);
    at(0.8);
    touches().touchUp(1, kInside);
    const std::vector<double> t = times();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0], 0.45, 1e-6);
    EXPECT_NEAR(t[1], 0.7, 1e-6);
}

}  // namespace
