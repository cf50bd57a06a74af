#pragma once
// The statistics the game keeps for achievement quests in the player's saved state under
// "stats" (statistic number, then sub-key, then a 64-bit count; "none" for sub-key 0), the
// progress of achievement quests computed from them, from the citizens on the board and
// from the owned items, and the count of achievement quests ready to collect.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"

class ItemBase;
class QuestTaskBase;

class AchievementUtil {
public:
    static constexpr const char* kChangedNotification = "AchievementChangedNotification";
    static constexpr int32_t kAchievementQuestType = 7;

    // Under the item key: the unrotated id of the first item of its upgrade chain.
    static void updateUserStat(int64_t stat, int64_t diff, const ItemBase* item);
    static void updateUserStat(int64_t stat, int64_t diff, int64_t subKey);
    static bool hasAnyForStat(int64_t stat);
    // The counts of the statistic the criterion admits (nil: all of them).
    static int64_t valueForStat(int64_t stat, const Dictionary* criteria);

    static int64_t achievementProgressForTask(const QuestTaskBase& task);
    // Different owned items matching the criteria (type 817).
    static int64_t valueForUniqueCount(const QuestTaskBase& task);
    // Matching citizens on the board (809), or their different kinds (810).
    static int64_t valueForCitizen(const QuestTaskBase& task);

    static bool hasQuestToCollect();
    static int32_t numberOfAchievementsCollectable();
};
