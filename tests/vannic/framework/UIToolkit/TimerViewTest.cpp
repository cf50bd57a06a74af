// The countdown view: digit groups, sliding only changed labels, expiry once.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/TimerView.h"

class TimerViewTestDelegate : public Object {
    DECLARE_CLASS(TimerViewTestDelegate, Object)
public:
    void expired(Object* view) { ++expiries; }
    int expiries = 0;
};
BEGIN_METHODS(TimerViewTestDelegate)
    METHOD("handleTimerExpiry:", &TimerViewTestDelegate::expired)
END_METHODS

namespace {

class TimerViewTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/TimerView.nib", dir_ / "res/TimerView.nib");
        timer_ = make<TimerView>();
        timer_->init();
        ASSERT_TRUE(timer_->secondsLabel());
    }
    void TearDown() override {
        if (timer_) timer_->reset();
        timer_ = nullptr;
        XibScreenTest::TearDown();
    }
    static int now() { return GameContextBase::instance().now(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (UILabel* label : {timer_->daysLabel().get(), timer_->hoursLabel().get(), timer_->minutesLabel().get(),
                               timer_->secondsLabel().get()})
            if (label) out.push_back(label->text().str());
        return out;
    }
    static bool slid(UILabel* label) { return static_cast<bool>(label->layer()->animationForKey(TimerView::kTransitionKey)); }
    Ref<TimerView> timer_;
};

TEST_F(TimerViewTest, TheRemainingTimeSplitsIntoDigitGroups) {
    struct Case {
        int remaining;
        bool days;
        const char* format;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {93784, true, "%d %d", {"0 1", "0 2", "0 3", "0 4"}},
        {93784, false, "%d %d", {"2 6", "0 3", "0 4"}},
        {360000, false, "%d %d", {"9 9", "0 0", "0 0"}},
        {1000000, true, "%d %d", {"1 1", "1 3", "4 6", "4 0"}},
        {93784, true, "%d%d", {"01", "02", "03", "04"}},
    };
    for (const Case& c : cases) {
        timer_->setDaysLabel(c.days ? make<UILabel>(makeRect(0, 0, 30, 20)) : nullptr);
        timer_->setTimeFormat(c.format);
        timer_->setupWithEndTime(now() + c.remaining);
        EXPECT_EQ(texts(), c.expected) << c.remaining << (c.days ? " with days" : "");
        timer_->reset();
    }
}

TEST_F(TimerViewTest, OnlyChangedLabelsSlideAndTheTickRunsOnceASecond) {
    timer_->setupWithEndTime(now() + 125);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0 0", "0 2", "0 5"}));
    at(0.5);
    at(1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0 0", "0 2", "0 4"}));
    ASSERT_TRUE(slid(timer_->secondsLabel().get()));
    EXPECT_FALSE(slid(timer_->minutesLabel().get()));
    auto push = cast<CATransition>(timer_->secondsLabel()->layer()->animationForKey(TimerView::kTransitionKey));
    ASSERT_TRUE(push);
    EXPECT_EQ(push->type(), "push");
    EXPECT_EQ(push->subtype(), "fromBottom");
    EXPECT_DOUBLE_EQ(push->duration(), 0.25);
    at(6);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0 0", "0 1", "5 9"}));
    EXPECT_TRUE(slid(timer_->minutesLabel().get())) << "the minute rolled over";
}

TEST_F(TimerViewTest, APastEndShowsZerosAndExpiresOnceAtOnce) {
    Ref<TimerViewTestDelegate> delegate = make<TimerViewTestDelegate>();
    timer_->setDelegate(delegate.get());
    timer_->setupWithEndTime(now() - 50);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0 0", "0 0", "0 0"}));
    EXPECT_EQ(delegate->expiries, 1);
    EXPECT_FALSE(timer_->timer());
    EXPECT_FALSE(timer_->delegate());
    at(5);
    EXPECT_EQ(delegate->expiries, 1);
}

TEST_F(TimerViewTest, ACountdownExpiresOnceAndASecondSetupReplacesTheFirst) {
    Ref<TimerViewTestDelegate> delegate = make<TimerViewTestDelegate>();
    timer_->setupWithEndTime(now() + 100);
    Ref<Timer> first = timer_->timer();
    timer_->setDelegate(delegate.get());
    timer_->setupWithEndTime(now() + 2);
    EXPECT_FALSE(first->isValid()) << "the earlier countdown stopped";
    at(1);
    EXPECT_EQ(timer_->secondsLabel()->text(), "0 1");
    at(2);
    EXPECT_EQ(delegate->expiries, 1);
    at(10);
    EXPECT_EQ(delegate->expiries, 1);
}

TEST_F(TimerViewTest, TheDayCaptionReplacesTheDigitsUntilTheNextCountdown) {
    timer_->setupWithDay("Day 3");
    EXPECT_EQ(timer_->dayLabel()->text(), "Day 3");
    EXPECT_FALSE(timer_->dayLabel()->isHidden());
    for (UILabel* label : {timer_->hoursLabel().get(), timer_->colonLabel1().get(), timer_->colonLabel2().get()})
        EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(timer_->timer());
    timer_->setupWithEndTime(now() + 10);
    EXPECT_TRUE(timer_->dayLabel()->isHidden());
    EXPECT_FALSE(timer_->secondsLabel()->isHidden());
}

}  // namespace
