#pragma once
// Animates one billboard's scale, local position, size and alpha multiplier from where it
// stands to the targets of an options dictionary, over a duration (or at a speed), with one
// of seven easing curves, stepped by a repeating game-loop timer. At the end the billboard
// is set to the targets and the delegate is told. Main thread only.

#include <cstdint>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class CasualBillboardAnimation;
class Dictionary;
class GameLoopTimerSelector;

class CasualBillboardAnimationDelegate {
public:
    virtual void animationEnded(CasualBillboardAnimation* animation) {}

protected:
    ~CasualBillboardAnimationDelegate() = default;
};

class CasualBillboardAnimation : public Object {
    DECLARE_CLASS(CasualBillboardAnimation, Object)
public:
    CasualBillboardAnimation() = default;
    // The "start…" options move the billboard at once; the others become targets. Without a
    // billboard nothing is read.
    CasualBillboardAnimation(BillboardPrimitive* billboard, const Dictionary* options);
    ~CasualBillboardAnimation() override;

    // An ease type outside 0 to 6 is linear, with a log line.
    void parseOptions(const Dictionary* options);
    // Takes the start values from the billboard; with no duration one is derived from the
    // speed; with neither, nothing runs and the delegate is never told.
    void play();
    void stop() { clearTimerSelector(); }
    bool isPlaying() const;
    // The timer's action.
    void selfRefresh();
    // Seconds since the start (after the delay).
    void update(double elapsed);

    float applyTimingFunction(float from, float to, double elapsed) const;
    Vertex applyTimingFunction(const Vertex& from, const Vertex& to, double elapsed) const;
    // Eases t in 0 to 1 from a to b by the table's entry for the type; types outside the
    // table are linear.
    static float ease(int32_t type, float t, float a, float b);

    // Not retained: a billboard that goes away ends the animation's effect, not the process.
    Ref<BillboardPrimitive> billboard() const { return billboard_.lock(); }
    void setBillboard(BillboardPrimitive* billboard) { billboard_ = WeakRef<BillboardPrimitive>(billboard); }
    CasualBillboardAnimationDelegate* delegate() const { return delegate_; }
    void setDelegate(CasualBillboardAnimationDelegate* delegate) { delegate_ = delegate; }
    double startTime() const { return startTime_; }
    double duration() const { return duration_; }
    float speed() const { return speed_; }
    float delay() const { return delay_; }
    int32_t easeType() const { return easeType_; }
    const Vertex& targetScale() const { return targetScale_; }
    const Vertex& targetPosition() const { return targetPosition_; }
    float targetAlpha() const { return targetAlpha_; }
    float targetWidth() const { return targetWidth_; }
    float targetHeight() const { return targetHeight_; }
    uint64_t refreshFrequency() const { return refreshFrequency_; }
    // A change while playing replaces the timer (none for 0).
    void setRefreshFrequency(uint64_t frequency);
    GameLoopTimerSelector* timerSelector() const { return timerSelector_.get(); }

private:
    void initTimerSelector();
    void clearTimerSelector();

    WeakRef<BillboardPrimitive> billboard_;
    CasualBillboardAnimationDelegate* delegate_ = nullptr;
    double startTime_ = 0;
    double duration_ = 0;
    float speed_ = 0;
    float delay_ = 0;
    Vertex targetScale_, targetPosition_;
    float targetAlpha_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    int32_t easeType_ = 0;
    Vertex startScale_, startPosition_;
    float startAlpha_ = 0, startWidth_ = 0, startHeight_ = 0;
    Ref<GameLoopTimerSelector> timerSelector_;
    uint64_t refreshFrequency_ = 50;
};
