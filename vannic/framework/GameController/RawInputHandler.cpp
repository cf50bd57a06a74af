#include "vannic/framework/GameController/RawInputHandler.h"

#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/InputWrapper.h"

DEFINE_CLASS(RawInputHandler)

namespace {
void enqueue(int32_t action, const Point& point1, const Point& point2 = {}, float zoom = 0) {
    GameInputHandler::instance().enqueueInput(action, point1, point2, zoom);
}
}  // namespace

RawInputHandler::RawInputHandler() {
    ScreenMetrics::setOrientationSource([] {
        RawInputHandler* handler = SingletonSlot<RawInputHandler>::existing();
        return handler ? static_cast<long long>(handler->orientation()) : 0LL;
    });
}

Point RawInputHandler::coord(const Point& native) const { return ScreenMetrics::pointInOrientation(native, orientation_); }

void RawInputHandler::gestureTouchDown(const Point& point) { enqueue(InputWrapper::kTouchDown, point); }

void RawInputHandler::gestureDraggedFrom(const Point& from, const Point& to) { enqueue(InputWrapper::kDrag, from, to); }

void RawInputHandler::gestureZoom(const Point& center, float factor) { enqueue(InputWrapper::kZoom, center, {}, factor); }

void RawInputHandler::gestureTouchUp(const Point& point) { enqueue(InputWrapper::kTouchUp, point); }

void RawInputHandler::gestureDoubleTouchDown(const Point& point) { enqueue(InputWrapper::kDoubleTouchDown, point); }

void RawInputHandler::gestureDragEnd(const Point& point) { enqueue(InputWrapper::kDragEnd, point); }

void RawInputHandler::touchesCancelled(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
    std::vector<RawTouch> cancelled = touches;
    for (RawTouch& touch : cancelled) touch.phase = 4;
    gestures_.touchesEnded(cancelled, allTouches);
}

void RawInputHandler::singleFingerTouch(const RawTouch& touch) { GameControllerServices::instance().queueEntityTouch(touch); }
