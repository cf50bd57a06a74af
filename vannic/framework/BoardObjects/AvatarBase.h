#pragma once
// A figure that walks over the board along a path of points, turns to face a cell or
// another figure, holds doors and shows an emotion above its head. This base supplies the
// path, the stepping, the facing and the frame lists of its item; a concrete avatar
// overrides the hooks (all doing nothing here), sets state, action and emotion, asks for
// paths and names its drive star. Positions are in grid units; cells and items speak in
// server units, 120 to a grid unit, cut to whole grid units. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Board/PathFinder.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class BoardBase;
class CellBase;
class ItemBase;

class AvatarBase : public DriveModel {
    DECLARE_CLASS(AvatarBase, DriveModel)
public:
    // No emotion, the game's step size, an empty path.
    AvatarBase();
    ~AvatarBase() override;

    // ---- hooks ----
    // Only a walking avatar steps.
    virtual bool walking() { return false; }
    // Only an active avatar is run by its drive star's tick.
    virtual bool active() { return false; }
    // Its own decisions, once per tick; YES forces a texture update.
    virtual bool act() { return false; }
    // After each step; YES forces a texture update.
    virtual bool processActionAnimation() { return false; }
    bool isTappable() const override { return false; }
    virtual void tapped() {}
    virtual bool enter() { return true; }
    virtual bool walkOut() { return true; }
    virtual void openDoorToEnter(bool entering) {}
    virtual void closeDoor() {}
    virtual bool isPromoter() { return false; }
    virtual bool inFight() { return false; }
    // Texture files, indexed by frame id.
    virtual Ref<Array> textures();
    // Sent away: lets go of its board.
    virtual void reset();

    // ---- fields ----
    int32_t emotionState() const { return emotionState_; }
    // A new emotion is shown by the view (made if needed); the same one changes nothing.
    void setEmotionState(int32_t emotion);
    float stepSize() const { return stepSize_; }
    void setStepSize(float size) { stepSize_ = size; }
    const Ref<BoardBase>& associatedBoard() const { return associatedBoard_; }
    void setAssociatedBoard(const Ref<BoardBase>& board);
    bool hide() const { return hide_; }
    // Also hides or shows the view.
    virtual void setHide(bool hide);
    int32_t itemId() const { return itemId_; }
    void setItemId(int32_t itemId) { itemId_ = itemId; }
    // Loaded once; nil for item id 0.
    Ref<ItemBase> item();
    // Action name to its list of frames ("frameId", "duration"), built once from the item's
    // timings; nil while the item gives none.
    Ref<Dictionary> animationTimings();

    Path& path() { return path_; }
    const Path& path() const { return path_; }
    bool reachedDestination() const { return reachedDestination_; }
    void setReachedDestination(bool reached) { reachedDestination_ = reached; }
    uint64_t pathTarget() const { return pathTarget_; }
    void setPathTarget(uint64_t target) { pathTarget_ = target; }
    float stepProgress() const { return stepProgress_; }
    void setStepProgress(float progress) { stepProgress_ = progress; }
    float x() const { return x_; }
    void setX(float x) { x_ = x; }
    float z() const { return z_; }
    void setZ(float z) { z_ = z; }
    float lastTravelDistance() const { return lastTravelDistance_; }
    void setLastTravelDistance(float distance) { lastTravelDistance_ = distance; }
    int32_t state() const { return state_; }
    void setState(int32_t state) { state_ = state; }
    // 0 toward +z, 1 toward +x, 2 toward -z, 3 toward -x.
    int32_t avatarOrientation() const { return avatarOrientation_; }
    void setAvatarOrientation(int32_t orientation) { avatarOrientation_ = orientation; }
    const String& action() const { return action_; }
    void setAction(const String& action) { action_ = action; }
    bool doorIsOpen() const { return doorIsOpen_; }
    void setDoorIsOpen(bool open) { doorIsOpen_ = open; }

    // ---- walking ----
    // One step along the path toward the target point; YES when the avatar moved. The step
    // that reaches the last point ends the walk and forces the view's texture update.
    bool step();
    // Their distance in the x-z plane.
    virtual float stepSpeedAdjustment(const PathPoint& a, const PathPoint& b);
    // A searched path from a to b (grid units); the cells at both ends count as free
    // during the search.
    bool setPathBetween(const Vertex& a, const Vertex& b, PathFinder& finder);
    // a, one corner, b: along the axis of the smaller difference first. Always YES.
    bool setDirectPathBetween(const Vertex& a, const Vertex& b, const PathFinder& finder);
    // Whether the map cell under the point is free.
    static bool pathSpotAvailable(const Vertex& point, const PathFinder& finder);
    // The path's last point; the origin for an empty path.
    Vertex getPathDestination() const;

    // ---- facing ----
    void turnToCell(const CellBase& cell);
    void turnToAvatar(const AvatarBase& other);
    // Beside the cell on the side its item faces, turned to it.
    void setLocationToFaceCell(const CellBase& cell);
    // Where setLocationToFaceCell would place it; the origin for an unknown rotation.
    static Vertex locationToFaceCell(const CellBase& cell);

    Vertex position() const override { return {x_, 0, z_}; }

private:
    int32_t emotionState_ = 0;
    float stepSize_ = 0;
    Ref<BoardBase> associatedBoard_;
    Ref<ItemBase> item_;
    Ref<Dictionary> animationTimings_;
    bool hide_ = false;
    int32_t itemId_ = 0;
    Path path_;
    bool reachedDestination_ = false;
    uint64_t pathTarget_ = 0;
    float stepProgress_ = 0;
    float x_ = 0, z_ = 0;
    float lastTravelDistance_ = 0;
    int32_t state_ = 0;
    int32_t avatarOrientation_ = 0;
    String action_;
    bool doorIsOpen_ = false;
};
