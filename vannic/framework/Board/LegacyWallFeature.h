#pragma once
// The board's wall feature (feature type 0, "WallFeature"): the x and z walls built from
// their serialized texts on first use, and the doors found on them. Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "vannic/framework/Scene/DriveModel.h"

class LegacyWall;

// One door on a wall, as the last refresh found it.
class Door : public Object {
    DECLARE_CLASS(Door, Object)
public:
    Door() = default;
    Door(int32_t itemId, int32_t wallType, int32_t indexOnWall, bool isBlocked)
        : itemId_(itemId), wallType_(wallType), indexOnWall_(indexOnWall), isBlocked_(isBlocked) {}

    int32_t itemId() const { return itemId_; }
    int32_t wallType() const { return wallType_; }
    int32_t indexOnWall() const { return indexOnWall_; }
    // A cell other than the ground item stands on the door's point.
    bool isBlocked() const { return isBlocked_; }

private:
    int32_t itemId_ = 0;
    int32_t wallType_ = 0;
    int32_t indexOnWall_ = 0;
    bool isBlocked_ = false;
};

class LegacyWallFeature : public DriveModel {
    DECLARE_CLASS(LegacyWallFeature, DriveModel)
public:
    using DoorList = std::vector<Ref<Door>>;

    LegacyWallFeature() = default;

    const String& serializedWallx() const { return serializedWallx_; }
    const String& serializedWallz() const { return serializedWallz_; }
    // A new text rebuilds both walls on the next access.
    void setSerializedWallx(const String& serialized);
    void setSerializedWallz(const String& serialized);
    bool isReady() const { return isReady_; }
    void prepare();
    const Ref<LegacyWall>& wallx();
    const Ref<LegacyWall>& wallz();
    // x wall for type 1, z wall for any other.
    const Ref<LegacyWall>& wallForType(int32_t wallType);

    // The walls' views, x wall first.
    void refreshView() override;
    void clearAssociatedView() override;

    // ---- doors ----
    const DoorList& doors() const { return doors_; }
    // A tile's board point: (index, 0, 0) on the x wall (type 1), (0, 0, index) otherwise.
    static Vertex pointOnWall(int32_t wallType, int32_t index);
    static Vertex locationForDoor(const Door& door) { return pointOnWall(door.wallType(), door.indexOnWall()); }
    // The doors of the x wall by index, then those of the z wall.
    void refreshDoorsInfo();
    // Decorations of both walls that are doors.
    int32_t doorCount();
    Ref<Door> findFirstUsableDoor() const;
    // Tests every door once from a random start, wrapping around.
    Ref<Door> findARandomUsableDoor() const;

    // ---- points in grid units ----
    // On a wall line inside the own board.
    bool isValidWallPoint(const Vertex& point) const;
    bool isWallDecorationAtPoint(const Vertex& point, int32_t wallType);

private:
    void appendDoorsOfWall(const LegacyWall& wall);

    String serializedWallx_;
    String serializedWallz_;
    Ref<LegacyWall> wallx_;
    Ref<LegacyWall> wallz_;
    DoorList doors_;
    bool isReady_ = false;
};
