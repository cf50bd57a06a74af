// The levels that reach the output, read back from OpenAL Soft's wave driver (mono, 16-bit,
// 22,050 Hz): a positioned sound falls linearly to silence at its channel's cutoff, and a
// player's volume scales what it plays.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/platform/audio/AudioPlayer.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/AudioTones.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Audio/SoundController.h"

namespace {

// Before OpenAL is first used in this process.
const bool kCapturingOutput = (captureAudioOutput(), true);

// 551.25 Hz is 40 samples a period at 22,050 Hz, so samples fall on the crests.
constexpr double kFrequency = 551.25;

void waitOutputSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kCapturingOutput);
        ASSERT_TRUE(writeTone(tone_, SF_FORMAT_CAF | SF_FORMAT_PCM_16, 0.5, kFrequency, 0.305));
    }
    TempDirectory temp_;
    std::string tone_ = temp_ / "tone.caf";
};

TEST_F(AudioOutputTest, APositionedSoundFallsLinearlyToSilenceAtTheCutoff) {
    // distance from the listener -> peak at the output (cutoff 100)
    for (auto [distance, peak] : {std::pair{50.0f, 0.305f * 0.5f}, {25.0f, 0.305f * 0.75f}, {0.0f, 0.305f}}) {
        {
            Ref<SoundController> controller = SoundController::create();
            ASSERT_TRUE(controller);
            Ref<Download> file = Download::downloadWithUrl("tone.caf", controller.get(), Value(Dictionary::with({{"soundKey", "tone"}})));
            file->setTargetFile(String(tone_));
            controller->downloadComplete(file.get());
            Ref<SoundChannel> channel = controller->requestChannel();
            ASSERT_TRUE(channel->loadSoundFile("tone"));
            channel->setDistanceCutoff(100);
            channel->setPositionX(distance, 0, 0);
            channel->play();
            waitOutputSeconds(0.8);
        }  // the controller goes, and with it the device: the file is complete
        const std::vector<float> out = readWaveSamples(audioOutputPath());
        ASSERT_GT(out.size(), 11025u) << distance;
        EXPECT_NEAR(peakOf(out), peak, peak * 0.02) << distance;
    }
}

TEST_F(AudioOutputTest, APlayersVolumeScalesWhatItPlays) {
    {
        std::shared_ptr<AudioPlayer> player = AudioPlayer::open(tone_);
        ASSERT_TRUE(player);
        player->setVolume(0.5f);
        player->play();
        waitOutputSeconds(0.8);
        EXPECT_FALSE(player->isPlaying());
    }
    const std::vector<float> out = readWaveSamples(audioOutputPath());
    EXPECT_NEAR(peakOf(out), 0.1525, 0.1525 * 0.02);
    EXPECT_GT(toneAmplitude(out, 0, out.size(), kFrequency), 0.0);
}

}  // namespace
