#pragma once
// The walls along the board's back edges: the x wall, a row of tiles along x at z = 0
// (wall type 1), and the z wall along z at x = 0 (wall type 2). Each tile holds a wall
// tile item and may carry one decoration item; a decoration that is a door lets walking
// avatars in and out. Tile index i stands at the grid point (i, 0, 0) on the x wall and
// (0, 0, i) on the z wall. Main thread only.
//
// Serialized wall: tile texts joined by ";" (an empty text is one tile), each
// "item[,decoration]" read as leading integers (unreadable reads 0); the server
// constants wallItemIdOffset and wallDecorationItemIdOffset are added to the item and,
// when present, the decoration. Further pieces are ignored.

#include <cstdint>
#include <string_view>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class LegacyWallTile : public Object {
    DECLARE_CLASS(LegacyWallTile, Object)
public:
    LegacyWallTile() = default;
    static Ref<LegacyWallTile> wallTileWithItemId(int32_t itemId, int32_t decorationItemId);

    int32_t itemId() const { return itemId_; }
    void setItemId(int32_t itemId) { itemId_ = itemId; }
    // 0 means none.
    int32_t decorationItemId() const { return decorationItemId_; }
    void setDecorationItemId(int32_t itemId) { decorationItemId_ = itemId; }
    bool openDoor() const { return openDoor_; }
    // A change of value marks the door toggled.
    void setOpenDoor(bool open);
    bool doorToggled() const { return doorToggled_; }
    void setDoorToggled(bool toggled) { doorToggled_ = toggled; }

private:
    int32_t itemId_ = 0;
    int32_t decorationItemId_ = 0;
    bool openDoor_ = false;
    bool doorToggled_ = false;
};

class LegacyWall : public DriveModel {
    DECLARE_CLASS(LegacyWall, DriveModel)
public:
    LegacyWall() = default;
    // A wall of `width` empty tiles.
    LegacyWall(int32_t wallType, int32_t width);
    static Ref<LegacyWall> deserializeWall(std::string_view serialized, int32_t wallType);

    int32_t wallType() const { return wallType_; }
    int32_t width() const { return width_; }
    // The tiles by index; the array is the wall's own.
    const Ref<Array>& tiles() const { return tiles_; }
    LegacyWallTile* tileAtX(int32_t index) const;

    // Appends empty tiles up to the width; a width not larger changes nothing.
    void addExpandedWallsWithWidth(int32_t width);
    bool hasItemAtX(int32_t index) const { return tileAtX(index) != nullptr; }
    // An index off the wall answers 0 and sets nothing.
    int32_t itemIdAtX(int32_t index) const;
    int32_t decorationItemIdAtX(int32_t index) const;
    void setItemId(int32_t itemId, int32_t decorationItemId, int32_t index);
    // Whether a door was opened or closed since the last call; clears every mark.
    bool doorsToggled();
    // The wall's drive star of the board's scene objects.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // The tile under the screen point, or -1.
    int32_t wallIntersectionAtPoint(const Point& screenPoint);

private:
    int32_t wallType_ = 0;
    int32_t width_ = 0;
    Ref<Array> tiles_;
};
