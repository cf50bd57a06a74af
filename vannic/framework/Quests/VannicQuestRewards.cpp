// Rewards around the quest life cycle: paying a completed quest, buying an expired quest's
// reward, coins and stored items toward a task, the skip reward, clearing and producer
// starts, the tutorial rule, the completion illustration and the menu order.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

namespace {
using quests_detail::key;

GameContextBase& rewardContext() { return GameContextBase::instance(); }
BoardManagerBase& rewardBoards() { return BoardManagerBase::instance(); }

constexpr int32_t kSpendCashAction = 27;
constexpr int32_t kBuyExpiredRewardAction = 43;
constexpr int32_t kCoins = 0;
constexpr int32_t kPremium = 1;

void removeQuestId(Array* ids, int32_t questId) {
    if (!ids) return;
    for (size_t index = ids->count(); index-- > 0;)
        if (ids->objectAtIndex(index).longLongValue() == questId) ids->removeObjectAtIndex(index);
}
}  // namespace

// ---------------------------------------------------------------- paying a quest

void VannicQuestManager::payCurrenciesAndUnlocks(QuestBase& quest) {
    if (Ref<UserInfoBase> player = rewardContext().userInfo()) {
        player->setCash(player->cash() + quest.rewardCash());
        player->setExperience(player->experience() + quest.rewardExperience());
        player->setFavorAmount(player->favorAmount() + quest.rewardFavorPoints());
        player->setFood(player->food() + quest.rewardFood());
    }
    if (quest.rewardUnlockItemId() != 0) applyUnlockItem(quest.rewardUnlockItemId());
    if (quest.rewardUnlockCraftId() != 0)
        if (Ref<CraftBase> craft = CraftBase::loadById(quest.rewardUnlockCraftId()); craft && !craft->isUnlocked()) craft->unlock();
    if (quest.rewardUnlockExpansionId() != 0) {
        Ref<Dictionary> expansions = rewardContext().expansions();
        Ref<Expansion> expansion = expansions ? expansions->objectForKey(key(quest.rewardUnlockExpansionId())).as<Expansion>() : Ref<Expansion>();
        if (expansion && !expansion->isUnlocked()) expansion->unlock();
    }
}

void VannicQuestManager::awardUserForCompletingQuest(QuestBase& quest) {
    payCurrenciesAndUnlocks(quest);
    if (quest.rewardItemId() == 0) return;
    Ref<ItemBase> item = ItemBase::loadById(quest.rewardItemId());
    if (!item) {
        LOG_DIAG("Quests: quest %d rewards item %d, which does not exist", quest.questId(), quest.rewardItemId());
        return;
    }
    awardItemToUserForCompletingQuest(*item, quest.rewardItemQuantity() > 0 ? quest.rewardItemQuantity() : 1);
}

void VannicQuestManager::awardItemToUserForCompletingQuest(const ItemBase& item, int32_t quantity) {
    if (item.rewardType() == 22) {
        rewardBoards().placeCitizenOnBoard(item.id());
    } else if (item.rewardType() == 17) {
        if (Ref<UserInfoBase> player = rewardContext().userInfo()) player->addToEnergy(int64_t{item.rewardValue()} * quantity, true, true);
    } else {
        rewardBoards().storeItem(item.id(), quantity);
        // Counted for gain-item tasks in the next update, once the completion has finished.
        // A timer of its own (a unique instance): a second reward in the same update does
        // not replace this one's report.
        Ref<Dictionary> reward = Dictionary::mutableWith({{"itemId", item.id()}, {"quantity", quantity}});
        GameControllerBase::instance().addGameLoopWithTimedSelector(
            GameLoopTimerSelector::timerSelectorWithTarget(this, "gainItem:", 0, Array::with({Value(reward)}), 0), true);
    }
}

void VannicQuestManager::gainItemReport(const Ref<Dictionary>& reward) {
    if (!reward) return;
    // An unknown id would count for every gain-item task.
    if (Ref<ItemBase> item = ItemBase::loadById(reward->intForKey("itemId"))) gainItem(item.get(), reward->intForKey("quantity"));
}

void VannicQuestManager::applyUnlockItem(int32_t itemId) {
    if (Ref<ItemBase> item = ItemBase::loadById(itemId); item && !item->isUnlocked()) item->forceUnlock();
}

// ---------------------------------------------------------------- expired quests

bool VannicQuestManager::canBuyRewardsForExpiredQuest(const QuestBase& quest) const {
    Ref<QuestBase> last = quest.finalChainQuest();
    if (!last || (last->expirationView() && last->expirationView()->boolForKey("skipReward"))) return false;
    for (int32_t reward : {last->rewardCash(), last->rewardExperience(), last->rewardFavorPoints(), last->rewardFood(), last->rewardItemId(),
                           last->rewardUnlockItemId(), last->rewardUnlockCraftId(), last->rewardUnlockExpansionId()})
        if (reward >= 1) return true;
    return false;
}

bool VannicQuestManager::buyQuestReward(QuestBase& quest) {
    Ref<QuestBase> last = quest.finalChainQuest();
    const int64_t cost = last ? last->expirationRewardFavorCost() : 0;
    Ref<Array> ids = Array::with({Value(last ? last->questId() : 0), Value(last ? last->rewardItemId() : 0)});
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kBuyExpiredRewardAction, cost, kPremium, ids, 1)) return false;
    if (Ref<UserInfoBase> player = rewardContext().userInfo()) player->adjustFavorAmount(cost);
    if (last) awardUserForCompletingQuest(*last);
    return true;
}

// ---------------------------------------------------------------- paying toward a task

void VannicQuestManager::spendCash(int64_t coins, int32_t questId, int32_t taskIndex) {
    // Negative coins would lower the progress and hand coins out.
    if (coins < 0) return;
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    Ref<QuestTaskBase> task = quest ? quest->taskAtIndex(taskIndex) : Ref<QuestTaskBase>();
    Ref<UserInfoBase> player = rewardContext().userInfo();
    if (!task || !player) return;
    const int64_t progress = std::max<int64_t>(progressForTask(*task), 0);
    const int64_t remaining = std::max<int64_t>(task->value() - progress, 0);
    const int64_t spent = std::min(coins, remaining);
    Ref<Array> ids = Array::with({Value(task->questId()), Value(task->taskType())});
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kSpendCashAction, spent, kCoins, ids, 1)) return;
    if (!setProgress(progress + spent, *task, true, 1)) return;
    rewardBoards().flushCachedQuantityChangesIfNecessary(spent);
    player->setCash(player->cash() - spent);
    postNotificationWithProgressedQuestTasks(Array::with({Value(task)}).get());
}

void VannicQuestManager::spendItem(const Ref<ItemBase>& item, int32_t questId, int32_t taskIndex) {
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    Ref<QuestTaskBase> task = quest ? quest->taskAtIndex(taskIndex) : Ref<QuestTaskBase>();
    Ref<UserInfoBase> player = rewardContext().userInfo();
    if (!task || !item || !player) return;
    Ref<Dictionary> stored = rewardContext().storedItems();
    const Value record = stored ? stored->objectForKey(key(item->id())) : Value();
    const int64_t held = record.object() ? valueForKey(*record.object(), "count").longLongValue() : 0;
    if (held <= 0) return;
    const int64_t progress = progressForTask(*task);
    const int64_t target = task->value();
    const int64_t handedIn = progress + held < target ? held : target - progress;
    // A task already at its value takes nothing (a quantity of 0 or less would add items).
    if (handedIn > 0 && setProgress(progress + handedIn, *task, true, 1)) {
        player->unstoreItem(item->id(), handedIn);
        postNotificationWithProgressedQuestTasks(Array::with({Value(task)}).get());
    }
    refreshTasks();
}

void VannicQuestManager::skipTask(QuestTaskBase& task) {
    const bool wasSkipped = isSkippedTask(task);
    QuestManagerBase::skipTask(task);
    // The reward comes with a skip that happened, not with a refused one.
    if (wasSkipped || !isSkippedTask(task)) return;
    const int32_t itemId = task.skipRewardItemId();
    const int64_t quantity = task.skipRewardItemQuantity();
    if (itemId <= 0 || quantity <= 0) return;
    const int64_t held = rewardBoards().numberOfItemsInStorage(itemId);
    if (held < quantity) rewardBoards().storeItem(itemId, quantity - held);
}

// ---------------------------------------------------------------- clearing and starting

void VannicQuestManager::wipeQuestProgress(int32_t questId, bool addToCompleted) {
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    if (!quest || !(quest->isSubQuest() || quest->isStageEventQuest())) return;
    Ref<UserInfoBase> player = rewardContext().userInfo();
    const String questKey = key(questId);
    if (isQuestStarted(*quest)) {
        questProgressMap()->removeObjectForKey(questKey);
        if (currentQuests()) currentQuests()->removeObject(Value(quest));
        if (completedQuests()) completedQuests()->addObject(Value(quest));
        if (player) {
            player->completedQuestIds()->addObject(Value(questId));
            player->questProgressMap()->removeObjectForKey(questKey);
        }
    }
    if (!addToCompleted && isCompletedQuest(*quest)) {
        completedQuests()->removeObject(Value(quest));
        if (player) removeQuestId(player->completedQuestIds().get(), questId);
    }
}

void VannicQuestManager::questProducerStartQuest(int32_t questId, int32_t startTime) {
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    if (!quest || !quest->isSubQuest() || (isQuestStarted(*quest) && !quest->isExpired())) return;
    if (isCompletedQuest(*quest)) {
        completedQuests()->removeObject(Value(quest));
        if (Ref<UserInfoBase> player = rewardContext().userInfo()) removeQuestId(player->completedQuestIds().get(), questId);
    }
    startQuest(*quest, startTime, false);
}

// ---------------------------------------------------------------- rules

bool VannicQuestManager::isTutorialMode() const {
    if (QuestManagerBase::isTutorialMode()) return true;
    if (performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "isUserInTutorial").boolValue()) return true;
    Ref<Array> roots = QuestBase::rootQuests();
    return std::any_of(roots->begin(), roots->end(), [this](const Value& element) {
        const QuestBase* quest = element.ptr<QuestBase>();
        return quest && quest->isTutorial() && !isCompletedQuest(*quest);
    });
}

void VannicQuestManager::delayedQuestCompletion(const Ref<QuestBase>& quest) {
    if (!quest || isCompletedQuest(*quest)) return;
    const int32_t kind = quest->customType();
    if ((kind == 5 || kind == 6) && quest->illustrationViews() && !quest->illustrationViews()->isEmpty())
        GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(quest);
    QuestManagerBase::delayedQuestCompletion(quest);
}

void VannicQuestManager::sortQuestMenuQuests(Array& quests) {
    quests.sortUsingComparator([](const Value& a, const Value& b) {
        const QuestBase* first = a.ptr<QuestBase>();
        const QuestBase* second = b.ptr<QuestBase>();
        return first && second ? first->compareByLastTouched(*second) : 0;
    });
}

Ref<Set> VannicQuestManager::currentMissionIds() const {
    Ref<Set> ids = Set::mutableSet();
    Ref<Array> tasks = incompleteTasksForType(181);
    for (const Value& element : *tasks)
        for (const Dictionary* criterion : element.ptr<QuestTaskBase>()->criteriaEntries())
            if (const int64_t id = criterion->longLongForKey("itemId"); id > 0) {
                ids->addObject(Value(static_cast<long long>(id)));
                break;
            }
    return ids;
}
