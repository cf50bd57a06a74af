#pragma once
// Ranked achievements, the player's ranks and the statistics of achievement quests.

#include "vannic/framework/Achievements/Achievement.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Achievements/UserAchievement.h"

void registerAchievementClasses();
