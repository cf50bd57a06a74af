#include "vannic/lumora/Board/CreatureCell.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::now;

DEFINE_CLASS(CreatureCell)

namespace {
bool userCitizenEnabled() { return appConstant("userCitizenEnabled").boolValue(); }
bool proratedFertilizeCost() { return appConstant("isProratedFertilizeCost").boolValue(); }

Ref<CreatureItem> creatureItem(const Ref<ItemBase>& item) { return cast<CreatureItem>(item); }

// The share a breeding cave takes off the gestation time and its price.
double breedingDiscount(const ItemBase& cave) { return cave.info() ? cave.info()->floatForKey("discount") : 0; }

size_t countOf(const Ref<Dictionary>& dictionary, const char* key) {
    Ref<Array> list = dictionary ? dictionary->arrayForKey(key) : Ref<Array>();
    return list ? list->count() : 0;
}

bool tournamentRuns() {
    Ref<CreatureBoard> current = cast<CreatureBoard>(BoardBase::currentBoard());
    return current && current->isTournamentOn();
}
}  // namespace

CreatureCell::CreatureCell() {
    citizens_ = Array::mutableArray();
    homeCitizens_ = Array::mutableArray();
    storedIncome_ = Dictionary::mutableDictionary();
}

void CreatureCell::initWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state,
                             int32_t startTime, int32_t flags, int32_t cellBoardType, const Dictionary* data) {
    CellBase::initWithX(x, z, itemId, secondaryItemId, state, startTime, flags, cellBoardType, data);
    // Data that named a list but held something else leaves the field cleared.
    if (!citizens_) citizens_ = Array::mutableArray();
    if (!homeCitizens_) homeCitizens_ = Array::mutableArray();
    if (!storedIncome_) storedIncome_ = Dictionary::mutableDictionary();
    if (creationTime_ == 0) creationTime_ = startTime;
    if (poweredTime_ == 0) poweredTime_ = startTime;
}

// ---- citizens ----

bool CreatureCell::isCurrentCell(int32_t citizenId) const { return citizens_ && citizens_->containsObject(citizenId); }

bool CreatureCell::isHomeCell(int32_t citizenId) const {
    return homeCitizens_ && homeCitizens_->containsObject(citizenId);
}

void CreatureCell::addCitizen(int32_t citizenId) {
    if (citizenId == 0 || isCurrentCell(citizenId)) return;
    citizens_->addObject(citizenId);
    Ref<ItemBase> item = this->item();
    if (userCitizenEnabled() && item && item->isHabitat() && !isHomeCell(citizenId))
        homeCitizens_->addObject(citizenId);
}

void CreatureCell::removeCitizen(int32_t citizenId, bool fromHome) {
    const bool perCitizenCells = userCitizenEnabled();
    auto removeFirst = [citizenId](Array& list) {
        const size_t index = list.indexOfObject(citizenId);
        if (index != Array::NotFound) list.removeObjectAtIndex(index);
    };
    if ((perCitizenCells || fromHome) && citizens_) removeFirst(*citizens_);
    if (perCitizenCells && fromHome && homeCitizens_) removeFirst(*homeCitizens_);
}

void CreatureCell::removeAllCitizens() {
    if (citizens_) citizens_->removeAllObjects();
}

// ---- power ----

bool CreatureCell::isPoweredCell() const {
    Ref<ItemBase> item = this->item();
    return item && item->isPoweredBuilding();
}

bool CreatureCell::isUnpowered() const { return isUnpowered(now()); }

bool CreatureCell::isUnpowered(int32_t time) const {
    if (poweredTime_ < 1) return false;
    Ref<ItemBase> item = this->item();
    if (!item) return false;
    const int32_t repowerSpan = item->info() ? item->info()->intForKey("repowerSpan") : 0;
    const int64_t span = repowerSpan != 0 ? repowerSpan : item->lifespan();
    return static_cast<int64_t>(time) >= static_cast<int64_t>(poweredTime_) + span;
}

// ---- what the cell yields ----

int64_t CreatureCell::income(int32_t time) const {
    Ref<ItemBase> item = this->item();
    if (item && item->isGiftTree() && item->maturity() >= 1) {
        if (Ref<ItemBase> harvested = ItemBase::loadById(item->harvestedItemId())) {
            // A start in the future has grown nothing yet.
            const int64_t elapsed = std::max<int64_t>(0, static_cast<int64_t>(time) - startTime_);
            const int64_t cycles = elapsed / item->maturity();
            const int64_t perCycle = harvested->quantity() >= 2 ? harvested->quantity() : 1;
            return std::min(perCycle * cycles, item->income());
        }
    }
    return CellBase::income(time);
}

int32_t CreatureCell::frameId() const {
    const ItemBase* item = itemPointer();
    if (!item) return 0;
    const int64_t textures = static_cast<int64_t>(countOf(item->itemView(), "textures"));
    int64_t limit = textures - 1;
    int64_t frame = 0;
    if (item->id() == 2 || item->id() == 3) {
        frame = 0;
    } else if (item->isRoad()) {
        frame = roadNeighbors();
    } else if (item->isRiver()) {
        frame = riverNeighbors();
    } else if (isInPreparation()) {
        const int64_t preparation = static_cast<int64_t>(countOf(item->itemView(), "preparationTextures"));
        if (preparation >= 1) {
            limit = preparation - 1;
            const int64_t stage = currentPreparationStage();
            const size_t stages = item->preparationStages() ? item->preparationStages()->count() : 0;
            if (stage < 0) frame = preparation - 1;
            else frame = stages == 0 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(preparation * stage) / stages);
        }
    } else if (item->isFactory()) {
        if (Ref<ItemBase> product = secondaryItem())
            frame = product->maturity() != 0 ? static_cast<int64_t>((textures - 2) * percentCompleted()) + 1 : textures - 1;
    } else if (item->isGemTree() || (item->isArena() && !tournamentRuns())) {
        // An arena rests while no tournament runs on the board shown.
        frame = 0;
    } else if (item->isMetamorphosisCave()) {
        Ref<CreatureItem> held = creatureItem(secondaryItem());
        frame = held ? held->getPrimaryType() : 0;
    } else {
        frame = item->maturity() != 0 ? static_cast<int64_t>((textures - 1) * percentCompleted()) : textures - 1;
    }
    // Under two textures there is only frame 0 to show.
    const int32_t result = static_cast<int32_t>(std::clamp<int64_t>(std::min(frame, limit), 0, INT32_MAX));
    if (result != lastFrameId()) {
        auto* self = const_cast<CreatureCell*>(this);
        self->setLastFrameId(result);
        if (DriveStar* view = existingAssociatedView()) view->refresh();
    }
    return result;
}

// ---- finishing early ----

int64_t CreatureCell::fertilizeContractCost(int32_t time) const {
    Ref<CreatureItem> held = creatureItem(secondaryItem());
    if (secondaryItemId() < 1 || !held) return 0;
    Ref<CreatureItem> item = creatureItem(this->item());
    const bool roost = item && item->isRoost();
    const bool breedingCave = item && item->isBreedingCave();
    if (roost && item->boardVersion() == 2) {
        // Each repowering takes one favor off; without a favor price nothing is taken off.
        const double favorCost = held->creatureValue("breedingFavorCost");
        const double completeCost = held->creatureValue("breedingInstantCompleteCost");
        if (favorCost <= 0) return static_cast<int64_t>(std::max(0.0, completeCost));
        const double left = std::max(0.0, favorCost - poweredCount());
        return static_cast<int64_t>(std::ceil(left / favorCost * completeCost));
    }
    const bool prorated = proratedFertilizeCost();
    const int32_t interval = appConstant("proratedTimeInterval").intValue();
    if (held->hasCreature() && (roost || breedingCave)) {
        if (!prorated) return breedingCave ? held->getBreedingCompleteCost() : held->getRoostCompleteCost();
        if (breedingCave) {
            const auto base = static_cast<float>((1.0 - breedingDiscount(*item)) * held->getBreedingCompleteCost());
            return MathUtil::proratedFertilizeCost(getCreatureMaturityRegardingBreedingCave(), base, startTime(), time,
                                                   interval);
        }
        return MathUtil::proratedFertilizeCost(held->getRoostMaturity(), static_cast<float>(held->getRoostCompleteCost()),
                                               startTime(), time, interval);
    }
    if (!prorated) return held->completeFp();
    return MathUtil::proratedFertilizeCost(held->maturity(), static_cast<float>(held->completeFp()), startTime(), time, 1);
}

int64_t CreatureCell::fertilizeFoliageCost(int32_t time) const {
    Ref<ItemBase> item = this->item();
    if (!item) return 0;
    if (!proratedFertilizeCost()) return item->buildFertilizeCost();
    return MathUtil::proratedFertilizeCost(item->maturity(), static_cast<float>(item->buildFertilizeCost()), startTime(),
                                           time, 1);
}

bool CreatureCell::canBeRepowered() const {
    Ref<CreatureItem> item = creatureItem(this->item());
    if (!item || (item->getRepowerCost() < 1 && item->getRepowerFavorCost() < 1) || !isUnpowered()) return false;
    if (item->getMaxPoweredCount() > 0 && poweredCount() >= item->getMaxPoweredCount()) return false;
    return !isBeingBuilt() && secondaryItemId() < 1;
}

// ---- room for a creature or an egg ----

bool CreatureCell::canAddEgg() const {
    Ref<ItemBase> item = this->item();
    return item && item->isRoost() && !isBeingBuilt() && secondaryItemId() < 1;
}

bool CreatureCell::canBreed() const {
    Ref<ItemBase> item = this->item();
    return item && item->isBreedingCave() && !isBeingBuilt() && secondaryItemId() == 0 && !isDead() &&
           !canBeRepowered();
}

int32_t CreatureCell::getCreatureMaturityRegardingBreedingCave() const {
    Ref<CreatureItem> item = creatureItem(this->item());
    Ref<CreatureItem> held = creatureItem(secondaryItem());
    if (!item || !item->isBreedingCave() || !held || !held->hasCreature()) return 0;
    return static_cast<int32_t>((1.0 - breedingDiscount(*item)) * held->getBreedingMaturity());
}

bool CreatureCell::canCollectBreeding() const { return canCollectBreeding(now()); }

bool CreatureCell::canCollectBreeding(int32_t time) const {
    Ref<ItemBase> item = this->item();
    Ref<CreatureItem> held = creatureItem(secondaryItem());
    if (!item || !item->isBreedingCave() || secondaryItemId() <= 0 || !held || !held->hasCreature()) return false;
    if (isFertilized()) return true;
    return static_cast<int64_t>(time) >=
           static_cast<int64_t>(startTime()) + getCreatureMaturityRegardingBreedingCave();
}

bool CreatureCell::canAddToMetamorphosisCave() const {
    Ref<CreatureItem> item = creatureItem(this->item());
    return item && item->isMetamorphosisCave() && secondaryItemId() < 1 && !isBeingBuilt() &&
           item->metamorphosisStage() < 1;
}

bool CreatureCell::canAddToStorageCave() const {
    Ref<ItemBase> item = this->item();
    return item && item->isStorageCave() && !isBeingBuilt() &&
           static_cast<int64_t>(citizens_ ? citizens_->count() : 0) < item->population();
}

bool CreatureCell::canMoveToHabitat() const {
    Ref<ItemBase> item = this->item();
    if (!item || !item->isHabitat() || isBeingBuilt()) return false;
    Ref<ItemBase> sized = isBeingUpgraded() ? item->baseItem() : item;
    const int64_t room = sized ? sized->population() : 0;
    const Ref<Array>& residents = userCitizenEnabled() ? homeCitizens_ : citizens_;
    return static_cast<int64_t>(residents ? residents->count() : 0) < room;
}

String CreatureCell::description() const {
    return format("%@ , citizens:%@ storedIncome:%@", CellBase::description(), citizens_, storedIncome_);
}

std::vector<Ref<DriveStar>> CreatureCell::additionalAssociatedViewList() const {
    std::vector<Ref<DriveStar>> views;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!citizens_ || !board) return views;
    Ref<ItemBase> item = this->item();
    const bool habitat = item && item->isHabitat();
    for (const Value& id : *citizens_) {
        Ref<CitizenBase> citizen = board->findCitizen(id.intValue());
        if (!citizen || (habitat && !CreatureBoardManager::instance().isCitizenHome(id.intValue()))) continue;
        if (Ref<DriveStar> view = citizen->associatedView()) views.push_back(view);
    }
    return views;
}

Ref<DriveStar> CreatureCell::driveStarInstanceForThisModel() {
    Ref<ItemBase> item = this->item();
    const char* name = item && item->isGroundLayerItem() ? "CreatureGroundTileDriveStar"
                       : item && item->isFoliage()       ? "FoliageDriveStar"
                       : item && item->isDecoration()    ? "CreatureDecorationDriveStar"
                                                         : "CreatureBuildingDriveStar";
    return driveStarNamed(name);
}
