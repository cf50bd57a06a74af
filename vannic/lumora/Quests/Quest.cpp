#include "vannic/lumora/Quests/Quest.h"

#include <algorithm>
#include <unordered_set>

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestItemCounts.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(Quest)
METHOD("isCrossPromoQuest", &Quest::isCrossPromoQuest)
METHOD("isFeatured", &Quest::isFeatured)
METHOD("isRecurring", &Quest::isRecurring)
METHOD("isDetailsHidden", &Quest::isDetailsHidden)
END_METHODS

BEGIN_METHODS(QuestTask)
METHOD("displayComplete", &QuestTask::displayComplete)
END_METHODS

namespace {
int compareQuestInts(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Rules (i) and (iii): the very item, or its category (and subcategory when named).
bool matchesItemOrCategory(const Dictionary& criterion, const ItemBase& item, const ItemBase* named) {
    if (named && named->unrotatedItemId() == item.unrotatedItemId()) return true;
    const int32_t category = criterion.intForKey("category");
    if (category > 0 && category == item.category()) {
        const int32_t subcategory = criterion.intForKey("subcategory");
        return subcategory < 1 || item.hasSubcategory(subcategory);
    }
    return false;
}

bool upgradeChainHolds(const ItemBase& from, int32_t unrotatedId) {
    std::unordered_set<const ItemBase*> seen{&from};
    for (Ref<ItemBase> next = from.upgradedItem(); next; next = next->upgradedItem()) {
        if (!seen.insert(next.get()).second) {
            LOG_DIAG("Item %d: its upgrades form a cycle", from.id());
            return false;
        }
        if (next->unrotatedItemId() == unrotatedId) return true;
    }
    return false;
}
}  // namespace

// ---------------------------------------------------------------- quest

bool Quest::isDetailsHidden() const { return detailsView() && detailsView()->stringForKey("text") == String("{hidden}"); }

String Quest::itemIdTiedToGuestbookQuest() const {
    if (!isGuestbook()) return {};
    const AppGameConstants* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    const int64_t tied = int64_t{questId()} - (constants ? constants->guestbookFirstQuestId() : 0);
    return tied > 0 ? format("%lld", static_cast<long long>(tied)) : String();
}

int32_t Quest::displayOrderFlag() const {
    if (isExpired()) return 1;
    return (isGuided() ? 64 : 0) + (isCrossPromoQuest() ? 32 : 0) + (!QuestManagerBase::instance().isQuestStarted(*this) ? 16 : 0) +
           (isFeatured() ? 8 : 0) + (isRecurring() ? 4 : 0) + (isTimeDependent() ? 2 : 0);
}

int Quest::compareByFeatured(const Quest& other) const {
    if (int order = compareQuestInts(other.displayOrderFlag(), displayOrderFlag())) return order;
    if (isTimeDependent() && other.isTimeDependent()) {
        if (int order = compareQuestInts(timeRemaining(), other.timeRemaining())) return order;
        return compareQuestInts(questId(), other.questId());
    }
    if (displayPriority() == other.displayPriority()) {
        if (int order = compareQuestInts(touchedAge(), other.touchedAge())) return order;
        return compareQuestInts(questId(), other.questId());
    }
    return compareQuestInts(displayPriority(), other.displayPriority());
}

int32_t Quest::incompletedTasksCount() const {
    const std::vector<QuestTaskBase*> list = taskList();
    return static_cast<int32_t>(std::count_if(list.begin(), list.end(),
                                              [](const QuestTaskBase* task) { return !QuestManagerBase::instance().isCompleteTask(*task); }));
}

Ref<QuestTaskBase> Quest::incompletedTask() const {
    for (QuestTaskBase* task : taskList())
        if (!QuestManagerBase::instance().isCompleteTask(*task)) return Ref<QuestTaskBase>(task);
    return {};
}

// ---------------------------------------------------------------- task

String QuestTask::image() const {
    if (!image_.isEmpty()) return image_;
    for (const Dictionary* criterion : criteriaEntries()) {
        const int32_t itemId = criterion->intForKey("itemId");
        if (itemId == 0) continue;
        Ref<ItemBase> item = ItemBase::loadById(itemId);
        return item ? item->imagePath() : String();
    }
    return {};
}

bool QuestTask::criteriaMatchesItem(const std::vector<const Dictionary*>& criteria, const ItemBase* item, bool checkForUpgrades) {
    if (!item) return false;
    if (criteria.empty()) return true;
    for (const Dictionary* criterion : criteria) {
        Ref<ItemBase> named = ItemBase::loadById(criterion->intForKey("itemId"));
        const String exact = criterion->stringForKey("exact");
        const bool followUpgrades = !exact.isEmpty() ? exact.intValue() > 1 : checkForUpgrades;
        if (named && named->unrotatedItemId() == item->unrotatedItemId()) return true;
        if (followUpgrades && named && upgradeChainHolds(*named, item->unrotatedItemId())) return true;
        if (matchesItemOrCategory(*criterion, *item, nullptr)) return true;
    }
    return false;
}

std::vector<uint32_t> QuestTask::matchingEntries(const QuestItemCounts& counts, bool checkForUpgrades) const {
    std::vector<uint32_t> found;
    auto add = [&found](const std::vector<uint32_t>& indices) { found.insert(found.end(), indices.begin(), indices.end()); };
    const std::vector<const Dictionary*> criteria = criteriaEntries();
    if (criteria.empty()) {
        for (uint32_t index = 0; index < counts.entries().size(); ++index)
            if (counts.entries()[index].item) found.push_back(index);
        return found;
    }
    for (const Dictionary* criterion : criteria) {
        Ref<ItemBase> named = ItemBase::loadById(criterion->intForKey("itemId"));
        const String exact = criterion->stringForKey("exact");
        const bool followUpgrades = !exact.isEmpty() ? exact.intValue() > 1 : checkForUpgrades;
        if (named) add(counts.withUnrotatedId(named->unrotatedItemId()));
        if (followUpgrades && named) {
            std::unordered_set<const ItemBase*> seen{named.get()};
            for (Ref<ItemBase> next = named->upgradedItem(); next && seen.insert(next.get()).second; next = next->upgradedItem())
                add(counts.withUnrotatedId(next->unrotatedItemId()));
        }
        const int32_t category = criterion->intForKey("category");
        if (category > 0) {
            const int32_t subcategory = criterion->intForKey("subcategory");
            for (uint32_t index : counts.withCategory(category))
                if (subcategory < 1 || counts.entries()[index].item->hasSubcategory(subcategory)) found.push_back(index);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool QuestTask::criteriaMatchesItem(const ItemBase* item, bool checkForUpgrades) const {
    return item && criteriaMatchesItem(criteriaEntries(), item, checkForUpgrades);
}

bool QuestTask::criteriaMatchesItem(const ItemBase* item, int32_t level) const {
    if (!item) return false;
    const std::vector<const Dictionary*> criteria = criteriaEntries();
    if (criteria.empty()) return true;
    return std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
        if (criterion->intForKey("level") > level) return false;
        // A criterion without an item names none: no look-up (walks over every citizen ask often).
        const int32_t namedId = criterion->intForKey("itemId");
        return matchesItemOrCategory(*criterion, *item, namedId != 0 ? ItemBase::loadById(namedId).get() : nullptr);
    });
}

bool QuestTask::criteriaMatchesBoxId(int32_t boxId) const {
    const std::vector<const Dictionary*> criteria = criteriaEntries();
    return criteria.empty() || std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
               const int32_t itemId = criterion->intForKey("itemId");
               return itemId == 0 || itemId == boxId;
           });
}

bool QuestTask::criteriaMatchesMissionId(int64_t missionId) const {
    const std::vector<const Dictionary*> criteria = criteriaEntries();
    return criteria.empty() || std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
               return criterion->longLongForKey("itemId") == missionId;
           });
}

bool QuestTask::criteriaMatchesMissionId(int64_t missionId, const String& criteriaName, int32_t criteriaValue) const {
    const std::vector<const Dictionary*> criteria = criteriaEntries();
    return criteria.empty() || std::any_of(criteria.begin(), criteria.end(), [&](const Dictionary* criterion) {
               return criterion->containsKey(criteriaName) && criterion->intForKey(criteriaName) <= criteriaValue &&
                      criterion->longLongForKey("itemId") == missionId;
           });
}

bool QuestTask::isAtLeastRating(int32_t rating) const {
    for (const Dictionary* criterion : criteriaEntries())
        if (criterion->containsKey("rating")) return rating >= criterion->intForKey("rating");
    return true;
}

bool QuestTask::shouldUpdateForDecrement() const {
    Ref<QuestBase> owner = quest();
    return owner && owner->customType() == 8;
}
