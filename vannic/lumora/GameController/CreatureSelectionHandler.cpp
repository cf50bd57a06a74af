#include "vannic/lumora/GameController/CreatureSelectionHandler.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Logging/VannicLogManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

DEFINE_CLASS(CreatureSelectionHandler)
DEFINE_CLASS(CreatureForeignSelectionHandler)

namespace {
constexpr int32_t kWaterAction = 12;
constexpr int32_t kWaterMode = 13;
// Players up to this level are told why a cell cannot be watered.
constexpr int64_t kWaterHintMaxLevel = 9;

CreatureBoardManager& manager() { return CreatureBoardManager::instance(); }
CreatureGameController* creatureController() { return dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()); }
SelectionHelper& selection() { return SelectionHelper::instance(); }
CursorBase& cursor() { return CursorBase::instance(); }
Ref<CellBase> currentCellAt(const Vertex& point) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->cellAtPoint(point) : Ref<CellBase>();
}
int64_t playerLevel() {
    UserInfoBase* player = GameContextBase::instance().userInfo().get();
    return player ? player->level() : 0;
}
int64_t neighbourWater() {
    Ref<ModelObject> profile = GameContextBase::instance().foreignProfileInfo();
    return profile ? valueForKey(*profile, "water").intValue() : 0;
}

void queueAction(int32_t action, const Vertex& point, int32_t itemId) { selection().addToQueueAction(action, point, itemId); }

void attachPhantom(const Vertex& gridPoint, int32_t itemId) {
    Ref<CellBase> phantom = CellBase::cellWithPoint(gridPoint, itemId);
    phantom->setPhantom(true);
    cursor().setAttachedCell(phantom);
}

// A new cell of the suggested item at the grid point, on the cursor and under the confirm mark.
void suggestPhantom(const Vertex& gridPoint, int32_t suggested) {
    attachPhantom(gridPoint, selection().getSuggestedCursorId());
    ConfirmModel& confirm = ConfirmModel::instance();
    confirm.setAttachedCell(cursor().attachedCell());
    confirm.setSuggestedMode(suggested);
}

void showItemMoveOverlayWith(const Ref<CellBase>& cell) {
    Ref<Object> moveView = InputRoad::itemMoveView();
    if (performSelector(moveView.get(), "showing").boolValue()) performSelector(moveView.get(), "updateWithCell:", {Value(cell)});
}
}  // namespace

// ---- the player's own board ----

void CreatureSelectionHandler::tappedAvatar(const Ref<Object>& avatar) { performSelector(avatar.get(), "tapped"); }

void CreatureSelectionHandler::tappedCitizen(const Ref<Object>& citizen) { performSelector(citizen.get(), "tapped"); }

void CreatureSelectionHandler::tappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint, bool) {
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<CellBase> matched = cell && own ? own->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>();
    CreatureGameController* controller = creatureController();
    if (matched && controller && controller->handleSpecialSelectedCell(matched)) matched = {};
    const int32_t action = ActionTransitions::actionAtPoint(point, InputRoad::gameMode());
    if (matched && controller && controller->shouldFocusCameraOnCell(matched)) {
        Vertex target = matched->point();
        if (InputRoad::isUserInTutorial()) {
            GameContextBase& context = GameContextBase::instance();
            target.x += static_cast<float>(context.appConstantForKey("tutorialCameraOffsetX").intValue() / 120);
            target.z += static_cast<float>(context.appConstantForKey("tutorialCameraOffsetZ").intValue() / 120);
        }
        controller->focusCameraOnPoint(target);
    }
    if (action == 0) {
        followSuggestion(matched, point, gridPoint);
    } else if (action == 7 || action == 8 || action == 10 || (action == 9 && (!matched || matched == cursor().attachedCell()))) {
        showPlacementPreview(action, matched, point, gridPoint);
    } else {
        queueAction(action, point, ActionQueueBase::instance().queuedItemIdAtPoint(point));
        cursor().setAttachedCell({});
    }
}

void CreatureSelectionHandler::showPlacementPreview(int32_t action, const Ref<CellBase>& matched, const Vertex& point,
                                                    const Vertex& gridPoint) {
    const int32_t itemId = InputRoad::currentItemId();
    ActionWrapper record(action, gridPoint, itemId);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && item->isWallDecoration()) record.setItemRotation(ActionTransitions::wallItemRotationAtPoint(point, 0));
    if (InputRoad::movingItem()) return;
    if (ActionTransitions::isValidAction(record)) {
        attachPhantom(gridPoint, itemId);
        showItemMoveOverlayWith(cursor().attachedCell());
    } else if (!matched) {
        // The cursor shows the placement as invalid.
        attachPhantom(gridPoint, itemId);
    }
}

void CreatureSelectionHandler::followSuggestion(const Ref<CellBase>& matched, const Vertex& point, const Vertex& gridPoint) {
    const int32_t mode = InputRoad::gameMode();
    const bool selectingExpansion = InputRoad::gameScreenFlag("selectExpansionMode");
    int32_t suggested;
    if (!matched) suggested = ActionTransitions::suggestedModeAtPoint(gridPoint, mode);
    else if (matched == cursor().attachedCell() && !cursor().cursorValidAtCurrentPoint()) suggested = 0;
    else if (matched == cursor().attachedCell() && matched->phantom()) suggested = InputRoad::currentItemId() == InputRoad::kPlowedLandItemId ? 1 : 6;
    else suggested = ActionTransitions::suggestedModeAtPoint(point, mode);
    if (selectingExpansion) suggested = 0;

    ConfirmModel& confirm = ConfirmModel::instance();
    switch (suggested) {
        case 0: {
            if (!matched) {
                GameControllerBase::instance().setSelectedCell({});
                break;
            }
            const ItemBase* item = matched->itemPointer();
            if (!selectingExpansion && item && item->isStageEventDisplay() && playerLevel() >= item->minLevel()) {
                VannicLogManager::setSource("event_space");
                performSelector(ClassFactory::instance().objectWithName("StageEventProtocol").get(), "handleShowStageEventAction");
            }
            break;
        }
        case 1:
            // Empty ground suggests plowing: a plowed-land preview whose confirming tap opens
            // the market.
            if (matched) openPageOfIdleCell(matched);
            else suggestPhantom(gridPoint, suggested);
            break;
        case 3: collectOrQueue(matched, point); break;
        case 4:
            if (!InputRoad::askGameScreen("showConstructableActionsIfNeeded:", {Value(matched)}).boolValue())
                InputRoad::askGameScreen("showBuildActionsIfNeeded:", {Value(matched)});
            break;
        case InputRoad::kRotateMode:
            // A turn is undone by turning on, so unlike a sale it asks for no confirming tap.
            if (matched) InputRoad::askGameScreen("rotateCell:", {Value(matched)});
            break;
        default:
            if (matched) {
                confirm.setAttachedCell(matched);
                confirm.setSuggestedMode(suggested);
                GameControllerBase::instance().setSelectedCell(matched);
            } else {
                suggestPhantom(gridPoint, suggested);
            }
            break;
    }
}

void CreatureSelectionHandler::openPageOfIdleCell(const Ref<CellBase>& cell) {
    // This client shows no context menu, whose item would open these pages: the tap on the
    // cell, selected by then, opens them itself.
    const ItemBase* item = cell->itemPointer();
    if (!item) return;
    if (item->isCraftShop() && !item->isAdventureBuilding() && cell->canStartCraft()) InputRoad::askGameScreen("showCraftMarket");
    else if (item->isFactory() && cell->secondaryItemId() == 0) InputRoad::askGameScreen("startContract:", {Value(cell)});
}

void CreatureSelectionHandler::collectOrQueue(const Ref<CellBase>& matched, const Vertex& point) {
    const ItemBase* item = matched ? matched->itemPointer() : nullptr;
    if (!item) return;
    auto* creatureCell = dynamic_cast<CreatureCell*>(matched.get());
    const Value cell(matched);
    if (item->isFoliage()) {
        if (creatureCell) manager().completeFoliageRemovalAtCell(creatureCell);
    } else if (item->isRoost()) {
        InputRoad::askGameScreen("prepareToPlaceCitizenToCell:", {cell});
    } else if (item->isCraftShop()) {
        InputRoad::askGameScreen("collectCraft:", {cell});
    } else if (item->isTradeShop()) {
        InputRoad::askGameScreen("collectTrade:", {cell});
    } else if (item->isBreedingCave()) {
        InputRoad::askGameScreen("finishBreeding:", {cell});
    } else if (item->isMetamorphosisCave()) {
        InputRoad::askGameScreen("finishMorphing:", {cell});
    } else if (item->isHospital()) {
        InputRoad::askGameScreen("finishHealing:", {cell});
    } else if ((item->isGemTree() && manager().canHarvestCell(matched.get())) ||
               (item->isFactory() && manager().canHarvestContractCell(matched.get())) ||
               (item->isHabitat() && creatureCell && manager().canClickCollectIncomeFromHabitat(creatureCell, true))) {
        queueAction(ActionTransitions::actionForMode(3), point, ActionQueueBase::instance().queuedItemIdAtPoint(point));
    }
}

bool CreatureSelectionHandler::confirmTappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex&) {
    const int32_t mode = InputRoad::gameMode();
    if (mode == 18 || mode == 12) InputRoad::askGameScreen("exitEditMode");
    ConfirmModel& confirm = ConfirmModel::instance();
    const int32_t suggested = confirm.suggestedMode();
    const int32_t itemId = InputRoad::currentItemId();
    switch (suggested) {
        case 0: return true;
        case 1:
            selection().setCachedCellForMarket(cell);
            selection().setCachedPointForMarket(point);
            InputRoad::askGameScreen("showMarketFromPlowed");
            confirm.removeSuggestion();
            return false;
        case 5:
            if (manager().canPrepareCell(cell.get())) queueAction(ActionTransitions::actionForMode(5), point, cell->itemId());
            return true;
        case 6:
        case 7:
        case 8:
            queueAction(ActionTransitions::actionForMode(suggested), point, itemId);
            if (mode != suggested) InputRoad::askGameScreen("setMode:", {Value(suggested)});
            confirm.removeSuggestion();
            cursor().setAttachedCell({});
            return false;
        case 9:
            InputRoad::askGameScreen("sellCell:", {Value(cell)});
            confirm.removeSuggestion();
            return false;
        case 10: {
            Ref<ActionWrapper> takeOut = ActionWrapper::wrapperWithAction(10, point, itemId);
            ActionTransitions::performAction(*takeOut);
            confirm.removeSuggestion();
            cursor().setAttachedCell({});
            Ref<Dictionary> stored = GameContextBase::instance().storedItems();
            if (!stored || !stored->containsKey(std::to_string(itemId))) {
                InputRoad::askGameScreen("setMode:", {Value(11)});
                InputRoad::askGameScreen("displayStateHideStorageItemButton");
                InputRoad::showInfoMessage("You have no more in your inventory.", 0, 2);
            }
            return false;
        }
        default:
            InputRoad::askGameScreen("setMode:", {Value(suggested)});
            return true;
    }
}

void CreatureSelectionHandler::tappedOutsideBoardAtPoint(const Vertex& point) {
    GameContextBase& context = GameContextBase::instance();
    if (!context.isCurrentBoardHome() || InputRoad::gameScreenFlag("selectExpansionMode")) return;
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<ProceduralLand> land = board ? board->proceduralLand() : Ref<ProceduralLand>();
    if (land && land->tappedOnLightTree(BoardServices::instance().screenCoordinatesForVertex(point))) manager().handleLightTreeTap();
}

bool CreatureSelectionHandler::actionIsValidOnCell(int32_t action, const CellBase* cell) {
    if (action >= 7 && action <= 10 && action != 9) return cell == nullptr;
    if (!cell) return false;
    const ItemBase* item = cell->itemPointer();
    switch (action) {
        case 1:
        case 2: return cell->canShowMarket();
        case 3: {
            auto* creatureCell = dynamic_cast<const CreatureCell*>(cell);
            return InputRoad::tutorialAllows("harvestAllowedForCell:", {Value(Ref<CellBase>(const_cast<CellBase*>(cell)))}) &&
                   creatureCell && creatureCell->canCollect();
        }
        case 4: return cell->canShowActions();
        case 5: return item && item->isFactory() && cell->secondaryItemId() == 0;
        case 6: return cell->isInPreparation();
        case 9: return cell->canClean();
        case 11: return manager().canFertilizeCell(cell);
        default: return false;
    }
}

int32_t CreatureSelectionHandler::suggestedModeAtPoint(const Vertex& point, int32_t mode) {
    if (mode == 11) return 0;
    Ref<CellBase> cell = currentCellAt(point);
    if (mode == 9 || mode == InputRoad::kRotateMode) return cell ? mode : 0;
    if (!cell) {
        if (mode == 6 || mode == 7 || mode == 10)
            return manager().canOccupyCellWithPoint(point, InputRoad::currentItemId(), nullptr) ? mode : 0;
        if (manager().canOccupyCellWithPoint(point, InputRoad::kPlowedLandItemId, nullptr)) return InputRoad::tutorialAllows("marketAllowed") ? 1 : 0;
        return 0;
    }
    if (mode == 10) return 0;
    const Value boxedCell(cell);
    if (actionIsValidOnCell(4, cell.get())) return 4;
    if (actionIsValidOnCell(9, cell.get()) && InputRoad::tutorialAllows("patchAllowed:", {boxedCell})) return 8;
    if (actionIsValidOnCell(3, cell.get())) return 3;
    // Planting straight away skips the market, whose choice the tutorial's steps wait for.
    if ((actionIsValidOnCell(2, cell.get()) || actionIsValidOnCell(1, cell.get())) && InputRoad::tutorialAllows("marketAllowed"))
        return mode == 1 && InputRoad::tutorialAllows("plantAllowed") ? 2 : 1;
    if (actionIsValidOnCell(6, cell.get())) return 5;
    return 0;
}

// ---- a neighbour's board ----

int32_t CreatureForeignSelectionHandler::suggestedModeAtPoint(const Vertex& point, int32_t) {
    Ref<CellBase> cell = currentCellAt(point);
    return cell && cell->canWater() ? kWaterMode : 0;
}

bool CreatureForeignSelectionHandler::actionIsValidOnCell(int32_t action, const CellBase* cell) {
    return action == kWaterAction && manager().canWaterCell(cell);
}

bool CreatureForeignSelectionHandler::confirmTappedCell(const Ref<CellBase>&, const Vertex&, const Vertex&) {
    ConfirmModel::instance().removeSuggestion();
    return false;
}

void CreatureForeignSelectionHandler::tappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex&, bool) {
    const int32_t itemId = InputRoad::currentItemId();
    const int32_t action = ActionTransitions::actionAtPoint(point, InputRoad::gameMode());
    // The tutorial is asked before queueing: a queued watering already counts as done for it,
    // and the step it moves on to must not refuse the watering that finished the one before.
    const bool waterAllowed = InputRoad::tutorialAllows("waterAllowedForCell:", {Value(cell)});
    if (action != 0) {
        if (action != kWaterAction || waterAllowed) queueAction(action, point, itemId);
        return;
    }
    if (ActionTransitions::suggestedModeAtPoint(point, InputRoad::gameMode()) == kWaterMode) {
        CreatureGameController* controller = creatureController();
        Ref<Array> waterable = controller ? controller->waterableCells() : Ref<Array>();
        if (cell && cell->canWater() && neighbourWater() >= 1 && waterable && waterable->containsObject(Value(cell)) && waterAllowed)
            queueAction(kWaterAction, point, itemId);
        return;
    }
    if (cell && playerLevel() <= kWaterHintMaxLevel && neighbourWater() >= 1 && cell->isWaterable()) {
        // A downloaded text: the formatter fills only the name and reads nothing more.
        const String text = StringFormats::localizedString("S_WATER_CLEANED_ALREADY");
        const ItemBase* item = cell->itemPointer();
        InputRoad::showInfoMessage(format(text.c_str(), item ? item->name() : String("")), 1, 2);
    }
}
