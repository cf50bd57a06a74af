// Music: the bundled default tune, screen music from the content server, cross-fades driven
// by the frame ticks the test gives, the player's setting and other programs' sound, on
// OpenAL Soft's null driver.
#include <gtest/gtest.h>

#include "base/PAL/SharedPreferencesPal.h"
#include "base/platform/audio/AudioFocus.h"
#include "base/platform/audio/AudioPlayer.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Audio/AudioFixture.h"
#include "vannic/framework/Audio/MusicController.h"

namespace {

class MusicControllerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The bundle carries the default tune as Ogg.
        ASSERT_TRUE(writeTone(resources_ / "Farm_2r1.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 523, 0.3));
        ASSERT_TRUE(writeTone(sounds_ / "screen.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 659, 0.3));
        use(make<MusicController>());
    }
    void TearDown() override {
        AudioFocus::shared().setOtherAudioPlaying(false);
        MusicController::resetInstance();
        AudioTest::TearDown();
    }
    MusicController& use(Ref<MusicController> controller) {
        SingletonSlot<MusicController>::install(controller);
        return music();
    }
    static MusicController& music() { return MusicController::instance(); }
    // The screen music asked for arrives, as the content layer would hand it over.
    void screenMusicArrives() {
        Ref<Download> download = Download::downloadWithUrl(music().secondaryFilename(), nullptr);
        download->setTargetFile(String(sounds_ / "screen.wav"));
        music().downloadComplete(download.get());
    }
    static float volumeOf(const Ref<Q7AudioPlayer>& player) { return player ? player->volume() : -1; }
    static bool sounds(const Ref<Q7AudioPlayer>& player) { return player && player->player().isPlaying(); }
};

TEST_F(MusicControllerTest, TheBundledTunePlaysUnlessTheSettingIsOff) {
    ASSERT_TRUE(music().bgMusicAudioPlayer());
    EXPECT_EQ(music().currentMusicFileName(), "Farm_2r1.m4a");
    EXPECT_EQ(music().bgMusicAudioPlayer()->numberOfLoops(), -1);
    music().syncMusicSettings();  // nothing stored, the default is on
    EXPECT_TRUE(sounds(music().bgMusicAudioPlayer()));
    EXPECT_TRUE(SharedPreferencesPal::boolForKey("isMusicSoundEnabled", false));

    // The player record decides once there is one.
    givePlayer()->setIsMusicSoundEnabled(false);
    music().syncMusicSettings();
    EXPECT_FALSE(sounds(music().bgMusicAudioPlayer()));
    EXPECT_FALSE(music().playing());
    EXPECT_FALSE(SharedPreferencesPal::boolForKey("isMusicSoundEnabled", true));
    music().play();
    EXPECT_FALSE(sounds(music().bgMusicAudioPlayer()));
}

TEST_F(MusicControllerTest, AnotherProgramsSoundSilencesMusicUnlessItIsExclusive) {
    AudioFocus::shared().setOtherAudioPlaying(true);
    music().syncMusicSettings();
    EXPECT_FALSE(sounds(music().bgMusicAudioPlayer()));
    MusicController& exclusive = use(make<MusicController>("Farm_2r1", "m4a", true));
    exclusive.syncMusicSettings();
    EXPECT_TRUE(sounds(exclusive.bgMusicAudioPlayer()));
}

TEST_F(MusicControllerTest, AScreensMusicIsAskedForByItsOwnNameAndOtherKindsAreRefused) {
    for (const char* name : {"mine.mp3", "map.aac", "fight.m4a"}) {
        music().setPlayStateDirect(0);
        music().playBGMusic(name);
        EXPECT_EQ(music().playState(), 1) << name;
        EXPECT_EQ(music().currentMusicFileName(), name);
        ASSERT_TRUE(waitUntil([&] { return requestsFor(std::string("/sounds/") + name) == 1; }, 10)) << name;
    }
    music().setPlayStateDirect(0);
    LogCapture log;
    music().playBGMusic("song.wma");
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0].substr(log.lines()[0].find("Unable")), "Unable to play music file song.wma");
    EXPECT_EQ(music().playState(), 0);
    EXPECT_EQ(music().currentMusicFileName(), "fight.m4a");
}

TEST_F(MusicControllerTest, AStateChangeCrossFadesOverThreeAndAHalfSeconds) {
    music().syncMusicSettings();
    const Ref<Q7AudioPlayer> tune = music().bgMusicAudioPlayer();
    music().playBGMusic("screen.mp3");  // asks for it; the test hands the file over below
    screenMusicArrives();
    const Ref<Q7AudioPlayer> screen = music().secondaryAudioPlayer();
    ASSERT_TRUE(screen);
    EXPECT_EQ(volumeOf(screen), 0.0f) << "rises from silence";
    music().handleFrame(1.75);
    EXPECT_FLOAT_EQ(volumeOf(tune), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(screen), 0.5f);
    EXPECT_TRUE(sounds(tune));
    music().handleFrame(1.75);
    EXPECT_FLOAT_EQ(volumeOf(tune), 0.0f);
    EXPECT_FALSE(sounds(tune));
    EXPECT_FLOAT_EQ(volumeOf(screen), 1.0f);
    EXPECT_TRUE(sounds(screen));

    // New screen music arriving while screen music plays cross-fades the two.
    screenMusicArrives();
    EXPECT_EQ(music().temporaryAudioPlayer(), screen);
    const Ref<Q7AudioPlayer> next = music().secondaryAudioPlayer();
    music().handleFrame(1.75);
    EXPECT_FLOAT_EQ(volumeOf(screen), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(next), 0.5f);
    music().handleFrame(5);
    EXPECT_FALSE(sounds(screen));
    EXPECT_TRUE(sounds(next));
}

TEST_F(MusicControllerTest, AFadeInDuringAFadeStartsFromTheVolumeReached) {
    music().syncMusicSettings();
    const Ref<Q7AudioPlayer> tune = music().bgMusicAudioPlayer();
    music().setPlayState(1);  // no screen music yet: the tune only fades
    music().handleFrame(1.0);
    const float reached = 1.0f - 1.0f / 3.5f;
    EXPECT_NEAR(volumeOf(tune), reached, 1e-5);
    music().setPlayState(0);
    EXPECT_NEAR(volumeOf(tune), reached, 1e-5) << "not back to silence";
    music().handleFrame(1.75);
    EXPECT_NEAR(volumeOf(tune), reached + 0.5f * (1 - reached), 1e-5);
    music().setPlayState(0);  // the same state: nothing
    music().handleFrame(1.75);
    EXPECT_FLOAT_EQ(volumeOf(tune), 1.0f);
    EXPECT_TRUE(sounds(tune));
}

TEST_F(MusicControllerTest, TheMusicAlreadyPlayingIsNotAskedForAgain) {
    music().playBGMusic("mine.mp3");
    ASSERT_TRUE(waitUntil([&] { return requestsFor("/sounds/mine.mp3") == 1; }, 10));
    music().playBGMusicIfNeeded("mine.mp3");
    settle();
    EXPECT_EQ(requestsFor("/sounds/mine.mp3"), 1);
}

TEST_F(MusicControllerTest, NoLibraryPlaylistIsKeptAndAStoredOneOfTheWrongKindIsIgnored) {
    SharedPreferencesPal::setArrayForKey("playlist_pids", Array::with({Value(11), Value(12)}));
    music().savePlaylistToDisk();
    EXPECT_FALSE(SharedPreferencesPal::arrayForKey("playlist_pids"));
    SharedPreferencesPal::setStringForKey("playlist_pids", "11,12");
    EXPECT_FALSE(music().loadPlaylistFromDisk());
    EXPECT_EQ(music().playState(), 0);
    music().setShuffle(false);
    EXPECT_FALSE(SharedPreferencesPal::boolForKey("ipod_shuffle", true));
    EXPECT_FALSE(use(make<MusicController>()).shuffle());
}

TEST_F(MusicControllerTest, MusicInterruptedWhilePlayingComesBack) {
    music().syncMusicSettings();
    AudioFocus& focus = AudioFocus::shared();
    focus.interruption(true);
    music().stop();  // as the application does when it resigns
    focus.interruption(false);
    EXPECT_TRUE(sounds(music().bgMusicAudioPlayer()));
    EXPECT_TRUE(focus.isActive());
}

}  // namespace
