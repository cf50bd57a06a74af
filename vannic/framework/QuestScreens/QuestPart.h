#pragma once
// The quest part page: one quest in full, its header (text, guide picture, chain progress)
// and a row per task with its progress, a go button to where the task is done and a skip
// button that completes it for premium currency. Opening the page starts a new quest; the
// page follows the quest manager while it is shown and leaves when its quest completes.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class NotificationObject;
class QuestBase;
class QuestTaskBase;
class UIButton;
class UILabel;

#define QUEST_PART_VIEW_CONTROLLER_FIELDS(F)                                    \
    F(Ref<UILabel>, questTitleLabel, setQuestTitleLabel)                        \
    F(Ref<UILabel>, questRewardLabel, setQuestRewardLabel)                      \
    F(Ref<Q7ImageView>, hostImage, setHostImage)                                \
    F(Ref<UILabel>, questPartCashLabel, setQuestPartCashLabel)                  \
    F(Ref<UIImageView>, questCashImageView, setQuestCashImageView)              \
    F(Ref<UILabel>, questPartGemLabel, setQuestPartGemLabel)                    \
    F(Ref<UIImageView>, questGemImageView, setQuestGemImageView)                \
    F(Ref<UILabel>, questPartXPLabel, setQuestPartXPLabel)                      \
    F(Ref<Q7ImageView>, questXPImageView, setQuestXPImageView)                  \
    F(Ref<UILabel>, questPartThirdLabel, setQuestPartThirdLabel)                \
    F(Ref<Q7ImageView>, questThirdImageView, setQuestThirdImageView)            \
    F(Ref<UIView>, centerView, setCenterView)                                   \
    F(Ref<UITableView>, questPartTableView, setQuestPartTableView)              \
    F(Ref<UIView>, tableTopView, setTableTopView)                               \
    F(Ref<UIButton>, backButton, setBackButton)                                 \
    F(Ref<UIButton>, closeButton, setCloseButton)                               \
    F(Ref<UIImageView>, tutorialArrowImageView, setTutorialArrowImageView)      \
    F(Ref<UIView>, timerView, setTimerView)                                     \
    F(Ref<UILabel>, timeLabel, setTimeLabel)                                    \
    F(Ref<UILabel>, timeUnitLabel, setTimeUnitLabel)                            \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIImageView>, tableBackgroundImageView, setTableBackgroundImageView)  \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)                         \
    F(Ref<UILabel>, debugIdLabel, setDebugIdLabel)

class QuestPartViewController : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(QuestPartViewController, VannicViewController, QUEST_PART_VIEW_CONTROLLER_FIELDS)
public:
    QuestPartViewController();
    ~QuestPartViewController() override;

    const Ref<QuestBase>& quest() const { return quest_; }
    void setQuest(const Ref<QuestBase>& quest) { quest_ = quest; }
    bool thirdItemShown() const { return thirdItemShown_; }
    const Ref<Timer>& timer() const { return timer_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() { releaseOutlets(); }
    void willJumpIntoPage() override {
        VannicViewController::willJumpIntoPage();
        refresh();
    }
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void refresh() override;
    void setupTimer();
    void updateTimer();
    int32_t timeLeft() const;
    void reset();
    void showTutorialArrow();
    void questManagerNotification(NotificationObject* note);
    void goBack();
    void dismissed();
    void backPressed() { dismissed(); }
    void playTapSound();
    void releaseOutlets();

    long numberOfSectionsInTableView(UITableView& tableView) override { return 2; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    void rewardSlots();
    void reloadTable();

    Ref<QuestBase> quest_;
    Ref<Timer> timer_;
    bool thirdItemShown_ = false;
    bool observing_ = false;
};

#define QUEST_PART_HEADER_VIEW_FIELDS(F)                                                                  \
    F(Ref<UIView>, chainQuestView, setChainQuestView)                                                     \
    F(Ref<UILabel>, chainQuestDescriptionLabel, setChainQuestDescriptionLabel)                            \
    F(Ref<Q7ImageView>, questRewardImageView, setQuestRewardImageView)                                    \
    F(Ref<UIView>, questProgressImageView, setQuestProgressImageView)                                     \
    F(Ref<UIView>, questBubblesView, setQuestBubblesView)                                                 \
    F(Ref<UIImageView>, chainQuestHeaderListBackgroundImageView, setChainQuestHeaderListBackgroundImageView) \
    F(Ref<UIButton>, chainQuestPlayButton, setChainQuestPlayButton)                                       \
    F(Ref<UIView>, partQuestView, setPartQuestView)                                                       \
    F(Ref<UILabel>, questDescriptionLabel, setQuestDescriptionLabel)                                      \
    F(Ref<UIImageView>, partQuestHeaderListBackgroundImageView, setPartQuestHeaderListBackgroundImageView)  \
    F(Ref<UIButton>, partQuestPlayButton, setPartQuestPlayButton)                                         \
    F(Ref<UIView>, questBackgrContainer, setQuestBackgrContainer)                                         \
    F(Ref<Q7ImageView>, questGuideImageView, setQuestGuideImageView)

class QuestPartHeaderView : public XibView {
    DECLARE_MODEL(QuestPartHeaderView, XibView, QUEST_PART_HEADER_VIEW_FIELDS)
public:
    QuestPartHeaderView() = default;
    void init() override;
    const Ref<QuestBase>& currentQuest() const { return currentQuest_; }
    void setQuest(const Ref<QuestBase>& quest);
    void playQuestDialogPressed(Object* sender);

private:
    Ref<QuestBase> currentQuest_;
};

#define QUEST_PART_ROW_VIEW_FIELDS(F)                                                                         \
    F(Ref<UIView>, partRowViewContainer, setPartRowViewContainer)                                             \
    F(Ref<UIView>, inProgressRowView, setInProgressRowView)                                                   \
    F(Ref<Q7ImageView>, inProgressIconImageView, setInProgressIconImageView)                                  \
    F(Ref<UILabel>, inProgressNameLabel, setInProgressNameLabel)                                              \
    F(Ref<UILabel>, inProgressDescriptionLabel, setInProgressDescriptionLabel)                                \
    F(Ref<UILabel>, inProgressStepLabel, setInProgressStepLabel)                                              \
    F(Ref<UILabel>, inProgressSkipCostLabel, setInProgressSkipCostLabel)                                      \
    F(Ref<UIButton>, inProgressSkipButton, setInProgressSkipButton)                                           \
    F(Ref<UIView>, inProgressSkipGemImage, setInProgressSkipGemImage)                                         \
    F(Ref<UIButton>, inProgressGoButton, setInProgressGoButton)                                               \
    F(Ref<UIImageView>, chainQuestInProgressRowBackgroundImageView, setChainQuestInProgressRowBackgroundImageView) \
    F(Ref<UIView>, completedRowView, setCompletedRowView)                                                     \
    F(Ref<Q7ImageView>, completedIconImageView, setCompletedIconImageView)                                    \
    F(Ref<UILabel>, completedNameLabel, setCompletedNameLabel)                                                \
    F(Ref<UILabel>, completedDescriptionLabel, setCompletedDescriptionLabel)                                  \
    F(Ref<UILabel>, completedStepLabel, setCompletedStepLabel)                                                \
    F(Ref<UIImageView>, chainQuestFinishedRowBackgroundImageView, setChainQuestFinishedRowBackgroundImageView)

class QuestPartRowView : public XibView {
    DECLARE_MODEL(QuestPartRowView, XibView, QUEST_PART_ROW_VIEW_FIELDS)
public:
    QuestPartRowView() = default;
    const Ref<QuestTaskBase>& questTask() const { return questTask_; }
    void setupWithQuestTask(const Ref<QuestTaskBase>& task);
    String progressString() const;
    void skipTask(Object* sender);
    void questAction();

    // The go button's frame of the first row set up; forgotten for tests.
    static void resetRememberedGoButtonFrame();

private:
    Ref<QuestTaskBase> questTask_;
};

// The text of a task's progress toward its target: "3 / 10", or a percentage when that
// would be longer than seven characters.
String questProgressString(int64_t progress, int32_t target);

// The engagement ping of an advertised task: a GET in the background, http and https only;
// the answer is ignored. NO when the address was refused.
bool sendEngagementRequest(const String& url, double timeoutSeconds);
