#include "vannic/framework/Audio/SoundChannel.h"

#include <algorithm>

#include "vannic/framework/Audio/SoundController.h"

SoundChannel::SoundChannel(SoundController& controller) : controller_(controller) {
    alGenSources(1, &source_);
    alSourcef(source_, AL_REFERENCE_DISTANCE, 0);
}

SoundChannel::~SoundChannel() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

bool SoundChannel::loadSoundFile(const String& key) {
    alSourceStop(source_);
    const ALuint buffer = controller_.bufferForFile(key);
    if (buffer == 0) return false;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    buffer_ = buffer;
    currentFilePath_ = key;
    return true;
}

void SoundChannel::play() {
    isPlaying_ = true;
    // A sound that ends before the next update must still count as having played.
    lastState_ = AL_PLAYING;
    alSourcePlay(source_);
}

void SoundChannel::rewind() { alSourceRewind(source_); }
void SoundChannel::pause() { alSourcePause(source_); }
void SoundChannel::stop() { alSourceStop(source_); }

void SoundChannel::setPositionX(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
    alSource3f(source_, AL_POSITION, x, y, z);
}

void SoundChannel::setVelocityX(float x, float y, float z) {
    velocityX_ = x;
    velocityY_ = y;
    velocityZ_ = z;
    alSource3f(source_, AL_VELOCITY, x, y, z);
}

void SoundChannel::setX(float x) {
    if (x != x_) setPositionX(x, y_, z_);
}
void SoundChannel::setY(float y) {
    if (y != y_) setPositionX(x_, y, z_);
}
void SoundChannel::setZ(float z) {
    if (z != z_) setPositionX(x_, y_, z);
}
void SoundChannel::setVelocityX(float x) {
    if (x != velocityX_) setVelocityX(x, velocityY_, velocityZ_);
}
void SoundChannel::setVelocityY(float y) {
    if (y != velocityY_) setVelocityX(velocityX_, y, velocityZ_);
}
void SoundChannel::setVelocityZ(float z) {
    if (z != velocityZ_) setVelocityX(velocityX_, velocityY_, z);
}

void SoundChannel::setLooping(bool looping) {
    if (looping == looping_) return;
    looping_ = looping;
    alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void SoundChannel::setVolume(float volume) {
    if (volume == volume_) return;
    volume_ = volume;
    alSourcef(source_, AL_GAIN, volume);
}

void SoundChannel::setPitch(float pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    alSourcef(source_, AL_PITCH, pitch);
}

void SoundChannel::setDistanceCutoff(float cutoff) {
    if (cutoff == distanceCutoff_) return;
    distanceCutoff_ = cutoff;
    alSourcef(source_, AL_MAX_DISTANCE, static_cast<float>(static_cast<int>(cutoff)));
}

float SoundChannel::percentComplete() const {
    if (buffer_ == 0) return 0;
    ALint size = 0, bits = 0, channels = 0, offset = 0;
    alGetBufferi(buffer_, AL_SIZE, &size);
    alGetBufferi(buffer_, AL_BITS, &bits);
    alGetBufferi(buffer_, AL_CHANNELS, &channels);
    if (bits <= 0 || channels <= 0) return 0;
    const int64_t total = static_cast<int64_t>(size) * 8 / (bits * channels);
    if (total == 0) return 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return static_cast<float>(offset) / static_cast<float>(total) * 100.0f;
}

ALint SoundChannel::state() const {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

void SoundChannel::update() {
    if (!isPlaying_) return;
    const ALint now = state();
    if (now == AL_STOPPED && lastState_ == AL_PLAYING) {
        const std::vector<Ref<Object>> told = delegates_;
        for (const Ref<Object>& delegate : told)
            if (auto* d = dynamic_cast<SoundChannelDelegate*>(delegate.get())) d->soundDidStop(this);
        isPlaying_ = false;
    }
    lastState_ = now;
}

void SoundChannel::addDelegate(Object* delegate) {
    if (!delegate) return;
    if (std::none_of(delegates_.begin(), delegates_.end(), [&](const Ref<Object>& d) { return d.get() == delegate; }))
        delegates_.push_back(Ref<Object>(delegate));
}

void SoundChannel::removeDelegate(Object* delegate) {
    std::erase_if(delegates_, [&](const Ref<Object>& d) { return d.get() == delegate; });
}

void SoundChannel::removeAllDelegates() { delegates_.clear(); }
