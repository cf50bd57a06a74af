#pragma once
// The quest menu page: one row per current quest, kept by one long-lived assistant that
// listens to the quest manager, so the list follows progress, starts, completions and
// expiries also while the page is not shown. Rows show a quest as new, chained, timed or
// expired, with its countdown, rewards and stamps; a tap leads into the quest. Main thread
// only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class GameLoopTimerSelector;
class NotificationObject;
class QuestBase;
class QuestMenuViewController;
class UIButton;
class UILabel;

// The table's source of rows and the quest manager's listener; one per process.
class QuestMenuAssistant : public Object, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_CLASS(QuestMenuAssistant, Object)
public:
    QuestMenuAssistant() = default;
    ~QuestMenuAssistant() override;
    // Listens to the shared quest manager from now on.
    void init();

    void questManagerNotification(NotificationObject* note);
    // Menu, tutorial or guided quests of the current board's version (or of none).
    virtual bool shouldShowQuest(const QuestBase& quest) const;
    void updateCurrentlyDisplayedQuests();

    QuestMenuViewController* master() const { return master_.lock().get(); }
    // Recomputes the list for the new master.
    void setMaster(QuestMenuViewController* master);
    const Ref<Array>& currentlyDisplayedQuests() const { return currentlyDisplayedQuests_; }
    const Ref<Array>& progressedQuests() const { return progressedQuests_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    bool listening_ = false;
    WeakRef<QuestMenuViewController> master_;
    Ref<Array> currentlyDisplayedQuests_ = Array::mutableArray();
    Ref<Array> progressedQuests_ = Array::mutableArray();
};

#define QUEST_MENU_VIEW_CONTROLLER_FIELDS(F)                                                  \
    F(Ref<UITableView>, questTableView, setQuestTableView)                                    \
    F(Ref<UILabel>, questName, setQuestName)                                                  \
    F(Ref<UIButton>, closeButton, setCloseButton)                                             \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                                      \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)              \
    F(Ref<UIImageView>, questManagerBackgroundImageView, setQuestManagerBackgroundImageView)  \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)                                       \
    F(Ref<UIImageView>, tapHand, setTapHand)

class QuestMenuViewController : public VannicViewController {
    DECLARE_MODEL(QuestMenuViewController, VannicViewController, QUEST_MENU_VIEW_CONTROLLER_FIELDS)
public:
    QuestMenuViewController();

    static Ref<QuestMenuAssistant> assistant();
    static void setAssistant(const Ref<QuestMenuAssistant>& assistant);
    static bool isShownQuest(const QuestBase& quest);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload();
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void refresh() override;
    void refreshQuests();
    void scrollToTheTop();
    void dismissed();
    void backPressed() override { dismissed(); }
    void playTapSound();

    void animateIdleHand();
    void cancelIdleHandAnimationTimer();
    void stopIdleHandAnimation();
    bool idleTapHandAnimationShowing() const { return idleTapHandAnimationShowing_; }
    const Ref<GameLoopTimerSelector>& idleTapHandAnimationTimer() const { return idleTapHandAnimationTimer_; }

private:
    Ref<GameLoopTimerSelector> idleTapHandAnimationTimer_;
    bool idleTapHandAnimationShowing_ = false;
};

#define QUEST_MENU_ROW_VIEW_FIELDS(F)                                                   \
    F(Ref<UIView>, questViewContainer, setQuestViewContainer)                           \
    F(Ref<UIImageView>, tutorialArrowImageView, setTutorialArrowImageView)              \
    F(Ref<UIView>, questRewardContainer, setQuestRewardContainer)                       \
    F(Ref<UIView>, unstartedQuestView, setUnstartedQuestView)                           \
    F(Ref<UILabel>, unstartedQuestNameLabel, setUnstartedQuestNameLabel)                \
    F(Ref<Q7ImageView>, unstartedQuestIconImageView, setUnstartedQuestIconImageView)    \
    F(Ref<UIView>, unstartedQuestTimeView, setUnstartedQuestTimeView)                   \
    F(Ref<UILabel>, unstartedQuestTimeLabel, setUnstartedQuestTimeLabel)                \
    F(Ref<UILabel>, unstartedQuestTimeUnitLabel, setUnstartedQuestTimeUnitLabel)        \
    F(Ref<UIView>, unstartedProgressStampContainer, setUnstartedProgressStampContainer) \
    F(Ref<UIView>, unstartedProgressStampImageView, setUnstartedProgressStampImageView) \
    F(Ref<UIView>, unstartedFeaturedStampContainer, setUnstartedFeaturedStampContainer) \
    F(Ref<UILabel>, unstartedDebugIdLabel, setUnstartedDebugIdLabel)                    \
    F(Ref<UIView>, chainedQuestView, setChainedQuestView)                               \
    F(Ref<UILabel>, chainedQuestNameLabel, setChainedQuestNameLabel)                    \
    F(Ref<Q7ImageView>, chainedQuestIconImageView, setChainedQuestIconImageView)        \
    F(Ref<Q7ImageView>, chainedQuestRewardImageView, setChainedQuestRewardImageView)    \
    F(Ref<UIView>, chainedQuestProgressImageView, setChainedQuestProgressImageView)     \
    F(Ref<UIView>, chainedQuestBubblesView, setChainedQuestBubblesView)                 \
    F(Ref<UILabel>, chainedProgressLabel, setChainedProgressLabel)                      \
    F(Ref<UIView>, chainedQuestTimeView, setChainedQuestTimeView)                       \
    F(Ref<UILabel>, chainedQuestTimeLabel, setChainedQuestTimeLabel)                    \
    F(Ref<UILabel>, chainedQuestTimeUnitLabel, setChainedQuestTimeUnitLabel)            \
    F(Ref<UIView>, chainedProgressStampContainer, setChainedProgressStampContainer)     \
    F(Ref<UIView>, chainedProgressStampImageView, setChainedProgressStampImageView)     \
    F(Ref<UIView>, chainedFeaturedStampContainer, setChainedFeaturedStampContainer)     \
    F(Ref<UIView>, chainedDailyStampContainer, setChainedDailyStampContainer)           \
    F(Ref<UIView>, chainedNormalBG, setChainedNormalBG)                                 \
    F(Ref<UIView>, chainedDailyBG, setChainedDailyBG)                                   \
    F(Ref<UIView>, chainedFeaturedBG, setChainedFeaturedBG)                             \
    F(Ref<UIView>, chainedQuestIconNormalBG, setChainedQuestIconNormalBG)               \
    F(Ref<UIView>, chainedQuestIconDailyBG, setChainedQuestIconDailyBG)                 \
    F(Ref<UIView>, chainedQuestIconFeaturedBG, setChainedQuestIconFeaturedBG)           \
    F(Ref<UILabel>, chainedDebugIdLabel, setChainedDebugIdLabel)                        \
    F(Ref<UIView>, timedQuestView, setTimedQuestView)                                   \
    F(Ref<UILabel>, timedQuestNameLabel, setTimedQuestNameLabel)                        \
    F(Ref<Q7ImageView>, timedQuestIconImageView, setTimedQuestIconImageView)            \
    F(Ref<UIView>, timedQuestTimeView, setTimedQuestTimeView)                           \
    F(Ref<UILabel>, timedQuestTimeLabel, setTimedQuestTimeLabel)                        \
    F(Ref<UILabel>, timedQuestTimeUnitLabel, setTimedQuestTimeUnitLabel)                \
    F(Ref<UIImageView>, timedQuestCashImageView, setTimedQuestCashImageView)            \
    F(Ref<UILabel>, timedQuestCashLabel, setTimedQuestCashLabel)                        \
    F(Ref<UIImageView>, timedQuestGemImageView, setTimedQuestGemImageView)              \
    F(Ref<UILabel>, timedQuestGemLabel, setTimedQuestGemLabel)                          \
    F(Ref<Q7ImageView>, timedQuestXPImageView, setTimedQuestXPImageView)                \
    F(Ref<UILabel>, timedQuestXPLabel, setTimedQuestXPLabel)                            \
    F(Ref<Q7ImageView>, timedQuestThirdImageView, setTimedQuestThirdImageView)          \
    F(Ref<UILabel>, timedQuestThirdLabel, setTimedQuestThirdLabel)                      \
    F(Ref<UIView>, timedProgressStampContainer, setTimedProgressStampContainer)         \
    F(Ref<UIView>, timedProgressStampImageView, setTimedProgressStampImageView)         \
    F(Ref<UIView>, timedFeaturedStampContainer, setTimedFeaturedStampContainer)         \
    F(Ref<UIView>, timedDailyStampContainer, setTimedDailyStampContainer)               \
    F(Ref<UIView>, timedNormalBG, setTimedNormalBG)                                     \
    F(Ref<UIView>, timedDailyBG, setTimedDailyBG)                                       \
    F(Ref<UIView>, timedFeaturedBG, setTimedFeaturedBG)                                 \
    F(Ref<UIView>, timedQuestIconNormalBG, setTimedQuestIconNormalBG)                   \
    F(Ref<UIView>, timedQuestIconDailyBG, setTimedQuestIconDailyBG)                     \
    F(Ref<UIView>, timedQuestIconFeaturedBG, setTimedQuestIconFeaturedBG)               \
    F(Ref<UILabel>, timedDebugIdLabel, setTimedDebugIdLabel)                            \
    F(Ref<UIView>, expiredQuestView, setExpiredQuestView)                               \
    F(Ref<UILabel>, expiredQuestNameLabel, setExpiredQuestNameLabel)                    \
    F(Ref<Q7ImageView>, expiredQuestIconImageView, setExpiredQuestIconImageView)        \
    F(Ref<UILabel>, expiredDebugIdLabel, setExpiredDebugIdLabel)                        \
    F(Ref<UIButton>, questButton, setQuestButton)

class QuestMenuRowView : public XibView {
    DECLARE_MODEL(QuestMenuRowView, XibView, QUEST_MENU_ROW_VIEW_FIELDS)
public:
    QuestMenuRowView() = default;
    ~QuestMenuRowView() override;

    static String cellIdentifier() { return "QuestMenuRowView"; }
    void setQuest(const Ref<QuestBase>& quest, bool progressStampShown);
    const Ref<QuestBase>& getQuest() const { return quest_; }
    bool progressStampShown() const { return progressStampShown_; }
    bool expired() const { return expired_; }
    const Ref<Timer>& timer() const { return timer_; }

    void refresh();
    String iconUrl() const;
    void setupNewQuest();
    void setupChainQuest();
    void setupNormalQuest();
    void setupExpiredQuest();
    void showProgressStamp(UIView* stamp);
    void fadeOutProgressStamp(UIView* stamp);
    void animationCompletedForView(UIView* view);
    void setupTimer();
    void updateTimer();
    int32_t timeLeft() const;
    void addTimeAnimation(UIView* timeView);
    void reset();

    // The row's tap and the expired layout's button.
    void showQuestPartView();
    void completeExpiredQuest();

private:
    // Name, icon and debug label of a layout, shown alone in the container.
    void useLayout(UIView* layout, UILabel* name, Q7ImageView* icon, UILabel* debug);
    void badgesAndBackgrounds(UIView* featuredStamp, UIView* dailyStamp, UIView* featuredBG, UIView* featuredIconBG,
                              UIView* dailyBG, UIView* dailyIconBG, UIView* normalBG, UIView* normalIconBG);
    void rewardSlots();
    UIView* timeView() const;

    Ref<QuestBase> quest_;
    Ref<Timer> timer_;
    Ref<Timer> stampTimer_;
    bool progressStampShown_ = false;
    bool expired_ = false;
};
