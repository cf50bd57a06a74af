#pragma once
// The quest definitions and the quest manager.

#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"

void registerQuestClasses();
