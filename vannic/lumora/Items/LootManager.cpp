#include "vannic/lumora/Items/LootManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/Items/CreatureItem.h"

using items_detail::currentBoardVersion;
using items_detail::isUserInTutorial;

namespace {
Value sharedService() { return Value(&LootManager::instance()); }
}  // namespace

BEGIN_METHODS(LootManager)
CLASS_METHOD("instance", &sharedService)
END_METHODS

LootManager& LootManager::instance() {
    if (!dynamic_cast<LootManager*>(SingletonSlot<LootManagerBase>::existing()))
        SingletonSlot<LootManagerBase>::install(make<LootManager>());
    return static_cast<LootManager&>(*SingletonSlot<LootManagerBase>::existing());
}

namespace {
Ref<CreatureItem> creatureItem(int64_t itemId) { return cast<CreatureItem>(ItemBase::loadById(itemId)); }

// What a secondary item (a creature, an egg, a crop) takes on this cell's building.
int64_t creatureTime(const CreatureItem& secondary, const CellFacts& cell) {
    Ref<CreatureItem> building = creatureItem(cell.itemId);
    if (building && building->isRoost()) return secondary.getRoostMaturity();
    if (building && building->isMetamorphosisCave()) return secondary.creatureValue("morphingMaturity");
    return secondary.getBreedingMaturity();
}

// The seconds the action on the cell took, for rate tables.
double rateDuration(const CellFacts& cell) {
    if (Ref<CreatureItem> secondary = creatureItem(cell.secondaryItemId)) {
        return static_cast<double>(secondary->hasCreature() ? creatureTime(*secondary, cell) : secondary->maturity());
    }
    if (cell.craftId == 0) return 0;
    Ref<CraftBase> craft = CraftBase::loadById(cell.craftId);
    return craft ? craft->maturity() : 0;
}

// The duration the "timeRemaining" condition compares.
int64_t remainingDuration(const CellFacts& cell) {
    Ref<CreatureItem> secondary = creatureItem(cell.secondaryItemId);
    if (secondary && secondary->hasCreature()) {
        if (!cell.isFertilized) return secondary->creatureValue("breedingMaturity");
        return creatureTime(*secondary, cell) + int64_t{cell.startTime} - cell.fertilizedTime;
    }
    const int64_t maturity = secondary ? secondary->maturity() : 0;
    return cell.isFertilized ? int64_t{cell.startTime} + maturity - cell.fertilizedTime : maturity;
}

bool cellFactsAt(Object* cell, CellFacts& facts) { return cell && ItemServices::instance().cellFacts(*cell, facts); }

bool isActiveWorldEvent(int32_t eventId) {
    Ref<Object> worldEvents = ClassFactory::instance().objectWithName("WorldEventProtocol");
    return performSelector(worldEvents.get(), "isActiveWorldEvent:", {Value(eventId)}).boolValue();
}
}  // namespace

void LootManager::selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change) {
    const Dictionary* rate = change && loot.info() ? loot.info()->firstObject().ptr<Dictionary>() : nullptr;
    if (!rate || !rate->containsKey("rate")) {
        LootManagerBase::selectLoot(loot, hashString, outLoots, change);
        return;
    }
    const int32_t total = lootTotalFrequency();
    const int32_t roll = rollNumber(format("%@%d", hashString, loot.id())) % total;
    const double perSecond = rate->doubleForKey("rate") / 3600;

    double duration = 0;
    CellFacts cell;
    if (cellFactsAt(cellForChangeEvent(change).get(), cell)) {
        duration = rateDuration(cell);
        // The time that finishing early skipped counts, weighted.
        if (cell.isFertilized) duration += (duration + cell.startTime - cell.fertilizedTime) * rate->doubleForKey("fertilizedMultiplier");
    }
    double expected = perSecond * duration + rate->doubleForKey("frequency") / total;
    if (!(expected > 0)) expected = 0;
    const double whole = std::floor(expected);
    int64_t count = static_cast<int64_t>(whole);
    if (roll < static_cast<int32_t>((expected - whole) * total)) ++count;
    if (count > 0) addLoot(outLoots, rate->intForKey("itemId"), count);
}

void LootManager::selectLootForIds(const Dictionary* lootIds, const String& hashString, Dictionary& outLoots) {
    if (!lootIds) return;
    // Ascending table id: the roll numbers must not depend on how the dictionary was built.
    std::vector<std::pair<Value, int32_t>> tables;
    for (const auto& entry : *lootIds) tables.emplace_back(entry.key, entry.value.intValue());
    std::stable_sort(tables.begin(), tables.end(),
                     [](const auto& a, const auto& b) { return a.first.longLongValue() < b.first.longLongValue(); });
    int32_t index = 0;
    for (const auto& [lootId, count] : tables) {
        Ref<Loot> loot = lootNamed(lootId);
        if (!loot) continue;
        const int32_t rolls = std::max(1, count);
        for (int32_t j = 0; j < rolls; ++j) selectLoot(*loot, format("%@%d", hashString, index + j), outLoots, nullptr);
        index += rolls;
    }
}

bool LootManager::checkItemLootCondition(const ItemLoot& rule, const Dictionary* change, const String& action) {
    if (rule.activeWorldEventId() != 0 && !isActiveWorldEvent(rule.activeWorldEventId())) return false;
    return LootManagerBase::checkItemLootCondition(rule, change, action);
}

bool LootManager::checkLootConditionForKey(const String& key, const Value& value, const Dictionary* change) {
    if (key == "boardVersion") return value.intValue() == currentBoardVersion();
    if (key == "action" && value.stringValue() == "mcfctcce") {
        auto* move = change ? change->objectForKey("ce").ptr<MoveCitizenFromCellToCellChangeEvent>() : nullptr;
        if (move) {
            Ref<CreatureItem> building = creatureItem(move->itemId);
            return change->stringForKey("action") == "mcfctcce" && building && (building->isRoost() || building->isMetamorphosisCave());
        }
    }
    if (key == "isFertilized" || key == "timeRemaining") {
        CellFacts cell;
        const bool found = change && cellFactsAt(ItemServices::instance().cellAtServerPoint(change->intForKey("x"), change->intForKey("z")).get(), cell);
        if (key == "isFertilized") {
            const int32_t wanted = value.intValue();
            const bool fertilized = found && cell.isFertilized;
            return (wanted == 1 && fertilized) || (wanted == 2 && !fertilized);
        }
        const String hours = value.stringValue();
        const size_t colon = hours.view().find(':');
        const int64_t from = hours.intValue();
        const int64_t to = colon == std::string_view::npos ? 0 : hours.substring(colon + 1).intValue();
        const int64_t duration = found ? remainingDuration(cell) : 0;
        return from * 3600 <= duration && duration < to * 3600;
    }
    if (key == "activeWorldEventId") return value.intValue() != 0 && isActiveWorldEvent(value.intValue());
    return LootManagerBase::checkLootConditionForKey(key, value, change);
}

void LootManager::rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) {
        LOG_DIAG("LootManager: dropped item %d has no definition; nothing granted", itemId);
        return;
    }
    ItemServices& services = ItemServices::instance();
    const int64_t granted = services.quantityWithMaterialLimit(quantity, *item);
    if (granted < 1 || isUserInTutorial()) return;
    if (item->rewardType() == 0 || item->rewardType() == 21) {
        Ref<Object> gameScreen = CallCenter::getInstanceOfViewController("GameViewController");
        performSelector(gameScreen.get(), "toggleRewardView:WithQuantity:", {Value(itemId), Value(static_cast<long long>(granted))});
        services.storeItem(itemId, granted, true);
        services.gainItem(*item, granted);
        return;
    }
    LootManagerBase::rewardLootItem(itemId, granted, rect, change);
}
