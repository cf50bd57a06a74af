#include "vannic/lumora/Quests/LumoraQuestServices.h"

#include "vannic/framework/Quests/QuestManagerBase.h"

DEFINE_CLASS(LumoraQuestServices)

void LumoraQuestServices::enabledPushNotification() { QuestManagerBase::instance().enabledPushNotification(); }
