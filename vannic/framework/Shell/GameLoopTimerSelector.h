#pragma once
// Timed work of the game runs from the game loop rather than from platform timers: once
// per frame the loop offers each timer the frame's application time. A timer calls its
// target's operation (by selector text, with argument objects) when due, then re-arms
// when it repeats. Main thread only.

#include <functional>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class Array;
class Invocation;

class GameLoopTimerSelector : public Object {
    DECLARE_CLASS(GameLoopTimerSelector, Object)
public:
    // Due `delay` seconds after now; a repeatInterval of 0 or less fires once.
    GameLoopTimerSelector(Object* target, const String& selector, double delay, const Ref<Array>& withObjects,
                          double repeatInterval);
    static Ref<GameLoopTimerSelector> timerSelectorWithTarget(Object* target, const String& selector, double delay);
    static Ref<GameLoopTimerSelector> timerSelectorWithTarget(Object* target, const String& selector, double delay,
                                                              const Ref<Array>& withObjects, double repeatInterval);

    // The game loop's timer table, installed by the game controller; until then timers
    // are kept by their owners but never fire.
    using GameLoopHook = std::function<void(const Ref<GameLoopTimerSelector>&)>;
    static void setGameLoopHooks(GameLoopHook add, GameLoopHook remove);
    // A unique instance: a timer already in the table is not added twice.
    static void addToGameLoop(const Ref<GameLoopTimerSelector>& timer);
    static void removeFromGameLoop(const Ref<GameLoopTimerSelector>& timer);

    // Takes the new argument objects from the first argument on; later arguments keep
    // their values.
    void updateWithObjects(const Ref<Array>& objects);
    // Fires when due; then a repeating timer still valid re-arms from the time, any other
    // becomes invalid.
    void fireIfReadyAtTime(double time);
    void fireSelector();
    bool isRepeating() const { return repeatInterval_ > 0; }
    // A repeating timer keeps its schedule, catching up one firing per frame, unless it
    // has fallen more than four intervals behind: then it next fires two intervals after
    // the time.
    void repeatSelectorAtTime(double time);

    const Ref<Invocation>& invocation() const { return invocation_; }
    // The target, kept unless let go.
    Ref<Object> target() const;
    // For a timer its target holds: the timer then reaches it only while it lives, or the
    // two would keep each other for ever.
    void letGoOfTarget() { target_ = nullptr; }
    const String& selector() const { return selector_; }
    const Ref<Array>& withObjects() const { return withObjects_; }
    double fireTime() const { return fireTime_; }
    void setFireTime(double time) { fireTime_ = time; }
    double repeatInterval() const { return repeatInterval_; }
    void setRepeatInterval(double interval) { repeatInterval_ = interval; }
    bool isValid() const { return isValid_; }
    void setIsValid(bool valid) { isValid_ = valid; }

private:
    Ref<Invocation> invocation_;
    Ref<Object> target_;
    String selector_;
    Ref<Array> withObjects_;
    std::vector<Value> arguments_;
    double fireTime_ = 0;
    double repeatInterval_ = 0;
    bool isValid_ = true;
};

// A per-frame callback: the target's operation (no argument) with a priority, lower first.
class RenderLoopSelector : public Object {
    DECLARE_CLASS(RenderLoopSelector, Object)
public:
    RenderLoopSelector(Object* target, const String& selector, int32_t priority = 0);
    static Ref<RenderLoopSelector> renderLoopSelectorWithTarget(Object* target, const String& selector, int32_t priority = 0) {
        return make<RenderLoopSelector>(target, selector, priority);
    }
    void fire();

    const Ref<Object>& target() const { return target_; }
    const String& selector() const { return selector_; }
    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority) { priority_ = priority; }
    bool isValid() const { return isValid_; }
    void setIsValid(bool valid) { isValid_ = valid; }

private:
    Ref<Object> target_;
    String selector_;
    int32_t priority_;
    bool isValid_ = true;
};

// Keeps the per-frame callbacks in priority order and fires them once a frame. Changes
// take effect at the next firing: the list being fired is never changed while it fires.
class RenderLoopSelectorManager : public Object {
    DECLARE_CLASS(RenderLoopSelectorManager, Object)
public:
    RenderLoopSelectorManager() = default;
    void addRenderLoopSelector(const Ref<RenderLoopSelector>& selector);
    // Marks it invalid, so it is dropped at the next sort.
    void removeRenderLoopSelector(const Ref<RenderLoopSelector>& selector);
    void sort();
    void fireSelectors();

private:
    std::vector<Ref<RenderLoopSelector>> selectors_;          // in firing order
    std::vector<Ref<RenderLoopSelector>> bufferedSelectors_;  // added since the last sort
    bool isDirty_ = false;
};
