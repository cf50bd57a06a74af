// A citizen's drive star over a recording motion figure: what a timing loads and sets, the
// play reports told to the citizen and the one end, particles and sounds once per cycle,
// hiding, and the billboards it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "tests/test_support/RecordingSoundEffect.h"

namespace {

// Records what its drive star tells it.
class ListeningCitizen : public CitizenBase {
public:
    std::vector<float> updates;
    int stops = 0;
    void animationUpdated(float progress) override { updates.push_back(progress); }
    void animationStopped() override { ++stops; }
};

class CitizenDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<SoundEffect>::install(sounds_);
        madeStars_.keep(star_)->initWithModel(citizen_.get());
    }
    void TearDown() override {
        SoundEffect::resetInstance();
        BoardObjectsTest::TearDown();
    }
    RecordingAnimation& figure() {
        star_->motionBillboard();
        return *visuals_->figures.back();
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const std::string& call : visuals_->last().calls)
            if (call.starts_with("event")) out.push_back(call);
        return out;
    }

    Ref<ListeningCitizen> citizen_ = make<ListeningCitizen>();
    Ref<CitizenDriveStarBase> star_ = make<CitizenDriveStarBase>();
    Ref<RecordingSoundEffect> sounds_ = make<RecordingSoundEffect>();
};

TEST_F(CitizenDriveStarTest, StartingLoadsTheBaseNamedMotionAndAppliesTheTiming) {
    EXPECT_TRUE(star_->isAnimationStopped());
    EXPECT_EQ(star_->refreshFrequency(), 15);
    citizen_->setMotionOffset(Vertex{0.5f, 0, 0});
    citizen_->setOffset(Vertex{0, 1, 0});
    star_->startAnimation(Dictionary::with({{"file", "_idle.q7m"}, {"looping", true}, {"offset", Dictionary::with({{"x", 1}, {"z", 2}})}}).get(),
                          "dragon", 3);
    EXPECT_EQ(figure().calls, (std::vector<std::string>{"load dragon_idle.q7m dragon dragon"}));
    EXPECT_EQ(star_->attemptedMotionFileName().str(), "dragon_idle.q7m");
    EXPECT_EQ(star_->attemptedMotionTexFileName().str(), "dragon");
    EXPECT_FALSE(star_->isAnimationStopped());
    EXPECT_EQ(figure().numberOfPlays(), 3);
    EXPECT_TRUE(figure().looping());
    const Vertex offset = figure().originalOffset();
    EXPECT_EQ(offset.x, 1.5f);
    EXPECT_EQ(offset.y, 1.0f);
    EXPECT_EQ(offset.z, 2.0f);

    // Without a file nothing loads; the rest still applies. Switching keeps the attempt.
    star_->startAnimation(Dictionary::with({{"scale", 2}}).get(), "dragon");
    EXPECT_EQ(figure().calls.size(), 1u);
    EXPECT_EQ(figure().scale().y, 2.0f);
    star_->switchAnimation(Dictionary::with({{"file", "_run.q7m"}}).get(), "wyrm", 0, 1);
    EXPECT_EQ(figure().calls.back(), "switch wyrm_run.q7m wyrm wyrm");
    EXPECT_EQ(star_->attemptedMotionFileName().str(), "dragon_idle.q7m");
    star_->stopAnimation();
    star_->pauseAnimation();
    EXPECT_EQ(figure().calls.back(), "stop");
    EXPECT_TRUE(figure().isPaused());
    star_->resumeAnimation();
    EXPECT_FALSE(figure().isPaused());
}

TEST_F(CitizenDriveStarTest, SpeedAndScaleCountOnlyAboveZero) {
    const struct {
        Value speedScale;
        float callerScale, speed;
        Value scale;
        float k;
    } rows[] = {{Value(0), 2, 2, Value(), 1}, {Value(1.5), 2, 3, Value(0), 1}, {Value(), 1, 1, Value(-2), 1},
                {Value(-1), 2, 2, Value(0.5), 0.5f}};
    for (const auto& row : rows) {
        Ref<Dictionary> timing = Dictionary::mutableDictionary();
        if (!row.speedScale.isNil()) timing->setObject(row.speedScale, Value("speedScale"));
        if (!row.scale.isNil()) timing->setObject(row.scale, Value("scale"));
        star_->updateAnimationTimings(timing.get(), "dragon", 0, row.callerScale);
        EXPECT_FLOAT_EQ(figure().speedScale(), row.speed);
        EXPECT_FLOAT_EQ(figure().scale().x, row.k);
        EXPECT_FLOAT_EQ(figure().scale().z, row.k);
    }
}

TEST_F(CitizenDriveStarTest, ReportsGoToTheCitizenUntilThePlaysAreDoneWhichItHearsOnce) {
    star_->startAnimation(Dictionary::with({{"file", "_eat.q7m"}}).get(), "dragon", 2);
    for (float p : {0.5f, 1.5f, 2.0f, 2.0f, 2.5f}) figure().report(p);
    EXPECT_EQ(citizen_->updates, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(citizen_->stops, 1);
    EXPECT_TRUE(star_->isAnimationStopped());
    EXPECT_EQ(star_->failedAttempts(), 0);

    // A new animation can end again; 0 plays never ends.
    star_->startAnimation(Dictionary::with({}).get(), "dragon", 1);
    figure().report(1.0f);
    EXPECT_EQ(citizen_->stops, 2);
    star_->startAnimation(Dictionary::with({}).get(), "dragon", 0);
    figure().report(7.25f);
    EXPECT_EQ(citizen_->updates.back(), 7.25f);
    EXPECT_EQ(citizen_->stops, 2);
}

TEST_F(CitizenDriveStarTest, AParticleAndASoundFireOncePerCyclePastTheirStart) {
    star_->startAnimation(Dictionary::with({{"particle", "sparks"}, {"particleStart", 0.5}, {"particleX", 1}, {"particleZ", 2},
                                            {"sound", "roar.caf"}, {"soundStart", 0}}).get(),
                          "dragon");
    for (float p : {0.3f, 0.6f, 0.9f, 1.0f, 1.2f, 1.7f, 1.8f}) {
        clock_->advance(1);  // reports a second apart, beyond a sound's least gap
        figure().report(p);
    }
    // Unflipped, the particle stands at (particleZ, 0, particleX).
    EXPECT_EQ(events(), (std::vector<std::string>(2, "event sparks at 2.000000,1.000000")));
    // Start 0: the first report above 0 of each cycle, and again after the cycle's wrap.
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"roar.caf", "roar.caf"}));

    figure().setHorizontalFlip(true);
    star_->updateAnimationTimings(Dictionary::with({{"particle", "sparks"}, {"particleStart", 0}, {"particleX", 1}, {"particleZ", 2}}).get(),
                                  "dragon", 0, 1);
    figure().report(0.1f);
    EXPECT_EQ(events().back(), "event sparks at 1.000000,2.000000") << "flipped: (particleX, 0, particleZ)";
    EXPECT_EQ(events().size(), 3u) << "a timing starts the cycle again";
}

TEST_F(CitizenDriveStarTest, BillboardsAreMadeOnDemandAndHidingLeavesUnmadeOnesAlone) {
    star_->setHidden(true);
    EXPECT_TRUE(star_->hidden());
    EXPECT_TRUE(visuals_->figures.empty());
    EXPECT_TRUE(visuals_->decorators.empty());
    EXPECT_EQ(static_cast<DriveStar&>(*star_).billboardList()->count(), 0u);

    citizen_->setScale(2.5f);
    citizen_->setPriority(42);
    AnimationPrimitive& motion = *star_->motionBillboard();
    EXPECT_EQ(motion.width(), 2.5f);
    EXPECT_EQ(motion.priority(), 42);
    EXPECT_EQ(motion.layer(), 100);
    EXPECT_TRUE(motion.modelIsAvatar());
    EXPECT_TRUE(star_->statusBillboard()->hidden());
    EXPECT_EQ(texture(star_->selectionBillboard()), "itemSelection.q7i");
    EXPECT_EQ(star_->selectionBillboard()->alphaMultiplier(), 0);
    star_->particleDecorator();
    EXPECT_EQ(static_cast<DriveStar&>(*star_).billboardList()->count(), 3u);

    star_->setHidden(true);
    EXPECT_TRUE(motion.isPaused());
    EXPECT_EQ(motion.alphaMultiplier(), 0);
    EXPECT_EQ(star_->statusBillboard()->alphaMultiplier(), 0);
    star_->setHidden(false);
    EXPECT_FALSE(motion.isPaused());
    EXPECT_EQ(motion.alphaMultiplier(), 1);
    EXPECT_EQ(visuals_->last().calls, (std::vector<std::string>{"kill", "revive"}));
}

}  // namespace
