// Casual billboard animations and their queue, stepped by game-loop timers on the manual
// clock.
#include "vannic/framework/SceneAnimation/CasualBillboardAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/SceneAnimation/BillboardAnimationQueue.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

struct CasualEndRecorder : CasualBillboardAnimationDelegate, BillboardAnimationQueueDelegate {
    int animationsEnded = 0;
    int queuesEnded = 0;
    void animationEnded(CasualBillboardAnimation*) override { ++animationsEnded; }
    void animationQueueEnded(BillboardAnimationQueue*) override { ++queuesEnded; }
};

class CasualBillboardAnimationTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        GameLoopTimerSelector::setGameLoopHooks(
            [this](const Ref<GameLoopTimerSelector>& t) {
                if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
            },
            [this](const Ref<GameLoopTimerSelector>& t) { std::erase(timers_, t); });
        billboard_ = make<BillboardPrimitive>();
    }
    void TearDown() override {
        billboard_ = nullptr;
        timers_.clear();
        GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr);
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    // Game-loop frames of the step for the seconds.
    void runFor(double seconds, double step = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock_->advance(step);
            const std::vector<Ref<GameLoopTimerSelector>> due = timers_;
            for (const Ref<GameLoopTimerSelector>& timer : due) timer->fireIfReadyAtTime(AppDelegateBase::absoluteTimeGetCurrent());
        }
    }
    static Ref<Dictionary> options(std::initializer_list<std::pair<const char*, Value>> entries) {
        Ref<Dictionary> d = Dictionary::mutableDictionary();
        for (const auto& [key, value] : entries) d->setObject(value, key);
        return d;
    }
    static Value vertex(float x, float y, float z) { return Value(VertexObj::vertexObjWithVertex({x, y, z})); }

    std::unique_ptr<SceneInstalled> installed_;
    std::vector<Ref<GameLoopTimerSelector>> timers_;
    Ref<BillboardPrimitive> billboard_;
    CasualEndRecorder recorder_;
};

TEST(CasualBillboardEasing, TheTableEndsAtItsTargetsAndBouncesByTheBook) {
    struct Case {
        int32_t type;
        float t;
        float expected;
    };
    const Case cases[] = {
        {0, 0.5f, 15},       {1, 0.5f, 12.5f},       {2, 0.5f, 17.5f},   {3, 0.25f, 11.25f},
        {5, 0.5f, 17.65625f},  // B(0.5) = 7.5625 (0.5 - 1.5 / 2.75)^2 + 0.75
        {4, 0, 10},          {4, 1, 20},             {6, 0.5f, 15},      {5, 1, 20},
        {9, 0.5f, 15},       {-1, 0.25f, 12.5f},  // outside the table: linear
    };
    for (const Case& c : cases) EXPECT_NEAR(CasualBillboardAnimation::ease(c.type, c.t, 10, 20), c.expected, 1e-4) << c.type;
}

TEST_F(CasualBillboardAnimationTest, ASpeedGivesTheDurationAndTheEndSetsTheTargets) {
    billboard_->setPosition({0, 0, 0});
    Ref<CasualBillboardAnimation> move = make<CasualBillboardAnimation>(
        billboard_.get(), options({{"speed", 100}, {"position", vertex(200, 0, 0)}, {"alpha", 0.5}}).get());
    move->setDelegate(&recorder_);
    move->play();
    EXPECT_DOUBLE_EQ(move->duration(), 2);
    ASSERT_TRUE(move->isPlaying());
    runFor(1);
    EXPECT_NEAR(billboard_->localPosition().x, 100, 1.5);
    runFor(1.05);
    EXPECT_FLOAT_EQ(billboard_->localPosition().x, 200);
    EXPECT_FLOAT_EQ(billboard_->alphaMultiplier(), 0.5f);
    EXPECT_EQ(recorder_.animationsEnded, 1);
    EXPECT_FALSE(move->isPlaying());
    EXPECT_TRUE(timers_.empty());
}

TEST_F(CasualBillboardAnimationTest, NoDurationAndNoSpeedNeverRunsAndStartKeysMoveAtOnce) {
    Ref<CasualBillboardAnimation> idle =
        make<CasualBillboardAnimation>(billboard_.get(), options({{"startAlpha", 0}, {"alpha", 1}}).get());
    EXPECT_FLOAT_EQ(billboard_->alphaMultiplier(), 0);
    idle->setDelegate(&recorder_);
    idle->play();
    EXPECT_FALSE(idle->isPlaying());
    runFor(1);
    EXPECT_EQ(recorder_.animationsEnded, 0);
}

TEST_F(CasualBillboardAnimationTest, AnEaseTypeOutsideTheTableIsLinearAndLogged) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    Ref<CasualBillboardAnimation> odd =
        make<CasualBillboardAnimation>(billboard_.get(), options({{"easeType", 12}, {"duration", 1}}).get());
    Log::setSink(nullptr);
    EXPECT_EQ(odd->easeType(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ease type 12"), std::string::npos);
}

TEST_F(CasualBillboardAnimationTest, ARefreshFrequencyOfZeroWhilePlayingRemovesTheTimer) {
    Ref<CasualBillboardAnimation> grow =
        make<CasualBillboardAnimation>(billboard_.get(), options({{"scale", vertex(2, 2, 2)}, {"duration", 1}}).get());
    grow->play();
    ASSERT_EQ(timers_.size(), 1u);
    grow->setRefreshFrequency(0);
    EXPECT_TRUE(timers_.empty());
    EXPECT_FALSE(grow->isPlaying());
}

TEST_F(CasualBillboardAnimationTest, APulseGrowsForHalfItsTimeAndReturnsToTheScaleItWasBuiltWith) {
    billboard_->setScale({2, 2, 2});
    Ref<BillboardAnimationQueue> pulse = BillboardAnimator::pulseAnimationWithBillboard(billboard_.get(), 0.25, {3, 3, 3});
    billboard_->setScale({1, 1, 1});  // later changes do not move the way back
    pulse->setDelegate(&recorder_);
    pulse->play();
    // Halfway up after a quarter of the pulse, near the top at half, back down at the end
    // (the 50 Hz steps land up to 0.02 s late).
    runFor(0.0625);
    EXPECT_NEAR(billboard_->scale().x, 2, 0.1);  // from 1, where it stood at play
    runFor(0.0575);
    EXPECT_NEAR(billboard_->scale().x, 3, 0.1);
    EXPECT_EQ(recorder_.queuesEnded, 0);
    runFor(0.17);
    EXPECT_FLOAT_EQ(billboard_->scale().x, 2);
    EXPECT_EQ(recorder_.queuesEnded, 1);
    // A second play starts from the first step again.
    pulse->play();
    EXPECT_EQ(pulse->currentAnimationIndex(), 0u);
    runFor(0.3);
    EXPECT_EQ(recorder_.queuesEnded, 2);
}

TEST_F(CasualBillboardAnimationTest, ALoopingQueueNeverEndsButAnEmptyOneDoes) {
    Ref<Array> steps = Array::mutableArray();
    steps->addObject(options({{"scale", vertex(2, 2, 2)}, {"duration", 0.1}}));
    steps->addObject(options({{"scale", vertex(1, 1, 1)}, {"duration", 0.1}}));
    Ref<BillboardAnimationQueue> loop = make<BillboardAnimationQueue>(billboard_.get(), steps, options({{"playbackMode", 1}}).get());
    loop->setDelegate(&recorder_);
    loop->play();
    runFor(1);
    EXPECT_EQ(recorder_.queuesEnded, 0);
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
    EXPECT_TRUE(timers_.empty());

    Log::setSink([](std::string_view) {});
    Ref<BillboardAnimationQueue> empty =
        make<BillboardAnimationQueue>(billboard_.get(), Array::mutableArray(), options({{"playbackMode", 1}}).get());
    empty->setDelegate(&recorder_);
    empty->play();
    Log::setSink(nullptr);
    EXPECT_EQ(recorder_.queuesEnded, 1);
}

TEST_F(CasualBillboardAnimationTest, ABillboardThatGoesAwayStopsItsAnimationQuietly) {
    Ref<CasualBillboardAnimation> grow =
        make<CasualBillboardAnimation>(billboard_.get(), options({{"scale", vertex(2, 2, 2)}, {"duration", 1}}).get());
    grow->setDelegate(&recorder_);
    grow->play();
    billboard_ = nullptr;
    runFor(0.1);
    EXPECT_TRUE(timers_.empty());
    EXPECT_EQ(recorder_.animationsEnded, 0);
}

}  // namespace
