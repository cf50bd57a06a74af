#pragma once
// A player of one sound file, like the platform audio player the game was written for:
// play, stop (keeping the position), loops, gain, position. The file is decoded in chunks
// into a few OpenAL buffers that a shared feeder thread refills while it plays, so long
// music costs no more memory than a short effect. Players speak to OpenAL through a
// context of their own made current per thread, so the positional sound controller's
// context (and its interruptions) never touch them. play and stop take the player's lock:
// a start on a background queue and a stop on the main thread never overlap.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/platform/audio/AudioFile.h"

class AudioPlayer {
public:
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // nullptr when there is no audio device (silently: the device said so once), and,
    // with one log line, when the file is missing, cannot be decoded, holds no sound or
    // has more than two channels.
    static std::shared_ptr<AudioPlayer> open(const std::string& path);

    // Decodes the first chunks so that play starts at once.
    bool prepareToPlay();
    // YES when playing afterwards.
    bool play();
    // Stops where it is; the next play goes on from there.
    void stop();
    bool isPlaying() const;

    // -1 loops until stopped; n plays n + 1 times.
    int numberOfLoops() const;
    void setNumberOfLoops(int loops);
    float volume() const;
    void setVolume(float volume);
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const { return duration_; }
    const std::string& path() const { return path_; }

    struct Engine;

private:
    friend struct Engine;
    AudioPlayer(std::shared_ptr<Engine> engine, std::unique_ptr<AudioFile> file, std::string path);
    // All below with mutex_ held and the engine's context current.
    void fill(unsigned buffer);
    void queueChunks();
    void clearQueue();
    int64_t positionFrame() const;
    void seekTo(int64_t frame);
    void feed();

    std::shared_ptr<Engine> engine_;
    std::unique_ptr<AudioFile> file_;
    std::string path_;
    double duration_ = 0;
    int alFormat_ = 0;
    mutable std::mutex mutex_;
    unsigned source_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<unsigned> idleBuffers_;
    std::vector<int64_t> queuedStarts_;  // first frame of each queued buffer, oldest first
    int64_t readFrame_ = 0;              // next frame the file gives
    int loops_ = 0;
    int loopsLeft_ = 0;
    float volume_ = 1;
    bool playing_ = false;
    bool ended_ = false;  // the file and its loops are all queued
};
