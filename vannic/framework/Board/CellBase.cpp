#include "vannic/framework/Board/CellBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(CellBase)

using board_detail::now;

namespace {
int32_t& cellIdCounter() {
    static int32_t counter = 1;
    return counter;
}

// The game's cell class when it has one; a program without it gets the base.
Ref<CellBase> newCell() {
    const ClassInfo* cls = ClassRegistry::hasClassNamed("Cell") ? ClassRegistry::classNamed("Cell") : nullptr;
    Ref<CellBase> cell = cls ? cast<CellBase>(cls->createInstance()) : Ref<CellBase>();
    return cell ? cell : make<CellBase>();
}

int32_t toServerUnits(float gridUnits) { return static_cast<int32_t>(gridUnits * 120.0f); }

// Times and spans from the server's data may be anything: differences are taken wide and
// held within 32 bits.
int32_t saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t maturityOf(const Ref<ItemBase>& item) { return item ? item->maturity() : 0; }
int32_t lifespanOf(const Ref<ItemBase>& item) { return item ? item->lifespan() : 0; }

// The price of finishing a timer of the maturity now, falling with the time spent.
int64_t proratedCost(int64_t maturity, float base, int32_t start, int32_t time) {
    return MathUtil::proratedFertilizeCost(maturity, base, start, time, 1);
}
}  // namespace

CellBase::CellBase() {
    roadNeighbors_ = -1;
    riverNeighbors_ = -1;
    waterNeighbors_ = -1;
    wallNeighbors_ = -1;
    lastFrameId_ = -1;
    craftSlots_ = 1;
    craftQueue_ = Array::mutableArray();
}

CellBase::~CellBase() = default;

// ---- creation ----

void CellBase::initWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state,
                         int32_t startTime, int32_t flags, int32_t cellBoardType, const Dictionary* data) {
    x_ = x;
    z_ = z;
    vertexFromServerUnits(exactPoint_, static_cast<float>(x), 0, static_cast<float>(z));
    itemId_ = itemId;
    secondaryItemId_ = secondaryItemId;
    state_ = state;
    startTime_ = startTime;
    flags_ = flags;
    cellBoardType_ = cellBoardType;
    if (data) {
        for (const Dictionary::Entry& entry : *data)
            if (const String* key = entry.key.stringPtr()) setValueForKey(*this, entry.value, key->view());
    }
    setAssociatedViewDirty(true);
}

Ref<CellBase> CellBase::cellWithId(int32_t cellId, int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId,
                                   int64_t state, int32_t startTime, int32_t flags, const Dictionary* data) {
    Ref<CellBase> cell = newCell();
    cell->initWithX(x, z, itemId, secondaryItemId, state, startTime, flags, 0, data);
    cell->setCellId(cellId);
    return cell;
}

Ref<CellBase> CellBase::cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state,
                                  int32_t startTime, int32_t flags, const Dictionary* data) {
    Ref<CellBase> cell = newCell();
    cell->initWithX(x, z, itemId, secondaryItemId, state, startTime, flags, 0, data);
    return cell;
}

Ref<CellBase> CellBase::cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime, int32_t flags) {
    return cellWithX(x, z, itemId, 0, 0, startTime, flags);
}

Ref<CellBase> CellBase::cellWithPoint(const Vertex& point, int32_t itemId) {
    return cellWithX(toServerUnits(point.x), toServerUnits(point.z), itemId, now(), 0);
}

Ref<CellBase> CellBase::cellSnappedToGridWithPoint(const Vertex& point, int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Vertex snapped = point;
    if (item) vertexSnapToGrid(snapped, std::min(item->getXWorldPointDenominator(), 2), std::min(item->getZWorldPointDenominator(), 2));
    return cellWithPoint(snapped, itemId);
}

// ---- cell ids ----

void CellBase::setCellId(int32_t cellId) {
    cellId_ = cellId;
    if (cellId >= cellIdCounter() && cellId < INT32_MAX) cellIdCounter() = cellId + 1;
}

void CellBase::initCellId() { setCellId(cellIdCounter()); }

int32_t CellBase::nextAvailableCellId() { return cellIdCounter(); }

void CellBase::resetNextAvailableCellId() { cellIdCounter() = 1; }

// ---- position ----

Vertex CellBase::point() const {
    Vertex v;
    vertexFromServerUnits(v, static_cast<float>(x_), 0, static_cast<float>(z_));
    return v;
}

Vertex CellBase::center() const {
    Vertex c = point();
    if (Ref<ItemBase> item = this->item()) {
        c.x += item->width() / 120.0f * 0.5f;
        c.z += item->height() / 120.0f * 0.5f;
    }
    return c;
}

Vertex CellBase::facingPoint() const {
    Vertex p = point();
    switch (Ref<ItemBase> item = this->item(); item ? item->rotation() : 0) {
        case 1: p.x += 1; break;
        case 3: p.x -= 1; break;
        case 2: p.z -= 1; break;
        default: p.z += 1; break;
    }
    return p;
}

void CellBase::setPoint(const Vertex& point, bool updateView) {
    x_ = toServerUnits(point.x);
    z_ = toServerUnits(point.z);
    if (updateView) positionUpdated(point);
}

void CellBase::setServerPoint(int32_t x, int32_t z) {
    x_ = x;
    z_ = z;
    positionUpdated(point());
}

void CellBase::setExactPoint(const Vertex& point) {
    if (point.x == exactPoint_.x && point.y == exactPoint_.y && point.z == exactPoint_.z) return;
    exactPoint_ = point;
    if (board_detail::config().C_ITEM_QUICK_MOVE()) positionUpdated(point);
}

void CellBase::positionUpdated(const Vertex& point) {
    if (DriveStar* view = existingAssociatedView()) view->setPosition(point);
}

// ---- items ----

Ref<ItemBase> CellBase::item() const { return Ref<ItemBase>(const_cast<ItemBase*>(itemPointer())); }

const ItemBase* CellBase::itemPointer() const {
    if (!cachedItem_ || cachedItem_->id() != itemId_) cachedItem_ = ItemBase::loadById(itemId_);
    return cachedItem_.get();
}

Ref<ItemBase> CellBase::secondaryItem() const {
    if (!cachedSecondaryItem_ || cachedSecondaryItem_->id() != secondaryItemId_)
        cachedSecondaryItem_ = ItemBase::loadById(secondaryItemId_);
    return cachedSecondaryItem_;
}

void CellBase::clearCachedItems() {
    cachedItem_ = nullptr;
    cachedSecondaryItem_ = nullptr;
}

void CellBase::setItemId(int32_t itemId) {
    if (itemId == itemId_) return;
    lastFrameId_ = -1;
    itemId_ = itemId;
    setAssociatedViewDirty(true);
    refreshView();
}

// ---- time and maturity ----

int32_t CellBase::secondsSinceStart() const { return saturated(int64_t{now()} - startTime_); }

double CellBase::secondsToMaturity() const { return secondsToMaturity(now()); }

double CellBase::secondsToMaturity(int32_t time) const {
    double seconds = 0;
    if (craftId_ >= 1) {
        Ref<CraftBase> craft = CraftBase::loadById(craftId_);
        seconds = craft ? static_cast<double>(craft->maturity()) + startTime_ - time : 0;
    } else if (secondaryItemId_ >= 1) {
        Ref<ItemBase> item = this->item();
        const float multiplier = item ? item->maturityMultiplier() : 0.0f;
        seconds = static_cast<float>(maturityOf(secondaryItem())) * multiplier - static_cast<float>(int64_t{time} - startTime_);
    } else {
        seconds = static_cast<double>(maturityOf(item())) + startTime_ - time;
    }
    return seconds < 0 ? 0 : seconds;
}

int32_t CellBase::maturity() const {
    if (craftId_ >= 1) {
        Ref<CraftBase> craft = CraftBase::loadById(craftId_);
        return craft ? craft->maturity() : 0;
    }
    if (const int32_t secondary = maturityOf(secondaryItem()); secondary >= 1) return secondary;
    Ref<ItemBase> item = this->item();
    if (const int32_t own = maturityOf(item); own >= 1) return own;
    // A construction without a build time of its own shows 30 s until the manager places it.
    if (item && item->showsConstruction() && (flags_ & kPlacedByManager) == 0) return 30;
    return 0;
}

float CellBase::percentCompleted() const { return percentCompleted(now()); }

float CellBase::percentCompleted(int32_t time) const {
    if (isFertilized()) return 1.0f;
    if (startTime_ > time || startTime_ < 1) return 0;
    const int32_t m = maturity();
    if (m == 0) return 0;
    if (canHarvestContract() || canHarvestCraft()) return 1.0f;
    Ref<ItemBase> item = this->item();
    if (canHarvest() && !(item && item->allowRollingIncome())) return 1.0f;
    const float multiplier = item ? item->maturityMultiplier() : 0.0f;
    const float share = static_cast<float>(int64_t{time} - startTime_) / (static_cast<float>(m) * multiplier);
    return std::clamp(share, 0.0f, 1.0f);
}

bool CellBase::isBeingBuilt() const { return isBeingBuilt(now()); }

bool CellBase::isBeingAdded() const {
    if (!isBeingBuilt()) return false;
    Ref<ItemBase> item = this->item();
    return !(item && item->baseItem());
}

bool CellBase::isBeingUpgraded() const {
    if (!isBeingBuilt()) return false;
    Ref<ItemBase> item = this->item();
    return item && item->baseItem();
}

bool CellBase::isReady() const { return !isInPreparation() && !isUnderConstruction() && !isBeingBuilt(); }

bool CellBase::isDead() const {
    UserInfoBase* player = board_detail::player();
    if (!player || player->level() < 2) return false;
    if (isFertilized() || startTime_ < 1) return false;
    const int32_t t = now();
    if (secondaryItemId_ >= 1) {
        if (const int32_t lifespan = lifespanOf(secondaryItem()); lifespan >= 1) return t >= int64_t{startTime_} + lifespan;
    }
    if (const int32_t lifespan = lifespanOf(item()); lifespan >= 1) return t >= int64_t{startTime_} + lifespan;
    return false;
}

int64_t CellBase::income() const { return income(now()); }

int64_t CellBase::income(int32_t time) const {
    Ref<ItemBase> item = this->item();
    return item ? static_cast<int64_t>(std::floor(item->adjustedIncome() * percentCompleted(time))) : 0;
}

int32_t CellBase::harvestExperience() const { return harvestExperience(now()); }

int32_t CellBase::harvestExperience(int32_t time) const {
    Ref<ItemBase> item = this->item();
    return item ? static_cast<int32_t>(std::floor(item->harvestExperience() * percentCompleted(time))) : 0;
}

// ---- flags ----

bool CellBase::flagIsSet(int32_t flag) const {
    if (flag == kNotStored) return canHarvest();
    return (flags_ & flag) != 0;
}

int64_t CellBase::currentPreparationStage() const {
    Ref<ItemBase> item = this->item();
    Ref<Array> stages = item ? item->preparationStages() : Ref<Array>();
    const int64_t count = stages ? static_cast<int64_t>(stages->count()) : 0;
    return isInPreparation() && state_ < count ? state_ : -1;
}

// ---- actions and prices ----

bool CellBase::canHarvest() const {
    if (!isReady()) return false;
    Ref<ItemBase> item = this->item();
    const int32_t m = maturityOf(item);
    if (m < 1) return false;
    if (isFertilized()) return true;
    if (isDead() || startTime_ < 1) return false;
    const double threshold =
        item->allowRollingIncome() ? board_detail::appConstant("incomeDirectHarvestThreshold").floatValue() : 1.0;
    return int64_t{now()} - startTime_ >= static_cast<int64_t>(m * threshold);
}

bool CellBase::canFertilize() const {
    Ref<ItemBase> item = this->item();
    const int32_t m = secondaryItemId_ >= 1 ? maturityOf(secondaryItem()) : maturityOf(item);
    return m >= 1 && !(item && item->isStageEventBoost()) && !isFertilized();
}

int64_t CellBase::fertilizeCost() const { return fertilizeCost(now()); }

int64_t CellBase::fertilizeCost(int32_t time) const {
    Ref<ItemBase> timed = secondaryItem();
    if (!timed) timed = item();
    if (!timed) return 0;
    if (isDead()) return timed->restoreFp();
    if (!board_detail::appConstant("isProratedFertilizeCost").boolValue()) return timed->completeFp();
    return proratedCost(timed->maturity(), static_cast<float>(timed->completeFp()), startTime_, time);
}

bool CellBase::canFertilizeBuilding() const { return canFertilizeBuilding(now()); }

bool CellBase::canFertilizeBuilding(int32_t time) const {
    Ref<ItemBase> item = this->item();
    return isBeingBuilt(time) && item && (item->buildFertilizeCost() > 0 || item->buildMaturity() == 0);
}

int64_t CellBase::fertilizeBuildingCost(int32_t time) const {
    if (!canFertilizeBuilding(time)) return 0;
    Ref<ItemBase> item = this->item();
    const int32_t buildMaturity = item->buildMaturity();
    if (buildMaturity == 0) return 0;
    if (const int64_t bucketed = item->fertilizeBucketedCost(saturated(int64_t{startTime_} - time)); bucketed >= 1) return bucketed;
    if (item->buildFertilizeCost() < 1) return 0;
    return proratedCost(buildMaturity, static_cast<float>(item->buildFertilizeCost()),
                        saturated(int64_t{startTime_} - buildMaturity), time);
}

bool CellBase::canGather() const {
    Ref<ItemBase> fresh = ItemBase::loadById(itemId_);
    return fresh && (fresh->isAnimal() || fresh->isTree()) && canHarvest();
}

bool CellBase::isWaterable() const {
    Ref<ItemBase> item = this->item();
    return item && item->canWater() && !isDead();
}

bool CellBase::canWater() const { return isWaterable() && !isWatered(); }

bool CellBase::canUnlock() const {
    Ref<ItemBase> item = this->item();
    return isLocked() && item && item->isUnlocked() && !item->isStageEventBoost();
}

bool CellBase::canSell() const {
    Ref<ItemBase> item = this->item();
    return !item || item->isSellable();
}

bool CellBase::canStore() const {
    Ref<ItemBase> item = this->item();
    return isReady() && item && item->isStorable() && !item->isContract();
}

bool CellBase::canShowActions() const {
    if (isUnderConstruction() || isBeingBuilt()) return !isWatered();
    return false;
}

bool CellBase::isRotatable() const {
    Ref<ItemBase> item = this->item();
    return item && item->isRotatable() && !isInPreparation() && !isUnderConstruction() && !isBeingAdded();
}

bool CellBase::canStartContractWithSecondaryItemId(int32_t secondaryItemId) const {
    Ref<ItemBase> item = this->item();
    Ref<ItemBase> contract = ItemBase::loadById(secondaryItemId);
    return isReady() && secondaryItemId_ <= 0 && item && (item->isFactory() || item->isMakeUpStation()) && contract &&
           contract->isContract();
}

bool CellBase::canCancelContract() const {
    Ref<ItemBase> contract = secondaryItem();
    return contract && now() < int64_t{startTime_} + contract->maturity();
}

bool CellBase::canHarvestContract() const {
    Ref<ItemBase> contract = secondaryItem();
    return isReady() && contract && now() >= int64_t{startTime_} + contract->maturity();
}

bool CellBase::canClearContract() const {
    Ref<ItemBase> contract = secondaryItem();
    return contract && now() >= int64_t{startTime_} + contract->lifespan();
}

bool CellBase::isFactoryWithContract() const {
    Ref<ItemBase> item = this->item();
    Ref<ItemBase> contract = secondaryItem();
    return item && item->isFactory() && contract && contract->isContract();
}

bool CellBase::isMakeUpStationWithContract() const {
    Ref<ItemBase> item = this->item();
    Ref<ItemBase> contract = secondaryItem();
    return item && item->isMakeUpStation() && contract && contract->isContract();
}

// ---- the item's kind ----

bool CellBase::isRoad() const { return itemPointer() && cachedItem_->isRoad(); }
bool CellBase::isRiver() const { return itemPointer() && cachedItem_->isRiver(); }
bool CellBase::isWater() const { return itemPointer() && cachedItem_->isWater(); }
bool CellBase::isWall() const { return itemPointer() && cachedItem_->isWall(); }
bool CellBase::updatesFrame() const { return itemPointer() && cachedItem_->updatesFrame(); }

// ---- crafts ----

bool CellBase::canStartCraft() const {
    Ref<ItemBase> item = this->item();
    return isReady() && item && item->isCraftShop() && craftId_ <= 0 && secondaryItemId_ <= 0;
}

bool CellBase::canHarvestCraft() const {
    Ref<ItemBase> item = this->item();
    if (!isReady() || !item || !item->isCraftShop() || craftId_ < 1 || secondaryItemId_ > 0 || startTime_ < 1) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId_);
    return craft && (isFertilized() || int64_t{startTime_} + craft->maturity() <= now());
}

bool CellBase::canCollectCraft() const {
    Ref<ItemBase> item = this->item();
    return isReady() && item && item->isCraftShop() && craftId_ <= 0 && secondaryItemId_ >= 1 && secondaryItem();
}

int32_t CellBase::craftStartTimeToUse() const { return isItemQueueableCraftShop() ? craftStartTime_ : startTime_; }

bool CellBase::canFertilizeCraft() const {
    const int32_t start = craftStartTimeToUse();
    Ref<ItemBase> item = this->item();
    if (!isReady() || !item || !item->isCraftShop() || craftId_ < 1 || secondaryItemId_ > 0 || start < 1) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId_);
    return craft && !isFertilized() && craft->fertilizeCost() >= 1 && now() < int64_t{start} + craft->maturity();
}

int64_t CellBase::fertilizeCraftCost(int32_t time) const {
    const int32_t start = craftStartTimeToUse();
    Ref<CraftBase> craft = craftId_ >= 1 ? CraftBase::loadById(craftId_) : Ref<CraftBase>();
    if (!craft) return 0;
    const int32_t maturity = getCraftMaturity(craft.get());
    if (Ref<ItemBase> product = ItemBase::loadById(craft->productItemId())) {
        if (const int64_t bucketed = product->fertilizeBucketedCost(saturated(int64_t{start} + maturity - time)); bucketed >= 1) return bucketed;
    }
    const int32_t cost = craft->fertilizeCost();
    if (cost < 1) return 0;
    if (!board_detail::appConstant("isProratedFertilizeCost").boolValue()) return cost;
    return proratedCost(maturity, static_cast<float>(cost), start, time);
}

int32_t CellBase::getCraftMaturity(const CraftBase* craft) const { return craft ? craft->maturity() : 0; }

Ref<ItemBase> CellBase::getProductForCraft() const {
    Ref<CraftBase> craft = CraftBase::loadById(craftId_);
    if (!craft) return {};
    Ref<Dictionary> products = craft->products();
    return ItemBase::loadById(products ? products->intForKey("itemId") : 0);
}

bool CellBase::isItemQueueableCraftShop() const { return itemPointer() && cachedItem_->isQueueableCraftShop(); }

void CellBase::setCraftQueue(const Mutable<Array>& queue) {
    Ref<Array> entries = Array::mutableArray(queue ? queue->count() : 0);
    if (queue) {
        for (const Value& element : *queue) {
            if (element.ptr<CraftQueueItemBase>()) entries->addObject(element);
            else if (auto* values = element.ptr<Dictionary>()) entries->addObject(Value(CraftQueueItemBase::craftQueueItemWithDictionary(values)));
        }
    }
    craftQueue_ = entries;
}

bool CellBase::enqueueCraftId(int32_t craftId, int32_t time) {
    if (!canEnqueueCraft()) return false;
    craftQueue_->addObject(Value(CraftQueueItemBase::craftQueueItemWithCraftId(craftId, time)));
    setModelRefreshNeeded(true);
    return true;
}

namespace {
// How many entries at the head of the queue are finished.
size_t readyCount(const Array& queue) {
    size_t n = 0;
    for (const Value& element : queue) {
        auto* entry = element.ptr<CraftQueueItemBase>();
        if (!entry || !entry->isFinished()) break;
        ++n;
    }
    return n;
}
}  // namespace

Ref<Array> CellBase::craftsReadyForHarvest() const { return craftQueue_->subarrayWithRange(0, readyCount(*craftQueue_)); }

Ref<Array> CellBase::craftsNotReady() const {
    const size_t ready = readyCount(*craftQueue_);
    return craftQueue_->subarrayWithRange(ready, craftQueue_->count() - ready);
}

int64_t CellBase::craftSlotsUsed() const {
    return static_cast<int64_t>(craftQueue_->count() - readyCount(*craftQueue_));
}

bool CellBase::canHarvestQueueableCraft() const {
    return isReady() && isItemQueueableCraftShop() && readyCount(*craftQueue_) > 0;
}

Ref<CraftQueueItemBase> CellBase::craftQueueItemForHarvest() const {
    return readyCount(*craftQueue_) > 0 ? craftQueue_->firstObject().as<CraftQueueItemBase>() : Ref<CraftQueueItemBase>();
}

Ref<CraftQueueItemBase> CellBase::dequeueCraftQueueItem() {
    Ref<CraftQueueItemBase> entry = craftQueueItemForHarvest();
    if (entry) craftQueue_->removeObjectAtIndex(0);
    return entry;
}

bool CellBase::updatesModel() const {
    if (!isItemQueueableCraftShop() || craftId_ < 1 || craftStartTime_ < 1) return false;
    Ref<CraftBase> craft = CraftBase::loadById(craftId_);
    return craft && int64_t{craftStartTime_} + craft->maturity() < now();
}

void CellBase::setModelRefreshNeeded(bool needed) {
    modelRefreshNeeded_ = needed;
    if (needed) BoardServices::instance().setUpdateCraftQueueNeeded(true);
}

bool CellBase::updateCraftQueue() {
    if (isUnderConstruction() || isBeingBuilt()) return false;
    CraftQueueCell walk{craftId_, craftStartTime_, isFertilized()};
    const int32_t previousCraftId = craftId_;
    if (CraftQueueItemBase::updateQueue(craftQueue_.get(), now(), walk) || walk.craftId != previousCraftId)
        viewRefreshNeeded_ = true;
    craftId_ = walk.craftId;
    craftStartTime_ = walk.craftStartTime;
    flags_ &= ~kFertilized;
    return viewRefreshNeeded_;
}

// ---- view ----

void CellBase::setQueued(bool queued) {
    queued_ = queued;
    refreshView();
}

void CellBase::setHighLighted(bool highLighted) {
    if (highLighted == highLighted_) return;
    highLighted_ = highLighted;
    refreshView();
}

Ref<DriveStar> CellBase::associatedView() {
    // The player's own cells are not drawn on a neighbour's board.
    if (cellBoardType_ != 1 && board_detail::context().isCurrentBoardForeign()) return {};
    if (!shouldShowDriveStar()) return {};
    return DriveModel::associatedView();
}

Ref<DriveStar> CellBase::driveStarInstanceForThisModel() {
    Ref<ItemBase> item = this->item();
    Ref<Dictionary> view = item ? item->itemView() : Ref<Dictionary>();
    Ref<Array> textures = view ? view->arrayForKey("textures") : Ref<Array>();
    if (item && (item->isWallTile() || item->isWallDecoration() || item->isWall())) return driveStarNamed("GroundAndWallDriveStar");
    if (item && item->isRoad()) return driveStarNamed("RoadDriveStar");
    return driveStarNamed(textures && textures->count() >= 2 ? "CropDriveStar"
                          : itemId_ == 2 || itemId_ == 3     ? "GroundTileDriveStar"
                                                             : "DecorationDriveStar");
}

Ref<DriveStar> CellBase::driveStarNamed(const char* className) { return board_detail::driveStarNamed(*this, className); }

String CellBase::imageUrl() const {
    if (itemId_ == 2) return "plowed.png";
    if (itemId_ == 3) return "harvested.png";
    return {};
}

Ref<Object> CellBase::showParticle(const ParticleRequest& request) {
    Ref<DriveStar> view = associatedView();
    return view ? BoardServices::instance().showEventParticle(*view, request) : Ref<Object>();
}

Ref<Object> CellBase::showEventParticle(const String& scheme) {
    ParticleRequest request;
    request.scheme = scheme;
    return showParticle(request);
}

Ref<Object> CellBase::showEventParticle(const String& scheme, const Vertex& position) {
    ParticleRequest request;
    request.scheme = scheme;
    request.atPosition = true;
    request.position = position;
    return showParticle(request);
}

Ref<Object> CellBase::showEventParticle(const String& scheme, const Vertex& position, int32_t layer) {
    ParticleRequest request;
    request.scheme = scheme;
    request.atPosition = true;
    request.position = position;
    request.withLayer = true;
    request.layer = layer;
    return showParticle(request);
}

Ref<Object> CellBase::showEventParticle(const String& scheme, const Vertex& position, int32_t layer, int32_t priority) {
    ParticleRequest request;
    request.scheme = scheme;
    request.atPosition = true;
    request.position = position;
    request.withLayer = true;
    request.layer = layer;
    request.withPriority = true;
    request.priority = priority;
    return showParticle(request);
}

Ref<Object> CellBase::showStatusParticle(const String& scheme) {
    Ref<DriveStar> view = associatedView();
    return view ? BoardServices::instance().showStatusParticle(*view, scheme) : Ref<Object>();
}

void CellBase::removeStatusParticles() {
    if (Ref<DriveStar> view = associatedView()) BoardServices::instance().removeStatusParticles(*view);
}

bool CellBase::isPlayingEventParticle(const String& scheme, float size) {
    Ref<DriveStar> view = associatedView();
    return view && BoardServices::instance().isPlayingParticle(*view, scheme, size);
}

String CellBase::description() const {
    return format("Cell: ItemId: %d, x,z: (%d, %d) SecondaryItemId: %d, StartTime: %d, state: %ld, flags: %d", itemId_, x_,
                  z_, secondaryItemId_, startTime_, static_cast<long>(state_), flags_);
}
