#include "vannic/framework/Quests/Quests.h"

#include "vannic/framework/Quests/QuestNotices.h"

void registerQuestClasses() {
    ModelObjectManager::instance().registerClass<QuestBase>();
    ModelObjectManager::instance().registerClass<QuestTaskBase>();
    // Made by the program, never from a "type" of the game data.
    registerClass<QuestNotice>();
    registerClass<QuestIntroNotice>();
    registerClass<QuestCompletionNotice>();
    registerClass<QuestManagerBase>();
    registerClass<VannicQuestManager>();
}
