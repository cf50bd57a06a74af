#pragma once
// Every rule of a stage event's life: whether one is on offer, activation, the day clock,
// the current challenge, completing, skipping and unlocking with premium currency, the
// rewards, the final offer after the days end, and the change events and records of each
// action. It keeps no event state: it reads and writes the game context's offered event and
// the player's run. Registered with the class factory as "StageEventProtocol"; the game may
// install a subclass that adds the screens. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Events/StageEventBoostController.h"
#include "vannic/framework/Events/StageEventLocalNotificationProvider.h"
#include "vannic/framework/Events/StageEventRecords.h"

class ActiveNoticeItemView;
class DisplayNotice;
class QuestTaskBase;
class StageEventCompleteChallengeChangeEvent;

class StageEventManager : public Object {
    DECLARE_CLASS(StageEventManager, Object)
    DECLARE_SINGLETON(StageEventManager)
public:
    // Game actions of the affordability checks.
    static constexpr int32_t kSkipChallengeAction = 76;
    static constexpr int32_t kUnlockDayAction = 77;
    static constexpr int32_t kUpsellAction = 78;
    static constexpr int32_t kPremiumCurrency = 1;
    static constexpr int32_t kPremiumRewardType = 14;
    static constexpr int32_t kCreatureRewardType = 22;
    static constexpr int32_t kFavorSpentAchievement = 60;

    // Joins the scheduler with its reminders.
    StageEventManager();

    Ref<StageEventBoostController> boostController();
    void setBoostController(const Ref<StageEventBoostController>& controller) { boostController_ = controller; }

    // ---- the offered event and the run ----
    bool hasStageEvent() const;
    Ref<StageEvent> getActiveStageEvent() const;
    // The player's run of the offered event; a run of another event is none.
    Ref<StageEventUser> getUserStageEventActivated() const;
    Ref<StageEventDay> currentDay() const;
    Ref<StageEventChallenge> currentChallenge() const;
    bool hasFinishedChallengesInCurrentDay() const { return currentChallengeIsLockedByTime(); }
    Ref<StageEventChallenge> currentActiveChallenge() const;
    int32_t currentStageEventQuestId() const;
    Ref<QuestTaskBase> currentStageEventQuestTask() const;

    // ---- the day clock ----
    int64_t secondsToUnlockCurrentDay() const { return secondsToUnlockCurrentDay(now()); }
    int64_t secondsToUnlockCurrentDay(int64_t time) const;
    bool currentChallengeIsLockedByTime() const { return currentChallengeIsLockedByTime(now()); }
    bool currentChallengeIsLockedByTime(int64_t time) const { return secondsToUnlockCurrentDay(time) > 0; }
    int32_t availableDayIndex(int64_t time) const;

    // ---- prices ----
    int64_t favorCostForUnlockCurrentDay() const { return favorCostForUnlockCurrentDay(now()); }
    int64_t favorCostForUnlockCurrentDay(int64_t time) const;
    int64_t favorCostForSkipCurrentChallenge() const { return favorCostForSkipCurrentChallenge(now()); }
    int64_t favorCostForSkipCurrentChallenge(int64_t time) const;
    // The amount of the first entry whose item is the premium currency; 0 without one.
    static int64_t favorCostFromDictionary(const Dictionary* cost);

    // ---- end of the days and the final offer ----
    int64_t eventEndTime() const;
    int64_t upsellEndTime() const;
    bool eventExpired() const;
    bool upsellExpired() const { return upsellExpired(now()); }
    bool upsellExpired(int64_t time) const;
    bool upsellReady() const;
    bool canUpsell() const;
    bool upsell();
    bool canPassUpsell(int64_t time) const;
    bool passUpsell();

    // ---- actions ----
    bool canCompleteChallenge(int64_t time) const;
    virtual bool completeChallenge(StageEventCompleteChallengeChangeEvent& event);
    bool completeChallenge();
    bool canSkipChallengeWithFavor(int64_t cost, int32_t challengeId) const;
    virtual bool skipChallengeWithFavor();
    bool canUnlockCurrentDay(int64_t time, const StageEventDay* day) const;
    virtual bool unlockCurrentDay();
    void spendFavors(int64_t amount);
    void giveRewards(const Dictionary* rewards);
    void giveReward(const String& key, int64_t quantity);
    virtual bool handleActivateStageEventAction();
    // The start of the run: midnight in the event's time zone when a day is 24 hours long.
    int32_t getActivationCreatedDate(int32_t time) const;
    bool gainStageEventDayProgressWithItemId(int32_t itemId, int32_t quantity) { return false; }

    // ---- screens: the base shows none ----
    virtual bool handleShowStageEventAction();
    virtual void showStageEventUI();
    virtual void showActivationUI();
    virtual void showNoStageEventUI();
    virtual void dialogDidClose(Object* dialog);
    virtual void dialogWasAccepted(Object* dialog) {}
    virtual Ref<Dictionary> paramsForRewardDialog() { return Dictionary::mutableDictionary(); }
    virtual void displayRewardDialogWithParams(const Ref<Dictionary>& params) {}
    String getStageEventCompletionNoticeClass() const { return "StageEventCompletionNotice"; }
    // The HUD button of a stage-event notice.
    void handleNotice(const Ref<DisplayNotice>& notice, ActiveNoticeItemView* itemView);
    void handleNoticeForActiveNoticeItemView(const Ref<Object>& notice, const Ref<Object>& itemView);

protected:
    static int64_t now();
    static int64_t dayDuration();
    // The offered event and run, whether or not the event is on offer to this player.
    static Ref<StageEvent> offeredEvent();
    static Ref<StageEventUser> storedRun();
    // The stored run when it belongs to the offered event; the player's run of that event.
    static Ref<StageEventUser> storedRunOfOfferedEvent();
    // The run belongs to the offered event.
    bool runIsOfOfferedEvent() const;
    // Hands a reminder provider to the local-notification scheduler, when there is one.
    static void joinScheduler(const Ref<Object>& provider);

private:
    Ref<StageEventBoostController> boostController_;
    Ref<StageEventLocalNotificationProvider> notificationProvider_;
};
