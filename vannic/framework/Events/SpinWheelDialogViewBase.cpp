#include "vannic/framework/Events/SpinWheelDialogViewBase.h"

#include <limits>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Events/WorldEventPrizeRows.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(SpinWheelDialogViewBase)
METHOD("collectButtonTapped:", &SpinWheelDialogViewBase::collectButtonTapped)
METHOD("dimButtonTapped:", &SpinWheelDialogViewBase::dimButtonTapped)
METHOD("speedUpButtonTapped:", &SpinWheelDialogViewBase::speedUpButtonTapped)
END_METHODS

namespace {
constexpr double kStarburstFrame = 0.0333333;
constexpr double kDegreesToRadians = 565.4866776461628;  // 180 x pi: the rotations count in degrees / pi
}  // namespace

SpinWheelDialogViewBase::~SpinWheelDialogViewBase() { stopStarburstAnimation(); }

void SpinWheelDialogViewBase::initWithDictionary(const Ref<Dictionary>& data) {
    XibDialogView::init();
    double radius = data ? data->doubleForKey("radius") : 0;
    if (radius == 0) {
        const double configured = GameContextBase::instance().appConstantForKey("spinWheelRadius").doubleValue();
        radius = configured >= 1 ? configured : SpinWheelView::kDefaultRadius;
    }
    wedges_ = data ? data->arrayForKey("wedges") : nullptr;
    if (spinWheelView_) {
        const Rect frame = spinWheelView_->frame();
        spinWheelView_->setFrameWithWedges(Rect{frame.origin, {2 * radius, 2 * radius}}, wedges_);
    }
    spinStrategy();
    spinLock_ = false;
    hasError_ = false;
    bonusBufferTime_ = kDefaultBonusBufferTime;
    // A phone's board is covered while the wheel is open: no need to draw it.
    if (!ViewUtil::isTablet()) performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "stopDrawing");
    if (AppDelegateBase::isHighEndDevice()) showGlowEffects();
}

void SpinWheelDialogViewBase::spinStrategy() {
    world_event_ui::showText(spinNumbersLabel_.get(), format("%d", remainingSpinNum()));
    for (UIView* view : {errorView_.get(), static_cast<UIView*>(collectButton_.get()), static_cast<UIView*>(bonusImageView_.get()),
                         static_cast<UIView*>(backgroundStarburst1_.get()), static_cast<UIView*>(backgroundStarburst2_.get())})
        world_event_ui::hide(view, true);
    // The prize's name goes with its picture: the next spin's prize is not the last one's.
    world_event_ui::showText(itemName_.get(), String(""));
    const bool outOfSpins = remainingSpinNum() < 1;
    if (outOfSpins) showPurchaseView();
    else hidePurchaseView();
    UIButton* dim = dimButton_.get();
    UIView::animateWithDuration(0.5, [dim, outOfSpins] { world_event_ui::hide(dim, !outOfSpins); });
}

void SpinWheelDialogViewBase::showPurchaseView() { world_event_ui::hide(purchaseView_.get(), false); }
void SpinWheelDialogViewBase::hidePurchaseView() { world_event_ui::hide(purchaseView_.get(), true); }

void SpinWheelDialogViewBase::showGlowEffects() {
    if (!glowView_) return;
    double delay = 0;
    for (const Ref<UIView>& glow : glowView_->subviews()) {
        Ref<CABasicAnimation> pulse = CABasicAnimation::animationWithKeyPath("opacity");
        pulse->setFromValue(Value(0.2));
        pulse->setToValue(Value(1.0));
        pulse->setDuration(1.3);
        pulse->setBeginTime(CACurrentMediaTime() + delay);
        pulse->setRepeatCount(std::numeric_limits<double>::infinity());
        pulse->setAutoreverses(true);
        pulse->setTimingFunction(CAMediaTimingFunction::functionWithName("easeInEaseOut"));
        glow->layer()->removeAnimationForKey("glow");
        glow->layer()->addAnimation(pulse.get(), "glow");
        delay += 0.3;
    }
}

void SpinWheelDialogViewBase::showReward(const Ref<Dictionary>& bonus) {
    bonusData_ = bonus;
    RunLoop::main().perform(this, [this] { showBonus(); }, 0.5);
}

void SpinWheelDialogViewBase::showBonus() {
    world_event_ui::hide(collectButton_.get(), false);
    world_event_ui::showText(spinNumbersLabel_.get(), format("%d", freeSpins()));
    world_event_ui::showText(itemName_.get(), bonusData_ ? bonusData_->stringForKey("name") : String());
    const String image = bonusData_ ? bonusData_->stringForKey("imageUrl") : String();
    if (!image.isNil() && !image.isEmpty() && bonusImageView_) {
        world_event_ui::hide(bonusImageView_.get(), false);
        bonusImageView_->setImageUrl(image);
        AnimUtils::scalePopIn(bonusImageView_.get(), 0.5, 0);
        world_event_ui::hide(backgroundStarburst1_.get(), false);
        world_event_ui::hide(backgroundStarburst2_.get(), false);
        playStarburstAnimation();
    }
    SoundEffect::playForAction("awardWheelPrize");
    UIButton* dim = dimButton_.get();
    UIView::animateWithDuration(0.5, [dim] { world_event_ui::hide(dim, false); });
}

void SpinWheelDialogViewBase::playStarburstAnimation() {
    starburst1Rotation_ = 0;
    starburst2Rotation_ = 0;
    stopStarburstAnimation();
    starburstAnimationTimer_ = RunLoop::main().scheduleTimer(kStarburstFrame, kStarburstFrame, [this] { sunburstRotationAnimation(); }, this);
}

void SpinWheelDialogViewBase::stopStarburstAnimation() {
    if (starburstAnimationTimer_) starburstAnimationTimer_->invalidate();
    starburstAnimationTimer_ = nullptr;
}

void SpinWheelDialogViewBase::sunburstRotationAnimation() {
    starburst1Rotation_ += 5;
    starburst2Rotation_ -= 2;
    if (backgroundStarburst1_) backgroundStarburst1_->setTransform(AffineTransform::makeRotation(starburst1Rotation_ / kDegreesToRadians));
    if (backgroundStarburst2_) backgroundStarburst2_->setTransform(AffineTransform::makeRotation(starburst2Rotation_ / kDegreesToRadians));
}

void SpinWheelDialogViewBase::startSpin() {
    if (spinLock_) return;
    spinLock_ = true;
    SoundEffect::playForAction("spinWheel");
    hideCloseButton();
}

void SpinWheelDialogViewBase::spinToWedge(uint32_t index) {
    if (spinWheelView_) spinWheelView_->spinToIndex(index);
}

void SpinWheelDialogViewBase::stopSpinning() {
    hasError_ = true;
    showCloseButton();
    world_event_ui::hide(errorView_.get(), false);
    world_event_ui::hide(dimButton_.get(), false);
}

void SpinWheelDialogViewBase::collectButtonTapped(Object*) {
    world_event_ui::hide(collectButton_.get(), true);
    world_event_ui::hide(backgroundStarburst1_.get(), true);
    world_event_ui::hide(backgroundStarburst2_.get(), true);
    stopStarburstAnimation();
    RunLoop::main().perform(this, [this] { dismissBonus(); }, getBonusBufferTime());
}

void SpinWheelDialogViewBase::dismissBonus() {
    showCloseButton();
    spinLock_ = false;
    spinStrategy();
}

void SpinWheelDialogViewBase::dimButtonTapped(Object* sender) {
    if (hasError_) dismissed(sender);
}

int32_t SpinWheelDialogViewBase::remainingSpinNum() const {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const Dictionary* saved = player ? player->savedState().get() : nullptr;
    return saved ? saved->intForKey(spin_wheel::kRemainingSpins) : 0;
}

bool SpinWheelDialogViewBase::canBuySpin(int64_t favorCost, int64_t cashCost, int64_t quantity) const {
    return spin_wheel::canBuySpins({favorCost, cashCost}, quantity);
}

bool SpinWheelDialogViewBase::buySpin(int64_t favorCost, int64_t cashCost, int64_t quantity) {
    if (!canBuySpin(favorCost, cashCost, quantity)) return false;
    SoundEffect::playForAction("buySpin");
    if (!spin_wheel::buySpins({favorCost, cashCost}, quantity)) return false;
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "refreshHeader");
    return true;
}

void SpinWheelDialogViewBase::showCloseButton() { world_event_ui::hide(closeButton_.get(), false); }
void SpinWheelDialogViewBase::hideCloseButton() { world_event_ui::hide(closeButton_.get(), true); }

void SpinWheelDialogViewBase::backPressed() {
    if (!spinLock_) dismissed(nullptr);
}

void SpinWheelDialogViewBase::dismissed(Object* sender) {
    stopStarburstAnimation();
    RunLoop::main().cancelPerforms(this);
    if (!ViewUtil::isTablet()) performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "startDrawing");
    XibDialogView::dismissed(sender);
}

void registerSpinWheelClasses() {
    registerClass<SpinWheelView>();
    registerClass<SpinWheelDialogViewBase>();
}
