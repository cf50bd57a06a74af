// The task-level services of the quest manager: tasks by type, the tracking and
// custom-target slots of a progress entry, skipping, timed tasks, the built-in refreshers,
// the installed-application list and the guided quest.

#include <cmath>
#include <functional>

#include "base/PAL/MathUtil.h"
#include "base/PAL/UtilPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
using quests_detail::appendIndex;
using quests_detail::holdsIndex;
using quests_detail::key;

constexpr int32_t kHaveCashTask = 66;
constexpr int32_t kPushNotificationTask = 67;
constexpr int32_t kGroupTask = 110;
constexpr int32_t kGroupTask2 = 111;
constexpr int32_t kDailyBonusTask = 130;
constexpr int32_t kInstalledAppTask = 150;

GameContextBase& taskContext() { return GameContextBase::instance(); }

}  // namespace

// ---------------------------------------------------------------- finding tasks and quests

Ref<Array> QuestManagerBase::allTasksForType(int32_t taskType) const {
    Ref<Array> found = Array::mutableArray();
    if (!currentQuests_) return found;
    for (const auto& member : *currentQuests_)
        if (const QuestBase* quest = member.key.ptr<QuestBase>())
            quest->forEachTask([&](QuestTaskBase& task) {
                if (task.taskType() == taskType) found->addObject(Value(&task));
            });
    return found;
}

Ref<Array> QuestManagerBase::incompleteTasksForType(int32_t taskType) const {
    Ref<Array> found = Array::mutableArray();
    if (!currentQuests_) return found;
    for (const auto& member : *currentQuests_)
        if (const QuestBase* quest = member.key.ptr<QuestBase>())
            quest->forEachTask([&](QuestTaskBase& task) {
                if (task.taskType() == taskType && !isCompleteTask(task)) found->addObject(Value(&task));
            });
    return found;
}

Ref<Set> QuestManagerBase::currentQuestsWithCustomType(int32_t customType) const {
    return UtilPal::filterSet(currentQuests_.get(), "customType", format("%d", customType));
}

Ref<Set> QuestManagerBase::completedQuestsWithCustomType(int32_t customType) const {
    return UtilPal::filterSet(completedQuests_.get(), "customType", format("%d", customType));
}

Ref<Dictionary> QuestManagerBase::startedQuestsWithCustomType(int32_t customType) const {
    Ref<Dictionary> found = Dictionary::mutableDictionary();
    for (const Ref<Set>& set : {currentQuestsWithCustomType(customType), completedQuestsWithCustomType(customType)})
        for (const auto& member : *set)
            if (const QuestBase* quest = member.key.ptr<QuestBase>()) found->setObject(member.key, key(quest->questId()));
    return found;
}

void QuestManagerBase::tryToCompleteQuestsOfType(int32_t taskType) {
    Ref<Array> tasks = allTasksForType(taskType);
    for (const Value& element : *tasks) {
        Ref<QuestBase> quest = element.ptr<QuestTaskBase>()->quest();
        if (quest && !quest->isExpired() && entryForQuest(*quest)) tryToCompleteQuest(*quest);
    }
}

Ref<QuestBase> QuestManagerBase::currentCrossPromotionQuestForAppId(int32_t appId) const {
    if (!currentQuests_) return {};
    for (const auto& member : *currentQuests_) {
        QuestBase* quest = member.key.ptr<QuestBase>();
        if (!quest || !quest->isCrossPromoQuest()) continue;
        for (const QuestTaskBase* task : quest->taskList())
            if (task->value() == appId) return Ref<QuestBase>(quest);
    }
    return {};
}

// ---------------------------------------------------------------- per-task slots

Value QuestManagerBase::trackingForTask(const QuestTaskBase& task) const {
    Ref<QuestBase> quest = task.quest();
    Ref<Dictionary> entry = quest ? entryForQuest(*quest) : Ref<Dictionary>();
    Ref<Dictionary> tracking = entry ? entry->objectForKey("tracking").as<Dictionary>() : Ref<Dictionary>();
    return tracking ? tracking->objectForKey(key(task.taskIndex())) : Value();
}

void QuestManagerBase::setTracking(const Value& tracking, QuestTaskBase& task) {
    Ref<QuestBase> quest = task.quest();
    if (!quest) return;
    startQuest(*quest, false);
    quests_detail::childDictionary(*makeEntryForQuest(*quest), "tracking", 1)->setObject(tracking, key(task.taskIndex()));
}

void QuestManagerBase::startTask(QuestTaskBase& task) {
    if (task.taskType() == kDailyBonusTask) {
        updateDailyBonusCount();
    } else if ((task.taskType() == kGroupTask || task.taskType() == kGroupTask2) && task.delta() != 0) {
        Ref<QuestBase> quest = task.quest();
        Ref<UserInfoBase> record = taskContext().userInfo();
        if (!quest) return;
        const int64_t target = int64_t{record ? record->groupSize() : 0} + task.delta() - 1;
        quests_detail::childDictionary(*makeEntryForQuest(*quest), "customTargets", 1)->setObject(Value(static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX))), key(task.taskIndex()));
    }
}

// ---------------------------------------------------------------- skipping

int32_t QuestManagerBase::skipCostForTask(const QuestTaskBase& task) const {
    if (task.skipCost() < 1 || isCompleteTask(task)) return 0;
    const int32_t target = targetForTask(task);
    const double remaining = static_cast<double>(target) - static_cast<double>(progressForTask(task));
    double cost;
    if (task.delta() >= 1) {
        cost = std::min<double>(task.skipCost() * (remaining / task.delta()), task.skipCost());
    } else if (target <= 0) {
        // Nothing to prorate by: the whole price.
        cost = task.skipCost();
    } else {
        cost = task.skipCost() * (remaining / target);
    }
    return static_cast<int32_t>(std::min<double>(std::ceil(cost), INT32_MAX));
}

bool QuestManagerBase::isSkippedTask(const QuestTaskBase& task) const {
    Ref<Dictionary> entry = questProgressMap_ ? questProgressMap_->objectForKey(key(task.questId())).as<Dictionary>() : Ref<Dictionary>();
    return holdsIndex(entry.get(), "skippedTasks", task.taskIndex());
}

bool QuestManagerBase::canSkipTask(const QuestTaskBase& task) const {
    const int32_t cost = skipCostForTask(task);
    Ref<UserInfoBase> record = taskContext().userInfo();
    return cost > 0 && record && record->favorAmount() >= cost && !isCompleteTask(task);
}

void QuestManagerBase::skipTask(QuestTaskBase& task) {
    if (!canSkipTask(task)) return;
    Ref<QuestTaskBase> held(&task);
    Ref<QuestBase> quest = task.quest();
    if (!quest) return;
    const int32_t cost = skipCostForTask(task);
    Ref<SkipQuestTaskChangeEvent> event = make<SkipQuestTaskChangeEvent>();
    event->time = taskContext().now();
    event->questId = task.questId();
    event->taskIndex = task.taskIndex();
    event->skipCost = cost;
    taskContext().addChangeEvent(*event);
    taskContext().userInfo()->adjustFavorAmount(cost);
    appendIndex(*makeEntryForQuest(*quest), "skippedTasks", task.taskIndex());
    touchQuest(*quest);
    postNotificationWithProgressedQuestTasks(Array::with({Value(held)}).get());
    tryToCompleteQuest(*quest);
}

// ---------------------------------------------------------------- timed tasks

int32_t QuestManagerBase::taskMaturityTime(const QuestTaskBase& task) const {
    if (!taskHasTimer(task)) return taskContext().now();
    Ref<QuestBase> quest = task.quest();
    return (quest ? startTimeForQuest(*quest) : 0) + requiredTimeToCompleteTask(task);
}

bool QuestManagerBase::isFertilized(const QuestTaskBase& task) const {
    Ref<QuestBase> quest = task.quest();
    Ref<Dictionary> entry = quest ? entryForQuest(*quest) : Ref<Dictionary>();
    return entry && holdsIndex(entry.get(), "fertilizedTasks", task.taskIndex());
}

bool QuestManagerBase::canFertilizeTask(const QuestTaskBase& task) const {
    return taskContext().now() < taskMaturityTime(task) && !isFertilized(task);
}

int64_t QuestManagerBase::fertilizeCostForTask(const QuestTaskBase& task) const {
    if (task.skipCost() <= 0 || isCompleteTask(task)) return 0;
    Ref<QuestBase> quest = task.quest();
    return MathUtil::proratedFertilizeCost(requiredTimeToCompleteTask(task), static_cast<float>(task.skipCost()),
                                           quest ? startTimeForQuest(*quest) : 0, taskContext().now(), 1);
}

void QuestManagerBase::fertilizeTask(QuestTaskBase& task) {
    if (!isValidTask(task) || !canFertilizeTask(task)) return;
    Ref<QuestBase> quest = task.quest();
    if (!quest) return;
    const int64_t cost = fertilizeCostForTask(task);
    Ref<FertilizeQuestTaskChangeEvent> event = make<FertilizeQuestTaskChangeEvent>();
    event->time = taskContext().now();
    event->questId = task.questId();
    event->taskIndex = task.taskIndex();
    event->fertilizeCost = cost;
    taskContext().addChangeEvent(*event);
    if (Ref<UserInfoBase> record = taskContext().userInfo()) record->adjustFavorAmount(cost);
    appendIndex(*makeEntryForQuest(*quest), "fertilizedTasks", task.taskIndex());
    touchQuest(*quest);
}

bool QuestManagerBase::canFertilizeQuest(const QuestBase& quest) const {
    for (const QuestTaskBase* task : quest.taskList())
        if (canFertilizeTask(*task)) return true;
    return false;
}

void QuestManagerBase::fertilizeQuest(QuestBase& quest) {
    for (QuestTaskBase* task : quest.taskList())
        if (canFertilizeTask(*task)) fertilizeTask(*task);
}

// ---------------------------------------------------------------- refreshers

namespace {
// Writes each task's value and answers the tasks whose write succeeded.
Ref<Array> writeEach(QuestManagerBase& manager, const Array& tasks, const std::function<int64_t(const QuestTaskBase&)>& valueOf,
                     bool startQuestIfNeeded, int32_t mode) {
    Ref<Array> written = Array::mutableArray();
    for (const Value& element : tasks) {
        QuestTaskBase* task = element.ptr<QuestTaskBase>();
        if (task && manager.setProgress(valueOf(*task), *task, startQuestIfNeeded, mode)) written->addObject(element);
    }
    return written;
}
}  // namespace

void QuestManagerBase::updateUserHaveCash() {
    Ref<UserInfoBase> record = taskContext().userInfo();
    if (!record) return;
    const int64_t cash = record->cash();
    writeEach(*this, *allTasksForType(kHaveCashTask), [&](const QuestTaskBase&) { return cash; }, true, 2);
}

void QuestManagerBase::checkForCurrentQuestCompletion() {
    if (!currentQuests_) return;
    Ref<Array> quests = currentQuests_->allObjects();
    for (const Value& element : *quests) {
        QuestBase* quest = element.ptr<QuestBase>();
        if (quest && !quest->isNew() && !quest->isExpired()) tryToCompleteQuest(*quest);
    }
}

void QuestManagerBase::updateDailyBonusCount() {
    Ref<UserInfoBase> record = taskContext().userInfo();
    if (!record) return;
    const int64_t count = record->dailyBonusCount();
    writeEach(*this, *incompleteTasksForType(kDailyBonusTask), [&](const QuestTaskBase&) { return count; }, true, 1);
}

void QuestManagerBase::enabledPushNotification() {
    Ref<Array> open = Array::mutableArray();
    Ref<Array> pushTasks = incompleteTasksForType(kPushNotificationTask);
    for (const Value& element : *pushTasks)
        if (progressForTask(*element.ptr<QuestTaskBase>()) != 1) open->addObject(element);
    postNotificationWithProgressedQuestTasks(writeEach(*this, *open, [](const QuestTaskBase&) { return 1; }, false, 2).get());
}

void QuestManagerBase::getInstalledBinaryList() {
    if (incompleteTasksForType(kInstalledAppTask)->isEmpty()) return;
    TavrelApi::instance().getInstalledBinaryListWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveInstalledBinaryList:"));
}

void QuestManagerBase::didReceiveInstalledBinaryList(const Ref<Dictionary>& list) {
    if (!list) return;
    Value ids = list->objectForKey("ids");
    if (ids && !ids.ptr<Array>()) {
        LOG_DIAG("Quests: the installed list's \"ids\" is not a list; skipped");
    } else if (Ref<Array> array = ids.as<Array>(); array && !(installedBinaries_ && installedBinaries_->isEqual(array.get()))) {
        installedBinaries_ = array;
        updateInstalledBinaries();
    }
    Value retention = list->objectForKey("retention");
    const Dictionary* byQuest = retention.ptr<Dictionary>();
    if (retention && !byQuest) LOG_DIAG("Quests: the installed list's \"retention\" is not a dictionary; skipped");
    if (!byQuest) return;
    Ref<Dictionary> quests = taskContext().quests();
    bool logged = false;
    for (const Dictionary::Entry& entry : *byQuest) {
        const Dictionary* record = entry.value.ptr<Dictionary>();
        const Dictionary* progress = record ? record->objectForKey("progress").ptr<Dictionary>() : nullptr;
        if (!progress) {
            if (!logged) LOG_DIAG("Quests: a retention entry is not a dictionary of progress; skipped");
            logged = true;
            continue;
        }
        Ref<QuestBase> quest = quests ? quests->objectForKey(entry.key).as<QuestBase>() : Ref<QuestBase>();
        if (!quest) continue;
        for (const Dictionary::Entry& value : *progress) {
            Ref<QuestTaskBase> task = quest->tasks() ? quest->tasks()->objectForKey(value.key).as<QuestTaskBase>() : Ref<QuestTaskBase>();
            if (!task) continue;
            if (!value.value.isNumber() && !value.value.isString()) {
                if (!logged) LOG_DIAG("Quests: a retention progress is not a number; skipped");
                logged = true;
                continue;
            }
            instance().setProgress(value.value.intValue(), *task);
        }
    }
}

void QuestManagerBase::updateInstalledBinaries() {
    const std::vector<int64_t> installed = quests_detail::numbers(installedBinaries_.get(), "ids");
    if (installed.empty()) return;
    Ref<Array> matching = Array::mutableArray();
    Ref<Array> installable = incompleteTasksForType(kInstalledAppTask);
    for (const Value& element : *installable)
        if (std::find(installed.begin(), installed.end(), element.ptr<QuestTaskBase>()->value()) != installed.end())
            matching->addObject(element);
    postNotificationWithProgressedQuestTasks(
        writeEach(*this, *matching, [](const QuestTaskBase& task) { return task.value(); }, true, 1).get());
}

// ---------------------------------------------------------------- guided quest

void QuestManagerBase::setActiveGuidedQuest(const Ref<QuestBase>& quest) {
    activeGuidedQuest_ = quest;
}
