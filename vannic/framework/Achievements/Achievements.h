#pragma once
// Ranked achievements, the player's ranks, the statistics of achievement quests and the
// views of ranks.

#include "vannic/framework/Achievements/Achievement.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Achievements/UserAchievement.h"

void registerAchievementClasses();
