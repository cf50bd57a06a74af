// What the creature genre changes in the framework's board rules: which cells and citizens
// may be sold, trading a ready egg, limits and why an item is locked, placement, moves and
// storage, harvests with food, repowering, and the material limit of a storage kind.

#include <algorithm>
#include <set>
#include <string>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

using board_detail::appConstant;
using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace genre_rules {

enum RewardType : int32_t { kCash = 1, kExperience = 2, kFood = 16 };
constexpr int32_t kFavorItemRewardType = 14;
constexpr int32_t kRepowerAction = 55;
constexpr int32_t kFoodCollectedAchievement = 80;
constexpr int32_t kIceAgeWorld = 2;
// No item of this id may be placed.
constexpr int32_t kUnplaceableItemId = 2;

bool itemIs(const CellBase* cell, bool (ItemBase::*kind)() const) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && (item->*kind)();
}

bool holdsCitizens(const CellBase* cell) {
    const auto* creatureCell = dynamic_cast<const CreatureCell*>(cell);
    return creatureCell && creatureCell->citizens() && !creatureCell->citizens()->isEmpty();
}

BoardServices& services() { return BoardServices::instance(); }

// The text with its first integer directive ("%d", "%i", "%ld") filled and "%%" as "%";
// any other directive stays as written, so a translation cannot ask for what is not given.
String fillInteger(const String& text, int64_t value) {
    std::string out;
    const std::string_view in = text.view();
    bool filled = false;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        if (in[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t length = 0;
        if (in[i + 1] == 'd' || in[i + 1] == 'i')
            length = 2;
        else if (in.substr(i + 1, 2) == "ld" || in.substr(i + 1, 2) == "li")
            length = 3;
        if (length != 0 && !filled) {
            out += std::to_string(value);
            filled = true;
            i += length - 1;
            continue;
        }
        out += in[i];
    }
    return String(out);
}

// Refreshes what moving or storing a cell changes: road neighbours and the path finder.
void afterLayoutChange() {
    if (Ref<BoardBase> own = BoardBase::ownBoard()) own->updateRoadCells();
    if (Ref<BoardBase> current = BoardBase::currentBoard()) current->setupPathfinder();
}

bool ownBoardHasCellOf(const ItemBase* item) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return item && board && board->firstCellWithItemId(item->id());
}

}  // namespace genre_rules

// ---- selling ----

bool CreatureBoardManager::canSellCell(const CellBase* cell) const {
    if (!cell) return false;
    if (genre_rules::itemIs(cell, &ItemBase::isHabitat) && genre_rules::holdsCitizens(cell)) return false;
    if (genre_rules::itemIs(cell, &ItemBase::isBuilding) && cell->secondaryItemId() != 0) return false;
    for (auto kind : {&ItemBase::isRoost, &ItemBase::isBreedingCave, &ItemBase::isCraftShop, &ItemBase::isTradeShop})
        if (genre_rules::itemIs(cell, kind)) return false;
    return !(genre_rules::itemIs(cell, &ItemBase::isStorageCave) && genre_rules::holdsCitizens(cell));
}

bool CreatureBoardManager::sellCell(CellBase* cell) {
    // The framework's own refusal comes first: income paid for a cell that is not sold
    // would be paid again.
    if (!canSellCell(cell) || !cell->canSell()) return false;
    auto* habitat = dynamic_cast<CreatureCell*>(cell);
    if (habitat && genre_rules::itemIs(cell, &ItemBase::isHabitat) && habitat->storedIncome() &&
        habitat->storedIncome()->intForKey("amount") > 0)
        if (UserInfoBase* user = player())
            user->setCash(user->cash() + collectIncomeFromCell(habitat, context().nowInMilliseconds()), true);
    genre_rules::services().playSound("coin_ching");
    return BoardManagerBase::sellCell(cell);
}

bool CreatureBoardManager::canSellCitizen(const CreatureCitizen* citizen) const {
    return citizen && habitatOfCitizen(citizen) && isCitizenHome(citizen->citizenId());
}

bool CreatureBoardManager::sellCitizen(CreatureCitizen* citizen) {
    if (!canSellCitizen(citizen)) return false;
    const Ref<CreatureCitizen> sold(citizen);
    const int32_t time = now();
    Ref<SellCitizenChangeEvent> event = make<SellCitizenChangeEvent>();
    event->time = time;
    event->citizenId = citizen->citizenId();
    context().addChangeEvent(*event);

    Ref<CreatureCell> habitat = habitatOfCitizen(citizen);
    recordIncomeFromCell(habitat.get(), time);
    habitat->removeCitizen(citizen->citizenId(), true);
    Ref<ItemBase> kind = citizen->item();
    InteractiveReward::instance().addReward(genre_rules::kCash, kind ? kind->sellingPrice() : 0, habitat.get());
    if (Ref<BoardBase> board = BoardBase::ownBoard()) board->removeCitizen(citizen->citizenId());
    genre_rules::services().loseItem(kind.get(), 1);
    // The advertisement must not point at a creature that is gone.
    if (auto* controller = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()))
        controller->setAdShowingCitizenId(-1);
    citizen->clearAssociatedView();
    genre_rules::services().refreshContextualMenu(habitat.get());
    genre_rules::services().playSound("coin_ching");
    refreshTypeToCitizensMap();
    return true;
}

bool CreatureBoardManager::canTradeEgg(const CreatureCell* roost) const { return roost && roost->canHatchEgg(); }

bool CreatureBoardManager::tradeEgg(CreatureCell* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    auto roost = cell && board ? cast<CreatureCell>(board->exactCellAtPoint(cell->point(), cell->itemId()))
                               : Ref<CreatureCell>();
    if (!canTradeEgg(roost.get())) return false;
    Ref<TradeCitizenEggChangeEvent> event = make<TradeCitizenEggChangeEvent>();
    event->time = now();
    event->x = roost->x();
    event->z = roost->z();
    event->itemId = roost->itemId();
    context().addChangeEvent(*event);

    Ref<ItemBase> egg = roost->secondaryItem();
    InteractiveReward& rewards = InteractiveReward::instance();
    rewards.addReward(genre_rules::kCash, egg ? egg->sellingPrice() : 0, roost.get());
    rewards.addReward(genre_rules::kExperience, egg ? egg->experience() : 0, roost.get());
    genre_rules::services().finishBreeding(egg.get());
    roost->setSecondaryItemId(0);
    roost->setStartTime(0);
    roost->setState(0);
    roost->setFlags(0);
    roost->setPoweredCount(0);
    if (board->boardVersion() != genre_rules::kIceAgeWorld) genre_rules::services().refreshContextualMenu(roost.get());
    updateBoardRatingStar();
    return true;
}

// ---- limits and locks ----

int32_t CreatureBoardManager::allowedWidth() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->width() : 0;
}

int32_t CreatureBoardManager::allowedHeight() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->height() : 0;
}

bool CreatureBoardManager::isCrossBreedParentAnimal(int32_t itemId) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Ref<Set> parents = context().crossBreedingParents();
    return item && parents && parents->containsObject(Value(format("%d", item->unrotatedItemId())));
}

bool CreatureBoardManager::userHasMaximumItems(const String& itemSelector, const String& limitKey) const {
    const UserInfoBase* user = player();
    return user && numItems(itemSelector.view()) >= user->limitAtLevel(limitKey, user->level());
}

String CreatureBoardManager::getLockedText(const ItemBase* item) const {
    const UserInfoBase* user = player();
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!item || !user || !board) return {};
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item);
    const String selector = creatureItem ? creatureItem->itemSelector() : String();
    ItemPredicate counted = selector.isEmpty() ? nullptr : itemPredicateNamed(selector.view());
    const String key = item->limitKey();
    int64_t count = 0;
    int64_t n = 0;
    int64_t need = -1;
    if (!item->isUnlocked()) {
        need = item->minLevel();
    } else if (item->isAnimal()) {
        if (board->citizens())
            for (const Dictionary::Entry& entry : *board->citizens()) {
                const auto* citizen = entry.value.ptr<CreatureCitizen>();
                if (!citizen || citizen->boardVersion() != board->boardVersion()) continue;
                if (citizen->itemId() == item->id()) ++count;
                Ref<ItemBase> kind = citizen->item();
                if (counted && kind && counted(*kind)) ++n;
            }
    } else {
        for (const Ref<CellBase>& cell : board->cells()) {
            if (cell->itemId() == item->id()) ++count;
            const ItemBase* kind = cell->itemPointer();
            if (counted && kind && counted(*kind)) ++n;
        }
    }
    if (!key.isEmpty()) {
        const int64_t limit = user->limitAtLevel(key, user->level());
        if (limit >= 1 && n >= limit) need = nextLevelIncrease(key);
    }
    if (need >= 1) {
        if (user->level() >= need) return items_detail::localized("S_LIMIT_REACHED");
        if (need >= appConstant("lockedByQuestLevel").intValue()) return items_detail::localized("S_QUEST");
        return genre_rules::fillInteger(items_detail::localized("S_LEVEL"), need);
    }
    if (item->maxAllowed() < 1 || count <= item->maxAllowed()) return {};
    return items_detail::localized("S_LIMIT_REACHED");
}

bool CreatureBoardManager::hasMaxItems(const ItemBase* item) const {
    if (!item || !item->isAnimal()) return BoardManagerBase::hasMaxItems(item);
    if (item->maxAllowed() < 1) return false;
    int64_t count = 0;
    auto countCitizens = [&](const Dictionary* citizens) {
        if (!citizens) return;
        for (const Dictionary::Entry& entry : *citizens) {
            const auto* citizen = entry.value.ptr<CitizenBase>();
            if (citizen && citizen->itemId() == item->id()) ++count;
        }
    };
    Ref<BoardBase> current = BoardBase::currentBoard();
    if (current) countCitizens(current->citizens().get());
    if (auto creatureBoard = cast<CreatureBoard>(current)) countCitizens(creatureBoard->storedCitizens().get());
    count += numberOfItemsInStorage(item->id());
    if (count >= item->maxAllowed()) return true;
    if (Ref<BoardBase> own = BoardBase::ownBoard())
        for (const Ref<CellBase>& cell : own->cells())
            if (genre_rules::itemIs(cell.get(), &ItemBase::isRoost) && cell->secondaryItemId() == item->id()) ++count;
    if (count >= item->maxAllowed()) return true;
    return BoardManagerBase::hasMaxItems(item);
}

int64_t CreatureBoardManager::buyCost(const ItemBase* item) const {
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item);
    return creatureItem ? creatureItem->itemCoinCost() : BoardManagerBase::buyCost(item);
}

int64_t CreatureBoardManager::buyFavorCost(const ItemBase* item) const {
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item);
    return creatureItem ? creatureItem->itemFavorCost() : BoardManagerBase::buyFavorCost(item);
}

// ---- placement, moves and storage ----

bool CreatureBoardManager::canAddCellWithPoint(const Vertex& point, int32_t itemId,
                                               const CellBase* replacedCell) const {
    if (itemId == genre_rules::kUnplaceableItemId) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && item->isAnimal() && (genre_rules::ownBoardHasCellOf(item.get()) || item->isLoot())) return false;
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item.get());
    if (!replacedCell && creatureItem && !creatureItem->limitKey().isEmpty() && !creatureItem->itemSelector().isEmpty())
        return !userHasMaximumItems(creatureItem->itemSelector(), creatureItem->limitKey());
    return BoardManagerBase::canAddCellWithPoint(point, itemId, replacedCell);
}

bool CreatureBoardManager::moveCell(CellBase* cell, const Vertex& newPoint, int32_t newItemId, bool generateEvent) {
    if (!BoardManagerBase::moveCell(cell, newPoint, newItemId, generateEvent)) return false;
    genre_rules::afterLayoutChange();
    return true;
}

bool CreatureBoardManager::storeCell(CellBase* cell) {
    if (!BoardManagerBase::storeCell(cell)) return false;
    genre_rules::afterLayoutChange();
    if (auto board = cast<CreatureBoard>(BoardBase::ownBoard()); board && board->cellMap())
        board->cellMap()->removeObjectForKey(Value(std::string(board_detail::decimalKey(cell->cellId()))));
    return true;
}

bool CreatureBoardManager::canUnstoreAtPoint(const Vertex& point, int32_t itemId) const {
    if (!BoardManagerBase::canUnstoreAtPoint(point, itemId)) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return !(item && item->isAnimal() && genre_rules::ownBoardHasCellOf(item.get()));
}

Ref<CellBase> CreatureBoardManager::unstoreAtPoint(const Vertex& point, int32_t itemId) {
    Ref<CellBase> cell = BoardManagerBase::unstoreAtPoint(point, itemId);
    if (!cell) return {};
    genre_rules::afterLayoutChange();
    if (genre_rules::itemIs(cell.get(), &ItemBase::isAnimal) ||
        genre_rules::itemIs(cell.get(), &ItemBase::isDecoration))
        cell->setStartTime(now());
    if (auto board = cast<CreatureBoard>(BoardBase::ownBoard())) board->mapCell(cell);
    return cell;
}

bool CreatureBoardManager::storeItem(int32_t itemId, int64_t quantity, bool checkCapacity, bool checkCanStore) {
    Ref<ItemBase> item = itemId >= 1 ? ItemBase::loadById(itemId) : Ref<ItemBase>();
    if (item && item->rewardType() == genre_rules::kFavorItemRewardType) {
        if (UserInfoBase* user = player())
            user->setFavorAmount(user->favorAmount() + quantity * item->rewardValue(), true);
        return true;
    }
    return BoardManagerBase::storeItem(itemId, quantity, checkCapacity, checkCanStore);
}

int64_t CreatureBoardManager::quantityWithMaterialLimit(int64_t quantity, const ItemBase* item) const {
    const int64_t limit = item && item->isConstructablePart() ? getMaterialLimit(item) : 0;
    if (limit <= 0) return quantity;
    int64_t have = numberOfItemsInStorage(item->id());
    if (const int32_t type = getStorageType(item->id()); type > 0) {
        have = 0;
        if (Ref<Dictionary> stored = context().storedItems())
            for (const Dictionary::Entry& entry : *stored) {
                const Object* record = entry.value.object();
                if (record && getStorageType(valueForKey(*record, "itemId").intValue()) == type)
                    have += valueForKey(*record, "count").longLongValue();
            }
    }
    return std::min(quantity, std::max<int64_t>(0, limit - have));
}

// ---- harvests, contracts, watering and repowering ----

bool CreatureBoardManager::canHarvestCell(const CellBase* cell) const {
    return BoardManagerBase::canHarvestCell(cell) && cell->canHarvest();
}

bool CreatureBoardManager::harvestCell(CellBase* cell, bool generateEvent) {
    if (!BoardManagerBase::harvestCell(cell, generateEvent)) return false;
    if (genre_rules::itemIs(cell, &ItemBase::isGemTree)) {
        genre_rules::services().playSound("crystal_shattering");
        showCollectParticle(*cell, "collectFavor");
        genre_rules::services().refreshContextualMenu(nullptr);
    }
    return true;
}

int64_t CreatureBoardManager::applyWateringBonusToCash(int64_t cash, const CellBase& cell) const {
    Ref<Dictionary> schedules = context().schedules();
    Ref<Dictionary> schedule = schedules ? schedules->dictionaryForKey("waterHarvestCashBonus") : Ref<Dictionary>();
    const UserInfoBase* user = player();
    if (!schedule || !user) return BoardManagerBase::applyWateringBonusToCash(cash, cell);
    return cash +
           user->maxForLevel(user->level(), schedule.get(), format("%@ScheduleMap", String("waterHarvestCashBonus")));
}

bool CreatureBoardManager::harvestContractCell(CellBase* cell) {
    if (!cell) return false;
    // The base reports the harvest to the tutorial once it is done.
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<CellBase> factory = board ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>();
    Ref<ItemBase> crop = factory ? factory->secondaryItem() : Ref<ItemBase>();
    if (!BoardManagerBase::harvestContractCell(factory.get())) return false;
    if (crop && crop->isCrop()) {
        collectFood(crop->food(), *factory);
        genre_rules::services().refreshContextualMenu(factory.get());
    }
    return true;
}

void CreatureBoardManager::collectFood(int64_t amount, CellBase& cell) {
    InteractiveReward::instance().addReward(genre_rules::kFood, amount, &cell);
    if (UserInfoBase* user = player()) {
        user->setTotalCollectedFood(user->totalCollectedFood() + amount);
        user->setPendingFood(user->pendingFood() + amount);
    }
    genre_rules::services().increaseRankIfNeeded(genre_rules::kFoodCollectedAchievement);
    const String scheme = board_detail::eventParticleScheme("harvesting");
    if (!scheme.isEmpty()) cell.showEventParticle(scheme, Vertex{0, 0, 0}, 101);
    genre_rules::services().playSound("harvesting_vegetables");
}

bool CreatureBoardManager::canStartContractCell(const CellBase* cell, int32_t secondaryItemId) const {
    const ItemBase* building = cell ? cell->itemPointer() : nullptr;
    if (!building || cell->isBeingBuilt() || building->unrotatedItemId() == 0) return false;
    Ref<ItemBase> contract = ItemBase::loadById(secondaryItemId);
    if (!contract) return false;
    // Down the upgrade chain to the building the contract requires; server data with a loop
    // in the chain would otherwise never end.
    std::set<int32_t> seen;
    for (int32_t id = building->unrotatedItemId(); id != contract->requirementItemId();) {
        if (!seen.insert(id).second) return false;
        Ref<ItemBase> link = ItemBase::loadById(id);
        id = link ? link->requirementItemId() : 0;
        if (id == 0) return false;
    }
    return BoardManagerBase::canStartContractCell(cell, secondaryItemId);
}

bool CreatureBoardManager::canRepowerCell(const CreatureCell* cell) const {
    auto item = cell ? cast<CreatureItem>(cell->item()) : Ref<CreatureItem>();
    if (!item || !cell->canBeRepowered()) return false;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    return purchases.checkIfUserCanAfford(genre_rules::kRepowerAction, item->getRepowerCost(), 0, item->id()) &&
           purchases.checkIfUserCanAfford(genre_rules::kRepowerAction, item->getRepowerFavorCost(), 1, item->id());
}

bool CreatureBoardManager::repowerCell(CreatureCell* cell) {
    if (!canRepowerCell(cell)) return false;
    auto item = cast<CreatureItem>(cell->item());
    const int32_t time = now();
    Ref<RepowerCellChangeEvent> event = make<RepowerCellChangeEvent>();
    event->time = time;
    event->repowerCost = item->getRepowerCost();
    event->repowerFavorCost = item->getRepowerFavorCost();
    event->x = cell->x();
    event->z = cell->z();
    event->itemId = cell->itemId();
    context().addChangeEvent(*event);

    cell->setPoweredTime(time);
    cell->setStartTime(time);
    cell->setPoweredCount(cell->poweredCount() + 1);
    if (UserInfoBase* user = player()) {
        user->setCash(user->cash() - item->getRepowerCost(), true);
        user->setFavorAmount(user->favorAmount() - item->getRepowerFavorCost(), true);
        user->setTotalSpentCash(user->totalSpentCash() + item->getRepowerCost());
        user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + item->getRepowerFavorCost());
    }
    genre_rules::services().repowerItem(item.get());
    genre_rules::services().playSoundForAction("repowerBuilding");
    genre_rules::services().refreshContextualMenu(nullptr);
    return true;
}

void CreatureBoardManager::focusOnSilo() const {
    genre_rules::services().selectCellAndFocus(firstFinishedCellForItemSelector("isRegularSilo"));
}

void CreatureBoardManager::focusOnFireMill() const {
    genre_rules::services().selectCellAndFocus(firstFinishedCellForItemSelector("isFireMill"));
}
