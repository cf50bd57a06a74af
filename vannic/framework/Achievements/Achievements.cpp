#include "vannic/framework/Achievements/Achievements.h"

void registerAchievementClasses() {
    ModelObjectManager::instance().registerClass<Achievement>();
    ModelObjectManager::instance().registerClass<AchievementRank>();
    registerClass<UserAchievement>();
    registerClass<AchievementServices>();
}
