// The progress hooks: the generic operations and the per-action hooks built on them.

#include "vannic/framework/Quests/VannicQuestManager.h"

#include <string_view>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(VannicQuestManager)
METHOD("gainItem:", &VannicQuestManager::gainItemReport)
METHOD("spendCash:questId:taskIndex:", &VannicQuestManager::spendCash)
METHOD("spendItem:questId:taskIndex:", &VannicQuestManager::spendItem)
END_METHODS

namespace {
GameContextBase& hookContext() { return GameContextBase::instance(); }

int32_t versionOf(const Ref<ModelObject>& board) {
    const auto* typed = dynamic_cast<const BoardBase*>(board.get());
    return typed ? typed->boardVersion() : 0;
}

// Whether ";<id>" is one of the counted ids of a tracking string.
bool tracks(std::string_view tracking, std::string_view id) {
    size_t start = 0;
    while (start <= tracking.size()) {
        const size_t end = std::min(tracking.find(';', start), tracking.size());
        if (tracking.substr(start, end - start) == id) return true;
        start = end + 1;
    }
    return false;
}

template <class Each>
Ref<Array> eachOpenTask(const VannicQuestManager& manager, int32_t taskType, Each&& each) {
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = manager.incompleteTasksForType(taskType);
    for (const Value& element : *tasks)
        if (each(*element.ptr<QuestTaskBase>())) progressed->addObject(element);
    return progressed;
}
}  // namespace

VannicQuestManager& VannicQuestManager::shared() {
    if (auto* manager = dynamic_cast<VannicQuestManager*>(&instance())) return *manager;
    // A game that installed a bare base manager has no current quests for actions to move.
    static Ref<VannicQuestManager> idle = [] {
        LOG_DIAG("Quests: the shared quest manager counts no actions; they are ignored");
        return make<VannicQuestManager>();
    }();
    return *idle;
}

bool VannicQuestManager::setProgress(int64_t progress, QuestTaskBase& task, bool startQuestIfNeeded, int32_t mode,
                                     bool forceCompleteQuest) {
    Ref<QuestBase> quest = task.quest();
    if (quest && quest->boardVersion() >= 1) {
        const int32_t boardVersion = versionOf(hookContext().board());
        if (boardVersion != 0 && boardVersion != quest->boardVersion()) return false;
    }
    return QuestManagerBase::setProgress(progress, task, startQuestIfNeeded, mode, forceCompleteQuest);
}

// ---------------------------------------------------------------- generic operations

Ref<Array> VannicQuestManager::incrementTasksOfType(int32_t taskType, const ItemBase* item, int64_t value) {
    Ref<ItemBase> normal = quests_detail::unrotated(item);
    Ref<Array> progressed = eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return (!normal || task.criteriaMatchesItem(normal.get(), false)) && incrementProgress(value, task);
    });
    GameScreenServices::instance().questTaskIncremented(taskType, normal.get(), value);
    postNotificationWithProgressedQuestTasks(progressed.get());
    return progressed;
}

void VannicQuestManager::incrementTasksOfTypeWithIntegerId(int32_t taskType, int64_t id, int32_t value) {
    Ref<Array> progressed = eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(id) && incrementProgress(value, task);
    });
    GameScreenServices::instance().questTaskIncremented(taskType, ItemBase::loadById(id).get(), value);
    postNotificationWithProgressedQuestTasks(progressed.get());
}

Ref<Array> VannicQuestManager::incrementTasksOfTypeWithRating(int32_t taskType, int32_t progress, int32_t rating) {
    Ref<Array> progressed = eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return task.isAtLeastRating(rating) && incrementProgress(progress, task);
    });
    GameScreenServices::instance().questTaskIncremented(taskType, nullptr, progress);
    postNotificationWithProgressedQuestTasks(progressed.get());
    return progressed;
}

void VannicQuestManager::incrementTasksOfTypeWithVictimLevel(int32_t taskType, int32_t victimLevel) {
    Ref<UserInfoBase> player = hookContext().userInfo();
    const int64_t level = player ? player->level() : 0;
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return victimLevel >= level + task.delta() && incrementProgress(1, task);
    }).get());
}

Ref<Array> VannicQuestManager::setTasksOfType(int32_t taskType, const ItemBase* item, int64_t value, bool startQuestIfNeeded) {
    Ref<ItemBase> normal = quests_detail::unrotated(item);
    Ref<Array> progressed = eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return (!normal || task.criteriaMatchesItem(normal.get(), false)) && progressForTask(task) != value &&
               setProgress(value, task, startQuestIfNeeded, 3);
    });
    postNotificationWithProgressedQuestTasks(progressed.get());
    return progressed;
}

void VannicQuestManager::setTasksOfTypeWithIntegerId(int32_t taskType, int64_t id, int32_t value) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(id) && setProgress(value, task);
    }).get());
}

void VannicQuestManager::stepTasksOfType(int32_t taskType, bool startQuestIfNeeded, int32_t mode) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return setProgress(progressForTask(task) + 1, task, startQuestIfNeeded, mode);
    }).get());
}

void VannicQuestManager::raiseTasksById(int32_t taskType, int64_t id, int64_t value) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, taskType, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(id) && progressForTask(task) < value && setProgress(value, task, false, 3);
    }).get());
}

// ---------------------------------------------------------------- hooks by item

void VannicQuestManager::gainItem(const ItemBase* item, int64_t quantity) {
    incrementTasksOfType(10, item, quantity);
    haveOnBoardCompleteItem(item);
    haveItem(item);
}

void VannicQuestManager::harvestContract(const ItemBase* item) {
    incrementTasksOfType(21, item, 1);
    harvestContractUnique(item);
}

void VannicQuestManager::waterItemForProfile(const ItemBase* item, const Object* profile) {
    if (!profile) return;
    Ref<UserInfoBase> player = hookContext().userInfo();
    if (player && player->isNeighborProfile(*profile)) waterNeighborItem(item);
    waterItem(item);
}

void VannicQuestManager::finishBreeding(const ItemBase* item) {
    if (!item) return;
    incrementTasksOfType(142, item, 1);
    gainItem(item, 1);
}

void VannicQuestManager::finishCrossbreeding(const ItemBase* item) {
    if (!item) return;
    incrementTasksOfType(144, item, 1);
    gainItem(item, 1);
}

void VannicQuestManager::crossBreed(const ItemBase* parent1, const ItemBase* parent2) {
    incrementTasksOfType(145, parent1, 1);
    incrementTasksOfType(145, parent2, 1);
}

void VannicQuestManager::consumeFoodForCitizenItem(int64_t food, const ItemBase* item) {
    incrementTasksOfType(201, item, food);
    incrementTasksOfType(202, item, food);
}

void VannicQuestManager::sellItem(const ItemBase* item, int64_t quantity) {
    incrementTasksOfType(420, item, quantity);
    haveItem(item);
}

void VannicQuestManager::buyItem(const ItemBase* item, int64_t quantity) {
    incrementTasksOfType(421, item, quantity);
    haveOnBoardCompleteItem(item);
    haveItem(item);
}

void VannicQuestManager::visitProfile(const Object* profile) {
    if (!profile || versionOf(hookContext().foreignBoard()) != 1) return;
    Ref<UserInfoBase> player = hookContext().userInfo();
    if (player && player->isNeighborProfile(*profile))
        visitNeighbor(valueForKey(*profile, "profileId").string());
    else
        visitCommunity();
}

// ---------------------------------------------------------------- hooks by id

void VannicQuestManager::expandBlock(int64_t expansionId) {
    incrementTasksOfTypeWithIntegerId(81, expansionId, 1);
    updateHaveExpansion();
}

void VannicQuestManager::tapOnItem(int64_t itemId) { incrementTasksOfTypeWithIntegerId(260, ItemBase::unrotatedItemIdForItemId(itemId), 1); }

// ---------------------------------------------------------------- hooks with their own rules

void VannicQuestManager::harvestContractUnique(const ItemBase* item) {
    if (!item) return;
    const String id = format("%d", item->id());
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 23, [&](QuestTaskBase& task) {
        const String tracking = trackingForTask(task).string();
        if (tracks(tracking.view(), id.view())) return false;
        setTracking(Value(String(tracking.str() + ";" + id.str())), task);
        return incrementProgress(1, task);
    }).get());
}

void VannicQuestManager::visitNeighbor(const String& profileId) {
    if (profileId.isEmpty()) return;
    const std::string_view whole = profileId.view();
    const String id(std::string(whole.substr(0, whole.find('/'))));
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 40, [&](QuestTaskBase& task) {
        const String tracking = trackingForTask(task).string();
        if (tracks(tracking.view(), id.view())) return false;
        setTracking(Value(String(tracking.str() + ";" + id.str())), task);
        return incrementProgress(1, task);
    }).get());
}

void VannicQuestManager::updateBoardRating(const Array* ratings) {
    Ref<Array> tasks = incompleteTasksForType(71);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        // Without criteria the task follows the overall star; a negative category names none.
        const std::vector<const Dictionary*> criteria = task.criteriaEntries();
        const int64_t category = criteria.empty() ? 0 : criteria.front()->longLongForKey("category");
        const bool inside = ratings && category >= 0 && static_cast<uint64_t>(category) < ratings->count();
        setProgress(inside ? ratings->objectAtIndex(static_cast<size_t>(category)).longLongValue() : 0, task, true, 3);
    }
}

void VannicQuestManager::completeEvolution(const ItemBase* item, int32_t level) {
    Ref<ItemBase> normal = quests_detail::unrotated(item);
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 195, [&](QuestTaskBase& task) {
        return (!normal || task.criteriaMatchesItem(normal.get(), level)) && setProgress(progressForTask(task) + 1, task, true, 3);
    }).get());
}

void VannicQuestManager::haveHappiness(int64_t happiness) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 197, [&](QuestTaskBase& task) {
        return progressForTask(task) < happiness && setProgress(happiness, task, true, 1);
    }).get());
}

void VannicQuestManager::spawnMonster(int64_t monsterId, bool notifyServer) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 251, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(monsterId) && setProgress(progressForTask(task) + 1, task, true, notifyServer ? 1 : 3);
    }).get());
}

void VannicQuestManager::haveSkill(int64_t skillId, const String& criteriaName, int32_t criteriaValue) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 302, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(skillId, criteriaName, criteriaValue) && progressForTask(task) != 1 &&
               setProgress(1, task, false, 3);
    }).get());
}

void VannicQuestManager::unlockScene(int64_t sceneId) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 316, [&](QuestTaskBase& task) {
        return task.criteriaMatchesMissionId(sceneId) && setProgress(1, task, true, 1);
    }).get());
}

void VannicQuestManager::gachaMachineSpun(int32_t boxId) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 432, [&](QuestTaskBase& task) {
        return task.criteriaMatchesBoxId(boxId) && setProgress(progressForTask(task) + 1, task, true, 3);
    }).get());
}

void VannicQuestManager::submitTrainOrder(int64_t orderId, double completion) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 451, [&](QuestTaskBase& task) {
        const std::vector<const Dictionary*> criteria = task.criteriaEntries();
        const bool passes = criteria.empty() || std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
                                const int64_t itemId = criterion->longLongForKey("itemId");
                                const double exact = criterion->doubleForKey("exact");
                                return (itemId == 0 || itemId == orderId) && (exact == 0 || exact <= completion);
                            });
        return passes && setProgress(progressForTask(task) + 1, task, true, 3);
    }).get());
}

void VannicQuestManager::startTrainOrder(int64_t orderId) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 453, [&](QuestTaskBase& task) {
        const std::vector<const Dictionary*> criteria = task.criteriaEntries();
        const bool passes = criteria.empty() || std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
                                const int64_t itemId = criterion->longLongForKey("itemId");
                                return itemId == 0 || itemId == orderId;
                            });
        return passes && setProgress(progressForTask(task) + 1, task, true, 3);
    }).get());
}

void VannicQuestManager::haveDonatedTroops(int64_t itemId, int64_t quantity) {
    if (quantity == 0) return;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 482, [&](QuestTaskBase& task) {
        return task.criteriaMatchesItem(item.get(), true) && setProgress(progressForTask(task) + quantity, task, false, 1);
    }).get());
}

void VannicQuestManager::completeBattleLevel(int64_t levelId) {
    postNotificationWithProgressedQuestTasks(eachOpenTask(*this, 850, [&](QuestTaskBase& task) {
        return progressForTask(task) != levelId && setProgress(levelId, task, false, 3);
    }).get());
}
