#include "vannic/lumora/Items/CreatureItem.h"

#include <cmath>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

using namespace items_detail;

DEFINE_CLASS(CreatureItem)

// ---- finding items by type ----

namespace {
template <class Visit>
void forEachUnrotatedItem(Visit&& visit) {
    Mutable<Dictionary> items = context().items();
    if (!items) return;
    for (const auto& entry : *items) {
        CreatureItem* item = entry.value.ptr<CreatureItem>();
        if (item && item->unrotatedItemId() == item->id() && !visit(*item)) return;
    }
}
}  // namespace

Ref<CreatureItem> CreatureItem::itemByCategory(int32_t category, int32_t subcategory) {
    Ref<CreatureItem> found;
    forEachUnrotatedItem([&](CreatureItem& item) {
        if (item.category() == category && item.subcategory() == subcategory && isItemVisibleInMarket(item)) found = &item;
        return !found;
    });
    return found;
}

Ref<CreatureItem> CreatureItem::itemBySelector(const String& selector, int32_t boardVersion) {
    Ref<CreatureItem> found;
    forEachUnrotatedItem([&](CreatureItem& item) {
        if (!respondsToSelector(&item, selector.view())) return false;
        if (performSelector(&item, selector.view()).boolValue() && (boardVersion < 1 || item.boardVersion() == boardVersion))
            found = &item;
        return !found;
    });
    return found;
}

Ref<Array> CreatureItem::loadItemsAtLevel(int32_t level) {
    Ref<Array> found = Array::mutableArray();
    if (Mutable<Dictionary> items = context().items()) {
        for (const auto& entry : *items) {
            CreatureItem* item = entry.value.ptr<CreatureItem>();
            if (!item || item->minLevel() != level || !isItemVisibleInMarket(*item)) continue;
            if (item->isAnimal() || item->isBuilding() || item->isHabitat() || item->isDecoration()) found->addObject(entry.value);
        }
    }
    Ref<Array> grown = appConstant("limitIncraseTypes").as<Array>();
    if (!grown) return found;
    const int32_t version = homeBoardVersion();
    for (const Value& id : *grown) {
        Ref<CreatureItem> item = cast<CreatureItem>(loadById(id.longLongValue()));
        if (item && item->boardVersion() == version && ItemServices::instance().limitIncrease(*item) > 0) found->addObject(Value(item));
    }
    return found;
}

// ---- type predicates ----

bool CreatureItem::hasType(const Value& type) const { return types_ && !type.isNilOrNull() && types_->containsObject(type); }

bool CreatureItem::isFavorProducingItem() const { return hasType(appConstant("favorProducingColor")); }

bool CreatureItem::updatesFrame() const {
    return category_ == 3 || category_ == 1 || category_ == 4 || category_ == 5 || isRoad() || isRiver();
}

bool CreatureItem::isCurrentBoard() const { return boardVersion_ == 0 || boardVersion_ == currentBoardVersion(); }

bool CreatureItem::hasSubcategory(int32_t subcategory) const {
    if (subcategory_ == subcategory) return true;
    if (!isAnimal()) return false;
    Ref<Dictionary> map = appConstant("subcategoryToTypeMap").as<Dictionary>();
    return map && hasType(map->objectForKey(decimalKey(subcategory)));
}

// ---- values read from the record ----

Value CreatureItem::creatureField(const char* key) const {
    if (const Dictionary* values = creature_.ptr<Dictionary>()) return values->objectForKey(key);
    if (const Object* record = creature_.object()) return valueForKey(*record, key);
    return {};
}

int32_t CreatureItem::getPrimaryType() const {
    if (!isAnimal()) return subcategory_;
    Ref<Dictionary> map = appConstant("typeToSubcategoryMap").as<Dictionary>();
    if (!map || !types_ || types_->isEmpty()) return 0;
    return map->intForKey((*types_)[0]);
}

String CreatureItem::typeOfPartProducingItem() const {
    Ref<Array> producing = appConstant("partProducingItemTypes").as<Array>();
    if (!producing || !types_) return {};
    for (const Value& type : *types_) {
        if (producing->containsObject(type)) return type.stringValue();
    }
    return {};
}

int32_t CreatureItem::getPartForHabitat() const {
    const int32_t part = isHabitat() && info_ ? info_->intForKey("part") : 0;
    return part > 0 ? part : 0;
}

int32_t CreatureItem::getRepowerCost() const { return info_ ? info_->intForKey("repowerCost") : 0; }

int32_t CreatureItem::getRepowerFavorCost() const { return info_ ? info_->intForKey("repowerFavorCost") : 0; }

int32_t CreatureItem::getMaxPoweredCount() const {
    const int32_t count = info_ ? info_->intForKey("repowerCount") : 0;
    return count != 0 ? count : -1;
}

int32_t CreatureItem::getStorageLimit(int32_t storageType) const {
    Ref<Dictionary> capacity = info_ ? info_->objectForKey("capacity").as<Dictionary>() : Ref<Dictionary>();
    return capacity ? capacity->intForKey(decimalKey(storageType)) : 0;
}

Ref<Array> CreatureItem::getFormChangeLevels() const { return appConstant("formChangeLevels").as<Array>(); }

Ref<Array> CreatureItem::getMorphingLevels() const { return appConstant("morphingLevels").as<Array>(); }

String CreatureItem::description() const {
    return format("%@  ver:%d  stg:%d  mul:%f", ItemBase::description(), boardVersion_, metamorphosisStage_,
                  static_cast<double>(metamorphosisMultiplier_));
}

// ---- prices that grow with the number owned ----

String CreatureItem::itemSelector() const {
    if (isGemTree()) return "isGemTree";
    if (isFactory()) return "isFactory";
    if (isHabitat()) return "isHabitat";
    if (isRoost()) return "isRoost";
    if (isBreedingCave()) return "isBreedingCave";
    if (isMetamorphosisCave()) return "isMetamorphosisCave";
    if (isRegularCraftShop()) return "isRegularCraftShop";
    if (isTradeShop()) return "isTradeShop";
    if (isStorageCave()) return "isStorageCave";
    return {};
}

Ref<Dictionary> CreatureItem::itemCostSchedule() const {
    // The context's schedules, read by name: the game's context declares the per-board ones.
    auto schedule = [](const char* name) { return valueForKey(context(), name).as<Dictionary>(); };
    auto perBoard = [&](const char* name) {
        Ref<Dictionary> map = schedule(name);
        return map ? map->objectForKey(decimalKey(currentBoardVersion())).as<Dictionary>() : Ref<Dictionary>();
    };
    if (isRoost()) return perBoard("roostCostMap");
    if (isBreedingCave()) return perBoard("breedingCaveCostMap");
    if (isMetamorphosisCave()) return perBoard("metamorphosisCaveCostMap");
    if (isRegularCraftShop()) return schedule("craftShopCostArray");
    if (isTradeShop()) return schedule("tradeShopCostArray");
    if (isGemTree()) return schedule("gemTreeCostArray");
    return {};
}

Ref<Dictionary> CreatureItem::itemCostDictionary() const {
    Ref<Dictionary> schedule = itemCostSchedule();
    const String selector = itemSelector();
    if (!schedule || selector.isNil()) return {};
    const int64_t owned = ItemServices::instance().numItems(selector);
    return schedule->objectForKey(decimalKey(owned + 1)).as<Dictionary>();
}

int64_t CreatureItem::itemCoinCost() const {
    Ref<Dictionary> entry = itemCostDictionary();
    const int64_t scheduled = entry ? entry->longLongForKey("cost") : 0;
    return scheduled >= 1 ? scheduled : cost_;
}

int64_t CreatureItem::itemFavorCost() const {
    Ref<Dictionary> entry = itemCostDictionary();
    const int64_t scheduled = entry ? entry->longLongForKey("favorCost") : 0;
    return scheduled >= 1 ? scheduled : favorCost_;
}

int64_t CreatureItem::itemCost() const {
    Ref<Dictionary> entry = itemCostDictionary();
    const int64_t scheduledFavor = entry ? entry->longLongForKey("favorCost") : 0;
    if (scheduledFavor >= 1) return scheduledFavor;
    if (favorCost_ > 0) return favorCost_;
    const int64_t scheduledCost = entry ? entry->longLongForKey("cost") : 0;
    return scheduledCost >= 1 ? scheduledCost : cost_;
}

String CreatureItem::costLabel() const { return String(itemFavorCost() < 1 ? "coins_xsmall.png" : "gem_xsmall.png"); }

int64_t CreatureItem::getCostForAction(int32_t action) const {
    if (action == 2 || action == 7) return itemCoinCost();
    return action == 9 ? ItemBase::getCostForAction(action) : 0;
}

int64_t CreatureItem::getFavorCostForAction(int32_t action) const {
    return action == 2 || action == 7 || action == 9 ? itemFavorCost() : 0;
}

int32_t CreatureItem::discountPercentage() const {
    bool found = false;
    const int32_t stated = info_ ? info_->intForKey("discount", &found) : 0;
    if (found) return stated;
    const int64_t before = preSaleCost();
    if (before < 1) return 0;
    // Single precision, as the price tags were always computed.
    const float share = static_cast<float>(itemFavorCost()) / static_cast<float>(before);
    const auto percent = static_cast<int32_t>((1.0f - share) * 100.0f);
    return static_cast<int32_t>(std::floor(percent / 5.0)) * 5;
}

String CreatureItem::limitKey() const {
    if (isGemTree()) return "gemTreeLimit";
    if (isFactory()) return "farmLimitMap";
    if (isHabitat()) return "habitatLimitMap";
    if (isRoost()) return "roostLimit";
    if (isBreedingCave()) return "breedingCaveLimit";
    if (isMetamorphosisCave()) return "metamorphosisCaveLimit";
    if (isCraftShop() && !isAdventureBuilding()) return "craftShopLimit";
    if (isTradeShop()) return "tradeShopLimit";
    if (isStorageCave()) return "storageCaveLimit";
    return {};
}

// ---- experience split ----

namespace {
int32_t stageCount(const Ref<Array>& stages) { return stages ? static_cast<int32_t>(stages->count()) : 0; }
}  // namespace

int32_t CreatureItem::preparationExperience() const {
    const int32_t stages = stageCount(preparationStages_);
    return stages == 0 ? 0 : experience_ / (stages + 2);
}

int32_t CreatureItem::addToWorldExperience() const {
    if (stageCount(preparationStages_) > 0 || isConstructable()) return 0;
    return experience_;
}

Ref<Array> CreatureItem::netFinishExperience() const {
    const int32_t stages = stageCount(preparationStages_);
    if (stages == 0) return Array::with({Value(experience_)});
    const int32_t part = preparationExperience();
    return Array::with({Value(part), Value(part), Value(experience_ - (stages + 1) * part)});
}

bool CreatureItem::isStorable() const {
    if (ItemBase::isStorable()) return true;
    return isUserInTutorial() && homeBoardVersion() == 2 && hasFlag(0x8);
}
