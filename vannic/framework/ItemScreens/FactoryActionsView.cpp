#include "vannic/framework/ItemScreens/FactoryActionsView.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

BEGIN_METHODS(FactoryActionsView)
CLASS_METHOD("viewWithFactoryCell:", &FactoryActionsView::viewWithFactoryCell)
METHOD("completeContract", &FactoryActionsView::completeContract)
METHOD("completeAllContracts", &FactoryActionsView::completeAllContracts)
METHOD("cancelContract", &FactoryActionsView::cancelContract)
END_METHODS

namespace {
constexpr int32_t kFertilizeGameAction = 24;
constexpr int32_t kFertilizeCurrency = 1;
constexpr double kMoveUpWithoutFinishAll = 40;

void setLabel(UILabel* label, const char* key) {
    if (label) label->setText(items_detail::localized(key));
}
}  // namespace

Ref<FactoryActionsView> FactoryActionsView::viewWithFactoryCell(CellBase* cell) {
    Ref<FactoryActionsView> view = make<FactoryActionsView>();
    view->initWithFactoryCell(cell);
    return view;
}

void FactoryActionsView::initWithFactoryCell(CellBase* cell) {
    init();
    factoryCell_ = Ref<CellBase>(cell);
    if (!cell) return;
    if (cell->fertilizeCost() > 0 && fertilizeCostLabel_) fertilizeCostLabel_->setText(format("%ld", cell->fertilizeCost()));
    BoardManagerBase& manager = BoardManagerBase::instance();
    const bool dead = cell->isDead();
    cellsToFertilize_ = manager.cellsToFertilize(dead, factoryCell_);
    const size_t count = cellsToFertilize_.size();
    if (count > 1 && manager.isFertilizeAllSupported()) {
        if (completeAllContractsView_) completeAllContractsView_->setHidden(false);
        int64_t sum = 0;
        for (const Ref<CellBase>& each : cellsToFertilize_) sum += each->fertilizeCost();
        if (sum > 0 && fertilizeAllCostLabel_) fertilizeAllCostLabel_->setText(format("%d", sum));
    } else {
        if (completeAllContractsView_) completeAllContractsView_->setHidden(true);
        if (completeSingleAndCancelView_) {
            Rect frame = completeSingleAndCancelView_->frame();
            frame.origin.y -= kMoveUpWithoutFinishAll;
            completeSingleAndCancelView_->setFrame(frame);
        }
    }
    setLabel(completeThisContractLabel_.get(), dead ? "S_FERTILIZE_RECOVER_THIS_CONTRACT" : "S_FERTILIZE_FINISH_THIS_CONTRACT");
    setLabel(cancelThisContractLabel_.get(), dead ? "S_FERTILIZE_CLEAR_THIS_CONTRACT" : "S_FERTILIZE_CANCEL_THIS_CONTRACT");
    if (completeAllContractsLabel_) {
        const String text = items_detail::localized(dead ? "S_FERTILIZE_RECOVER_ALL_CONTRACTS" : "S_FERTILIZE_FINISH_ALL_CONTRACTS");
        completeAllContractsLabel_->setText(format(text.c_str(), count < 3 ? 2 : static_cast<int>(count)));
    }
}

Ref<CellBase> FactoryActionsView::currentCell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && factoryCell_ ? board->exactCellAtPoint(factoryCell_->point()) : Ref<CellBase>();
}

void FactoryActionsView::completeContract() {
    if (alreadyDismissed()) return;
    Ref<FactoryActionsView> keep(this);
    Ref<CellBase> cell = currentCell();
    if (!cell) {
        dismissed(nullptr);
        return;
    }
    factoryCell_ = cell;
    const int64_t cost = cell->fertilizeCost();
    if (cost > 0) {
        const int32_t objectId = cell->secondaryItemId() ? cell->secondaryItemId() : cell->itemId();
        if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kFertilizeGameAction, cost, kFertilizeCurrency, objectId)) return;
        if (BoardManagerBase::instance().fertilizeCell(cell.get())) {
            SoundEffect::playForAction("completeContract");
            performSelector(caller(), "refresh");
        }
    }
    dismissed(nullptr);
}

void FactoryActionsView::completeAllContracts() {
    if (alreadyDismissed()) return;
    Ref<FactoryActionsView> keep(this);
    Ref<BoardBase> board = BoardBase::currentBoard();
    std::vector<Ref<CellBase>> cells;
    for (const Ref<CellBase>& remembered : cellsToFertilize_)
        if (Ref<CellBase> now = board ? board->exactCellAtPoint(remembered->point(), remembered->itemId()) : Ref<CellBase>())
            cells.push_back(now);
    switch (BoardManagerBase::instance().fertilizeAll(&cells)) {
        case 1:
            SoundEffect::playForAction("completeAllContract");
            dismissed(nullptr);
            break;
        case 2: DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientFP"); break;
        default: dismissed(nullptr); break;
    }
}

void FactoryActionsView::cancelContract() {
    if (alreadyDismissed()) return;
    Ref<FactoryActionsView> keep(this);
    Ref<CellBase> cell = currentCell();
    if (!cell) {
        dismissed(nullptr);
        return;
    }
    factoryCell_ = cell;
    if (cell->isDead()) clearContractForDeadCell();
    else cancelContractForUnfinishedCell();
}

void FactoryActionsView::cancelContractForUnfinishedCell() {
    Ref<Object> production = CallCenter::getInstanceOfViewController("ProductionViewController");
    performSelector(production.get(), "setFactoryCell:", {Value(factoryCell_)});
    dismissed(nullptr);
    auto* page = dynamic_cast<MarketViewControllerBase*>(production.get());
    if (page) page->setOnClosePageName("GameViewController");
    PageSupport::switchTo("ProductionViewController", 3);
    if (page) page->returnToPreviousItemSelected();
}

void FactoryActionsView::clearContractForDeadCell() {
    if (factoryCell_) BoardManagerBase::instance().clearContractCell(factoryCell_.get());
    dismissed(nullptr);
}
