#pragma once
// The quest menu, the quest part page and the quest dialogs.

#include "vannic/framework/QuestScreens/QuestDialogs.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/framework/QuestScreens/QuestHelper.h"
#include "vannic/framework/QuestScreens/QuestMenu.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/QuestScreens/QuestScreenServices.h"

// Registers the classes and the two pages with CallCenter.
void registerQuestScreenClasses();
