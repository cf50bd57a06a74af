#pragma once
// One player of one sound-effect file. Its start may come from the sound queue while the
// main thread stops it: the platform player's own lock keeps the two apart.

#include <memory>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class AudioPlayer;

class Q7SoundEffect : public Object {
public:
    // nil when the path is missing or the file cannot be played.
    static Ref<Q7SoundEffect> soundEffectWithContentsOfFile(const String& path);

    void play();
    void stop();
    bool isPlaying() const;
    void prepareToPlay();
    void setNumberOfLoops(int loops);
    void setCurrentTime(double seconds);

    static void vibrate();
    // The name with the default extension appended as it is.
    static String fullFileName(const String& name);
    static String defaultSoundEffectExtension() { return ".caf"; }

private:
    explicit Q7SoundEffect(std::shared_ptr<AudioPlayer> player) : player_(std::move(player)) {}
    std::shared_ptr<AudioPlayer> player_;
};
