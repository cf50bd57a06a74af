#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(BlockExpansionDialogView)
CLASS_METHOD("viewWithBlockExpansion:", &BlockExpansionDialogView::viewWithBlockExpansion)
METHOD("buyExpansion:", &BlockExpansionDialogView::buyExpansion)
METHOD("closeButtonClicked:", &BlockExpansionDialogView::closeButtonClicked)
END_METHODS

namespace {
constexpr int32_t kExpandGameAction = 6;
}  // namespace

Ref<BlockExpansionDialogView> BlockExpansionDialogView::viewWithBlockExpansion(int64_t expansionId) {
    Ref<BlockExpansionDialogView> view = make<BlockExpansionDialogView>();
    view->initWithBlockExpansion(expansionId);
    return view;
}

void BlockExpansionDialogView::initWithBlockExpansion(int64_t expansionId) {
    using namespace ExpansionDialogs;
    init();
    expansionId_ = expansionId;
    if (buyButton_) buyButton_->setTag(0);
    if (buyWithGemsButton_) buyWithGemsButton_->setTag(1);
    const Price price = priceOf(expansionId);
    requiredPermits_ = price.permits;
    requiredFavorCost_ = price.favorCost;
    requiredCost_ = price.cost;
    requiredGroupSize_ = price.groupSize;
    requiredMaturity_ = price.maturity;

    if (descriptionLabel_) descriptionLabel_->setText("Block Expansion");
    if (gemsView_) gemsView_->setHidden(true);
    const int32_t groupSize = playerGroupSize();
    if (groupSize < requiredGroupSize_) {
        if (neighborsLabel_) {
            neighborsLabel_->setText(neighborsNeededText(int64_t{requiredGroupSize_} - groupSize));
            neighborsLabel_->setHidden(false);
        }
        if (requiredFavorCost_ >= 1 && gemsView_) gemsView_->setHidden(false);
    } else if (neighborsLabel_) {
        neighborsLabel_->setHidden(true);
    }

    const String expansionText = localized("S_EXPANSION_MSG");
    const String amount = StringFormats::stringWithAmount(requiredCost_);
    if (coinsLabel2_) {
        if (coinsLabel1_) coinsLabel1_->setText(expansionText);
        coinsLabel2_->setText(amount);
    } else if (coinsLabel1_) {
        coinsLabel1_->setText(format("%@ %@ %@", expansionText, amount, localized("S_CASH")));
    }
    if (gemsLabel_) gemsLabel_->setText(format("%@ %d %@", expansionText, requiredFavorCost_, localized("S_FAVOR_POINTS")));
    showTutorialArrowIfInTutorial(tutorialArrow_.get());

    ViewUtilOverlays::dismissAllSliderDialogs();
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    dressDialog(*this, seasonalOverlays_.get());
}

void BlockExpansionDialogView::buyExpansion(Object* sender) {
    using namespace ExpansionDialogs;
    // A closed dialog buys nothing: a second tap would buy the block twice.
    if (alreadyDismissed()) return;
    auto* button = dynamic_cast<UIView*>(sender);
    const bool premium = button && button->tag() == 1;
    if (!premium && playerGroupSize() < requiredGroupSize_) {
        DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientNeighbors");
        return;
    }
    const int64_t price = premium ? requiredFavorCost_ : requiredCost_;
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kExpandGameAction, price, premium ? kPremium : kCoins,
                                                              static_cast<int32_t>(expansionId_)))
        return;
    if (!BoardManagerBase::instance().addExpansion(expansionId_, premium)) return;
    Ref<BlockExpansionDialogView> keep(this);
    BoardServices::instance().playSoundForAction("buyExpansion");
    dismissed(sender);
    if (inSelectExpansionMode()) exitSelectExpansionMode();
    TutorialHelper::service()->expand();
    showWhatFollowsPurchase(expansionId_, requiredMaturity_);
}

void BlockExpansionDialogView::closeButtonClicked(Object*) { dismissDialogView(); }
