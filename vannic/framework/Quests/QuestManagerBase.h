#pragma once
// The player's quest state and the quest life cycle: which quests are current, starting
// them, task progress, completion with its reward hook, closing expired quests, and a
// notification for every change. Progress entries are shared with the player record's
// `questProgressMap`, so a write into one shows in the other. The task-level services
// (tasks by type, tracking, custom targets, skipping, timed tasks, the refreshers and the
// installed-application list) sit beside the life cycle. Main thread only; the one
// deferral is a completion, which runs in a later game-loop update.
//
// The shared instance is the class the game installed (SingletonSlot<QuestManagerBase>).

#include <cstdint>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Quests/QuestBase.h"

class QuestManagerBase : public Object {
    DECLARE_CLASS(QuestManagerBase, Object)
public:
    QuestManagerBase();
    // The shared manager, registered with the game controller on first use.
    static QuestManagerBase& instance();

    // Notification names; the payload is {name: array}.
    static String keyForProgressedQuestTasks() { return "progressedQuestTasks"; }
    static String keyForCompletedQuests() { return "completedQuests"; }
    static String keyForUnstartedQuests() { return "unstartedQuests"; }
    static String keyForExpiredQuests() { return "expiredQuests"; }
    static String keyForHiddenQuests() { return "hiddenQuests"; }
    static String keyForStartedQuests() { return "startedQuests"; }

    // ---- creation and start ----
    // Registers for the game-data keys that restart the state.
    virtual void init();
    void clear();
    void start();
    virtual void gameDataDidUpdate(const String& key);
    virtual void levelUp() { updateCurrentQuests(); }
    void tutorialEnded() { updateCurrentQuests(); }
    void setStartedInCurrentGameDataUpdate(bool started) { startedInCurrentGameDataUpdate_ = started; }
    void setInGameDataDidUpdate(bool inside) { inGameDataDidUpdate_ = inside; }

    // ---- queries ----
    Ref<Dictionary> entryForQuest(const QuestBase& quest) const;
    bool isQuestStarted(const QuestBase& quest) const { return startTimeForQuest(quest) > 0; }
    int32_t startTimeForQuest(const QuestBase& quest) const;
    bool isCompletedQuest(const QuestBase& quest) const;
    bool isCurrentQuest(const QuestBase& quest) const;
    bool isCompleteTask(const QuestTaskBase& task) const;
    int64_t progressForTask(const QuestTaskBase& task) const;
    int32_t targetForTask(const QuestTaskBase& task) const;
    bool canCompleteQuest(const QuestBase& quest) const;
    int32_t lastTouchedTimeForQuest(const QuestBase& quest) const;
    // Every quest a completed quest names as a child.
    Ref<Array> potentialNewQuests() const;
    const Ref<Set>& currentQuests() const { return currentQuests_; }
    const Ref<Set>& completedQuests() const { return completedQuests_; }
    const Ref<Dictionary>& questProgressMap() const { return questProgressMap_; }
    const Ref<Array>& hiddenQuestIds() const { return hiddenQuestIds_; }
    bool blockNotifications() const { return blockNotifications_; }
    const Ref<Dictionary>& queuedNotification() const { return queuedNotification_; }
    const Ref<QuestBase>& activeGuidedQuest() const { return activeGuidedQuest_; }
    const Ref<Array>& installedBinaries() const { return installedBinaries_; }

    // ---- actions ----
    void updateCurrentQuests();
    void startQuest(QuestBase& quest, bool sendChangeEvent);
    void startQuest(QuestBase& quest, int32_t startTime, bool sendChangeEvent);
    // Modes: 1 always queue a task event, 2 only when the task is then complete, other never.
    virtual bool setProgress(int64_t progress, QuestTaskBase& task, bool startQuestIfNeeded, int32_t mode,
                             bool forceCompleteQuest);
    bool setProgress(int64_t progress, QuestTaskBase& task, bool startQuestIfNeeded = true, int32_t mode = 3) {
        return setProgress(progress, task, startQuestIfNeeded, mode, false);
    }
    bool incrementProgress(int64_t delta, QuestTaskBase& task) { return setProgress(progressForTask(task) + delta, task); }
    void sendChangeEventForTask(const QuestTaskBase& task, int64_t value);
    void touchQuest(const QuestBase& quest);
    void tryToCompleteQuest(QuestBase& quest);
    void forceCompleteQuest(QuestBase& quest);
    virtual void delayedQuestCompletion(const Ref<QuestBase>& quest);
    void completeExpiredQuest(QuestBase& quest, bool buyReward);

    // ---- notifications ----
    // The observer's "questManagerNotification:" hears every name the manager posts.
    void addObserver(Object* observer);
    void removeObserver(Object* observer);
    void setBlockNotifications(bool block);
    void postNotificationHelperForName(const String& name, const Array* array);
    void postNotificationWithProgressedQuestTasks(const Array* tasks);
    void postNotificationWithUnstartedQuests(const Array* quests) { postNotificationHelperForName(keyForUnstartedQuests(), quests); }
    void postNotificationWithCompletedQuests(const Array* quests) { postNotificationHelperForName(keyForCompletedQuests(), quests); }
    void postNotificationWithExpiredQuests(const Array* quests) { postNotificationHelperForName(keyForExpiredQuests(), quests); }
    void postNotificationWithHiddenQuests(const Array* quests) { postNotificationHelperForName(keyForHiddenQuests(), quests); }
    void postNotificationWithStartedQuests(const Array* quests) { postNotificationHelperForName(keyForStartedQuests(), quests); }

    // ---- subclass hooks ----
    virtual bool isTutorialMode() const { return false; }
    virtual int32_t getUserRating() const { return 0; }
    virtual bool shouldAddPotentialNewQuest(const QuestBase& quest, bool tutorialMode) const;
    virtual bool shouldAddRootQuest(const QuestBase& quest, bool tutorialMode) const;
    virtual void refreshTasks();
    virtual void handleQuestTaskCompletion(QuestTaskBase& task) {}
    virtual void awardUserForCompletingQuest(QuestBase& quest) {}
    virtual bool buyQuestReward(QuestBase& quest) { return false; }
    virtual int32_t requiredTimeToCompleteTask(const QuestTaskBase& task) const { return 0; }
    virtual bool isValidTask(const QuestTaskBase& task) const { return true; }

    // ---- task services: finding tasks and quests ----
    Ref<Array> incompleteTasksForType(int32_t taskType) const;
    Ref<Array> allTasksForType(int32_t taskType) const;
    Ref<Set> currentQuestsWithCustomType(int32_t customType) const;
    Ref<Set> completedQuestsWithCustomType(int32_t customType) const;
    Ref<Dictionary> startedQuestsWithCustomType(int32_t customType) const;
    void tryToCompleteQuestsOfType(int32_t taskType);
    Ref<QuestBase> currentCrossPromotionQuestForAppId(int32_t appId) const;

    // ---- per-task slots ----
    Value trackingForTask(const QuestTaskBase& task) const;
    void setTracking(const Value& tracking, QuestTaskBase& task);
    void startTask(QuestTaskBase& task);

    // ---- skipping ----
    int32_t skipCostForTask(const QuestTaskBase& task) const;
    bool isSkippedTask(const QuestTaskBase& task) const;
    bool canSkipTask(const QuestTaskBase& task) const;
    virtual void skipTask(QuestTaskBase& task);

    // ---- timed tasks ----
    bool taskHasTimer(const QuestTaskBase& task) const { return requiredTimeToCompleteTask(task) > 0; }
    int32_t taskMaturityTime(const QuestTaskBase& task) const;
    bool isFertilized(const QuestTaskBase& task) const;
    bool canFertilizeTask(const QuestTaskBase& task) const;
    int64_t fertilizeCostForTask(const QuestTaskBase& task) const;
    void fertilizeTask(QuestTaskBase& task);
    bool canFertilizeQuest(const QuestBase& quest) const;
    void fertilizeQuest(QuestBase& quest);

    // ---- refreshers and special tasks ----
    void updateUserHaveCash();
    void checkForCurrentQuestCompletion();
    void updateDailyBonusCount();
    void enabledPushNotification();
    void getInstalledBinaryList();
    void didReceiveInstalledBinaryList(const Ref<Dictionary>& list);
    void updateInstalledBinaries();

    // ---- guided quest ----
    void setActiveGuidedQuest(const Ref<QuestBase>& quest);

protected:
    // The quest's entry, made (room for 2) and stored when there is none.
    Ref<Dictionary> makeEntryForQuest(const QuestBase& quest);

private:
    void addToCurrentAndStartOrAnnounce(QuestBase& quest, const Set* previous, bool announceAgain, Array* announced);

    Ref<Set> currentQuests_;
    Ref<Set> completedQuests_;
    Ref<Array> hiddenQuestIds_;
    Ref<Dictionary> questProgressMap_;
    Ref<Dictionary> lastTouchedTimeByQuestId_;
    Ref<Dictionary> queuedNotification_;
    Ref<QuestBase> activeGuidedQuest_;
    Ref<Array> installedBinaries_;
    bool blockNotifications_ = true;
    bool inGameDataDidUpdate_ = false;
    bool startedInCurrentGameDataUpdate_ = false;
    bool willRefreshTasks_ = false;
    bool initialized_ = false;
};
