#pragma once
// A state machine driven by messages: for each state, which incoming message leads to
// which next state and which messages go to the entity on the way. A current state with no
// table entry makes the machine invalid at the next message, for good.

#include <cstdint>
#include <unordered_map>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESSystem.h"

#define ES_STATE_TRANSITION_FIELDS(F)                          \
    F(String, targetState, setTargetState)                     \
    F(Ref<ESOutMsgDef>, stateChangedOutMsg, setStateChangedOutMsg) \
    F(Ref<Array>, optionalStateChangedOutMsg, setOptionalStateChangedOutMsg)

class ESStateTransition : public ModelObject {
    DECLARE_MODEL(ESStateTransition, ModelObject, ES_STATE_TRANSITION_FIELDS)
};

#define ES_STATE_MACHINE_FIELDS(F)                   \
    F(Ref<Dictionary>, stateMap, setStateMap)        \
    F(String, initialStateName, setInitialStateName)

class ESStateMachineComponent : public ESComponent {
    DECLARE_MODEL(ESStateMachineComponent, ESComponent, ES_STATE_MACHINE_FIELDS)
public:
    ESStateMachineComponent() = default;
    ESSystem& system() const override;

    // Builds the table from stateMap; the current state becomes the initial one.
    void start() override;
    void onMessage(ESMessage& message) override;

    bool invalid() const { return invalid_; }
    void setInvalid(bool invalid) { invalid_ = invalid; }
    uint64_t currentStateHash() const { return currentStateHash_; }
    void setCurrentStateHash(uint64_t hash) { currentStateHash_ = hash; }

private:
    using MessageTable = std::unordered_map<uint64_t, Ref<ESStateTransition>>;
    std::unordered_map<uint64_t, MessageTable> stateTable_;
    bool invalid_ = false;
    uint64_t currentStateHash_ = 0;
};

class ESStateMachineSystem : public ESSystem {
    DECLARE_CLASS(ESStateMachineSystem, ESSystem)
    DECLARE_SINGLETON(ESStateMachineSystem)
public:
    ESStateMachineSystem() = default;
    ESSystem& classInstance() const override { return ESStateMachineSystem::instance(); }
    void updateWithTimeElapsed(double seconds) override {}
};
