#include "vannic/framework/GameController/GameInputHandler.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/GameController/InputWrapper.h"

DEFINE_CLASS(GameInputHandler)

namespace {
void post(const char* name, InputWrapper& input) { NotificationCenter::defaultCenter().post(name, Value(Ref<InputWrapper>(&input))); }
}  // namespace

void GameInputHandler::enqueueInput(int32_t action, const Point& point1, const Point& point2, float zoom) {
    if (disableAllInput_) return;
    inputQueue_.push_back(make<InputWrapper>(action, point1, point2, zoom));
}

void GameInputHandler::processInputQueue() {
    while (!inputQueue_.empty()) {
        Ref<InputWrapper> input = inputQueue_.front();
        currentlyProcessingScreenTouchPoint_ = input->point1();
        dispatch(*input);
        // An observer may have emptied the queue meanwhile (removePendingDragEvents).
        if (!inputQueue_.empty() && inputQueue_.front() == input) inputQueue_.pop_front();
    }
}

void GameInputHandler::dispatch(InputWrapper& input) {
    switch (input.action()) {
        case InputWrapper::kTouchDown: touchDown(input); break;
        case InputWrapper::kTouchUp: touchUp(input); break;
        case InputWrapper::kDoubleTouchDown: doubleTouchDown(input); break;
        case InputWrapper::kDrag: draggedFrom(input, true); break;
        case InputWrapper::kDragEnd: dragEnd(input); break;
        case InputWrapper::kZoom: zoom(input); break;
        case InputWrapper::kDragNoScroll: draggedFrom(input, false); break;
        default: LOG_DIAG("ERROR: Invalid input wrapper found with action %d", input.action()); break;
    }
}

void GameInputHandler::removePendingDragEvents() {
    std::erase_if(inputQueue_, [](const Ref<InputWrapper>& input) {
        return input->action() == InputWrapper::kDrag || input->action() == InputWrapper::kDragNoScroll;
    });
}

void GameInputHandler::touchDown(InputWrapper& input) {
    touchCanceled_ = false;
    post("didReceiveTouchDown", input);
}

void GameInputHandler::touchUp(InputWrapper& input) {
    if (!touchCanceled_) post("didReceiveTouchUp", input);
}

void GameInputHandler::doubleTouchDown(InputWrapper& input) {
    if (!touchCanceled_) post("didReceiveDoubleTouchDown", input);
}

void GameInputHandler::draggedFrom(InputWrapper& input, bool scroll) {
    if (touchCanceled_) return;
    input.setScroll(scroll);
    post("didReceiveDragFromTo", input);
}

void GameInputHandler::dragEnd(InputWrapper& input) {
    if (!touchCanceled_) post("didReceiveDragEnd", input);
}

void GameInputHandler::zoom(InputWrapper& input) { post("didReceiveZoom", input); }

void GameInputHandler::cancelTouch() {
    touchCanceled_ = true;
    NotificationCenter::defaultCenter().post("didReceiveCancelTouch");
}

void GameInputHandler::giveAwayTouch() {
    auto down = std::find_if(inputQueue_.rbegin(), inputQueue_.rend(),
                             [](const Ref<InputWrapper>& input) { return input->action() == InputWrapper::kTouchDown; });
    if (down == inputQueue_.rend()) {
        cancelTouch();
        return;
    }
    inputQueue_.erase(std::next(down).base(), inputQueue_.end());
    touchCanceled_ = true;
}

void GameInputHandler::pauseAllInputFor(float seconds) {
    disableAllInput_ = true;
    RunLoop::main().perform(this, [this] { enableAllInput(); }, seconds);
}
