// Placing an egg or a creature from a dialog, and the roosts that take eggs.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include <string>

#include "base/PAL/StringFormats.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace {
constexpr int32_t kScreenNestCategory = 3;
constexpr int32_t kScreenNestSubcategory = 6;

GameControllerBase& screenGameController() { return GameControllerBase::instance(); }
CreatureGameController* screenCreatureController() { return dynamic_cast<CreatureGameController*>(&screenGameController()); }

void screenSelectWithCameraFocus(const Ref<CellBase>& cell) {
    if (CreatureGameController* creatures = screenCreatureController()) creatures->setSelectedCellWithCameraFocus(cell);
}

void screenJumpToGameScreen(int animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(String("GameViewController")), Value(animation)});
}

// The first finished roost of the player's board that passes the test.
template <class Test>
Ref<CreatureCell> screenFirstFinishedRoost(Test test) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<CreatureCell> roost = cast<CreatureCell>(cell);
        if (roost && !roost->isBeingBuilt() && test(*roost)) return roost;
    }
    return {};
}
}  // namespace

// ---------------------------------------------------------------- placing

void CreatureGameViewController::enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId,
                                               const Ref<CellBase>& fromCell, const Ref<CellBase>& targetCell) {
    placingCitizen_ = true;
    placeCitizenMode_ = mode;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenId(citizenId);
        creatures->setSelectedCitizenItemId(citizenItemId);
        creatures->setPreviousSelectedCell(fromCell);
    }
    if (!TutorialHelper::service()->isUserInTutorial()) ContextMenu::instance().showMenu("cancel-menu", Ref<Object>(this), {});
    screenGameController().focusCameraOnPoint(targetCell ? targetCell->point() : Vertex{});
}

void CreatureGameViewController::exitPlaceCitizenMode() {
    placingCitizen_ = false;
    placeCitizenMode_ = 0;
    placingItemFromStorage_ = false;
    placingItemFromCraft_ = false;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenItemId(0);
        creatures->setSelectedCitizenId(0);
        creatures->setPreviousSelectedCell({});
    }
}

void CreatureGameViewController::placeCitizenToCell(const Ref<CellBase>& target) {
    Ref<CreatureCell> roost = cast<CreatureCell>(target);
    Ref<ItemBase> item = roost ? roost->item() : Ref<ItemBase>();
    if (placeCitizenMode_ != 1 || !item || !item->isRoost()) {
        screenSelectWithCameraFocus(target);
        return;
    }
    if (!roost->canAddEgg()) {
        ViewUtilOverlays::showOverlay(MessageFailureDialogView::viewWithDescription(StringFormats::localizedString("S_NEED_TO_HATCH_EGG")).get());
        screenSelectWithCameraFocus(target);
        return;
    }
    CreatureBoardManager& boards = CreatureBoardManager::instance();
    CreatureGameController* creatures = screenCreatureController();
    const int32_t eggId = creatures ? creatures->selectedCitizenItemId() : 0;
    const Ref<CellBase> from = creatures ? creatures->previousSelectedCell() : Ref<CellBase>();
    if (from) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CreatureCell> cave = board ? cast<CreatureCell>(board->exactCellAtPoint(from->point(), from->itemId())) : Ref<CreatureCell>();
        boards.moveEgg(eggId, cave.get(), roost.get());
    } else if (placingItemFromStorage_) {
        boards.unstoreEgg(eggId, roost.get());
    } else {
        boards.buyCitizen(eggId, roost.get());
    }
    exitPlaceCitizenMode();
    screenSelectWithCameraFocus(target);
}

// ---------------------------------------------------------------- roosts

void CreatureGameViewController::showNoRoostDialog() {
    const String hatch = StringFormats::localizedString("S_NEED_TO_HATCH_EGG");
    const String view = StringFormats::localizedString("S_VIEW_NEST");
    Ref<MessageFailureDialogView> dialog;
    const char* selector = "selectAndSpeedUpEgg:";
    Ref<CreatureCell> roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.isRoostNursing(); });
    if (!roost) {
        selector = "selectAndViewEgg:";
        roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.canHatchEgg(); });
    }
    if (roost) {
        Ref<ItemBase> nest = ItemBase::loadById(roost->item() ? roost->item()->unrotatedItemId() : 0);
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), hatch, view, this, selector, roost.get());
    } else if (Ref<CreatureItem> nest = CreatureItem::itemByCategory(kScreenNestCategory, kScreenNestSubcategory)) {
        const String action("showMarket:" + std::to_string(kScreenNestCategory) + "," + std::to_string(kScreenNestSubcategory) + ",i," +
                            std::to_string(nest->id()));
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), StringFormats::localizedString("S_NO_AVAILABLE_ROOST"),
                                                        StringFormats::localizedString("S_BUY_NEST"), action);
    }
    if (dialog) ViewUtilOverlays::showOverlay(dialog.get());
}

void CreatureGameViewController::selectAndSpeedUpEgg(const Ref<CellBase>& roost) {
    screenJumpToGameScreen(2);
    screenSelectWithCameraFocus(roost);
}

void CreatureGameViewController::selectAndViewEgg(const Ref<CellBase>& roost) { selectCellAndFocus(roost); }
