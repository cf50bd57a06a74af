// The board manager's crafting on cells: starting, finishing early and harvesting a
// craft shop's recipe with its deterministic loot roll, collecting the product, the
// queues of queueable shops, their slots, and giving food away.

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardRewardServices.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace crafting {

enum RewardType : int32_t { kCash = 1, kExperience = 2, kItem = 32, kFavor = 64, kEnergy = 256 };
// Item reward types credited as a currency when a craft yields them.
enum ItemRewardType : int32_t { kCoinsItem = 16, kEnergyItem = 17, kFavorItem = 14 };
constexpr int32_t kCraftingAction = 49;
constexpr int32_t kCraftSlotAction = 52;
constexpr int32_t kCashCurrency = 0;
constexpr int32_t kFavorCurrency = 1;

BoardServices& services() { return BoardServices::instance(); }

bool accepts(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return cell && board && board->isValidCell(cell);
}

bool canAfford(int32_t action, int64_t cost, int32_t currency, int32_t objectId) {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(action, cost, currency, objectId);
}

template <class Event>
Ref<Event> cellIdEvent(const CellBase& cell, int32_t time) {
    Ref<Event> event = make<Event>();
    event->time = time;
    event->cellId = cell.cellId();
    return event;
}

bool cellIdsOn() { return board_detail::config().C_ENABLE_CELL_IDS(); }

bool levelAllows(const CraftBase& craft) {
    const UserInfoBase* user = player();
    return (user && user->level() >= craft.minLevel()) || craft.isUnlocked();
}

// The "LootManagerProtocol" service's roll of one table; nil when it has no such table.
Ref<Dictionary> rollTable(const String& lootId, const String& hashString) {
    Ref<Object> service = ClassFactory::instance().objectWithName("LootManagerProtocol");
    if (!service) return {};
    return performSelector(service.get(), "selectLootForLootId:hashString:", {Value(lootId), Value(hashString)})
        .as<Dictionary>();
}

void setFertilized(CellBase& cell, bool on) {
    cell.setFlags(on ? cell.flags() | CellBase::kFertilized : cell.flags() & ~CellBase::kFertilized);
}

}  // namespace crafting

// ---- one recipe at a time ----

bool BoardManagerBase::hasAllPartsForCraft(int32_t craftId) const {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft) return false;
    Ref<Array> parts = craft->parts();
    if (!parts) return true;
    Ref<Dictionary> stored = context().storedItems();
    for (const Value& element : *parts) {
        const Dictionary* part = element.ptr<Dictionary>();
        if (!part) continue;
        // The id as the recipe gives it, without unrotating.
        const Value record =
            stored ? stored->objectForKey(board_detail::decimalKey(part->intForKey("itemId"))) : Value();
        const int64_t have = record.object() ? valueForKey(*record.object(), "count").longLongValue() : 0;
        if (!record.object() || have < part->objectForKey("quantity").longLongValue()) return false;
    }
    return true;
}

void BoardManagerBase::consumeCraftParts(int32_t craftId) {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    UserInfoBase* user = player();
    if (!craft || !user) return;
    if (Ref<Array> parts = craft->parts())
        for (const Value& element : *parts)
            if (const Dictionary* part = element.ptr<Dictionary>())
                user->unstoreItem(part->intForKey("itemId"), part->objectForKey("quantity").longLongValue());
    if (craft->favorCost() >= 1) {
        user->setFavorAmount(user->favorAmount() - craft->favorCost(), true);
        user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + craft->favorCost());
    }
    if (craft->cost() != 0) {
        user->setCash(user->cash() - craft->cost(), true);
        user->setTotalSpentCash(user->totalSpentCash() + craft->cost());
    }
}

bool BoardManagerBase::canStartCraftCell(const CellBase* cell, int32_t craftId) const {
    if (!crafting::accepts(cell) || !cell->canStartCraft() || !hasAllPartsForCraft(craftId)) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft || !crafting::levelAllows(*craft)) return false;
    return crafting::canAfford(crafting::kCraftingAction, craft->favorCost(), crafting::kFavorCurrency, craftId) &&
           crafting::canAfford(crafting::kCraftingAction, craft->cost(), crafting::kCashCurrency, craftId);
}

bool BoardManagerBase::startCraftCell(CellBase* cell, int32_t craftId) { return startCraftCell(cell, craftId, now()); }

bool BoardManagerBase::startCraftCell(CellBase* cell, int32_t craftId, int32_t startTime) {
    if (!canStartCraftCell(cell, craftId)) return false;
    Ref<StartCraftChangeEvent> event = board_detail::cellEvent<StartCraftChangeEvent>(*cell, startTime);
    event->craftId = craftId;
    context().addChangeEvent(*event);
    cell->setStartTime(startTime);
    cell->setSecondaryItemId(0);
    cell->setCraftId(craftId);
    consumeCraftParts(craftId);
    crafting::services().startCraft(craftId);
    return true;
}

bool BoardManagerBase::canFertilizeCraftCell(const CellBase* cell) const {
    return crafting::accepts(cell) && cell->canFertilizeCraft() &&
           crafting::canAfford(crafting::kCraftingAction, cell->fertilizeCraftCost(now()), crafting::kFavorCurrency,
                               cell->itemId());
}

bool BoardManagerBase::fertilizeCraftCell(CellBase* cell) {
    if (!canFertilizeCraftCell(cell)) return false;
    const int32_t time = now();
    // A price below zero would pay the player for finishing.
    const int64_t cost = std::max<int64_t>(0, cell->fertilizeCraftCost(time));
    if (cell->isItemQueueableCraftShop()) cell->setModelRefreshNeeded(true);
    context().addChangeEvent(*board_detail::cellEvent<FertilizeCraftChangeEvent>(*cell, time));
    crafting::setFertilized(*cell, true);
    BoardRewardServices::instance().addReward(crafting::kFavor, -cost, cell);
    cell->refreshView();
    crafting::services().playSoundForAction("fertilizeCraftCell");
    return true;
}

bool BoardManagerBase::canHarvestCraftCell(const CellBase* cell) const {
    return crafting::accepts(cell) && cell->canHarvestCraft();
}

bool BoardManagerBase::harvestCraftCell(CellBase* cell) {
    if (!canHarvestCraftCell(cell)) return false;
    const int32_t craftId = cell->craftId();
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft) return false;
    const int32_t time = now();
    // Queued first: the roll reads the version the game context gives it.
    Ref<HarvestCraftChangeEvent> event = board_detail::cellEvent<HarvestCraftChangeEvent>(*cell, time);
    context().addChangeEvent(*event);
    Ref<Dictionary> loot = lootFromCraft(*cell, *event, *craft);
    Ref<Dictionary> rewards = loot->dictionaryForKey("lootRewards");
    for (const Dictionary::Entry& entry : *rewards)
        rewardCraftItem(entry.key.intValue(), *cell, entry.value.longLongValue());
    event->rewardLootItems = loot->stringForKey("lootString");
    event->productItemId = loot->intForKey("productItemId");

    cell->setSecondaryItemId(loot->intForKey("productItemId"));
    cell->setStartTime(0);
    crafting::setFertilized(*cell, false);
    if (board_detail::appConstant("isDeterministicLootEnabled").boolValue())
        cell->setLootedCount(cell->lootedCount() + 1);
    processCraftedRewards(rewards.get(), *cell, loot->intForKey("quantity"));
    cell->setCraftId(0);
    if (craft->experience() >= 1)
        BoardRewardServices::instance().addReward(crafting::kExperience, craft->experience(), cell);

    crafting::services().harvestCraft(craftId);
    cellCraftHarvested(*cell, time);
    NotificationCenter::defaultCenter().post(
        String("craftHarvestedNotification"),
        Value(Dictionary::mutableWith({{"craftId", craftId},
                                       {"productItemId", loot->objectForKey("productItemId")},
                                       {"productQuantity", loot->objectForKey("quantity")},
                                       {"rewards", Value(loot)}})));
    cell->refreshView();
    return true;
}

// ---- the roll ----

Ref<Dictionary> BoardManagerBase::lootFromCraft(const CellBase& cell, const ChangeEvent& event,
                                                const CraftBase& craft) const {
    const String hashString =
        board_detail::appConstant("isDeterministicLootEnabled").boolValue()
            ? format("%d%d%d%d%d", cell.lootedCount(), cell.x(), cell.z(), cell.itemId(), craft.id())
            : format("%d%d%d%d%d%d", event.version, event.time, cell.x(), cell.z(), cell.itemId(), craft.id());
    Ref<Dictionary> products = craft.products();
    int32_t productItemId = 0;
    int64_t quantity = 0;
    const int32_t lootId = products ? products->intForKey("lootId") : 0;
    if (lootId != 0) {
        Ref<Dictionary> rolled = crafting::rollTable(format("%d", lootId), hashString);
        if (rolled && !rolled->isEmpty()) {
            const Dictionary::Entry& first = *rolled->begin();
            productItemId = first.key.intValue();
            quantity = first.value.longLongValue();
        }
    } else {
        productItemId = products ? products->intForKey("itemId") : 0;
        quantity = craft.productQuantity();
    }
    Ref<Dictionary> rewards =
        lootItemIdsFromLootArray(products ? products->arrayForKey("lootIds").get() : nullptr, hashString);
    Ref<Dictionary> loot = Dictionary::mutableWith({{"productItemId", productItemId},
                                                    {"quantity", static_cast<int32_t>(quantity)},
                                                    {"lootRewards", Value(rewards)}});
    if (String text = rewardStringFromRewards(rewards.get()); !text.isNil())
        loot->setObject(Value(text), Value("lootString"));
    return loot;
}

int32_t BoardManagerBase::productItemIdFromCraft(const CraftBase& craft, const String& hashString) const {
    Ref<Dictionary> products = craft.products();
    const int32_t lootId = products ? products->intForKey("lootId") : 0;
    if (lootId == 0) return products ? products->intForKey("itemId") : 0;
    Ref<Dictionary> rolled = crafting::rollTable(format("%d", lootId), hashString);
    return rolled && !rolled->isEmpty() ? rolled->begin()->key.intValue() : 0;
}

Ref<Dictionary> BoardManagerBase::lootItemIdsFromLootArray(const Array* lootIds, const String& hashString) const {
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    if (!lootIds) return result;
    int32_t position = 0;
    for (const Value& lootId : *lootIds) {
        Ref<Dictionary> rolled =
            crafting::rollTable(format("%d", lootId.intValue()), format("%@%d", hashString, position++));
        if (!rolled) continue;
        for (const Dictionary::Entry& entry : *rolled) {
            const int64_t sum = result->objectForKey(entry.key).longLongValue() + entry.value.longLongValue();
            result->setObject(Value(static_cast<long long>(sum)), entry.key);
        }
    }
    return result;
}

String BoardManagerBase::rewardStringFromRewards(const Dictionary* rewards) {
    if (!rewards || rewards->isEmpty()) return {};
    String text;
    for (const Dictionary::Entry& entry : *rewards) {
        text = text.isNil() ? format("%d:%d", entry.key.intValue(), entry.value.intValue())
                            : format("%@:%d:%d", text, entry.key.intValue(), entry.value.intValue());
    }
    return text;
}

void BoardManagerBase::processCraftedRewards(const Dictionary*, CellBase& cell, int32_t quantity) {
    Ref<ItemBase> product = cell.secondaryItem();
    if (!product || !product->isOnBoardItem()) storeCraftCell(&cell, quantity);
}

// ---- the product waiting on the shop ----

bool BoardManagerBase::canCollectCraftCell(const CellBase* cell) const {
    if (!crafting::accepts(cell) || cell->secondaryItemId() <= 0) return false;
    Ref<ItemBase> item = cell->item();
    return item && item->isCraftShop();
}

Ref<CellBase> BoardManagerBase::placeCraftAtPoint(const Vertex& point, CellBase* craftCell) {
    if (!canCollectCraftCell(craftCell)) return {};
    Ref<PlaceCraftChangeEvent> event = make<PlaceCraftChangeEvent>();
    event->time = now();
    event->craftCellX = craftCell->x();
    event->craftCellZ = craftCell->z();
    event->craftCellItemId = craftCell->itemId();
    Ref<CellBase> placed = addCellWithPoint(point, craftCell->secondaryItemId(), true, *event);
    if (placed) {
        craftCell->setSecondaryItemId(0);
        placed->refreshView();
    }
    craftCell->refreshView();
    return placed;
}

bool BoardManagerBase::storeCraftCell(CellBase* cell, int64_t quantity) {
    if (!canCollectCraftCell(cell)) return false;
    Ref<StoreCraftWithQuantityChangeEvent> event = board_detail::cellEvent<StoreCraftWithQuantityChangeEvent>(*cell, now());
    event->quantity = quantity;
    context().addChangeEvent(*event);
    rewardCraftItem(cell->secondaryItemId(), *cell, quantity);
    cell->setSecondaryItemId(0);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::sellCraftCell(CellBase* cell) {
    if (!canCollectCraftCell(cell)) return false;
    context().addChangeEvent(*board_detail::cellEvent<SellCraftChangeEvent>(*cell, now()));
    Ref<ItemBase> product = cell->secondaryItem();
    BoardRewardServices::instance().addReward(crafting::kCash, product ? product->sellingPrice() : 0, cell);
    cell->setSecondaryItemId(0);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::rewardCraftItem(int32_t itemId, CellBase& cell, int64_t quantity) {
    const Vertex at = cell.point();
    Ref<ItemBase> shop = cell.item();
    const double width = shop ? shop->width() / 120.0 : 0;
    const double height = shop ? shop->height() / 120.0 : 0;
    return rewardCraftItem(itemId, makeRect(at.x, at.z, width, height), quantity);
}

bool BoardManagerBase::rewardCraftItem(int32_t itemId, const Rect& rect, int64_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && !item->isConstructable()) crafting::services().gainItem(item.get(), quantity);
    if (item && item->isOnBoardItem()) {
        storeItem(itemId, quantity, true, false);
        return true;
    }
    BoardRewardServices& rewards = BoardRewardServices::instance();
    const int64_t value = item ? quantity * item->rewardValue() : 0;
    switch (item ? item->rewardType() : 0) {
        case crafting::kCoinsItem:
            rewards.addReward(crafting::kCash, value, rect);
            break;
        case crafting::kEnergyItem:
            rewards.addReward(crafting::kEnergy, value, rect);
            break;
        case crafting::kFavorItem:
            rewards.addReward(crafting::kFavor, value, rect);
            break;
        default:
            rewards.addReward(crafting::kItem, itemId, rect, quantity, true);
            break;
    }
    return true;
}

// ---- queueable craft shops ----

bool BoardManagerBase::isCellQueueableCraftShop(const CellBase* cell) const {
    return crafting::accepts(cell) && cell->isItemQueueableCraftShop();
}

bool BoardManagerBase::canEnqueueCraftCell(const CellBase* cell, int32_t craftId, int32_t) const {
    if (!crafting::accepts(cell) || !cell->isItemQueueableCraftShop() || !hasAllPartsForCraft(craftId)) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft || craft->maturity() < 0 || !crafting::levelAllows(*craft)) return false;
    return crafting::canAfford(crafting::kCraftingAction, craft->favorCost(), crafting::kFavorCurrency, craftId) &&
           crafting::canAfford(crafting::kCraftingAction, craft->cost(), crafting::kCashCurrency, craftId) &&
           cell->canEnqueueCraft();
}

bool BoardManagerBase::enqueueCraftCell(CellBase* cell, int32_t craftId) {
    const int32_t time = now();
    if (!canEnqueueCraftCell(cell, craftId, time)) return false;
    if (crafting::cellIdsOn()) {
        Ref<EnqueueCraftWithCellIdChangeEvent> event =
            crafting::cellIdEvent<EnqueueCraftWithCellIdChangeEvent>(*cell, time);
        event->craftId = craftId;
        context().addChangeEvent(*event);
    } else {
        Ref<EnqueueCraftChangeEvent> event = board_detail::cellEvent<EnqueueCraftChangeEvent>(*cell, time);
        event->craftId = craftId;
        context().addChangeEvent(*event);
    }
    consumeCraftParts(craftId);
    cell->enqueueCraftId(craftId, time);
    crafting::services().startCraft(craftId);
    crafting::services().craftStartedAtCell(*cell);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::canHarvestQueueableCraftCell(const CellBase* cell, int32_t) const {
    return crafting::accepts(cell) && cell->canHarvestQueueableCraft();
}

bool BoardManagerBase::harvestQueueableCraftCell(CellBase* cell) {
    const int32_t time = now();
    if (!canHarvestQueueableCraftCell(cell, time)) return false;
    Ref<CraftQueueItemBase> head = cell->craftQueueItemForHarvest();
    if (!head) return false;
    Ref<CraftBase> craft = CraftBase::loadById(head->craftId());
    const int32_t quantity = craft ? craft->productQuantity() : 0;
    cell->setSecondaryItemId(head->productItemId());
    if (crafting::cellIdsOn()) {
        Ref<HarvestQueueableCraftWithCellIdChangeEvent> event =
            crafting::cellIdEvent<HarvestQueueableCraftWithCellIdChangeEvent>(*cell, time);
        event->productItemId = head->productItemId();
        event->quantity = quantity;
        context().addChangeEvent(*event);
    } else {
        Ref<HarvestQueueableCraftChangeEvent> event =
            board_detail::cellEvent<HarvestQueueableCraftChangeEvent>(*cell, time);
        event->productItemId = head->productItemId();
        event->quantity = quantity;
        context().addChangeEvent(*event);
    }
    crafting::services().harvestCraft(craft ? craft->id() : 0, quantity);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::canStoreQueueableCraftCell(const CellBase* cell, int32_t) const {
    if (!crafting::accepts(cell) || !cell->isItemQueueableCraftShop()) return false;
    Ref<ItemBase> item = cell->item();
    return item && item->isCraftShop() && cell->craftsReadyForHarvest()->count() > 0;
}

bool BoardManagerBase::storeQueueableCraftCell(CellBase* cell) {
    const int32_t time = now();
    if (!canStoreQueueableCraftCell(cell, time)) return false;
    Ref<CraftQueueItemBase> head = cell->dequeueCraftQueueItem();
    if (!head) return false;
    Ref<CraftBase> craft = CraftBase::loadById(head->craftId());
    const int32_t quantity = craft ? craft->productQuantity() : 0;
    if (crafting::cellIdsOn()) {
        Ref<StoreQueueableCraftWithCellIdChangeEvent> event =
            crafting::cellIdEvent<StoreQueueableCraftWithCellIdChangeEvent>(*cell, time);
        event->productItemId = head->productItemId();
        event->quantity = quantity;
        context().addChangeEvent(*event);
    } else {
        Ref<StoreQueueableCraftChangeEvent> event = board_detail::cellEvent<StoreQueueableCraftChangeEvent>(*cell, time);
        event->productItemId = head->productItemId();
        event->quantity = quantity;
        context().addChangeEvent(*event);
    }
    // The product the event names: storing needs no harvest first, so the cell may hold
    // nothing, or the product of another entry.
    rewardCraftItem(head->productItemId(), *cell, quantity);
    BoardRewardServices::instance().addReward(crafting::kExperience, craft ? craft->experience() : 0, cell);
    cell->setSecondaryItemId(0);
    cell->refreshView();
    return true;
}

bool BoardManagerBase::canAffordCraftSlot(const CellBase* cell) const {
    return cell && crafting::canAfford(crafting::kCraftSlotAction, cell->favorCostForAddCraftSlot(),
                                       crafting::kFavorCurrency, cell->itemId());
}

bool BoardManagerBase::canAddCraftSlot(const CellBase* cell) const {
    return crafting::accepts(cell) && cell->canAddCraftSlot() && canAffordCraftSlot(cell);
}

void BoardManagerBase::chargeForCraftSlot(const CellBase* cell) {
    UserInfoBase* user = player();
    if (!cell || !user) return;
    const int64_t cost = cell->favorCostForAddCraftSlot();
    user->setFavorAmount(user->favorAmount() - cost, true);
    user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + cost);
}

bool BoardManagerBase::addCraftSlot(CellBase* cell) {
    if (!canAddCraftSlot(cell)) return false;
    const int32_t time = now();
    if (crafting::cellIdsOn()) {
        Ref<AddCraftSlotWithCellIdChangeEvent> event =
            crafting::cellIdEvent<AddCraftSlotWithCellIdChangeEvent>(*cell, time);
        event->slotCount = cell->craftSlots();
        context().addChangeEvent(*event);
    } else {
        Ref<AddCraftSlotChangeEvent> event = board_detail::cellEvent<AddCraftSlotChangeEvent>(*cell, time);
        event->slotCount = cell->craftSlots();
        context().addChangeEvent(*event);
    }
    chargeForCraftSlot(cell);
    cell->setCraftSlots(cell->craftSlots() + 1);
    crafting::services().addCraftSlot(cell->itemId());
    return true;
}

void BoardManagerBase::donateFood(int32_t amount) {
    UserInfoBase* user = player();
    // Nothing, or a negative amount, is no gift: it would add food.
    if (!user || amount < 1) return;
    if (user->food() < amount) {
        crafting::services().showFailureMessage(items_detail::localized("S_NO_ENOUGH_FOOD_TO_DONATE"));
        return;
    }
    user->setFood(user->food() - amount);
    crafting::services().donateFood(amount);
    Ref<DonateFoodChangeEvent> event = make<DonateFoodChangeEvent>();
    event->time = now();
    event->foodAmount = amount;
    context().addChangeEvent(*event);
}
