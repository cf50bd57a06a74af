// The board's achievement rows: the statistics of achievement quests and the rank raises,
// paid and announced.
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

void LumoraBoardServices::updateUserStat(int64_t stat, int64_t diff, int64_t subKey) { AchievementUtil::updateUserStat(stat, diff, subKey); }

void LumoraBoardServices::updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) { AchievementUtil::updateUserStat(stat, diff, item); }

void LumoraBoardServices::increaseRankIfNeeded(int32_t achievementType) { UserAchievement::increaseRankIfNeeded(achievementType, true, true); }

void LumoraBoardServices::increaseItemCountRankIfNeeded() { UserAchievement::increaseItemCountRankIfNeeded(true, true); }

void LumoraBoardServices::checkAchievementsForServerUpdate() {
    if (Ref<UserAchievement> ranks = UserAchievement::current()) ranks->checkForServerUpdate(false);
}
