#include "vannic/framework/Items/ItemBase.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/DefinitionIndex.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

using namespace items_detail;

// Predicates are called by name: price schedules count the board's cells by one, and
// items are found by one.
BEGIN_METHODS(ItemBase)
METHOD("isAnimal", &ItemBase::isAnimal)
METHOD("isBuilding", &ItemBase::isBuilding)
METHOD("isHabitat", &ItemBase::isHabitat)
METHOD("isDecoration", &ItemBase::isDecoration)
METHOD("isStamp", &ItemBase::isStamp)
METHOD("isFarm", &ItemBase::isFarm)
METHOD("isFoliage", &ItemBase::isFoliage)
METHOD("isContract", &ItemBase::isContract)
METHOD("isCollection", &ItemBase::isCollection)
METHOD("isShop", &ItemBase::isShop)
METHOD("isFactory", static_cast<bool (ItemBase::*)() const>(&ItemBase::isFactory))
METHOD("isDoor", &ItemBase::isDoor)
METHOD("isBreedingCave", &ItemBase::isBreedingCave)
METHOD("isRoost", &ItemBase::isRoost)
METHOD("isMetamorphosisCave", &ItemBase::isMetamorphosisCave)
METHOD("isBoost", &ItemBase::isBoost)
METHOD("isGiftTree", &ItemBase::isGiftTree)
METHOD("isStorageCave", &ItemBase::isStorageCave)
METHOD("isAdventureBuilding", &ItemBase::isAdventureBuilding)
METHOD("isStageEventDisplay", &ItemBase::isStageEventDisplay)
METHOD("isCrop", &ItemBase::isCrop)
METHOD("isSuperFoodCrop", &ItemBase::isSuperFoodCrop)
METHOD("isCraftable", &ItemBase::isCraftable)
METHOD("isArena", &ItemBase::isArena)
METHOD("isHospital", &ItemBase::isHospital)
METHOD("isSilo", &ItemBase::isSilo)
METHOD("isFireCrucible", &ItemBase::isFireCrucible)
METHOD("isCraftShop", &ItemBase::isCraftShop)
METHOD("isTradeShop", &ItemBase::isTradeShop)
METHOD("isTournamentArena", &ItemBase::isTournamentArena)
METHOD("isRegularSilo", &ItemBase::isRegularSilo)
METHOD("isRegularCraftShop", &ItemBase::isRegularCraftShop)
METHOD("isFireMill", &ItemBase::isFireMill)
METHOD("isGemTree", &ItemBase::isGemTree)
METHOD("isArenaBuilding", &ItemBase::isArenaBuilding)
METHOD("isRewardAnimal", &ItemBase::isRewardAnimal)
METHOD("isFavorProducingItem", &ItemBase::isFavorProducingItem)
METHOD("canWater", &ItemBase::canWater)
METHOD("updatesFrame", &ItemBase::updatesFrame)
METHOD("isCurrentBoard", &ItemBase::isCurrentBoard)
METHOD("isPortal", &ItemBase::isPortal)
METHOD("isMine", &ItemBase::isMine)
METHOD("isConstructable", &ItemBase::isConstructable)
METHOD("isConstructablePart", &ItemBase::isConstructablePart)
METHOD("isPoweredBuilding", &ItemBase::isPoweredBuilding)
METHOD("isOnBoardItem", &ItemBase::isOnBoardItem)
CLASS_METHOD("isFactory:", static_cast<bool (*)(int32_t)>(&ItemBase::isFactory))
END_METHODS

// ---- finding definitions ----

namespace {
DefinitionIndex<ItemBase>& itemIndex() {
    thread_local DefinitionIndex<ItemBase> index;
    return index;
}

DefinitionIndex<ItemBase>& itemMapIndex() {
    thread_local DefinitionIndex<ItemBase> index;
    return index;
}
}  // namespace

Ref<ItemBase> ItemBase::loadById(int64_t itemId) {
    if (const DefinitionMap* map = ItemServices::instance().filledItemMap()) return itemMapIndex().load(*map, itemId);
    return itemIndex().load(context().heldItems(), itemId);
}

ItemBase* ItemBase::definitionById(int64_t itemId) {
    if (const DefinitionMap* map = ItemServices::instance().filledItemMap()) return itemMapIndex().find(*map, itemId);
    return itemIndex().find(context().heldItems(), itemId);
}

namespace {
// Every definition of the game context, in the dictionary's order.
template <class Visit>
void forEachItem(Visit&& visit) {
    Mutable<Dictionary> items = context().items();
    if (!items) return;
    for (const auto& entry : *items) {
        if (ItemBase* item = entry.value.ptr<ItemBase>()) visit(entry.key, *item);
    }
}

int compareInts(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

Ref<Array> ItemBase::loadItemsWithCategory(int32_t category, int32_t subcategory) {
    Ref<Array> found = Array::mutableArray();
    forEachItem([&](const Value&, ItemBase& item) {
        if (item.category() == category && (subcategory == 0 || item.subcategory() == subcategory)) found->addObject(Value(&item));
    });
    return found;
}

Ref<Array> ItemBase::loadItemsAtLevel(int32_t level) {
    Ref<Array> found = Array::mutableArray();
    forEachItem([&](const Value&, ItemBase& item) {
        if (item.minLevel() == level && item.favorCost() == 0 && isItemVisibleInMarket(item) && !item.isLoot())
            found->addObject(Value(&item));
    });
    return found;
}

int32_t ItemBase::unrotatedItemIdForItemId(int64_t itemId) {
    const ItemBase* item = definitionById(itemId);
    return item ? item->unrotatedItemId() : 0;
}

const Ref<Array>& ItemBase::rotationStrings() {
    static const Ref<Array> names = Array::with({"SW", "SE", "NE", "NW"});
    return names;
}

bool ItemBase::isItemVisibleInMarket(const ItemBase& item) {
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    return performSelector(market.get(), "isItemVisible:", {Value(const_cast<ItemBase*>(&item))}).boolValue();
}

// ---- ids, rotations and variations ----

String ItemBase::idString() const {
    if (idString_.isNil()) const_cast<ItemBase*>(this)->idString_ = format("%d", id_);
    return idString_;
}

String ItemBase::unrotatedItemIdString() const {
    if (unrotatedItemIdString_.isNil()) const_cast<ItemBase*>(this)->unrotatedItemIdString_ = format("%d", unrotatedItemId());
    return unrotatedItemIdString_;
}

int32_t ItemBase::unrotatedItemId() const {
    if (subgroup_ != 0) return subgroup_;
    if (group_ != 0) return group_;
    return id_;
}

int32_t ItemBase::rotation() const {
    for (int32_t r = 0; r < 4; ++r) {
        if (rotatedItemId(r) == id_) return r;
    }
    return 0;
}

Ref<Array> ItemBase::rotations() const {
    if (group_ == 0 || subgroup_ == 0) return {};
    Ref<Array> found = Array::mutableArray(4);
    forEachItem([&](const Value&, ItemBase& item) {
        if (item.group() == group_ && item.subgroup() == subgroup_) found->addObject(Value(&item));
    });
    found->sortUsingComparator([](const Value& a, const Value& b) { return a.ptr<ItemBase>()->compareById(*b.ptr<ItemBase>()); });
    return found;
}

bool ItemBase::isRotatable() const {
    if (isUserInTutorial()) return false;
    Ref<Array> all = rotations();
    return all && all->count() > 1;
}

Ref<ItemBase> ItemBase::rotatedItem() const {
    Ref<Array> all = rotations();
    if (!all) return {};
    for (size_t i = 0; i < all->count(); ++i) {
        if ((*all)[i].ptr<ItemBase>()->id() == id_) return (*all)[(i + 1) % all->count()].as<ItemBase>();
    }
    return {};
}

Ref<Array> ItemBase::variations() const {
    if (group_ == 0) return {};
    std::vector<std::pair<String, Ref<ItemBase>>> found;
    forEachItem([&](const Value& key, ItemBase& item) {
        if (item.group() == group_ && item.subgroup() == item.id()) found.emplace_back(key.stringValue(), Ref<ItemBase>(&item));
    });
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Ref<Array> list = Array::mutableArray(found.size());
    for (const auto& entry : found) list->addObject(Value(entry.second));
    return list;
}

bool ItemBase::hasVariations() const {
    Ref<Array> all = variations();
    return all && all->count() > 1;
}

bool ItemBase::isEqual(const Object* other) const {
    const auto* item = dynamic_cast<const ItemBase*>(other);
    return item && item->id() == id_;
}

int ItemBase::compareById(const ItemBase& other) const { return compareInts(id_, other.id()); }

// ---- unlocking ----

bool ItemBase::isUnlocked() const {
    UserInfoBase* p = player();
    if (!p) return minLevel_ <= 0;
    if (p->level() >= minLevel_) return true;
    return p->isItemUnlocked(Value(unrotatedItemIdString()));
}

bool ItemBase::isUnlockable() const {
    if (isUserInTutorial()) return false;
    return rewardType_ == 0 || rewardType_ == 9;
}

int32_t ItemBase::unlockFp() const { return isUnlockable() ? unlockFp_ : 0; }

void ItemBase::forceUnlock() const {
    if (UserInfoBase* p = player()) p->unlockItem(Value(format("%d", id_)));
}

bool ItemBase::tryUnlock() const {
    if (isUnlocked() || !isUnlockable()) return false;
    Ref<UserInfoBase> p = context().userInfo();
    if (!p) return false;
    const int64_t price = unlockFp();
    if (p->favorAmount() < price) return false;
    p->setFavorAmount(p->favorAmount() - price);
    p->setTotalSpentFavorPoints(p->totalSpentFavorPoints() + price);
    GameContextServices::instance().increaseAchievementRankIfNeeded(60);
    Ref<UnlockItemChangeEvent> event = make<UnlockItemChangeEvent>();
    event->time = context().now();
    event->itemId = id_;
    context().addChangeEvent(*event);
    forceUnlock();
    return true;
}

// ---- money and income ----

int64_t ItemBase::itemCost() const { return favorCost_ > 0 ? favorCost_ : cost_; }

String ItemBase::costLabel() const { return String(favorCost_ < 1 ? "coins_xsmall.png" : "gem_xsmall.png"); }

int64_t ItemBase::getCostForAction(int32_t action) const {
    if (action == 2 || action == 7) return cost_;
    if (action == 9) {
        const ItemBase* placed = definitionById(2);
        return placed ? placed->cost() : 0;
    }
    return 0;
}

int64_t ItemBase::getFavorCostForAction(int32_t action) const {
    return action == 2 || action == 7 || action == 9 ? favorCost_ : 0;
}

bool ItemBase::isGemTree() const { return isBuilding() && info_ && info_->intForKey("favor_income") > 0; }

float ItemBase::adjustedIncome() const {
    return isGemTree() ? static_cast<float>(info_->intForKey("favor_income")) : static_cast<float>(income_);
}

int64_t ItemBase::preSaleCost() const { return info_ ? info_->longLongForKey("preSaleCost") : 0; }

String ItemBase::productId() const { return info_ ? info_->stringForKey("product_id") : String(); }

bool ItemBase::isPack() const { return info_ && info_->containsKey("pack"); }

bool ItemBase::isBundleItem() const { return info_ && info_->containsKey("bundleItem"); }

Ref<Dictionary> ItemBase::bundleItemDict() const { return isBundleItem() ? info_->dictionaryForKey("bundleItem") : Ref<Dictionary>(); }

Ref<Array> ItemBase::bundleItemLootIds() const {
    Ref<Dictionary> bundle = bundleItemDict();
    return bundle ? bundle->arrayForKey("lootIds") : Ref<Array>();
}

Ref<Array> ItemBase::tutorialImages() const { return info_ ? info_->arrayForKey("tutorial") : Ref<Array>(); }

Ref<Array> ItemBase::tutorialInfo() const { return info_ ? info_->arrayForKey("tutorialInfo") : Ref<Array>(); }

String ItemBase::getPackString(int32_t count) const { return isAnimal() ? name_ : format("x%d", count); }

int64_t ItemBase::numInStorage() const { return ItemServices::instance().numberOfItemsInStorage(unrotatedItemId()); }

Mutable<Dictionary> ItemBase::parts() const {
    const int32_t unrotated = unrotatedItemId();
    if (unrotated == id_) return parts_;
    // The unrotated definition's own field: rotated sets share one list of parts.
    const ItemBase* unrotatedItem = definitionById(unrotated);
    return unrotatedItem ? unrotatedItem->parts_ : Mutable<Dictionary>();
}

bool ItemBase::isConstructable() const {
    Mutable<Dictionary> list = parts();
    return list && !list->isEmpty();
}

String ItemBase::marketThumbnailImageUrl() const { return ItemServices::instance().itemThumbnailImageUrl(imagePath_); }

// ---- experience split ----

namespace {
int32_t stageCount(const Ref<Array>& stages) { return stages ? static_cast<int32_t>(stages->count()) : 0; }
}  // namespace

int32_t ItemBase::preprocessingStageCount() const {
    int32_t count = 0;
    if (!preparationStages_) return 0;
    for (const Value& stage : *preparationStages_) {
        const Dictionary* entry = stage.ptr<Dictionary>();
        if (!entry || !entry->boolForKey("postPreparation")) ++count;
    }
    return count;
}

int32_t ItemBase::preparationExperience() const {
    const int32_t stages = stageCount(preparationStages_);
    return stages == 0 ? 0 : experience_ / (stages + 1);
}

int32_t ItemBase::addToWorldExperience() const {
    if (stageCount(preparationStages_) > 0) return preparationExperience();
    if (isConstructable()) return 0;
    return experience_;
}

Ref<Array> ItemBase::netFinishExperience() const {
    const int32_t stages = stageCount(preparationStages_);
    if (stages == 0) return Array::with({Value(experience_)});
    return Array::with({Value(experience_ - stages * preparationExperience())});
}

// ---- upgrade chains ----

Ref<ItemBase> ItemBase::upgradedItem() const { return ItemUpgradeHelper::instance().upgradedItem(id_); }

Ref<ItemBase> ItemBase::baseItem() const { return ItemUpgradeHelper::instance().baseItem(unrotatedItemId()); }

Ref<ItemBase> ItemBase::upgradeChainBaseItem() const {
    Ref<ItemBase> current(const_cast<ItemBase*>(this));
    // Server data can make a loop; each definition is visited once.
    std::unordered_set<int32_t> seen{unrotatedItemId()};
    while (Ref<ItemBase> base = current->baseItem()) {
        if (!seen.insert(base->unrotatedItemId()).second) break;
        current = base;
    }
    return current;
}

int32_t ItemBase::itemLevel() const { return ItemUpgradeHelper::instance().itemLevel(unrotatedItemId()); }

int32_t ItemBase::baseItemLevel() const { return ItemUpgradeHelper::instance().baseItemLevel(unrotatedItemId()); }

bool ItemBase::isUpgradable() const {
    Ref<ItemBase> next = upgradedItem();
    return next && next->isUnlocked();
}

// ---- presentation ----

namespace {
int32_t worldPointDenominator(int32_t side) { return side >= 1 && side <= 120 ? 120 / side : 1; }
}  // namespace

int32_t ItemBase::getXWorldPointDenominator() const { return worldPointDenominator(width_); }

int32_t ItemBase::getZWorldPointDenominator() const { return worldPointDenominator(height_); }

Vertex ItemBase::offset() const {
    if (!offsetRead_) {
        if (itemView_) offset_ = Vertex{itemView_->floatForKey("offsetX"), itemView_->floatForKey("offsetY"), itemView_->floatForKey("offsetZ")};
        offsetRead_ = true;
    }
    return offset_;
}

float ItemBase::offsetDetail() const { return itemView_ ? itemView_->floatForKey("offsetDetail") : 0.0f; }

float ItemBase::offsetConfirm() const { return itemView_ ? itemView_->floatForKey("offsetConfirm") : 0.0f; }

bool ItemBase::ownsTexture() const { return itemView_ && itemView_->boolForKey("ownsTexture"); }

Ref<Array> ItemBase::maturityStrings() const { return maturityStrings(maturity_); }

Ref<Array> ItemBase::maturityStrings(int64_t seconds) { return StringFormats::maturityStrings(seconds); }

String ItemBase::timeLeft() const {
    const int64_t left = static_cast<int64_t>(expiryTime_) - context().now();
    if (left < 1) return {};
    int64_t count = left;
    const char* one = "S_BASE_SEC";
    const char* many = "S_BASE_SECS";
    if (left > 86399) {
        count = (left + 86399) / 86400;
        one = "S_BASE_DAY", many = "S_BASE_DAYS";
    } else if (left > 3599) {
        count = (left + 3599) / 3600;
        one = "S_BASE_HOUR", many = "S_BASE_HOURS";
    } else if (left > 59) {
        count = (left + 59) / 60;
        one = "S_BASE_MIN", many = "S_BASE_MINS";
    }
    const String unit = localized(count == 1 ? one : many);
    return format(localized("S_BASE_TIME_LEFT").c_str(), static_cast<unsigned>(count), unit);
}

namespace {
// A side's whole grid units and its fraction in hundredths without trailing zeros
// (a half is 5, a quarter 25).
std::pair<int32_t, int32_t> sideParts(int32_t side) {
    const auto whole = static_cast<int32_t>(side / 120.0);
    auto fraction = static_cast<int32_t>((side % 120) * 100 / 120.0);
    while (fraction != 0 && fraction % 10 == 0) fraction /= 10;
    return {whole, fraction};
}
}  // namespace

String ItemBase::cursorKey() const {
    if (!cursorKey_.isNil()) return cursorKey_;
    auto [wholeWidth, widthFraction] = sideParts(width_);
    auto [wholeHeight, heightFraction] = sideParts(height_);
    if (id_ == 2) wholeWidth = wholeHeight = 1, widthFraction = heightFraction = 0;
    if (widthFraction == 0 && heightFraction == 0) {
        cursorKey_ = format(localized("S_BASE_ONE_BY_ONE").c_str(), wholeWidth, wholeHeight);
    } else if (widthFraction == 0) {
        cursorKey_ = format(localized("S_BASE_ONE_BY_TWO").c_str(), wholeWidth, wholeHeight, heightFraction);
    } else if (heightFraction == 0) {
        cursorKey_ = format(localized("S_BASE_TWO_BY_ONE").c_str(), wholeWidth, widthFraction, wholeHeight);
    } else {
        cursorKey_ = format(localized("S_BASE_TWO_BY_TWO").c_str(), wholeWidth, widthFraction, wholeHeight, heightFraction);
    }
    return cursorKey_;
}

String ItemBase::sizeString() const {
    auto side = [](int32_t length) { return length < 120 ? String("_5") : format("%d", length / 120); };
    return format(localized("S_BASE_OBJ_BY_OBJ").c_str(), side(width_), side(height_));
}

String ItemBase::description() const { return format("Item %d: %@", id_, name_); }

// ---- ordering ----

int ItemBase::compareByItemDisplayOrder(const ItemBase& other) const {
    return compareDisplayOrderKeys(displayOrderKey(), other.displayOrderKey(), DisplayOrderRules::current());
}

ItemBase::DisplayOrderRules ItemBase::DisplayOrderRules::current() {
    const int64_t level = playerLevel();
    return {level, appConstant("moveCurrentLevelItemsToTheFront").boolValue() &&
                       level >= appConstant("minLevelToMoveItemsToTheFront").longLongValue()};
}

ItemBase::DisplayOrderKey ItemBase::displayOrderKey() const { return {minLevel_, isUnlocked(), moveToFront_, displayOrder_}; }

int ItemBase::compareDisplayOrderKeys(const DisplayOrderKey& a, const DisplayOrderKey& b, const DisplayOrderRules& rules) {
    if (a.minLevel > rules.level && b.minLevel > rules.level && a.unlocked != b.unlocked) return a.unlocked ? -1 : 1;
    if (rules.currentLevelFirst && a.moveToFront != b.moveToFront) return a.moveToFront ? -1 : 1;
    return compareInts(a.displayOrder, b.displayOrder);
}

// ---- flags ----

bool ItemBase::isStorable() const { return hasFlag(0x8) && !isUserInTutorial(); }

// ---- texture names ----

const Ref<Array>& ItemBase::textureNames() const {
    if (textureNames_) return textureNames_;
    Ref<Array> names = Array::mutableArray();
    auto add = [&](const Value& name) {
        const String text = name.string();
        if (!text.isNil() && text != "empty") names->addObject(Value(text));
    };
    if (itemView_) {
        for (const char* list : {"textures", "haloTextures"}) {
            if (Ref<Array> entries = itemView_->objectForKey(list).as<Array>()) {
                for (const Value& entry : *entries) add(entry);
            }
        }
        for (const char* key : {"groundTexture", "seedGroundTexture", "witheredTexture", "witheredHaloTexture"}) add(itemView_->objectForKey(key));
    }
    textureNames_ = names;
    return textureNames_;
}

const Value* ItemBase::begin() const { return textureNames()->begin(); }

const Value* ItemBase::end() const { return textureNames()->end(); }
