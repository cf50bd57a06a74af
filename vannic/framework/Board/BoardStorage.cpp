// The player's storage as the board manager keeps it: items put away or given, and the
// items that are credited to the player instead of being stored.

#include <algorithm>
#include <vector>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardRewardServices.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

using board_detail::context;
using board_detail::decimalKey;
using board_detail::now;
using board_detail::player;

namespace {

// Reward types of items that are credited instead of stored.
enum CreditType : int32_t { kCreditCoins = 16, kCreditEnergy = 17, kCreditFood = 19, kCreditFavor = 20, kCreditBundle = 21, kCreditEnergyOverMax = 23 };

bool isCredited(int32_t rewardType) {
    switch (rewardType) {
        case kCreditCoins:
        case kCreditEnergy:
        case kCreditFood:
        case kCreditFavor:
        case kCreditBundle:
        case kCreditEnergyOverMax: return true;
        default: return false;
    }
}

// Records from the server may be any model object with a "count".
Ref<Object> storedRecord(int32_t itemId) {
    Ref<Dictionary> stored = context().storedItems();
    return stored ? Ref<Object>(stored->objectForKey(decimalKey(itemId)).object()) : Ref<Object>();
}

int64_t countOf(const Ref<Object>& record) { return record ? valueForKey(*record, "count").longLongValue() : 0; }

int32_t unrotated(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item ? item->unrotatedItemId() : itemId;
}

// Bundles inside bundles at most: a deeper chain, or a bundle that holds itself or an
// outer bundle, is refused instead of followed until the stack runs out.
constexpr int kMaxBundleDepth = 8;

// Whether the bundles the item holds, one inside the next, end in an item that is not one.
bool bundleChainEnds(const ItemBase& bundle) {
    std::vector<int32_t> seen{bundle.id()};
    int32_t next = bundle.rewardValue();
    for (int depth = 1; depth <= kMaxBundleDepth; ++depth) {
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) {
            LOG_DIAG("storage: bundle %d holds itself through item %d and is refused", bundle.id(), next);
            return false;
        }
        Ref<ItemBase> inner = ItemBase::loadById(next);
        if (!inner || inner->rewardType() != kCreditBundle) return true;
        seen.push_back(next);
        next = inner->rewardValue();
    }
    LOG_DIAG("storage: bundle %d nests more than %d bundles deep and is refused", bundle.id(), kMaxBundleDepth);
    return false;
}

// Credits an item that is not kept in storage; NO for a negative credit from game data.
// Amounts are held at the 64-bit limits: game data may name any quantity and value.
bool credit(const ItemBase& item, int64_t quantity) {
    UserInfoBase* user = player();
    if (!user || item.rewardValue() < 0) {
        LOG_DIAG("storage: item %d credits %d each and is refused", item.id(), item.rewardValue());
        return false;
    }
    const int64_t amount = MathUtil::saturatingMultiply(quantity, item.rewardValue());
    const auto plus = [amount](int64_t total) { return MathUtil::saturatingAdd(total, amount); };
    switch (item.rewardType()) {
        case kCreditCoins: user->setCash(plus(user->cash()), true); break;
        case kCreditEnergy: user->addToEnergy(amount, false, true); break;
        case kCreditEnergyOverMax: user->addToEnergy(amount, true, true); break;
        case kCreditFood:
            user->setFood(plus(user->food()));
            user->setTotalCollectedFood(plus(user->totalCollectedFood()));
            user->setPendingFood(plus(user->pendingFood()));
            break;
        case kCreditFavor: user->setFavorAmount(plus(user->favorAmount()), true); break;
        default: break;
    }
    return true;
}

}  // namespace

bool BoardManagerBase::hasStoredItemId(int32_t itemId) const { return numberOfItemsInStorage(itemId) > 0; }

int64_t BoardManagerBase::numberOfItemsInStorage(int32_t itemId) const {
    return countOf(storedRecord(unrotated(itemId)));
}

bool BoardManagerBase::canStoreItem(int64_t itemId, int64_t, bool) const {
    if (itemId < 1) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item && (item->isStorable() || item->isCollection() || isCredited(item->rewardType()));
}

bool BoardManagerBase::storeItem(int32_t itemId, int64_t quantity, bool checkCapacity, bool checkCanStore) {
    // Nothing to store would otherwise take items away.
    if (quantity < 1) {
        LOG_DIAG("storage: refused to store %lld of item %d", static_cast<long long>(quantity), itemId);
        return false;
    }
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) {
        LOG_DIAG("storage: item %d has no definition and is not stored", itemId);
        return false;
    }
    if (checkCanStore && !canStoreItem(itemId, quantity, checkCapacity)) return false;
    if (item->isStageEventProgress()) {
        // A stage event that counts the item as progress keeps it out of storage.
        Ref<Object> events = ClassFactory::instance().objectWithName("StageEventProtocol");
        if (performSelector(events.get(), "gainStageEventDayProgressWithItemId:withQuantity:",
                            {Value(itemId), Value(static_cast<long long>(quantity))})
                .boolValue())
            return true;
    }
    if (item->rewardType() == kCreditBundle && !bundleChainEnds(*item)) return false;
    if (item->isBundleItem())
        NotificationCenter::defaultCenter().post(
            String("bundleItemNotification"),
            Value(Dictionary::mutableWith({{"itemId", itemId}, {"quantity", static_cast<long long>(quantity)}})));
    if (item->rewardType() == kCreditBundle) return storeItem(item->rewardValue(), item->quantity(), checkCapacity, checkCanStore);
    if (isCredited(item->rewardType())) return credit(*item, quantity);

    const int32_t id = item->unrotatedItemId();
    Ref<Object> record = storedRecord(id);
    if (record) {
        setValueForKey(*record, Value(static_cast<long long>(MathUtil::saturatingAdd(countOf(record), quantity))), "count");
    } else {
        Ref<UserItem> made = make<UserItem>();
        made->setItemId(id);
        made->setCount(quantity);
        made->setGiftName("");
        Ref<Dictionary> stored = context().storedItems();
        if (!stored) {
            stored = Dictionary::mutableDictionary();
            context().setStoredItems(stored);
        }
        stored->setObject(Value(made), Value(std::string(decimalKey(id))));
        record = made;
    }
    setValueForKey(*record, Value(static_cast<double>(now())), "lastStoredTime");
    BoardServices::instance().increaseItemCountRankIfNeeded();
    return true;
}

bool BoardManagerBase::canUnstoreAtPoint(const Vertex& point, int32_t itemId) const {
    return canOccupyCellWithPoint(point, itemId, nullptr) && ItemBase::loadById(itemId) && hasStoredItemId(itemId);
}

Ref<CellBase> BoardManagerBase::unstoreAtPoint(const Vertex& point, int32_t itemId) {
    UserInfoBase* user = player();
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!canUnstoreAtPoint(point, itemId) || !board || !user || !user->unstoreItem(itemId)) return {};
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const int32_t time = now();
    const int32_t x = static_cast<int32_t>(point.x * 120.0f);
    const int32_t z = static_cast<int32_t>(point.z * 120.0f);
    Ref<CellBase> cell = cellWithX(x, z, itemId, item->maturity() != 0 ? time : 0);
    cell->initCellId();
    Ref<UnstoreCellChangeEvent> event = make<UnstoreCellChangeEvent>();
    event->time = time;
    event->x = x;
    event->z = z;
    event->itemId = itemId;
    event->cellId = cell->cellId();
    context().addChangeEvent(*event);
    board->addCell(cell);
    cellUnstored(*cell, time);
    BoardRewardServices::instance().addReward(4096, item->happiness(), cell.get());
    updateBoardRatingStar();
    BoardServices::instance().haveOnBoardCompleteItem(item.get());
    return cell;
}

bool BoardManagerBase::storeCell(CellBase* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!cell || !board || !board->isValidCell(cell) || !cell->canStore()) return false;
    const Ref<CellBase> kept(cell);
    const int32_t time = now();
    Ref<StoreCellChangeEvent> event = make<StoreCellChangeEvent>();
    event->time = time;
    event->x = cell->x();
    event->z = cell->z();
    event->itemId = cell->itemId();
    context().addChangeEvent(*event);
    Ref<ItemBase> item = cell->item();
    BoardServices::instance().storeItem(item.get());
    removeCellFromBoard(kept);
    storeItem(cell->itemId(), 1);
    cellStored(*cell, time);
    BoardManagerBase::instance().removePopulationAndSupplyForItem(item.get());
    BoardServices::instance().haveOnBoardCompleteItem(item.get());
    BoardRewardServices::instance().addReward(4096, item ? -item->happiness() : 0, cell);
    updateBoardRatingStar();
    return true;
}

bool BoardManagerBase::storeItemWithSenderName(int32_t itemId, int64_t quantity, const String& senderName) {
    if (!storeItem(itemId, quantity)) return false;
    if (itemId >= 1 && ItemBase::loadById(itemId))
        if (Ref<Object> record = storedRecord(unrotated(itemId))) setValueForKey(*record, Value(senderName), "giftName");
    return true;
}

bool BoardManagerBase::canUnstoreOrBuyItemId(int32_t itemId) const {
    if (countOf(storedRecord(itemId)) > 0) return true;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const UserInfoBase* user = player();
    // A negative price from game data would pay the player for buying.
    if (!item || !user || item->cost() < 0 || item->favorCost() < 0) return false;
    return user->cash() >= item->cost() && user->favorAmount() >= item->favorCost() &&
           user->groupSize() >= item->minGroupSize() && item->isUnlocked();
}

bool BoardManagerBase::unstoreOrBuyItemId(int32_t itemId, const Rect& rect) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (Ref<Object> record = storedRecord(itemId); countOf(record) >= 1) {
        setValueForKey(*record, Value(static_cast<long long>(countOf(record) - 1)), "count");
        if (item && (item->flags() & 4)) BoardServices::instance().refreshMarketTabView();
        BoardServices::instance().updateMarketTabView();
        return false;
    }
    if (!item || item->cost() < 0 || item->favorCost() < 0) {
        LOG_DIAG("storage: item %d cannot be bought here", itemId);
        return false;
    }
    flushCachedQuantityChangesIfNecessary(item->cost());
    BoardRewardServices& rewards = BoardRewardServices::instance();
    rewards.addReward(1, -item->cost(), rect);
    rewards.addReward(64, -item->favorCost(), rect);
    BoardServices::instance().increaseRankIfNeeded(70);
    BoardServices::instance().increaseRankIfNeeded(60);
    return true;
}

bool BoardManagerBase::isItemOnBoard(int32_t itemId) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && board->firstCellWithItemId(itemId);
}

void BoardManagerBase::flushCachedQuantityChangesIfNecessary(int64_t cost) {
    const UserInfoBase* user = player();
    if (user && user->cash() - cachedCashDelta() < cost) flushCachedQuantityChanges();
}
