#pragma once
// The game's answers to what the dialog actions ask of the quests: spend-cash and
// spend-item tasks and push-notification tasks move through the quest manager.

#include "vannic/framework/UIToolkit/DialogActionServices.h"

class LumoraQuestServices : public QuestServices {
    DECLARE_CLASS(LumoraQuestServices, QuestServices)
public:
    LumoraQuestServices() = default;
    void spendCash(int32_t amount, int32_t questId, int32_t taskIndex) override;
    void spendItem(const Ref<Object>& item, int32_t questId, int32_t taskIndex) override;
    void enabledPushNotification() override;
};
