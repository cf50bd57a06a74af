#pragma once
// The game's music: the default background tune from the application bundle (state 0),
// screen music fetched on demand (state 1), or the device's music library (state 2, which
// this platform lacks: it stays silent). Switching state cross-fades over fadeTime.
// Music follows the player's setting, keeps quiet while another program plays unless it
// is exclusive, and comes back after an interruption. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Audio/MusicPlayers.h"
#include "vannic/framework/Content/Download.h"

class MusicController : public Object, public DownloadDelegate {
    DECLARE_CLASS(MusicController, Object)
    DECLARE_SINGLETON(MusicController)
public:
    // The default tune "Farm_2r1" of type "m4a", not exclusive.
    MusicController();
    MusicController(const String& name, const String& type, bool exclusiveAudio);
    ~MusicController() override;

    void playBGMusic(const String& fileName, int numberOfLoops = -1);
    void playBGMusicIfNeeded(const String& fileName, int numberOfLoops = -1);
    void setPlayState(int32_t state);
    // Stored without any fade.
    void setPlayStateDirect(int32_t state) { playState_ = state; }
    int32_t playState() const { return playState_; }
    void syncMusicSettings();
    bool soundEnabled() const;
    void play();
    void stop();
    void handleFrame(double seconds);
    void setVolume(float volume);

    void setSecondary(const String& baseName, const String& type);
    void startSecondaryMusic(const String& fileName);
    // NO without doing anything when onlyIfNeeded and the name's address is the current one.
    bool startMusic(const String& name, bool onlyIfNeeded = false);
    void startSplashScreenMusic(const String& name, const String& type, bool exclusiveAudio, int numberOfLoops);
    void downloadComplete(Download* download) override;
    MusicPlayer* getCurrentPlayer() const;

    // The chosen library songs: nothing to save or restore without a music library, but a
    // stale list is cleared and a damaged one ignored.
    void savePlaylistToDisk();
    bool loadPlaylistFromDisk();
    bool shuffle() const { return iPodPlayer_->shuffle(); }
    void setShuffle(bool shuffle);

    void beginInterruption();
    void endInterruption();

    bool exclusive() const { return exclusive_; }
    bool playing() const { return playing_; }
    float fadeTime() const { return fadeTime_; }
    const Ref<Q7AudioPlayer>& bgMusicAudioPlayer() const { return bgMusicAudioPlayer_; }
    const Ref<Q7AudioPlayer>& secondaryAudioPlayer() const { return secondaryAudioPlayer_; }
    const Ref<Q7AudioPlayer>& temporaryAudioPlayer() const { return temporaryAudioPlayer_; }
    const String& secondaryFilename() const { return secondaryFilename_; }
    const String& currentMusicFile() const { return currentMusicFile_; }
    const String& currentMusicFileName() const { return currentMusicFileName_; }

private:
    bool exclusive_ = false;
    Ref<Q7iPodPlayer> iPodPlayer_;
    int32_t playState_ = 0;
    Ref<Q7AudioPlayer> bgMusicAudioPlayer_;
    Ref<Q7AudioPlayer> secondaryAudioPlayer_;
    Ref<Q7AudioPlayer> temporaryAudioPlayer_;
    bool playing_ = false;
    String secondaryFilename_;
    String currentMusicFile_;
    String currentMusicFileName_;
    float volume_ = 1;
    bool interruptedWhilePlaying_ = false;
    float fadeTime_ = 3.5f;
    int focusToken_ = 0;
};
