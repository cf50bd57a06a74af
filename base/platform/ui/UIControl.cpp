#include "base/platform/ui/UIControl.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"

BEGIN_METHODS(UIControl)
    METHOD("setEnabled:", &UIControl::setEnabled)
    METHOD("setSelected:", &UIControl::setSelected)
    METHOD("setHighlighted:", &UIControl::setHighlighted)
END_METHODS

unsigned UIControl::controlEventNamed(std::string_view name) {
    static const std::pair<std::string_view, unsigned> names[] = {
        {"touchDown", TouchDown},           {"touchDownRepeat", TouchDownRepeat},
        {"touchDragInside", TouchDragInside}, {"touchDragOutside", TouchDragOutside},
        {"touchDragEnter", TouchDragEnter}, {"touchDragExit", TouchDragExit},
        {"touchUpInside", TouchUpInside},   {"touchUpOutside", TouchUpOutside},
        {"touchCancel", TouchCancel},       {"valueChanged", ValueChanged},
        {"editingDidBegin", EditingDidBegin}, {"editingChanged", EditingChanged},
        {"editingDidEnd", EditingDidEnd},   {"editingDidEndOnExit", EditingDidEndOnExit},
    };
    for (const auto& [n, event] : names)
        if (n == name) return event;
    return 0;
}

void UIControl::addTarget(Object* target, const String& action, unsigned controlEvents) {
    if (!target || action.isEmpty() || controlEvents == 0) {
        LOG_DIAG("%s: target-action needs a target, an action and events", className());
        return;
    }
    for (const Target& t : targets_)
        if (t.target.refersTo(target) && t.action == action && t.events == controlEvents) return;
    targets_.push_back({WeakRef<Object>(target), action, controlEvents});
}

void UIControl::removeTarget(const Object* target, const String& action, unsigned controlEvents) {
    for (Target& t : targets_)
        if ((!target || t.target.refersTo(target)) && (action.isNil() || t.action == action)) t.events &= ~controlEvents;
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

std::vector<String> UIControl::actionsForTarget(const Object* target, unsigned controlEvent) const {
    std::vector<String> actions;
    for (const Target& t : targets_)
        if ((t.events & controlEvent) && (target ? t.target.refersTo(target) : !t.target.expired())) actions.push_back(t.action);
    return actions;
}

unsigned UIControl::allControlEvents() const {
    unsigned events = 0;
    for (const Target& t : targets_)
        if (!t.target.expired()) events |= t.events;
    return events;
}

void UIControl::sendActionsForControlEvents(unsigned controlEvents) { sendActions(controlEvents, nullptr); }

void UIControl::sendActions(unsigned controlEvents, UIEvent* event) {
    Ref<UIControl> keep(this);
    std::erase_if(targets_, [](const Target& t) { return t.target.expired(); });
    const std::vector<Target> targets = targets_;  // an action may change the targets
    for (const Target& t : targets) {
        if (!(t.events & controlEvents)) continue;
        if (Ref<Object> target = t.target.lock()) sendAction(t.action, target.get(), event);
    }
}

void UIControl::sendAction(const String& action, Object* target, UIEvent* event) {
    if (!respondsToSelector(target, action)) {
        Unanswered::report(Unanswered::Kind::Operation, target->className(), action.view());
        return;
    }
    switch (std::count(action.view().begin(), action.view().end(), ':')) {
        case 0: performSelector(target, action); break;
        case 1: performSelector(target, action, {Value(this)}); break;
        default: performSelector(target, action, {Value(this), Value(event)}); break;
    }
}

unsigned UIControl::state() const {
    return (highlighted_ ? StateHighlighted : 0u) | (enabled_ ? 0u : StateDisabled) | (selected_ ? StateSelected : 0u);
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    setNeedsDisplay();
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
    stateDidChange();
}

// ---- tracking ----

void UIControl::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (!enabled_ || trackedTouch_) {
        UIView::touchesBegan(touches, event);
        return;
    }
    Ref<UIControl> keep(this);
    trackedTouch_ = touches.front();
    touchInside_ = true;
    tracking_ = beginTrackingWithTouch(trackedTouch_.get(), event);
    setHighlighted(true);
    sendActions(TouchDown | (trackedTouch_->tapCount() > 1 ? TouchDownRepeat : 0u), event);
}

void UIControl::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || std::find(touches.begin(), touches.end(), trackedTouch_) == touches.end()) return;
    if (!tracking_) return;
    Ref<UIControl> keep(this);
    const bool inside = pointInside(trackedTouch_->locationInView(this), event);
    unsigned events = inside ? TouchDragInside : TouchDragOutside;
    if (inside != touchInside_) events |= inside ? TouchDragEnter : TouchDragExit;
    touchInside_ = inside;
    setHighlighted(inside);
    sendActions(events, event);
    if (tracking_ && !continueTrackingWithTouch(trackedTouch_.get(), event)) {
        tracking_ = false;
        setHighlighted(false);
    }
}

void UIControl::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || std::find(touches.begin(), touches.end(), trackedTouch_) == touches.end()) return;
    Ref<UIControl> keep(this);
    Ref<UITouch> touch = trackedTouch_;
    trackedTouch_ = nullptr;
    setHighlighted(false);
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = pointInside(touch->locationInView(this), event);
    endTrackingWithTouch(touch.get(), event);
    sendActions(touchInside_ ? TouchUpInside : TouchUpOutside, event);
}

void UIControl::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || std::find(touches.begin(), touches.end(), trackedTouch_) == touches.end()) return;
    Ref<UIControl> keep(this);
    trackedTouch_ = nullptr;
    const bool wasTracking = tracking_;
    tracking_ = false;
    setHighlighted(false);
    if (!wasTracking) return;
    cancelTrackingWithEvent(event);
    sendActions(TouchCancel, event);
}

bool UIControl::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("enabled")) setEnabled(coder.decodeBool("enabled"));
    if (coder.containsValueForKey("selected")) setSelected(coder.decodeBool("selected"));
    if (coder.containsValueForKey("highlighted")) setHighlighted(coder.decodeBool("highlighted"));
    if (coder.containsValueForKey("contentHorizontalAlignment")) contentHorizontalAlignment_ = coder.decodeInteger("contentHorizontalAlignment");
    return true;
}

void UIControl::describeForDump(std::string& out) const { out += format(" state=%u", state()).str(); }
