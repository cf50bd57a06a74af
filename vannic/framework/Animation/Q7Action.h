#pragma once
// Timed actions: one clock per action (delay, duration, speed, cycles, reversal) and the
// containers that run actions together or one after another. Running actions are ticked by
// the shared Q7ActionRunLoop once per frame. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/PAL/ColorF.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class Q7Action;

// Told when an action completes; a container is the delegate of its children.
class Q7ActionDelegate {
public:
    virtual void handleActionComplete(Q7Action& action) = 0;

protected:
    ~Q7ActionDelegate() = default;
};

// A target whose tint and fade colour actions animate.
class Q7AProperties {
public:
    virtual float alphaMultiplier() const = 0;
    virtual void setAlphaMultiplier(float alpha) = 0;
    virtual const ColorF& color() const = 0;
    virtual void setColor(const ColorF& color) = 0;

protected:
    ~Q7AProperties() = default;
};

// A target whose position and scale transform actions animate.
class Q7ATransformable {
public:
    virtual const Vertex& position() const = 0;
    virtual void setPosition(const Vertex& position) = 0;
    virtual const Vertex& scale() const = 0;
    virtual void setScale(const Vertex& scale) = 0;

protected:
    ~Q7ATransformable() = default;
};

using Q7EasingFunction = float (*)(float);
float actionEaseLinear(float p);
float actionEaseInQuad(float p);
float actionEaseOutQuad(float p);
float actionEaseInOutQuad(float p);

class Q7Action : public Object {
    DECLARE_CLASS(Q7Action, Object)
public:
    Q7Action() = default;

    // A new action of the same class with the clock, cycles, easing, delegate and target
    // (not the key, parent or progress).
    Ref<Object> copyWithZone() const override;
    Ref<Q7Action> copy() const { return cast<Q7Action>(copyWithZone()); }

    double delay() const { return delay_; }
    void setDelay(double delay) { delay_ = delay; }
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    double speedScale() const { return speedScale_; }
    void setSpeedScale(double scale) { speedScale_ = scale; }
    Q7EasingFunction easingFunction() const { return easingFunction_; }
    void setEasingFunction(Q7EasingFunction function) { easingFunction_ = function ? function : actionEaseLinear; }
    // 1 in-quad, 2 out-quad, 3 in-out-quad; anything else linear.
    void setEasingType(int32_t type);
    const String& key() const { return key_; }
    void setKey(const String& key) { key_ = key; }
    // 0 or less repeats without end.
    int32_t cycle() const { return cycle_; }
    void setCycle(int32_t cycle) { cycle_ = cycle; }
    int32_t currentCycle() const { return currentCycle_; }
    void setCurrentCycle(int32_t cycle) { currentCycle_ = cycle; }
    bool reversed() const { return reversed_; }
    virtual void setReversed(bool reversed) { reversed_ = reversed; }
    // Not retained: a host stops its actions before it goes.
    Q7ActionDelegate* delegate() const { return delegate_; }
    void setDelegate(Q7ActionDelegate* delegate) { delegate_ = delegate; }
    Q7Action* parent() const { return parent_; }
    void setParent(Q7Action* parent) { parent_ = parent; }
    // Not retained; nil once the target has gone.
    Ref<Object> target() const { return target_.lock(); }
    virtual void setTarget(const Ref<Object>& target) { target_ = WeakRef<Object>(target); }
    double currentLerp() const { return currentLerp_; }
    double totalTimeElapsed() const { return totalTimeElapsed_; }
    void setTotalTimeElapsed(double elapsed) { totalTimeElapsed_ = elapsed; }

    // Own speed scale times the parents'.
    double currentSpeedScale() const;
    // All cycles with their delays; a year for an endless action.
    double totalDuration() const;

    virtual void startAction();
    virtual void restartAction();
    virtual void stopAction();
    void resumeAction();
    virtual void completeAction();
    // The run loop's tick: the clock first, then the end-of-cycle test.
    virtual void updateWithTimeElapsed(double seconds);
    virtual void tryToCompleteAction();

protected:
    // Makes an empty instance of the receiver's class for copyWithZone.
    virtual Ref<Q7Action> makeEmpty() const { return make<Q7Action>(); }
    // The eased progress as the actions that use it see it.
    double easedLerp() const { return easingFunction_(static_cast<float>(currentLerp_)); }

private:
    double delay_ = 0;
    double duration_ = 0;
    double speedScale_ = 1.0;
    Q7EasingFunction easingFunction_ = actionEaseLinear;
    String key_;
    int32_t cycle_ = 1;
    int32_t currentCycle_ = 0;
    bool reversed_ = false;
    Q7ActionDelegate* delegate_ = nullptr;
    Q7Action* parent_ = nullptr;
    WeakRef<Object> target_;
    double currentLerp_ = 0;
    double totalTimeElapsed_ = 0;
};

// Hands the eased progress to callbacks.
class Q7ActionBlock : public Q7Action {
    DECLARE_CLASS(Q7ActionBlock, Q7Action)
public:
    std::function<void()> startBlock;
    std::function<void(double)> updateBlock;
    std::function<void()> completeBlock;

    Ref<Object> copyWithZone() const override;
    void startAction() override;
    void updateWithTimeElapsed(double seconds) override;
    void completeAction() override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionBlock>(); }
};

// Children own nothing of their container; the container owns its children.
class Q7ActionContainer : public Q7Action, public Q7ActionDelegate {
    DECLARE_CLASS(Q7ActionContainer, Q7Action)
public:
    const std::vector<Ref<Q7Action>>& actions() const { return actions_; }
    void addAction(const Ref<Q7Action>& action);
    void addActions(const std::vector<Ref<Q7Action>>& actions);
    Ref<Object> copyWithZone() const override;

protected:
    std::vector<Ref<Q7Action>> actions_;
};

// Runs its children together; completes when every child has.
class Q7ActionGroup : public Q7ActionContainer {
    DECLARE_CLASS(Q7ActionGroup, Q7ActionContainer)
public:
    uint32_t completedActions() const { return completedActions_; }
    bool shouldStartActions() const { return shouldStartActions_; }

    Ref<Object> copyWithZone() const override;
    void setTarget(const Ref<Object>& target) override;
    void setReversed(bool reversed) override;
    void restartAction() override;
    void updateWithTimeElapsed(double seconds) override;
    void tryToCompleteAction() override;
    void stopAction() override;
    void handleActionComplete(Q7Action& action) override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionGroup>(); }

private:
    uint32_t completedActions_ = 0;
    bool shouldStartActions_ = false;
};

// Runs its children one after another.
class Q7ActionSequence : public Q7ActionContainer {
    DECLARE_CLASS(Q7ActionSequence, Q7ActionContainer)
public:
    uint32_t currentActionIndex() const { return currentActionIndex_; }
    bool shouldStartNextAction() const { return shouldStartNextAction_; }

    Ref<Object> copyWithZone() const override;
    void setTarget(const Ref<Object>& target) override;
    void setReversed(bool reversed) override;
    void restartAction() override;
    void updateWithTimeElapsed(double seconds) override;
    void tryToCompleteAction() override;
    void stopAction() override;
    void handleActionComplete(Q7Action& action) override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionSequence>(); }

private:
    void startCurrentAction();

    uint32_t currentActionIndex_ = 0;
    bool shouldStartNextAction_ = false;
};

// Plays its children forwards and then the same children backwards.
class Q7ActionPingPong : public Q7ActionSequence {
    DECLARE_CLASS(Q7ActionPingPong, Q7ActionSequence)
public:
    void startAction() override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionPingPong>(); }
};

// The shared clock of running actions; the game loop ticks it once per frame.
class Q7ActionRunLoop : public Object {
    DECLARE_CLASS(Q7ActionRunLoop, Object)
public:
    static Q7ActionRunLoop& mainLoop();

    // Both take effect at the next tick, so actions may start and stop others during one.
    void registerTimeAction(const Ref<Q7Action>& action) { pendingAddTimedActions_.push_back(action); }
    void unregisterTimeAction(const Ref<Q7Action>& action) { pendingRemoveTimedActions_.push_back(action); }

    // Applies the pending lists, then advances every action by the scaled time since the
    // last tick (about 0 on the first).
    void update();
    void updateActions(double seconds);

    float speedScale() const { return speedScale_; }
    void setSpeedScale(float scale) { speedScale_ = scale; }
    double lastUpdateTime() const { return lastUpdateTime_; }
    void setLastUpdateTime(double time) { lastUpdateTime_ = time; }
    const std::vector<Ref<Q7Action>>& timedActions() const { return timedActions_; }
    // Forgets every action and the clock; for tests.
    void reset();

private:
    float speedScale_ = 1.0f;
    double lastUpdateTime_ = 0;
    std::vector<Ref<Q7Action>> timedActions_;
    std::vector<Ref<Q7Action>> pendingAddTimedActions_;
    std::vector<Ref<Q7Action>> pendingRemoveTimedActions_;
};
