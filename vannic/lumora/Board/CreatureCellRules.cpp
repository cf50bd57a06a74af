// The genre's rules for its kinds of buildings: power, death, harvests, roosts, caves, the
// hospital, the arena, the trading post, what is ready to collect, how long a product takes,
// the price of finishing it early and foliage removal.

#include <algorithm>
#include <cmath>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/UserInfo.h"

using board_detail::appConstant;
using board_detail::decimalKey;
using board_detail::now;

namespace {
bool genreProrates() { return appConstant("isProratedFertilizeCost").boolValue(); }
int32_t proratedTimeInterval() { return appConstant("proratedTimeInterval").intValue(); }

const CreatureItem* kindOf(const CellBase& cell) { return dynamic_cast<const CreatureItem*>(cell.itemPointer()); }

// The held egg, child or creature item, when it has a creature definition.
Ref<CreatureItem> heldCreature(const CellBase& cell) {
    Ref<CreatureItem> held = cast<CreatureItem>(cell.secondaryItem());
    return held && held->hasCreature() ? held : Ref<CreatureItem>();
}

bool ripe(int32_t time, int32_t startTime, int64_t maturity) {
    return static_cast<int64_t>(time) >= static_cast<int64_t>(startTime) + maturity;
}
}  // namespace

// Whether the game screen is placing a citizen: taps on cells then place, not harvest. A
// screen not made yet places nothing (asked in the frame pass, so it is not made here).
static bool placingCitizen() {
    static const String name("GameViewController");
    Ref<Object> gameScreen = CallCenter::currentInstanceOfViewController(name);
    return gameScreen && performSelector(gameScreen.get(), "placingCitizen").boolValue();
}

// ---- power ----

double CreatureCell::poweredTimeRemaining() const {
    const CreatureItem* item = kindOf(*this);
    if (poweredTime_ < 1 || !item) return 0;
    const int32_t repowerSpan = item->info() ? item->info()->intForKey("repowerSpan") : 0;
    const double span = repowerSpan != 0 ? repowerSpan : item->lifespan();
    return std::max(0.0, span + poweredTime_ - now());
}

// ---- death and harvests ----

bool CreatureCell::isDead() const {
    const CreatureItem* item = kindOf(*this);
    if (item && item->isGemTree() && creationTime_ >= 1)
        return static_cast<int64_t>(startTime()) >= static_cast<int64_t>(creationTime_) + item->lifespan();
    const int32_t worldEvent = item && item->info() ? item->info()->intForKey("activeWorldEvent") : 0;
    if (worldEvent >= 1) {
        Ref<Object> events = ClassFactory::instance().objectWithName("WorldEventProtocol");
        if (!performSelector(events.get(), "isActiveWorldEvent:", {Value(worldEvent)}).boolValue()) return true;
    }
    return CellBase::isDead();
}

bool CreatureCell::canHarvest() const {
    const CreatureItem* item = kindOf(*this);
    bool ready;
    if (item && item->isHabitat()) {
        ready = isWatered() || (storedIncome_ && storedIncome_->intForKey("amount") >= 1) ||
                (citizens_ && !citizens_->isEmpty());
    } else if (item && item->isGiftTree() && !ItemBase::loadById(item->harvestedItemId())) {
        ready = false;
    } else {
        const int32_t maturity = item ? item->maturity() : 0;
        if (maturity < 1) ready = isWatered();
        else ready = (startTime() >= 1 && ripe(now(), startTime(), maturity)) || isFertilized();
    }
    // The vetoes are asked last: the frame pass asks every cell.
    return ready && BoardServices::instance().harvestAllowedForCell(*this) && !placingCitizen() && !isDead();
}

bool CreatureCell::flagIsSet(int32_t flag) const {
    if (flag == kNotStored && board_detail::context().isCurrentBoardForeign()) {
        const ItemBase* item = itemPointer();
        if (item && item->lifespan() == 0) return false;
    }
    return CellBase::flagIsSet(flag);
}

bool CreatureCell::canHarvestContract() const {
    const CreatureItem* item = kindOf(*this);
    const bool ready = (item && item->isFactory() && isFertilized() && secondaryItemId() > 0) ||
                       CellBase::canHarvestContract();
    return ready && !placingCitizen();
}

bool CreatureCell::canFeed() const {
    const ItemBase* item = itemPointer();
    return item && item->isAnimal() && startTime() == 0 && !isUnderConstruction() && !isInPreparation() &&
           !isBeingAdded();
}

bool CreatureCell::isWaterable() const {
    if (isUnderConstruction() || isInPreparation() || isBeingAdded() || isBeingBuilt()) return false;
    if (!citizens_ || citizens_->isEmpty()) return false;
    const ItemBase* item = itemPointer();
    if (item && (item->isGiftTree() || item->isGemTree() || item->isFavorProducingItem())) return false;
    return CellBase::isWaterable();
}

bool CreatureCell::canMove() const {
    const ItemBase* item = itemPointer();
    return item && item->isMovable();
}

bool CreatureCell::canTransitionToItemId(int32_t itemId) const {
    if (itemId == this->itemId()) return false;
    Ref<ItemBase> target = ItemBase::loadById(itemId);
    const ItemBase* item = itemPointer();
    return target && item && item->unrotatedItemId() == target->requirementItemId();
}

bool CreatureCell::canShowMarket() const {
    if (!isReady()) return false;
    const ItemBase* item = itemPointer();
    if (item && item->isFactory() && secondaryItemId() == 0) return true;
    if (canStartCraft()) return true;
    return item && item->isGemTree();
}

bool CreatureCell::canStore() const {
    const auto* item = dynamic_cast<const Item*>(itemPointer());
    return CellBase::canStore() && !(item && item->isGMDHabitat());
}

bool CreatureCell::canSell() const {
    const auto* item = dynamic_cast<const Item*>(itemPointer());
    return CellBase::canSell() && !(item && item->isGMDHabitat());
}

// ---- roosts and breeding caves ----

bool CreatureCell::canHatchEgg() const {
    const CreatureItem* item = kindOf(*this);
    Ref<CreatureItem> egg = heldCreature(*this);
    if (!item || !item->isRoost() || secondaryItemId() <= 0 || !egg) return false;
    return isFertilized() || ripe(now(), startTime(), egg->getRoostMaturity());
}

bool CreatureCell::isRoostNursing() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isRoost() && secondaryItemId() > 0 && secondaryItem() && !canHatchEgg();
}

bool CreatureCell::hasStartedBreeding() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isBreedingCave() && citizens_ && !citizens_->isEmpty();
}

bool CreatureCell::hasGestation() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isBreedingCave() && secondaryItemId() > 0;
}

float CreatureCell::getCreatureMaturityBaseCompleteCostRegardingBreedingCave() const {
    const CreatureItem* item = kindOf(*this);
    Ref<CreatureItem> held = heldCreature(*this);
    if (!item || !item->isBreedingCave() || !held) return 0;
    const double discount = item->info() ? item->info()->floatForKey("discount") : 0;
    return static_cast<float>((1.0 - discount) * held->getBreedingCompleteCost());
}

// ---- metamorphosis caves ----

bool CreatureCell::canAddToNextStageMetamorphosisCave(const CreatureCell* from) const {
    const CreatureItem* item = kindOf(*this);
    if (!item || !item->isMetamorphosisCave() || secondaryItemId() > 0 || isBeingBuilt() ||
        item->metamorphosisStage() <= 0 || !from)
        return false;
    const CreatureItem* fromItem = kindOf(*from);
    return fromItem && fromItem->isMetamorphosisCave() && from->secondaryItemId() > 0 &&
           fromItem->metamorphosisStage() + 1 == item->metamorphosisStage();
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

bool CreatureCell::canCollectMetamorphosis() const { return canCollectMetamorphosis(now()); }

bool CreatureCell::canCollectMetamorphosis(int32_t time) const {
    if (!isMorphing() || !heldCreature(*this) || !citizens_ || citizens_->isEmpty()) return false;
    return isFertilized() || ripe(time, startTime(), morphingMaturity());
}

// ---- hospital, adventure, arena, trading post ----

bool CreatureCell::canAddToHospital() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isHospital() && secondaryItemId() < 1 && !isBeingBuilt();
}

bool CreatureCell::isInHospital() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isHospital() && secondaryItemId() > 0;
}

bool CreatureCell::isAdventuring() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isAdventureBuilding() && (craftId() >= 0 || secondaryItemId() > 0);
}

bool CreatureCell::canShowArena() const { return canShowArena(now()); }

bool CreatureCell::canAddToTradingPost() const {
    const CreatureItem* item = kindOf(*this);
    return item && item->isTradeShop() && tradeId_ < 1 && !isBeingBuilt();
}

bool CreatureCell::canCollectTrade() const { return canCollectTrade(now()); }

bool CreatureCell::canCollectTrade(int32_t time) const {
    const CreatureItem* item = kindOf(*this);
    if (!item || !item->isTradeShop() || tradeId_ <= 0) return false;
    if (isFertilized()) return true;
    Ref<Trade> trade = Trade::loadById(tradeId_);
    return trade && ripe(time, startTime(), trade->maturity());
}

// ---- collecting and maturity ----

bool CreatureCell::canCollect() const {
    const CreatureItem* item = kindOf(*this);
    if (!item) return canHarvest();
    if (item->isRoost()) return canHatchEgg();
    if (item->isBreedingCave()) return canCollectBreeding();
    if (item->isMetamorphosisCave()) return canCollectMetamorphosis();
    if (item->isHabitat()) return CreatureBoardManager::instance().canClickCollectIncomeFromHabitat(this, false);
    if (item->isFactory()) return canHarvestContract();
    if (item->isCraftShop()) return canHarvestCraft() || canCollectCraft();
    if (item->isTradeShop()) return canCollectTrade();
    return canHarvest();
}

int64_t CreatureCell::getMaturityTime() const {
    const CreatureItem* item = kindOf(*this);
    if (!item) return 0;
    Ref<CreatureItem> held = heldCreature(*this);
    if (item->isBreedingCave()) return held ? getCreatureMaturityRegardingBreedingCave() : 0;
    if (item->isRoost()) {
        Ref<CreatureItem> egg = cast<CreatureItem>(secondaryItem());
        return egg ? egg->getRoostMaturity() : 0;
    }
    if (item->isMetamorphosisCave()) return held ? morphingMaturity() : 0;
    if (item->isGemTree() || item->isGiftTree()) return item->maturity();
    if (item->isFactory()) {
        Ref<ItemBase> product = secondaryItemId() >= 1 ? secondaryItem() : Ref<ItemBase>();
        return product ? product->maturity() : 0;
    }
    if (item->isCraftShop()) {
        Ref<Dictionary> crafts = board_detail::context().crafts();
        Ref<CraftBase> craft = crafts ? crafts->objectForKey(decimalKey(craftId())).as<CraftBase>() : Ref<CraftBase>();
        return craft ? craft->maturity() : 0;
    }
    if (item->isTradeShop()) {
        Ref<Trade> trade = Trade::loadById(tradeId_);
        return trade ? trade->maturity() : 0;
    }
    if (item->isHospital()) {
        auto* player = dynamic_cast<UserInfo*>(board_detail::player());
        return held && player ? player->limitAtCurrentLevel(String("hospitalDurationScheduleMap")) : 0;
    }
    if (item->isArenaBuilding()) return appConstant("arenaCooldownTime").intValue();
    return 0;
}

// ---- finishing early ----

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
    if (!genreProrates()) return static_cast<int64_t>(base);
    return MathUtil::proratedFertilizeCost(morphingMaturity(), static_cast<float>(base), startTime(), time,
                                           proratedTimeInterval());
}

int64_t CreatureCell::fertilizeTradeCost(int32_t time) const {
    Ref<Trade> trade = tradeId_ > 0 ? Trade::loadById(tradeId_) : Ref<Trade>();
    if (!trade) return 0;
    if (!genreProrates()) return trade->fertilizeCost();
    return MathUtil::proratedFertilizeCost(trade->maturity(), static_cast<float>(trade->fertilizeCost()), startTime(),
                                           time, proratedTimeInterval());
}

// ---- foliage removal ----

bool CreatureCell::canStartFoliageRemoval() const {
    const ItemBase* item = itemPointer();
    return item && item->isFoliage() && startTime() == 0;
}

bool CreatureCell::canFertilizeFoliageRemoval(int32_t time) const {
    const ItemBase* item = itemPointer();
    return startTime() != 0 && item && !ripe(time, startTime(), item->maturity()) && canFertilize() && item->isFoliage();
}

bool CreatureCell::canCompleteFoliageRemoval(int32_t time) const {
    if (placingCitizen()) return false;
    const ItemBase* item = itemPointer();
    return item && item->isFoliage() && startTime() != 0 && (ripe(time, startTime(), item->maturity()) || isFertilized());
}

// ---- citizens ----

bool CreatureCell::citizenInCustomAction() const {
    if (!citizens_ || citizens_->isEmpty()) return false;
    Ref<BoardBase> board = BoardBase::currentBoard();
    auto citizen = board ? cast<CreatureCitizen>(board->findCitizen(citizens_->firstObject().intValue()))
                         : Ref<CreatureCitizen>();
    return citizen && citizen->customState() > 0;
}
