#include "vannic/lumora/Quests/CreatureQuestManager.h"

#include "vannic/framework/Shell/ClassFactory.h"

BEGIN_METHODS(CreatureQuestManager)
METHOD("delayedQuestCompletion:", &CreatureQuestManager::delayedQuestCompletion)
END_METHODS

DEFINE_CLASS(QuestManager)

namespace {
constexpr int32_t kStageEventQuestType = 12;

Ref<Object> stageEventService() { return ClassFactory::instance().objectWithName("StageEventProtocol"); }
}  // namespace

int32_t CreatureQuestManager::currentStageEventQuestId() {
    Ref<Object> service = stageEventService();
    if (!service || !respondsToSelector(service.get(), "currentStageEventQuestId")) return 0;
    return performSelector(service.get(), "currentStageEventQuestId").intValue();
}

bool CreatureQuestManager::shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const {
    if (quest.customType() == kStageEventQuestType) return quest.questId() == currentStageEventQuestId();
    return QuestManagerBase::shouldAddRootQuest(quest, tutorialMode);
}

void CreatureQuestManager::delayedQuestCompletion(const Ref<QuestBase>& quest) {
    if (!quest || isCompletedQuest(*quest)) return;
    QuestManagerBase::delayedQuestCompletion(quest);
    if (!isCompletedQuest(*quest)) return;
    if (quest->customType() != kStageEventQuestType || quest->questId() != currentStageEventQuestId()) return;
    if (Ref<Object> service = stageEventService(); service && respondsToSelector(service.get(), "completeChallenge"))
        performSelector(service.get(), "completeChallenge");
    updateCurrentQuests();
}
