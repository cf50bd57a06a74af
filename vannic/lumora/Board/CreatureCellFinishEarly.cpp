// The creature cell's processes that can be finished early: eggs in roosts, breedings,
// factory contracts and metamorphoses.

#include <cmath>

#include "base/PAL/MathUtil.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/CreatureItem.h"

using board_detail::appConstant;

namespace {
const CreatureItem* kindOf(const CreatureCell& cell) { return dynamic_cast<const CreatureItem*>(cell.itemPointer()); }

Ref<CreatureItem> heldCreature(const CellBase& cell) {
    Ref<CreatureItem> held = cast<CreatureItem>(cell.secondaryItem());
    return held && held->hasCreature() ? held : Ref<CreatureItem>();
}

bool ripe(int32_t time, int32_t startTime, int64_t maturity) {
    return static_cast<int64_t>(time) >= static_cast<int64_t>(startTime) + maturity;
}
}  // namespace

bool CreatureCell::canHatchEgg() const {
    const CreatureItem* item = kindOf(*this);
    Ref<CreatureItem> held = heldCreature(*this);
    if (!item || !item->isRoost() || secondaryItemId() <= 0 || !held) return false;
    return isFertilized() || ripe(board_detail::now(), startTime(), held->getRoostMaturity());
}

bool CreatureCell::isMorphing() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isMetamorphosisCave() && secondaryItemId() > 0;
}

int32_t CreatureCell::morphingMaturity() const {
    const CreatureItem* item = kindOf(*this);
    Ref<CreatureItem> held = heldCreature(*this);
    if (!item || !item->isMetamorphosisCave() || !held) return 0;
    return static_cast<int32_t>(item->metamorphosisMultiplier() * held->creatureValue("morphingMaturity"));
}

bool CreatureCell::canCollectMetamorphosis() const { return canCollectMetamorphosis(board_detail::now()); }

bool CreatureCell::canCollectMetamorphosis(int32_t time) const {
    if (!isMorphing() || !heldCreature(*this) || !citizens() || citizens()->isEmpty()) return false;
    return isFertilized() || ripe(time, startTime(), morphingMaturity());
}

bool CreatureCell::canFertilizeContract() const {
    const CreatureItem* item = kindOf(*this);
    if (!item) return false;
    if (item->isRoost()) return !canHatchEgg();
    if (item->isBreedingCave()) return !canCollectBreeding();
    if (item->isFactory()) return !canHarvestContract();
    return false;
}

int64_t CreatureCell::fertilizeMetamorphosisCost(int32_t time) const {
    Ref<CreatureItem> held = heldCreature(*this);
    if (secondaryItemId() <= 0 || !held) return 0;
    const CreatureItem* item = kindOf(*this);
    double base = held->creatureValue("morphingInstantCompleteCost");
    if (item && item->isMetamorphosisCave()) base = std::trunc(base * item->metamorphosisMultiplier());
    if (!appConstant("isProratedFertilizeCost").boolValue()) return static_cast<int64_t>(base);
    return MathUtil::proratedFertilizeCost(morphingMaturity(), static_cast<float>(base), startTime(), time,
                                           appConstant("proratedTimeInterval").intValue());
}
