// The commands the board's context menus send to the game screen: information, moving a
// cell, leaving a mode, the creature items (details, move, trade, sell), eggs and foliage.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameScreen/ItemOverlayViews.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/GameContext.h"

void CreatureGameViewController::declareCommandMethods(ClassInfoBuilder<CreatureGameViewController>& b) {
    METHOD("clickMenuInfo:", &CreatureGameViewController::clickMenuInfo)
    METHOD("moveItem:", &CreatureGameViewController::moveItem)
    METHOD("menuClickCancel", &CreatureGameViewController::menuClickCancel)
    METHOD("exitMode", &CreatureGameViewController::exitMode)
    METHOD("returnMainMenu", &CreatureGameViewController::returnMainMenu)
    METHOD("menuClickCitizen:", &CreatureGameViewController::menuClickCitizen)
    METHOD("menuClickMoveCitizen:", &CreatureGameViewController::menuClickMoveCitizen)
    METHOD("menuClickTradeCitizen:", &CreatureGameViewController::menuClickTradeCitizen)
    METHOD("menuClickSellCitizen:", &CreatureGameViewController::menuClickSellCitizen)
    METHOD("menuClickBuyEgg:", &CreatureGameViewController::menuClickBuyEgg)
    METHOD("menuClickFoliageStartRemoval:", &CreatureGameViewController::menuClickFoliageStartRemoval)
    METHOD("displayStringIncomeFromCell:", static_cast<String (CreatureGameViewController::*)(CellBase*) const>(&CreatureGameViewController::displayStringIncomeFromCell))
    METHOD("isOneTapPurchaseEnabled", &CreatureGameViewController::isOneTapPurchaseEnabled)
}

namespace {
constexpr int32_t kFoliagePremium = 1;
constexpr int32_t kFoliageCoins = 0;
constexpr int32_t kFoliageRemovalAction = 46;
constexpr int32_t kDetailsPageAnimation = 12;

CreatureGameController* commandsController() { return dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()); }
CreatureBoardManager& commandManager() { return CreatureBoardManager::instance(); }
String commandText(const char* key) { return StringFormats::localizedString(key); }

// The creature still on the board: a menu's copy may outlive it.
Ref<CreatureCitizen> boardCitizen(int32_t citizenId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
}
Ref<CreatureCitizen> boardCitizen(const Ref<Object>& citizen) {
    const auto* passed = dynamic_cast<const CitizenBase*>(citizen.get());
    return passed ? boardCitizen(passed->citizenId()) : Ref<CreatureCitizen>();
}

void showCommandFailure(const Ref<MessageFailureDialogView>& dialog) { dialog->display(); }

}  // namespace

// ---------------------------------------------------------------- information

void CreatureGameViewController::clickMenuInfo(const Ref<CellBase>& cell) {
    Ref<ItemBase> cellItem = cell ? cell->item() : Ref<ItemBase>();
    if (!cellItem) return;
    Ref<ItemBase> shown = ItemBase::loadById(cellItem->unrotatedItemId());
    if (!shown) shown = cellItem;
    const auto* gameItem = dynamic_cast<const Item*>(cellItem.get());
    const bool habitat = cellItem->isHabitat() && !(gameItem && gameItem->isGMDHabitat());
    if (habitat && cell->isBeingUpgraded() && cellItem->baseItem()) shown = cellItem->baseItem();
    const String info = shown->info() ? shown->info()->objectForKey("info").string() : String();
    if (!habitat) {
        MessageInfoDialogView::dialogWithImageName(shown->imagePath(), shown->name(), info)->show();
        return;
    }
    const char* incomeHeader = cellItem->isFavorProducingItem()      ? "S_GOLD_CAPACITY"
                               : cellItem->getPartForHabitat() >= 1 ? "S_PART_CAPACITY"
                                                                    : "S_COIN_CAPACITY";
    Ref<MessageInfo3DialogView> dialog = MessageInfo3DialogView::dialogWithImageName(
        shown->imagePath(), shown->name(), info, commandText("S_POPULATION_CAPACITY"), StringFormats::stringWithAmount(shown->population()),
        commandText(incomeHeader), StringFormats::stringWithAmount(shown->income()));
    const CreatureBoardManager& manager = commandManager();
    const bool boosted = manager.isHabitatCapacityBoosted(cellItem.get());
    dialog->setBoosted(boosted, boosted ? manager.storageForItem(cellItem.get()) : 0);
    const auto* kind = dynamic_cast<const Item*>(shown.get());
    populateTraitViewSequence(Array::with({Value(dialog->typeIcon1()), Value(dialog->typeIcon2()), Value(dialog->typeIcon3()), Value(dialog->typeIcon4())}),
                              kind ? kind->typeImages() : Ref<Array>());
    dialog->show();
}

// ---------------------------------------------------------------- moving a cell

void CreatureGameViewController::moveItem(const Ref<CellBase>& cell) {
    MasterViewControllerBase* root = MasterViewControllerBase::instance();
    if (!root || !dynamic_cast<GameViewController*>(root->currentViewController())) return;
    Ref<CellBase> live = liveCellOf(cell.get());
    if (!live) return;
    setMoveMode();
    CursorBase::instance().setAttachedCell(live);
    Ref<ItemModifyViewBase> modify = ItemModifyView::instance();
    if (modify) {
        modify->updateWithCell(cell);
        modify->show();
    }
    ContextMenu::menu().showMenu("edit-menu", Ref<Object>(this));
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
}

// ---------------------------------------------------------------- cancel and mode exits

void CreatureGameViewController::menuClickCancel() {
    if (CreatureGameController* creatures = commandsController()) creatures->showMainContextMenu();
    if (selectExpansionMode_) {
        exitSelectExpansionMode();
    } else {
        if (toolMenuView_) toolMenuView_->setHidden(false);
        exitPlaceCitizenMode();
    }
    setMode(0);
}

void CreatureGameViewController::exitMode() {
    if (selectExpansionMode_ || placeCitizenMode_ != 0) menuClickCancel();
    else if (mode_ == 6) exitEditMode();
}

void CreatureGameViewController::returnMainMenu() {
    setMode(0);
    if (CreatureGameController* creatures = commandsController()) creatures->showMainContextMenu();
}

// ---------------------------------------------------------------- creatures

void CreatureGameViewController::menuClickCitizen(int32_t citizenId) {
    Ref<CreatureCitizen> citizen = boardCitizen(citizenId);
    if (!citizen) return;
    CreatureBoardManager& manager = commandManager();
    if (manager.isCitizenHome(citizenId)) {
        // The switch refreshes the page, which needs its creature; it zooms in on the
        // habitat only once it shows.
        Ref<Object> details = CallCenter::getInstanceOfViewController("CitizenDetailsViewController");
        performSelector(details.get(), "setCitizenId:", {Value(citizenId)});
        jumpToPage("CitizenDetailsViewController", kDetailsPageAnimation);
        performSelector(details.get(), "enter");
    } else {
        Ref<CellBase> target = manager.locationOfCitizen(citizen.get());
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CreatureItem> location = cast<CreatureItem>(ItemBase::loadById(citizen->location()));
        if (location && board && location->boardVersion() != board->boardVersion())
            target = manager.firstFinishedCellForItemSelector("isPortal");
        if (target) {
            GameControllerBase::instance().setSelectedCell(target);
            GameControllerBase::instance().focusCameraOnPoint(target->point());
        }
    }
    manager.playCreatureSound(citizen.get(), String(""));
}

void CreatureGameViewController::menuClickMoveCitizen(const Ref<Object>& passed) {
    Ref<CreatureCitizen> citizen = boardCitizen(passed);
    Ref<CreatureItem> item = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
    if (!item) return;
    CreatureBoardManager& manager = commandManager();
    if (Ref<CreatureCell> habitat = manager.firstUnfullHabitatCellAmongTypes(item->types().get(), citizen->citizenId())) {
        ContextMenu::menu().hideMenu();
        if (toolMenuView_) toolMenuView_->setHidden(true);
        enterPlaceCitizenMode(2, citizen->citizenId(), citizen->itemId(), manager.habitatOfCitizen(citizen.get()), habitat);
        return;
    }
    if (manager.firstHabitatIsBeingBuiltCellAmongTypes(item->types().get(), citizen->citizenId())) {
        showCommandFailure(MessageFailureDialogView::viewWithDescription(commandText("S_HABITAT_UNDERCONSTRUCTION")));
        return;
    }
    showCommandFailure(MessageFailureDialogView::viewWithDescription(commandText("S_NO_OTHER_HABITAT_AVAILABLE"), commandText("S_GO_TO_MARKET"),
                                                              format("showMarket:%d", 4)));
}

void CreatureGameViewController::menuClickTradeCitizen(const Ref<Object>& passed) {
    Ref<CreatureCitizen> citizen = boardCitizen(passed);
    Ref<CreatureCell> post = cast<CreatureCell>(commandManager().firstFinishedCellForItemSelector("isTradeShop"));
    if (!citizen || !post) return;
    if (post->canAddToTradingPost()) {
        const ClassInfo* dialogClass = ClassRegistry::classNamed("CreatureConfirmTradeDialogView");
        Ref<XibDialogView> dialog =
            dialogClass ? dialogClass->invokeClassMethod("dialogWithCitizen:toTradingPost:", {Value(citizen), Value(post)}).as<XibDialogView>()
                        : Ref<XibDialogView>();
        if (dialog) dialog->show();
        return;
    }
    Ref<MessageFailureDialogView> dialog = MessageFailureDialogView::viewWithItem(
        post->item().get(), commandText("S_TRADE_BEING_BUILT"), commandText("S_VIEW_TRADE_SHOP"), this, "selectCellAndFocus:", post.get());
    dialog->setGuideImage("guide_04");
    showCommandFailure(dialog);
}

void CreatureGameViewController::menuClickSellCitizen(const Ref<Object>& passed) {
    Ref<CreatureCitizen> citizen = boardCitizen(passed);
    Ref<ItemBase> item = citizen ? citizen->item() : Ref<ItemBase>();
    if (!item) return;
    CreatureConfirmDialogView::dialogWithItemName(item->name(), item->sellingPrice(), citizen->getThumbNailImagePath(), &commandManager(),
                                                  "sellCitizen:", citizen.get())
        ->show();
}

// ---------------------------------------------------------------- eggs and foliage

void CreatureGameViewController::menuClickBuyEgg(const Ref<CellBase>& cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    if (!item) return;
    goToMarketWithCategory(1, item->isHabitat() ? item->subcategory() : 0);
}

void CreatureGameViewController::menuClickFoliageStartRemoval(const Ref<CellBase>& cell) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(cell.get()));
    Ref<ItemBase> item = live ? live->item() : Ref<ItemBase>();
    if (!item || !item->isFoliage()) return;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(kFoliageRemovalAction, item->favorCost(), kFoliagePremium, item->id())) return;
    if (!purchases.checkIfUserCanAfford(kFoliageRemovalAction, item->cost(), kFoliageCoins, item->id())) return;
    commandManager().startFoliageRemovalAtCell(live.get());
}

// ---------------------------------------------------------------- neighbours and purchases

void CreatureGameViewController::updateNeighborGiftingButton() {
    GameViewControllerBase::updateNeighborGiftingButton();
    if (!GameContextBase::instance().isCurrentBoardForeign()) return;
    if (isForeignProfileNeighbor() && cachedCanGiftNeighbor()) ContextMenu::menu().showMenuItem("gift");
    else ContextMenu::menu().hideMenuItem("gift");
}

bool CreatureGameViewController::isOneTapPurchaseEnabled() const {
    const auto* constants = GameContext::gameConstants();
    return constants && constants->isOneTapPurchaseEnabled();
}
