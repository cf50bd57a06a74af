#pragma once
// The view of a citizen: the creature as a motion figure playing the animations the
// citizen asks for, a status icon, a selection marker and its particles. It hears the
// figure's play and tells the citizen the progress and, once, the end; a particle and a
// sound fire once per cycle as the play passes their start fraction. Ticks 15 times a
// second. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class BillboardPrimitive;
class BoardParticles;
class Dictionary;

class CitizenDriveStarBase : public SelfRefreshDriveStar, public MotionDelegate, public CitizenView {
    DECLARE_CLASS(CitizenDriveStarBase, SelfRefreshDriveStar)
public:
    CitizenDriveStarBase();
    ~CitizenDriveStarBase() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    virtual int32_t defaultSelfRefreshFrequency() const { return 15; }
    CitizenBase* citizen() const;

    int32_t billboardList(std::span<Primitive*> list) override;
    // Each made on first use.
    AnimationPrimitive* motionBillboard();
    BillboardPrimitive* statusBillboard();
    BillboardPrimitive* selectionBillboard();
    BoardParticles* particleDecorator();

    // ---- animation: a timing names the motion "file" (after the base name), its
    // "speedScale", "looping", "offset", "scale", and the "particle" and "sound" of each
    // cycle with their start fractions; plays 0 play without end ----
    void startAnimation(const Dictionary* timing, const String& baseName, int32_t plays = 0, float speedScale = 1.0f) override;
    void switchAnimation(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale);
    // Applies the timing to the motion playing.
    virtual void updateAnimationTimings(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale);
    // Run by every timing change.
    void updateOrientation() override {}
    void pauseAnimation();
    void resumeAnimation();
    void stopAnimation() override;
    void animated(float progress, AnimationPrimitive* sender) override;
    void animationStopped(AnimationPrimitive* sender) override {}

    void updateParticles();
    int32_t overrideLayer();
    void setOverrideLayer(int32_t layer) override;
    // Hidden pauses the figure, makes it and the icon transparent and stops the particles.
    void setHidden(bool hidden) override;
    bool hasDynamicPosition() const override { return true; }
    // Takes the citizen's position, then places the billboards.
    void updatePosition() override;

    bool isAnimationStopped() const { return isAnimationStopped_; }
    bool hidden() const { return hidden_; }
    const String& particleFile() const { return particleFile_; }
    const String& soundFile() const { return soundFile_; }
    const String& attemptedMotionFileName() const { return attemptedMotionFileName_; }
    const String& attemptedMotionTexFileName() const { return attemptedMotionTexFileName_; }
    int32_t failedAttempts() const { return failedAttempts_; }
    bool shouldAttemptToReloadMotionFile() const { return shouldAttemptToReloadMotionFile_; }
    const Vertex& particleOffset() const { return particleOffset_; }

protected:
    // Where the drive star stands: the citizen's world position here.
    virtual Vertex citizenPosition() const;

private:
    bool isAnimationStopped_ = true;
    Ref<AnimationPrimitive> motionBillboard_;
    Ref<BillboardPrimitive> statusBillboard_;
    Ref<BillboardPrimitive> selectionBillboard_;
    Ref<BoardParticles> particleDecorator_;
    String particleFile_;
    String soundFile_;
    String attemptedMotionFileName_;
    String attemptedMotionTexFileName_;
    bool hidden_ = false;
    int32_t failedAttempts_ = 0;
    bool shouldAttemptToReloadMotionFile_ = false;
    float previousCycle_ = 0;
    float particleStartCycle_ = 0;
    Vertex particleOffset_;
    float soundStartCycle_ = 0;
};
