#pragma once
// The creature games' quest rules: a stage-event quest is current exactly while it is the
// stage event's current quest, and completing it completes the event's challenge. The
// game's leaf QuestManager is the class the shared quest manager is made as: it pays a
// quest holding an achievement task type at completion and every other quest when the
// player dismisses its completion dialog, and follows the campaign map's level.

#include "vannic/framework/Quests/VannicQuestManager.h"

class CreatureQuestManager : public VannicQuestManager {
    DECLARE_CLASS(CreatureQuestManager, VannicQuestManager)
public:
    CreatureQuestManager() = default;

    bool shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const override;
    void delayedQuestCompletion(const Ref<QuestBase>& quest) override;

    // The stage event's current quest id; 0 without a stage-event service.
    static int32_t currentStageEventQuestId();
};

class QuestManager : public CreatureQuestManager {
    DECLARE_CLASS(QuestManager, CreatureQuestManager)
public:
    QuestManager() = default;

    void refreshTasks() override;
    // Type-850 tasks follow the campaign map: the level before the player's current one.
    void updateBattleLevel();
    void awardUserForCompletingQuest(QuestBase& quest) override;
    // A bought expired reward is handed over as a completion: the completion dialog follows
    // and, as for any completed quest, pays what the purchase itself did not.
    bool buyQuestReward(QuestBase& quest) override;
    // The payment of a quest that was not paid at completion.
    void delayedRewardForCompletingQuest(QuestBase& quest);
    // The quests of the game data holding an achievement task type; counted once.
    int32_t totalAchievementQuests();
    int32_t achievementCount() const { return achievementCount_; }
    void setAchievementCount(int32_t count) { achievementCount_ = count; }

private:
    static bool isAchievementQuest(const QuestBase& quest);
    int32_t achievementCount_ = 0;
};
