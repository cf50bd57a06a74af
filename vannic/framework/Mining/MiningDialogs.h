#pragma once
// The mine's dialogs: the level lock, the tool shop of a tunnel (alone, or as the gate of a
// round that lacks tools), the results of a round with the collection's progress, and the
// mine's own processing view. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class ItemBase;

#define UNLOCK_MINING_DIALOG_VIEW_FIELDS(F) F(Ref<UILabel>, levelLockedLabel, setLevelLockedLabel)

class UnlockMiningDialogView : public XibDialogView {
    DECLARE_MODEL(UnlockMiningDialogView, XibDialogView, UNLOCK_MINING_DIALOG_VIEW_FIELDS)
public:
    void init() override;
    void setupWithLevelLock();
};

#define INSUFFICIENT_TOOLS_DIALOG_VIEW_FIELDS(F)                 \
    F(Ref<UIView>, itemsView, setItemsView)                      \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                 \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)       \
    F(Ref<UILabel>, infoLabel, setInfoLabel)                     \
    F(Ref<Array>, packageViews, setPackageViews)                 \
    F(Ref<Array>, packageButtons, setPackageButtons)             \
    F(Ref<Array>, quantityLabels, setQuantityLabels)             \
    F(Ref<Array>, costLabels, setCostLabels)                     \
    F(Ref<Array>, toolsImages, setToolsImages)

class InsufficientToolsDialogView : public XibDialogView {
    DECLARE_MODEL(InsufficientToolsDialogView, XibDialogView, INSUFFICIENT_TOOLS_DIALOG_VIEW_FIELDS)
public:
    static constexpr int64_t kFavorEventType = 68;

    // Nil when the tunnel's tool does not exist.
    static Ref<InsufficientToolsDialogView> dialogWithTunnel(const Ref<MiningResource>& tunnel);
    bool initWithTunnel(const Ref<MiningResource>& tunnel);
    const Ref<MiningResource>& tunnel() const { return tunnel_; }
    bool shouldStartMining() const { return shouldStartMining_; }
    void setShouldStartMining(bool start) { shouldStartMining_ = start; }
    int64_t selectedIndex() const { return selectedIndex_; }

    void productSelected(UIButton* button);
    void immediatePurchasePressed();
    void dismissed(Object* sender) override;
    void updateSelectedStatus();

private:
    void setUpNonSaleView(const ItemBase& tool);

    Ref<MiningResource> tunnel_;
    bool shouldStartMining_ = false;
    int64_t selectedIndex_ = 0;
};

#define MINING_REPLAY_DIALOG_VIEW_FIELDS(F)                                          \
    F(Ref<UIView>, successView, setSuccessView)                                      \
    F(Ref<UIView>, failureView, setFailureView)                                      \
    F(Ref<UIButton>, closeButton, setCloseButton)                                    \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                                     \
    F(Ref<UILabel>, infoLabel, setInfoLabel)                                         \
    F(Ref<UILabel>, failureHeaderLabel, setFailureHeaderLabel)                       \
    F(Ref<UILabel>, failureInfoLabel, setFailureInfoLabel)                           \
    F(Ref<UIView>, playAgainView, setPlayAgainView)                                  \
    F(Ref<UIButton>, playAgainButton, setPlayAgainButton)                            \
    F(Ref<Q7ImageView>, playAgainPartsImageView, setPlayAgainPartsImageView)         \
    F(Ref<UIButton>, collectButton, setCollectButton)                                \
    F(Ref<UIView>, buyMoreMovesView, setBuyMoreMovesView)                            \
    F(Ref<UIButton>, buyMoreMovesButton, setBuyMoreMovesButton)                      \
    F(Ref<Q7ImageView>, buyMoreMovesPartsImageView, setBuyMoreMovesPartsImageView)   \
    F(Ref<UILabel>, buyMoreMovesPartsQuantityLabel, setBuyMoreMovesPartsQuantityLabel) \
    F(Ref<Q7ImageView>, partsImageView, setPartsImageView)                           \
    F(Ref<Q7ImageView>, goalImageView, setGoalImageView)                             \
    F(Ref<UIView>, goalBG, setGoalBG)                                                \
    F(Ref<UILabel>, goalPercentCompleteLabel, setGoalPercentCompleteLabel)           \
    F(Ref<UIView>, progressBarView, setProgressBarView)                              \
    F(Ref<UIView>, progressBarBackground, setProgressBarBackground)                  \
    F(Ref<UIView>, progressBarFill, setProgressBarFill)                              \
    F(Ref<Q7ImageView>, rewardImageView, setRewardImageView)                         \
    F(Ref<UILabel>, rewardCount, setRewardCount)                                     \
    F(Ref<UIView>, rewardView, setRewardView)                                        \
    F(Ref<UIView>, bonusItemsView, setBonusItemsView)                                \
    F(Ref<Array>, bonusItemViews, setBonusItemViews)                                 \
    F(Ref<Array>, bonusRewardImages, setBonusRewardImages)                           \
    F(Ref<Array>, bonusRewardCounts, setBonusRewardCounts)

class MiningReplayDialogView : public XibDialogView {
    DECLARE_MODEL(MiningReplayDialogView, XibDialogView, MINING_REPLAY_DIALOG_VIEW_FIELDS)
public:
    static constexpr double kReminderSeconds = 5.0;
    static constexpr int64_t kFavorEventType = 68;

    ~MiningReplayDialogView() override;
    // Rewards: item id text to the round's total of that item.
    void showWithRewards(const Ref<Dictionary>& rewards, const Ref<MiningResource>& tunnel);
    void display() override;

    void replayHotColdMinigame(Object* sender);
    void buyMoreMoves();
    void collectReward();
    void exit();
    void dismissDialogView() override;

    void animateProgress();
    void setProgressBarPercent(double fraction, double delay);
    void animateIcon(UIView* icon, const Point& target, double delay);
    void collectReminderAnimation();

    const Ref<MiningResource>& tunnel() const { return tunnel_; }
    int32_t goalItemsCollected() const { return goalItemsCollected_; }
    int64_t totalGoalItemsCollected() const { return totalGoalItemsCollected_; }
    int32_t totalGoalItemsNeeded() const { return totalGoalItemsNeeded_; }
    bool reminderRunning() const { return collectButtonAnimTimer_ != nullptr; }

private:
    void startReminder();
    void stopReminder();
    bool collectButtonVisible() const;
    void showToolOffer(const ItemBase& tool, int64_t have, UILabel* info, const char* buyKey, const char* playKey);

    Ref<MiningResource> tunnel_;
    int32_t goalItemsCollected_ = 0;
    int64_t totalGoalItemsCollected_ = 0;
    int32_t totalGoalItemsNeeded_ = 0;
    Ref<Timer> collectButtonAnimTimer_;
};

// The mine's processing view, by its own interface file; the round's start uses the shared
// indicator instead.
class MiningProcessingView : public ProcessingView {
    DECLARE_CLASS(MiningProcessingView, ProcessingView)
public:
    static Ref<MiningProcessingView> view();
};

void registerMiningClasses();
