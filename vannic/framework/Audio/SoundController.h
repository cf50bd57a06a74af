#pragma once
// Sounds in 3D space through OpenAL: a pool of channels (one source each, at most
// maxConcurrentSounds), one buffer per sound key decoded once from a downloaded ".caf"
// file, the listener, and audio interruptions. One-shot plays use free channels, are handed
// back when their sound ends and are the ones taken over when every channel is busy. The
// linear clamped distance model with reference distance 0 gives full gain at the listener
// falling to silence at a channel's cutoff. Without an audio device there is no controller.
// The lock is re-entrant; downloads and interruptions arrive on the main thread.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Audio/SoundChannel.h"
#include "vannic/framework/Content/Download.h"

class AudioDevice;
class AudioFile;
struct AudioFormat;

class SoundController : public Object, public DownloadDelegate {
    DECLARE_CLASS(SoundController, Object)
public:
    ~SoundController() override;

    // The shared controller, made once; nullptr when there is no audio device.
    static SoundController* instance();
    // A controller of its own (tests); nullptr without a device.
    static Ref<SoundController> create();

    static String stringForError(ALenum error);

    void setSoundEnabled(bool enabled);
    bool soundEnabled() const { return soundEnabled_; }
    // Sounds already playing go on.
    void stopAllSounds() {}
    void setMaxConcurrentSounds(int count);
    int maxConcurrentSounds() const { return maxConcurrentSounds_; }
    float defaultMaxDistance() const { return defaultMaxDistance_; }

    void preloadSound(const String& key);
    void loadSound(const String& key);
    // The key's buffer; 0 while it loads (the load is started).
    ALuint bufferForFile(const String& key);
    void downloadComplete(Download* download) override;
    static std::unique_ptr<AudioFile> openAudioFile(const String& path);
    static int64_t sizeOfAudio(const AudioFile& file);
    static const AudioFormat& descriptionOfAudio(const AudioFile& file);

    void playSoundWithFile(const String& key, float volume = 1, float pitch = 1);

    // A reserved channel, or nullptr.
    Ref<SoundChannel> requestChannel();
    void relinquishChannel(SoundChannel* channel);
    void updateWithTimeElapsed(double seconds);

    void setListenerPositionX(float x, float y, float z);
    void setListenerVelocityX(float x, float y, float z);
    void setListenerOrientationAtX(float x, float y, float z, float upX, float upY, float upZ);

    void beginInterruption();
    void endInterruption();
    // Keeps the buffers the channels hold; deletes the rest.
    void garbageCollect();

    ALCcontext* context() const { return context_; }
    const std::vector<Ref<SoundChannel>>& channels() const { return channels_; }
    bool isOneShot(const SoundChannel* channel) const;
    bool isDownloading(const String& key) const;
    bool hasBuffer(const String& key) const;

private:
    SoundController() = default;
    bool initialize();

    std::shared_ptr<AudioDevice> device_;
    ALCcontext* context_ = nullptr;
    std::unordered_map<std::string, ALuint> soundLibrary_;
    std::vector<Ref<SoundChannel>> channels_;
    std::set<const SoundChannel*> internallyRequestedChannels_;
    std::set<std::string> downloadingSounds_;
    int focusToken_ = 0;
    bool soundEnabled_ = false;
    int maxConcurrentSounds_ = 32;
    float defaultMaxDistance_ = 100;
    mutable std::recursive_mutex lock_;
};
