#include "vannic/framework/EntityComponent/ESStateMachineComponent.h"

#include "vannic/framework/EntityComponent/ESEntity.h"

DEFINE_CLASS(ESStateTransition)
DEFINE_CLASS(ESStateMachineComponent)
DEFINE_CLASS(ESStateMachineSystem)

ESSystem& ESStateMachineComponent::system() const { return ESStateMachineSystem::instance(); }

void ESStateMachineComponent::start() {
    if (stateMap_) {
        for (const auto& state : *stateMap_) {
            Dictionary* messages = state.value.ptr<Dictionary>();
            if (!messages || !state.key.isString()) continue;
            MessageTable table;
            for (const auto& entry : *messages) {
                Ref<ESStateTransition> transition = entry.value.as<ESStateTransition>();
                if (!entry.key.isString() || !transition) continue;
                Ref<ESInMsgDef> trigger = make<ESInMsgDef>(entry.key.string());
                listenForMessage(*trigger);
                table[trigger->hashValue()] = transition;
            }
            stateTable_[esTextHash(state.key.string())] = std::move(table);
        }
    }
    currentStateHash_ = esTextHash(initialStateName_);
}

void ESStateMachineComponent::onMessage(ESMessage& message) {
    if (invalid_) return;
    auto state = stateTable_.find(currentStateHash_);
    if (state == stateTable_.end()) {
        invalid_ = true;
        return;
    }
    auto found = state->second.find(message.hashValue());
    if (found == state->second.end()) return;
    // Held through the sends, which may reach this machine again.
    const Ref<ESStateTransition> transition = found->second;
    currentStateHash_ = esTextHash(transition->targetState());
    Ref<ESEntity> entity = parent();
    if (!entity) return;
    if (Ref<ESOutMsgDef> out = transition->stateChangedOutMsg()) entity->sendMessage(*out);
    if (Ref<Array> more = transition->optionalStateChangedOutMsg()) {
        const Ref<Array> list = more->copy();
        for (const Value& element : *list)
            if (Ref<ESOutMsgDef> out = element.as<ESOutMsgDef>()) entity->sendMessage(*out);
    }
}
