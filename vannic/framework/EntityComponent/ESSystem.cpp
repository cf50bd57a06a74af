#include "vannic/framework/EntityComponent/ESSystem.h"

#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESEntity.h"

DEFINE_CLASS(ESSystem)

namespace {
// A tiny step from a system file would otherwise hold the frame for millions of steps;
// time beyond this many steps a frame is dropped, as time beyond the engine's cap is.
constexpr int kMaxFixedStepsPerFrame = 1000;

// Only components of registered entities get hooks; blank slots are skipped.
template <class F>
void forEachRunning(const ESOptimizedList<ESComponent*>& list, F&& hook) {
    for (size_t i = 0; i < list.size(); ++i) {
        ESComponent* component = list[i];
        if (component && component->owner() && component->owner()->isRegistered()) hook(*component);
    }
}
}  // namespace

ESSystem::ESSystem() {
    fixedTimeStep_ = 1.0 / 60.0;
    ESEngine::instance().registerSystem(this);
}

ESSystem::~ESSystem() {
    // A component may outlive its system (a system replaced while entities stay): it must
    // not unregister from a freed one later.
    for (size_t i = 0; i < componentList_.size(); ++i)
        if (ESComponent* component = componentList_[i]; component && component->registeredWith_ == this)
            component->registeredWith_ = nullptr;
    for (size_t i = 0; i < pendingNewComponents_.size(); ++i)
        if (ESComponent* component = pendingNewComponents_[i]; component && component->registeredWith_ == this)
            component->registeredWith_ = nullptr;
    if (ESEngine* engine = SingletonSlot<ESEngine>::existing()) engine->unregisterSystem(this);
}

int32_t ESSystem::updatePriority() const { return updatePriority_; }

void ESSystem::setUpdatePriority(int32_t priority) {
    if (priority == updatePriority_) return;
    updatePriority_ = priority;
    if (ESEngine* engine = SingletonSlot<ESEngine>::existing()) engine->dirtySystemSorting();
}

void ESSystem::setPropertiesFromSystem(const ESSystem& other) {
    setFixedTimeStep(other.fixedTimeStep());
    setUpdatePriority(other.updatePriority());
}

void ESSystem::consolidateComponentList() {
    if (!componentListDirty_) return;
    for (size_t i = 0; i < pendingNewComponents_.size(); ++i)
        if (ESComponent* component = pendingNewComponents_[i]) componentList_.add(component);
    pendingNewComponents_.clear();
    componentList_.consolidate();
    componentListDirty_ = false;
}

bool ESSystem::registerComponent(ESComponent* component) {
    pendingNewComponents_.add(component);
    componentListDirty_ = true;
    return true;
}

bool ESSystem::unregisterComponent(ESComponent* component) {
    componentListDirty_ = true;
    pendingNewComponents_.remove(component);
    return componentList_.remove(component);
}

void ESSystem::fixedUpdateWithTimeElapsed(double seconds) {
    const double step = fixedTimeStep_;
    // A step of zero or less never uses the time up.
    if (!(step > 0)) return;
    accruedFixedTime_ += seconds;
    for (int steps = 0; accruedFixedTime_ >= step; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            accruedFixedTime_ = 0;
            break;
        }
        accruedFixedTime_ -= step;
        fixedUpdateStepWithTimeElapsed(step);
    }
}

void ESSystem::fixedUpdateStepWithTimeElapsed(double step) {
    forEachRunning(componentList_, [step](ESComponent& c) { c.fixedUpdateWithTimeElapsed(step); });
}

void ESSystem::updateWithTimeElapsed(double seconds) {
    forEachRunning(componentList_, [seconds](ESComponent& c) { c.updateWithTimeElapsed(seconds); });
}

void ESSystem::finalUpdate() {
    forEachRunning(componentList_, [](ESComponent& c) { c.finalUpdate(); });
}
