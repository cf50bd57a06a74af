#pragma once
// The plain prize wheel: the wedges' pictures on a still wheel, a free spin or a paid one
// asked of the server ("bonusSpin"), its result as text, and the countdown to the next free
// spin while only paid ones are left. Made by class name and shown like any dialog. Main
// thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define WHEEL_OF_FORTUNE_DIALOG_VIEW_FIELDS(F)                    \
    F(Ref<UIView>, wheelView, setWheelView)                       \
    F(Ref<UIView>, timerView, setTimerView)                       \
    F(Ref<UILabel>, spinFavorCostLabel, setSpinFavorCostLabel)    \
    F(Ref<UILabel>, spinCashCostLabel, setSpinCashCostLabel)      \
    F(Ref<UILabel>, timerLabel, setTimerLabel)                    \
    F(Ref<UIButton>, spinButton, setSpinButton)                   \
    F(Ref<UIButton>, payButton, setPayButton)                     \
    F(Ref<UIButton>, collectButton, setCollectButton)             \
    F(Ref<UIImageView>, timerFillImageView, setTimerFillImageView) \
    F(Ref<UIView>, rewardsView, setRewardsView)                   \
    F(Ref<UILabel>, rewardItemLabel, setRewardItemLabel)          \
    F(Ref<UILabel>, landingWedgeLabel, setLandingWedgeLabel)      \
    F(Ref<UILabel>, remainingSpinNumLabel, setRemainingSpinNumLabel)

class WheelOfFortuneDialogView : public XibDialogView {
    DECLARE_MODEL(WheelOfFortuneDialogView, XibDialogView, WHEEL_OF_FORTUNE_DIALOG_VIEW_FIELDS)
public:
    WheelOfFortuneDialogView() = default;
    ~WheelOfFortuneDialogView() override;
    void init() override;

    void populateWedgesImages();
    int32_t remainingSpinNum() const;
    bool isFreeSpin() const { return remainingSpinNum() > 0; }
    int64_t timeElapsed() const;
    void showFreeSpin();
    void showPayToSpin();
    void showCollectRewards();
    void bonusSpin(Object* sender);
    void buyBonusSpin(Object* sender);
    void receiveBonusSpinResponse(const Value& result);
    void showRewards(const Ref<Dictionary>& result);
    void collectRewards(Object* sender);
    void refreshData();
    void dismissed(Object* sender) override;

    const Ref<Timer>& timer() const { return timer_; }
    float lastProgress() const { return lastProgress_; }
    void setTimerFillImage(const Ref<UIImage>& image) { timerFillImage_ = image; }

private:
    void askForSpin(bool paid);
    void initTimer();
    void clearTimer();

    int64_t startTime_ = 0;
    Ref<Timer> timer_;
    float lastProgress_ = -1;
    Ref<UIImage> timerFillImage_;
};
