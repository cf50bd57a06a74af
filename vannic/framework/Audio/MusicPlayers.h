#pragma once
// The music controller's players. Q7AudioPlayer plays one music file with linear fades
// driven by the frame tick; Q7iPodPlayer stands for the device's music library, which this
// platform does not have: it never sounds.

#include <memory>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class AudioPlayer;

class MusicPlayer : public Object {
public:
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual void fadeOutIn(double seconds) = 0;
    virtual void fadeInIn(double seconds) = 0;
    virtual void handleFrame(double seconds) = 0;
    virtual void setVolume(float volume) = 0;
};

class Q7AudioPlayer : public MusicPlayer {
public:
    // nil when the file cannot be played.
    static Ref<Q7AudioPlayer> playerWithContentsOfFile(const String& path);
    // A file of the application bundle. The bundle holds Ogg in place of the AAC types.
    static Ref<Q7AudioPlayer> playerWithContentsOfFileName(const String& name, const String& type);

    // Only while the music controller lets music sound; YES when playing.
    bool play() override;
    void stop() override;
    void fadeOutIn(double seconds) override;
    void fadeInIn(double seconds) override;
    void handleFrame(double seconds) override;
    void setVolume(float volume) override;
    float volume() const;
    void setNumberOfLoops(int loops);
    int numberOfLoops() const;
    bool playing() const { return playing_; }
    bool isFading() const { return fadeTimeLeft_ > 0; }
    const AudioPlayer& player() const { return *player_; }

private:
    explicit Q7AudioPlayer(std::shared_ptr<AudioPlayer> player) : player_(std::move(player)) {}
    std::shared_ptr<AudioPlayer> player_;
    double fadeTimeLeft_ = 0;
    double fadeDuration_ = 0;
    bool fadeOut_ = false;
    float startingVolume_ = 0;
    bool playing_ = false;
};

class Q7iPodPlayer : public MusicPlayer {
public:
    bool play() override { return false; }
    void stop() override {}
    void fadeOutIn(double) override {}
    void fadeInIn(double) override {}
    void handleFrame(double) override {}
    void setVolume(float) override {}
    bool shuffle() const { return shuffle_; }
    void setShuffle(bool shuffle) { shuffle_ = shuffle; }

private:
    bool shuffle_ = true;
};
