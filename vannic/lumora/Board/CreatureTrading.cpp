// The trading post, where a citizen leaves for good and the post yields the trade's reward,
// partly rolled as loot; and the genre's rules for crafts: food prices, citizens as parts,
// crafts run by a citizen at an adventure building, and products cut to the storage
// limits.

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/Items/LootManager.h"

using board_detail::appConstant;
using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace trading {

constexpr int32_t kFinishTradeAction = 50;
constexpr int32_t kFavorCurrency = 1;

bool isTradingPost(const CreatureCell* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && item->isTradeShop();
}

Ref<CreatureCitizen> boardCitizen(int32_t citizenId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
}

template <class Event>
Ref<Event> eventAt(const CellBase& cell, int32_t time) {
    Ref<Event> event = make<Event>();
    event->time = time;
    event->x = cell.x();
    event->z = cell.z();
    event->itemId = cell.itemId();
    return event;
}

// A farm of the own board with no contract running, where food can be grown.
bool hasFreeFarm() {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return false;
    const BoardBase::CellList& cells = board->cells();
    return std::any_of(cells.begin(), cells.end(), [](const Ref<CellBase>& cell) {
        const ItemBase* item = cell->itemPointer();
        return item && item->isFactory() && !cell->isFactoryWithContract();
    });
}

}  // namespace trading

// ---- the trading post ----

bool CreatureBoardManager::canTradeCitizen(const CreatureCitizen* citizen, const CreatureCell* post) const {
    if (!post || post->isBeingBuilt() || post->isUnderConstruction() || !citizen) return false;
    Ref<CreatureCell> habitat = habitatOfCitizen(citizen);
    const ItemBase* habitatItem = habitat ? habitat->itemPointer() : nullptr;
    if (!habitatItem || !habitatItem->isHabitat()) return false;
    const int32_t id = citizen->citizenId();
    if (!habitat->hasCitizen(id) || !isCitizenHome(id) || !post->canAddToTradingPost()) return false;
    return trading::boardCitizen(id) && !post->hasCitizen(id) && citizen->canBeTraded();
}

void CreatureBoardManager::tradeCitizen(CreatureCitizen* citizen, CreatureCell* post) {
    if (!canTradeCitizen(citizen, post)) return;
    const Ref<CreatureCitizen> leaving(citizen);
    const int32_t time = now();
    Ref<StartTradeChangeEvent> event = trading::eventAt<StartTradeChangeEvent>(*post, time);
    event->citizenId = citizen->citizenId();
    context().addChangeEvent(*event);

    post->setTradeId(citizen->tradeId());
    post->setStartTime(time);
    post->setFlags(0);
    Ref<CreatureCell> habitat = habitatOfCitizen(citizen);
    recordIncomeFromCell(habitat.get(), time);
    citizen->clearAssociatedView();
    habitat->removeCitizen(citizen->citizenId(), true);
    if (Ref<BoardBase> board = BoardBase::ownBoard()) board->removeCitizen(citizen->citizenId());
    BoardServices::instance().loseItem(citizen->item().get(), 1);
    updateBoardRatingStar();
    refreshTypeToCitizensMap();
}

bool CreatureBoardManager::canFertilizeTrade(const CreatureCell* post, int32_t time) const {
    if (!trading::isTradingPost(post) || post->tradeId() <= 0) return false;
    Ref<Trade> trade = Trade::loadById(post->tradeId());
    if (!trade || trade->maturity() <= 0 || post->canCollectTrade(time)) return false;
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(
        trading::kFinishTradeAction, post->fertilizeTradeCost(time), trading::kFavorCurrency, post->tradeId());
}

bool CreatureBoardManager::fertilizeTrade(CreatureCell* post) {
    const int32_t time = now();
    if (!canFertilizeTrade(post, time)) return false;
    // A price below zero would pay the player for finishing.
    const int64_t cost = std::max<int64_t>(0, post->fertilizeTradeCost(time));
    Ref<FertilizeTradeChangeEvent> event = trading::eventAt<FertilizeTradeChangeEvent>(*post, time);
    event->fertilizeCost = cost;
    context().addChangeEvent(*event);
    post->setFlags(post->flags() | CellBase::kFertilized);
    post->setFertilizedTime(time);
    if (UserInfoBase* user = player()) user->adjustFavorAmount(cost);
    return true;
}

bool CreatureBoardManager::canHarvestTradeCell(const CreatureCell* post) const {
    if (!post || post->isBeingBuilt() || post->isUnderConstruction()) return false;
    return trading::isTradingPost(post) && post->tradeId() > 0 && Trade::loadById(post->tradeId()) &&
           post->canCollectTrade();
}

Ref<Dictionary> CreatureBoardManager::harvestTradeCell(CreatureCell* post) {
    if (!canHarvestTradeCell(post)) return {};
    Ref<Trade> trade = Trade::loadById(post->tradeId());
    const int32_t time = now();
    Ref<HarvestTradeChangeEvent> event = trading::eventAt<HarvestTradeChangeEvent>(*post, time);
    context().addChangeEvent(*event);

    Ref<Dictionary> loot = Dictionary::mutableDictionary();
    Ref<Dictionary> reward = trade->reward();
    if (Ref<Dictionary> itemIds = reward ? reward->dictionaryForKey("itemIds") : Ref<Dictionary>())
        for (const Dictionary::Entry& entry : *itemIds) {
            const std::string key(board_detail::decimalKey(entry.key.intValue()));
            loot->setObject(Value(static_cast<long long>(loot->longLongForKey(key) + entry.value.longLongValue())),
                            Value(key));
        }
    String hashString;
    if (appConstant("isDeterministicLootEnabled").boolValue()) {
        hashString = format("%d%d%d%d%d", post->lootedCount(), post->x(), post->z(), post->itemId(), post->tradeId());
        post->setLootedCount(post->lootedCount() + 1);
    } else {
        hashString =
            format("%d%d%d%d%d%d", event->version, event->time, post->x(), post->z(), post->itemId(), post->tradeId());
    }
    if (Ref<Dictionary> lootIds = reward ? reward->dictionaryForKey("lootIds") : Ref<Dictionary>())
        LootManager::instance().selectLootForIds(lootIds.get(), hashString, *loot);

    Ref<Dictionary> stored = Dictionary::mutableDictionary();
    String pairs;
    for (const Dictionary::Entry& entry : *loot) {
        const int32_t itemId = entry.key.intValue();
        Ref<ItemBase> item = ItemBase::loadById(itemId);
        const int64_t quantity = quantityWithMaterialLimit(entry.value.longLongValue(), item.get());
        stored->setObject(Value(static_cast<long long>(quantity)),
                          Value(std::string(board_detail::decimalKey(itemId))));
        if (quantity >= 1) {
            storeItem(itemId, quantity);
            BoardServices::instance().gainItem(item.get(), quantity);
        }
        pairs = pairs.isNil() ? format("%d:%ld", itemId, static_cast<long>(quantity))
                              : format("%@:%d:%ld", pairs, itemId, static_cast<long>(quantity));
    }
    event->rewardItemIds = pairs;

    post->setTradeId(0);
    post->setStartTime(0);
    post->setFlags(post->flags() & ~CellBase::kFertilized);
    post->refreshView();
    return stored;
}

// ---- crafts ----

bool CreatureBoardManager::hasAllPartsForCraft(int32_t craftId) const {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft) return false;
    Ref<Array> parts = craft->parts();
    if (!parts) return true;
    Ref<Dictionary> storedItems = context().storedItems();
    for (const Value& element : *parts) {
        const Dictionary* part = element.ptr<Dictionary>();
        if (!part) continue;
        if (part->containsKey("unconsumed")) {
            if (!hasCitizenForPart(part)) return false;
            continue;
        }
        const Value record =
            storedItems ? storedItems->objectForKey(board_detail::decimalKey(part->intForKey("itemId"))) : Value();
        if (!record.object() ||
            valueForKey(*record.object(), "count").longLongValue() < part->objectForKey("quantity").longLongValue())
            return false;
    }
    return true;
}

bool CreatureBoardManager::canStartCraftCell(const CellBase* cell, int32_t craftId) const {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft || getFoodCount() >= craft->foodCost()) return BoardManagerBase::canStartCraftCell(cell, craftId);
    const UserInfoBase* user = player();
    const bool beginner = user && user->level() < appConstant("minimumLevelForBuyFood").intValue();
    BoardServices::instance().showFoodShortage(beginner && trading::hasFreeFarm());
    return false;
}

bool CreatureBoardManager::startCraftCell(CellBase* cell, int32_t craftId) {
    if (!BoardManagerBase::startCraftCell(cell, craftId)) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (craft && craft->foodCost() > 0) consumeFood(craft->foodCost());
    return true;
}

bool CreatureBoardManager::canStartCitizenCraftCell(const CreatureCell* cell, int32_t craftId,
                                                    int32_t citizenId) const {
    Ref<CreatureCitizen> citizen = trading::boardCitizen(citizenId);
    if (!cell || !citizen || cell->hasCitizen(citizenId) || !isCitizenHome(citizenId)) return false;
    if (cell->citizens() && !cell->citizens()->isEmpty()) return false;
    return citizen->canAdventure() && canStartCraftCell(cell, craftId);
}

bool CreatureBoardManager::startCitizenCraftCell(CreatureCell* cell, int32_t craftId, int32_t citizenId) {
    if (!canStartCitizenCraftCell(cell, craftId, citizenId)) return false;
    Ref<CreatureCitizen> citizen = trading::boardCitizen(citizenId);
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    const int32_t time = now();
    Ref<StartCitizenCraftChangeEvent> event = trading::eventAt<StartCitizenCraftChangeEvent>(*cell, time);
    event->craftId = craftId;
    event->citizenId = citizenId;
    context().addChangeEvent(*event);

    cell->setStartTime(time);
    cell->setSecondaryItemId(0);
    cell->setCraftId(craftId);
    recordIncomeFromCell(habitatOfCitizen(citizen.get()).get(), time);
    cell->addCitizen(citizenId);
    UserInfoBase* user = player();
    if (user) {
        if (Ref<Array> parts = craft->parts())
            for (const Value& element : *parts)
                if (const Dictionary* part = element.ptr<Dictionary>(); part && !part->containsKey("unconsumed"))
                    user->unstoreItem(part->intForKey("itemId"), part->objectForKey("quantity").longLongValue());
        if (craft->favorCost() > 0) {
            user->setFavorAmount(user->favorAmount() - craft->favorCost(), true);
            user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + craft->favorCost());
        }
        if (craft->cost() != 0) {
            user->setCash(user->cash() - craft->cost(), true);
            user->setTotalSpentCash(user->totalSpentCash() + craft->cost());
        }
        if (craft->foodCost() > 0) user->setFood(user->food() - craft->foodCost());
    }
    // Away from home while the craft runs: not to be fed, traded or bred meanwhile.
    citizen->setLocation(cell->itemId());
    citizen->setCurrentCellId(cell->cellId());
    CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*citizen, cell);
    BoardServices::instance().startCraft(craftId);
    return true;
}

void CreatureBoardManager::cellCraftHarvested(CellBase& cell, int32_t time) {
    BoardManagerBase::cellCraftHarvested(cell, time);
    auto* building = dynamic_cast<CreatureCell*>(&cell);
    if (!building || !building->citizens() || building->citizens()->isEmpty()) return;
    Ref<CreatureCitizen> citizen = trading::boardCitizen(building->citizens()->firstObject().intValue());
    Ref<CreatureCell> habitat = habitatOfCitizen(citizen.get());
    recordIncomeFromCell(habitat.get(), time);
    building->removeAllCitizens();
    if (!citizen) return;
    citizen->setLocationToHabitat(habitat.get());
    CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*citizen, habitat.get());
}

bool CreatureBoardManager::harvestCraftCell(CellBase* cell) {
    if (!canHarvestCraftCell(cell)) return false;
    Ref<CraftBase> craft = CraftBase::loadById(cell->craftId());
    if (!craft) return false;
    // The roll the harvest will make: the version and time its event will get.
    Ref<HarvestCraftChangeEvent> preview = trading::eventAt<HarvestCraftChangeEvent>(*cell, now());
    const UserInfoBase* user = player();
    preview->version = (user ? user->changeEventVersion() : 0) + 1;
    Ref<Dictionary> loot = lootFromCraft(*cell, *preview, *craft);
    const int32_t productId = loot->intForKey("productItemId");
    const int64_t quantity = loot->intForKey("quantity");
    Ref<ItemBase> product = ItemBase::loadById(productId);
    if (product && quantityWithMaterialLimit(quantity, product.get()) != quantity && getStorageType(productId) > 0) {
        const Ref<CellBase> kept(cell);
        BoardServices::instance().showStashFull(product.get(), firstFinishedCellForItemSelector("isFireCrucible"),
                                                [kept] { CreatureBoardManager::instance().harvestCraft(kept.get()); });
        return false;
    }
    const bool harvested = harvestCraft(cell);
    const ItemBase* building = cell->itemPointer();
    if (harvested && building && building->isAdventureBuilding())
        BoardServices::instance().playSoundForAction("adventureEnd");
    return harvested;
}

bool CreatureBoardManager::harvestCraft(CellBase* cell) { return BoardManagerBase::harvestCraftCell(cell); }

bool CreatureBoardManager::fertilizeCraftCell(CellBase* cell) {
    if (!BoardManagerBase::fertilizeCraftCell(cell)) return false;
    if (auto* creatureCell = dynamic_cast<CreatureCell*>(cell)) creatureCell->setFertilizedTime(now());
    return true;
}

bool CreatureBoardManager::rewardCraftItem(int32_t itemId, CellBase& cell, int64_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && !item->isConstructable()) BoardServices::instance().gainItem(item.get(), quantity);
    // The collected product is kept whether or not its item may be put away from the board,
    // as the server keeps it from the record: the stash counts what the server counts.
    storeItem(itemId, quantity, false, false);
    return true;
}

void CreatureBoardManager::processCraftedRewards(const Dictionary* rewards, CellBase& cell, int32_t quantity) {
    Ref<ItemBase> product = cell.secondaryItem();
    const auto limited = static_cast<int32_t>(quantityWithMaterialLimit(quantity, product.get()));
    BoardManagerBase::processCraftedRewards(rewards, cell, limited);
    BoardServices::instance().showCollectCraftDialog(product.get(), cell, limited);
}

float CreatureBoardManager::getDiscountedCollectionPrice(int64_t price) const {
    // A discount outside 0-100 % would make the price negative or raise it.
    const float discount = std::clamp(appConstant("buyCollectionDiscount").floatValue(), 0.0f, 100.0f);
    return std::ceil(static_cast<float>(price) * (1.0f - discount / 100.0f));
}

bool CreatureBoardManager::addBuyAllPartChangeEvent(int32_t purchaseType, const Ref<Dictionary>& purchaseContext,
                                                    const Ref<Array>& favorCosts, const Ref<Array>& quantities,
                                                    const Ref<Array>& objectIds) {
    if (purchaseType != kBuyAllCollectionParts)
        return BoardManagerBase::addBuyAllPartChangeEvent(purchaseType, purchaseContext, favorCosts, quantities,
                                                          objectIds);
    Ref<BuyAllDiscountedCollectionChangeEvent> event = make<BuyAllDiscountedCollectionChangeEvent>();
    event->time = now();
    event->craftId = 0;
    event->costs = favorCosts;
    event->quantities = quantities;
    event->objectIds = objectIds;
    context().addChangeEvent(*event);
    return true;
}
