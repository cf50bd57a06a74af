#include "vannic/framework/Achievements/AchievementUtil.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/QuestItemCounts.h"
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

// What the computed progresses read, gathered once for a walk over many quests: the owned
// items indexed, and the home board's citizens grouped by kind and level.
class ProgressSources {
public:
    const QuestItemCounts& owned() {
        if (!owned_) owned_.emplace(BoardManagerBase::instance().onAndOffBoardItemCounts().get());
        return *owned_;
    }
    struct CitizenGroup {
        Ref<ItemBase> item;
        int32_t itemId = 0;
        int32_t level = 0;
        int64_t count = 0;
    };
    const std::vector<CitizenGroup>& citizens() {
        if (citizens_) return *citizens_;
        citizens_.emplace();
        Ref<BoardBase> board = cast<BoardBase>(GameContextBase::instance().board());
        if (!board || !board->citizens()) return *citizens_;
        std::map<std::pair<int32_t, int32_t>, size_t> index;
        for (const Dictionary::Entry& entry : *board->citizens()) {
            CitizenBase* citizen = entry.value.ptr<CitizenBase>();
            if (!citizen) continue;
            const std::pair<int32_t, int32_t> kind{citizen->itemId(), performSelector(citizen, "level").intValue()};
            auto [at, added] = index.try_emplace(kind, citizens_->size());
            if (added) citizens_->push_back({ItemBase::loadById(kind.first), kind.first, kind.second, 0});
            ++(*citizens_)[at->second].count;
        }
        return *citizens_;
    }

    // The citizens' kinds indexed like owned items, so the task's own index finds the kinds
    // its criteria can name; each kind's groups (one per level) by the kind's entry.
    const QuestItemCounts& citizenKinds() {
        if (citizenKinds_) return *citizenKinds_;
        Ref<Dictionary> kinds = Dictionary::mutableDictionary();
        std::unordered_map<int32_t, size_t> kindOf;
        for (size_t index = 0; index < citizens().size(); ++index) {
            const int32_t itemId = (*citizens_)[index].itemId;
            auto [at, added] = kindOf.try_emplace(itemId, groupsOfKind_.size());
            if (added) {
                groupsOfKind_.emplace_back();
                kinds->setObject(Value(int64_t{1}), Value(String(std::to_string(itemId))));
            }
            groupsOfKind_[at->second].push_back(index);
        }
        citizenKinds_.emplace(kinds.get());
        return *citizenKinds_;
    }
    const std::vector<size_t>& groupsOfKind(uint32_t kind) const { return groupsOfKind_[kind]; }

    // A statistic's counts by the item each sub-key names.
    const QuestItemCounts& stat(int64_t number, const Dictionary& entry) {
        auto found = stats_.find(number);
        if (found == stats_.end()) found = stats_.try_emplace(number, &entry).first;
        return found->second;
    }

private:
    std::map<int64_t, QuestItemCounts> stats_;
    std::optional<QuestItemCounts> owned_;
    std::optional<std::vector<CitizenGroup>> citizens_;
    std::optional<QuestItemCounts> citizenKinds_;
    std::vector<std::vector<size_t>> groupsOfKind_;
};

int64_t statValue(int64_t stat, const Dictionary* criteria, ProgressSources& sources) {
    Ref<Dictionary> entry = statEntry(stat);
    if (!entry) return 0;
    const int64_t itemId = criteria ? criteria->longLongForKey("itemId") : 0;
    const int32_t category = criteria ? criteria->intForKey("category") : 0;
    const int32_t subcategory = criteria ? criteria->intForKey("subcategory") : 0;
    if (itemId != 0) return entry->longLongForKey(std::to_string(itemId));
    int64_t sum = 0;
    if (category == 0 && subcategory == 0) {
        for (const Dictionary::Entry& count : *entry) sum = MathUtil::saturatingAdd(sum, count.value.longLongValue());
        return sum;
    }
    // Sub-keys that name no item ("none", subcategory numbers) count nothing here.
    const QuestItemCounts& counts = sources.stat(stat, *entry);
    auto add = [&](const QuestItemCounts::Entry& counted) {
        if (counted.item && itemAdmitted(*counted.item, category, subcategory)) sum = MathUtil::saturatingAdd(sum, counted.count);
    };
    if (category != 0)
        for (uint32_t index : counts.withCategory(category)) add(counts.entries()[index]);
    else
        for (const QuestItemCounts::Entry& counted : counts.entries()) add(counted);
    return sum;
}

int64_t uniqueCount(const QuestTaskBase& task, ProgressSources& sources) {
    if (task.criteriaEntries().empty()) return 0;
    return static_cast<int64_t>(task.matchingEntries(sources.owned(), true).size());
}

int64_t citizenCount(const QuestTaskBase& task, ProgressSources& sources) {
    const bool differentKinds = task.taskType() == kCitizenKindsStat;
    const QuestItemCounts& kinds = sources.citizenKinds();
    const std::vector<ProgressSources::CitizenGroup>& groups = sources.citizens();
    int64_t count = 0;
    // The kinds the criteria name by item or category; the level is checked per group.
    for (uint32_t kind : task.matchingEntries(kinds, false)) {
        bool counted = false;
        for (size_t index : sources.groupsOfKind(kind)) {
            const ProgressSources::CitizenGroup& group = groups[index];
            if (!task.criteriaMatchesItem(group.item.get(), group.level)) continue;
            if (!differentKinds)
                count = MathUtil::saturatingAdd(count, group.count);
            else if (!counted)
                ++count;
            counted = true;
        }
    }
    return count;
}

int64_t progressForTask(const QuestTaskBase& task, ProgressSources& sources) {
    const int32_t type = task.taskType();
    if (type == kUniqueItemsStat) return uniqueCount(task, sources);
    if (type == kCitizensStat || type == kCitizenKindsStat) return citizenCount(task, sources);
    const std::vector<const Dictionary*> criteria = task.criteriaEntries();
    if (criteria.empty()) return statValue(type, nullptr, sources);
    int64_t sum = 0;
    for (const Dictionary* criterion : criteria) sum = MathUtil::saturatingAdd(sum, statValue(type, criterion, sources));
    return sum;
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
    ProgressSources sources;
    for (const Set::Entry& element : *current) {
        const QuestBase* quest = element.key.ptr<QuestBase>();
        QuestTaskBase* task = quest ? firstTask(*quest) : nullptr;
        if (task && progressForTask(*task, sources) >= task->value() && !visit()) return;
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
    ProgressSources sources;
    return statValue(stat, criteria, sources);
}

int64_t AchievementUtil::achievementProgressForTask(const QuestTaskBase& task) {
    ProgressSources sources;
    return progressForTask(task, sources);
}

int64_t AchievementUtil::valueForUniqueCount(const QuestTaskBase& task) {
    ProgressSources sources;
    return uniqueCount(task, sources);
}

int64_t AchievementUtil::valueForCitizen(const QuestTaskBase& task) {
    ProgressSources sources;
    return citizenCount(task, sources);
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
