#include "vannic/framework/Quests/QuestManagerBase.h"

#include <algorithm>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(QuestManagerBase)
METHOD("gameDataDidUpdate:", &QuestManagerBase::gameDataDidUpdate)
METHOD("delayedQuestCompletion:", &QuestManagerBase::delayedQuestCompletion)
METHOD("didReceiveInstalledBinaryList:", &QuestManagerBase::didReceiveInstalledBinaryList)
END_METHODS

namespace {
using quests_detail::childDictionary;
using quests_detail::key;

GameContextBase& managerContext() { return GameContextBase::instance(); }

Ref<UserInfoBase> player() { return managerContext().userInfo(); }

Ref<Array> hiddenIdsOfConstants() {
    const AppGameConstants* constants = dynamic_cast<const AppGameConstants*>(managerContext().appConstants().get());
    return constants ? constants->hiddenQuestIds() : Ref<Array>();
}

bool containsId(const std::vector<int64_t>& ids, int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

QuestManagerBase::QuestManagerBase() : lastTouchedTimeByQuestId_(Dictionary::mutableDictionary()) {}

QuestManagerBase& QuestManagerBase::instance() {
    QuestManagerBase& manager = SingletonSlot<QuestManagerBase>::instance();
    if (!manager.initialized_) manager.init();
    return manager;
}

void QuestManagerBase::init() {
    if (initialized_) return;
    initialized_ = true;
    blockNotifications_ = true;
    GameControllerBase& controller = GameControllerBase::instance();
    for (const char* key : {"groupMembers", "userInfo", "storedItems", "quests", "appConstants"})
        controller.registerPostGameDataUpdateDelegate(key, Ref<Object>(this));
}

// ---------------------------------------------------------------- start

void QuestManagerBase::clear() {
    currentQuests_ = nullptr;
    completedQuests_ = nullptr;
    hiddenQuestIds_ = nullptr;
    questProgressMap_ = nullptr;
    queuedNotification_ = nullptr;
}

void QuestManagerBase::start() {
    if (inGameDataDidUpdate_ && startedInCurrentGameDataUpdate_) return;
    willRefreshTasks_ = true;
    Ref<UserInfoBase> record = player();

    Ref<Set> completed = Set::mutableSet();
    if (record)
        for (int64_t id : quests_detail::numbers(record->completedQuestIds().get(), "completedQuestIds"))
            if (Ref<QuestBase> quest = QuestBase::loadById(id)) completed->addObject(Value(quest));
    completedQuests_ = completed;

    // The player record's entries themselves, so writes show in both. Entries started here
    // that the record does not hold yet stay across a restart, or a restart before the
    // server has heard of them would queue their start again. A clear (a log-in) drops them:
    // the server's record holds, and a start it did not receive is sent again.
    Ref<Dictionary> previous = questProgressMap_;
    Ref<Dictionary> map = Dictionary::mutableDictionary(record ? record->questProgressMap()->count() : 0);
    if (record) {
        bool logged = false;
        for (const Dictionary::Entry& entry : *record->questProgressMap()) {
            if (!entry.value.ptr<Dictionary>()) {
                if (!logged) LOG_DIAG("Quests: a progress entry is not a dictionary; skipped");
                logged = true;
                continue;
            }
            if (QuestBase::loadById(entry.key.longLongValue())) map->setObject(entry.value, entry.key);
        }
    }
    if (previous)
        for (const Dictionary::Entry& entry : *previous) {
            if (map->containsKey(entry.key)) continue;
            Ref<QuestBase> quest = QuestBase::loadById(entry.key.longLongValue());
            if (quest && !completed->containsObject(Value(quest))) map->setObject(entry.value, entry.key);
        }
    questProgressMap_ = map;

    updateCurrentQuests();
    refreshTasks();
    if (inGameDataDidUpdate_) startedInCurrentGameDataUpdate_ = true;
    willRefreshTasks_ = false;
}

void QuestManagerBase::gameDataDidUpdate(const String& key) {
    inGameDataDidUpdate_ = true;
    if (key == "appConstants") start();
    inGameDataDidUpdate_ = false;
}

// ---------------------------------------------------------------- queries

Ref<Dictionary> QuestManagerBase::entryForQuest(const QuestBase& quest) const {
    return questProgressMap_ ? questProgressMap_->objectForKey(key(quest.questId())).as<Dictionary>() : Ref<Dictionary>();
}

Ref<Dictionary> QuestManagerBase::makeEntryForQuest(const QuestBase& quest) {
    if (Ref<Dictionary> entry = entryForQuest(quest)) {
        if (entry->isMutable()) return entry;
        Ref<Dictionary> copy = entry->mutableCopy();
        questProgressMap_->setObject(Value(copy), key(quest.questId()));
        return copy;
    }
    if (!questProgressMap_) questProgressMap_ = Dictionary::mutableDictionary();
    Ref<Dictionary> entry = Dictionary::mutableDictionary(2);
    questProgressMap_->setObject(Value(entry), key(quest.questId()));
    return entry;
}

int32_t QuestManagerBase::startTimeForQuest(const QuestBase& quest) const {
    Ref<Dictionary> entry = entryForQuest(quest);
    return entry ? entry->intForKey("startTime") : 0;
}

bool QuestManagerBase::isCompletedQuest(const QuestBase& quest) const {
    return completedQuests_ && completedQuests_->containsObject(Value(const_cast<QuestBase*>(&quest)));
}

bool QuestManagerBase::isCurrentQuest(const QuestBase& quest) const {
    return currentQuests_ && currentQuests_->containsObject(Value(const_cast<QuestBase*>(&quest)));
}

int64_t QuestManagerBase::progressForTask(const QuestTaskBase& task) const {
    Ref<Dictionary> entry = questProgressMap_ ? questProgressMap_->objectForKey(key(task.questId())).as<Dictionary>() : Ref<Dictionary>();
    Ref<Dictionary> progress = entry ? entry->objectForKey("progress").as<Dictionary>() : Ref<Dictionary>();
    return progress ? progress->longLongForKey(key(task.taskIndex())) : 0;
}

int32_t QuestManagerBase::targetForTask(const QuestTaskBase& task) const {
    Ref<Dictionary> entry = questProgressMap_ ? questProgressMap_->objectForKey(key(task.questId())).as<Dictionary>() : Ref<Dictionary>();
    Ref<Dictionary> targets = entry ? entry->objectForKey("customTargets").as<Dictionary>() : Ref<Dictionary>();
    const int32_t custom = targets ? targets->intForKey(key(task.taskIndex())) : 0;
    return custom != 0 ? custom : task.value();
}

bool QuestManagerBase::isCompleteTask(const QuestTaskBase& task) const {
    if (isSkippedTask(task) || progressForTask(task) >= targetForTask(task)) return true;
    Ref<QuestBase> quest = task.quest();
    return quest && isCompletedQuest(*quest);
}

bool QuestManagerBase::canCompleteQuest(const QuestBase& quest) const {
    for (const QuestTaskBase* task : quest.taskList())
        if (!isCompleteTask(*task)) return false;
    return true;
}

int32_t QuestManagerBase::lastTouchedTimeForQuest(const QuestBase& quest) const {
    return lastTouchedTimeByQuestId_->intForKey(key(quest.questId()));
}

Ref<Array> QuestManagerBase::potentialNewQuests() const {
    Ref<Array> found = Array::mutableArray();
    if (!completedQuests_) return found;
    Ref<Set> seen = Set::mutableSet();
    for (const auto& member : *completedQuests_) {
        const QuestBase* done = member.key.ptr<QuestBase>();
        if (!done) continue;
        for (int64_t id : quests_detail::numbers(done->childIds().get(), "childIds")) {
            Ref<QuestBase> child = QuestBase::loadById(id);
            if (!child || seen->containsObject(Value(child))) continue;
            seen->addObject(Value(child));
            found->addObject(Value(child));
        }
    }
    return found;
}

// ---------------------------------------------------------------- eligibility

bool QuestManagerBase::shouldAddPotentialNewQuest(const QuestBase& quest, bool tutorialMode) const {
    Ref<UserInfoBase> record = player();
    const int64_t level = record ? record->level() : 0;
    return level >= quest.minLevel() && getUserRating() >= quest.minRating() && quest.isUnlocked() && !quest.isSubQuest() &&
           (!tutorialMode || quest.isTutorial());
}

bool QuestManagerBase::shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const {
    Ref<UserInfoBase> record = player();
    const int64_t level = record ? record->level() : 0;
    return level >= quest.minLevel() && getUserRating() >= quest.minRating() &&
           (!tutorialMode || quest.isTutorial() || quest.isGuided());
}

void QuestManagerBase::addToCurrentAndStartOrAnnounce(QuestBase& quest, const Set* previous, bool announceAgain, Array* announced) {
    Ref<QuestBase> held(&quest);
    currentQuests_->addObject(Value(held));
    if (quest.isAutoStart()) {
        startQuest(quest, true);
    } else if (!previous || !previous->containsObject(Value(held))) {
        announced->addObject(Value(held));
    } else if (announceAgain && quest.isNew()) {
        announced->addObject(Value(held));
    }
}

void QuestManagerBase::updateCurrentQuests() {
    Ref<Set> previous = currentQuests_ ? currentQuests_->copy() : Ref<Set>();
    const std::vector<int64_t> previousHidden = quests_detail::numbers(hiddenQuestIds_.get(), "hiddenQuestIds");
    Ref<Array> announced = Array::mutableArray();
    currentQuests_ = Set::mutableSet();
    hiddenQuestIds_ = hiddenIdsOfConstants();
    const bool tutorialMode = isTutorialMode();

    Ref<Array> candidates = potentialNewQuests();
    for (const Value& element : *candidates) {
        QuestBase* quest = element.ptr<QuestBase>();
        if (!quest || isCompletedQuest(*quest) || !shouldAddPotentialNewQuest(*quest, tutorialMode)) continue;
        addToCurrentAndStartOrAnnounce(*quest, previous.get(), true, announced.get());
    }
    Ref<Array> roots = QuestBase::rootQuests();
    for (const Value& element : *roots) {
        QuestBase* quest = element.ptr<QuestBase>();
        if (!quest || isCompletedQuest(*quest) || !shouldAddRootQuest(*quest, tutorialMode)) continue;
        addToCurrentAndStartOrAnnounce(*quest, previous.get(), false, announced.get());
    }
    if (!tutorialMode) {
        Ref<Array> subQuests = QuestBase::subQuests();
        for (const Value& element : *subQuests) {
            QuestBase* quest = element.ptr<QuestBase>();
            if (quest && !isCompletedQuest(*quest) && isQuestStarted(*quest)) currentQuests_->addObject(element);
        }
    }

    const std::vector<int64_t> hidden = quests_detail::numbers(hiddenQuestIds_.get(), "hiddenQuestIds");
    for (int64_t id : previousHidden)
        if (!containsId(hidden, id))
            if (Ref<QuestBase> quest = QuestBase::loadById(id); quest && !announced->containsObject(Value(quest)))
                announced->addObject(Value(quest));
    Ref<Array> newlyHidden = Array::mutableArray();
    for (int64_t id : hidden)
        if (!containsId(previousHidden, id))
            if (Ref<QuestBase> quest = QuestBase::loadById(id); quest && !newlyHidden->containsObject(Value(quest)))
                newlyHidden->addObject(Value(quest));

    postNotificationWithUnstartedQuests(announced.get());
    postNotificationWithHiddenQuests(newlyHidden.get());
}

// ---------------------------------------------------------------- starting and progress

void QuestManagerBase::startQuest(QuestBase& quest, bool sendChangeEvent) { startQuest(quest, managerContext().now(), sendChangeEvent); }

void QuestManagerBase::startQuest(QuestBase& quest, int32_t startTime, bool sendChangeEvent) {
    Ref<QuestBase> held(&quest);
    Ref<Dictionary> entry = makeEntryForQuest(quest);
    if (entry->intForKey("startTime") != 0) return;
    entry->setObject(Value(startTime), "startTime");
    touchQuest(quest);
    if (sendChangeEvent) {
        Ref<StartQuestChangeEvent> event = make<StartQuestChangeEvent>();
        event->time = startTime;
        event->questId = quest.questId();
        managerContext().addChangeEvent(*event);
    }
    for (QuestTaskBase* task : quest.taskList()) startTask(*task);
    postNotificationWithStartedQuests(Array::with({Value(held)}).get());
    if (!willRefreshTasks_) refreshTasks();
}

bool QuestManagerBase::setProgress(int64_t progress, QuestTaskBase& task, bool startQuestIfNeeded, int32_t mode,
                                   bool forceComplete) {
    Ref<QuestTaskBase> heldTask(&task);
    Ref<QuestBase> quest = task.quest();
    if (!quest || quest->isExpired() || isCompletedQuest(*quest)) return false;
    const bool wasComplete = isCompleteTask(task);
    // A start made by this write refreshes the tasks only after the write: refreshed
    // before it, the refresh would see this task still open and write it a second time.
    bool refreshAfterWrite = false;
    if (startQuestIfNeeded && !isQuestStarted(*quest)) {
        refreshAfterWrite = !willRefreshTasks_;
        willRefreshTasks_ = true;
        startQuest(*quest, false);
        willRefreshTasks_ = !refreshAfterWrite;
    }
    Ref<Dictionary> entry = entryForQuest(*quest);
    if (!entry) return false;
    entry = makeEntryForQuest(*quest);
    touchQuest(*quest);
    childDictionary(*entry, "progress", 1)->setObject(Value(static_cast<long long>(progress)), key(task.taskIndex()));
    const bool isComplete = isCompleteTask(task);
    if (mode == 1 || (mode == 2 && isComplete)) sendChangeEventForTask(task, progress);
    if (!wasComplete && isComplete) handleQuestTaskCompletion(task);
    if (forceComplete)
        forceCompleteQuest(*quest);
    else
        tryToCompleteQuest(*quest);
    if (refreshAfterWrite) refreshTasks();
    return true;
}

void QuestManagerBase::sendChangeEventForTask(const QuestTaskBase& task, int64_t value) {
    Ref<QuestTaskChangeEvent> event = make<QuestTaskChangeEvent>();
    event->time = managerContext().now();
    event->value = value;
    event->questId = task.questId();
    event->taskIndex = task.taskIndex();
    event->taskType = task.taskType();
    managerContext().addChangeEvent(*event);
}

void QuestManagerBase::touchQuest(const QuestBase& quest) {
    lastTouchedTimeByQuestId_->setObject(Value(managerContext().now()), key(quest.questId()));
}

// ---------------------------------------------------------------- completion

void QuestManagerBase::tryToCompleteQuest(QuestBase& quest) {
    if (!canCompleteQuest(quest)) return;
    GameControllerBase::instance().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(this, "delayedQuestCompletion:", 0, Array::with({Value(Ref<QuestBase>(&quest))}), 0),
        true);
}

void QuestManagerBase::forceCompleteQuest(QuestBase& quest) {
    if (canCompleteQuest(quest)) delayedQuestCompletion(Ref<QuestBase>(&quest));
}

void QuestManagerBase::delayedQuestCompletion(const Ref<QuestBase>& quest) {
    if (!quest || isCompletedQuest(*quest) || quest->isExpired() || !isCurrentQuest(*quest) || !entryForQuest(*quest)) return;
    const String questKey = key(quest->questId());
    questProgressMap_->removeObjectForKey(questKey);
    completedQuests_->addObject(Value(quest));
    currentQuests_->removeObject(Value(quest));
    if (Ref<UserInfoBase> record = player()) {
        record->completedQuestIds()->addObject(Value(quest->questId()));
        record->questProgressMap()->removeObjectForKey(questKey);
    }
    awardUserForCompletingQuest(*quest);
    Ref<QuestCompletedChangeEvent> event = make<QuestCompletedChangeEvent>();
    event->time = managerContext().now();
    event->questId = quest->questId();
    managerContext().addChangeEvent(*event);
    postNotificationWithCompletedQuests(Array::with({Value(quest)}).get());
    if (activeGuidedQuest_ && activeGuidedQuest_->isEqual(quest.get())) {
        activeGuidedQuest_ = nullptr;
        GameScreenServices::instance().hideHint();
    }
    updateCurrentQuests();
}

void QuestManagerBase::completeExpiredQuest(QuestBase& quest, bool buyReward) {
    Ref<QuestBase> held(&quest);
    if (!quest.isCostlessExpiredQuest()) {
        if (buyReward && !buyQuestReward(quest)) return;
        Ref<FinishExpiredQuestChangeEvent> event = make<FinishExpiredQuestChangeEvent>();
        event->time = managerContext().now();
        event->questId = quest.questId();
        event->buyReward = buyReward;
        managerContext().addChangeEvent(*event);
        Ref<Array> closed = Array::mutableWith({Value(held)});
        closed->addObjectsFromArray(quest.forwardChain().get());
        if (!completedQuests_) completedQuests_ = Set::mutableSet();
        for (const Value& element : *closed) {
            const QuestBase* each = element.ptr<QuestBase>();
            if (questProgressMap_) questProgressMap_->removeObjectForKey(key(each->questId()));
            completedQuests_->addObject(element);
            if (currentQuests_) currentQuests_->removeObject(element);
        }
    }
    postNotificationWithExpiredQuests(Array::with({Value(held)}).get());
    updateCurrentQuests();
}

// ---------------------------------------------------------------- notifications

void QuestManagerBase::addObserver(Object* observer) {
    if (!observer) return;
    NotificationCenter::defaultCenter().addObserver(
        observer,
        [observer](const Notification& notification) {
            performSelector(observer, "questManagerNotification:", {Value(make<NotificationObject>(notification))});
        },
        String(), this);
}

void QuestManagerBase::removeObserver(Object* observer) { NotificationCenter::defaultCenter().removeObserver(observer); }

void QuestManagerBase::setBlockNotifications(bool block) {
    blockNotifications_ = block;
    if (block || !queuedNotification_) return;
    Ref<Dictionary> queued = queuedNotification_;
    queuedNotification_ = nullptr;
    for (const Dictionary::Entry& entry : *queued) postNotificationHelperForName(entry.key.stringValue(), entry.value.ptr<Array>());
}

void QuestManagerBase::postNotificationHelperForName(const String& name, const Array* array) {
    if (!array || array->isEmpty()) return;
    if (blockNotifications_) {
        if (!queuedNotification_) queuedNotification_ = Dictionary::mutableDictionary();
        Ref<Array> queue = queuedNotification_->objectForKey(name).as<Array>();
        if (!queue) {
            queue = Array::mutableArray(array->count());
            queuedNotification_->setObject(Value(queue), name);
        }
        for (const Value& element : *array)
            if (!queue->containsObject(element)) queue->addObject(element);
        return;
    }
    NotificationCenter::defaultCenter().post(name, Value(this),
                                             Dictionary::with({{Value(name), Value(Array::withVector(array->values(), false))}}));
}

void QuestManagerBase::postNotificationWithProgressedQuestTasks(const Array* tasks) {
    if (!tasks) return;
    Ref<Array> open = Array::mutableArray(tasks->count());
    for (const Value& element : *tasks) {
        const QuestTaskBase* task = element.ptr<QuestTaskBase>();
        Ref<QuestBase> quest = task ? task->quest() : Ref<QuestBase>();
        if (quest && !isCompletedQuest(*quest)) open->addObject(element);
    }
    postNotificationHelperForName(keyForProgressedQuestTasks(), open.get());
}

// ---------------------------------------------------------------- refresh

void QuestManagerBase::refreshTasks() {
    updateUserHaveCash();
    updateInstalledBinaries();
    checkForCurrentQuestCompletion();
}
