#include "vannic/framework/Achievements/Achievements.h"

#include "vannic/framework/Achievements/AchievementRankViews.h"

void registerAchievementClasses() {
    ModelObjectManager::instance().registerClass<Achievement>();
    ModelObjectManager::instance().registerClass<AchievementRank>();
    registerClass<UserAchievement>();
    registerClass<AchievementServices>();
    registerClass<AchievementDialogServices>();
    registerClass<AchievementRewardView>();
    registerClass<AchievementUnlockedDialogView>();
    registerClass<AchievementRowView>();
    registerClass<ProfileAchievementView>();
}
