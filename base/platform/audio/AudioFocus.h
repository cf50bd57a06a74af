#pragma once
// The application's claim on the audio output, in the manner of a mobile audio session:
// whether it is active, its category, whether another program is playing, and the
// interruptions that take the output away and give it back. The desktop has no
// interruptions of its own and no way to see other programs' sound; the window layer (or a
// test) reports them here. The device has no vibration: a vibration is counted.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>

class AudioFocus {
public:
    enum class Category { Ambient, SoloAmbient, Playback };
    using InterruptionListener = std::function<void(bool began)>;

    static AudioFocus& shared();

    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    void setCategory(Category category) { category_ = category; }
    Category category() const { return category_; }

    bool otherAudioPlaying() const { return otherAudioPlaying_; }
    void setOtherAudioPlaying(bool playing) { otherAudioPlaying_ = playing; }

    // Listeners hear each interruption's beginning and end, in the order they were added.
    int addInterruptionListener(InterruptionListener listener);
    void removeInterruptionListener(int token);
    void interruption(bool began);

    void vibrate() { ++vibrations_; }
    int64_t vibrations() const { return vibrations_; }

private:
    AudioFocus() = default;
    bool active_ = false;
    Category category_ = Category::SoloAmbient;
    bool otherAudioPlaying_ = false;
    std::map<int, InterruptionListener> listeners_;
    int nextToken_ = 1;
    int64_t vibrations_ = 0;
};
