#pragma once
// The queue of board input: records wait here between frames and are handed out once per
// frame, from the game loop, as input notifications whose object is the record:
//
//   "didReceiveTouchDown" "didReceiveTouchUp" "didReceiveDoubleTouchDown"
//   "didReceiveDragFromTo" "didReceiveDragEnd" "didReceiveZoom"
//   "didReceiveCancelTouch" (no object; posted at once by cancelTouch)
//
// Input can be switched off for a while (screens opening over the board) and the touch in
// progress can be cancelled: its taps, drags and drag end are swallowed until the next
// touch-down. Main thread only.

#include <deque>

#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/InputWrapper.h"

class GameInputHandler : public Object {
    DECLARE_CLASS(GameInputHandler, Object)
    DECLARE_SINGLETON(GameInputHandler)
public:
    GameInputHandler() = default;
    // Replaces the shared handler.
    static void setInstance(const Ref<GameInputHandler>& handler) { SingletonSlot<GameInputHandler>::install(handler); }

    // Appends a record, or drops it silently while input is disabled.
    void enqueueInput(int32_t action, const Point& point1, const Point& point2, float zoom);
    // Hands out every queued record in order, also those queued meanwhile. A record of an
    // unknown kind is logged and dropped.
    void processInputQueue();
    // Drops queued drags (kinds 3 and 6), keeping the rest in order.
    void removePendingDragEvents();

    // ---- dispatch ----
    // Ends a cancellation.
    void touchDown(InputWrapper& input);
    // The next three and drags are swallowed while the touch is cancelled; pinches never are.
    void touchUp(InputWrapper& input);
    void doubleTouchDown(InputWrapper& input);
    void draggedFrom(InputWrapper& input, bool scroll);
    void dragEnd(InputWrapper& input);
    void zoom(InputWrapper& input);

    // Swallows the rest of the touch in progress and says so at once.
    void cancelTouch();
    // The touch just begun is another's (the entity scene over the board took it): its
    // queued touch-down goes unseen and the rest of it is swallowed; one already handed out
    // is cancelled.
    void giveAwayTouch();
    void pauseAllInput() { pauseAllInputFor(0.5f); }
    // Drops new input until the main run loop switches it back on after the seconds;
    // records already queued are still handed out.
    void pauseAllInputFor(float seconds);
    void enableAllInput() { disableAllInput_ = false; }

    bool disableAllInput() const { return disableAllInput_; }
    void setDisableAllInput(bool disable) { disableAllInput_ = disable; }
    bool touchCanceled() const { return touchCanceled_; }
    void setTouchCanceled(bool canceled) { touchCanceled_ = canceled; }
    // point1 of the record being handed out.
    const Point& currentlyProcessingScreenTouchPoint() const { return currentlyProcessingScreenTouchPoint_; }
    size_t queuedInputCount() const { return inputQueue_.size(); }

private:
    void dispatch(InputWrapper& input);

    std::deque<Ref<InputWrapper>> inputQueue_;
    Point currentlyProcessingScreenTouchPoint_;
    bool disableAllInput_ = false;
    bool touchCanceled_ = false;
};
