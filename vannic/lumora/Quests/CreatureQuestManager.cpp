#include "vannic/lumora/Quests/CreatureQuestManager.h"

#include <algorithm>

#include "base/PAL/AppConstants.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"

BEGIN_METHODS(CreatureQuestManager)
METHOD("delayedQuestCompletion:", &CreatureQuestManager::delayedQuestCompletion)
END_METHODS

BEGIN_METHODS(QuestManager)
METHOD("totalAchievementQuests", &QuestManager::totalAchievementQuests)
END_METHODS

namespace {
constexpr int32_t kStageEventQuestType = 12;
constexpr int32_t kBattleLevelTask = 850;

Ref<Object> stageEventService() { return ClassFactory::instance().objectWithName("StageEventProtocol"); }

std::vector<int64_t> achievementTaskTypes() {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    return quests_detail::numbers(constants ? constants->achievementQuestTaskTypes().get() : nullptr, "achievementQuestTaskTypes");
}
}  // namespace

int32_t CreatureQuestManager::currentStageEventQuestId() {
    Ref<Object> service = stageEventService();
    if (!service || !respondsToSelector(service.get(), "currentStageEventQuestId")) return 0;
    return performSelector(service.get(), "currentStageEventQuestId").intValue();
}

bool CreatureQuestManager::shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const {
    if (quest.customType() == kStageEventQuestType) return quest.questId() == currentStageEventQuestId();
    return Super::shouldAddRootQuest(quest, tutorialMode);
}

void CreatureQuestManager::delayedQuestCompletion(const Ref<QuestBase>& quest) {
    if (!quest || isCompletedQuest(*quest)) return;
    Super::delayedQuestCompletion(quest);
    if (!isCompletedQuest(*quest)) return;
    if (quest->customType() != kStageEventQuestType || quest->questId() != currentStageEventQuestId()) return;
    if (Ref<Object> service = stageEventService(); service && respondsToSelector(service.get(), "completeChallenge"))
        performSelector(service.get(), "completeChallenge");
    updateCurrentQuests();
}

// ---------------------------------------------------------------- the game's manager

void QuestManager::refreshTasks() {
    updateBattleLevel();
    Super::refreshTasks();
}

void QuestManager::updateBattleLevel() {
    auto* player = dynamic_cast<UserInfo*>(GameContextBase::instance().userInfo().get());
    if (!player) return;
    const int64_t level = int64_t{player->currentMapLevel()} - 1;
    Ref<Array> tasks = allTasksForType(kBattleLevelTask);
    for (const Value& element : *tasks) setProgress(level, *element.ptr<QuestTaskBase>(), false, 2);
}

bool QuestManager::isAchievementQuest(const QuestBase& quest) {
    const std::vector<int64_t> types = achievementTaskTypes();
    if (types.empty()) return false;
    bool found = false;
    quest.forEachTask([&](const QuestTaskBase& task) {
        found = found || std::find(types.begin(), types.end(), task.taskType()) != types.end();
    });
    return found;
}

void QuestManager::awardUserForCompletingQuest(QuestBase& quest) {
    if (isAchievementQuest(quest)) Super::awardUserForCompletingQuest(quest);
}

bool QuestManager::buyQuestReward(QuestBase& quest) {
    if (!Super::buyQuestReward(quest)) return false;
    if (Ref<QuestBase> last = quest.finalChainQuest()) QuestCompletionNotice::queueForQuest(last);
    return true;
}

void QuestManager::delayedRewardForCompletingQuest(QuestBase& quest) {
    // An achievement quest was paid when it completed.
    if (isAchievementQuest(quest)) return;
    payCurrenciesAndUnlocks(quest);
    const int32_t itemId = quest.rewardItemId();
    if (itemId == 0) return;
    const int32_t quantity = quest.rewardItemQuantity() > 0 ? quest.rewardItemQuantity() : 1;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const int32_t kind = item ? item->rewardType() : 0;
    if (kind == 22) {
        BoardManagerBase::instance().placeCitizenOnBoard(itemId);
    } else if (kind == 17) {
        if (Ref<UserInfoBase> player = GameContextBase::instance().userInfo())
            player->addToEnergy(int64_t{item->rewardValue()} * quantity, true, true);
    } else {
        BoardManagerBase::instance().storeItem(itemId, quantity);
    }
}

int32_t QuestManager::totalAchievementQuests() {
    if (achievementCount_ >= 1) return achievementCount_;
    Ref<Dictionary> quests = GameContextBase::instance().quests();
    if (!quests) return achievementCount_;
    for (const Dictionary::Entry& entry : *quests)
        if (const QuestBase* quest = entry.value.ptr<QuestBase>(); quest && isAchievementQuest(*quest)) ++achievementCount_;
    return achievementCount_;
}
