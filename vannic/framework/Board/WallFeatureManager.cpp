#include "vannic/framework/Board/WallFeatureManager.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/device/RectOperations.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardRewardServices.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(WallFeatureManager)

namespace {
enum : int32_t { kRewardCash = 1, kRewardExperience = 2 };
constexpr int32_t kWallFeatureType = static_cast<int32_t>(BoardFeatureType::Wall);

Ref<LegacyWallFeature> wallFeatureOf(const Ref<BoardBase>& board) {
    return board ? cast<LegacyWallFeature>(board->boardFeatureForType(kWallFeatureType)) : Ref<LegacyWallFeature>();
}

// The item's footprint in grid units at the tile, as rewards fly from it.
Rect tileRect(int32_t wallType, int32_t index, const ItemBase& item, bool atLeastOne) {
    int32_t width = item.width() / 120, height = item.height() / 120;
    if (atLeastOne) {
        if (width == 0) width = 1;
        if (height == 0) height = 1;
    }
    return wallType == 1 ? makeRect(index, 0, width, height) : makeRect(0, index, width, height);
}

// A decoration's span along its wall (server units): on the z wall it ends at its tile's
// position, on the x wall it starts there.
Rect decorationRect(bool onZWall, int32_t position, const ItemBase& item) {
    const double width = item.width(), height = item.height();
    return makeRect(onZWall ? position - width : position, 0, width, height);
}

void refreshWallView(LegacyWall& wall) {
    wall.clearAssociatedView();
    wall.refreshView();
}
}  // namespace

Ref<LegacyWallFeature> WallFeatureManager::currentWallFeature() { return wallFeatureOf(BoardBase::currentBoard()); }

bool WallFeatureManager::canPlaceOnWallAtPoint(const Vertex& point, int32_t itemId, int32_t wallType) {
    if (!BoardManagerBase::instance().canUnstoreOrBuyItemId(itemId)) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    Ref<LegacyWallFeature> feature = currentWallFeature();
    if (!item->isWallTile()) {
        if (!item->isWallDecoration()) return false;
        if (feature && feature->isWallDecorationAtPoint(point, wallType)) return false;
    }
    if (!feature || !feature->isValidWallPoint(point)) return false;
    return (point.x == 0 && point.z >= 0) || (point.z == 0 && point.x >= 0);
}

bool WallFeatureManager::replaceWallHelper(int32_t itemId, int32_t index, int32_t wallType) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    const Vertex point = LegacyWallFeature::pointOnWall(wallType, index);
    if (!item->isWallTile() && !(item->isWallDecoration() && canPlaceOnWallAtPoint(point, itemId, wallType))) return false;
    BoardManagerBase& manager = BoardManagerBase::instance();
    if (!manager.canUnstoreOrBuyItemId(itemId)) return false;
    // Nothing is charged for a tile that is not there.
    Ref<LegacyWallFeature> feature = currentWallFeature();
    const Ref<LegacyWall> wall = feature ? feature->wallForType(wallType) : Ref<LegacyWall>();
    if (!wall || !wall->hasItemAtX(index)) return false;
    if ((wallType == 1 || wallType == 2) && wall->itemIdAtX(index) == itemId) return true;

    const Rect rect = tileRect(wallType, index, *item, false);
    const bool charged = manager.unstoreOrBuyItemId(itemId, rect);
    GameContextBase& context = board_detail::context();
    if (wallType == 1) {
        Ref<ReplaceWallxChangeEvent> event = make<ReplaceWallxChangeEvent>();
        event->time = context.now();
        event->x = index;
        event->itemId = itemId;
        event->charged = charged;
        context.addChangeEvent(*event);
    } else {
        Ref<ReplaceWallzChangeEvent> event = make<ReplaceWallzChangeEvent>();
        event->time = context.now();
        event->z = index;
        event->itemId = itemId;
        event->charged = charged;
        context.addChangeEvent(*event);
    }

    int32_t previousItemId = 0;
    if (item->isWallTile()) {
        previousItemId = wall->itemIdAtX(index);
        wall->setItemId(itemId, wall->decorationItemIdAtX(index), index);
    } else {
        storeOverlappingDecorationsForTiles(wall->tiles().get(), index * 120, itemId);
        wall->setItemId(wall->itemIdAtX(index), itemId, index);
    }
    refreshWallView(*wall);
    feature->refreshDoorsInfo();
    if (previousItemId != 0) manager.storeItem(previousItemId, 1);

    BoardServices& services = BoardServices::instance();
    if (charged) {
        BoardRewardServices::instance().addReward(kRewardExperience, item->experience(), rect);
        services.gainItem(item.get(), 1);
        services.spendCashOnItem(item->cost(), item.get());
        services.placeItem(item.get());
    }
    services.increaseItemCountRankIfNeeded();
    return true;
}

void WallFeatureManager::storeOverlappingDecorationsForTiles(const Array* tiles, int32_t position, int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !tiles || tiles->isEmpty()) return;
    Ref<LegacyWallFeature> feature = currentWallFeature();
    const bool onZWall = feature && feature->wallz()->tiles().get() == tiles;
    const Rect placed = decorationRect(onZWall, position, *item);
    for (size_t k = 0; k < tiles->count(); ++k) {
        LegacyWallTile* tile = (*tiles)[k].ptr<LegacyWallTile>();
        if (!tile || tile->decorationItemId() <= 0) continue;
        Ref<ItemBase> decoration = ItemBase::loadById(tile->decorationItemId());
        if (!decoration) continue;
        if (!rectIntersectsRect(decorationRect(onZWall, static_cast<int32_t>(k) * 120, *decoration), placed)) continue;
        const int32_t storedId = tile->decorationItemId();
        tile->setDecorationItemId(0);
        BoardManagerBase::instance().storeItem(storedId, 1);
    }
}

bool WallFeatureManager::sellWallDecorationAtX(int32_t index, int32_t wallType) {
    Ref<LegacyWallFeature> feature = currentWallFeature();
    const Ref<LegacyWall> wall = feature ? feature->wallForType(wallType) : Ref<LegacyWall>();
    Ref<ItemBase> item = wall ? ItemBase::loadById(wall->decorationItemIdAtX(index)) : Ref<ItemBase>();
    if (!item) return true;
    GameContextBase& context = board_detail::context();
    Ref<SellLegacyWallDecorationChangeEvent> event = make<SellLegacyWallDecorationChangeEvent>();
    event->time = context.now();
    event->x = index;
    event->wallType = wallType;
    context.addChangeEvent(*event);
    BoardRewardServices::instance().addReward(kRewardCash, item->sellingPrice(), tileRect(wallType, index, *item, true));
    wall->setItemId(wall->itemIdAtX(index), 0, index);
    refreshWallView(*wall);
    if (item->isDoor()) feature->refreshDoorsInfo();
    return true;
}

bool WallFeatureManager::storeWallDecorationAtX(int32_t index, int32_t wallType) {
    Ref<LegacyWallFeature> feature = currentWallFeature();
    const Ref<LegacyWall> wall = feature ? feature->wallForType(wallType) : Ref<LegacyWall>();
    const int32_t decorationId = wall ? wall->decorationItemIdAtX(index) : 0;
    Ref<ItemBase> item = ItemBase::loadById(decorationId);
    BoardServices& services = BoardServices::instance();
    Ref<LegacyWallFeature> ownFeature = wallFeatureOf(BoardBase::ownBoard());
    if (item && item->isDoor() && ownFeature && ownFeature->doorCount() == 1) {
        services.showMessageOverlay(Dictionary::with({{"title", StringFormats::localizedString("S_HEADER_FAILURE")},
                                                      {"headerImage", "header_failure.png"},
                                                      {"description", StringFormats::localizedString("S_ERROR_LAST_DOOR_CANNOT_BE_SOLD")}}));
        return false;
    }
    if (!item) return true;
    if (!BoardManagerBase::instance().storeItem(decorationId, 1)) return true;
    GameContextBase& context = board_detail::context();
    Ref<StoreLegacyWallDecorationChangeEvent> event = make<StoreLegacyWallDecorationChangeEvent>();
    event->time = context.now();
    event->x = index;
    event->wallType = wallType;
    context.addChangeEvent(*event);
    wall->setItemId(wall->itemIdAtX(index), 0, index);
    refreshWallView(*wall);
    if (item->isDoor()) feature->refreshDoorsInfo();
    services.showAnimatedLabel(Array::with({Value(1), Value("storage_small.png")}),
                               LegacyWallFeature::pointOnWall(wallType, index));
    return true;
}

Point WallFeatureManager::pointForGroundNextToWallAt(const Point& screenPoint) {
    Ref<LegacyWallFeature> feature = currentWallFeature();
    if (!feature) return screenPoint;
    BoardServices& scene = BoardServices::instance();
    const int32_t i = feature->wallx()->wallIntersectionAtPoint(screenPoint);
    if (i != -1) return scene.screenCoordinatesForVertex(Vertex{static_cast<float>(i) + 0.5f, 0, 0.5f});
    const int32_t j = feature->wallz()->wallIntersectionAtPoint(screenPoint);
    if (j != -1) return scene.screenCoordinatesForVertex(Vertex{0.5f, 0, static_cast<float>(j) + 0.5f});
    return screenPoint;
}

int32_t WallFeatureManager::wallTypeForWallIntersectionAt(const Point& screenPoint) {
    Ref<LegacyWallFeature> feature = currentWallFeature();
    if (!feature) return 1;
    const bool xHit = feature->wallx()->wallIntersectionAtPoint(screenPoint) != -1;
    const bool zHit = feature->wallz()->wallIntersectionAtPoint(screenPoint) != -1;
    if (xHit) return 1;
    if (zHit) return 2;
    const Vertex marker = BoardServices::instance().lastWallStamped();
    if (marker.x != 0 || marker.y != 0) return 1;
    return marker.z == 1 ? 2 : 1;
}
