#pragma once
// A billboard that plays a frame animation: each draw asks the frame-animation system for
// its composition until it has one, then advances its play clock by the scene time since the
// last draw (at most 0.5 s, nothing while paused), counts plays and shows the texture in
// force. The system's pass tells the delegate (the owner, when it is a MotionDelegate) of
// the progress and of the end of the last play. Main thread only.

#include "vannic/framework/Scene/AnimationPrimitive.h"

class FrameAnimationComp;

class FrameAnimatedBillboardPrimitive : public AnimationPrimitive {
    DECLARE_CLASS(FrameAnimatedBillboardPrimitive, AnimationPrimitive)
public:
    FrameAnimatedBillboardPrimitive();
    explicit FrameAnimatedBillboardPrimitive(DriveStar* owner);
    ~FrameAnimatedBillboardPrimitive() override;

    using AnimationPrimitive::loadMotionFile;
    using AnimationPrimitive::switchMotionFile;
    // Restarts the clock, then switches. The atlas and image base play no part: frame
    // animation files name their own textures.
    void loadMotionFile(const String& file, const String& texAtlas, const String& imageBase, const String& package) override;
    // Keeps the clock: the new animation continues at the current position.
    void switchMotionFile(const String& file, const String& texAtlas, const String& imageBase, const String& package) override;

    // The current play becomes the last and jumps to its end.
    void stop() override;
    void setSpeedScale(float scale) override;
    // Pausing forgets the last draw time, so resuming counts none of the paused time.
    void setIsPaused(bool paused) override;
    void ownerRelease() override;

    void draw() override;
    bool intersectsWithRay(const Line& line, Vertex* out) override;
    // The billboard's size times the size factors of the frame in force.
    Size billBoardSize(const Vertex& centre) override;
    // Moved in the view's plane by the frame's offset, in billboard sizes (mirrored in x
    // when flipped).
    Vertex billBoardCenter() const override;
    // Advances the clock and picks the texture; public for the drawing tests.
    void setupCurFrame();
    // From the system's pass.
    void updateDelegate();
    // Completed plays plus the fraction of the current one.
    float progress() const;

    const String& animationFileName() const { return animationFileName_; }
    const String& packageName() const { return packageName_; }
    FrameAnimationComp* composition() const { return composition_; }
    double curFrame() const { return curFrame_; }
    int32_t curPlay() const { return curPlay_; }
    MotionDelegate* delegate() const { return delegate_; }
    void setDelegate(MotionDelegate* delegate) { delegate_ = delegate; }

private:
    void setUp();
    void dataReset();
    void timerReset();
    void updateTimeInfo();
    void loadComposition();

    String animationFileName_;
    String packageName_;
    FrameAnimationComp* composition_ = nullptr;
    MotionDelegate* delegate_ = nullptr;
    double curFrame_ = 0;
    int32_t curPlay_ = 0;
    double lastDrawTime_ = -1;
    double secondsPassed_ = 0;
    float lastDelegateUpdateCycle_ = 0;
    // Counts timer resets: a delegate that loads another animation while told of this one's progress.
    uint32_t timerResets_ = 0;
    Vertex sizeFactor_{1, 1, 0};
    Vertex offsetFactor_;
};
