#include "vannic/framework/Scene/EAGLView.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Scene/DriveViewDelegate.h"

namespace {

struct FrameRecorder : DriveViewDelegate {
    void drawView(const Ref<Object>&, double timePassed) override { elapsed.push_back(timePassed); }
    std::vector<double> elapsed;
};

// A view without create(): no GL context, so the loop runs and hands out frames only.
class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        view_->setDelegate(&frames_);
    }
    void TearDown() override {
        view_->stopAnimation();
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
    }
    // Moves the clock one display refresh at a time (a hair more, so rounding never leaves
    // a tick just short of due), running the loop after each.
    void runRefreshes(int count) {
        for (int i = 0; i < count; ++i) {
            clock_->advance(1.0 / 60.0 + 1e-7);
            RunLoop::main().runOnce();
        }
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<EAGLView> view_ = make<EAGLView>();
    FrameRecorder frames_;
};

TEST_F(FrameLoop, TwoStartsMakeOneTimerAndTheFirstFrameCarriesOnlyTheTimeSinceTheStart) {
    view_->startAnimation();
    const Ref<Timer> timer = view_->animationTimer();
    view_->startAnimation();
    EXPECT_EQ(view_->animationTimer(), timer);
    ASSERT_TRUE(timer);
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 1.0 / 60.0);

    RunLoop::main().runOnce();
    runRefreshes(2);
    ASSERT_EQ(frames_.elapsed.size(), 3u);
    EXPECT_DOUBLE_EQ(frames_.elapsed[0], 0.0);
    EXPECT_NEAR(frames_.elapsed[1], 1.0 / 60.0, 1e-6);

    // A pause: the first frame after it carries it.
    view_->stopAnimation();
    EXPECT_FALSE(view_->isAnimating());
    EXPECT_FALSE(timer->isValid());
    clock_->advance(5);
    view_->startAnimation();
    RunLoop::main().runOnce();
    ASSERT_EQ(frames_.elapsed.size(), 4u);
    EXPECT_NEAR(frames_.elapsed[3], 5, 1e-9);
}

TEST_F(FrameLoop, TheFrameIntervalCountsDisplayRefreshes) {
    view_->setAnimationFrameInterval(0);
    EXPECT_EQ(view_->animationFrameInterval(), 1);
    view_->startAnimation();
    view_->setAnimationFrameInterval(2);
    ASSERT_TRUE(view_->animationTimer());
    EXPECT_DOUBLE_EQ(view_->animationTimer()->timeInterval(), 2.0 / 60.0);
    EXPECT_TRUE(view_->isAnimating());
}

TEST_F(FrameLoop, AdvancingDrawsTheGivenFramesWhileDrawingIsOffAndNotifiesOnce) {
    struct Case {
        int32_t count;
        size_t framesDrawn;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        Ref<EAGLView> view = make<EAGLView>();
        FrameRecorder frames;
        view->setDelegate(&frames);
        view->stopDrawing();
        int notified = 0;
        size_t framesAtNotify = 0;
        view->advanceDrawingForNumFrames(c.count, [&] {
            ++notified;
            framesAtNotify = frames.elapsed.size();
        });
        for (int i = 0; i < 6; ++i) view->drawView(nullptr);
        EXPECT_EQ(frames.elapsed.size(), c.framesDrawn) << c.count;
        EXPECT_EQ(notified, 1) << c.count;
        EXPECT_EQ(framesAtNotify, c.framesDrawn) << c.count;
    }
}

TEST_F(FrameLoop, AShowingKeyboardStopsTheDriverAndBlocksStartingUntilItHides) {
    view_->startAnimation();
    view_->keyboardWillShow();
    EXPECT_FALSE(view_->isAnimating());
    view_->startAnimation();
    EXPECT_FALSE(view_->isAnimating());
    runRefreshes(2);
    EXPECT_TRUE(frames_.elapsed.empty() || frames_.elapsed.size() == 1u);  // at most the frame due at the start

    view_->keyboardDidHide();
    EXPECT_TRUE(view_->isAnimating());
}

TEST_F(FrameLoop, StoppedDrawingFiresNoFrames) {
    view_->stopDrawing();
    view_->startAnimation();
    runRefreshes(3);
    EXPECT_TRUE(frames_.elapsed.empty());
    view_->startDrawing();
    runRefreshes(1);
    EXPECT_EQ(frames_.elapsed.size(), 1u);
}

}  // namespace
