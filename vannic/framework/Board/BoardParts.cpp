// The board manager's side of parts: what is still missing, building a constructable once
// every part is held, buying one part or every missing part for favor, unlocking a slot.
// Parts are stored items; a coin-type part is held as cash. Every purchase checks level,
// price, storability and unlocking before it changes anything.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

using namespace board_detail;

namespace {

// A negative price from game data would pay the player for buying.
bool hasSoundPrice(const ItemBase& part) {
    if (part.cost() >= 0 && part.favorCost() >= 0) return true;
    LOG_DIAG("parts: item %d has a negative price and is not sold", part.id());
    return false;
}

struct MissingPart {
    Ref<ItemBase> item;
    int64_t quantity = 0;
};

// The entries of a missing-parts dictionary in its order; entries naming no item are left out.
std::vector<MissingPart> missingEntries(const Ref<Dictionary>& missing) {
    std::vector<MissingPart> parts;
    if (!missing) return parts;
    for (const Dictionary::Entry& entry : *missing) {
        int32_t partId = 0;
        auto* info = entry.value.ptr<Dictionary>();
        if (!info || !parseInt32(entry.key.stringValue().view(), partId)) continue;
        if (Ref<ItemBase> part = ItemBase::loadById(partId)) parts.push_back({part, info->longLongForKey("quantity")});
    }
    return parts;
}

}  // namespace

// ---- what is missing ----

Ref<Dictionary> BoardManagerBase::missingParts(const Ref<Array>& parts) const {
    Ref<Dictionary> missing = Dictionary::mutableDictionary();
    if (!parts) return missing;
    const UserInfoBase* user = player();
    for (const Value& element : *parts) {
        auto* entry = element.ptr<Dictionary>();
        if (!entry) continue;
        const int32_t partId = entry->intForKey("itemId");
        Ref<ItemBase> part = ItemBase::loadById(partId);
        const int64_t have =
            part && part->rewardType() == kCoinRewardType ? (user ? user->cash() : 0) : numberOfItemsInStorage(partId);
        const int64_t wanted = entry->longLongForKey("quantity") - have;
        if (wanted <= 0) continue;
        missing->setObject(
            Value(Dictionary::mutableWith({{"quantity", wanted}, {"name", part ? Value(part->name()) : Value()}})),
            Value(std::string(decimalKey(partId))));
    }
    return missing;
}

Ref<Dictionary> BoardManagerBase::missingPartsForCraft(int32_t craftId) const {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    Ref<Array> parts = craft ? craft->parts() : Ref<Array>();
    return parts ? missingParts(parts) : Dictionary::mutableDictionary();
}

int64_t BoardManagerBase::favorCostForMissingParts(const Ref<Dictionary>& missing) const {
    int64_t total = 0;
    for (const MissingPart& part : missingEntries(missing)) total += part.quantity * part.item->favorCost();
    return total;
}

// ---- constructables ----

bool BoardManagerBase::canBuildConstructable(const CellBase* cell) const {
    return cell && missingPartsForItemId(cell->itemId())->count() == 0 && cell->isUnderConstruction();
}

bool BoardManagerBase::buildConstructable(CellBase* cell) {
    if (!canBuildConstructable(cell)) return false;
    Ref<BuildConstructableChangeEvent> event = cellEvent<BuildConstructableChangeEvent>(*cell, now());
    queue(event);
    Ref<ItemBase> item = cell->item();
    UserInfoBase* user = player();
    if (Ref<Dictionary> parts = item ? item->parts() : Ref<Dictionary>(); parts && user) {
        for (const Dictionary::Entry& entry : *parts) {
            int32_t partId = 0;
            auto* info = entry.value.ptr<Dictionary>();
            if (info && parseInt32(entry.key.stringValue().view(), partId))
                user->unstoreItem(partId, info->longLongForKey("quantity"));
        }
    }
    setFlag(*cell, CellBase::kUnderConstruction, false);
    const int32_t buildMaturity = item ? item->buildMaturity() : 0;
    cell->setStartTime(buildMaturity >= 1 ? event->time + buildMaturity : event->time);
    reward(kHappiness, item ? item->happiness() : 0, cell);
    services().gainItem(item.get(), 1);
    services().increaseItemCountRankIfNeeded();
    if (Ref<Array> amounts = item ? item->netFinishExperience() : Ref<Array>())
        for (const Value& amount : *amounts) reward(kExperience, amount.intValue(), cell);
    updateBoardRatingStar();
    return true;
}

bool BoardManagerBase::unlockSlot(int32_t favorCost) {
    UserInfoBase* user = player();
    if (!user || !PurchaseManagerRoot::instance().checkIfUserCanAfford(kUnlockSlotAction, favorCost, kFavorCurrency,
                                                                       user->slotsUnlocked() + 1))
        return false;
    Ref<UnlockSlotChangeEvent> event = make<UnlockSlotChangeEvent>();
    event->time = now();
    queue(event);
    user->setSlotsUnlocked(user->slotsUnlocked() + 1);
    user->adjustFavorAmount(favorCost);
    return true;
}

// ---- one part ----

bool BoardManagerBase::buyPart(const ItemBase* part, int64_t quantity, int32_t constructableItemId, int32_t purchaseType) {
    UserInfoBase* user = player();
    if (!part || !user || quantity < 1 || !hasSoundPrice(*part) || user->level() < part->minLevel()) return false;
    Ref<Array> objectIds = Array::mutableArray();
    objectIds->addObject(Value(part->id()));
    if (constructableItemId >= 1) objectIds->addObject(Value(constructableItemId));
    PurchaseManagerRoot& store = PurchaseManagerRoot::instance();
    if (!store.checkIfUserCanAfford(purchaseType, quantity * part->favorCost(), kFavorCurrency, objectIds, 1) ||
        !store.checkIfUserCanAfford(purchaseType, quantity * part->cost(), kCoins, objectIds, 1))
        return false;
    if (!canStoreItem(part->id(), quantity, false)) return false;
    Ref<BuyPartChangeEvent> event = make<BuyPartChangeEvent>();
    event->time = now();
    event->itemId = part->id();
    event->quantity = quantity;
    event->constructableId = constructableItemId;
    queue(event);
    storeItem(part->id(), quantity, false);
    user->adjustFavorAmount(quantity * part->favorCost());
    user->adjustCashAmount(quantity * part->cost());
    services().gainItem(part, quantity);
    services().spendCashOnItem(quantity * part->cost(), part);
    return true;
}

bool BoardManagerBase::buyCraftPart(const ItemBase* part, int64_t quantity, int32_t craftId) {
    UserInfoBase* user = player();
    if (!part || !user || quantity < 1 || !hasSoundPrice(*part)) return false;
    PurchaseManagerRoot& store = PurchaseManagerRoot::instance();
    if (!store.checkIfUserCanAfford(kBuyPartAction, quantity * part->favorCost(), kFavorCurrency, part->id()) ||
        !store.checkIfUserCanAfford(kBuyPartAction, quantity * part->cost(), kCoins, part->id()))
        return false;
    if (!canStoreItem(part->id(), 1, false)) return false;
    Ref<BuyCraftPartChangeEvent> event = make<BuyCraftPartChangeEvent>();
    event->time = now();
    event->itemId = part->id();
    event->quantity = quantity;
    event->craftId = craftId;
    queue(event);
    storeItem(part->id(), quantity, false);
    // A craft part costs favor only.
    user->adjustFavorAmount(quantity * part->favorCost());
    services().gainItem(part, quantity);
    return true;
}

// ---- every missing part at once ----

bool BoardManagerBase::canBuyAllPartsForConstructingItem(const ItemBase* item, const Ref<Dictionary>& missing) const {
    if (!item) return false;
    Ref<Array> costs = Array::mutableArray();
    Ref<Array> quantities = Array::mutableArray();
    Ref<Array> objectIds = Array::mutableArray();
    objectIds->addObject(Value(item->id()));
    for (const MissingPart& part : missingEntries(missing)) {
        costs->addObject(Value(static_cast<long long>(part.quantity * part.item->favorCost())));
        quantities->addObject(Value(static_cast<long long>(part.quantity)));
        objectIds->addObject(Value(part.item->id()));
        if (!part.item->isUnlocked() || !hasSoundPrice(*part.item) || !canStoreItem(part.item->id(), part.quantity, false))
            return false;
    }
    return PurchaseManagerRoot::instance().checkIfUserCanAffordMultipleObjects(kBuyAllConstructablePartsAction, costs,
                                                                               kFavorCurrency, objectIds, quantities);
}

bool BoardManagerBase::buyAllPartsForConstructingItem(const ItemBase* item) {
    if (!item) return false;
    Ref<Dictionary> missing = missingPartsForItemId(item->id());
    if (!canBuyAllPartsForConstructingItem(item, missing)) return false;
    Ref<BuyAllConstructablePartsChangeEvent> event = make<BuyAllConstructablePartsChangeEvent>();
    event->time = now();
    event->itemId = item->id();
    queue(event);
    UserInfoBase* user = player();
    for (const MissingPart& part : missingEntries(missing)) {
        storeItem(part.item->id(), part.quantity, false);
        if (user) user->adjustFavorAmount(part.quantity * part.item->favorCost());
        services().gainItem(part.item.get(), part.quantity);
    }
    return true;
}

bool BoardManagerBase::buyAllParts(const Ref<Array>& parts, const Ref<Dictionary>& purchaseContext, int32_t purchaseType) {
    Ref<Dictionary> missing = missingParts(parts);
    const std::vector<MissingPart> wanted = missingEntries(missing);
    const bool collection = purchaseType == kBuyAllCollectionParts;
    auto costOf = [&](const MissingPart& part) {
        const int64_t price = part.quantity * part.item->favorCost();
        return collection ? static_cast<int64_t>(getDiscountedCollectionPrice(price)) : price;
    };
    Ref<Array> costs = Array::mutableArray();
    Ref<Array> quantities = Array::mutableArray();
    Ref<Array> objectIds = Array::mutableArray();
    const bool hasId = purchaseContext && purchaseContext->containsKey("id");
    if (hasId) objectIds->addObject(purchaseContext->objectForKey("id"));
    const int64_t level = playerLevel();
    for (const MissingPart& part : wanted) {
        costs->addObject(Value(static_cast<long long>(costOf(part))));
        quantities->addObject(Value(static_cast<long long>(part.quantity)));
        objectIds->addObject(Value(part.item->id()));
        if (!hasSoundPrice(*part.item) || !canStoreItem(part.item->id(), part.quantity, false) ||
            level < part.item->minLevel())
            return false;
    }
    if (!PurchaseManagerRoot::instance().checkIfUserCanAffordMultipleObjects(purchaseType, costs, kFavorCurrency, objectIds,
                                                                             quantities))
        return false;
    if (hasId) objectIds->removeObjectAtIndex(0);
    addBuyAllPartChangeEvent(purchaseType, purchaseContext, costs, quantities, objectIds);
    UserInfoBase* user = player();
    for (const MissingPart& part : wanted) {
        storeItem(part.item->id(), part.quantity, false);
        if (user) user->adjustFavorAmount(costOf(part));
        services().gainItem(part.item.get(), part.quantity);
    }
    return true;
}

bool BoardManagerBase::buyAllPartsForCraft(int32_t craftId) {
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    Ref<Array> parts = craft ? craft->parts() : Ref<Array>();
    if (!parts) return false;
    return buyAllParts(parts, Dictionary::mutableWith({{"id", craftId}}), kBuyAllCraftParts);
}

bool BoardManagerBase::addBuyAllPartChangeEvent(int32_t purchaseType, const Ref<Dictionary>& purchaseContext,
                                                const Ref<Array>& favorCosts, const Ref<Array>& quantities,
                                                const Ref<Array>& objectIds) {
    Ref<BuyAllCraftPartsChangeEvent> event;
    if (purchaseType == kBuyAllCollectionParts) {
        event = make<BuyAllMissingCollectionPartsChangeEvent>();
    } else if (purchaseType == kBuyAllCraftParts) {
        event = make<BuyAllCraftPartsChangeEvent>();
        event->craftId = purchaseContext ? purchaseContext->intForKey("id") : 0;
    } else {
        return false;
    }
    event->time = now();
    event->costs = favorCosts;
    event->quantities = quantities;
    event->objectIds = objectIds;
    context().addChangeEvent(*event);
    return true;
}
