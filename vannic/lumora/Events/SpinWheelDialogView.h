#pragma once
// The game's prize wheel: a flick asks the server for a spin ("bonusSpin"), the wheel lands
// where the answer says, and the prize is shown and given once (coins, food and gems to the
// header, items to storage); spins run out into a purchase view with the time to the next
// free spin. Opened by every "showWheel…" action. Main thread only.

#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Events/SpinWheelDialogViewBase.h"
#include "vannic/framework/Items/ItemBase.h"

#define SPIN_WHEEL_DIALOG_VIEW_FIELDS(F)                                   \
    F(Ref<UIView>, storageView, setStorageView)                            \
    F(Ref<UIButton>, storageButton, setStorageButton)                      \
    F(Ref<UIView>, directionInfoView, setDirectionInfoView)                \
    F(Ref<UIView>, resourceView, setResourceView)                          \
    F(Ref<UIView>, resourceCenterView, setResourceCenterView)              \
    F(Ref<UIImageView>, resourceImageView, setResourceImageView)           \
    F(Ref<UILabel>, resourceAmountLabel, setResourceAmountLabel)           \
    F(Ref<UILabel>, nextSpinTimerLabel, setNextSpinTimerLabel)             \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                           \
    F(Ref<UILabel>, outOfSpinLabel, setOutOfSpinLabel)                     \
    F(Ref<UILabel>, buySpinLabel, setBuySpinLabel)                         \
    F(Ref<UILabel>, swipeLabel, setSwipeLabel)                             \
    F(Ref<UILabel>, spinningLabel, setSpinningLabel)                       \
    F(Ref<UILabel>, resourcesLabel, setResourcesLabel)                     \
    F(Ref<UILabel>, storageLabel, setStorageLabel)                         \
    F(Ref<UIView>, spinningView, setSpinningView)                          \
    F(Ref<UILabel>, animatedRewardAmountLabel, setAnimatedRewardAmountLabel) \
    F(Ref<UIButton>, favorButton, setFavorButton)                          \
    F(Ref<Q7ImageView>, grandPrizeImageView, setGrandPrizeImageView)       \
    F(Ref<UILabel>, grandPrizeItemNameLabel, setGrandPrizeItemNameLabel)

class SpinWheelDialogView : public SpinWheelDialogViewBase {
    DECLARE_MODEL(SpinWheelDialogView, SpinWheelDialogViewBase, SPIN_WHEEL_DIALOG_VIEW_FIELDS)
public:
    static constexpr const char* kActionPrefix = "showWheel";

    SpinWheelDialogView() = default;
    void init() override;
    // Made, filled and shown over the screen.
    static Ref<SpinWheelDialogView> showWheel();

    void spinStrategy() override;
    int32_t remainingSpinNum() const override;
    void startSpin(Object* sender);
    void bonusSpin();
    void receiveBonusSpinResponse(const Value& result);
    void refreshGrandPrizeItem();
    void showRewardOnLanding(Object* sender);
    // Back in the foreground: a prize still pending is shown and given.
    using SpinWheelDialogViewBase::refresh;
    void refresh(Object* sender);
    void showBonus() override;
    // Gives the prize once; afterwards there is nothing left to give.
    void collectSpinBonus();
    void collectButtonTapped(Object* sender) override;
    void showPurchaseView() override;
    void hidePurchaseView() override;
    void speedUpButtonTapped(Object* sender) override;
    void refreshFavorAmount();
    void favorButtonTapped(Object* sender);
    void storageButtonTapped(Object* sender);
    void recursivelyUpdateTimeRemaining();
    void fadeInDisplay(UIView* view);
    void dismissed(Object* sender) override;

    int32_t rewardItemId() const { return rewardItemId_; }
    int32_t quantity() const { return quantity_; }

private:
    void showReward();
    void bonusAnimationStarted();
    void storageAnimationStarted();
    void resourceAnimationStarted();
    std::vector<Ref<UIView>> displays() const;

    int64_t startTime_ = 0;
    int32_t rewardItemId_ = 0;
    int32_t quantity_ = 0;
    Ref<ItemBase> rewardItem_;
    Ref<ItemBase> grandPrizeItem_;
    std::vector<ObserverToken> observers_;
};
