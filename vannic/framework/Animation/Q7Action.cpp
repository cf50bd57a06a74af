#include "vannic/framework/Animation/Q7Action.h"

#include <algorithm>

#include "base/platform/foundation/Clock.h"

DEFINE_CLASS(Q7Action)
DEFINE_CLASS(Q7ActionBlock)
DEFINE_CLASS(Q7ActionContainer)
DEFINE_CLASS(Q7ActionGroup)
DEFINE_CLASS(Q7ActionSequence)
DEFINE_CLASS(Q7ActionPingPong)
DEFINE_CLASS(Q7ActionRunLoop)

namespace {
// An endless action counts as lasting a year.
constexpr double kEndlessDuration = 31536000.0;
}  // namespace

float actionEaseLinear(float p) { return p; }
float actionEaseInQuad(float p) { return p * p; }
float actionEaseOutQuad(float p) { return -(p - 2) * p; }
float actionEaseInOutQuad(float p) {
    const float u = 2 * p;
    if (u < 1) return 0.5f * u * u;
    return -0.5f * ((u - 1) * (u - 3) - 1);
}

// ---- Q7Action ----

Ref<Object> Q7Action::copyWithZone() const {
    Ref<Q7Action> copy = makeEmpty();
    copy->currentCycle_ = currentCycle_;
    copy->cycle_ = cycle_;
    copy->delay_ = delay_;
    copy->duration_ = duration_;
    copy->delegate_ = delegate_;
    copy->easingFunction_ = easingFunction_;
    copy->reversed_ = reversed_;
    copy->speedScale_ = speedScale_;
    copy->setTarget(target());
    copy->totalTimeElapsed_ = totalTimeElapsed_;
    return copy;
}

void Q7Action::setEasingType(int32_t type) {
    switch (type) {
        case 1: easingFunction_ = actionEaseInQuad; break;
        case 2: easingFunction_ = actionEaseOutQuad; break;
        case 3: easingFunction_ = actionEaseInOutQuad; break;
        default: easingFunction_ = actionEaseLinear; break;
    }
}

double Q7Action::currentSpeedScale() const { return speedScale_ * (parent_ ? parent_->currentSpeedScale() : 1.0); }

double Q7Action::totalDuration() const { return cycle_ >= 1 ? cycle_ * (delay_ + duration_) : kEndlessDuration; }

void Q7Action::startAction() {
    currentCycle_ = 0;
    restartAction();
    Q7ActionRunLoop::mainLoop().registerTimeAction(Ref<Q7Action>(this));
}

void Q7Action::restartAction() {
    currentCycle_ += 1;
    totalTimeElapsed_ = reversed_ ? duration_ : -delay_;
}

void Q7Action::stopAction() { Q7ActionRunLoop::mainLoop().unregisterTimeAction(Ref<Q7Action>(this)); }

void Q7Action::resumeAction() { Q7ActionRunLoop::mainLoop().registerTimeAction(Ref<Q7Action>(this)); }

void Q7Action::completeAction() {
    // Held through the delegate's call: a host may drop its last reference there.
    const Ref<Q7Action> self(this);
    Q7ActionRunLoop::mainLoop().unregisterTimeAction(self);
    if (delegate_) delegate_->handleActionComplete(*this);
}

void Q7Action::updateWithTimeElapsed(double seconds) {
    double d = currentSpeedScale() * seconds;
    if (reversed_) d = -d;
    totalTimeElapsed_ += d;
    currentLerp_ = duration_ > 0 ? totalTimeElapsed_ / duration_ : 0;
    currentLerp_ = std::clamp(currentLerp_, 0.0, 1.0);
}

void Q7Action::tryToCompleteAction() {
    const bool ended = reversed_ ? totalTimeElapsed_ < -delay_ : totalTimeElapsed_ > duration_;
    if (!ended) return;
    if (cycle_ > currentCycle_ || cycle_ <= 0) {
        restartAction();
    } else {
        completeAction();
    }
}

// ---- Q7ActionBlock ----

Ref<Object> Q7ActionBlock::copyWithZone() const {
    Ref<Q7ActionBlock> copy = cast<Q7ActionBlock>(Q7Action::copyWithZone());
    copy->startBlock = startBlock;
    copy->updateBlock = updateBlock;
    copy->completeBlock = completeBlock;
    return copy;
}

void Q7ActionBlock::startAction() {
    Q7Action::startAction();
    if (startBlock) startBlock();
}

void Q7ActionBlock::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    if (updateBlock) updateBlock(easedLerp());
}

void Q7ActionBlock::completeAction() {
    const Ref<Q7Action> self(this);
    if (completeBlock) completeBlock();
    Q7Action::completeAction();
}

// ---- containers ----

void Q7ActionContainer::addAction(const Ref<Q7Action>& action) {
    if (!action) return;
    action->setDelegate(this);
    action->setParent(this);
    action->setTarget(target());
    actions_.push_back(action);
}

void Q7ActionContainer::addActions(const std::vector<Ref<Q7Action>>& actions) {
    for (const Ref<Q7Action>& action : actions) addAction(action);
}

Ref<Object> Q7ActionContainer::copyWithZone() const {
    Ref<Q7ActionContainer> copy = cast<Q7ActionContainer>(Q7Action::copyWithZone());
    for (const Ref<Q7Action>& child : actions_) copy->addAction(child->copy());
    return copy;
}

// ---- Q7ActionGroup ----

Ref<Object> Q7ActionGroup::copyWithZone() const {
    Ref<Q7ActionGroup> copy = cast<Q7ActionGroup>(Q7ActionContainer::copyWithZone());
    copy->completedActions_ = completedActions_;
    return copy;
}

void Q7ActionGroup::setTarget(const Ref<Object>& target) {
    Q7Action::setTarget(target);
    const Ref<Object> own = this->target();
    for (const Ref<Q7Action>& child : actions_) child->setTarget(own);
}

void Q7ActionGroup::setReversed(bool reversed) {
    const bool changed = reversed != this->reversed();
    Q7Action::setReversed(reversed);
    if (!changed) return;
    for (const Ref<Q7Action>& child : actions_) child->setReversed(!child->reversed());
}

void Q7ActionGroup::restartAction() {
    completedActions_ = 0;
    shouldStartActions_ = true;
    double longest = 0;
    for (const Ref<Q7Action>& child : actions_) longest = std::max(longest, child->totalDuration());
    setDuration(longest);
    Q7Action::restartAction();
}

void Q7ActionGroup::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    if ((reversed() || totalTimeElapsed() >= 0) && shouldStartActions_) {
        for (const Ref<Q7Action>& child : actions_) child->startAction();
        shouldStartActions_ = false;
    }
}

void Q7ActionGroup::handleActionComplete(Q7Action&) { completedActions_ += 1; }

void Q7ActionGroup::tryToCompleteAction() {
    if (completedActions_ < actions_.size()) return;
    Q7Action::tryToCompleteAction();
}

void Q7ActionGroup::stopAction() {
    Q7Action::stopAction();
    for (const Ref<Q7Action>& child : actions_) child->stopAction();
}

// ---- Q7ActionSequence ----

Ref<Object> Q7ActionSequence::copyWithZone() const {
    Ref<Q7ActionSequence> copy = cast<Q7ActionSequence>(Q7ActionContainer::copyWithZone());
    copy->currentActionIndex_ = currentActionIndex_;
    copy->shouldStartNextAction_ = shouldStartNextAction_;
    return copy;
}

void Q7ActionSequence::setTarget(const Ref<Object>& target) {
    Q7Action::setTarget(target);
    for (const Ref<Q7Action>& child : actions_) child->setTarget(target);
}

void Q7ActionSequence::setReversed(bool reversed) {
    const bool changed = reversed != this->reversed();
    Q7Action::setReversed(reversed);
    if (!changed) return;
    std::vector<Ref<Q7Action>> flipped(actions_.rbegin(), actions_.rend());
    for (const Ref<Q7Action>& child : flipped) child->setReversed(!child->reversed());
    actions_ = std::move(flipped);
}

void Q7ActionSequence::restartAction() {
    currentActionIndex_ = 0;
    shouldStartNextAction_ = true;
    double sum = 0;
    for (const Ref<Q7Action>& child : actions_) sum += child->totalDuration();
    setDuration(sum);
    Q7Action::restartAction();
}

void Q7ActionSequence::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    if ((reversed() || totalTimeElapsed() >= 0) && shouldStartNextAction_) {
        startCurrentAction();
        shouldStartNextAction_ = false;
    }
}

void Q7ActionSequence::startCurrentAction() {
    if (currentActionIndex_ < actions_.size()) actions_[currentActionIndex_]->startAction();
}

void Q7ActionSequence::handleActionComplete(Q7Action&) {
    currentActionIndex_ += 1;
    if (currentActionIndex_ < actions_.size()) shouldStartNextAction_ = true;
}

void Q7ActionSequence::tryToCompleteAction() {
    if (currentActionIndex_ < actions_.size()) return;
    Q7Action::tryToCompleteAction();
}

void Q7ActionSequence::stopAction() {
    if (currentActionIndex_ < actions_.size()) actions_[currentActionIndex_]->stopAction();
    shouldStartNextAction_ = false;
    Q7Action::stopAction();
}

// ---- Q7ActionPingPong ----

void Q7ActionPingPong::startAction() {
    const std::vector<Ref<Q7Action>> forwards = actions_;
    for (auto it = forwards.rbegin(); it != forwards.rend(); ++it) {
        Ref<Q7Action> back = (*it)->copy();
        back->setReversed(!back->reversed());
        addAction(back);
    }
    Q7ActionSequence::startAction();
}

// ---- Q7ActionRunLoop ----

Q7ActionRunLoop& Q7ActionRunLoop::mainLoop() {
    // Lives as long as the process; never destroyed, so actions held at exit are not ticked
    // or released after their hosts.
    static Q7ActionRunLoop* loop = make<Q7ActionRunLoop>().detach();
    return *loop;
}

void Q7ActionRunLoop::update() {
    timedActions_.insert(timedActions_.end(), pendingAddTimedActions_.begin(), pendingAddTimedActions_.end());
    pendingAddTimedActions_.clear();
    if (!pendingRemoveTimedActions_.empty()) {
        const std::vector<Ref<Q7Action>> removing = std::move(pendingRemoveTimedActions_);
        pendingRemoveTimedActions_.clear();
        std::erase_if(timedActions_, [&](const Ref<Q7Action>& action) {
            return std::find(removing.begin(), removing.end(), action) != removing.end();
        });
    }
    const double now = Clock::current()->now();
    if (lastUpdateTime_ == 0) lastUpdateTime_ = now;
    const double dt = (now - lastUpdateTime_) * speedScale_;
    lastUpdateTime_ = now;
    updateActions(dt);
}

void Q7ActionRunLoop::updateActions(double seconds) {
    // The list stays as it is during the walk: starts and stops only touch the pending lists.
    for (size_t i = 0; i < timedActions_.size(); ++i) {
        Q7Action& action = *timedActions_[i];
        action.updateWithTimeElapsed(seconds);
        action.tryToCompleteAction();
    }
}

void Q7ActionRunLoop::reset() {
    timedActions_.clear();
    pendingAddTimedActions_.clear();
    pendingRemoveTimedActions_.clear();
    lastUpdateTime_ = 0;
    speedScale_ = 1.0f;
}
