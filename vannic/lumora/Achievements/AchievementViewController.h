#pragma once
// The achievement screen: a full-screen page listing the current stage of every
// achievement chain and the final stages completed, six rows to a horizontally paged
// scroll view, with the player's level and experience bar, the favor balance and the
// ratio of completed stages. A row whose progress has reached its value collects through
// the quest manager; the rewards fly to the header. Reached through CallCenter as
// "AchievementViewController". Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibView.h"

class NotificationObject;
class QuestBase;
class QuestTaskBase;

#define ACHIEVEMENT_VIEW_CONTROLLER_FIELDS(F)                            \
    F(Ref<UIView>, centerView, setCenterView)                            \
    F(Ref<UIView>, xpView, setXpView)                                    \
    F(Ref<UIScrollView>, achievementScrollView, setAchievementScrollView) \
    F(Ref<UILabel>, completedRatioLabel, setCompletedRatioLabel)         \
    F(Ref<UIButton>, xpButton, setXpButton)                              \
    F(Ref<UILabel>, xpLabel, setXpLabel)                                 \
    F(Ref<UIView>, xpBackgroundView, setXpBackgroundView)                \
    F(Ref<UIView>, xpFillView, setXpFillView)                            \
    F(Ref<UIButton>, gemButton, setGemButton)                            \
    F(Ref<UIView>, gemSaleOverlay, setGemSaleOverlay)                    \
    F(Ref<UIButton>, closeButton, setCloseButton)                        \
    F(Ref<UIButton>, pageForwardButton, setPageForwardButton)            \
    F(Ref<UIButton>, pageBackButton, setPageBackButton)

class AchievementViewController : public VannicViewController, public UIScrollViewDelegate {
    DECLARE_MODEL(AchievementViewController, VannicViewController, ACHIEVEMENT_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kUIDisabledNotification = "achievementViewControllerUIDisabledNotification";
    static constexpr int kRowsPerColumn = 3;
    static constexpr int kRowsPerPage = 6;
    static constexpr double kFlightSeconds = 1.25;

    AchievementViewController();
    ~AchievementViewController() override;
    void viewDidLoad() override;
    bool isFullScreen() const override { return true; }
    bool scalesItselfForTablet() const override { return true; }

    // ---- page events ----
    void willJumpIntoPage() override;
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void dismissed();
    void goToProfile();
    void goToFPStore() {}

    // ---- content ----
    void refresh() override;
    void updateGemButton();
    void updateXpButton();
    void updateCompletionRatio();
    void setupPage();
    void setUiDisabled(bool disabled);

    // ---- paging ----
    void pageBack();
    void pageForward();
    void updatePageButtons();
    void goToPage(int32_t page);
    void goToPageForIndex(int32_t index);
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override { scrollingEnded(scrollView); }
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override { scrollingEnded(scrollView); }

    // ---- reward flights, from a point in the list's content ----
    void flyGemsToHudFrom(const Point& from, int32_t amount);
    void flyXPToHudFrom(const Point& from, int32_t amount);
    Ref<Q7TitleLabel> getAnimLabelWithAmount(int32_t amount, const Rect& iconFrame);
    void animateIcon(UIView* icon, const Point& target, double delay);

    int32_t numPages() const { return numPages_; }
    int32_t page() const { return page_; }
    int32_t lastPage() const { return lastPage_; }
    const Ref<Array>& achievementItemList() const { return achievementItemList_; }
    const Ref<Array>& achievementItemViews() const { return achievementItemViews_; }

private:
    void scrollToPage();
    void scrollingEnded(UIScrollView& scrollView);
    void fly(const Point& from, int32_t amount, bool favor);

    int32_t numPages_ = 0;
    int32_t page_ = 0;
    int32_t lastPage_ = 0;
    Ref<Array> achievementItemList_ = Array::mutableArray();
    Ref<Array> achievementItemViews_ = Array::mutableArray();
};

#define LUMORA_ACHIEVEMENT_ROW_VIEW_FIELDS(F)                                \
    F(Ref<Q7TitleLabel>, achievementName, setAchievementName)                \
    F(Ref<UILabel>, achievementDescription, setAchievementDescription)       \
    F(Ref<Q7ImageView>, achievementIcon, setAchievementIcon)                 \
    F(Ref<Q7ImageView>, stage1Icon, setStage1Icon)                           \
    F(Ref<Q7ImageView>, stage2Icon, setStage2Icon)                           \
    F(Ref<Q7ImageView>, stage3Icon, setStage3Icon)                           \
    F(Ref<Q7Label>, achievementLevelLabel, setAchievementLevelLabel)         \
    F(Ref<Q7Label>, completedLabel, setCompletedLabel)                       \
    F(Ref<UIView>, completedView, setCompletedView)                          \
    F(Ref<UIView>, starsView, setStarsView)                                  \
    F(Ref<UIView>, progressBar, setProgressBar)                              \
    F(Ref<UIView>, progressFill, setProgressFill)                            \
    F(Ref<UILabel>, progressAmount, setProgressAmount)                       \
    F(Ref<UIButton>, getRewardButton, setGetRewardButton)                    \
    F(Ref<UIView>, flashView, setFlashView)

// One achievement quest of the screen.
class LumoraAchievementRowView : public XibView {
    DECLARE_MODEL(LumoraAchievementRowView, XibView, LUMORA_ACHIEVEMENT_ROW_VIEW_FIELDS)
public:
    static constexpr double kUIDisabledSeconds = 1.75;
    static constexpr double kRewardFlightDelay = 0.5;
    static constexpr double kFlashSeconds = 0.75;

    LumoraAchievementRowView() = default;
    ~LumoraAchievementRowView() override;

    void setupWithObject(const Ref<QuestBase>& quest);
    // The fill's share of the bar, kept within 0 and 1.
    void setBarProgressWithPercentage(double fraction);
    static String imagePathForAchievementIconPath(double fraction);
    void getAchievementRewards();
    void animateRewardsForQuestTask(const Ref<QuestTaskBase>& task);
    void updateAchievement();
    void updateUI();
    void cleanUpFlash();
    void questManagerNotification(NotificationObject* notification);

    const Ref<QuestBase>& achievement() const { return achievement_; }
    // Ancestors by single parent; a cycle in the data stops the count.
    static int32_t ancestorCount(const QuestBase& quest);

private:
    void stopObserving();
    AchievementViewController* screen() const;

    Ref<QuestBase> achievement_;
    ObserverToken uiDisabledObserver_;
    bool observingManager_ = false;
    Ref<Timer> updateTimer_;
    Ref<Timer> rewardTimer_;
};
