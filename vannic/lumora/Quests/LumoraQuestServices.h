#pragma once
// The game's answers to what the dialog actions ask of the quests: push-notification tasks
// complete through the quest manager. The quest manager keeps no spend-cash or spend-item
// tasks yet, so those actions keep the base's answers.

#include "vannic/framework/UIToolkit/DialogServices.h"

class LumoraQuestServices : public QuestServices {
    DECLARE_CLASS(LumoraQuestServices, QuestServices)
public:
    LumoraQuestServices() = default;
    void enabledPushNotification() override;
};
