#include "vannic/framework/Quests/Quests.h"

void registerQuestClasses() {
    ModelObjectManager::instance().registerClass<QuestBase>();
    ModelObjectManager::instance().registerClass<QuestTaskBase>();
    registerClass<QuestManagerBase>();
    registerClass<VannicQuestManager>();
}
