#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(PermitExpansionConfirmDialogViewBase)
CLASS_METHOD("viewWithBlockExpansion:", &PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion)
METHOD("initWithBlockExpansion:", &PermitExpansionConfirmDialogViewBase::initWithBlockExpansion)
METHOD("buyExpansion:", &PermitExpansionConfirmDialogViewBase::buyExpansion)
METHOD("buyPermits:", &PermitExpansionConfirmDialogViewBase::buyPermits)
METHOD("askFriends:", &PermitExpansionConfirmDialogViewBase::askFriends)
METHOD("closeButtonClicked:", &PermitExpansionConfirmDialogViewBase::closeButtonClicked)
METHOD("initTimer", &PermitExpansionConfirmDialogViewBase::initTimer)
METHOD("clearTimer", &PermitExpansionConfirmDialogViewBase::clearTimer)
END_METHODS

namespace {
constexpr int32_t kPermitExpandGameAction = 9;
}  // namespace

Ref<PermitExpansionConfirmDialogViewBase> PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(int64_t expansionId) {
    const ClassInfo* cls = ClassRegistry::classNamed("PermitExpansionConfirmDialogView");
    Ref<PermitExpansionConfirmDialogViewBase> view = cls ? cast<PermitExpansionConfirmDialogViewBase>(cls->createInstance()) : nullptr;
    if (view) view->initWithBlockExpansion(expansionId);
    return view;
}

void PermitExpansionConfirmDialogViewBase::initWithBlockExpansion(int64_t expansionId) {
    init();
    expansionId_ = expansionId;
    const ExpansionDialogs::Price price = ExpansionDialogs::priceOf(expansionId);
    requiredPermits_ = price.permits;
    requiredFavorCost_ = price.favorCost;
    requiredCost_ = price.cost;
    requiredGroupSize_ = price.groupSize;
    requiredMaturity_ = price.maturity;
    initTimer();
}

void PermitExpansionConfirmDialogViewBase::initTimer() {
    if (!timer_.running())
        timer_.start(*this, [](XibDialogView& dialog) { static_cast<PermitExpansionConfirmDialogViewBase&>(dialog).refresh(); });
    refresh();
}

int32_t PermitExpansionConfirmDialogViewBase::permitItemId() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<Expansion> expansion = ExpansionDialogs::expansionWithId(expansionId_);
    return board ? board->permitItemId(expansion.get()) : 0;
}

void PermitExpansionConfirmDialogViewBase::refresh() {
    const int32_t permit = permitItemId();
    const int64_t held = ExpansionDialogs::permitsHeld(permit);
    if (numberOfPermitLabel_) numberOfPermitLabel_->setText(format("%ld/%d", held, requiredPermits_));
    const int64_t missing = requiredPermits_ - held;
    if (permitsNeededView_) permitsNeededView_->setHidden(missing < 1);
    if (permitsReadyView_) permitsReadyView_->setHidden(missing >= 1);
    if (Ref<ItemBase> item = permit != 0 ? ItemBase::loadById(permit) : Ref<ItemBase>(); item && buyAllButton_)
        buyAllButton_->setTitle(format("%ld", item->favorCost() * missing), UIControl::StateNormal);
    const bool coins = requiredFavorCost_ < 1;
    if (currencyCostImage_) currencyCostImage_->setImage(DialogSupport::resourceImage(coins ? "coins_small.png" : "gem_small.png"));
    if (currencyCostLabel_) currencyCostLabel_->setText(StringFormats::stringWithAmount(coins ? requiredCost_ : requiredFavorCost_));
    const UserInfoBase* user = ExpansionDialogs::player();
    const bool short_ = !user || user->favorAmount() < requiredFavorCost_ || user->cash() < requiredCost_;
    if (coinsReadyView_) coinsReadyView_->setHidden(short_);
    if (coinsNeededView_) coinsNeededView_->setHidden(!short_);
    // Only the permits gate the button; the purchase reports a currency shortfall itself.
    if (expandButton_) expandButton_->setEnabled(missing < 1);
    ExpansionDialogs::dressDialog(*this, nullptr);
}

void PermitExpansionConfirmDialogViewBase::buyExpansion(Object* sender) {
    using namespace ExpansionDialogs;
    if (alreadyDismissed()) return;
    if (playerGroupSize() < requiredGroupSize_) {
        DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientNeighbors");
        return;
    }
    PurchaseManagerRoot& store = PurchaseManagerRoot::instance();
    const auto objectId = static_cast<int32_t>(expansionId_);
    if (!store.checkIfUserCanAfford(kPermitExpandGameAction, requiredFavorCost_, ExpansionDialogs::kPremium, objectId) ||
        !store.checkIfUserCanAfford(kPermitExpandGameAction, requiredCost_, ExpansionDialogs::kCoins, objectId))
        return;
    if (!BoardManagerBase::instance().addExpansion(expansionId_, requiredFavorCost_ > 0)) return;
    Ref<PermitExpansionConfirmDialogViewBase> keep(this);
    BoardServices::instance().playSoundForAction("buyExpansion");
    dismissed(sender);
    if (!inSelectExpansionMode()) return;
    exitSelectExpansionMode();
    showWhatFollowsPurchase(expansionId_, requiredMaturity_);
}

void PermitExpansionConfirmDialogViewBase::buyPermits(Object* sender) {
    if (alreadyDismissed()) return;
    const int32_t permit = permitItemId();
    if (permit == 0) return;
    const int64_t missing = requiredPermits_ - ExpansionDialogs::permitsHeld(permit);
    if (missing <= 0) return;
    Ref<ItemBase> item = ItemBase::loadById(permit);
    if (BoardManagerBase::instance().buyPart(item.get(), missing, 0, ExpansionDialogs::kPermitPurchaseType))
        refresh();
    else
        dismissed(sender);
}

void PermitExpansionConfirmDialogViewBase::askFriends(Object* sender) {
    ExpansionDialogs::sendToGameScreen("exitMoveMode");
    if (ExpansionDialogs::hasGroupMembers()) {
        const int32_t permit = permitItemId();
        if (permit == 0) return;
        ExpansionDialogs::openPartRequestPage(permit);
        dismissed(sender);
    } else {
        clearTimer();
        dismissDialogView();
        ExpansionDialogs::openInviteFriends();
    }
}

void PermitExpansionConfirmDialogViewBase::closeButtonClicked(Object*) {
    clearTimer();
    dismissDialogView();
}

void PermitExpansionConfirmDialogViewBase::accepted(Object* sender) {
    clearTimer();
    XibDialogView::accepted(sender);
}

void PermitExpansionConfirmDialogViewBase::dismissed(Object* sender) {
    clearTimer();
    XibDialogView::dismissed(sender);
}
