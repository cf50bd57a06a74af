#include "vannic/framework/Audio/Q7SoundEffect.h"

#include "base/platform/audio/AudioFocus.h"
#include "base/platform/audio/AudioPlayer.h"

Ref<Q7SoundEffect> Q7SoundEffect::soundEffectWithContentsOfFile(const String& path) {
    if (path.isEmpty()) return nullptr;
    std::shared_ptr<AudioPlayer> player = AudioPlayer::open(path.str());
    return player ? Ref<Q7SoundEffect>::adopt(new Q7SoundEffect(std::move(player))) : nullptr;
}

void Q7SoundEffect::play() { player_->play(); }
void Q7SoundEffect::stop() { player_->stop(); }
bool Q7SoundEffect::isPlaying() const { return player_->isPlaying(); }
void Q7SoundEffect::prepareToPlay() { player_->prepareToPlay(); }
void Q7SoundEffect::setNumberOfLoops(int loops) { player_->setNumberOfLoops(loops); }
void Q7SoundEffect::setCurrentTime(double seconds) { player_->setCurrentTime(seconds); }
void Q7SoundEffect::vibrate() { AudioFocus::shared().vibrate(); }
String Q7SoundEffect::fullFileName(const String& name) { return String(name.str() + defaultSoundEffectExtension().str()); }
