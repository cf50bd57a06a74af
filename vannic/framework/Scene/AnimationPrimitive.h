#pragma once
// The common base of the billboards that play an animation file (motion compositions,
// frame animations): the operations that load or switch the file, and the playback settings
// both kinds read. It plays nothing itself; callers hold either kind through it.

#include "vannic/framework/Scene/BillboardPrimitive.h"

class AnimationPrimitive;

// Who hears an animated billboard's play: its position (finished plays plus the fraction of
// the current one) whenever it changes, and the end of its plays. The kinds report to
// their owner when it is one of these.
class MotionDelegate {
public:
    virtual ~MotionDelegate() = default;
    virtual void animated(float progress, AnimationPrimitive* sender) = 0;
    virtual void animationStopped(AnimationPrimitive* sender) = 0;
    // The billboard's composition is bound and about to draw.
    virtual void compositionLoaded(AnimationPrimitive* sender) {}
};

class AnimationPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(AnimationPrimitive, BillboardPrimitive)
public:
    AnimationPrimitive() = default;
    explicit AnimationPrimitive(DriveStar* owner) : BillboardPrimitive(owner) {}

    // The shorter forms name the atlas and the image base after one base name.
    void loadMotionFile(const String& file) { loadMotionFile(file, String(), String(), String()); }
    void loadMotionFile(const String& file, const String& texAtlasBase) {
        loadMotionFile(file, texAtlasBase, texAtlasBase, String());
    }
    void loadMotionFile(const String& file, const String& texAtlasBase, const String& package) {
        loadMotionFile(file, texAtlasBase, texAtlasBase, package);
    }
    // Each kind loads its own file.
    virtual void loadMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                const String& package) {}

    virtual void switchMotionFile(const String& file) { switchMotionFile(file, String(), String(), String()); }
    void switchMotionFile(const String& file, const String& texAtlasBase) {
        switchMotionFile(file, texAtlasBase, texAtlasBase, String());
    }
    void switchMotionFile(const String& file, const String& texAtlasBase, const String& package) {
        switchMotionFile(file, texAtlasBase, texAtlasBase, package);
    }
    void switchMotionFileTexAtlasImageBase(const String& file, const String& texAtlas, const String& imageBase) {
        switchMotionFile(file, texAtlas, imageBase, String());
    }
    // Each kind replaces its playing file.
    virtual void switchMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                  const String& package) {}
    // Each kind ends its playback.
    virtual void stop() {}

    // Multiplies the play rate (the kinds set 1 when they reset).
    float speedScale() const { return speedScale_; }
    virtual void setSpeedScale(float scale) { speedScale_ = scale; }
    // Paused: no advance and no delegate calls.
    bool isPaused() const { return isPaused_; }
    virtual void setIsPaused(bool paused) { isPaused_ = paused; }
    // Plays after which a non-looping animation holds its last frame; 0: no limit.
    int32_t numberOfPlays() const { return numberOfPlays_; }
    void setNumberOfPlays(int32_t plays) { numberOfPlays_ = plays; }
    bool looping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    // One play in seconds, set by the kind when a file is loaded.
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    bool updatesCurPlay() const { return updatesCurPlay_; }
    void setUpdatesCurPlay(bool updates) { updatesCurPlay_ = updates; }
    bool updatesDelegateOnStop() const { return updatesDelegateOnStop_; }
    void setUpdatesDelegateOnStop(bool updates) { updatesDelegateOnStop_ = updates; }
    bool updatesDelegatePerFrame() const { return updatesDelegatePerFrame_; }
    void setUpdatesDelegatePerFrame(bool updates) { updatesDelegatePerFrame_ = updates; }
    bool randomizeStartingFrame() const { return randomizeStartingFrame_; }
    void setRandomizeStartingFrame(bool randomize) { randomizeStartingFrame_ = randomize; }

private:
    float speedScale_ = 0;
    bool isPaused_ = false;
    int32_t numberOfPlays_ = 0;
    bool looping_ = false;
    float duration_ = 0;
    bool updatesCurPlay_ = true;
    bool updatesDelegateOnStop_ = true;
    bool updatesDelegatePerFrame_ = true;
    bool randomizeStartingFrame_ = false;
};
