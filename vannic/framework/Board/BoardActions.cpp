// The board manager's player actions on cells: placing, preparing, upgrading, moving,
// harvesting and the contracts of factories.

#include <algorithm>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

using namespace board_detail;

namespace {

// A factory item with this flag runs its contracts without their preparation.
constexpr int32_t kSkipsContractPreparation = 0x200;

int32_t constant(std::string_view name) { return intConstant(name); }

// Grid units to server units: float products truncated toward zero.
int32_t serverUnits(float gridValue) { return static_cast<int32_t>(gridValue * 120.0f); }

bool isOnOwnBoard(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!cell || !board) return false;
    const BoardBase::CellList& cells = board->cells();
    return std::any_of(cells.begin(), cells.end(), [cell](const Ref<CellBase>& c) { return c.get() == cell; });
}

// A factory returns to idle after its contract.
void clearContract(CellBase& cell) {
    cell.setSecondaryItemId(0);
    cell.setState(0);
    cell.setStartTime(0);
    cell.setFlags(0);
}

void countHarvest() {
    if (UserInfoBase* user = player()) user->setTotalHarvestings(user->totalHarvestings() + 1);
    services().increaseRankIfNeeded(kTotalHarvestings);
}

}  // namespace

// ---- placing ----

bool BoardManagerBase::canAddCellCheckFactories(const ItemBase* item) const {
    return !(item && item->isFactory() && !item->isSpecialFactory() && hasMaxFactories());
}

int64_t BoardManagerBase::buyCost(const ItemBase* item) const { return item ? item->cost() : 0; }

int64_t BoardManagerBase::buyFavorCost(const ItemBase* item) const { return item ? item->favorCost() : 0; }

bool BoardManagerBase::canAddCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const {
    return canAddCellWithPoint(point, itemId, replacedCell, false);
}

bool BoardManagerBase::canAddCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell,
                                           bool isReward) const {
    if (!canOccupyCellWithPoint(point, itemId, replacedCell)) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    if (!isReward) {
        const UserInfoBase* user = player();
        const bool refused = !user || user->cash() < buyCost(item.get()) ||
                             user->favorAmount() < buyFavorCost(item.get()) ||
                             user->groupSize() + 1 < item->minGroupSize() || !item->isUnlocked();
        if (refused && !canAddCellCheckStorage(itemId)) return false;
    }
    return canAddCellCheckFactories(item.get()) && !item->isContract() &&
           (item->baseItem() || !hasMaxItems(item.get()));
}

void BoardManagerBase::updateInteractiveRewards(const CellBase* cell, int64_t cost, int64_t favorCost) const {
    reward(kCash, -cost, cell);
    reward(kFavor, -favorCost, cell);
}

Ref<CellBase> BoardManagerBase::addCellWithPoint(const Vertex& point, int32_t itemId) {
    Ref<AddCellChangeEvent> event = make<AddCellChangeEvent>();
    return addCellWithPoint(point, itemId, false, *event);
}

Ref<CellBase> BoardManagerBase::addCellWithPoint(const Vertex& point, int32_t itemId, bool isReward,
                                                 ChangeEvent& event) {
    if (!canAddCellWithPoint(point, itemId, nullptr, isReward)) return {};
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!item || !board) return {};
    flushCachedQuantityChangesIfNecessary(item->cost());

    const int32_t time = now();
    const int32_t x = serverUnits(point.x);
    const int32_t z = serverUnits(point.z);
    Ref<CellBase> cell = cellWithX(x, z, itemId, time);
    cell->initCellId();

    event.time = time;
    event.x = x;
    event.z = z;
    if (auto* withId = dynamic_cast<CellChangeEventWithId*>(&event)) {
        withId->itemId = itemId;
        withId->cellId = cell->cellId();
    } else if (auto* cellChange = dynamic_cast<CellChangeEvent*>(&event)) {
        cellChange->itemId = itemId;
    }
    context().addChangeEvent(event);

    int64_t cost = 0;
    int64_t favorCost = 0;
    int32_t experience = 0;
    if (!isReward) {
        cost = buyCost(item.get());
        favorCost = buyFavorCost(item.get());
        Ref<ItemBase> cellItem = cell->item();
        experience = cellItem ? cellItem->addToWorldExperience() : 0;
    }
    if (item->isFertilizedWhenAdded()) setFlag(*cell, CellBase::kFertilized, true);
    if (item->info() && item->info()->objectForKey("firstTapTutorial").as<Dictionary>()) cell->setShowMiniTutorial(true);
    board->addCell(cell);

    updateInteractiveRewards(cell.get(), cost, favorCost);
    if (!config().C_USE_DELAYED_EXP()) reward(kExperience, experience, cell.get());
    rankSpending();
    services().spendCashOnItem(cost, item.get());
    if (!cell->isUnderConstruction() && !cell->isInPreparation()) {
        reward(kHappiness, item->happiness(), cell.get());
        services().gainItem(item.get(), 1);
    }
    services().placeItem(item.get());
    services().increaseItemCountRankIfNeeded();
    if (cell->isUnderConstruction()) services().buildingPlaced();
    cellAdded(*cell, time);
    updateBoardRatingStar();
    return cell;
}

// ---- preparing ----

bool BoardManagerBase::canPrepareCell(const CellBase* cell) const {
    return accepts(cell) && services().prepareAllowedForCell(*cell) && cell->isInPreparation();
}

bool BoardManagerBase::prepareCell(CellBase* cell) {
    if (!canPrepareCell(cell)) return false;
    const int32_t time = now();
    queue(cellEvent<PrepareCellChangeEvent>(*cell, time));
    cell->setState(cell->state() + 1);
    Ref<ItemBase> item = cell->item();
    if (cell->currentPreparationStage() < 0) {
        setFlag(*cell, CellBase::kInPreparation, false);
        cell->setState(0);
        if (item && item->isConstructable()) {
            setFlag(*cell, CellBase::kUnderConstruction, true);
            services().showConstructableActionsIfNeeded(*cell);
        } else {
            cell->setStartTime(time);
            if (Ref<Array> amounts = item ? item->netFinishExperience() : Ref<Array>())
                for (const Value& amount : *amounts) reward(kExperience, amount.intValue(), cell);
        }
    } else {
        reward(kExperience, item ? item->preparationExperience() : 0, cell);
    }
    reward(kMastery, cell->itemId(), cell, constant("masteryPointsForPlantingItem"));
    cell->refreshView();
    return true;
}

// ---- upgrading ----

Ref<Dictionary> BoardManagerBase::missingPartsForItemId(int32_t itemId) const {
    Ref<Dictionary> missing = Dictionary::mutableDictionary();
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Ref<Dictionary> parts = item ? Ref<Dictionary>(item->parts()) : Ref<Dictionary>();
    if (!parts) return missing;
    const UserInfoBase* user = player();
    Ref<Array> keys = parts->allKeys();
    for (const Value& key : *keys) {
        int32_t partId = 0;
        if (!board_detail::parseInt32(key.stringValue().view(), partId)) continue;
        Ref<Dictionary> entry = parts->objectForKey(key).as<Dictionary>();
        const int64_t required = entry ? entry->objectForKey("quantity").longLongValue() : 0;
        Ref<ItemBase> part = ItemBase::loadById(partId);
        const int64_t have =
            part && part->rewardType() == 16 ? (user ? user->cash() : 0) : numberOfItemsInStorage(partId);
        if (required - have <= 0) continue;
        missing->setObject(Value(Dictionary::mutableWith({{"quantity", required - have},
                                                          {"name", part ? Value(part->name()) : Value()}})),
                           key);
    }
    return missing;
}

bool BoardManagerBase::canUpdateCell(const CellBase* cell, int32_t newItemId) const {
    // An upgrade needs a cell of the board that is also done with what it is doing.
    if (!accepts(cell) || !cell->isReady()) return false;
    if (newItemId == cell->itemId() || !cell->canTransitionToItemId(newItemId)) return false;
    Ref<ItemBase> newItem = ItemBase::loadById(newItemId);
    if (!newItem || !newItem->isUnlocked()) return false;
    if (!canAddCellWithPoint(cell->point(), newItemId, cell)) return false;
    return missingPartsForItemId(newItemId)->count() == 0;
}

bool BoardManagerBase::updateCell(CellBase* cell, int32_t newItemId) {
    const int32_t time = now();
    if (!canUpdateCell(cell, newItemId)) return false;
    Ref<ItemBase> oldItem = cell->item();
    Ref<ItemBase> newItem = ItemBase::loadById(newItemId);
    if (!newItem) return false;
    flushCachedQuantityChangesIfNecessary(newItem->cost());

    Ref<UpdateCellChangeEvent> event = cellEvent<UpdateCellChangeEvent>(*cell, time);
    event->newItemId = newItemId;
    queue(event);

    cell->setItemId(newItemId);
    cell->setStartTime(time);
    if (newItem->maturity() == 0) cell->setStartTime(0);
    if (newItem->buildMaturity() > 0) cell->setStartTime(time + newItem->buildMaturity());
    cell->setFlags(0);
    if (Ref<Dictionary> parts = newItem->parts()) {
        UserInfoBase* user = player();
        Ref<Array> keys = parts->allKeys();
        for (const Value& key : *keys) {
            int32_t partId = 0;
            Ref<Dictionary> entry = parts->objectForKey(key).as<Dictionary>();
            if (user && entry && board_detail::parseInt32(key.stringValue().view(), partId))
                user->unstoreItem(partId, entry->objectForKey("quantity").longLongValue());
        }
    }

    reward(kCash, -newItem->cost(), cell);
    reward(kFavor, -newItem->favorCost(), cell);
    reward(kExperience, newItem->experience(), cell);
    if (newItem->isCrop()) {
        services().startContract(newItem.get());
    } else {
        reward(kHappiness, newItem->happiness() - (oldItem ? oldItem->happiness() : 0), cell);
        services().gainItem(newItem.get(), 1);
        services().placeItem(newItem.get());
        services().upgradeItem(newItem.get());
    }
    services().spendCashOnItem(newItem->cost(), newItem.get());
    rankSpending();
    services().increaseItemCountRankIfNeeded();
    updateBoardRatingStar();
    return true;
}

// ---- moving ----

bool BoardManagerBase::canMoveCell(const CellBase* cell, const Vertex& newPoint, int32_t newItemId,
                                   bool generateEvent) const {
    // A neighbour's cells are not the player's to move.
    if (!accepts(cell) || !isOnOwnBoard(cell)) return false;
    const Vertex at = cell->point();
    const bool samePoint = at.x == newPoint.x && at.y == newPoint.y && at.z == newPoint.z;
    if (samePoint && (newItemId == 0 || newItemId == cell->itemId())) return false;
    if (!cell->canMove()) return false;
    if (newItemId == 0) return canOccupyCellWithPoint(newPoint, cell->itemId(), cell);
    Ref<ItemBase> current = cell->item();
    Ref<ItemBase> next = ItemBase::loadById(newItemId);
    if (!current || current->group() == 0 || current->subgroup() == 0 || !next ||
        next->group() != current->group() || next->subgroup() != current->subgroup())
        return false;
    if (!generateEvent && config().C_ITEM_QUICK_MOVE()) return true;
    return canOccupyCellWithPoint(newPoint, newItemId, cell);
}

bool BoardManagerBase::moveCell(CellBase* cell, const Vertex& newPoint, int32_t newItemId, bool generateEvent) {
    if (!canMoveCell(cell, newPoint, newItemId, generateEvent)) return false;
    const int32_t time = now();
    if (generateEvent) {
        Ref<MoveCellChangeEvent> event = cellEvent<MoveCellChangeEvent>(*cell, time);
        event->newX = serverUnits(newPoint.x);
        event->newZ = serverUnits(newPoint.z);
        event->newItemId = newItemId;
        queue(event);
        services().moveItem(cell->item().get());
    }
    cell->setPoint(newPoint);
    if (newItemId != 0) cell->setItemId(newItemId);
    if (generateEvent) cellMoved(*cell, time);
    if (config().C_ITEM_QUICK_MOVE()) cell->positionUpdated(cell->exactPoint());
    return true;
}

// ---- selling ----

bool BoardManagerBase::sellCell(CellBase* cell) {
    // Selling a cell that is not the player's or may not be sold would pay for nothing.
    if (!accepts(cell) || !isOnOwnBoard(cell) || !cell->canSell()) return false;
    const int32_t time = now();
    queue(cellEvent<SellCellChangeEvent>(*cell, time));
    Ref<ItemBase> item = cell->item();
    reward(kCash, item ? item->sellingPrice() : 0, cell);
    const Ref<CellBase> kept(cell);
    removeCellFromBoard(kept);
    cellSold(*cell, time);
    if (!cell->isUnderConstruction() && !cell->isBeingBuilt()) {
        reward(kHappiness, item ? -item->happiness() : 0, cell);
        removePopulationAndSupplyForItem(item.get());
        services().haveOnBoardCompleteItem(item.get());
    }
    services().loseItem(item.get(), 1);
    services().updateCitizensAlreadyOnBoard();
    updateBoardRatingStar();
    return true;
}

// ---- harvesting ----

bool BoardManagerBase::canHarvestCell(const CellBase* cell) const {
    if (!accepts(cell)) return false;
    if (!cell->canHarvest()) {
        Ref<ItemBase> item = cell->item();
        if (!item || !item->allowRollingIncome() || cell->income() < 1) return false;
    }
    return services().harvestAllowedForCell(*cell);
}

int64_t BoardManagerBase::collectIncomeFromCell(CellBase& cell, int32_t time) { return cell.income(time); }

int64_t BoardManagerBase::applyWateringBonusToCash(int64_t cash, const CellBase&) const {
    return cash + constant("waterHarvestCashBonus");
}

bool BoardManagerBase::harvestCell(CellBase* cell, bool generateEvent) {
    if (!cell) return false;
    const bool harvestable = canHarvestCell(cell);
    const bool watered = cell->isWatered();
    if (!harvestable && !watered) return false;
    const int32_t time = now();
    if (generateEvent) queue(cellEvent<HarvestCellChangeEvent>(*cell, time));

    int64_t income = 0;
    int64_t experience = 0;
    Ref<ItemBase> item = cell->item();
    if (harvestable) {
        services().cellHarvested(*cell);
        income = collectIncomeFromCell(*cell, time);
        experience = cell->harvestExperience(time);
        if (!item || !item->allowRollingIncome() || cell->percentCompleted(time) >= 1.0f)
            reward(kMastery, cell->itemId(), cell, constant("masteryPointsForHarvestingItem"));
        if (generateEvent) {
            services().harvestContract(item.get());
            if (item && (item->isAnimal() || item->isTree() || item->isCrop() || item->isFactory() ||
                         item->isMakeUpStation() || item->isHarvestable()))
                countHarvest();
        }
        setHarvestedItem(*cell);
        setFlag(*cell, CellBase::kFertilized, false);
        cell->setStartTime(item && item->maturity() >= 1 ? time : 0);
    }
    if (watered) {
        if (UserInfoBase* user = player()) user->setKarmaAmount(user->karmaAmount() + constant("waterHarvestKarmaBonus"));
        income = applyWateringBonusToCash(income, *cell);
        experience += constant("waterHarvestExperienceBonus");
        applyOtherWateringBonusAtCell(*cell);
        setFlag(*cell, CellBase::kWatered, false);
    }
    if (item && item->isGemTree()) {
        reward(kFavor, income, cell);
    } else if (item && item->isGiftTree()) {
        reward(kItem, item->harvestedItemId(), cell, income);
        services().gainItem(ItemBase::loadById(item->harvestedItemId()).get(), income);
    } else {
        reward(kCash, income, cell);
    }
    reward(kExperience, experience, cell);
    BoardManagerBase::instance().updateBoardRatingStar();
    return true;
}

// ---- contracts ----

bool BoardManagerBase::canStartContractCell(const CellBase* cell, int32_t secondaryItemId) const {
    if (!accepts(cell) || !cell->canStartContractWithSecondaryItemId(secondaryItemId)) return false;
    Ref<ItemBase> contract = ItemBase::loadById(secondaryItemId);
    if (!contract) return false;
    PurchaseManagerRoot& store = PurchaseManagerRoot::instance();
    if (!store.checkIfUserCanAfford(kStartContractAction, contract->cost(), kCoins, secondaryItemId) ||
        !store.checkIfUserCanAfford(kStartContractAction, contract->favorCost(), kFavorCurrency, secondaryItemId))
        return false;
    const UserInfoBase* user = player();
    if (!user || user->groupSize() < contract->minGroupSize()) return false;
    return contract->isUnlocked();
}

bool BoardManagerBase::startContractCell(CellBase* cell, int32_t secondaryItemId) {
    if (!canStartContractCell(cell, secondaryItemId)) return false;
    Ref<ItemBase> contract = ItemBase::loadById(secondaryItemId);
    flushCachedQuantityChangesIfNecessary(contract->cost());
    const int32_t time = now();
    Ref<StartContractCellChangeEvent> event = cellEvent<StartContractCellChangeEvent>(*cell, time);
    event->secondaryItemId = secondaryItemId;
    queue(event);

    reward(kCash, -contract->cost(), cell);
    reward(kFavor, -contract->favorCost(), cell);
    const int32_t plantingPoints = constant("masteryPointsForPlantingItem");
    Ref<Array> stages = contract->preparationStages();
    const bool hasStages = stages && stages->count() > 0;
    int64_t experience = 0;
    if (!hasStages) {
        experience = contract->experience();
        reward(kMastery, secondaryItemId, cell, plantingPoints);
    }
    services().startContract(contract.get());
    services().spendCashOnItem(contract->cost(), contract.get());
    cell->setSecondaryItemId(secondaryItemId);
    cell->setState(0);
    cell->setStartTime(0);
    Ref<ItemBase> factory = cell->item();
    if (factory && (factory->flags() & kSkipsContractPreparation) && hasStages) {
        cell->setState(static_cast<int64_t>(stages->count()));
        cell->setStartTime(time);
        experience = contract->experience();
        reward(kMastery, secondaryItemId, cell, plantingPoints);
    } else if (contract->preprocessingStageCount() <= 0) {
        cell->setStartTime(time);
    }
    reward(kExperience, experience, cell);
    rankSpending();
    return true;
}

bool BoardManagerBase::canCancelContractCell(const CellBase* cell) const {
    return accepts(cell) && cell->canCancelContract();
}

bool BoardManagerBase::cancelContractCell(CellBase* cell) {
    if (!canCancelContractCell(cell)) return false;
    queue(cellEvent<CancelContractCellChangeEvent>(*cell, now()));
    Ref<ItemBase> contract = cell->secondaryItem();
    if (UserInfoBase* user = player(); user && contract)
        user->setCash(user->cash() + contract->cost() * int64_t{constant("cancelFactoryContractRefundPercentage")} / 100,
                      true);
    clearContract(*cell);
    return true;
}

bool BoardManagerBase::canPrepareContractCell(const CellBase* cell) const {
    if (!accepts(cell) || !services().prepareAllowedForCell(*cell)) return false;
    if (!(cell->isFactoryWithContract() || cell->isMakeUpStationWithContract()) || cell->isDead()) return false;
    Ref<ItemBase> contract = cell->secondaryItem();
    Ref<ItemBase> factory = cell->item();
    Ref<Array> stages = contract ? contract->preparationStages() : Ref<Array>();
    if (cell->state() >= (stages ? static_cast<int64_t>(stages->count()) : 0)) return false;
    if (factory && (factory->flags() & kSkipsContractPreparation)) return false;
    if (cell->startTime() < 1) return true;
    const double maturesAt = cell->startTime() + contract->maturity() * static_cast<double>(factory ? factory->maturityMultiplier() : 1.0f);
    return !(board_detail::context().nowAsDouble() < maturesAt && !cell->isFertilized());
}

bool BoardManagerBase::prepareContractCell(CellBase* cell) {
    if (!canPrepareContractCell(cell)) return false;
    const int32_t time = now();
    queue(cellEvent<PrepareContractCellChangeEvent>(*cell, time));
    Ref<ItemBase> contract = cell->secondaryItem();
    cell->setState(cell->state() + 1);
    if (contract && cell->state() == contract->preprocessingStageCount()) cell->setStartTime(time);
    Ref<Array> stages = contract ? contract->preparationStages() : Ref<Array>();
    const int64_t stageCount = stages ? static_cast<int64_t>(stages->count()) : 0;
    reward(kExperience, stageCount > 0 ? contract->experience() / stageCount : 0, cell);
    reward(kMastery, cell->secondaryItemId(), cell, constant("masteryPointsForPlantingItem"));
    services().preparationAdvanced(*cell);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::canHarvestContractCell(const CellBase* cell) const {
    return accepts(cell) && cell->canHarvestContract();
}

bool BoardManagerBase::harvestContractCell(CellBase* cell) {
    if (!canHarvestContractCell(cell)) return false;
    queue(cellEvent<HarvestContractCellChangeEvent>(*cell, now()));
    Ref<ItemBase> contract = cell->secondaryItem();
    int32_t cashBonus = 0;
    int32_t experienceBonus = 0;
    if (cell->isWatered()) {
        if (UserInfoBase* user = player()) user->setKarmaAmount(user->karmaAmount() + constant("waterHarvestKarmaBonus"));
        cashBonus = constant("waterHarvestCashBonus");
        experienceBonus = constant("waterHarvestExperienceBonus");
    }
    const float income = static_cast<float>(cashBonus) + (contract ? contract->adjustedIncome() : 0.0f);
    reward(kCash, static_cast<int64_t>(income), cell);
    reward(kExperience, experienceBonus + (contract ? contract->harvestExperience() : 0), cell);
    reward(kMastery, cell->secondaryItemId(), cell, constant("masteryPointsForHarvestingItem"));
    services().contractHarvested(contract ? contract->id() : 0);
    services().harvestContract(contract.get());
    clearContract(*cell);
    countHarvest();
    BoardManagerBase::instance().updateBoardRatingStar();
    return true;
}

bool BoardManagerBase::canClearContractCell(const CellBase* cell) const {
    return accepts(cell) && cell->canClearContract();
}

bool BoardManagerBase::clearContractCell(CellBase* cell) {
    if (!canClearContractCell(cell)) return false;
    queue(cellEvent<ClearContractCellChangeEvent>(*cell, now()));
    clearContract(*cell);
    return true;
}

// ---- gathering ----

int32_t BoardManagerBase::gather(int32_t itemId, const Ref<ChangeEvent>& event, CellPredicate query) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const int64_t favorCost = item ? item->favorCost() : 0;
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kGatherAction, favorCost, kFavorCurrency, itemId))
        return kCannotAfford;
    Ref<BoardBase> board = BoardBase::ownBoard();
    bool gathered = false;
    if (board) {
        // Harvesting may change the board's list: walk a copy.
        const BoardBase::CellList cells = board->cells();
        for (const Ref<CellBase>& cell : cells)
            if (cell && query(*cell)) gathered = harvestCell(cell.get(), false) || gathered;
    }
    if (!gathered) return kNothingToGather;
    event->time = now();
    context().addChangeEvent(*event);
    if (UserInfoBase* user = player()) user->adjustFavorAmount(favorCost);
    return kGathered;
}

int32_t BoardManagerBase::gatherAllAnimalsTrees() {
    return gather(constant("gatherAllAnimalsTreesItemId"), make<GatherAllAnimalsTreesChangeEvent>(),
                  [](const CellBase& cell) { return cell.canGather(); });
}

int32_t BoardManagerBase::gatherAllWateredBuildings() {
    return gather(constant("gatherAllWateredBuildingItemId"), make<GatherAllWateredBuildingsChangeEvent>(),
                  [](const CellBase& cell) { return cell.canGatherWateredBuildings(); });
}

// ---- watering ----

bool BoardManagerBase::canWaterCell(const CellBase* cell) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!cell || !board || !board->isValidCell(cell) || !cell->canWater()) return false;
    if (!context().isCurrentBoardForeign()) return false;
    Ref<ModelObject> profile = context().foreignProfileInfo();
    return profile && valueForKey(*profile, "water").intValue() > 0;
}

bool BoardManagerBase::waterCell(CellBase* cell, bool sendChangeEvent) {
    if (!canWaterCell(cell)) return false;
    const int32_t time = now();
    Ref<ModelObject> profile = context().foreignProfileInfo();
    if (sendChangeEvent) {
        Ref<WaterCellChangeEvent> event = cellEvent<WaterCellChangeEvent>(*cell, time);
        event->profileId = valueForKey(*profile, "profileId").stringValue();
        queue(event);
        services().waterItem(cell->item().get(), profile.get());
    }
    setFlag(*cell, CellBase::kWatered, true);
    const int32_t water = valueForKey(*profile, "water").intValue() - 1;
    setValueForKey(*profile, Value(water), "water");
    UserInfoBase* user = player();
    // Beginners learn why they cannot water any more.
    if (water == 0 && user && user->level() <= 9)
        services().showInfoMessage(items_detail::localized("S_WATER_OUT_OF_WATER"));
    reward(kKarma, constant("waterActionKarmaBonus"), cell);
    reward(kCash, board_detail::appConstant("waterActionCashBonus").longLongValue(), cell);
    reward(kExperience, constant("waterActionExpBonus"), cell);
    if (user) user->setTotalWaterings(user->totalWaterings() + 1);
    services().increaseRankIfNeeded(kTotalWaterings);
    cell->refreshView();
    return true;
}
