#pragma once
// The creature games' quest rules: a stage-event quest is current exactly while it is the
// stage event's current quest, and completing it completes the event's challenge. The
// game's leaf QuestManager is the class the shared quest manager is made as.

#include "vannic/framework/Quests/QuestManagerBase.h"

class CreatureQuestManager : public QuestManagerBase {
    DECLARE_CLASS(CreatureQuestManager, QuestManagerBase)
public:
    CreatureQuestManager() = default;

    bool shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const override;
    void delayedQuestCompletion(const Ref<QuestBase>& quest) override;
    virtual void delayedRewardForCompletingQuest(QuestBase& quest) {}

    // The stage event's current quest id; 0 without a stage-event service.
    static int32_t currentStageEventQuestId();
};

class QuestManager : public CreatureQuestManager {
    DECLARE_CLASS(QuestManager, CreatureQuestManager)
public:
    QuestManager() = default;
};
