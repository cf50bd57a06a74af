// The action texts of dialogs, notices and quest rows that the game screen answers, and the
// ways to a workshop that crafts something.

#include <functional>
#include <string_view>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/CraftHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Events/SpinWheelDialogView.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
constexpr int32_t kPlaceFromStorageMode = 10;

GameControllerBase& actionController() { return GameControllerBase::instance(); }

void actionSelectWithFocus(const Ref<CellBase>& cell) {
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&actionController())) creatures->setSelectedCellWithCameraFocus(cell);
}

void actionFocusAndSelect(const Ref<CellBase>& cell) {
    actionController().focusCameraOnPoint(cell->point());
    actionController().setSelectedCell(cell);
}

Ref<CellBase> actionFirstFinished(std::string_view itemTest) { return CreatureBoardManager::instance().firstFinishedCellForItemSelector(itemTest); }

// The first cell of the current board, in any state, whose item passes the test.
Ref<CellBase> actionFirstCellOfCurrentBoard(bool (ItemBase::*test)() const) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells())
        if (const ItemBase* item = cell->itemPointer(); item && (item->*test)()) return cell;
    return {};
}

String actionLocalized(const char* key) { return StringFormats::localizedString(key); }

void actionJumpToGameScreen(int32_t animation) { PageSupport::switchTo("GameViewController", animation); }

// The expansion, when there is one and nothing is left unfinished, in view after the game
// screen is back and the board's on-board expansions are settled.
void actionShowExpansion(const Ref<Expansion>& expansion) {
    actionJumpToGameScreen(4);
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (board) board->completeOrExpandOnBoardExpansions();
    if (expansion && board && !board->incompleteUserExpansion()) actionController().focusCameraOnPoint(expansion->position());
}

Ref<Expansion> actionExpansionForKey(std::string_view key) {
    Ref<Dictionary> expansions = GameContextBase::instance().expansions();
    return expansions ? expansions->objectForKey(String(key)).as<Expansion>() : Ref<Expansion>();
}

struct KnownAction {
    std::string_view prefix;
    std::function<bool(CreatureGameViewController&, std::string_view argument)> run;
};

// Leading decimal digits as a number (0 for none), as the platform reads a text's number.
int32_t actionActionNumber(std::string_view argument) { return String(argument).intValue(); }

// First matching prefix wins: "showArenaX" is "showArena", and rows are never tried twice.
const KnownAction kKnownActions[] = {
    {SpinWheelDialogView::kActionPrefix,
     [](CreatureGameViewController&, std::string_view) {
         SpinWheelDialogView::showWheel();
         return true;
     }},
    {"showPortal",
     [](CreatureGameViewController&, std::string_view) {
         Ref<CellBase> portal = actionFirstFinished("isPortal");
         if (!portal) return false;
         actionSelectWithFocus(portal);
         return true;
     }},
    {"placeCreatureInRoost:", [](CreatureGameViewController&, std::string_view id) { return storage_screens::placeEggInRoost(actionActionNumber(id)); }},
    {"placeOnBoard",
     [](CreatureGameViewController& screen, std::string_view rest) {
         // Only "placeOnBoard:<id>" of a known item: anything else would place a phantom.
         if (rest.empty() || rest.front() != ':') return false;
         const int32_t itemId = actionActionNumber(rest.substr(1));
         if (itemId < 1 || !ItemBase::loadById(itemId)) return false;
         if (GameContextBase::instance().isCurrentBoardForeign()) screen.gotoMyFarm();
         screen.setCurrentItemId(itemId);
         screen.placeItemInWorldWithGameMode(kPlaceFromStorageMode);
         return true;
     }},
    {"showSavedNotice:",
     [](CreatureGameViewController& screen, std::string_view key) {
         screen.showSavedNotice(String(key));
         return true;
     }},
    {"showCraftShopFromStorage",
     [](CreatureGameViewController& screen, std::string_view) {
         screen.showCraftShopFromStorage();
         return true;
     }},
    {"craftItem:",
     [](CreatureGameViewController& screen, std::string_view id) {
         if (actionActionNumber(id) < 1) return false;
         screen.craftItem(actionActionNumber(id));
         return true;
     }},
    {"craftRecipe:",
     [](CreatureGameViewController& screen, std::string_view id) {
         if (actionActionNumber(id) < 1) return false;
         screen.craftRecipe(actionActionNumber(id));
         return true;
     }},
    {"showArena",
     [](CreatureGameViewController& screen, std::string_view) {
         Ref<CellBase> arena = actionFirstFinished("isArena");
         if (!arena) return false;
         actionFocusAndSelect(arena);
         Ref<CreatureCell> creatureArena = cast<CreatureCell>(arena);
         if (creatureArena && creatureArena->canShowArena()) {
             Ref<CreatureGameViewController> self(&screen);
             RunLoop::main().perform(&screen, [self, arena] { self->showArenaWithCell(arena); }, 0);
         }
         return true;
     }},
    {"showMine",
     [](CreatureGameViewController& screen, std::string_view) {
         Ref<CellBase> mine = actionFirstCellOfCurrentBoard(&ItemBase::isMine);
         if (!mine) return false;
         actionFocusAndSelect(mine);
         Ref<CreatureGameViewController> self(&screen);
         RunLoop::main().perform(&screen, [self, mine] { self->showMine(mine); }, 1.5);
         return true;
     }},
    {"showCollectionQuests",
     [](CreatureGameViewController& screen, std::string_view) {
         return screen.isCollectionQuestEnabled() && screen.goToCollectionDialogView();
     }},
    {"showAdventures",
     [](CreatureGameViewController& screen, std::string_view) {
         Ref<CellBase> building = actionFirstCellOfCurrentBoard(&ItemBase::isAdventureBuilding);
         if (!building) return false;
         actionFocusAndSelect(building);
         if (building->canStartCraft()) {
             Ref<CreatureGameViewController> self(&screen);
             RunLoop::main().perform(&screen, [self] { self->showAdventureMarket(); }, 0.5);
         }
         return true;
     }},
    {"enterExpansionMode:",
     [](CreatureGameViewController&, std::string_view key) {
         actionShowExpansion(actionExpansionForKey(key));
         return true;
     }},
    {"enterNextAvailableExpansion:",
     [](CreatureGameViewController&, std::string_view key) {
         Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
         Ref<Expansion> from = actionExpansionForKey(key);
         actionShowExpansion(board && from ? board->nextAvailableExpansionFrom(from) : Ref<Expansion>());
         return true;
     }},
};
}  // namespace

bool CreatureGameViewController::handleAction(const String& action) {
    const std::string_view text = action.view();
    for (const KnownAction& known : kKnownActions)
        if (text.substr(0, known.prefix.size()) == known.prefix) return known.run(*this, text.substr(known.prefix.size()));
    return false;
}

String CreatureGameViewController::breedingViewAction() { return String("showBreedingViewForAnimal:"); }

void CreatureGameViewController::showSavedNotice(const String& key) {
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    Ref<Dictionary> saved = GameContext::instance().savedNotices();
    Ref<Object> notice = saved ? saved->objectForKey(key).object() : Ref<Object>();
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (notice && root && root->showMandatoryNotice(notice, deck)) DialogDeckTracker::instance().show(deck);
}

// ---------------------------------------------------------------- crafting

void CreatureGameViewController::craftItem(int32_t productItemId) { craftRecipe(CraftHelper::instance().craftIdForProductId(productItemId)); }

void CreatureGameViewController::craftRecipe(int32_t recipeId) {
    // A free workshop wins; with none free, the last one met decides what the player hears.
    Ref<CellBase> workshop;
    if (Ref<BoardBase> board = BoardBase::ownBoard()) {
        for (const Ref<CellBase>& cell : board->cells()) {
            const ItemBase* item = cell->itemPointer();
            if (!item || !board->isValidCell(cell.get()) || !CraftHelper::instance().canCraft(recipeId, item->unrotatedItemId())) continue;
            workshop = cell;
            if (cell->canStartCraft()) break;
        }
    }
    if (!workshop) {
        const int32_t workshopItemId = CraftHelper::instance().workShopIdForCraftId(recipeId);
        if (workshopItemId < 1) return;
        Ref<ItemBase> item = ItemBase::loadById(workshopItemId);
        Ref<ItemBase> base = item ? item->upgradeChainBaseItem() : Ref<ItemBase>();
        if (base) goToMarketWithCategoryAndItem(base->category(), base->subcategory(), static_cast<int32_t>(base->id()));
        return;
    }
    const ItemBase* item = workshop->itemPointer();
    const String name = item ? item->name() : String("");
    if (workshop->isBeingBuilt() || workshop->canFertilizeCraft()) {
        MessageFailureDialogView::viewWithDescription(format(actionLocalized("S_CRAFT_SHOP_NOT_FINISHED").c_str(), name))->display();
        actionJumpToGameScreen(0);
    } else if (workshop->canHarvestCraft() || workshop->canCollectCraft()) {
        actionJumpToGameScreen(0);
        MessageFailureDialogView::viewWithDescription(format(actionLocalized("S_CRAFT_SHOP_READY_TO_HARVEST").c_str(), name))->display();
    } else if (workshop->canStartCraft()) {
        const String page(item && item->isAdventureBuilding() ? "AdventureViewController" : "CraftViewController");
        Ref<Object> craft = CallCenter::getInstanceOfViewController(page);
        if (!craft) return;
        performSelector(craft.get(), "refreshForItemId:atX:atZ:", {Value(workshop->itemId()), Value(workshop->x()), Value(workshop->z())});
        PageSupport::switchTo(page, 3);
        performSelector(craft.get(), "goToRowForCraftId:", {Value(recipeId)});
    } else {
        actionJumpToGameScreen(0);
        actionController().setSelectedCell(workshop);
    }
}

void CreatureGameViewController::showCraftShopFromStorage() {
    if (Ref<CellBase> shop = actionFirstFinished("isRegularCraftShop")) {
        actionFocusAndSelect(shop);
        if (shop->canStartCraft()) {
            Ref<CreatureGameViewController> self(this);
            RunLoop::main().perform(this, [self] { self->showCraftMarket(); }, 0.5);
        }
        return;
    }
    Ref<CreatureItem> shopItem = CreatureItem::itemBySelector("isRegularCraftShop", 1);
    if (!shopItem) return;
    Ref<MessageFailureDialogView> dialog;
    if (Ref<CreatureCell> building = CreatureBoardManager::instance().firstBeingBuiltCell("isRegularCraftShop")) {
        dialog = MessageFailureDialogView::viewWithItem(shopItem.get(), actionLocalized("S_CRAFT_SHOP_UNDER_CONSTRUCTION"), actionLocalized("S_SPEED_UP"), this,
                                                        "selectAndSpeedUpBuilding:", building.get());
    } else {
        dialog = MessageFailureDialogView::viewWithItem(shopItem.get(), actionLocalized("S_CRAFT_SHOP_NOT_EXIST"), actionLocalized("S_GO_TO_MARKET"),
                                                        format("showMarket:%d,%d,i,%d", 3, shopItem->subcategory(), shopItem->id()));
    }
    dialog->setGuideImage(String("guide_04"));
    dialog->display();
}
