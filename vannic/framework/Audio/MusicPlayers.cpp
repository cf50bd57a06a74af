#include "vannic/framework/Audio/MusicPlayers.h"

#include <algorithm>

#include "base/platform/audio/AudioPlayer.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Content/FileManager.h"

Ref<Q7AudioPlayer> Q7AudioPlayer::playerWithContentsOfFile(const String& path) {
    if (path.isEmpty()) return nullptr;
    std::shared_ptr<AudioPlayer> player = AudioPlayer::open(path.str());
    return player ? Ref<Q7AudioPlayer>::adopt(new Q7AudioPlayer(std::move(player))) : nullptr;
}

Ref<Q7AudioPlayer> Q7AudioPlayer::playerWithContentsOfFileName(const String& name, const String& type) {
    // libsndfile cannot decode AAC: the bundle carries the tune as Ogg under the same name.
    const bool aac = type == "m4a" || type == "aac";
    const String path = FileManager::bundlePathForData(name, aac ? String("ogg") : type);
    return playerWithContentsOfFile(path);
}

bool Q7AudioPlayer::play() {
    if (!MusicController::instance().soundEnabled()) return playing_;
    playing_ = player_->play();
    return playing_;
}

void Q7AudioPlayer::stop() {
    player_->stop();
    playing_ = false;
}

void Q7AudioPlayer::fadeOutIn(double seconds) {
    startingVolume_ = player_->volume();
    fadeDuration_ = fadeTimeLeft_ = seconds;
    fadeOut_ = true;
}

void Q7AudioPlayer::fadeInIn(double seconds) {
    if (fadeTimeLeft_ > 0) {
        startingVolume_ = player_->volume();
    } else {
        player_->setVolume(0);
        startingVolume_ = 0;
    }
    fadeDuration_ = fadeTimeLeft_ = seconds;
    fadeOut_ = false;
    play();
}

void Q7AudioPlayer::handleFrame(double seconds) {
    if (fadeTimeLeft_ <= 0) return;
    fadeTimeLeft_ = std::max(0.0, fadeTimeLeft_ - seconds);
    const double left = fadeDuration_ > 0 ? fadeTimeLeft_ / fadeDuration_ : 0;
    if (fadeOut_) {
        player_->setVolume(static_cast<float>(left * startingVolume_));
        if (fadeTimeLeft_ == 0) stop();
    } else {
        player_->setVolume(static_cast<float>(startingVolume_ + (1 - left) * (1 - startingVolume_)));
    }
}

void Q7AudioPlayer::setVolume(float volume) { player_->setVolume(volume); }
float Q7AudioPlayer::volume() const { return player_->volume(); }
void Q7AudioPlayer::setNumberOfLoops(int loops) { player_->setNumberOfLoops(loops); }
int Q7AudioPlayer::numberOfLoops() const { return player_->numberOfLoops(); }
