#include "vannic/framework/Achievements/Achievements.h"

#include "vannic/framework/Achievements/AchievementRankViews.h"
#include "vannic/framework/Achievements/MasterySets.h"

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
    registerClass<MasterySetItemView>();
    registerClass<MasterySetRowView>();
    registerClass<MasterySetViewController>();
    registerClass<MasterySetCompleteDialogView>();
    registerClass<MasterySetPartialDialogView>();
    registerClass<MasterySetListView>();
}
