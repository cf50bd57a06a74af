#pragma once
// The player's wall actions and the wall queries of the board's input handling and the
// game screen. Every wall is reached through the current board's wall feature; a board
// without one has no walls: actions are refused, queries answer for no wall. Main thread
// only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class LegacyWallFeature;

class WallFeatureManager : public Object {
    DECLARE_CLASS(WallFeatureManager, Object)
    DECLARE_SINGLETON(WallFeatureManager)
public:
    WallFeatureManager() = default;

    // The current board's wall feature, or nil.
    static Ref<LegacyWallFeature> currentWallFeature();

    // Places a wall tile or decoration item on the tile, from storage or bought; records
    // one replace event unless the tile already holds the item.
    bool replaceWallWithItemIdAtX(int32_t itemId, int32_t index) { return replaceWallHelper(itemId, index, 1); }
    bool replaceWallWithItemIdAtZ(int32_t itemId, int32_t index) { return replaceWallHelper(itemId, index, 2); }
    bool replaceWallHelper(int32_t itemId, int32_t index, int32_t wallType);
    // Clears and stores the decorations of the tiles (one wall's) that the new decoration
    // at the position (server units) would overlap; touching is no overlap.
    void storeOverlappingDecorationsForTiles(const Array* tiles, int32_t position, int32_t itemId);
    // An empty tile answers YES and changes nothing.
    bool sellWallDecorationAtX(int32_t index, int32_t wallType);
    // Also refused for the last door of the board.
    bool storeWallDecorationAtX(int32_t index, int32_t wallType);
    // The point in grid units.
    bool canPlaceOnWallAtPoint(const Vertex& point, int32_t itemId, int32_t wallType);

    // ---- screen points ----
    // The ground square in front of the wall tile under the point; the point itself when
    // no wall is there.
    Point pointForGroundNextToWallAt(const Point& screenPoint);
    int32_t wallTypeForWallIntersectionAt(const Point& screenPoint);
};
