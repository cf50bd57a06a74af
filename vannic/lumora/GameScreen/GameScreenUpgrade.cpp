// Upgrading a building from its context menu: the price asked, then the upgrade in place,
// or, when the bigger building does not fit there, carried on the cursor to a new point
// (mode 14) and booked with the move in one step.

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

void CreatureGameViewController::declareUpgradeMethods(ClassInfoBuilder<CreatureGameViewController>& b) {
    METHOD("upgradeMenuSelected:", &CreatureGameViewController::upgradeMenuSelected)
    METHOD("readyUpgradeAndMoveCell:", &CreatureGameViewController::readyUpgradeAndMoveCell)
    METHOD("completeUpgradeCell:", &CreatureGameViewController::completeUpgradeCell)
}

namespace {
constexpr int32_t kUpgradePremium = 1;
constexpr int32_t kUpgradeCoins = 0;
constexpr int32_t kUpgradeAction = 36;
constexpr int32_t kHabitatUpgradeAction = 41;
constexpr int32_t kUpgradeMovingMode = 14;

// The cell's creatures walk their paths again at the cell.
void placeCitizensAgain(const CellBase& listing, CellBase* at) {
    const auto* creatures = dynamic_cast<const CreatureCell*>(&listing);
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!creatures || !creatures->citizens() || !board) return;
    for (const Value& id : *creatures->citizens())
        if (Ref<CitizenBase> citizen = board->findCitizen(id.intValue())) CitizenManager::instance().initializeGraphicsPathForCitizen(*citizen, at);
}

int64_t firstCapacity(const ItemBase& item) {
    const Ref<Dictionary> info = item.info();
    const Ref<Dictionary> capacity = info ? info->objectForKey("capacity").as<Dictionary>() : Ref<Dictionary>();
    const Ref<Array> values = capacity ? capacity->allValues() : Ref<Array>();
    return values && values->count() ? values->intAtIndex(0) : 0;
}
}  // namespace

void CreatureGameViewController::upgradeMenuSelected(const Ref<CellBase>& cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    Ref<ItemBase> next = item ? item->upgradedItem() : Ref<ItemBase>();
    if (!next) {
        refreshContextMenuOf(cell);
        return;
    }
    const int64_t amount = next->itemFavorCost() >= 1 ? next->itemFavorCost() : next->itemCoinCost();
    const int64_t capacity = firstCapacity(*next);
    const String prompt = capacity >= 1 ? StringFormats::capitalizedString(format(
                                              "%@: %d", StringFormats::localizedString("S_XIB_SILO_UPGRADE_CAPACITY"), capacity))
                                        : String();
    CreatureConfirmDialogView::dialogWithItemName(next->name(), amount, next->itemFavorCost() > 0, next->imagePath(), prompt,
                                                  StringFormats::localizedString("S_UPGRADE"), StringFormats::localizedString("S_CANCEL"),
                                                  this, "readyUpgradeAndMoveCell:", cell.get())
        ->show();
}

void CreatureGameViewController::readyUpgradeAndMoveCell(const Ref<CellBase>& cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    Ref<ItemBase> next = item ? item->upgradedItem() : Ref<ItemBase>();
    if (!next) return;
    const int32_t action = next->isHabitat() ? kHabitatUpgradeAction : kUpgradeAction;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(action, next->favorCost(), kUpgradePremium, next->id())) return;
    if (!purchases.checkIfUserCanAfford(action, next->cost(), kUpgradeCoins, next->id())) return;
    // The upgrade keeps the cell's rotation variant.
    const int32_t newItemId = cell->itemId() + next->unrotatedItemId() - item->unrotatedItemId();
    Ref<CellBase> live = liveCellOf(cell.get());
    if (!live) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (manager.canUpdateCell(live.get(), newItemId)) {
        manager.updateCell(live.get(), newItemId);
        refreshContextMenuOf(live);
    } else {
        const int32_t startingItemId = live->itemId();
        live->setItemId(newItemId);
        setMoveMode();
        setMode(kUpgradeMovingMode);
        if (Ref<ItemMoveViewBase> moveView = ItemMoveViewBase::instance()) {
            moveView->updateWithCell(live);
            moveView->show();
        }
        CursorBase& cursor = CursorBase::instance();
        cursor.setAllowedOutside(true);
        cursor.setAttachedCell(live);
        cursor.setAllowedOutside(false);
        cursor.setOriginalCellItemId(startingItemId);
        setMovingItem(true);
        ContextMenu::menu().hideMenu();
        if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
    }
    placeCitizensAgain(*cell, live.get());
}

void CreatureGameViewController::completeUpgradeCell(const Ref<CellBase>& cell) {
    CursorBase& cursor = CursorBase::instance();
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (cell && board) {
        const int32_t upgradedItemId = cell->itemId();
        const Vertex target = cell->point();
        cell->setItemId(cursor.originalCellItemId());
        cell->setPoint(cursor.originalCellPosition());
        Ref<CellBase> live = board->exactCellAtPoint(cursor.originalCellPosition(), cursor.originalCellItemId());
        if (live && CreatureBoardManager::instance().upgradeAndMoveCell(live.get(), target, upgradedItemId)) {
            Ref<CellBase> upgraded = board->cellAtPoint(target);
            if (upgraded != live) live->refreshView();
            if (upgraded) {
                upgraded->refreshView();
                placeCitizensAgain(*upgraded, upgraded.get());
                refreshContextMenuOf(upgraded);
            }
            SoundEffect::playForAction("level_up");
        } else if (cursor.attachedCell()) {
            cursor.attachedCell()->refreshView();
        }
    }
    cursor.setAttachedCell({});
    cursor.refreshView();
    setMovingItem(false);
}
