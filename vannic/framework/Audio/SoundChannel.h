#pragma once
// One OpenAL source of the positional sound controller. A caller may hold it for its own
// positioned, possibly looping sound; the controller uses free ones for one-shot plays.
// Values are compared with the stored ones before the source is touched.

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class SoundChannel;
class SoundController;

class SoundChannelDelegate {
public:
    virtual ~SoundChannelDelegate() = default;
    virtual void soundDidStop(SoundChannel* channel) = 0;
};

class SoundChannel : public Object {
public:
    explicit SoundChannel(SoundController& controller);
    ~SoundChannel() override;

    // YES when the buffer is ready and attached; NO starts its load.
    bool loadSoundFile(const String& key);
    void play();
    void rewind();
    void pause();
    // isPlaying clears at the next update.
    void stop();

    void setPositionX(float x, float y, float z);
    void setVelocityX(float x, float y, float z);
    void setX(float x);
    void setY(float y);
    void setZ(float z);
    void setVelocityX(float x);
    void setVelocityY(float y);
    void setVelocityZ(float z);
    void setLooping(bool looping);
    void setVolume(float volume);
    void setPitch(float pitch);
    void setDistanceCutoff(float cutoff);

    // 0-100, from the source's sample offset over the buffer's samples.
    float percentComplete() const;
    ALint state() const;
    // Tells the delegates once when a playing sound has stopped.
    void update();

    // Each delegate is an Object that is a SoundChannelDelegate, kept while registered.
    void addDelegate(Object* delegate);
    void removeDelegate(Object* delegate);
    void removeAllDelegates();

    bool reserved() const { return reserved_; }
    void setReserved(bool reserved) { reserved_ = reserved; }
    bool isPlaying() const { return isPlaying_; }
    bool looping() const { return looping_; }
    ALuint source() const { return source_; }
    ALuint buffer() const { return buffer_; }
    const String& currentFilePath() const { return currentFilePath_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    float distanceCutoff() const { return distanceCutoff_; }

private:
    SoundController& controller_;
    ALuint source_ = 0;
    ALuint buffer_ = 0;
    String currentFilePath_;
    bool isPlaying_ = false;
    float x_ = 0, y_ = 0, z_ = 0;
    float velocityX_ = 0, velocityY_ = 0, velocityZ_ = 0;
    bool looping_ = false;
    float volume_ = 0;
    float pitch_ = 0;
    float distanceCutoff_ = 0;
    ALint lastState_ = 0;
    std::vector<Ref<Object>> delegates_;
    bool reserved_ = false;
};
