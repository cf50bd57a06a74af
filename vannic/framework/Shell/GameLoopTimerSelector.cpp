#include "vannic/framework/Shell/GameLoopTimerSelector.h"

#include <algorithm>

#include "base/PAL/Invocation.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(GameLoopTimerSelector)
DEFINE_CLASS(RenderLoopSelector)
DEFINE_CLASS(RenderLoopSelectorManager)

GameLoopTimerSelector::GameLoopTimerSelector(Object* target, const String& selector, double delay,
                                             const Ref<Array>& withObjects, double repeatInterval)
    : target_(target), selector_(selector), withObjects_(withObjects), repeatInterval_(repeatInterval) {
    if (withObjects_) arguments_ = withObjects_->values();
    invocation_ = Invocation::invocationWithTarget(target, selector, arguments_);
    fireTime_ = AppDelegateBase::absoluteTimeGetCurrent() + delay;
}

Ref<GameLoopTimerSelector> GameLoopTimerSelector::timerSelectorWithTarget(Object* target, const String& selector, double delay) {
    return make<GameLoopTimerSelector>(target, selector, delay, Ref<Array>(), 0.0);
}

Ref<GameLoopTimerSelector> GameLoopTimerSelector::timerSelectorWithTarget(Object* target, const String& selector, double delay,
                                                                          const Ref<Array>& withObjects, double repeatInterval) {
    return make<GameLoopTimerSelector>(target, selector, delay, withObjects, repeatInterval);
}

Ref<Object> GameLoopTimerSelector::target() const {
    if (target_) return target_;
    return invocation_ ? invocation_->target() : Ref<Object>();
}

void GameLoopTimerSelector::updateWithObjects(const Ref<Array>& objects) {
    withObjects_ = objects;
    if (objects) {
        if (arguments_.size() < objects->count()) arguments_.resize(objects->count());
        std::copy(objects->begin(), objects->end(), arguments_.begin());
    }
    invocation_ = Invocation::invocationWithTarget(target().get(), selector_, arguments_);
}

void GameLoopTimerSelector::fireIfReadyAtTime(double time) {
    if (fireTime_ - time > 0) return;
    fireSelector();
    if (isValid_ && isRepeating()) repeatSelectorAtTime(time);
    else isValid_ = false;
}

void GameLoopTimerSelector::fireSelector() {
    // The operation may cancel or drop the timer; it lives until the call returns.
    Ref<GameLoopTimerSelector> self(this);
    if (invocation_) invocation_->invoke();
}

void GameLoopTimerSelector::repeatSelectorAtTime(double time) {
    if (!isRepeating()) return;
    isValid_ = true;
    if (fireTime_ < time - 4 * repeatInterval_) fireTime_ = time + repeatInterval_;
    fireTime_ += repeatInterval_;
}

RenderLoopSelector::RenderLoopSelector(Object* target, const String& selector, int32_t priority)
    : target_(target), selector_(selector), priority_(priority) {}

void RenderLoopSelector::fire() {
    if (target_) performSelector(target_.get(), selector_.view());
}

void RenderLoopSelectorManager::addRenderLoopSelector(const Ref<RenderLoopSelector>& selector) {
    if (!selector) return;
    bufferedSelectors_.push_back(selector);
    isDirty_ = true;
}

void RenderLoopSelectorManager::removeRenderLoopSelector(const Ref<RenderLoopSelector>& selector) {
    if (!selector) return;
    auto it = std::find(bufferedSelectors_.begin(), bufferedSelectors_.end(), selector);
    if (it != bufferedSelectors_.end()) bufferedSelectors_.erase(it);
    selector->setIsValid(false);
    isDirty_ = true;
}

void RenderLoopSelectorManager::sort() {
    std::vector<Ref<RenderLoopSelector>> combined;
    combined.swap(bufferedSelectors_);
    for (const Ref<RenderLoopSelector>& selector : selectors_) {
        if (selector->isValid()) combined.push_back(selector);
    }
    std::stable_sort(combined.begin(), combined.end(),
                     [](const Ref<RenderLoopSelector>& a, const Ref<RenderLoopSelector>& b) { return a->priority() < b->priority(); });
    selectors_.swap(combined);
}

void RenderLoopSelectorManager::fireSelectors() {
    if (isDirty_) {
        isDirty_ = false;
        sort();
    }
    // A copy: callbacks added or removed meanwhile change the next frame only.
    const std::vector<Ref<RenderLoopSelector>> firing = selectors_;
    for (const Ref<RenderLoopSelector>& selector : firing) {
        if (selector->isValid()) selector->fire();
    }
}

namespace {
struct GameLoopHooks {
    GameLoopTimerSelector::GameLoopHook add;
    GameLoopTimerSelector::GameLoopHook remove;
};

GameLoopHooks& gameLoopHooks() {
    static GameLoopHooks hooks;
    return hooks;
}
}  // namespace

void GameLoopTimerSelector::setGameLoopHooks(GameLoopHook add, GameLoopHook remove) {
    gameLoopHooks() = {std::move(add), std::move(remove)};
}

void GameLoopTimerSelector::addToGameLoop(const Ref<GameLoopTimerSelector>& timer) {
    if (timer && gameLoopHooks().add) gameLoopHooks().add(timer);
}

void GameLoopTimerSelector::removeFromGameLoop(const Ref<GameLoopTimerSelector>& timer) {
    if (timer && gameLoopHooks().remove) gameLoopHooks().remove(timer);
}
