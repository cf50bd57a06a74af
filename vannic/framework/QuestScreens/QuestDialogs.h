#pragma once
// The two quest dialogs: the alert that presents a quest before the player works on it
// (new, expired with its missed reward, or locked) and the one that tells what a completed
// quest paid. Each is filled once, when it is made. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class QuestBase;
class UIButton;
class UILabel;

#define QUEST_ALERT_DIALOG_VIEW_FIELDS(F)                                    \
    F(Ref<UILabel>, questHeaderLabel, setQuestHeaderLabel)                   \
    F(Ref<UILabel>, questDialogLabel, setQuestDialogLabel)                   \
    F(Ref<UILabel>, questExpiredLabel, setQuestExpiredLabel)                 \
    F(Ref<UIView>, questPrizeView, setQuestPrizeView)                        \
    F(Ref<Q7ImageView>, hostImage, setHostImage)                             \
    F(Ref<Q7ImageView>, questRewardImageView, setQuestRewardImageView)       \
    F(Ref<UIView>, questProgressBarView, setQuestProgressBarView)            \
    F(Ref<UIView>, questProgressImageView, setQuestProgressImageView)        \
    F(Ref<UIView>, questBubblesView, setQuestBubblesView)                    \
    F(Ref<UIView>, bottomViewContainer, setBottomViewContainer)              \
    F(Ref<UIView>, bottomViewNewQuest, setBottomViewNewQuest)                \
    F(Ref<UIView>, bottomViewQuestExpired, setBottomViewQuestExpired)        \
    F(Ref<UIView>, bottomViewQuestLocked, setBottomViewQuestLocked)          \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)                     \
    F(Ref<UILabel>, questUnlockCost, setQuestUnlockCost)

class QuestAlertDialogView : public XibDialogView {
    DECLARE_MODEL(QuestAlertDialogView, XibDialogView, QUEST_ALERT_DIALOG_VIEW_FIELDS)
public:
    QuestAlertDialogView() = default;
    static Ref<QuestAlertDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    // The dialog itself, for callers that make it by name; nil without a quest.
    Ref<Object> initWithQuest(const Ref<QuestBase>& quest);
    void setupWithQuest(const Ref<QuestBase>& quest);
    // "(reward 3 name)" of the quest's reward item or unlocked craft; empty without one.
    static String expiredQuestRewardString(const QuestBase& quest);
    const Ref<QuestBase>& quest() const { return quest_; }

    void getStartedClicked(Object* sender);
    void buyNowClicked(Object* sender);
    void declineClicked(Object* sender);
    void unlockNowClicked(Object* sender);

private:
    Ref<QuestBase> quest_;
};

#define QUEST_COMPLETE_DIALOG_VIEW_FIELDS(F)                                         \
    F(Ref<UILabel>, questHeaderLabel, setQuestHeaderLabel)                           \
    F(Ref<UILabel>, questDialogLabel, setQuestDialogLabel)                           \
    F(Ref<Q7ImageView>, hostImage, setHostImage)                                     \
    F(Ref<UIView>, questProgressBarView, setQuestProgressBarView)                    \
    F(Ref<UIView>, questProgressImageView, setQuestProgressImageView)                \
    F(Ref<UIView>, questBubblesView, setQuestBubblesView)                            \
    F(Ref<UIView>, questNormalRewardView, setQuestNormalRewardView)                  \
    F(Ref<UIView>, questNormalCashView, setQuestNormalCashView)                      \
    F(Ref<UIImageView>, questNormalCashImageView, setQuestNormalCashImageView)       \
    F(Ref<UILabel>, questNormalCashLabel, setQuestNormalCashLabel)                   \
    F(Ref<UIView>, questNormalXPView, setQuestNormalXPView)                          \
    F(Ref<UIImageView>, questNormalXPImageView, setQuestNormalXPImageView)           \
    F(Ref<UILabel>, questNormalXPLabel, setQuestNormalXPLabel)                       \
    F(Ref<UIView>, questItemRewardView, setQuestItemRewardView)                      \
    F(Ref<UIView>, questItemRewardCashAndXPView, setQuestItemRewardCashAndXPView)    \
    F(Ref<UIView>, questItemRewardCashContainer, setQuestItemRewardCashContainer)    \
    F(Ref<UIImageView>, questItemRewardCashImageView, setQuestItemRewardCashImageView) \
    F(Ref<UILabel>, questItemRewardCashLabel, setQuestItemRewardCashLabel)           \
    F(Ref<UIView>, questItemRewardExpContainer, setQuestItemRewardExpContainer)      \
    F(Ref<UIImageView>, questItemRewardXPImageView, setQuestItemRewardXPImageView)   \
    F(Ref<UILabel>, questItemRewardXPLabel, setQuestItemRewardXPLabel)               \
    F(Ref<Q7ImageView>, questItemRewardImageView, setQuestItemRewardImageView)       \
    F(Ref<UIView>, questItemRewardItemView, setQuestItemRewardItemView)              \
    F(Ref<UIView>, questPrizeViewContainer, setQuestPrizeViewContainer)              \
    F(Ref<UIView>, unlockImageView, setUnlockImageView)                              \
    F(Ref<Q7ImageView>, questItemUnlockedImageView, setQuestItemUnlockedImageView)   \
    F(Ref<UIButton>, buyNowButton, setBuyNowButton)                                  \
    F(Ref<UIView>, questCenterLabelView, setQuestCenterLabelView)                    \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class QuestCompleteDialogView : public XibDialogView {
    DECLARE_MODEL(QuestCompleteDialogView, XibDialogView, QUEST_COMPLETE_DIALOG_VIEW_FIELDS)
public:
    QuestCompleteDialogView() = default;
    static Ref<QuestCompleteDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    // The dialog itself, for callers that make it by name; nil without a quest.
    virtual Ref<Object> initWithQuest(const Ref<QuestBase>& quest);
    void setupWithQuest(const Ref<QuestBase>& quest);
    int32_t rewardItemId() const { return rewardItemId_; }
    int32_t rewardUnlockItemId() const { return rewardUnlockItemId_; }

    void accepted(Object* sender) override { dismissed(sender); }
    void dismissed(Object* sender) override;
    virtual bool placeItemInWorldOnDismiss() const { return true; }
    void goToMarket();
    UIView* underView() const override;

private:
    int32_t rewardItemId_ = 0;
    int32_t rewardUnlockItemId_ = 0;
};
