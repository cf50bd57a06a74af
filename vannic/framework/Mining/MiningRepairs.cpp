// The mining page's second half: repairs bought with gems, the end of a round with its
// timed repair offer, the hand-off to the results, and leaving the page.

#include <algorithm>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Mining/MiningAnimations.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"


int32_t MiningViewController::proratedRepairCost(int32_t fullPrice) const {
    if (!gameState_) return fullPrice;
    return ::proratedRepairCost(fullPrice, gameState_->maxMoves(), gameState_->movesLeft());
}

int32_t MiningViewController::nextRepairFullPrice() const {
    if (!gameState_ || !resource_) return 0;
    return resource_->repairFullPrice(static_cast<int64_t>(gameState_->repairs()->count()) + 1);
}

void MiningViewController::setRepairOfferHidden() {
    if (!buyStepsView_) return;
    buyStepsView_->setHidden(true);
    buyStepsView_->layer()->removeAllAnimations();
}

void MiningViewController::checkRepairOffer() {
    if (!gameState_ || !resource_ || resource_->showUpsellThreshold() < gameState_->movesLeft()) return;
    const int32_t price = proratedRepairCost(nextRepairFullPrice());
    if (price <= 0) return;
    if (buyStepsButton_) buyStepsButton_->setTitle(format("%d", price), UIControl::StateNormal);
    if (buyStepsView_ && buyStepsView_->isHidden()) {
        buyStepsView_->setHidden(false);
        MiningAnimations::dropDown(buyStepsView_.get());
    }
}

void MiningViewController::buySteps() {
    if (resource_) buyStepsWithGemSchedule(resource_->buyToolGemSchedule());
    stopCountdown();
}

void MiningViewController::stopCountdown() {
    if (animatingTimerImageView_) animatingTimerImageView_->stopAnimating();
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void MiningViewController::buyStepsWithGemSchedule(const Ref<Dictionary>& schedule) {
    if (!gameState_ || !resource_) return;
    const int32_t full = schedule ? schedule->intForKey(format("%lu", static_cast<unsigned long>(gameState_->repairs()->count() + 1))) : 0;
    const int32_t price = proratedRepairCost(full);
    // The gems already promised to this round's repairs count against the balance.
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kRepairAction, static_cast<int64_t>(favorUsed_) + price, 1,
                                                              resource_->toolItemId(), 1))
        return;
    favorUsed_ += price;
    gameState_->repairs()->addObject(Value(format("%d", gameState_->movesLeft())));
    gameState_->setMovesLeft(resource_->movesPerItem());
    gameState_->setMaxMoves(resource_->movesPerItem());
    setProgressBarWithPercentage(0);
    if (Ref<ItemBase> tool = toolItem(); tool && toolImageView_)
        toolImageView_->setImageUrl(MiningPages::thumbnail(*tool));
    const Point at = buyStepsView_ ? buyStepsView_->center() : Point{};
    setRepairOfferHidden();
    if (UIView* page = view()) {
        Ref<AnimatedLabelView> spent = make<AnimatedLabelView>();
        spent->init();
        spent->setupWithLabelsAtScreenPoint(Array::with({Value(format("-%d", price)), Value(String("gem_small.png"))}).get(), at);
        page->addSubview(spent.get());
        spent->animate(0.75);
        RunLoop::main().perform(this, [spent] { spent->removeFromSuperview(); }, 0.75);
    }
    updateGemButton();
    setEnableTaps(true);
    if (outofMovesDialogUp_) {
        MiningAnimations::fadeOutFromFull(outOfMovesOverlay_.get(), 0.1);
        outofMovesDialogUp_ = false;
    }
}

void MiningViewController::endRound() {
    setEnableTaps(false);
    setRepairOfferHidden();
    const int32_t price = proratedRepairCost(nextRepairFullPrice());
    if (GameContextBase::instance().appConstantForKey("showMiningOutOfMovesOverlay").boolValue() && price > 0) {
        if (outOfMovesTimerLabel_) outOfMovesTimerLabel_->setText(format("%d", resource_ ? resource_->outOfMovesTimeout() : 0));
        RunLoop::main().perform(this, [this, price] { showOutOfMovesOverlay(price); }, 1.0);
    } else {
        RunLoop::main().perform(this, [this] { showRewardView(); }, 1.0);
    }
}

void MiningViewController::showOutOfMovesOverlay(int32_t price) {
    if (outOfMovesButton_) {
        outOfMovesButton_->setEnabled(false);
        outOfMovesButton_->setTitle(format("%d", price), UIControl::StateNormal);
    }
    if (outOfMovesOverlay_) {
        outOfMovesOverlay_->layer()->setOpacity(1);
        outOfMovesOverlay_->setHidden(false);
        AnimUtils::fadeIn(outOfMovesOverlay_.get(), 0, 1, 1.0, 0);
    }
    if (closeButton_) closeButton_->setEnabled(true);
    outofMovesDialogUp_ = true;
    RunLoop::main().perform(this, [this] { startTimer(); }, 1.0);
}

void MiningViewController::startTimer() {
    if (!outofMovesDialogUp_ || timer_) return;
    if (outOfMovesButton_) outOfMovesButton_->setEnabled(true);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [this] { updateTimer(); }, this);
    gameOverTime_ = GameContextBase::instance().now();
    LOG_DIAG("mining: the repair offer counts down from %d s", resource_ ? resource_->outOfMovesTimeout() : 0);
    updateTimer();
    if (animatingTimerImageView_) {
        animatingTimerImageView_->setAnimationDuration((resource_ ? resource_->outOfMovesTimeout() : 0) + 1);
        animatingTimerImageView_->startAnimating();
    }
}

void MiningViewController::updateTimer() {
    const int32_t remaining = (resource_ ? resource_->outOfMovesTimeout() : 0) - (GameContextBase::instance().now() - gameOverTime_);
    if (remaining <= 0) {
        dismissOutOfMovesOverlay();
        showMiningReplayDialogView();
    }
    SoundEffect::playForAction("timerTick");
    if (outOfMovesTimerLabel_) outOfMovesTimerLabel_->setText(format("%d", remaining));
}

void MiningViewController::dismissOutOfMovesOverlay() {
    outofMovesDialogUp_ = false;
    MiningAnimations::fadeOutFromFull(outOfMovesOverlay_.get(), 0.2);
    stopCountdown();
    setEnableTaps(true);
}

// ---- results ----

void MiningViewController::showRewardView() {
    MiningAnimations::spin(starburst1_.get(), 15);
    MiningAnimations::spin(starburst2_.get(), 20, true);
    if (rewardScrollview_)
        for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(rewardScrollview_->subviews())) subview->removeFromSuperview();
    showMiningReplayDialogView();
}

void MiningViewController::dismissRewardView() {
    if (rewardView_) {
        rewardView_->setUserInteractionEnabled(false);
        rewardView_->layer()->removeAllAnimations();
        AnimUtils::scalePopOut(rewardView_.get(), 0.2, 0);
    }
    for (UIView* burst : {starburst1_.get(), starburst2_.get()})
        if (burst) burst->layer()->removeAllAnimations();
    showMiningReplayDialogView();
}

void MiningViewController::playAgain() {
    if (failureView_) {
        AnimUtils::scalePopOut(failureView_.get(), 0.2, 0);
        failureView_->setUserInteractionEnabled(false);
    }
    RunLoop::main().perform(this, [this] { showMiningReplayDialogView(); }, 0.2);
}

void MiningViewController::showMiningReplayDialogView() {
    if (!resource_) return;
    Ref<Dictionary> totals = gameState_ ? gameState_->prizeTotals() : Dictionary::dictionary();
    Ref<MiningReplayDialogView> results = make<MiningReplayDialogView>();
    results->init();
    results->showWithRewards(totals, resource_);
    // The fade takes the place of the overlay's own: it ends fully opaque.
    results->layer()->setOpacity(1);
    AnimUtils::fadeIn(results.get(), 0.25, 1.0, 1.0, 0);
}

// ---- closing and leaving ----

void MiningViewController::closePressed() {
    if (outofMovesDialogUp_) {
        dismissOutOfMovesOverlay();
        showMiningReplayDialogView();
    } else if (gameState_ && gameState_->movesLeft() > 0 && !confirmCloseDialogUp_) {
        confirmCloseDialogUp_ = true;
        if (confirmExitOverlay_) {
            confirmExitOverlay_->layer()->setOpacity(1);
            confirmExitOverlay_->setHidden(false);
            AnimUtils::fadeIn(confirmExitOverlay_.get());
        }
        setEnableTaps(false);
        if (closeButton_) closeButton_->setEnabled(true);
    } else {
        dismissed();
    }
}

void MiningViewController::dismissConfirmExitOverlay() {
    confirmCloseDialogUp_ = false;
    MiningAnimations::fadeOutFromFull(confirmExitOverlay_.get(), 0.2);
    setEnableTaps(true);
}

void MiningViewController::dismissed() {
    storeObserver_ = ObserverToken();
    cleanupOnDismissed();
    MiningPages::leaveToBoard(17, [] {
        // The board's menu, where the game registers one that shows by name.
        if (Ref<Object> menu = sharedInstanceOfClassNamed("ContextMenu")) performOptionalSelector(menu.get(), "showMenu");
    });
    // The doors close over a board drawn again.
    MiningPages::drawBoard(true);
}

void MiningViewController::cleanupOnDismissed() {
    cleanupTutorialHand();
    outofMovesDialogUp_ = false;
    confirmCloseDialogUp_ = false;
    for (UIView* overlay : {outOfMovesOverlay_.get(), confirmExitOverlay_.get()})
        if (overlay) overlay->setHidden(true);
    setRepairOfferHidden();
    for (UIView* panel : {introView_.get(), failureView_.get(), rewardView_.get()}) {
        if (!panel) continue;
        panel->setHidden(true);
        panel->layer()->removeAllAnimations();
    }
    for (UIView* burst : {starburst1_.get(), starburst2_.get()})
        if (burst) burst->layer()->removeAllAnimations();
    stopCountdown();
}

void MiningViewController::goToFPStore() {
    const bool overlayUp = outofMovesDialogUp_;
    if (!MiningPages::goToGemStore(kPageName)) return;
    // The countdown stops for good; the overlay waits for a repair or the close button.
    if (overlayUp) stopCountdown();
}
