// The recounts: "have" tasks set from what the player has now, the refresh that runs
// them all, and the game-data keys that run some of them.

#include <optional>
#include <unordered_set>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestItemCounts.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
using quests_detail::key;

GameContextBase& recountContext() { return GameContextBase::instance(); }
BoardManagerBase& boards() { return BoardManagerBase::instance(); }

Ref<BoardBase> homeBoard() { return cast<BoardBase>(recountContext().board()); }

// All tasks of the types, in the order of the types.
Ref<Array> allTasksForTypes(const QuestManagerBase& manager, std::initializer_list<int32_t> types) {
    Ref<Array> tasks = Array::mutableArray();
    for (int32_t type : types) tasks->addObjectsFromArray(manager.allTasksForType(type).get());
    return tasks;
}

// A type-17 task counts kinds, the others the items themselves.
int64_t matchingCount(const QuestTaskBase& task, const QuestItemCounts& counts) {
    const std::vector<uint32_t> matched = task.matchingEntries(counts, true);
    if (task.taskType() == 17) return static_cast<int64_t>(matched.size());
    int64_t sum = 0;
    for (uint32_t index : matched) sum += counts.entries()[index].count;
    return sum;
}

// The first criterion's "itemId"; nil when the task has no criteria.
std::optional<int64_t> firstCriterionItemId(const QuestTaskBase& task) {
    const std::vector<const Dictionary*> criteria = task.criteriaEntries();
    if (criteria.empty()) return std::nullopt;
    return criteria.front()->longLongForKey("itemId");
}

// The game controller keeps no scene progress in this game: every answer is 0.
int64_t userProgress(int32_t /*taskType*/, int64_t /*option*/) { return 0; }
}  // namespace

// ---------------------------------------------------------------- items

void VannicQuestManager::haveItem(const ItemBase* item) {
    if (!item) return;
    Ref<ItemBase> normal = quests_detail::unrotated(item);
    Ref<Array> tasks = allTasksForTypes(*this, {11, 17, 19});
    if (tasks->isEmpty()) return;
    const QuestItemCounts counts(boards().onAndOffBoardItemCounts().get());
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (!task.criteriaMatchesItem(normal.get(), true)) continue;
        const int64_t sum = matchingCount(task, counts);
        const int64_t old = progressForTask(task);
        // Once reached, a type-19 progress stays.
        if (sum == old || (task.taskType() == 19 && old >= task.value())) continue;
        if (setProgress(sum, task, false, 3) && (sum > old || task.shouldUpdateForDecrement())) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::loseItem(const ItemBase* item, int64_t) {
    haveItem(item);
}

void VannicQuestManager::updateHaveItem() {
    Ref<Array> tasks = allTasksForTypes(*this, {11, 51, 17, 19});
    if (tasks->isEmpty()) return;
    Ref<Dictionary> owned = boards().onAndOffBoardItemCounts();
    const QuestItemCounts counts(owned.get());
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const int64_t sum = matchingCount(task, counts);
        const int64_t old = progressForTask(task);
        if (sum == old || (task.taskType() == 19 && old >= task.value())) continue;
        if (setProgress(sum, task, false, 2) && sum > old) progressed->addObject(element);
    }
    // Breeding tasks on one item complete once the player owns enough of it.
    for (int32_t type : {141, 142, 143, 144}) {
        Ref<Array> breeding = incompleteTasksForType(type);
        const int64_t enough = type >= 143 ? 1 : 3;
        for (const Value& element : *breeding) {
            QuestTaskBase& task = *element.ptr<QuestTaskBase>();
            const std::vector<const Dictionary*> criteria = task.criteriaEntries();
            if (criteria.size() != 1) continue;
            const int64_t itemId = criteria.front()->longLongForKey("itemId");
            if (itemId == 0 || !owned || owned->longLongForKey(key(itemId)) <= enough) continue;
            if (setProgress(targetForTask(task), task, false, 2)) progressed->addObject(element);
        }
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

namespace {
// Type 14 over the completed items on the board; with an item, only the tasks it matches.
void recountCompletedItems(VannicQuestManager& manager, const ItemBase* item, int32_t mode) {
    Ref<Array> tasks = manager.allTasksForType(14);
    if (tasks->isEmpty()) return;
    const QuestItemCounts counts(boards().onBoardCompletedItemCounts().get());
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (item && !task.criteriaMatchesItem(item, true)) continue;
        const int64_t sum = matchingCount(task, counts);
        const int64_t old = manager.progressForTask(task);
        if (sum != old && manager.setProgress(sum, task, false, mode) && sum > old) progressed->addObject(element);
    }
    manager.postNotificationWithProgressedQuestTasks(progressed.get());
}
}  // namespace

void VannicQuestManager::haveOnBoardCompleteItem(const ItemBase* item) {
    if (item) recountCompletedItems(*this, quests_detail::unrotated(item).get(), 3);
}

void VannicQuestManager::updateHaveOnBoardCompleteItem() { recountCompletedItems(*this, nullptr, 2); }

void VannicQuestManager::updateHaveCompletedUnitUpgrade() {
    Ref<Array> units = boards().allTrainableUnits();
    Ref<Array> tasks = incompleteTasksForType(18);
    if (!units || units->isEmpty() || tasks->isEmpty()) return;
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const bool upgraded = std::any_of(units->begin(), units->end(),
                                          [&](const Value& unit) { return task.criteriaMatchesItem(unit.ptr<ItemBase>(), true); });
        if (upgraded && setProgress(1, task, false, 1)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

// ---------------------------------------------------------------- citizens

void VannicQuestManager::updateCitizensAlreadyOnBoard() {
    Ref<Dictionary> byType = boards().numberOfCitizensForEachCitizenType();
    if (!byType || byType->isEmpty()) return;
    Ref<Array> tasks = allTasksForTypes(*this, {191, 142});
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const int64_t enough = task.taskType() == 191 ? 2 : 3;
        const std::vector<const Dictionary*> criteria = task.criteriaEntries();
        const int64_t value = std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
            return byType->longLongForKey(key(criterion->longLongForKey("itemId"))) >= enough;
        });
        if (value != progressForTask(task) && setProgress(value, task, false, 3)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

int64_t VannicQuestManager::citizenCount(const QuestTaskBase& task) const {
    Ref<BoardBase> board = homeBoard();
    if (!board || !board->citizens()) return 0;
    int64_t count = 0;
    std::unordered_set<int32_t> kinds;
    for (const Dictionary::Entry& entry : *board->citizens()) {
        CitizenBase* citizen = entry.value.ptr<CitizenBase>();
        if (!citizen) continue;
        const int32_t level = performSelector(citizen, "level").intValue();
        if (!task.criteriaMatchesItem(ItemBase::loadById(citizen->itemId()).get(), level)) continue;
        if (task.taskType() == 193)
            ++count;
        else if (kinds.insert(citizen->itemId()).second)
            ++count;
    }
    return count;
}

void VannicQuestManager::updateHaveCitizen() {
    Ref<Array> tasks = allTasksForTypes(*this, {193, 198});
    if (tasks->isEmpty()) return;
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const int64_t count = citizenCount(task);
        const int64_t old = progressForTask(task);
        if (count != old && setProgress(count, task, false, 2) && count > old) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::haveCitizen(const ItemBase* item, int32_t level) {
    if (!item) return;
    Ref<ItemBase> normal = quests_detail::unrotated(item);
    Ref<Array> tasks = allTasksForTypes(*this, {193, 198});
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (!task.criteriaMatchesItem(normal.get(), level)) continue;
        const int64_t count = citizenCount(task);
        if (count != progressForTask(task) && setProgress(count, task, false, 3)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::updateCitizenAtLevel(int32_t level, const ItemBase* item) {
    haveCitizen(item, level);
}

// ---------------------------------------------------------------- board

void VannicQuestManager::updateHaveExpansion() {
    Ref<Array> tasks = allTasksForType(82);
    Ref<BoardBase> board = homeBoard();
    if (tasks->isEmpty() || !board) return;
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        for (const Dictionary* criterion : task.criteriaEntries()) {
            const int64_t id = criterion->longLongForKey("itemId");
            Ref<UserExpansion> owned = id > 0 ? board->userExpansion(id) : Ref<UserExpansion>();
            if (!owned || !owned->isComplete()) continue;
            if (setProgress(1, task, false, 2)) progressed->addObject(element);
            break;
        }
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::haveExpansion() {
    Ref<BoardBase> board = homeBoard();
    if (!recountContext().isCurrentBoardHome() || !board) return;
    if (!board->nextExpansion()) autoCompleteBlockExpansionQuests();
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = incompleteTasksForType(80);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const std::optional<int64_t> itemId = firstCriterionItemId(task);
        Ref<ItemBase> size = itemId ? ItemBase::loadById(*itemId) : Ref<ItemBase>();
        if (size && size->rewardType() == 1 && size->rewardValue() <= board->width() && size->rewardValue2() <= board->height() &&
            setProgress(1, task, false, 1))
            progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::autoCompleteBlockExpansionQuests() {
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = allTasksForType(81);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (setProgress(targetForTask(task), task, false, 1)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::autoCompleteUpgradeQuests() {
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = allTasksForType(13);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const std::optional<int64_t> itemId = firstCriterionItemId(task);
        Ref<ItemBase> item = itemId && *itemId > 0 ? ItemBase::loadById(*itemId) : Ref<ItemBase>();
        if (item && item->isAnimal() && !item->isItemUpgradeAvailable() && setProgress(targetForTask(task), task, false, 1))
            progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::updateHaveHappiness() {
    if (Ref<BoardBase> board = homeBoard()) haveHappiness(board->happiness());
}

void VannicQuestManager::updateFoliageItem() {
    Ref<Array> tasks = incompleteTasksForType(426);
    Ref<Dictionary> defaults = boards().numberOfDefaultFoliage();
    if (tasks->isEmpty() || !defaults) return;
    Ref<Dictionary> onBoard = boards().onBoardItemCounts();
    Ref<Array> progressed = Array::mutableArray();
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        int64_t sum = 0;
        for (const Dictionary* criterion : task.criteriaEntries()) {
            const String itemKey = key(criterion->longLongForKey("itemId"));
            if (!defaults->containsKey(itemKey)) continue;
            const int64_t cleared = defaults->longLongForKey(itemKey) - (onBoard ? onBoard->longLongForKey(itemKey) : 0);
            if (cleared > 0) sum += cleared;
        }
        if (sum > progressForTask(task) && setProgress(sum, task, false, 2)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

// ---------------------------------------------------------------- scenes and avatar

void VannicQuestManager::updateSceneProgress() {
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = allTasksForTypes(*this, {311, 312, 314, 313, 316});
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        int64_t id = 0;
        if (task.taskType() != 313) {
            const std::optional<int64_t> itemId = firstCriterionItemId(task);
            if (!itemId || *itemId <= 0) continue;
            id = *itemId;
        }
        const int64_t value = userProgress(task.taskType(), id);
        if (value > progressForTask(task) && setProgress(value, task, true, 1)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::haveTotalMastery() {
    const int64_t mastery = userProgress(313, 0);
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = incompleteTasksForType(313);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (progressForTask(task) < mastery && setProgress(mastery, task, false, 3)) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::updateAvatarStyle() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    Ref<Dictionary> saved = player ? player->savedState() : Ref<Dictionary>();
    const int32_t style = saved ? saved->intForKey("avatarStyle") : 0;
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = incompleteTasksForType(300);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        if (task.criteriaMatchesMissionId(0, "level", style) && progressForTask(task) != 1 && setProgress(1, task, false, 3))
            progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

// ---------------------------------------------------------------- the player

void VannicQuestManager::haveUserXP() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (player) setTasksOfType(63, nullptr, player->experience(), false);
}

void VannicQuestManager::haveUserLevel() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (player) setTasksOfType(64, nullptr, player->level(), false);
}

void VannicQuestManager::havePopulation() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (player) setTasksOfType(196, nullptr, player->population(), false);
}

void VannicQuestManager::haveNeighbors() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (!player) return;
    const int64_t neighbors = int64_t{player->groupSize()} - 1;
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = incompleteTasksForType(110);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const int64_t old = progressForTask(task);
        if (neighbors != old && setProgress(neighbors, task, false, 1) && neighbors > old) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::haveJoinedClan() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (!player || player->clanId() == 0) return;
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = allTasksForType(479);
    for (const Value& element : *tasks)
        if (setProgress(1, *element.ptr<QuestTaskBase>(), false, 2)) progressed->addObject(element);
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::haveTrophies() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    if (!player) return;
    const int64_t trophies = player->trophies();
    Ref<Array> progressed = Array::mutableArray();
    Ref<Array> tasks = incompleteTasksForType(70);
    for (const Value& element : *tasks) {
        QuestTaskBase& task = *element.ptr<QuestTaskBase>();
        const int64_t old = progressForTask(task);
        if (trophies > old && setProgress(trophies, task, false, 2) && old != 0) progressed->addObject(element);
    }
    postNotificationWithProgressedQuestTasks(progressed.get());
}

void VannicQuestManager::refreshUserInfo() {
    Ref<UserInfoBase> player = recountContext().userInfo();
    Ref<Array> progressed = Array::mutableArray();
    auto complete = [&](int32_t type, bool when) {
        if (!when) return;
        Ref<Array> tasks = incompleteTasksForType(type);
        for (const Value& element : *tasks)
            if (setProgress(1, *element.ptr<QuestTaskBase>(), false, 1)) progressed->addObject(element);
    };
    complete(61, player && !player->accountName().isEmpty());
    complete(60, player && !player->name().isEmpty());
    complete(62, SocialServices::instance().facebookIsConnected());
    postNotificationWithProgressedQuestTasks(progressed.get());
    haveUserXP();
    haveUserLevel();
}

void VannicQuestManager::levelUp() {
    haveUserLevel();
    QuestManagerBase::levelUp();
}

// ---------------------------------------------------------------- refresh

void VannicQuestManager::refreshTasks() {
    updateCitizensAlreadyOnBoard();
    updateHaveOnBoardCompleteItem();
    updateHaveCompletedUnitUpgrade();
    havePopulation();
    haveNeighbors();
    haveJoinedClan();
    haveTrophies();
    haveExpansion();
    updateHaveItem();
    updateHaveExpansion();
    updateHaveHappiness();
    updateHaveCitizen();
    autoCompleteUpgradeQuests();
    refreshUserInfo();
    updateSceneProgress();
    updateFoliageItem();
    QuestManagerBase::refreshTasks();
}

void VannicQuestManager::gameDataDidUpdate(const String& key) {
    QuestManagerBase::gameDataDidUpdate(key);
    setInGameDataDidUpdate(true);
    if (key == "userInfo" || key == "quests") {
        start();
        updateGiftQuests();
        updateUserNameQuests();
        updateQ7IDQuests();
        updateHaveExpansion();
        updateSceneProgress();
    } else if (key == "groupMembers") {
        haveNeighbors();
    } else if (key == "storedItems") {
        updateHaveItem();
    }
    setInGameDataDidUpdate(false);
}
