// Sound effects: the least gap between starts of one sound (on the test's clock), the
// action names of the server constants, and the player pool over files fetched from the
// content server, on OpenAL Soft's null driver.
#include <gtest/gtest.h>

#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/vannic/framework/Audio/AudioFixture.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {

class SoundEffectTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        SoundEffect::resetInstance();
    }
    void TearDown() override {
        SoundEffect::resetInstance();
        AudioTest::TearDown();
    }
    static const std::vector<Ref<Q7SoundEffect>>& players(const char* name) { return SoundEffect::instance().playersOf(name); }
    static size_t playing(const char* name) {
        size_t n = 0;
        for (const Ref<Q7SoundEffect>& p : players(name)) n += p->isPlaying();
        return n;
    }
    // The next request comes a second later, beyond the gap.
    void later() { clock_->advance(1); }
};

TEST_F(SoundEffectTest, ASecondStartWithinTheGapIsIgnored) {
    // (delay, seconds asked: < 0 the plain play, forced) -> starts of the two requests
    struct Case { double after; double seconds; bool force; size_t starts; } cases[] = {
        {0.03, -1, false, 1}, {0.06, -1, false, 2},
        {2.0, 2.0, false, 1},  {2.01, 2.0, false, 2},  // a repeat at exactly the time asked is still too soon
        {0.03, 0.01, false, 1}, {0.06, 0.01, false, 2},  // less than the least gap is held to it
        {0.0, 0.05, true, 2},
    };
    for (const Case& c : cases) {
        Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
        SingletonSlot<SoundEffect>::install(sounds);
        EXPECT_FLOAT_EQ(SoundEffect::getSoundFXMinimumGap(), 0.05f);
        for (int i = 0; i < 2; ++i) {
            if (c.seconds < 0) SoundEffect::play("coin");
            else SoundEffect::playIgnoringIfPlayedInSeconds("coin", c.seconds, c.force);
            clock_->advance(c.after);
        }
        EXPECT_EQ(sounds->played.size(), c.starts) << c.after << " " << c.seconds;
    }
}

TEST_F(SoundEffectTest, AForcedStartMovesTheGapAndALoopNeitherWaitsForItNorMovesIt) {
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    SoundEffect::playIgnoringIfPlayedInSeconds("coin", 0.0, true);
    clock_->advance(0.03);
    SoundEffect::play("coin");  // within the gap of the forced start
    EXPECT_EQ(sounds->played.size(), 1u);

    clock_->advance(1);
    SoundEffect::playLooping("hum", true);
    SoundEffect::playLooping("hum", true);
    SoundEffect::play("hum");  // the loops recorded no time
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"coin", "hum", "hum", "hum"}));
}

TEST_F(SoundEffectTest, APackageGivenAsTextIsAPackageInEveryForm) {
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    SoundEffect::play("coin", "pack");
    later();
    SoundEffect::playLooping("hum", true, "pack");
    SoundEffect::playLooping("bell", false, "pack");
    later();
    SoundEffect::playIgnoringIfPlayedInSeconds("gong", 0.5, false, "pack");
    SoundEffect::playNumberOfLoops("drum", 2, "pack");
    EXPECT_EQ(sounds->starts, (std::vector<std::string>{"coin loops 0 from pack", "hum loops -1 from pack", "bell loops 0 from pack",
                                                        "gong loops 0 from pack", "drum loops 2 from pack"}));
}

TEST_F(SoundEffectTest, AnActionPlaysTheSoundTheServerNamesForIt) {
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    Ref<Dictionary> names = Dictionary::mutableWith({{"tapAction", "tap"}, {"broken", Value(7)}});
    constants_->setSoundEffectNames(names);
    for (const char* action : {"tapAction", "unknownAction", "broken"}) {
        SoundEffect::playForAction(action);
        later();
    }
    SoundEffect::playSoundEffectWithKey("tapAction");
    later();
    SoundEffect::playSoundEffectWithKey("plain_name");
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"tap", "tap", "plain_name"}));
}

TEST_F(SoundEffectTest, ASoundFetchedJustNowWaitsForTheNextRequestAndABusyOneGetsASecondPlayer) {
    serveTone("chime.caf", 1.5);
    SoundEffect::play("chime");
    ASSERT_TRUE(waitUntil([] { return players("chime").size() == 1; }, 10));
    settle();
    EXPECT_EQ(playing("chime"), 0u) << "not played late";

    later();
    SoundEffect::play("chime");
    ASSERT_TRUE(waitUntil([] { return playing("chime") == 1; }, 5));

    // Busy: the content layer answers from its cache, and the file's path is kept.
    later();
    SoundEffect::play("chime");
    ASSERT_TRUE(waitUntil([] { return players("chime").size() == 2 && playing("chime") == 2; }, 10));
    // Busy again: a third player straight from the kept path.
    later();
    SoundEffect::play("chime");
    EXPECT_EQ(players("chime").size(), 3u);
    ASSERT_TRUE(waitUntil([] { return playing("chime") == 3; }, 5));
    settle();
    EXPECT_EQ(requestsFor("/sounds/chime.caf"), 1);
}

TEST_F(SoundEffectTest, ALoopPlaysUntilStoppedAndStopAndRewindPutsItBack) {
    serveTone("hum.caf", 0.1);
    SoundEffect::preload("hum");
    ASSERT_TRUE(waitUntil([] { return players("hum").size() == 1; }, 10));
    SoundEffect::playLooping("hum", true);
    ASSERT_TRUE(waitUntil([] { return playing("hum") == 1; }, 5));
    waitSeconds(0.4);  // four times the file
    EXPECT_EQ(playing("hum"), 1u);
    SoundEffect::stop("hum");
    EXPECT_EQ(playing("hum"), 0u);

    SoundEffect::playLooping("hum", true);
    ASSERT_TRUE(waitUntil([] { return playing("hum") == 1; }, 5));
    SoundEffect::stopAndRewind("hum");
    EXPECT_EQ(playing("hum"), 0u);
}

TEST_F(SoundEffectTest, WithEffectsSwitchedOffNothingPlaysButPreloadStillLoads) {
    serveTone("tap.caf", 0.1);
    ConfigManager::instance().setC_ENV_VANNIC(true);
    givePlayer()->setIsEffectsSoundEnabled(false);
    SoundEffect::play("tap");
    settle();
    EXPECT_EQ(requestsFor("/sounds/tap.caf"), 0);
    SoundEffect::preload("tap");
    ASSERT_TRUE(waitUntil([] { return players("tap").size() == 1; }, 10));
    later();
    SoundEffect::play("tap");
    settle();
    EXPECT_EQ(playing("tap"), 0u);
}

TEST_F(SoundEffectTest, ClearingKeepsWhatPlaysAndTheNextRequestReopensTheKnownFile) {
    serveTone("bell.caf", 2);
    SoundEffect::play("bell");
    ASSERT_TRUE(waitUntil([] { return players("bell").size() == 1; }, 10));
    later();
    SoundEffect::play("bell");
    // A player counts as idle until the queue has started it.
    ASSERT_TRUE(waitUntil([] { return playing("bell") == 1; }));
    later();
    SoundEffect::play("bell");
    ASSERT_TRUE(waitUntil([] { return playing("bell") == 2; }, 10));
    Ref<Q7SoundEffect> kept = players("bell")[0];
    players("bell")[1]->stop();

    SoundEffect::clearCache();
    ASSERT_EQ(players("bell").size(), 1u);
    EXPECT_EQ(players("bell")[0], kept);
    EXPECT_TRUE(kept->isPlaying());
    later();
    SoundEffect::play("bell");
    EXPECT_EQ(players("bell").size(), 2u);
    settle();
    EXPECT_EQ(requestsFor("/sounds/bell.caf"), 1);
}

TEST_F(SoundEffectTest, AfterShutdownNothingPlays) {
    serveTone("gong.caf", 0.5);
    SoundEffect::preload("gong");
    ASSERT_TRUE(waitUntil([] { return players("gong").size() == 1; }, 10));
    SoundEffect::shutdown();
    SoundEffect::play("gong");
    waitSeconds(0.1);
    EXPECT_EQ(playing("gong"), 0u);
}

TEST_F(SoundEffectTest, AFileTheServerDoesNotHaveGivesNoPlayer) {
    SoundEffect::play("absent");
    settle();
    EXPECT_EQ(requestsFor("/sounds/absent.caf"), 1);
    EXPECT_TRUE(players("absent").empty());
}

}  // namespace
