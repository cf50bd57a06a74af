// The genre controller's context menus: which named menu the selected cell's kind and
// state call for, with which parameters and extra items, and which fixed items are hidden,
// shown or re-imaged. Questions for the game screen and the citizens' images, not built
// yet, are asked by name and answer NO.

#include <algorithm>
#include <string>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/Item.h"

namespace {
// The new world's roost and silo pages open with this page animation, the game screen undimmed.
constexpr uint32_t kPageAnimation = 16;
constexpr int32_t kMovingMode = 11;

GameContextBase& menuContext() { return GameContextBase::instance(); }
Value menuConstant(std::string_view name) { return menuContext().appConstantForKey(name); }
// The game's constants when they are of its class: their whole numbers need no look-up by name.
const AppConstants* ownConstants(const Ref<ModelObject>& constants) { return dynamic_cast<const AppConstants*>(constants.get()); }
int32_t menuConstant(const AppConstants* own, int32_t (AppConstants::*read)() const, std::string_view name) {
    return own ? (own->*read)() : menuConstant(name).intValue();
}
bool albumHidden(const AppConstants* own) { return menuConstant(own, &AppConstants::catalogueFirstQuestId, "catalogueFirstQuestId") == 0; }
ContextMenu& contextMenu() { return ContextMenu::instance(); }
CreatureBoardManager* creatureBoardManager() { return dynamic_cast<CreatureBoardManager*>(&BoardManagerBase::instance()); }
Item* menuItemOf(const CellBase& cell) { return dynamic_cast<Item*>(cell.item().get()); }
int32_t menuNow() { return menuContext().now(); }
String decimalText(int64_t value) { return String(std::to_string(value)); }

Ref<Dictionary> extraItem(const char* id, const char* title, const String& image, const char* action) {
    return Dictionary::mutableWith({{"id", id}, {"title", title}, {"image", Value(image)}, {"action", action}, {"params", "<cell>"}});
}
Ref<Dictionary> extraItem(const char* id, const char* title, const String& image, const char* action, const char* key,
                         const Value& value) {
    Ref<Dictionary> item = extraItem(id, title, image, action);
    item->setObject(value, key);
    return item;
}
Ref<Dictionary> harvestExtraItem(const char* id, const char* title, const String& image, const char* action) {
    return extraItem(id, title, image, action, "target", "<BoardManager>");
}
// The finishing item with its price, which one-tap purchase shows instead of a speed-up.
Ref<Dictionary> oneTapFinishItem(const char* id, const char* action, int64_t cost) {
    return extraItem(id, "S_FERTILIZE_FINISH", "hud_button_finish.png", action, "details", Value(decimalText(cost)));
}
bool isOneTapPurchase(const Ref<Object>& screen) { return performSelector(screen.get(), "isOneTapPurchaseEnabled").boolValue(); }
// The item's button shows the mask over its background, on a picture of the mask's size.
void maskMenuButton(const String& itemId, const char* maskName) {
    Ref<UIImage> mask = UIImage::imageNamed(maskName);
    Ref<UIButton> button = contextMenu().objectForAttribute("actionButton", itemId).as<UIButton>();
    if (!mask || !button) return;
    const Rect area{{0, 0}, mask->size()};
    UIGraphicsBeginImageContextWithOptions(area.size, false, mask->scale());
    if (Ref<UIImage> background = button->backgroundImageForState(UIControl::StateNormal)) background->drawInRect(area);
    mask->drawInRect(area);
    Ref<UIImage> masked = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    button->setBackgroundImage(masked, UIControl::StateNormal);
}
int32_t menuBoardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}
}  // namespace

bool CreatureGameController::canRefreshContextualMenu() {
    return !menuContext().isCurrentBoardForeign() && !gameScreenAnswers("placingCitizen") && !gameScreenAnswers("selectExpansionMode");
}

bool CreatureGameController::refreshContextualMenu(const Ref<CellBase>& cell) {
    return cell == selectedCell() && refreshContextualMenu();
}

Ref<Dictionary> CreatureGameController::cellParams(bool withBoardManager) const {
    Ref<Dictionary> params = Dictionary::mutableWith({{"cell", Value(selectedCell())}});
    if (withBoardManager) params->setObject(Value(&BoardManagerBase::instance()), "BoardManager");
    return params;
}

void CreatureGameController::showKindMenu(const String& name, const Ref<Dictionary>& params, const Ref<Array>& items) {
    contextMenu().showMenu(name, gameScreen(), params, items && items->count() ? items : Ref<Array>());
}

bool CreatureGameController::refreshContextualMenu() {
    if (!canRefreshContextualMenu()) return false;
    const Ref<CellBase> selected = selectedCell();
    CreatureCell* cell = dynamic_cast<CreatureCell*>(selected.get());
    Item* item = cell ? menuItemOf(*cell) : nullptr;
    bool mainMenuShown = false;
    if (!handleSpecialContextualMenuRefresh(selected)) {
        auto is = [&](bool (ItemBase::*kind)() const) { return item && (item->*kind)(); };
        Ref<BoardBase> board = BoardBase::currentBoard();
        if (gameScreenAnswers("inMovingEditingMode")) refreshEditContextualMenu();
        else if (cell && cell->canBeRepowered()) refreshRepoweringContextualMenu(*cell);
        else if (is(&ItemBase::isGemTree)) refreshGemTreeContextualMenu(*cell);
        else if (is(&ItemBase::isFactory)) refreshFactoryContextualMenu(*cell);
        else if (is(&ItemBase::isHabitat)) refreshHabitatContextualMenu(*cell);
        else if (is(&ItemBase::isBreedingCave)) refreshBreedingCaveContextualMenu(*cell);
        // A roost with an egg to hatch on a new-world board leaves the menu to the later kinds.
        else if (is(&ItemBase::isRoost) && !(menuBoardVersion() == 2 && cell->canHatchEgg()))
            refreshRoostContextualMenu(*cell);
        else if (is(&ItemBase::isMetamorphosisCave)) refreshMetamorphosisCaveContextualMenu(*cell);
        else if (is(&ItemBase::isFoliage) && board && board->isOnBoard(cell->point(), item)) refreshFoliageContextualMenu(*cell);
        else if (cell && cell->isPoweredCell()) refreshRepoweringContextualMenu(*cell);
        else if (is(&ItemBase::isBoost)) refreshDecorationContextualMenu(*cell);
        else if (is(&ItemBase::isGiftTree)) refreshGiftTreeContextualMenu(*cell);
        else if (is(&ItemBase::isAdventureBuilding)) refreshCraftingContextualMenu(*cell, true);
        else if (is(&ItemBase::isCraftShop)) refreshCraftingContextualMenu(*cell, false);
        else if (is(&ItemBase::isTradeShop)) refreshTradingContextualMenu(*cell);
        else if (is(&ItemBase::isStorageCave)) refreshStorageCaveContextualMenu(*cell);
        else if (is(&ItemBase::isArena)) refreshArenaContextualMenu();
        else if (is(&ItemBase::isHospital)) refreshHospitalContextualMenu(*cell);
        else if (is(&ItemBase::isSilo)) showSiloView(*cell);
        else if (is(&ItemBase::isDecoration)) refreshDecorationContextualMenu(*cell);
        else {
            if (canRenderMainMenu()) refreshMainContextMenuCore();
            // The main menu already up stays as it is, and takes no cell's name either.
            mainMenuShown = contextMenu().currentMenu() == "main-menu";
        }
    }
    if (!selected || !selected->canMove()) contextMenu().hideMenuItem("move");
    disableContextMenuItems();
    contextMenu().setMenuTitle(mainMenuShown || !item ? String() : item->name());
    return true;
}

bool CreatureGameController::canRenderMainMenu() {
    if (isUserInTutorial()) return true;
    if (gameScreenAnswers("inMovingEditingMode")) return false;
    if (contextMenu().currentMenu() != "main-menu") return true;
    contextMenu().setAttribute("buttonImageName",
                               gameScreenAnswers("canCollectCatalogue") ? "hud_button_albumready.png" : "hud_button_album.png", "album");
    return false;
}

void CreatureGameController::refreshMainContextMenu(const Ref<Object>& screen, bool force) {
    if (screenAnswers(screen.get(), "inMovingEditingMode")) return;
    if (!force && contextMenu().currentMenu() == "main-menu" && !contextMenu().isViewHidden()) return;
    refreshMainContextMenuCore(screen);
}

void CreatureGameController::refreshMainContextMenuCore(const Ref<Object>& screen) {
    // Shown on every return to the board: the names are made once.
    static const String kMainMenu("main-menu"), kAlbum("album"), kStorage("storage"), kImageAttribute("buttonImageName");
    static const Value kControllerKey(String("GameController")), kAlbumReadyImage(String("hud_button_albumready.png"));
    ContextMenu& menu = contextMenu();
    // Nothing writes to a menu's parameters once shown: the last ones serve again when they
    // name this controller alone.
    const Ref<Dictionary>& shown = menu.currentParams();
    const Dictionary::Entry* only = shown && shown->count() == 1 ? &*shown->begin() : nullptr;
    const bool ownParams = only && only->key == kControllerKey && only->value.object() == this;
    // Without a view a menu is no more than its name, target and parameters, with no items
    // to hide or re-image: shown with these already, it stays as it is.
    const bool hasView = menu.menuView();
    if (!hasView && ownParams && menu.currentTarget() == screen && menu.currentMenu() == kMainMenu) return;
    // Hidden items are those of the menu now shown, so the menu comes first.
    menu.showMenu(kMainMenu, screen, ownParams ? Ref<Dictionary>(shown) : Dictionary::mutableWith({{kControllerKey, Value(this)}}));
    if (!hasView) return;
    const Ref<ModelObject> constants = menuContext().appConstants();
    const AppConstants* own = ownConstants(constants);
    const bool hideAlbum = albumHidden(own) || menuConstant(own, &AppConstants::mainMenuButtonOption, "mainMenuButtonOption") != 1;
    if (hideAlbum) {
        menu.hideMenuItem(kAlbum);
    } else {
        menu.hideMenuItem(kStorage);
        if (screenAnswers(screen.get(), "canCollectCatalogue")) menu.setAttribute(kImageAttribute, kAlbumReadyImage, kAlbum);
    }
}

void CreatureGameController::showMainContextMenu() {
    const Ref<Object> screen = gameScreen();
    if (screenAnswers(screen.get(), "selectExpansionMode")) return;
    if (menuContext().isCurrentBoardHome()) {
        setSelectedCellRaw({});
        refreshMainContextMenu(screen, false);
        return;
    }
    if (contextMenu().currentMenu() == "visit-menu" || gameScreenMode() == kMovingMode) return;
    contextMenu().showMenu("visit-menu", screen, {});
    Ref<ModelObject> neighbour = menuContext().foreignProfileInfo();
    Ref<Array> versions = neighbour ? valueForKey(*neighbour, "boardVersions").as<Array>() : Ref<Array>();
    if (versions && versions->count() == 1) contextMenu().hideMenuItem("switchBoard");
    // The wall waits until the tutorial is over.
    if (isUserInTutorial()) contextMenu().hideMenuItem("comments");
}

void CreatureGameController::showEmptyContextMenu() { contextMenu().showMenu("empty-menu", {}, {}); }

void CreatureGameController::hideContextualMenuItem(const Ref<CellBase>& cell, const String& itemId) {
    if (cell && cell == selectedCell()) contextMenu().hideMenuItem(itemId);
}

bool CreatureGameController::shouldHideAlbum() { return albumHidden(ownConstants(menuContext().appConstants())); }

bool CreatureGameController::canUpgradeCell(const CellBase& cell) {
    Ref<ItemBase> item = cell.item();
    Ref<ItemBase> upgraded = item ? item->upgradedItem() : Ref<ItemBase>();
    return upgraded && !cell.isBeingBuilt() && upgraded->isUnlocked();
}

void CreatureGameController::addUpgradeMenu(Array& items, const CellBase& cell) {
    if (canUpgradeCell(cell))
        items.addObject(Value(extraItem("upgrade", "S_UPGRADE", "hud_button_upgrade.png", "upgradeMenuSelected:")));
}

void CreatureGameController::addFertilizeMenu(Array& items, const CellBase& cell) {
    if (!cell.isBeingBuilt()) return;
    Ref<Dictionary> item = extraItem("fertilize", "S_FERTILIZE_FINISH", "hud_button_finish.png", "fertilizeBuilding:");
    if (isOneTapPurchase(gameScreen())) item->setObject(Value(decimalText(cell.fertilizeBuildingCost(menuNow()))), "details");
    items.addObject(Value(item));
}

void CreatureGameController::refreshEditContextualMenu() { contextMenu().showMenu("edit-menu", gameScreen(), {}); }

void CreatureGameController::refreshRepoweringContextualMenu(CreatureCell& cell) {
    contextMenu().showMenu("powered-menu", gameScreen(), cellParams(false));
    contextMenu().hideMenuItem(cell.canBeRepowered() ? "powered_cell" : "repower_cell");
    if (Item* item = menuItemOf(cell); item && item->isBreedingCave())
        contextMenu().setAttribute("buttonImageName", "hud_button_2nd_breed_activate.png", "repower_cell");
}

void CreatureGameController::refreshGemTreeContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) addFertilizeMenu(*items, cell);
    else if (cell.canHarvest())
        items->addObject(Value(harvestExtraItem("gemtree_collect", "S_READY_GOLD", "hud_button_goldcave_collect.png", "harvestCell:")));
    else if (!cell.isDead())
        items->addObject(Value(extraItem("gemtree_progress", "S_GOLD", "hud_button_goldcave.png", "showGemTreeProgress:")));
    showKindMenu("building-menu", cellParams(true), items);
}

void CreatureGameController::refreshFactoryContextualMenu(CreatureCell& cell) {
    const Ref<Object> screen = gameScreen();
    if (cell.isFactoryWithContract()) {
        Ref<Dictionary> params = cellParams(true);
        params->setObject(Value(decimalText(cell.fertilizeContractCost(menuNow()))), "goldCost");
        contextMenu().showMenu("farm-contract-menu", screen, params);
        const bool oneTap = isOneTapPurchase(screen);
        contextMenu().showMenuItem(oneTap ? "one_tap_purchase" : "speedup");
        contextMenu().hideMenuItem(oneTap ? "speedup" : "one_tap_purchase");
        if (cell.canHarvestContract()) {
            contextMenu().hideMenuItem("speedup");
            contextMenu().hideMenuItem("one_tap_purchase");
        } else {
            contextMenu().hideMenuItem("collect_food");
        }
    } else {
        Ref<Array> items = Array::mutableArray();
        addUpgradeMenu(*items, cell);
        if (cell.isBeingBuilt()) addFertilizeMenu(*items, cell);
        else items->addObject(Value(extraItem("growFood", "S_PLANT", "hud_button_plant.png", "startContract:")));
        showKindMenu("building-menu", cellParams(false), items);
    }
    hideItemViews();
}

void CreatureGameController::refreshHabitatContextualMenu(CreatureCell& cell) {
    Item& item = *menuItemOf(cell);
    CreatureBoardManager* manager = creatureBoardManager();
    Ref<Array> items = Array::mutableArray();
    if (!item.isGMDHabitat()) addUpgradeMenu(*items, cell);
    Ref<ItemBase> populationItem = cell.isBeingUpgraded() && item.baseItem() ? item.baseItem() : cell.item();
    const size_t residents = cell.citizens() ? cell.citizens()->count() : 0;
    if (!isUserInTutorial() && residents < static_cast<size_t>(std::max(populationItem->population(), 0)) &&
        !cell.isBeingBuilt() && !item.isGMDHabitat())
        items->addObject(Value(extraItem("buyegg", "S_ADD_EGG", "hud_button_addegg.png", "menuClickBuyEgg:")));
    addFertilizeMenu(*items, cell);
    const Ref<Array> citizenIds = menuConstant("userCitizenEnabled").boolValue() ? Ref<Array>(cell.homeCitizens()) : Ref<Array>(cell.citizens());
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (citizenIds && board) {
        for (const Value& id : *citizenIds) {
            Ref<CitizenBase> citizen = board->findCitizen(static_cast<int32_t>(id.longLongValue()));
            if (!citizen) continue;
            const String idText = decimalText(id.longLongValue());
            const auto* creature = dynamic_cast<const CreatureCitizen*>(citizen.get());
            const String image = performSelector(citizen.get(), "hudImageName").string();
            Ref<Dictionary> entry = extraItem("", "", image.isNil() ? String("") : image, "menuClickCitizen:");
            entry->setObject(Value(format("dragon%@", idText)), "id");
            entry->setObject(Value(citizen->name()), "title");
            entry->setObject(Value(static_cast<long long>(id.longLongValue())), "params");
            entry->setObject(Value(decimalText(creature ? creature->level() : 0)), "level");
            items->addObject(Value(entry));
        }
    }
    if (item.isFavorProducingItem() && cell.canHarvest())
        items->addObject(Value(harvestExtraItem("collect_gem", "S_COLLECT", "hud_button_goldcave_collect.png", "harvestHabitatCell:")));
    const bool boosted = manager && (manager->isHabitatIncomeBoosted(&item) ||
                                     manager->isHabitatCapacityBoosted(&item));
    showKindMenu(boosted ? "habitat-menu-boosted" : "habitat-menu", cellParams(true), items);
    const String partType = item.typeOfPartProducingItem();
    if (board && board->boardVersion() == 2 && !partType.isNil())
        contextMenu().setAttribute("buttonImageName", format("%@hud_button_collect_%@.png", board->imagePrefixForBoard(), partType),
                                   "collect_coins");
    if ((!cell.citizens() || cell.citizens()->count() == 0) && manager && manager->incomeFromCell(&cell) == 0) {
        contextMenu().hideMenuItem("collect_coins");
        contextMenu().hideMenuItem("collect_gem");
    }
    if (item.isFavorProducingItem()) contextMenu().hideMenuItem("collect_coins");
    if (item.isGMDHabitat()) contextMenu().hideMenuItem("move");
    markHabitatCitizens(citizenIds);
}

void CreatureGameController::markHabitatCitizens(const Ref<Array>& citizenIds) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!citizenIds || !board) return;
    for (const Value& id : *citizenIds) {
        Ref<CitizenBase> citizen = board->findCitizen(static_cast<int32_t>(id.longLongValue()));
        if (!citizen) continue;
        const auto* creature = dynamic_cast<const CreatureCitizen*>(citizen.get());
        if (!creature) continue;
        const char* mask = nullptr;
        if (creature->isHome(menuConstant("userCitizenEnabled").boolValue())) {
            if (creature->isExhausted()) mask = "hud_dragon_exhausted_mask.png";
        } else if (Ref<Item> at = Item::loadById(creature->location())) {
            if (at->isBreedingCave()) mask = "hud_dragon_breeding_mask.png";
            else if (at->isMetamorphosisCave()) mask = "hud_dragon_metamorphosis_mask.png";
            else if (at->isArena()) mask = "hud_dragon_arena_mask.png";
            else if (at->isAdventureBuilding()) mask = "hud_dragon_adventure_mask.png";
            else if (at->isHospital()) mask = "hud_dragon_heal_mask.png";
        }
        if (mask) maskMenuButton(format("dragon%@", decimalText(id.longLongValue())), mask);
    }
}

void CreatureGameController::refreshBreedingCaveContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    const bool gestation = cell.hasGestation();
    if (!gestation) addUpgradeMenu(*items, cell);
    if (!cell.isBeingBuilt() && cell.isPoweredCell() && !cell.isUnpowered())
        items->addObject(Value(extraItem("powered_cell", "S_CHECK_TIME", "hud_button_checktime.png", "showRepowerViewWithCell:")));
    if (cell.isBeingBuilt()) {
        addFertilizeMenu(*items, cell);
    } else if (cell.hasStartedBreeding()) {
        if (cell.canCollectBreeding())
            items->addObject(Value(extraItem("finish", "S_BREED_READY", "hud_button_breedready.png", "finishBreeding:")));
        else if (gestation)
            items->addObject(Value(isOneTapPurchase(gameScreen())
                                       ? oneTapFinishItem("one_tap_purchase", "fertilizeContract:", cell.fertilizeContractCost(menuNow()))
                                       : extraItem("speedUp", "S_BREED_SPEED_UP", "hud_button_speedupbreed.png", "fertilizeContract:")));
    } else {
        items->addObject(Value(extraItem("breed", "S_BREED", "hud_button_breed.png", "breedCreature:")));
    }
    showKindMenu("building-menu", cellParams(false), items);
    hideItemViews();
}

void CreatureGameController::refreshRoostContextualMenu(CreatureCell& cell) {
    Item& item = *menuItemOf(cell);
    if (item.boardVersion() == 2) {
        if (!(isUserInTutorial() && cell.secondaryItemId() == 0))
            GameControllerServices::instance().jumpToPageNamed("NewWorldRoostViewController", kPageAnimation, false);
        return;
    }
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) addFertilizeMenu(*items, cell);
    else if (cell.canAddEgg()) items->addObject(Value(extraItem("buyEgg", "S_ADD_EGG", "hud_button_addegg.png", "buyEgg:")));
    else if (cell.canHatchEgg())
        items->addObject(Value(extraItem("ready", "S_EGG_READY", "hud_button_eggready.png", "prepareToPlaceCitizenToCell:")));
    else
        items->addObject(Value(isOneTapPurchase(gameScreen()) ? oneTapFinishItem("egg", "fertilizeContract:", cell.fertilizeContractCost(menuNow()))
                                                             : extraItem("egg", "S_EGG_HATCH", "hud_button_speedupegg.png", "fertilizeContract:")));
    showKindMenu("building-menu", cellParams(true), items);
}

void CreatureGameController::refreshMetamorphosisCaveContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    CreatureBoardManager* manager = creatureBoardManager();
    if (cell.isBeingBuilt()) {
        addFertilizeMenu(*items, cell);
    } else if (cell.canAddToMetamorphosisCave() && manager && manager->hasAvailableMetamorphosisCell()) {
        items->addObject(Value(extraItem("morph", "S_EVOLVE", "hud_button_dragon.png", "selectDragonForCell:")));
    } else if (cell.secondaryItemId() > 0) {
        if (cell.canCollectMetamorphosis())
            items->addObject(Value(extraItem("finish", "S_MORPH_READY", "hud_button_morphready.png", "finishMorphing:")));
        else
            items->addObject(Value(isOneTapPurchase(gameScreen())
                                       ? oneTapFinishItem("fertilizeMetamorphosis", "fertilizeMetamorphosisCave:",
                                                      cell.fertilizeMetamorphosisCost(menuNow()))
                                       : extraItem("fertilizeMetamorphosis", "S_SPEED_UP_MORPH", "hud_button_speedupmorph.png",
                                                  "fertilizeMetamorphosisCave:")));
    }
    showKindMenu("building-menu", cellParams(false), items);
}

void CreatureGameController::refreshHospitalContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) addFertilizeMenu(*items, cell);
    else if (cell.canAddToHospital()) items->addObject(Value(extraItem("heal", "S_HEAL", "hud_button_heal.png", "showHospital:")));
    showKindMenu("building-menu", cellParams(false), items);
}

void CreatureGameController::refreshFoliageContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    if (cell.startTime() != 0) {
        if (cell.canFertilizeFoliageRemoval(menuNow()))
            items->addObject(Value(isOneTapPurchase(gameScreen())
                                       ? oneTapFinishItem("fertilizeRemoval", "menuClickFoliageFertilizeRemoval:", cell.fertilizeFoliageCost(menuNow()))
                                       : extraItem("fertilizeRemoval", "S_SPEED_UP", "hud_button_speedupclear.png",
                                                  "menuClickFoliageFertilizeRemoval:")));
    } else {
        items->addObject(Value(extraItem("startRemoval", "S_CLEAR", "hud_button_clear.png", "menuClickFoliageStartRemoval:", "details",
                                        Value(decimalText(menuItemOf(cell)->cost())))));
    }
    showKindMenu("foliage-menu", cellParams(false), items);
}

void CreatureGameController::refreshDecorationContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    addFertilizeMenu(*items, cell);
    showKindMenu("building-menu", cellParams(false), items);
}

void CreatureGameController::refreshGiftTreeContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) {
        addFertilizeMenu(*items, cell);
    } else if (!cell.isDead()) {
        Ref<Dictionary> collect = harvestExtraItem("gifttree_collect", "S_COLLECT", format("hud_button_collect_%d.png", menuItemOf(cell)->harvestedItemId()),
                                              "harvestCell:");
        collect->setObject(Value(decimalText(cell.income(menuNow()))), "details");
        items->addObject(Value(collect));
    }
    showKindMenu("building-menu", cellParams(true), items);
}

void CreatureGameController::refreshCraftingContextualMenu(CreatureCell& cell, bool adventure) {
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) {
        addFertilizeMenu(*items, cell);
    } else if (cell.canFertilizeCraft()) {
        items->addObject(Value(isOneTapPurchase(gameScreen())
                                   ? oneTapFinishItem("fertilizeCraft", "fertilizeCraft:", cell.fertilizeCraftCost(menuNow()))
                                   : extraItem("fertilizeCraft", "S_SPEED_UP_CRAFT",
                                              adventure ? "hud_button_speedupadventure.png" : "hud_button_speedupcraft.png", "fertilizeCraft:")));
    } else if (cell.canCollectCraft() || cell.canHarvestCraft()) {
        items->addObject(Value(extraItem("harvestCraft", "S_READY_CRAFT",
                                        adventure ? "hud_button_adventureready.png" : "hud_button_craftready.png", "collectCraft:")));
    }
    showKindMenu(adventure ? "adventure-menu" : "craft-menu", cellParams(true), items);
    if (items->count()) contextMenu().hideMenuItem(adventure ? "show_adventure" : "show_craft");
}

void CreatureGameController::refreshTradingContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    addFertilizeMenu(*items, cell);
    Ref<Dictionary> params = cellParams(true);
    params->setObject(Value(decimalText(cell.fertilizeTradeCost(menuNow()))), "goldCost");
    contextMenu().showMenu("trade-menu", gameScreen(), params, items->count() ? items : Ref<Array>());
    for (const char* id : {"speedup", "one_tap_purchase", "collect_trade", "trade"}) contextMenu().hideMenuItem(id);
    if (items->count()) return;
    if (cell.canCollectTrade()) {
        contextMenu().showMenuItem("collect_trade");
    } else if (cell.tradeId() < 1) {
        contextMenu().showMenuItem("trade");
    } else {
        const bool oneTap = isOneTapPurchase(gameScreen());
        contextMenu().showMenuItem(oneTap ? "one_tap_purchase" : "speedup");
        contextMenu().hideMenuItem(oneTap ? "speedup" : "one_tap_purchase");
    }
}

void CreatureGameController::refreshStorageCaveContextualMenu(CreatureCell& cell) {
    Ref<Array> items = Array::mutableArray();
    if (cell.isBeingBuilt()) {
        addFertilizeMenu(*items, cell);
    } else {
        addUpgradeMenu(*items, cell);
        items->addObject(Value(extraItem("store", "S_STABLE", "hud_button_stable.png", "selectStoredDragonForCell:")));
    }
    showKindMenu("building-menu", cellParams(false), items);
}

void CreatureGameController::refreshArenaContextualMenu() { contextMenu().showMenu("arena-menu", gameScreen(), cellParams(true)); }

void CreatureGameController::showSiloView(CreatureCell& cell) {
    if (menuItemOf(cell)->boardVersion() != 2) return;
    GameControllerServices::instance().jumpToPageNamed("SiloViewController", kPageAnimation, false);
}
