#include "vannic/lumora/GameController/CreatureSelectionManager.h"

#include <string_view>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureSelectionHandler.h"

BEGIN_METHODS(CreatureSelectionManager)
METHOD("playSound:", &CreatureSelectionManager::playSound)
END_METHODS

namespace {
constexpr double kPlowSoundDelay = 1;

CreatureBoardManager& boardManager() { return CreatureBoardManager::instance(); }
// The framework's forms the genre's manager hides.
BoardManagerBase& baseManager() { return CreatureBoardManager::instance(); }
UserInfoBase* player() { return GameContextBase::instance().userInfo().get(); }
void setSelectedCell(const Ref<CellBase>& cell) { GameControllerBase::instance().setSelectedCell(cell); }
Ref<CellBase> targetOf(const ActionWrapper& action) { return ActionTransitions::getTargetCellForWrapper(action); }

// Floating values and their icons at the board point.
void showLabel(std::initializer_list<Value> valuesAndIcons, const Vertex& point) {
    BoardServices::instance().showAnimatedLabel(Array::with(valuesAndIcons), point);
}

void refreshView(const Ref<CellBase>& cell) {
    if (!cell) return;
    if (Ref<DriveStar> star = cell->associatedView()) star->refresh();
}

void suggestPreparation(const Ref<CellBase>& cell) {
    setSelectedCell(cell);
    ConfirmModel& confirm = ConfirmModel::instance();
    confirm.setAttachedCell(cell);
    confirm.setSuggestedMode(5);
}

bool isCraftPlacement(const String& info) { return info.view().starts_with("craft"); }

// The craft cell that "craft;<server x>;<server z>;<item id>" names; NO when the text does
// not hold all three numbers.
bool craftCellPoint(const String& info, int32_t& x, int32_t& z, int32_t& itemId) {
    std::vector<std::string_view> fields;
    std::string_view rest = info.view();
    for (size_t end; (end = rest.find(';')) != std::string_view::npos; rest.remove_prefix(end + 1)) fields.push_back(rest.substr(0, end));
    fields.push_back(rest);
    return fields.size() >= 4 && board_detail::parseInt32(fields[1], x) && board_detail::parseInt32(fields[2], z) &&
           board_detail::parseInt32(fields[3], itemId);
}
}  // namespace

Ref<SelectionHandlerDelegate> CreatureSelectionManager::selectionHandler() {
    if (BoardServices::instance().isInScreenShotMode()) return {};
    if (GameContextBase::instance().isCurrentBoardForeign()) return Ref<SelectionHandlerDelegate>(&CreatureForeignSelectionHandler::instance());
    return Ref<SelectionHandlerDelegate>(&CreatureSelectionHandler::instance());
}

void CreatureSelectionManager::playSound(const String& name) { GameControllerServices::instance().playSoundEffect(name); }

void CreatureSelectionManager::playActionSound(ActionWrapper& action) {
    switch (action.action()) {
        case 2: playSound("plant_crop"); break;
        case 5: playSound("tilling_earth"); break;
        case 6: playSound("construction"); break;
        case 7:
        case 8: {
            auto* cell = dynamic_cast<CreatureCell*>(action.cell().get());
            if (cell && cell->isPoweredCell()) BoardServices::instance().playSoundForAction("repowerBuilding");
            else playSound("lumber_building_construction");
            break;
        }
        case 9: playSound("plow_land"); break;
        case 11: playSound("fertilize_crop"); break;
        default: break;
    }
}

bool CreatureSelectionManager::canAffordItem(const ItemBase& item) {
    UserInfoBase* record = player();
    return record && item.favorCost() <= record->favorAmount() && item.cost() <= record->cash();
}

void CreatureSelectionManager::performAction(ActionWrapper& action) {
    const Vertex point = action.targetPoint();
    Ref<CellBase> target = targetOf(action);
    UserInfoBase* record = player();
    const int64_t cashBefore = record ? record->cash() : 0;
    const int64_t experienceBefore = record ? record->displayExperience() : 0;
    Ref<CellBase> changed;
    if (ActionTransitions::isValidAction(action)) {
        switch (action.action()) {
            case 2:
            case 7: placeOrUpdate(action, target, changed); break;
            case 3:
                if (const ItemBase* item = target ? target->itemPointer() : nullptr) {
                    if (item->isGemTree()) boardManager().harvestCell(target.get());
                    else if (item->isFactory()) boardManager().harvestContractCell(target.get());
                    else if (item->isHabitat()) boardManager().harvestHabitatCell(target.get());
                    else boardManager().harvestCell(target.get());
                }
                break;
            case 5: startContract(action, target); break;
            case 6:
                if (prepare(target) && record)
                    showLabel({Value(record->displayExperience() - experienceBefore), Value("exp_small.png")}, point);
                break;
            case 9:
                clearOrPlow(point, target, changed);
                if (changed && record)
                    showLabel({Value(record->cash() - cashBefore), Value("coins_small.png"),
                               Value(record->displayExperience() - experienceBefore), Value("exp_small.png")},
                              point);
                break;
            case 10:
                if (boardManager().unstoreAtPoint(point, action.itemId())) {
                    changed = targetOf(action);
                    Ref<ItemBase> item = ItemBase::loadById(action.itemId());
                    if (item && item->isStamp() && boardManager().hasStoredItemId(action.itemId()))
                        InputRoad::askGameScreen("placeItemInWorldWithGameMode:nearPoint:", {Value(10), InputRoad::boxed(point)});
                    else
                        InputRoad::askGameScreen("doneWithMovingItem");
                    playSound("plant_decoration");
                }
                break;
            case 11:
                if (target) {
                    const int64_t cost = target->fertilizeCost();
                    if (boardManager().fertilizeCell(target.get())) showLabel({Value(-cost), Value("gem_small.png")}, point);
                }
                break;
            case 12:
                if (target && boardManager().waterCell(target.get())) {
                    boardManager().playHabitatDragonSound(dynamic_cast<CreatureCell*>(target.get()));
                    InputRoad::askGameScreen("updateWateringLabel");
                    InputRoad::askGameScreen("updateKarmaBar");
                    setSelectedCell({});
                    InputRoad::tellTutorial("performedWater");
                }
                break;
            default: break;
        }
        if (InputRoad::isUserInTutorial()) InputRoad::tellTutorial("updateTutorialUI");
    }
    refreshView(changed);
    refreshView(target);
}

void CreatureSelectionManager::placeOrUpdate(ActionWrapper& action, const Ref<CellBase>& target, Ref<CellBase>& changed) {
    const Vertex point = action.targetPoint();
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (board) board->reconstructScene();
    if (isCraftPlacement(action.info())) {
        int32_t craftX = 0, craftZ = 0, craftItemId = 0;
        Ref<CellBase> craftCell;
        if (board && craftCellPoint(action.info(), craftX, craftZ, craftItemId))
            craftCell = board->exactCellAtServerPoint(craftX, craftZ, craftItemId);
        if (craftCell) boardManager().placeCraftAtPoint(point, craftCell.get());
        InputRoad::askGameScreen("doneWithMovingItem");
    } else if (target && boardManager().updateCell(target.get(), action.itemId())) {
        changed = target;
    } else if (baseManager().addCellWithPoint(point, action.itemId())) {
        changed = targetOf(action);
        Ref<ItemBase> item = ItemBase::loadById(action.itemId());
        if (item && item->isStamp() && canAffordItem(*item)) {
            InputRoad::askGameScreen("setCurrentItemId:", {Value(action.itemId())});
            InputRoad::askGameScreen("placeItemInWorldWithGameMode:nearPoint:", {Value(6), InputRoad::boxed(point)});
        } else {
            InputRoad::askGameScreen("doneWithMovingItem");
        }
        if (changed && changed->isInPreparation()) suggestPreparation(changed);
    }
    if (InputRoad::gameScreenFlag("marketTabVisible")) InputRoad::askGameScreen("showAllMarketTabs");
}

void CreatureSelectionManager::startContract(ActionWrapper& action, const Ref<CellBase>& target) {
    if (!target) return;
    Ref<ItemBase> item = ItemBase::loadById(action.itemId());
    if (!item) return;
    GameControllerServices& game = GameControllerServices::instance();
    if (!game.checkIfUserCanBuyItem(*item, 1, true)) {
        ActionQueueBase::instance().removeActions(5);
        return;
    }
    if (!boardManager().startContractCell(target.get(), item->id())) return;
    game.preloadItemTextures(*item);
    setSelectedCell({});
    // No mastery points follow the cost: this game keeps no item mastery.
    BoardServices::instance().showAnimatedLabel(Array::with({Value(-item->cost()), Value("coins_small.png")}), action.targetPoint());
}

bool CreatureSelectionManager::prepare(const Ref<CellBase>& target) {
    if (!target || !boardManager().prepareCell(target.get())) return false;
    if (target->currentPreparationStage() < 0) {
        ConfirmModel::instance().removeSuggestion();
        InputRoad::askGameScreen("setMode:", {Value(0)});
    } else {
        InputRoad::askGameScreen("exitEditMode");
        suggestPreparation(target);
    }
    InputRoad::tellTutorial("prepareCell:", {Value(target)});
    return true;
}

void CreatureSelectionManager::clearOrPlow(const Vertex& point, const Ref<CellBase>& target, Ref<CellBase>& changed) {
    const bool done = target ? boardManager().clearContractCell(target.get()) : static_cast<bool>(baseManager().addCellWithPoint(point, InputRoad::kPlowedLandItemId));
    if (!done) return;
    setSelectedCell({});
    Ref<BoardBase> board = BoardBase::currentBoard();
    changed = board ? board->targetCellAtPoint(point, InputRoad::kPlowedLandItemId) : Ref<CellBase>();
    // Each plow plays its own sound, also several within the same second.
    GameControllerBase::instance().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(this, "playSound:", kPlowSoundDelay, Array::with({Value("stove_clean")}), 0),
        true);
}
