#pragma once
// The prize wheel's dialog: the wheel, the spins left, the lock while a spin runs or its
// prize is on show, the error state of a refused spin, buying spins, and the prize shown
// with its starbursts. The game's dialog adds the server call and what a prize gives.
// Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Events/SpinWheelRules.h"
#include "vannic/framework/Events/SpinWheelView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define SPIN_WHEEL_DIALOG_VIEW_BASE_FIELDS(F)                          \
    F(Ref<SpinWheelView>, spinWheelView, setSpinWheelView)             \
    F(Ref<UIButton>, collectButton, setCollectButton)                  \
    F(Ref<UIButton>, speedUpButton, setSpeedUpButton)                  \
    F(Ref<Q7ImageView>, bonusImageView, setBonusImageView)             \
    F(Ref<UIButton>, dimButton, setDimButton)                          \
    F(Ref<UILabel>, spinNumbersLabel, setSpinNumbersLabel)             \
    F(Ref<UIButton>, closeButton, setCloseButton)                      \
    F(Ref<UIView>, errorView, setErrorView)                            \
    F(Ref<UIImageView>, backgroundStarburst1, setBackgroundStarburst1) \
    F(Ref<UIImageView>, backgroundStarburst2, setBackgroundStarburst2) \
    F(Ref<UIView>, spinCostView, setSpinCostView)                      \
    F(Ref<UILabel>, spinCostLabel, setSpinCostLabel)                   \
    F(Ref<UIView>, purchaseView, setPurchaseView)                      \
    F(Ref<UILabel>, itemName, setItemName)                             \
    F(Ref<UIView>, glowView, setGlowView)

class SpinWheelDialogViewBase : public XibDialogView {
    DECLARE_MODEL(SpinWheelDialogViewBase, XibDialogView, SPIN_WHEEL_DIALOG_VIEW_BASE_FIELDS)
public:
    static constexpr double kDefaultBonusBufferTime = 1.0;

    SpinWheelDialogViewBase() = default;
    ~SpinWheelDialogViewBase() override;

    // "radius" (0: the spinWheelRadius constant, else 125) and "wedges".
    void initWithDictionary(const Ref<Dictionary>& data);
    virtual void spinStrategy();
    virtual void showPurchaseView();
    virtual void hidePurchaseView();
    void showGlowEffects();
    // The prize ("name", "imageUrl", "amount") shown half a second later.
    void showReward(const Ref<Dictionary>& bonus);
    virtual void showBonus();
    void playStarburstAnimation();
    void stopStarburstAnimation();
    void startSpin();
    void spinToWedge(uint32_t index);
    void stopSpinning();
    virtual void collectButtonTapped(Object* sender);
    void dismissBonus();
    void dimButtonTapped(Object* sender);
    virtual int32_t remainingSpinNum() const;
    virtual int32_t freeSpins() const { return remainingSpinNum(); }
    bool canBuySpin(int64_t favorCost, int64_t cashCost, int64_t quantity) const;
    bool buySpin(int64_t favorCost, int64_t cashCost, int64_t quantity);
    virtual void speedUpButtonTapped(Object*) {}
    void showCloseButton();
    void hideCloseButton();
    double getBonusBufferTime() const { return bonusBufferTime_; }
    void backPressed() override;
    void dismissed(Object* sender) override;

    const Ref<Array>& wedges() const { return wedges_; }
    const Ref<Dictionary>& bonusData() const { return bonusData_; }
    bool spinLock() const { return spinLock_; }
    bool hasError() const { return hasError_; }
    float starburst1Rotation() const { return starburst1Rotation_; }

private:
    void sunburstRotationAnimation();

    Ref<Array> wedges_;
    Ref<Dictionary> bonusData_;
    Ref<Timer> starburstAnimationTimer_;
    bool spinLock_ = false;
    bool hasError_ = false;
    float starburst1Rotation_ = 0;
    float starburst2Rotation_ = 0;
    double bonusBufferTime_ = kDefaultBonusBufferTime;
};

void registerSpinWheelClasses();
