#include "vannic/framework/Achievements/AchievementUtil.h"

#include <string>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
constexpr int64_t kUniqueItemsStat = 817, kCitizensStat = 809, kCitizenKindsStat = 810;

Ref<Dictionary> statEntry(int64_t stat) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    Ref<Dictionary> state = player ? Ref<Dictionary>(player->savedState()) : Ref<Dictionary>();
    Ref<Dictionary> stats = state ? state->dictionaryForKey("stats") : Ref<Dictionary>();
    return stats ? stats->dictionaryForKey(std::to_string(stat)) : Ref<Dictionary>();
}

void addToStat(int64_t stat, int64_t diff, const std::string& subKey) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    Mutable<Dictionary> state = player->savedState();
    if (!state) return;
    Ref<Dictionary> stats = state->dictionaryForKey("stats");
    if (!stats || !stats->isMutable()) {
        stats = stats ? stats->mutableCopy() : Dictionary::mutableDictionary();
        state->setObject(Value(stats), Value("stats"));
    }
    const std::string key = std::to_string(stat);
    Ref<Dictionary> entry = stats->dictionaryForKey(key);
    // A copy goes back, so a reader holding the old entry never sees it change.
    Ref<Dictionary> counts = entry ? entry->mutableCopy() : Dictionary::mutableDictionary();
    counts->setObject(Value(MathUtil::saturatingAdd(counts->longLongForKey(subKey), diff)), Value(subKey));
    stats->setObject(Value(counts), Value(key));
    NotificationCenter::defaultCenter().post(AchievementUtil::kChangedNotification);
}

bool itemAdmitted(const ItemBase& item, int32_t category, int32_t subcategory) {
    if (category != 0) return item.category() == category && (subcategory == 0 || item.subcategory() == subcategory);
    return item.subcategory() == subcategory;
}

QuestTaskBase* firstTask(const QuestBase& quest) {
    const std::vector<QuestTaskBase*> tasks = quest.taskList();
    return tasks.empty() ? nullptr : tasks.front();
}

// Calls back with each current achievement quest whose first task is done; stops on NO.
template <class Visit>
void forEachCollectable(Visit&& visit) {
    Ref<Set> current = QuestManagerBase::instance().currentQuestsWithCustomType(AchievementUtil::kAchievementQuestType);
    if (!current) return;
    for (const Set::Entry& element : *current) {
        const QuestBase* quest = element.key.ptr<QuestBase>();
        QuestTaskBase* task = quest ? firstTask(*quest) : nullptr;
        if (task && AchievementUtil::achievementProgressForTask(*task) >= task->value() && !visit()) return;
    }
}
}  // namespace

void AchievementUtil::updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) {
    Ref<ItemBase> base = item ? item->upgradeChainBaseItem() : Ref<ItemBase>();
    updateUserStat(stat, diff, base ? ItemBase::unrotatedItemIdForItemId(base->id()) : 0);
}

void AchievementUtil::updateUserStat(int64_t stat, int64_t diff, int64_t subKey) {
    addToStat(stat, diff, subKey == 0 ? std::string("none") : std::to_string(subKey));
}

bool AchievementUtil::hasAnyForStat(int64_t stat) {
    Ref<Dictionary> entry = statEntry(stat);
    return entry && !entry->isEmpty();
}

int64_t AchievementUtil::valueForStat(int64_t stat, const Dictionary* criteria) {
    Ref<Dictionary> entry = statEntry(stat);
    if (!entry) return 0;
    const int64_t itemId = criteria ? criteria->longLongForKey("itemId") : 0;
    const int32_t category = criteria ? criteria->intForKey("category") : 0;
    const int32_t subcategory = criteria ? criteria->intForKey("subcategory") : 0;
    if (itemId != 0) return entry->longLongForKey(std::to_string(itemId));
    int64_t sum = 0;
    for (const Dictionary::Entry& count : *entry) {
        if (category != 0 || subcategory != 0) {
            // Sub-keys that name no item ("none", subcategory numbers) count nothing here.
            Ref<ItemBase> item = ItemBase::loadById(count.key.longLongValue());
            if (!item || !itemAdmitted(*item, category, subcategory)) continue;
        }
        sum = MathUtil::saturatingAdd(sum, count.value.longLongValue());
    }
    return sum;
}

int64_t AchievementUtil::achievementProgressForTask(const QuestTaskBase& task) {
    const int32_t type = task.taskType();
    if (type == kUniqueItemsStat) return valueForUniqueCount(task);
    if (type == kCitizensStat || type == kCitizenKindsStat) return valueForCitizen(task);
    const std::vector<const Dictionary*> criteria = task.criteriaEntries();
    if (criteria.empty()) return valueForStat(type, nullptr);
    int64_t sum = 0;
    for (const Dictionary* criterion : criteria) sum = MathUtil::saturatingAdd(sum, valueForStat(type, criterion));
    return sum;
}

int64_t AchievementUtil::valueForUniqueCount(const QuestTaskBase& task) {
    if (task.criteriaEntries().empty()) return 0;
    Ref<Dictionary> owned = BoardManagerBase::instance().onAndOffBoardItemCounts();
    if (!owned) return 0;
    int64_t count = 0;
    for (const Dictionary::Entry& entry : *owned)
        if (Ref<ItemBase> item = ItemBase::loadById(entry.key.longLongValue()); item && task.criteriaMatchesItem(item.get(), true)) ++count;
    return count;
}

int64_t AchievementUtil::valueForCitizen(const QuestTaskBase& task) {
    return VannicQuestManager::citizenCount(task, task.taskType() == kCitizenKindsStat);
}

bool AchievementUtil::hasQuestToCollect() {
    bool found = false;
    forEachCollectable([&] {
        found = true;
        return false;
    });
    return found;
}

int32_t AchievementUtil::numberOfAchievementsCollectable() {
    int32_t count = 0;
    forEachCollectable([&] {
        ++count;
        return true;
    });
    return count;
}
