#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

BEGIN_METHODS(FertilizeBuildingDialogView)
CLASS_METHOD("viewWithCell:msgFormat:", &FertilizeBuildingDialogView::viewWithCell)
METHOD("initWithCell:msgFormat:", &FertilizeBuildingDialogView::initWithCell)
METHOD("setMaturityTimingLabel", &FertilizeBuildingDialogView::setMaturityTimingLabel)
METHOD("initTimer", &FertilizeBuildingDialogView::initTimer)
METHOD("clearTimer", &FertilizeBuildingDialogView::clearTimer)
METHOD("instantComplete:", &FertilizeBuildingDialogView::instantComplete)
METHOD("closeButtonClicked:", &FertilizeBuildingDialogView::closeButtonClicked)
END_METHODS

namespace {
constexpr int32_t kFinishBuildingGameAction = 22;
constexpr int32_t kPremium = 1;
}  // namespace

Ref<FertilizeBuildingDialogView> FertilizeBuildingDialogView::viewWithCell(const Ref<CellBase>& cell, const String& msgFormat) {
    Ref<FertilizeBuildingDialogView> view = make<FertilizeBuildingDialogView>();
    view->initWithCell(cell, msgFormat);
    return view;
}

void FertilizeBuildingDialogView::initWithCell(const Ref<CellBase>& cell, const String& msgFormat) {
    init();
    cell_ = cell;
    msgFormat_ = msgFormat;
    setMaturityTimingLabel();
    if (alreadyDismissed()) return;
    if (gemsLabel_) gemsLabel_->setText(StringFormats::stringWithAmount(cell_->fertilizeBuildingCost(CellDialogs::now())));
    CellDialogs::showThumbnail(imageView_.get(), cell_->itemPointer());
    initTimer();
}

void FertilizeBuildingDialogView::initTimer() {
    timer_.start(*this, [](XibDialogView& dialog) { static_cast<FertilizeBuildingDialogView&>(dialog).setMaturityTimingLabel(); });
}

void FertilizeBuildingDialogView::setMaturityTimingLabel() {
    if (alreadyDismissed()) return;
    const int32_t remaining = cell_ ? CellDialogs::secondsBetween(CellDialogs::now(), cell_->startTime()) : 0;
    if (remaining <= 0 || !cell_->itemPointer()) {
        dismissed(nullptr);
        return;
    }
    // The opener's format (a localised text) takes the name, then the time text.
    if (timingLabel_)
        timingLabel_->setText(format(msgFormat_.c_str(), cell_->itemPointer()->name(), StringFormats::stringWithTimeFormat(remaining)));
}

void FertilizeBuildingDialogView::instantComplete(Object*) {
    if (bought_ || alreadyDismissed() || !cell_) return;
    const int64_t cost = cell_->fertilizeBuildingCost(CellDialogs::now());
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kFinishBuildingGameAction, cost, kPremium, cell_->itemId())) return;
    if (!BoardManagerBase::instance().fertilizeBuilding(cell_.get())) return;
    bought_ = true;
    cell_->refreshView();
    dismissed(this);
}

void FertilizeBuildingDialogView::closeButtonClicked(Object*) { dismissed(this); }

void FertilizeBuildingDialogView::dismissed(Object* sender) {
    clearTimer();
    XibDialogView::dismissed(sender);
}
