// When a roost's egg, a metamorphosis, a trade or a foliage removal is due.

#include "base/PAL/MathUtil.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/CreatureItem.h"

using board_detail::appConstant;
using board_detail::now;

namespace cell_states {
bool itemIs(const CreatureCell& cell, bool (ItemBase::*kind)() const) {
    const ItemBase* item = cell.itemPointer();
    return item && (item->*kind)();
}

Ref<CreatureItem> heldCreature(const CreatureCell& cell) {
    Ref<CreatureItem> held = cast<CreatureItem>(cell.secondaryItem());
    return held && held->hasCreature() ? held : Ref<CreatureItem>();
}
}  // namespace cell_states

bool CreatureCell::canHatchEgg() const {
    if (!cell_states::itemIs(*this, &ItemBase::isRoost) || secondaryItemId() <= 0) return false;
    Ref<CreatureItem> egg = cell_states::heldCreature(*this);
    if (!egg) return false;
    return isFertilized() || int64_t{now()} >= int64_t{startTime()} + egg->getRoostMaturity();
}

int32_t CreatureCell::morphingMaturity() const {
    Ref<CreatureItem> held = cell_states::heldCreature(*this);
    Ref<CreatureItem> cave = cast<CreatureItem>(item());
    if (!held || !cave || !cave->isMetamorphosisCave()) return 0;
    return static_cast<int32_t>(cave->metamorphosisMultiplier() *
                                static_cast<float>(held->creatureValue("morphingMaturity")));
}

bool CreatureCell::canCollectMetamorphosis() const { return canCollectMetamorphosis(now()); }

bool CreatureCell::canCollectMetamorphosis(int32_t time) const {
    if (!cell_states::itemIs(*this, &ItemBase::isMetamorphosisCave) || secondaryItemId() <= 0 ||
        !cell_states::heldCreature(*this))
        return false;
    if (!citizens() || citizens()->isEmpty()) return false;
    return isFertilized() || int64_t{time} >= int64_t{startTime()} + morphingMaturity();
}

bool CreatureCell::canAddToTradingPost() const {
    return cell_states::itemIs(*this, &ItemBase::isTradeShop) && tradeId() < 1 && !isBeingBuilt();
}

bool CreatureCell::canCollectTrade() const { return canCollectTrade(now()); }

bool CreatureCell::canCollectTrade(int32_t time) const {
    if (!cell_states::itemIs(*this, &ItemBase::isTradeShop) || tradeId() <= 0) return false;
    if (isFertilized()) return true;
    Ref<Trade> trade = Trade::loadById(tradeId());
    return trade && int64_t{time} >= int64_t{startTime()} + trade->maturity();
}

int64_t CreatureCell::fertilizeTradeCost(int32_t time) const {
    Ref<Trade> trade = tradeId() > 0 ? Trade::loadById(tradeId()) : Ref<Trade>();
    if (!trade) return 0;
    if (!appConstant("isProratedFertilizeCost").boolValue()) return trade->fertilizeCost();
    return MathUtil::proratedFertilizeCost(trade->maturity(), static_cast<float>(trade->fertilizeCost()), startTime(),
                                           time, appConstant("proratedTimeInterval").intValue());
}

bool CreatureCell::canStartFoliageRemoval() const {
    return cell_states::itemIs(*this, &ItemBase::isFoliage) && startTime() == 0;
}

bool CreatureCell::canFertilizeFoliageRemoval(int32_t time) const {
    Ref<ItemBase> foliage = item();
    return foliage && foliage->isFoliage() && startTime() != 0 &&
           int64_t{time} < int64_t{startTime()} + foliage->maturity() && canFertilize();
}

bool CreatureCell::canCompleteFoliageRemoval(int32_t time) const {
    Ref<ItemBase> foliage = item();
    if (!foliage || !foliage->isFoliage() || startTime() == 0) return false;
    return isFertilized() || int64_t{time} >= int64_t{startTime()} + foliage->maturity();
}
