// The platform player on OpenAL Soft's null driver (real time, nothing heard): it plays
// as long as its file lasts, loops, stops where it is, and refuses what it cannot play
// with one log line.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/platform/audio/AudioFocus.h"
#include "base/platform/audio/AudioPlayer.h"
#include "tests/test_support/AudioTones.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

void waitSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Polls, bounded.
template <class Condition>
bool within(double seconds, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        waitSeconds(0.01);
    }
    return true;
}

class AudioPlayerTest : public ::testing::Test {
protected:
    std::shared_ptr<AudioPlayer> player(double seconds, int channels = 1) {
        const std::string path = temp_ / ("tone" + std::to_string(seconds) + "-" + std::to_string(channels) + ".caf");
        EXPECT_TRUE(writeTone(path, SF_FORMAT_CAF | SF_FORMAT_PCM_16, seconds, 440, 0.3, 22050, channels));
        return AudioPlayer::open(path);
    }
    TempDirectory temp_;
};

TEST_F(AudioPlayerTest, APlayLastsAsLongAsTheFileAndTheNextStartsFromTheBeginning) {
    auto p = player(0.3);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->duration(), 0.3, 1e-9);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->play());
    EXPECT_TRUE(p->isPlaying());
    waitSeconds(0.1);
    EXPECT_TRUE(p->isPlaying());
    ASSERT_TRUE(within(2, [&] { return !p->isPlaying(); }));
    EXPECT_EQ(p->currentTime(), 0);
    EXPECT_TRUE(p->play());
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(AudioPlayerTest, LoopsPlayTheFileAgainAndLoopingForeverEndsOnlyWithStop) {
    auto once = player(0.2);
    ASSERT_TRUE(once);
    once->setNumberOfLoops(2);  // three times: 0.6 s
    once->play();
    waitSeconds(0.4);
    EXPECT_TRUE(once->isPlaying());
    ASSERT_TRUE(within(2, [&] { return !once->isPlaying(); }));

    auto forever = player(0.1);
    ASSERT_TRUE(forever);
    forever->setNumberOfLoops(-1);
    forever->play();
    waitSeconds(0.5);
    EXPECT_TRUE(forever->isPlaying());
    forever->stop();
    EXPECT_FALSE(forever->isPlaying());
}

TEST_F(AudioPlayerTest, StopKeepsThePositionAndMovingItBackRewinds) {
    auto p = player(2);
    ASSERT_TRUE(p);
    p->play();
    waitSeconds(0.4);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    const double at = p->currentTime();
    EXPECT_GT(at, 0.2);
    EXPECT_LT(at, 1.2);
    waitSeconds(0.1);
    EXPECT_EQ(p->currentTime(), at);
    p->setCurrentTime(0);
    EXPECT_EQ(p->currentTime(), 0);
    // Moved to its very end, it plays from the beginning again.
    p->setCurrentTime(p->duration());
    EXPECT_TRUE(p->play());
    EXPECT_TRUE(p->isPlaying());
    EXPECT_LT(p->currentTime(), 1.0);
}

TEST_F(AudioPlayerTest, VolumeIsHeldWithinZeroAndOne) {
    auto p = player(0.1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->volume(), 1.0f);
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        p->setVolume(given);
        EXPECT_EQ(p->volume(), kept) << given;
    }
}

TEST_F(AudioPlayerTest, AFileThatCannotBePlayedGivesNoPlayerAndOneLogLine) {
    std::ofstream(temp_ / "junk.caf") << "not a sound";
    ASSERT_TRUE(writeTone(temp_ / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 440, 0.3));
    ASSERT_TRUE(writeTone(temp_ / "surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 440, 0.3, 22050, 6));
    for (const char* name : {"missing.caf", "junk.caf", "empty.wav", "surround.wav"}) {
        LogCapture log;
        EXPECT_FALSE(AudioPlayer::open(temp_ / name)) << name;
        ASSERT_EQ(log.count(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

TEST_F(AudioPlayerTest, AStereoFilePlaysAndTheFocusCountsVibrations) {
    auto p = player(0.1, 2);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->play());
    AudioFocus& focus = AudioFocus::shared();
    const int64_t before = focus.vibrations();
    focus.vibrate();
    EXPECT_EQ(focus.vibrations(), before + 1);
}

}  // namespace
