#include "vannic/framework/Board/BoardManagerBase.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Random.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/GameContextBase.h"

// The server's answer to a timed expansion's call arrives by name.
BEGIN_METHODS(BoardManagerBase)
METHOD("receiveExpandBoardResponse:", &BoardManagerBase::receiveExpandBoardResponse)
METHOD("harvestCell:", static_cast<bool (BoardManagerBase::*)(CellBase*)>(&BoardManagerBase::harvestCell))
METHOD("harvestContractCell:", &BoardManagerBase::harvestContractCell)
END_METHODS

using board_detail::blockExpansions;
using board_detail::config;
using board_detail::context;
using board_detail::decimalKey;

namespace {

Ref<BoardBase> ownBoard() { return BoardBase::ownBoard(); }
Ref<BoardBase> currentBoard() { return BoardBase::currentBoard(); }

Point serverPoint(const Vertex& point) { return Point{point.x * 120.0f, point.z * 120.0f}; }

Rect footprintAt(const Vertex& point, const ItemBase* item) {
    const Point p = serverPoint(point);
    return makeRect(p.x, p.y, item ? item->width() : 0, item ? item->height() : 0);
}

Rect footprintOf(const CellBase& cell, const ItemBase* item) {
    return makeRect(cell.x(), cell.z(), item ? item->width() : 0, item ? item->height() : 0);
}

// The item a cell counts as: its base item until it is built.
Ref<ItemBase> countedItem(const CellBase& cell) {
    Ref<ItemBase> item = cell.item();
    if (item && (cell.isUnderConstruction() || cell.isBeingBuilt())) item = item->baseItem();
    return item;
}

template <class T>
struct NamedPredicate {
    std::string_view name;
    bool (*test)(const T&);
};

#define CELL_QUERY(name) NamedPredicate<CellBase>{#name, [](const CellBase& c) -> bool { return c.name(); }}
#define ITEM_QUERY(name) NamedPredicate<ItemBase>{#name, [](const ItemBase& i) -> bool { return i.name(); }}

// The argument-less queries the screens and the genre layer ask for by name.
const NamedPredicate<CellBase> kCellQueries[] = {
    CELL_QUERY(canHarvest), CELL_QUERY(canFertilize), CELL_QUERY(canFertilizeBuilding), CELL_QUERY(canGather),
    CELL_QUERY(canGatherWateredBuildings), CELL_QUERY(isWaterable), CELL_QUERY(canWater), CELL_QUERY(canUnlock),
    CELL_QUERY(canSell), CELL_QUERY(canStore), CELL_QUERY(canShowActions), CELL_QUERY(isRotatable),
    CELL_QUERY(canCancelContract), CELL_QUERY(canHarvestContract), CELL_QUERY(canClearContract),
    CELL_QUERY(isFactoryWithContract), CELL_QUERY(isMakeUpStationWithContract), CELL_QUERY(isRoad),
    CELL_QUERY(isRiver), CELL_QUERY(isWater), CELL_QUERY(isWall), CELL_QUERY(updatesFrame),
    CELL_QUERY(isPreprocessingCompleted), CELL_QUERY(readyToServe), CELL_QUERY(stateIsComplete),
    CELL_QUERY(isTappable), CELL_QUERY(isSelectable), CELL_QUERY(shouldShowDriveStar), CELL_QUERY(canClean),
    CELL_QUERY(canMove), CELL_QUERY(canShowMarket), CELL_QUERY(hasMaxAnimals), CELL_QUERY(canStartCraft),
    CELL_QUERY(canHarvestCraft), CELL_QUERY(canCollectCraft), CELL_QUERY(canFertilizeCraft),
    CELL_QUERY(isItemQueueableCraftShop), CELL_QUERY(canEnqueueCraft), CELL_QUERY(canHarvestQueueableCraft),
    CELL_QUERY(canStoreQueueableCraft), CELL_QUERY(updatesModel), CELL_QUERY(canAddCraftSlot),
    CELL_QUERY(isBeingBuilt), CELL_QUERY(isBeingAdded), CELL_QUERY(isBeingUpgraded), CELL_QUERY(isReady),
    CELL_QUERY(isDead), CELL_QUERY(isWatered), CELL_QUERY(isFertilized), CELL_QUERY(isUnderConstruction),
    CELL_QUERY(isInPreparation), CELL_QUERY(isBoardAsset), CELL_QUERY(isLocked),
};

const NamedPredicate<ItemBase> kItemQueries[] = {
    ITEM_QUERY(isFence), ITEM_QUERY(showsConstruction), ITEM_QUERY(isLoot), ITEM_QUERY(isStorable),
    ITEM_QUERY(isRoad), ITEM_QUERY(isRiver), ITEM_QUERY(isObstacle), ITEM_QUERY(isVirtual),
    ITEM_QUERY(hasNightImage), ITEM_QUERY(isSpecial), ITEM_QUERY(isPath), ITEM_QUERY(allowRollingIncome),
    ITEM_QUERY(isGroundLayerItem), ITEM_QUERY(isWater), ITEM_QUERY(isWall), ITEM_QUERY(isFertilizedWhenAdded),
    ITEM_QUERY(isSellable), ITEM_QUERY(isMovable), ITEM_QUERY(isBroken), ITEM_QUERY(isAvatarItem),
    ITEM_QUERY(isPowerUp), ITEM_QUERY(isAnimal), ITEM_QUERY(isBuilding), ITEM_QUERY(isHabitat),
    ITEM_QUERY(isDecoration), ITEM_QUERY(isStamp), ITEM_QUERY(isFoliage), ITEM_QUERY(isContract),
    ITEM_QUERY(isCollection), ITEM_QUERY(isShop), ITEM_QUERY(isFactory), ITEM_QUERY(isFarm), ITEM_QUERY(isDoor),
    ITEM_QUERY(isBreedingCave), ITEM_QUERY(isRoost), ITEM_QUERY(isMetamorphosisCave), ITEM_QUERY(isBoost),
    ITEM_QUERY(isGiftTree), ITEM_QUERY(isStorageCave), ITEM_QUERY(isAdventureBuilding),
    ITEM_QUERY(isStageEventDisplay), ITEM_QUERY(isCrop), ITEM_QUERY(isSuperFoodCrop), ITEM_QUERY(isCraftable),
    ITEM_QUERY(isArena), ITEM_QUERY(isHospital), ITEM_QUERY(isSilo), ITEM_QUERY(isFireCrucible),
    ITEM_QUERY(isCraftShop), ITEM_QUERY(isTradeShop), ITEM_QUERY(isTournamentArena), ITEM_QUERY(isRegularSilo),
    ITEM_QUERY(isRegularCraftShop), ITEM_QUERY(isFireMill), ITEM_QUERY(isGemTree), ITEM_QUERY(isArenaBuilding),
    ITEM_QUERY(isRewardAnimal), ITEM_QUERY(isCrossBreedAnimal), ITEM_QUERY(isFavorProducingItem),
    ITEM_QUERY(canWater), ITEM_QUERY(isPoweredBuilding), ITEM_QUERY(isOnBoardItem), ITEM_QUERY(updatesFrame),
    ITEM_QUERY(isPortal), ITEM_QUERY(isMine), ITEM_QUERY(isSpecialFactory), ITEM_QUERY(isHarvestable),
    ITEM_QUERY(isSkin), ITEM_QUERY(isTree), ITEM_QUERY(isMakeUpStation), ITEM_QUERY(isWallTile),
    ITEM_QUERY(isWallDecoration), ITEM_QUERY(isStageEventBoost), ITEM_QUERY(isStageEventProgress),
    ITEM_QUERY(isGroundTile), ITEM_QUERY(isFood), ITEM_QUERY(isEnergyRefill), ITEM_QUERY(isHealthRefill),
    ITEM_QUERY(isStorage), ITEM_QUERY(isQueueableCraftShop), ITEM_QUERY(isCashPackage), ITEM_QUERY(isUnlocked),
    ITEM_QUERY(isRotatable), ITEM_QUERY(isBundleItem), ITEM_QUERY(isConstructable),
    ITEM_QUERY(isConstructablePart), ITEM_QUERY(isUpgradable),
};

#undef CELL_QUERY
#undef ITEM_QUERY

template <class T, size_t N>
bool (*findQuery(const NamedPredicate<T> (&table)[N], std::string_view name))(const T&) {
    for (const NamedPredicate<T>& query : table)
        if (query.name == name) return query.test;
    return nullptr;
}

}  // namespace

// ---- bookkeeping ----

void BoardManagerBase::addPopulationAndSupplyForItem(const ItemBase* item) {
    if (UserInfoBase* player = board_detail::player(); player && item) player->setPopulation(player->population() + item->population());
}

void BoardManagerBase::removePopulationAndSupplyForItem(const ItemBase* item) {
    if (UserInfoBase* player = board_detail::player(); player && item) player->setPopulation(player->population() - item->population());
}

void BoardManagerBase::removeCellFromBoard(const Ref<CellBase>& cell) {
    if (!cell) return;
    BoardServices& services = BoardServices::instance();
    if (services.cursorAttachedCell() == cell) services.setCursorAttachedCell(nullptr);
    if (services.confirmAttachedCell() == cell) services.setConfirmAttachedCell(nullptr);
    if (services.selectedCell() == cell) services.setSelectedCell(nullptr);
    cell->clearAssociatedView();
    if (Ref<BoardBase> board = ownBoard()) board->removeCell(cell.get());
}

// ---- the allowed area ----

namespace {
// The tutorial keeps beginners on a corner of their own board.
int32_t tutorialLimit() {
    if (!items_detail::isUserInTutorial() || context().isCurrentBoardForeign()) return 0;
    switch (items_detail::playerLevel()) {
        case 1: return 240;
        case 2: return 360;
        default: return 0;
    }
}

int32_t limited(int32_t boardSize) {
    const int32_t limit = tutorialLimit();
    return limit != 0 && limit < boardSize ? limit : boardSize;
}
}  // namespace

int32_t BoardManagerBase::allowedWidth() const {
    Ref<BoardBase> board = currentBoard();
    return limited(board ? board->width() : 0);
}

int32_t BoardManagerBase::allowedHeight() const {
    Ref<BoardBase> board = currentBoard();
    return limited(board ? board->height() : 0);
}

bool BoardManagerBase::insideAllowedBoardWithItem(const ItemBase* item, const Vertex& point) const {
    Ref<BoardBase> board = currentBoard();
    if (!board) return false;
    const int32_t w = allowedWidth(), h = allowedHeight();
    if (w < board->width() || h < board->height()) return rectContainsRect(makeRect(0, 0, w, h), footprintAt(point, item));
    return board->isOnBoard(point, item);
}

bool BoardManagerBase::insideAllowedBoard(const Vertex& point) const {
    const Point p = serverPoint(point);
    const int32_t w = allowedWidth(), h = allowedHeight();
    if (rectContainsPoint(makeRect(0, 0, w, h), p)) return true;
    Ref<BoardBase> board = currentBoard();
    Ref<BoardBase> own = ownBoard();
    // The tutorial's limit switches the expansions off.
    if (!board || !own || !blockExpansions() || w < board->width() || h < board->height()) return false;
    Ref<Dictionary> expansions = own->getExpansions();
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        Ref<UserExpansion> opened = expansion ? board->userExpansion(expansion->id()) : Ref<UserExpansion>();
        if (!opened || !opened->isComplete()) continue;
        if (Ref<Expansion> block = opened->expansion(); block && rectContainsPoint(block->rect(), p)) return true;
    }
    return false;
}

bool BoardManagerBase::insideCurrentBoard(const Vertex& point) const {
    Ref<BoardBase> board = currentBoard();
    if (!board) return false;
    const Point p = serverPoint(point);
    if (rectContainsPoint(makeRect(0, 0, board->width(), board->height()), p)) return true;
    if (!blockExpansions()) return false;
    for (const Dictionary::Entry& entry : *board->userExpansions()) {
        auto* opened = entry.value.ptr<UserExpansion>();
        if (!opened || !opened->isComplete()) continue;
        if (Ref<Expansion> block = opened->expansion(); block && rectContainsPoint(block->rect(), p)) return true;
    }
    return false;
}

Rect BoardManagerBase::allowedBoundingBox() const {
    Ref<BoardBase> board = currentBoard();
    const int32_t w = allowedWidth(), h = allowedHeight();
    if (board && w >= board->width() && h >= board->height()) return board->boundingBox();
    return makeRect(0, 0, w, h);
}

Rect BoardManagerBase::expansionBoundingBox() const {
    Ref<BoardBase> board = currentBoard();
    if (!board) return makeRect(0, 0, 0, 0);
    double minX = board->x(), minZ = board->z();
    double maxX = static_cast<double>(board->x()) + board->width(), maxZ = static_cast<double>(board->z()) + board->height();
    auto widen = [&](const Expansion& e) {
        minX = std::min<double>(minX, e.x());
        minZ = std::min<double>(minZ, e.z());
        maxX = std::max<double>(maxX, static_cast<double>(e.x()) + e.width());
        maxZ = std::max<double>(maxZ, static_cast<double>(e.z()) + e.height());
    };
    if (blockExpansions()) {
        for (const Dictionary::Entry& entry : *board->userExpansions())
            if (auto* opened = entry.value.ptr<UserExpansion>())
                if (Ref<Expansion> block = opened->expansion()) widen(*block);
        widenByNextExpansions(*board, widen);
    }
    return makeRect(minX, minZ, maxX - minX, maxZ - minZ);
}

void BoardManagerBase::widenByNextExpansions(BoardBase& board, const std::function<void(const Expansion&)>& widen) const {
    if (context().isCurrentBoardHome() && !board.incompleteUserExpansion() && !config().C_USE_FLEX_BLOCK_EXPANSION())
        if (Ref<Expansion> next = board.nextExpansion()) widen(*next);
}

Size BoardManagerBase::bottomAndRightBoardSize() const {
    const Rect box = BoardManagerBase::instance().expansionBoundingBox();
    Ref<BoardBase> board = currentBoard();
    GameContextBase& game = context();
    const bool home = game.isCurrentBoardHome();
    if (!board || !blockExpansions() || !(home || game.isCurrentBoardForeign() || game.isCurrentBoardRival())) return box.size;
    Ref<UserExpansion> underWay = board->incompleteUserExpansion();
    Ref<Expansion> e = underWay ? underWay->expansion() : Ref<Expansion>();
    if (!underWay && home) e = board->nextExpansion();
    if (e) {
        Size size{static_cast<double>(e->x()), static_cast<double>(e->z())};
        const double right = static_cast<double>(e->x()) + e->width(), bottom = static_cast<double>(e->z()) + e->height();
        if (right == box.size.width) size.height = bottom;
        if (bottom == box.size.height) size.width = right;
        return size;
    }
    double largestRight = 0, largestBottom = 0;
    if (Ref<BoardBase> own = ownBoard()) {
        Ref<Dictionary> expansions = own->getExpansions();
        for (const Dictionary::Entry& entry : *expansions) {
            auto* expansion = entry.value.ptr<Expansion>();
            Ref<UserExpansion> opened = expansion ? board->userExpansion(expansion->id()) : Ref<UserExpansion>();
            if (!opened || !opened->isComplete()) continue;
            const double right = static_cast<double>(expansion->x()) + expansion->width();
            const double bottom = static_cast<double>(expansion->z()) + expansion->height();
            if (right == box.size.width) largestBottom = std::max(largestBottom, bottom);
            if (bottom == box.size.height) largestRight = std::max(largestRight, right);
        }
    }
    return Size{largestRight == 0 ? board->width() : largestRight, largestBottom == 0 ? board->height() : largestBottom};
}

Size BoardManagerBase::innerCornerSize() const {
    if (!blockExpansions()) return Size{0, 0};
    const Rect box = BoardManagerBase::instance().expansionBoundingBox();
    const Size outer = bottomAndRightBoardSize();
    return Size{box.size.width - outer.width, box.size.height - outer.height};
}

// ---- overlap and occupancy ----

Rect BoardManagerBase::fenceIntersection(const Rect& rect, const Rect& fence) {
    Rect shortened = fence;
    if (fence.size.width > fence.size.height) {
        const double end = std::trunc(fence.size.height);
        shortened = makeRect(fence.origin.x + end, fence.origin.y, fence.size.width - 2 * end, fence.size.height);
    } else {
        const double end = std::trunc(fence.size.width);
        shortened = makeRect(fence.origin.x, fence.origin.y + end, fence.size.width, fence.size.height - 2 * end);
    }
    return rectIntersection(rect, shortened);
}

Rect BoardManagerBase::cellIntersectionAtPoint(const CellBase& cell, const Vertex& point, const ItemBase* item) const {
    return overlapWithCell(cell, footprintAt(point, item), item);
}

Rect BoardManagerBase::overlapWithCell(const CellBase& cell, const Rect& wanted, const ItemBase* item) const {
    const ItemBase* cellItem = cell.itemPointer();
    const Rect placed = footprintOf(cell, cellItem);
    const Rect overlap = rectIntersection(placed, wanted);
    if (rectIsEmpty(overlap) || !(cellItem && cellItem->isFence() && item && item->isFence())) return overlap;
    // Two fences conflict only where one runs past the other's end squares.
    const Rect fenceOverlap = fenceIntersection(placed, wanted);
    return rectIsEmpty(fenceOverlap) ? fenceIntersection(wanted, placed) : fenceOverlap;
}

bool BoardManagerBase::cellIntersectsAtPoint(const CellBase& cell, const Vertex& point, const ItemBase* item) const {
    return !rectIsEmpty(cellIntersectionAtPoint(cell, point, item));
}

Rect BoardManagerBase::cellIntersectionAtPoint(const CellBase& cell, const Vertex& point, double width, double height) const {
    const Point p = serverPoint(point);
    return rectIntersection(footprintOf(cell, cell.itemPointer()), makeRect(p.x, p.y, width, height));
}

bool BoardManagerBase::cellIntersectsAtPoint(const CellBase& cell, const Vertex& point, double width, double height) const {
    return !rectIsEmpty(cellIntersectionAtPoint(cell, point, width, height));
}

Rect BoardManagerBase::intersectionAtPoint(const Vertex& point, const ItemBase* item, const Vertex& otherPoint,
                                           double width, double height) const {
    const Point other = serverPoint(otherPoint);
    return rectIntersection(footprintAt(point, item), makeRect(other.x, other.y, width, height));
}

bool BoardManagerBase::intersectsAtPoint(const Vertex& point, const ItemBase* item, const Vertex& otherPoint,
                                         double width, double height) const {
    return !rectIsEmpty(intersectionAtPoint(point, item, otherPoint, width, height));
}

BoardManagerBase::RectList BoardManagerBase::cellIntersectionsWithPoint(const Vertex& point, int32_t itemId,
                                                                        const CellBase* replacedCell) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return RectList{rectInfinite()};
    return cellIntersectionsWithPoint(point, item.get(), replacedCell);
}

BoardManagerBase::RectList BoardManagerBase::cellIntersectionsWithPoint(const Vertex& point, const ItemBase* item,
                                                                        const CellBase* replacedCell) const {
    Ref<BoardBase> board = ownBoard();
    if (!item || (item->isContract() && !replacedCell)) return RectList{rectInfinite()};
    if (!item->isVirtual() && !(board && board->isOnBoard(point, item))) return RectList{rectInfinite()};
    RectList overlaps;
    if (!board) return overlaps;
    const Rect wanted = footprintAt(point, item);
    for (const Ref<CellBase>& cell : board->cells()) {
        if (canCellIntersectsWith(*cell, replacedCell)) continue;
        const Rect overlap = overlapWithCell(*cell, wanted, item);
        if (!rectIsEmpty(overlap)) overlaps.push_back(overlap);
    }
    return overlaps;
}

bool BoardManagerBase::canCellIntersectsWith(const CellBase& cell, const CellBase* replacedCell) const {
    return &cell == replacedCell;
}

bool BoardManagerBase::canOccupyCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item && canOccupyCellWithPoint(point, item.get(), replacedCell);
}

bool BoardManagerBase::canOccupyCellWithPoint(const Vertex& point, const ItemBase* item, const CellBase* replacedCell) const {
    if (!item || (item->isContract() && !replacedCell)) return false;
    Ref<BoardBase> board = ownBoard();
    if (!board) return false;
    if (!item->isVirtual() && !board->isOnBoard(point, item)) return false;
    const Rect wanted = footprintAt(point, item);
    for (const Ref<CellBase>& cell : board->cells())
        if (!canCellIntersectsWith(*cell, replacedCell) && !rectIsEmpty(overlapWithCell(*cell, wanted, item))) return false;
    return true;
}

// ---- queries over the own board ----

Ref<CellBase> BoardManagerBase::hasIncompleteAdd() const {
    if (Ref<BoardBase> board = ownBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (cell->isBeingAdded()) return cell;
    return {};
}

Ref<CellBase> BoardManagerBase::hasIncompleteUpgrade() const {
    if (Ref<BoardBase> board = ownBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (cell->isBeingUpgraded()) return cell;
    return {};
}

BoardManagerBase::CellPredicate BoardManagerBase::cellPredicateNamed(std::string_view name) const {
    return findQuery(kCellQueries, name);
}

BoardManagerBase::ItemPredicate BoardManagerBase::itemPredicateNamed(std::string_view name) const {
    return findQuery(kItemQueries, name);
}

Ref<CellBase> BoardManagerBase::firstFinishedCellForSelector(std::string_view name) const {
    CellPredicate test = cellPredicateNamed(name);
    Ref<BoardBase> board = ownBoard();
    if (!test || !board) return {};
    for (const Ref<CellBase>& cell : board->cells())
        if (test(*cell) && !cell->isBeingBuilt()) return cell;
    return {};
}

Ref<CellBase> BoardManagerBase::firstFinishedCellForItemSelector(std::string_view name) const {
    ItemPredicate test = itemPredicateNamed(name);
    Ref<BoardBase> board = ownBoard();
    if (!test || !board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (item && test(*item) && !cell->isBeingBuilt()) return cell;
    }
    return {};
}

// ---- limits ----

bool BoardManagerBase::hasMaxFactories() const {
    UserInfoBase* player = board_detail::player();
    const int64_t limit = player ? player->maxFactories() + player->slotsUnlocked() : 0;
    Ref<BoardBase> board = ownBoard();
    if (limit < 1 || !board) return false;
    int64_t count = 0;
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isFactory() && !item->isSpecialFactory() && ++count >= limit) return true;
    }
    return false;
}

int64_t BoardManagerBase::getFoodCount() const {
    UserInfoBase* player = board_detail::player();
    return player ? player->food() : 0;
}

bool BoardManagerBase::hasMaxItems(const ItemBase* item) const {
    Ref<ItemBase> base = item ? item->upgradeChainBaseItem() : Ref<ItemBase>();
    if (!base || base->maxAllowed() < 1) return false;
    const int32_t chain = base->unrotatedItemId();
    // Many cells show the same few items: each item's chain is walked once.
    std::unordered_map<int32_t, bool> inChain;
    auto isInChain = [&](const ItemBase& candidate) {
        auto [it, inserted] = inChain.try_emplace(candidate.id(), false);
        if (inserted) {
            Ref<ItemBase> candidateBase = candidate.upgradeChainBaseItem();
            it->second = candidateBase && candidateBase->unrotatedItemId() == chain;
        }
        return it->second;
    };
    int64_t count = 0;
    if (Ref<BoardBase> board = ownBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (Ref<ItemBase> cellItem = cell->item(); cellItem && isInChain(*cellItem)) ++count;
    if (count >= base->maxAllowed()) return true;
    if (Ref<Dictionary> stored = context().storedItems()) {
        for (const Dictionary::Entry& entry : *stored) {
            auto* record = entry.value.ptr<UserItem>();
            if (!record || record->count() <= 0) continue;
            if (Ref<ItemBase> storedItem = ItemBase::loadById(record->itemId()); storedItem && isInChain(*storedItem))
                count += record->count();
        }
    }
    return count >= item->maxAllowed();
}

int64_t BoardManagerBase::getMaterialLimit(const ItemBase* item) const { return item ? item->maxAllowed() : 0; }

int64_t BoardManagerBase::quantityWithMaterialLimit(int64_t quantity, const ItemBase* item) const {
    if (!item || !item->isConstructablePart()) return quantity;
    const int64_t limit = getMaterialLimit(item);
    if (limit <= 0) return quantity;
    Ref<Dictionary> stored = context().storedItems();
    Ref<UserItem> record = stored ? stored->objectForKey(decimalKey(item->id())).as<UserItem>() : Ref<UserItem>();
    const int64_t held = record ? record->count() : 0;
    return std::min(quantity, std::max<int64_t>(0, limit - held));
}

// ---- new cells ----

Ref<CellBase> BoardManagerBase::cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime) const {
    Ref<CellBase> cell = CellBase::cellWithX(x, z, itemId, startTime);
    cell->setFlags(cell->flags() | CellBase::kPlacedByManager);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return cell;
    Ref<Array> stages = item->preparationStages();
    if (stages && stages->count() >= 1) {
        cell->setFlags(cell->flags() | CellBase::kInPreparation);
        cell->setStartTime(0);
    } else if (item->isConstructable()) {
        cell->setFlags(cell->flags() | CellBase::kUnderConstruction);
        cell->setStartTime(0);
    } else if (item->buildMaturity() > 0) {
        cell->setStartTime(startTime + item->buildMaturity());
    }
    return cell;
}

// ---- board rating ----

void BoardManagerBase::updateBoardRatingStar() {
    if (!config().C_USE_BOARD_RATING()) return;
    Ref<BoardBase> board = ownBoard();
    Ref<Array> scores = board ? board->updateBoardRatingScores(items_detail::playerLevel()) : Ref<Array>();
    if (!scores || scores->isEmpty()) {
        paramRatingStars_ = nullptr;
        return;
    }
    if (!paramRatingStars_ || !paramRatingStars_->isMutable()) paramRatingStars_ = Array::mutableArray();
    paramRatingStars_->removeAllObjects();
    Ref<Dictionary> schedule = board_detail::appConstant("ratingSchedule").as<Dictionary>();
    float sum = 0;
    for (const Value& score : *scores) {
        const float s = score.floatValue();
        float star = 1.0f;
        // The largest star whose threshold the score reaches, whatever the schedule's order.
        if (schedule) {
            for (const Dictionary::Entry& entry : *schedule) {
                const float value = static_cast<float>(entry.value.intValue());
                if (s >= static_cast<float>(entry.key.intValue()) && value >= star) star = value;
            }
        }
        paramRatingStars_->addObject(Value(star));
        sum += star;
    }
    overallBoardRatingStar_ = sum / static_cast<float>(paramRatingStars_->count());
    if (UserInfoBase* player = board_detail::player())
        player->setHappiness(static_cast<int64_t>(overallBoardRatingStar_ * 100));
    Ref<Array> report = Array::mutableArray(paramRatingStars_->count() + 1);
    report->addObject(Value(static_cast<int>(std::floor(overallBoardRatingStar_))));
    report->addObjectsFromArray(paramRatingStars_.get());
    BoardServices::instance().updateBoardRating(report);
}

float BoardManagerBase::ratingBarWidth(int32_t fullWidth) const {
    UserInfoBase* player = board_detail::player();
    const double happiness = player ? static_cast<double>(player->happiness()) : 0;
    return static_cast<float>(static_cast<int64_t>(fullWidth * (happiness / 100.0)));
}

// ---- item counts ----

Ref<Dictionary> BoardManagerBase::itemCountByCategory() const {
    int64_t table[10][6] = {};
    auto count = [&](const ItemBase* item, int64_t n) {
        if (!item) return;
        const int32_t category = item->category(), subcategory = item->subcategory();
        if (category >= 0 && category <= 9 && subcategory >= 0 && subcategory <= 5) table[category][subcategory] += n;
    };
    if (Ref<BoardBase> board = ownBoard())
        for (const Ref<CellBase>& cell : board->cells()) count(countedItem(*cell).get(), 1);
    if (Ref<Dictionary> stored = context().storedItems()) {
        for (const Dictionary::Entry& entry : *stored) {
            auto* record = entry.value.ptr<UserItem>();
            if (record && record->count() >= 1) count(ItemBase::loadById(record->itemId()).get(), record->count());
        }
    }
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    for (int32_t category = 0; category < 10; ++category) {
        Ref<Dictionary> row;
        for (int32_t subcategory = 0; subcategory < 6; ++subcategory) {
            if (table[category][subcategory] == 0) continue;
            if (!row) row = Dictionary::mutableDictionary();
            row->setObject(Value(format("%lld", static_cast<long long>(table[category][subcategory]))), Value(decimalKey(subcategory)));
        }
        if (row) result->setObject(Value(row), Value(decimalKey(category)));
    }
    return result;
}

int32_t BoardManagerBase::numItemsOfCategory(int32_t category, int32_t subcategory) const {
    int32_t count = 0;
    if (Ref<BoardBase> board = ownBoard()) {
        for (const Ref<CellBase>& cell : board->cells()) {
            Ref<ItemBase> item = cell->item();
            if (item && item->category() == category && (subcategory == 0 || item->subcategory() == subcategory)) ++count;
        }
    }
    return count;
}

int32_t BoardManagerBase::numItems(std::string_view itemPredicateName) const {
    ItemPredicate test = itemPredicateNamed(itemPredicateName);
    Ref<BoardBase> board = ownBoard();
    if (!test || !board) return 0;
    int32_t count = 0;
    for (const Ref<CellBase>& cell : board->cells())
        if (Ref<ItemBase> item = cell->item(); item && test(*item)) ++count;
    return count;
}

std::vector<Ref<CellBase>> BoardManagerBase::cellsWithCategory(int32_t category, int32_t subcategory) const {
    std::vector<Ref<CellBase>> found;
    if (Ref<BoardBase> board = currentBoard()) {
        for (const Ref<CellBase>& cell : board->cells()) {
            Ref<ItemBase> item = countedItem(*cell);
            if (item && item->category() == category && item->subcategory() == subcategory) found.push_back(cell);
        }
    }
    return found;
}

Ref<Dictionary> BoardManagerBase::onBoardItemCounts() const {
    Ref<BoardBase> board = ownBoard();
    return board ? board->itemCounts() : Ref<Dictionary>();
}

Ref<Dictionary> BoardManagerBase::onBoardCompletedItemCounts() const {
    Ref<BoardBase> board = ownBoard();
    return board ? board->completedItemCounts() : Ref<Dictionary>();
}

Ref<Dictionary> BoardManagerBase::offBoardItemCounts() const {
    Ref<Dictionary> counts = Dictionary::mutableDictionary();
    addOffBoardItemCountsToDictionary(*counts);
    return counts;
}

Ref<Dictionary> BoardManagerBase::onAndOffBoardItemCounts() const {
    Ref<Dictionary> counts = onBoardItemCounts();
    if (!counts) counts = Dictionary::mutableDictionary();
    addOffBoardItemCountsToDictionary(*counts);
    return counts;
}

void BoardManagerBase::addOffBoardItemCountsToDictionary(Dictionary& counts) const {
    Ref<Dictionary> stored = context().storedItems();
    if (!stored) return;
    for (const Dictionary::Entry& entry : *stored) {
        auto* record = entry.value.ptr<UserItem>();
        if (!record || record->count() == 0) continue;
        const std::string key(decimalKey(record->itemId()));
        counts.setObject(Value(counts.longLongForKey(key) + record->count()), Value(key));
    }
}

bool BoardManagerBase::needsToFertilizeAllCropCells() const {
    bool foundCrop = false;
    if (Ref<BoardBase> board = ownBoard()) {
        for (const Ref<CellBase>& cell : board->cells()) {
            Ref<ItemBase> item = cell->item();
            if (!item || !item->isCrop()) continue;
            if (!cell->isDead()) return false;
            foundCrop = true;
        }
    }
    return foundCrop;
}

void BoardManagerBase::refreshAllCells() const {
    if (Ref<BoardBase> board = currentBoard()) board->refreshAllCells();
}

void BoardManagerBase::removeRandomCitizen() const {
    Ref<BoardBase> board = currentBoard();
    if (!board) return;
    Ref<Array> keys = board->citizens()->allKeys();
    if (keys->isEmpty()) return;
    board->removeCitizen(keys->objectAtIndex(gameRandomUInt32() % keys->count()).intValue());
}

// ---- rewards ----

void BoardManagerBase::rewardCollected(int32_t rewardType, int64_t value) {
    UserInfoBase* player = board_detail::player();
    if (!player) return;
    switch (rewardType) {
        case 1: player->setDisplayCash(MathUtil::saturatingAdd(player->displayCash(), value)); break;
        case 2: player->setDisplayExperience(MathUtil::saturatingAdd(player->displayExperience(), value)); break;
        case 8:
            player->setKarmaAmount(MathUtil::saturatingAdd(player->karmaAmount(), value));
            BoardServices::instance().updateKarmaBar();
            break;
        case 16:
            player->setFood(MathUtil::saturatingAdd(player->food(), value));
            player->setPendingFood(MathUtil::saturatingSubtract(player->pendingFood(), value));
            break;
        case 64: player->setDisplayFavor(MathUtil::saturatingAdd(player->displayFavor(), value)); break;
        case 256: player->setDisplayEnergy(MathUtil::saturatingAdd(player->displayEnergy(), value)); break;
        default: break;
    }
}

int64_t BoardManagerBase::expansionFertilizationCost(int32_t expansionId) {
    Ref<Dictionary> expansions = context().expansions();
    Ref<Expansion> expansion = expansions ? expansions->objectForKey(decimalKey(expansionId)).as<Expansion>() : Ref<Expansion>();
    if (!expansion) return 0;
    Ref<BoardBase> board = ownBoard();
    Ref<UserExpansion> started = board ? board->userExpansion(expansionId) : Ref<UserExpansion>();
    if (!started) return expansion->fertilizeCost();
    return MathUtil::proratedFertilizeCost(expansion->maturity(), static_cast<float>(expansion->fertilizeCost()),
                                           started->secondsToMaturity(), 1);
}
