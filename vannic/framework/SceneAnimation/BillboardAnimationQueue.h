#pragma once
// Plays a list of casual billboard animations on one billboard, one after another, once or
// in a loop; each step is an options dictionary, built into a fresh animation when the step
// begins, so it starts from wherever the previous one left the billboard. BillboardAnimator
// builds the one ready-made queue: a scale pulse. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/SceneAnimation/CasualBillboardAnimation.h"

class BillboardAnimationQueue;

class BillboardAnimationQueueDelegate {
public:
    virtual void animationQueueEnded(BillboardAnimationQueue* queue) {}

protected:
    ~BillboardAnimationQueueDelegate() = default;
};

class BillboardAnimationQueue : public Object, public CasualBillboardAnimationDelegate {
    DECLARE_CLASS(BillboardAnimationQueue, Object)
public:
    static constexpr int32_t kPlaybackLoop = 1;

    BillboardAnimationQueue() = default;
    // "playbackMode": 1 loops, anything else plays once.
    BillboardAnimationQueue(BillboardPrimitive* billboard, const Dictionary* options);
    BillboardAnimationQueue(BillboardPrimitive* billboard, const Ref<Array>& animations, const Dictionary* options);
    ~BillboardAnimationQueue() override;

    // Stops the step playing and starts over from the first.
    void setAnimations(const Ref<Array>& animations);
    void play();
    void playNextStep();
    // The billboard stays where the stopped step left it.
    void stop();
    void animationEnded(CasualBillboardAnimation* animation) override;
    bool isPlaying() const;

    Ref<BillboardPrimitive> billboard() const { return billboard_.lock(); }
    void setBillboard(BillboardPrimitive* billboard) { billboard_ = WeakRef<BillboardPrimitive>(billboard); }
    const Ref<Array>& animations() const { return animations_; }
    CasualBillboardAnimation* currentAnimation() const { return currentAnimation_.get(); }
    uint64_t currentAnimationIndex() const { return currentAnimationIndex_; }
    int64_t playbackStep() const { return playbackStep_; }
    int32_t playbackMode() const { return playbackMode_; }
    void setPlaybackMode(int32_t mode) { playbackMode_ = mode; }
    BillboardAnimationQueueDelegate* delegate() const { return delegate_; }
    void setDelegate(BillboardAnimationQueueDelegate* delegate) { delegate_ = delegate; }

private:
    void ended();

    WeakRef<BillboardPrimitive> billboard_;
    Ref<Array> animations_;
    Ref<CasualBillboardAnimation> currentAnimation_;
    uint64_t currentAnimationIndex_ = 0;
    int64_t playbackStep_ = 1;
    int32_t playbackMode_ = 0;
    BillboardAnimationQueueDelegate* delegate_ = nullptr;
};

class BillboardAnimator {
public:
    // Grows the billboard to the target scale over half the duration and back to its scale
    // of now over the other half; play-once and not started.
    static Ref<BillboardAnimationQueue> pulseAnimationWithBillboard(BillboardPrimitive* billboard, double duration,
                                                                    const Vertex& targetScale);
};
