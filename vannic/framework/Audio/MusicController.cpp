#include "vannic/framework/Audio/MusicController.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/platform/audio/AudioFocus.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(MusicController)

namespace {
constexpr const char* kMusicSettingKey = "isMusicSoundEnabled";
constexpr const char* kShuffleKey = "ipod_shuffle";
constexpr const char* kPlaylistKey = "playlist_pids";

bool storedMusicSetting() { return SharedPreferencesPal::boolForKey(kMusicSettingKey, !ConfigManager::instance().C_DEFAULT_MUSIC_OFF()); }
}  // namespace

MusicController::MusicController() : MusicController("Farm_2r1", "m4a", false) {}

MusicController::MusicController(const String& name, const String& type, bool exclusiveAudio) : exclusive_(exclusiveAudio) {
    AudioFocus& focus = AudioFocus::shared();
    focus.setCategory(AudioFocus::Category::Ambient);
    if (!ConfigManager::instance().C_CASUAL_NO_DEFAULT_BACKGROUND_MUSIC()) startSplashScreenMusic(name, type, exclusiveAudio, -1);
    iPodPlayer_ = make<Q7iPodPlayer>();
    iPodPlayer_->setShuffle(SharedPreferencesPal::boolForKey(kShuffleKey, true));
    focusToken_ = focus.addInterruptionListener([this](bool began) {
        if (began) beginInterruption();
        else endInterruption();
    });
}

MusicController::~MusicController() {
    AudioFocus::shared().removeInterruptionListener(focusToken_);
    stop();
}

void MusicController::startSplashScreenMusic(const String& name, const String& type, bool exclusiveAudio, int numberOfLoops) {
    currentMusicFileName_ = format("%@.%@", name, type);
    currentMusicFile_ = DownloadManager::defaultSoundUrlWithFileName(currentMusicFileName_);
    bgMusicAudioPlayer_ = Q7AudioPlayer::playerWithContentsOfFileName(name, type);
    if (bgMusicAudioPlayer_) bgMusicAudioPlayer_->setNumberOfLoops(numberOfLoops);
}

bool MusicController::soundEnabled() const {
    if (!storedMusicSetting()) return false;
    return exclusive_ || !AudioFocus::shared().otherAudioPlaying();
}

void MusicController::syncMusicSettings() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const bool setting = player ? player->isMusicSoundEnabled() : storedMusicSetting();
    SharedPreferencesPal::setBoolForKey(kMusicSettingKey, setting);
    if (soundEnabled()) play();
    else stop();
}

MusicPlayer* MusicController::getCurrentPlayer() const {
    switch (playState_) {
        case 0: return bgMusicAudioPlayer_.get();
        case 1: return secondaryAudioPlayer_.get();
        case 2: return iPodPlayer_.get();
        default: return nullptr;
    }
}

void MusicController::play() {
    if (!soundEnabled()) return;
    if (MusicPlayer* current = getCurrentPlayer()) current->play();
    playing_ = true;
}

void MusicController::stop() {
    for (MusicPlayer* p : {static_cast<MusicPlayer*>(bgMusicAudioPlayer_.get()), static_cast<MusicPlayer*>(secondaryAudioPlayer_.get()),
                           static_cast<MusicPlayer*>(temporaryAudioPlayer_.get()), static_cast<MusicPlayer*>(iPodPlayer_.get())})
        if (p) p->stop();
    playing_ = false;
}

void MusicController::handleFrame(double seconds) {
    for (MusicPlayer* p : {static_cast<MusicPlayer*>(bgMusicAudioPlayer_.get()), static_cast<MusicPlayer*>(secondaryAudioPlayer_.get()),
                           static_cast<MusicPlayer*>(temporaryAudioPlayer_.get()), static_cast<MusicPlayer*>(iPodPlayer_.get())})
        if (p) p->handleFrame(seconds);
}

void MusicController::setVolume(float volume) {
    volume_ = volume;
    for (MusicPlayer* p : {static_cast<MusicPlayer*>(bgMusicAudioPlayer_.get()), static_cast<MusicPlayer*>(secondaryAudioPlayer_.get()),
                           static_cast<MusicPlayer*>(temporaryAudioPlayer_.get()), static_cast<MusicPlayer*>(iPodPlayer_.get())})
        if (p) p->setVolume(volume);
}

void MusicController::setPlayState(int32_t state) {
    if (state == playState_) return;
    if (MusicPlayer* old = getCurrentPlayer()) old->fadeOutIn(fadeTime_);
    playState_ = state;
    if (MusicPlayer* now = getCurrentPlayer()) now->fadeInIn(fadeTime_);
}

void MusicController::playBGMusic(const String& fileName, int numberOfLoops) {
    const std::string name = fileName.str();
    const std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    if (ending != ".m4a" && ending != ".mp3" && ending != ".aac") {
        LOG_DIAG("Unable to play music file %@", fileName);
        return;
    }
    setSecondary(String(name.substr(0, name.size() - 4)), String(ending.substr(1)));
    setPlayState(1);
    syncMusicSettings();
    if (secondaryAudioPlayer_) secondaryAudioPlayer_->setNumberOfLoops(numberOfLoops);
    currentMusicFileName_ = fileName;
}

void MusicController::playBGMusicIfNeeded(const String& fileName, int numberOfLoops) {
    if (fileName != currentMusicFileName_.view()) playBGMusic(fileName, numberOfLoops);
}

void MusicController::setSecondary(const String& baseName, const String& type) { startSecondaryMusic(format("%@.%@", baseName, type)); }

void MusicController::startSecondaryMusic(const String& fileName) {
    secondaryFilename_ = DownloadManager::defaultSoundUrlWithFileName(fileName);
    DownloadManager::instance().loadFile(secondaryFilename_, this);
}

bool MusicController::startMusic(const String& name, bool onlyIfNeeded) {
    const String url = DownloadManager::defaultSoundUrlWithFileName(name);
    if (onlyIfNeeded && url == currentMusicFile_.view()) return false;
    currentMusicFile_ = url;
    DownloadManager::instance().loadFile(url, this);
    return true;
}

void MusicController::downloadComplete(Download* download) {
    if (!download || download->targetFile().isEmpty()) return;
    Ref<Q7AudioPlayer> player = Q7AudioPlayer::playerWithContentsOfFile(download->targetFile());
    if (!player) return;
    player->setNumberOfLoops(-1);
    if (download->url() == currentMusicFile_.view()) {
        bgMusicAudioPlayer_ = player;
    } else if (download->url() == secondaryFilename_.view()) {
        if (playState_ == 1) {
            temporaryAudioPlayer_ = secondaryAudioPlayer_;
            secondaryAudioPlayer_ = player;
            if (temporaryAudioPlayer_) temporaryAudioPlayer_->fadeOutIn(fadeTime_);
            secondaryAudioPlayer_->fadeInIn(fadeTime_);
        } else {
            secondaryAudioPlayer_ = player;
        }
    }
}

void MusicController::savePlaylistToDisk() {
    // No library songs are ever queued here, so there is never a list to keep.
    SharedPreferencesPal::removeForKey(kPlaylistKey);
}

bool MusicController::loadPlaylistFromDisk() {
    // Without a music library no stored song can be found: state 0 stays.
    return false;
}

void MusicController::setShuffle(bool shuffle) {
    iPodPlayer_->setShuffle(shuffle);
    SharedPreferencesPal::setBoolForKey(kShuffleKey, shuffle);
}

void MusicController::beginInterruption() {
    if (playing_) interruptedWhilePlaying_ = true;
}

void MusicController::endInterruption() {
    if (!interruptedWhilePlaying_) return;
    AudioFocus::shared().setActive(true);
    syncMusicSettings();
    interruptedWhilePlaying_ = false;
}
