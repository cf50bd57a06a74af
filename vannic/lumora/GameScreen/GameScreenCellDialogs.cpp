// The game screen's openers of the cell clock dialogs and the upgrade page, and its
// finish-now and in-place upgrade payments.

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardDialogs/BuildingUpgradeViewControllerBase.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeView.h"
#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"
#include "vannic/framework/BoardDialogs/RepowerView.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

namespace {
constexpr int32_t kUpgradePageAnimation = 9;

CreatureBoardManager& cellManager() { return CreatureBoardManager::instance(); }

void jumpTo(const char* page, int32_t animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(page), Value(animation)});
}

void showFertilizeBuildingDialog(const Ref<CellBase>& cell, const char* formatKey) {
    Ref<FertilizeBuildingDialogView> dialog = FertilizeBuildingDialogView::viewWithCell(cell, DialogSupport::localizedText(formatKey));
    if (!dialog->alreadyDismissed()) dialog->show();
}
}  // namespace

void CreatureGameViewController::fertilizeBuilding(const Ref<CellBase>& cell) { showFertilizeViewWithCell(cell); }

void CreatureGameViewController::fertilizeContract(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    if (creature && creature->canFertilizeContract()) showFertilizeViewWithCell(cell);
    else refreshContextMenuOf(cell);
}

void CreatureGameViewController::fertilizeCraft(const Ref<CellBase>& cell) {
    if (cell && cell->canFertilizeCraft()) showFertilizeViewWithCell(cell);
    else refreshContextMenuOf(cell);
}

void CreatureGameViewController::fertilizeTrade(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    if (creature && creature->canCollectTrade()) refreshContextMenuOf(cell);
    else showFertilizeViewWithCell(cell);
}

void CreatureGameViewController::fertilizeMetamorphosisCave(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    if (!creature || !creature->itemPointer() || !creature->itemPointer()->isMetamorphosisCave()) return;
    if (!creature->canCollectMetamorphosis()) {
        finishNowOrOffer(cell);
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (Ref<CellBase> live = board ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>())
        performSelector(this, "finishMorphing:", {Value(live)});
}

void CreatureGameViewController::fertilizeHospital(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    if (!creature || !creature->itemPointer() || !creature->itemPointer()->isHospital()) return;
    if (!creature->canCollectHospital()) {
        finishNowOrOffer(cell);
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (Ref<CellBase> live = board ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>())
        performSelector(this, "finishHealing:", {Value(live)});
}

void CreatureGameViewController::fertilizeArena(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    if (creature && creature->itemPointer() && creature->itemPointer()->isArena() && !creature->canShowArena()) finishNowOrOffer(cell);
}

void CreatureGameViewController::menuClickFoliageFertilizeRemoval(const Ref<CellBase>& cell) {
    if (!cell || !cell->itemPointer() || !cell->itemPointer()->isFoliage()) return;
    finishNowOrOffer(cell);
    setMode(0);
    if (auto* controller = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()))
        controller->showMainContextMenu();
}

void CreatureGameViewController::finishNowOrOffer(const Ref<CellBase>& cell) {
    if (GameScreenServices::instance().isOneTapPurchaseEnabled()) {
        completeFertilizationForCell(cell);
        return;
    }
    Ref<FertilizeView> view = make<FertilizeView>();
    view->initWithCell(cell);
    if (!view->alreadyDismissed()) view->show();
}

void CreatureGameViewController::showFertilizeViewWithCell(const Ref<CellBase>& cell) {
    if (!cell || ViewUtilOverlays::showingOverlay("FertilizeView")) return;
    finishNowOrOffer(cell);
}

void CreatureGameViewController::showRepowerViewWithCell(const Ref<CellBase>& cell) {
    if (!cell || ViewUtilOverlays::showingOverlay("RepowerView")) return;
    Ref<RepowerView> view = make<RepowerView>();
    view->initWithCell(cell);
    view->show();
}

void CreatureGameViewController::showGemTreeProgress(const Ref<CellBase>& cell) {
    if (!cell || !cell->item()) return;
    Ref<GemTreeDialogView> dialog = make<GemTreeDialogView>();
    dialog->initWithCell(cell);
    dialog->show();
}

bool CreatureGameViewController::showBuildActionsIfNeeded(const Ref<CellBase>& cell) {
    if (!cell || !cell->isBeingBuilt()) return false;
    showFertilizeBuildingDialog(cell, "S_BUILDING_MATURITY_TIME");
    setMode(0);
    return true;
}

void CreatureGameViewController::showItemUpgrade(const Ref<CellBase>& cell) {
    if (!cell || TutorialHelper::service()->isUserInTutorial() || cell->isUnderConstruction() || cell->isBeingBuilt()) return;
    Ref<ItemBase> item = cell->item();
    if (!item || !item->isUpgradable()) return;
    // One upgrade at a time: the unfinished one is offered to be finished instead.
    if (Ref<CellBase> unfinished = cellManager().hasIncompleteUpgrade()) {
        showFertilizeBuildingDialog(unfinished, "S_BUILDING_UPGRADE_LIMIT");
        return;
    }
    if (cell->isDead() || cell->canHarvest()) return;
    auto* page = dynamic_cast<BuildingUpgradeViewControllerBase*>(
        CallCenter::getInstanceOfViewController("BuildingUpgradeViewController").get());
    if (!page) return;
    page->setCell(cell);
    if (page->isViewLoaded()) page->refresh();
    jumpTo("BuildingUpgradeViewController", kUpgradePageAnimation);
}
