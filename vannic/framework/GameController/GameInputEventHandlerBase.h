#pragma once
// The board's input handler: it listens to the input notifications of the game input
// handler and decides what a touch on the game world means. What wins a tap, in order: a
// micro-tappable, interactive rewards near the finger (the tap falls through to the board
// unless the nearest lies within the fall-through radius), a walking avatar, a citizen
// (a tap on its cell), then the cell. A touch on the placement cursor's cell drags the
// cursor, with the screen scrolling while it is held near an edge; other drags scroll the
// camera and pinches zoom it. At touch-up the tap goes to SelectionHelper.
//
// The game screen makes one when its view loads and adds and removes its observers as it
// is entered and left. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/InputWrapper.h"

class Array;

class GameInputEventHandlerBase : public Object {
    DECLARE_CLASS(GameInputEventHandlerBase, Object)
public:
    enum InputMode : int32_t { kScrollCamera = 0, kDragCursor = 1 };

    GameInputEventHandlerBase() { reset(); }

    void addInputObservers();
    void removeInputObservers() { observers_.clear(); }

    void handleTouchDown(const InputWrapper& input) { handleTouchDownAction(input.point1()); }
    void handleTouchUp(const InputWrapper& input) { handleTouchUpAction(input.point1()); }
    void handleDraggedFrom(const InputWrapper& input);
    void handleDragEnd(const InputWrapper& input);
    void handleZoom(const InputWrapper& input);
    void handleCancelTouch();
    virtual void handleTouchDownAction(const Point& point);
    void handleTouchUpAction(const Point& point);
    // Fired at touch-up (or removed by a drag or a pinch).
    void touchDownDelayed(const Ref<Array>& boxedPoint);

    void reset() { inputMode_ = kScrollCamera; }
    void cancelScroll();

    // ---- the cursor's edge scroll ----
    // Points to scroll by for a coordinate near an edge of a screen side this long: the
    // band is 20 % of the side on a phone, 10 % on a tablet; at most 15.
    static int32_t getScrollingOffsetForCoordinate(float coordinate, float screenLength);
    static bool needToScrollScreenAtPoint(const Point& point);
    void scrollingScreenForCursorFromX(float x, float y);
    void scrollScreenForDragCursor(const Point& point, const Point& fromPoint, bool scroll);

    const Ref<CellBase>& lastTouchDownCell() const { return lastTouchDownCell_; }
    void setLastTouchDownCell(const Ref<CellBase>& cell) { lastTouchDownCell_ = cell; }
    const Ref<MicroTappableBase>& lastTouchDownMicroTappable() const { return lastTouchDownMicroTappable_; }
    const Ref<Object>& lastTouchDownAvatar() const { return lastTouchDownAvatar_; }
    const Ref<CitizenBase>& lastTouchDownCitizen() const { return lastTouchDownCitizen_; }
    int32_t inputMode() const { return inputMode_; }
    void setInputMode(int32_t mode) { inputMode_ = mode; }
    bool collectRewardWithFallThru() const { return collectRewardWithFallThru_; }

private:
    bool cameraMovesAllowed() const;
    void addDelayedTouchDown(const Point& point);
    bool delayedTouchDownPending() const;
    void removeDelayedTouchDown();
    // The cursor lets go of its cell: a phantom is dropped, a placed cell finishes its move.
    static void dropCursorCell();
    void adjustForWalls(Point& point);

    Ref<CellBase> lastTouchDownCell_;
    Ref<MicroTappableBase> lastTouchDownMicroTappable_;
    Ref<Object> lastTouchDownAvatar_;
    Ref<CitizenBase> lastTouchDownCitizen_;
    int32_t inputMode_ = kScrollCamera;
    bool collectRewardWithFallThru_ = false;
    std::vector<ObserverToken> observers_;
};
