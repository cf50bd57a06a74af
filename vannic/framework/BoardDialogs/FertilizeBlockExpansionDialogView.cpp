#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Store/PurchaseManager.h"

BEGIN_METHODS(FertilizeBlockExpansionDialogView)
CLASS_METHOD("viewWithId:isForPendingExpansion:", &FertilizeBlockExpansionDialogView::viewWithId)
METHOD("setMaturityTimingLabel", &FertilizeBlockExpansionDialogView::setMaturityTimingLabel)
METHOD("instantComplete:", &FertilizeBlockExpansionDialogView::instantComplete)
METHOD("closeButtonClicked:", &FertilizeBlockExpansionDialogView::closeButtonClicked)
METHOD("initTimer", &FertilizeBlockExpansionDialogView::initTimer)
METHOD("clearTimer", &FertilizeBlockExpansionDialogView::clearTimer)
END_METHODS

namespace {
constexpr int32_t kFinishEarlyGameAction = 26;

bool blockExpansionsOn() { return ConfigManager::instance().C_USE_BLOCK_EXPANSION(); }
bool timedExpansionsOn() { return ConfigManager::instance().C_USE_TIMING_EXPANSION(); }
}  // namespace

Ref<FertilizeBlockExpansionDialogView> FertilizeBlockExpansionDialogView::viewWithId(int64_t expansionId,
                                                                                     bool isForPendingExpansion) {
    Ref<FertilizeBlockExpansionDialogView> view = make<FertilizeBlockExpansionDialogView>();
    view->initWithId(expansionId, isForPendingExpansion);
    return view;
}

bool FertilizeBlockExpansionDialogView::price(int64_t& favorCost) const {
    if (blockExpansionsOn()) {
        favorCost = BoardManagerBase::instance().fertilizeBlockExpansionCost(expansionId_);
        return true;
    }
    if (timedExpansionsOn()) {
        Ref<ItemBase> item = ItemBase::loadById(expansionId_);
        favorCost = item ? item->buildFertilizeCost() : 0;
        return true;
    }
    return false;
}

void FertilizeBlockExpansionDialogView::initWithId(int64_t expansionId, bool isForPendingExpansion) {
    init();
    isForPendingExpansion_ = isForPendingExpansion;
    expansionId_ = expansionId;
    int64_t favorCost = 0;
    if (price(favorCost) && gemsLabel_) gemsLabel_->setText(StringFormats::stringWithAmount(favorCost));
    setMaturityTimingLabel();
    if (alreadyDismissed()) return;
    const bool inTutorial = ExpansionDialogs::showTutorialArrowIfInTutorial(tutorialArrow_.get());
    if (waitButton_) waitButton_->setEnabled(!inTutorial);
    initTimer();
    ExpansionDialogs::dressDialog(*this, seasonalOverlays_.get());
}

void FertilizeBlockExpansionDialogView::initTimer() {
    timer_.start(*this, [](XibDialogView& dialog) {
        static_cast<FertilizeBlockExpansionDialogView&>(dialog).setMaturityTimingLabel();
    });
}

void FertilizeBlockExpansionDialogView::setMaturityTimingLabel() {
    if (alreadyDismissed()) return;
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<UserExpansion> underWay = board ? board->userExpansion(expansionId_) : Ref<UserExpansion>();
    if (underWay && underWay->isComplete()) {
        if (blockExpansionsOn() || timedExpansionsOn()) dismissed(this);
        return;
    }
    const double left = underWay ? underWay->secondsToMaturity() : 0;
    const int64_t remaining = left > 0 ? static_cast<int64_t>(left) : 0;
    if (remaining == 0) {
        closeButtonClicked(this);
        return;
    }
    if (timingLabel_) timingLabel_->setText(StringFormats::stringWithTimeFormat(remaining));
    if (progressBarImageView_) {
        const int32_t total = BoardManagerBase::instance().blockExpansionMaturity(expansionId_);
        double done = total > 0 ? 1.0 - static_cast<double>(remaining) / total : 1.0;
        if (done < 0) done = 0;
        UIView* bar = progressBarImageView_->superview();
        const Rect frame = bar ? bar->frame() : Rect{};
        progressBarImageView_->setFrame(makeRect(0, 0, done * frame.size.width, frame.size.height));
    }
    if (blockExpansionsOn() && gemsLabel_)
        gemsLabel_->setText(StringFormats::stringWithAmount(BoardManagerBase::instance().fertilizeBlockExpansionCost(expansionId_)));
}

void FertilizeBlockExpansionDialogView::instantComplete(Object*) {
    // A closed dialog pays nothing: a second tap would pay twice.
    if (alreadyDismissed()) return;
    int64_t favorCost = 0;
    if (!price(favorCost)) return;
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kFinishEarlyGameAction, favorCost, ExpansionDialogs::kPremium,
                                                              static_cast<int32_t>(expansionId_))) {
        dismissed(this);
        return;
    }
    BoardManagerBase& manager = BoardManagerBase::instance();
    const bool finished = blockExpansionsOn() ? manager.fertilizeExpansion(expansionId_) : manager.fertilizeTimingExpansion(expansionId_);
    if (!finished) return;
    if (!TutorialHelper::service()->isUserInTutorial())
        ExpansionDialogs::sendToGameScreen("showInfoMessage:animateFrom:fadeOutIn:",
                                           {Value(ExpansionDialogs::localized("S_EXPANSION_COMPLETED")), Value(0), Value(2)});
    dismissed(this);
}

void FertilizeBlockExpansionDialogView::closeButtonClicked(Object*) { dismissed(this); }

void FertilizeBlockExpansionDialogView::dismissed(Object* sender) {
    clearTimer();
    XibDialogView::dismissed(sender);
}
