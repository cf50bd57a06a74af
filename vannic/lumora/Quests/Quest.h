#pragma once
// The game's quests and tasks, as the game data names them ("Quest", "QuestTask"): the
// quest-menu kinds and ordering, and the criteria matching that decides whether a player
// action counts for a task.

#include "vannic/framework/Quests/QuestBase.h"

class ItemBase;

#define QUEST_FIELDS(F, G, S, A)

class Quest : public QuestBase {
    DECLARE_SHELL_MODEL(Quest, QuestBase, QUEST_FIELDS)
public:
    Quest() = default;

    bool isMasterySet() const { return customType() == 1; }
    bool isGuestbook() const { return customType() == 4; }
    bool isRecurring() const { return customType() == 9; }
    bool isFeatured() const { return customType() == 11; }
    bool showInQuestMenu() const override { return customType() == 0 || customType() == 9 || customType() == 11; }
    bool isDetailsHidden() const;
    // For a guestbook quest, its id past the first guestbook quest as text; nil otherwise.
    String itemIdTiedToGuestbookQuest() const;
    int32_t displayOrderFlag() const;
    int compareByFeatured(const Quest& other) const;
    int32_t incompletedTasksCount() const;
    Ref<QuestTaskBase> incompletedTask() const;
};

#define QUEST_TASK_FIELDS(F, G, S, A)

class QuestTask : public QuestTaskBase {
    DECLARE_SHELL_MODEL(QuestTask, QuestTaskBase, QUEST_TASK_FIELDS)
public:
    QuestTask() = default;

    // The task's own image, else that of the first criterion's item.
    String image() const override;

    // Criteria tried in order, the first match answers YES; empty criteria match all.
    static bool criteriaMatchesItem(const std::vector<const Dictionary*>& criteria, const ItemBase* item, bool checkForUpgrades);
    bool criteriaMatchesItem(const ItemBase* item, bool checkForUpgrades) const override;
    bool criteriaMatchesItem(const ItemBase* item, int32_t level) const override;
    bool criteriaMatchesBoxId(int32_t boxId) const override;
    bool criteriaMatchesMissionId(int64_t missionId) const override;
    bool criteriaMatchesMissionId(int64_t missionId, const String& criteriaName, int32_t criteriaValue) const override;
    bool isAtLeastRating(int32_t rating) const override;
    // Catalogue quests' tasks also count down when items are lost.
    bool shouldUpdateForDecrement() const override;
    std::vector<uint32_t> matchingEntries(const QuestItemCounts& counts, bool checkForUpgrades) const override;
};
