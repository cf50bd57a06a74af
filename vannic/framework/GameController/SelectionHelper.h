#pragma once
// The one entry through which a tap on the board becomes a selection or a player action.
// It turns the tap's screen point into board points, applies the tutorial's gates, handles
// taps outside the board (expansions, the advertisement billboard, expansion rewards,
// off-board cells) and hands every tap on the board to the selection handler of the board
// on screen, which its manager picks per tap. It also owns the entry to the action queue,
// which drops an action that cannot stand where it is aimed or cannot be paid for.
//
// Board points are grid units; taps snap to the half grid. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class ActionWrapper;
class CellBase;

// What a tap on one kind of board does; the genre has one for the player's own board and
// one for a neighbour's. The operations with a body are optional: by default a handler
// ignores them.
class SelectionHandlerDelegate : public Object {
    DECLARE_CLASS(SelectionHandlerDelegate, Object)
public:
    // A tap on the cell that holds the confirm suggestion; NO ends the tap there.
    virtual bool confirmTappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint) = 0;
    virtual void tappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint, bool confirmingTap) = 0;
    virtual bool actionIsValidOnCell(int32_t action, const CellBase* cell) = 0;
    virtual int32_t suggestedModeAtPoint(const Vertex& point, int32_t mode) = 0;
    virtual void tappedAvatar(const Ref<Object>& avatar) {}
    virtual void tappedCitizen(const Ref<Object>& citizen) {}
    virtual void tappedOutsideBoardAtPoint(const Vertex& point) {}
    virtual void holdDownAtCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint) {}
};

// Picks the handler for the board on screen, and starts and performs queued actions.
class SelectionManagerDelegate : public Object {
    DECLARE_CLASS(SelectionManagerDelegate, Object)
public:
    // nil when taps do nothing now.
    virtual Ref<SelectionHandlerDelegate> selectionHandler() = 0;
    virtual void playActionSound(ActionWrapper& action) = 0;
    virtual void performAction(ActionWrapper& action) = 0;
};

class SelectionHelper : public Object {
    DECLARE_CLASS(SelectionHelper, Object)
    DECLARE_SINGLETON(SelectionHelper)
public:
    SelectionHelper() = default;
    static void setInstance(const Ref<SelectionHelper>& helper) { SingletonSlot<SelectionHelper>::install(helper); }

    // ---- taps, from the board input handler (screen points) ----
    // The tap road: a cell (or nil for the ground) tapped at the screen point.
    void tappedCell(const Ref<CellBase>& cell, const Point& screenPoint);
    void tappedAvatar(const Ref<Object>& avatar, const Point& screenPoint);
    void tappedCitizen(const Ref<Object>& citizen, const Point& screenPoint);
    // NO when the tutorial refuses clicks there; otherwise keeps the ground point.
    bool tappedDriveModelAtPoint(const Point& screenPoint);
    void holdDownAtCell(const Ref<CellBase>& cell, const Point& screenPoint);

    // ---- the entry to the action queue; a duration of 0 means the queue's default ----
    void addToQueueAction(int32_t action, const Vertex& point, int32_t itemId, const String& info = String(""),
                          float time = 0);

    // The confirm suggestion, the cursor's cell and the selected cell all go.
    void clearUserSelection();
    // The item a new suggestion shows: the screen's current item while placing (modes 6,
    // 7, 10), else plowed land (2).
    int32_t getSuggestedCursorId() const;
    // Replays the tap that opened the market from a plowed plot, once.
    void marketReplayTouch();
    void cancelMarketReplay() { cachedCellForMarket_ = {}; }

    // The handler of the board on screen, or nil.
    Ref<SelectionHandlerDelegate> selectionHandler() const;

    // Whole or half grid points: x and z rounded down to multiples of 1/divisions; a
    // division of 0 (or less) leaves the coordinate alone.
    static Vertex snapped(const Vertex& point, int32_t xDivisions, int32_t zDivisions);
    static Vertex snappedToHalfGrid(const Vertex& point) { return snapped(point, 2, 2); }
    // The ground point (grid units, unsnapped) under a screen point; zero without a scene.
    static Vertex groundPointUnder(const Point& screenPoint);

    const Vertex& lastExactPoint() const { return lastExactPoint_; }
    void setLastExactPoint(const Vertex& point) { lastExactPoint_ = point; }
    const Ref<CellBase>& cachedCellForMarket() const { return cachedCellForMarket_; }
    void setCachedCellForMarket(const Ref<CellBase>& cell) { cachedCellForMarket_ = cell; }
    const Vertex& cachedPointForMarket() const { return cachedPointForMarket_; }
    void setCachedPointForMarket(const Vertex& point) { cachedPointForMarket_ = point; }
    const Ref<SelectionManagerDelegate>& managerDelegate() const { return managerDelegate_; }
    void setManagerDelegate(const Ref<SelectionManagerDelegate>& manager) { managerDelegate_ = manager; }

private:
    // Taps outside the board; YES when the tap goes on as one at the grid point.
    bool tappedOutsideBoard(const Ref<CellBase>& cell, const Point& screenPoint, const Vertex& point,
                            SelectionHandlerDelegate& handler, Vertex& gridPoint);
    bool canAffordAction(int32_t action, int32_t itemId) const;

    Vertex lastExactPoint_;
    Ref<CellBase> cachedCellForMarket_;
    Vertex cachedPointForMarket_;
    Ref<SelectionManagerDelegate> managerDelegate_;
};
