#pragma once
// A system drives the active components of its kind each frame: a fixed-step clock beside
// the variable frame time, then the frame, then a final pass. One instance per system class
// (instance); creating one registers it with the engine, releasing it unregisters it.
// System files ("ess") set "updatePriority" and "fixedTimeStep" of a class's instance.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/EntityComponent/ESOptimizedList.h"

class ESComponent;
class ESMessage;

#define ES_SYSTEM_FIELDS(F)                                  \
    F(int32_t, updatePriority, setUpdatePriority, custom)    \
    F(double, fixedTimeStep, setFixedTimeStep)

class ESSystem : public ModelObject {
    DECLARE_MODEL(ESSystem, ModelObject, ES_SYSTEM_FIELDS)
    DECLARE_SINGLETON(ESSystem)
public:
    ESSystem();
    ~ESSystem() override;

    // The single instance of this object's class.
    virtual ESSystem& classInstance() const { return ESSystem::instance(); }

    void consolidateComponentList();
    bool registerComponent(ESComponent* component);
    // Whether it was in the running list.
    bool unregisterComponent(ESComponent* component);
    // Blank slots included.
    size_t componentCount() const { return componentList_.size(); }

    // Adds the frame to the fixed clock and runs whole steps; none for a step of 0 or less.
    virtual void fixedUpdateWithTimeElapsed(double seconds);
    virtual void fixedUpdateStepWithTimeElapsed(double step);
    virtual void updateWithTimeElapsed(double seconds);
    virtual void finalUpdate();
    virtual void onMessage(ESMessage& message, ESComponent& component) {}
    // The engine's frame begins and ends: what its systems share for one frame.
    virtual void frameBegan() {}
    virtual void frameEnded() {}

    void setPropertiesFromSystem(const ESSystem& other);
    double accruedFixedTime() const { return accruedFixedTime_; }

protected:
    ESOptimizedList<ESComponent*> componentList_;
    ESOptimizedList<ESComponent*> pendingNewComponents_;
    bool componentListDirty_ = false;
    double accruedFixedTime_ = 0;
};
