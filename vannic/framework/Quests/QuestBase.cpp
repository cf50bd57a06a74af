#include "vannic/framework/Quests/QuestBase.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

// The root controller's notice queue picks a quest's dialog by these.
BEGIN_METHODS(QuestBase)
METHOD("isNew", &QuestBase::isNew)
METHOD("isCostlessExpiredQuest", &QuestBase::isCostlessExpiredQuest)
METHOD("hasMandatoryIllustrationView", &QuestBase::hasMandatoryIllustrationView)
END_METHODS
DEFINE_CLASS(QuestTaskBase)

namespace quests_detail {
String key(int64_t number) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return String(std::string_view(text, static_cast<size_t>(end - text)));
}

std::vector<int64_t> numbers(const Array* list, const char* what) {
    std::vector<int64_t> out;
    if (!list) return out;
    out.reserve(list->count());
    bool logged = false;
    for (const Value& element : *list) {
        if (element.isNumber() || element.isString()) {
            out.push_back(element.longLongValue());
        } else if (!logged) {
            logged = true;
            LOG_DIAG("Quests: a member of %s is not a number; skipped", what);
        }
    }
    return out;
}

Ref<Dictionary> childDictionary(Dictionary& entry, const char* name, size_t capacity) {
    Ref<Dictionary> child = entry.objectForKey(name).as<Dictionary>();
    if (child && child->isMutable()) return child;
    child = child ? child->mutableCopy() : Dictionary::mutableDictionary(capacity);
    entry.setObject(Value(child), name);
    return child;
}

void appendIndex(Dictionary& entry, const char* name, int32_t index) {
    Ref<Array> list = entry.objectForKey(name).as<Array>();
    if (!list || !list->isMutable()) {
        list = list ? list->mutableCopy() : Array::mutableArray(1);
        entry.setObject(Value(list), name);
    }
    list->addObject(Value(index));
}

bool holdsIndex(const Dictionary* entry, const char* name, int32_t index) {
    const Array* list = entry ? entry->objectForKey(name).ptr<Array>() : nullptr;
    if (!list) return false;
    for (const Value& element : *list)
        if ((element.isNumber() || element.isString()) && element.longLongValue() == index) return true;
    return false;
}
Ref<ItemBase> unrotated(const ItemBase* item) {
    if (!item) return {};
    Ref<ItemBase> loaded = ItemBase::loadById(item->unrotatedItemId());
    return loaded ? loaded : Ref<ItemBase>(const_cast<ItemBase*>(item));
}
}  // namespace quests_detail

namespace {
using quests_detail::key;
using quests_detail::numbers;

GameContextBase& questContext() { return GameContextBase::instance(); }
QuestManagerBase& manager() { return QuestManagerBase::instance(); }

constexpr int32_t kMaxTouchedAge = 3600;

int compareInts(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

// ---------------------------------------------------------------- identity and lookups

bool QuestBase::isEqual(const Object* other) const {
    const QuestBase* quest = dynamic_cast<const QuestBase*>(other);
    return quest && quest->questId() == questId();
}

size_t QuestBase::hash() const { return std::hash<int64_t>()(questId()); }

Ref<QuestBase> QuestBase::loadById(int64_t questId) {
    Ref<Dictionary> quests = questContext().quests();
    return quests ? quests->objectForKey(key(questId)).as<QuestBase>() : Ref<QuestBase>();
}

namespace {
Ref<Array> questsWhere(bool (QuestBase::*test)() const) {
    Ref<Array> found = Array::mutableArray();
    if (Ref<Dictionary> quests = questContext().quests())
        for (const Dictionary::Entry& entry : *quests)
            if (const QuestBase* quest = entry.value.ptr<QuestBase>(); quest && (quest->*test)()) found->addObject(entry.value);
    return found;
}
}  // namespace

Ref<Array> QuestBase::rootQuests() { return questsWhere(&QuestBase::isRootQuest); }

Ref<Array> QuestBase::subQuests() { return questsWhere(&QuestBase::isSubQuest); }

// ---------------------------------------------------------------- graph and state

bool QuestBase::isRootQuest() const {
    return (!parentIds() || parentIds()->isEmpty()) && (!orParentIds() || orParentIds()->isEmpty()) && !isSubQuest();
}

int32_t QuestBase::getSingleParentId() const {
    std::vector<int64_t> ids = numbers(parentIds().get(), "parentIds");
    if (ids.empty()) ids = numbers(orParentIds().get(), "orParentIds");
    return ids.empty() ? 0 : static_cast<int32_t>(ids.front());
}

bool QuestBase::isMultiParentsQuest() const {
    return (parentIds() ? parentIds()->count() : 0) + (orParentIds() ? orParentIds()->count() : 0) > 1;
}

bool QuestBase::isUnlockedFromAndParents() const {
    for (int64_t id : numbers(parentIds().get(), "parentIds")) {
        Ref<QuestBase> parent = loadById(id);
        if (!parent || !manager().isCompletedQuest(*parent)) return false;
    }
    return true;
}

bool QuestBase::isUnlockedFromOrParents() const {
    const std::vector<int64_t> ids = numbers(orParentIds().get(), "orParentIds");
    if (ids.empty()) return true;
    return std::any_of(ids.begin(), ids.end(), [](int64_t id) {
        Ref<QuestBase> parent = loadById(id);
        return parent && manager().isCompletedQuest(*parent);
    });
}

bool QuestBase::isNew() const { return !manager().isQuestStarted(*this) && !manager().isCompletedQuest(*this); }

bool QuestBase::isCompleted() const { return manager().isCompletedQuest(*this); }

Ref<Array> QuestBase::hiddenQuestIds() {
    const AppGameConstants* constants = dynamic_cast<const AppGameConstants*>(questContext().appConstants().get());
    return constants ? constants->hiddenQuestIds() : Ref<Array>();
}

bool QuestBase::isHiddenAmong(const Array* hiddenIds) const {
    if (!hiddenIds) return false;
    const int64_t id = questId();
    return std::any_of(hiddenIds->begin(), hiddenIds->end(),
                       [id](const Value& element) { return (element.isNumber() || element.isString()) && element.longLongValue() == id; });
}

std::vector<QuestTaskBase*> QuestBase::taskList() const {
    std::vector<QuestTaskBase*> list;
    if (tasks()) list.reserve(tasks()->count());
    forEachTask([&](QuestTaskBase& task) { list.push_back(&task); });
    return list;
}

const std::vector<QuestTaskBase*>& QuestBase::checkedTasks() const {
    const Ref<Dictionary> current = tasks();
    if (current == checkedFrom_ && (!current || current->count() == checkedCount_)) return checked_;
    checkedFrom_ = current;
    checkedCount_ = current ? current->count() : 0;
    checked_.clear();
    if (!current) return checked_;
    for (const Dictionary::Entry& entry : *current) {
        if (QuestTaskBase* task = entry.value.ptr<QuestTaskBase>()) {
            checked_.push_back(task);
        } else if (!loggedBadTask_) {
            loggedBadTask_ = true;
            LOG_DIAG("Quest %d: a task is not a quest task; skipped", questId());
        }
    }
    return checked_;
}

bool QuestBase::containsQuestTaskType(int32_t taskType) const {
    for (const QuestTaskBase* task : taskList())
        if (task->taskType() == taskType) return true;
    return false;
}

bool QuestBase::isCrossPromoQuest() const {
    for (const QuestTaskBase* task : taskList())
        if (task->taskType() >= 150 && task->taskType() <= 153) return true;
    return false;
}

bool QuestBase::isAutoStart() const {
    switch (customType()) {
        case 1: case 4: case 7: case 8: case 10: case 12: return true;
        default: return false;
    }
}

Ref<QuestTaskBase> QuestBase::taskAtIndex(int64_t index) const {
    return tasks() ? tasks()->objectForKey(key(index)).as<QuestTaskBase>() : Ref<QuestTaskBase>();
}

bool QuestBase::hasIllustrationView() const { return illustrationViews() && !illustrationViews()->isEmpty(); }

bool QuestBase::hasMandatoryIllustrationView() const {
    if (!illustrationViews()) return false;
    for (const Value& page : *illustrationViews())
        if (const Dictionary* view = page.ptr<Dictionary>(); view && view->boolForKey("mandatory")) return true;
    return false;
}

String QuestBase::icon() const {
    if (icon_.isEmpty()) {
        const String image = detailsView() ? detailsView()->stringForKey("image") : String();
        const_cast<QuestBase*>(this)->icon_ = image.isEmpty() ? String("guide_01_thumb.png") : image;
    }
    return icon_;
}

Ref<Dictionary> QuestBase::rewardInfo() const {
    Ref<Dictionary> info = Dictionary::mutableWith({
        {"questId", questId()}, {"itemId", rewardItemId()}, {"quantity", rewardItemQuantity()}, {"cash", rewardCash()},
        {"cash2", rewardSecondary()}, {"favorPoints", rewardFavorPoints()}, {"experience", rewardExperience()},
        {"food", rewardFood()}, {"unlockItemId", rewardUnlockItemId()}, {"craftId", rewardUnlockCraftId()},
        {"expansionId", rewardUnlockExpansionId()},
    });
    if (!rewardAction().isEmpty()) {
        info->setObject(Value(rewardAction()), "action");
        if (!rewardImageName().isEmpty()) info->setObject(Value(rewardImageName()), "imageName");
    }
    return info;
}

// ---------------------------------------------------------------- expiry

int32_t QuestBase::timeRemaining() const {
    if (!isTimeDependent()) return 0;
    const int64_t now = questContext().now();
    if (expirationTime() != 0) return static_cast<int32_t>(std::clamp<int64_t>(expirationTime() - now, INT32_MIN, INT32_MAX));
    const int64_t started = manager().startTimeForQuest(*this);
    if (started <= 0) return timeLimit();
    return static_cast<int32_t>(std::clamp<int64_t>(started + timeLimit() - now, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------- chains

int32_t QuestBase::chainPart() const {
    if (chainName().isEmpty()) return 0;
    int32_t part = 0;
    std::unordered_set<int64_t> visited{questId()};
    for (Ref<QuestBase> parent = loadById(getSingleParentId()); parent && parent->chainName() == chainName();
         parent = loadById(parent->getSingleParentId())) {
        if (!visited.insert(parent->questId()).second) {
            LOG_DIAG("Quest %d: the parents of its chain form a cycle", questId());
            break;
        }
        ++part;
    }
    return part;
}

Ref<Array> QuestBase::forwardChain() const {
    Ref<Array> chain = Array::mutableArray();
    if (chainName().isEmpty()) return chain;
    std::unordered_set<int64_t> visited{questId()};
    const QuestBase* current = this;
    while (true) {
        Ref<QuestBase> next;
        for (int64_t id : numbers(current->childIds().get(), "childIds")) {
            Ref<QuestBase> child = loadById(id);
            if (child && child->chainName() == chainName()) {
                next = child;
                break;
            }
        }
        if (!next) break;
        if (!visited.insert(next->questId()).second) {
            LOG_DIAG("Quest %d: the children of its chain form a cycle", questId());
            break;
        }
        chain->addObject(Value(next));
        current = next.get();
    }
    return chain;
}

Ref<QuestBase> QuestBase::finalChainQuest() const {
    if (chainName().isEmpty()) return {};
    Ref<Array> chain = forwardChain();
    return chain->isEmpty() ? Ref<QuestBase>(const_cast<QuestBase*>(this)) : chain->lastObject().as<QuestBase>();
}

int32_t QuestBase::chainLength() const {
    if (chainName().isEmpty()) return 0;
    return chainPart() + 1 + static_cast<int32_t>(forwardChain()->count());
}

bool QuestBase::isChain() const { return !chainName().isEmpty() && !isMultiParentsQuest() && chainLength() > 1; }

String QuestBase::chainRewardImageName() const {
    Ref<QuestBase> last = finalChainQuest();
    return last ? last->rewardImageName() : String();
}

int32_t QuestBase::chainRewardItemId() const {
    Ref<QuestBase> last = finalChainQuest();
    return last ? last->rewardItemId() : 0;
}

int32_t QuestBase::chainRewardItemQuantity() const {
    Ref<QuestBase> last = finalChainQuest();
    return last ? last->rewardItemQuantity() : 0;
}

int32_t QuestBase::expiredChainRewardCost() const {
    Ref<QuestBase> last = finalChainQuest();
    return last ? last->expirationRewardFavorCost() : 0;
}

String QuestBase::expiredChainRewardText() const {
    Ref<QuestBase> last = finalChainQuest();
    return last && last->expirationView() ? last->expirationView()->stringForKey("text") : String();
}

String QuestBase::expiredChainImage() const {
    Ref<QuestBase> last = finalChainQuest();
    if (!last) return {};
    String image = last->expirationView() ? last->expirationView()->stringForKey("image") : String();
    if (image.isEmpty() && last->detailsView()) image = last->detailsView()->stringForKey("image");
    return image;
}

// ---------------------------------------------------------------- ordering

int QuestBase::compareByDisplayPriority(const QuestBase& other) const {
    if (isGuided() != other.isGuided()) return isGuided() ? -1 : 1;
    if (int order = compareInts(displayPriority(), other.displayPriority())) return order;
    return compareInts(questId(), other.questId());
}

int QuestBase::compareByExternalPriority(const QuestBase& other) const {
    const auto order = externalOrder() <=> other.externalOrder();
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int32_t QuestBase::touchedAge() const {
    const int32_t touched = manager().lastTouchedTimeForQuest(*this);
    if (touched == 0) return kMaxTouchedAge;
    return static_cast<int32_t>(std::min<int64_t>(kMaxTouchedAge, int64_t{questContext().now()} - touched));
}

int QuestBase::compareByLastTouched(const QuestBase& other) const {
    if (isGuided() != other.isGuided()) return isGuided() ? -1 : 1;
    if (int order = compareInts(externalPriority(), other.externalPriority())) return order;
    if (int order = compareInts(touchedAge(), other.touchedAge())) return order;
    return compareByDisplayPriority(other);
}

// ---------------------------------------------------------------- tasks

String QuestTaskBase::image() const { return image_; }

Ref<QuestBase> QuestTaskBase::quest() const { return QuestBase::loadById(questId()); }

int64_t QuestTaskBase::displayProgress() const { return QuestManagerBase::instance().progressForTask(*this); }

int32_t QuestTaskBase::displayTarget() const { return taskType() == 100 ? 1 : QuestManagerBase::instance().targetForTask(*this); }

bool QuestTaskBase::displayComplete() const { return QuestManagerBase::instance().isCompleteTask(*this); }

std::vector<const Dictionary*> QuestTaskBase::criteriaEntries() const {
    std::vector<const Dictionary*> entries;
    if (!criteria()) return entries;
    bool logged = false;
    for (const Value& element : *criteria()) {
        if (const Dictionary* entry = element.ptr<Dictionary>()) {
            entries.push_back(entry);
        } else if (!logged) {
            logged = true;
            LOG_DIAG("Quest %d task %d: a criterion is not a dictionary; skipped", questId(), taskIndex());
        }
    }
    return entries;
}
