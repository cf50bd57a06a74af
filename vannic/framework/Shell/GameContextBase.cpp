#include "vannic/framework/Shell/GameContextBase.h"

#include <cmath>
#include <limits>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

DEFINE_CLASS(GameContextBase)

// A constant the constants' class does not declare reads as nil and is no unanswered name: a
// framework program runs without the game's constants class (the census checks that the
// game's declares every constant the sources read).
Value GameContextBase::appConstantForKey(std::string_view name) const {
    const FieldInfo* field = appConstants_ ? appConstants_->classInfo().fieldNamed(name) : nullptr;
    return field ? field->get(*appConstants_) : Value();
}

// ---- fields made on first read ----

Mutable<Dictionary> GameContextBase::storedItems() const {
    if (!storedItems_) const_cast<GameContextBase*>(this)->setStoredItems(Dictionary::mutableDictionary(5));
    return storedItems_;
}

Mutable<Dictionary> GameContextBase::userAnimals() const {
    if (!userAnimals_) const_cast<GameContextBase*>(this)->setUserAnimals(Dictionary::mutableDictionary(5));
    return userAnimals_;
}

Mutable<Dictionary> GameContextBase::userItemMastery() const {
    if (!userItemMastery_) const_cast<GameContextBase*>(this)->setUserItemMastery(Dictionary::mutableDictionary());
    return userItemMastery_;
}

Mutable<Dictionary> GameContextBase::userQuestProducerData() const {
    if (!userQuestProducerData_) const_cast<GameContextBase*>(this)->setUserQuestProducerData(Dictionary::mutableDictionary());
    return userQuestProducerData_;
}

Ref<Array> GameContextBase::availableGameApps() const {
    if (!availableGameApps_) const_cast<GameContextBase*>(this)->availableGameApps_ = Array::array();
    return availableGameApps_;
}

Ref<Object> GameContextBase::userAchievements() const {
    if (!userAchievements_) {
        Ref<Dictionary> ranks = userInfo_ ? Ref<Dictionary>(userInfo_->achievementRanks()) : Ref<Dictionary>();
        const_cast<GameContextBase*>(this)->setUserAchievements(GameContextServices::instance().userAchievementsWithRanks(ranks));
    }
    return userAchievements_;
}

Ref<Object> GameContextBase::userLootTracking() const {
    if (!userLootTracking_) const_cast<GameContextBase*>(this)->setUserLootTracking(GameContextServices::instance().newUserLootTracking());
    return userLootTracking_;
}

// ---- setters with rules ----

void GameContextBase::setBoardType(int32_t type) {
    boardType_ = type;
    if (Ref<Object> board = currentBoard()) GameContextServices::instance().setCellsToBoardType(*board, type);
}

void GameContextBase::setSceneMasteryMap(const Mutable<Dictionary>& map) {
    sceneMasteryMap_ = Dictionary::mutableDictionary();
    if (!map) return;
    for (const auto& scene : *map) {
        const Dictionary* levels = scene.value.ptr<Dictionary>();
        Ref<Dictionary> shifted = Dictionary::mutableDictionary(levels ? levels->count() : 0);
        if (levels) {
            for (const auto& entry : *levels) {
                if (entry.value.isNilOrNull()) continue;
                shifted->setObject(entry.value, Value(format("%d", entry.key.intValue() - 1)));
            }
        }
        sceneMasteryMap_->setObject(Value(shifted), scene.key);
    }
}

void GameContextBase::setCrossBreedingInfos(const Mutable<Dictionary>& infos) {
    if (infos == crossBreedingInfos_) return;
    crossBreedingInfos_ = infos;
    crossBreedingParents_ = Set::mutableSet();
    if (!infos) return;
    for (const auto& entry : *infos) {
        crossBreedingParents_->addObject(entry.key);
        if (const Array* parents = entry.value.ptr<Array>()) {
            for (const Value& parent : *parents) crossBreedingParents_->addObject(parent);
        }
    }
}

// ---- boards ----

Ref<Object> GameContextBase::currentBoard() const {
    switch (boardType_) {
        case 0: return board_;
        case 1:
        case 4: return foreignBoard_;
        case 3:
        case 5: {
            const Object* area = currentArea_.object();
            return area ? Ref<Object>(valueForKey(*area, "board").object()) : Ref<Object>();
        }
        default: return {};
    }
}

// ---- the server clock ----

double GameContextBase::nowAsDouble() const {
    if (replayRecorder_) return replayRecorder_->replayNow();
    return AppDelegateBase::absoluteTimeGetCurrent() + (userInfo_ ? userInfo_->timeSkew() : 0.0);
}

int32_t GameContextBase::now() const {
    const double now = std::trunc(nowAsDouble());
    if (!(now >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (now > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(now);
}

int64_t GameContextBase::nowInMilliseconds() const {
    const double ms = std::floor(nowAsDouble() * 1000.0);
    if (!(ms >= -9.2e18 && ms <= 9.2e18)) return 0;
    return static_cast<int64_t>(ms);
}

// ---- change events ----

int32_t GameContextBase::addChangeEvent(ChangeEvent& event) {
    if (!changeEvents_) setChangeEvents(Array::mutableArray());
    return addChangeEvent(event, changeEvents_.get());
}

int32_t GameContextBase::addPendingChangeEvent(ChangeEvent& event) {
    if (!pendingChangeEvents_) setPendingChangeEvents(Array::mutableArray());
    return addChangeEvent(event, pendingChangeEvents_.get());
}

int32_t GameContextBase::addChangeEvent(ChangeEvent& event, Array* list) {
    if (replayRecorder_ && replayRecorder_->takeInsteadOfRecording(event)) return 0;
    const int32_t version = (userInfo_ ? userInfo_->changeEventVersion() : 0) + 1;
    event.version = version;
    if (userInfo_) userInfo_->setChangeEventVersion(userInfo_->changeEventVersion() + 1);
    if (list) list->addObject(Value(&event));
    ChangeEvent::decorate(event, appConstantForKey("isCollectionEnabled").boolValue(), userInfo_ ? userInfo_->level() : 0,
                          appConstantForKey("isLootEnabled").boolValue());
    if (replayRecorder_) replayRecorder_->eventRecorded(event, list);
    else if (list) changeEventsChanged(true);
    return version;
}

Ref<Dictionary> GameContextBase::normalizedChange(ChangeEvent& event) const { return ChangeEvent::normalizedChange(event); }

void GameContextBase::removeAllChangeEvents() {
    if (changeEvents_) changeEvents_->removeAllObjects();
}

void GameContextBase::populatePendingChangeEvents() {
    if (!pendingChangeEvents_) setPendingChangeEvents(Array::mutableArray());
    pendingChangeEvents_->addObjectsFromArray(changeEvents_.get());
}

void GameContextBase::clearPendingChangeEvents() {
    if (!pendingChangeEvents_ || pendingChangeEvents_->isEmpty()) return;
    pendingChangeEvents_->removeAllObjects();
    changeEventsChanged(false);
}

bool GameContextBase::hasPendingChanges() const { return pendingChangeEvents_ && !pendingChangeEvents_->isEmpty(); }

void GameContextBase::trackKey(const String& key, const String& value) {
    Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
    event->time = now();
    event->payload = format("%@:%@", key, value);
    addChangeEvent(*event);
}

// ---- lookups ----

bool GameContextBase::validateArray(const Array* list, const ClassInfo& cls) {
    if (!list) return true;
    for (const Value& element : *list) {
        const Object* object = element.object();
        if (!object || !object->isKindOfClass(cls)) return false;
    }
    return true;
}

Ref<Array> GameContextBase::versionedSystemDataKeys() const {
    static const Ref<Array> keys = Array::array();
    return keys;
}

bool GameContextBase::hasBinaryInstalled(int32_t binaryId) const {
    if (!installedBinaryList_) return false;
    Ref<Array> ids = installedBinaryList_->arrayForKey("ids");
    if (!ids) return false;
    for (const Value& id : *ids) {
        if (id.intValue() == binaryId) return true;
    }
    return false;
}

Ref<Array> GameContextBase::noncachedSystemDataKeys() const {
    Ref<Array> keys = Array::mutableWith({"session", "news", "storeProductInfos", "storeProductIdsPerType",
                                          "allAppleStoreProductIds", "allAndroidStoreProductIds", "appleStoreProductInfo",
                                          "appleStoreGemProductInfo", "mandatoryNotices", "groupMarker", "groupMembers",
                                          "groupInvites", "installedBinaryList", "leaderboards", "receivedGifts",
                                          "receivedRequests", "suggestedFacebookFriends", "suggestedGroupInvites",
                                          "crashDebugData"});
    keys->addObjectsFromArray(RootGameContext::noncachedSystemDataKeys().get());
    return keys;
}

Ref<Array> GameContextBase::cachedUserDataKeys() const {
    Ref<Array> keys = Array::mutableWith({"changeEvents", "pendingChangeEvents", "changeEventVersion", "userInfo"});
    keys->addObjectsFromArray(RootGameContext::cachedUserDataKeys().get());
    return keys;
}
