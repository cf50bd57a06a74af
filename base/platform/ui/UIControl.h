#pragma once
// The base of buttons, sliders, switches and text fields: a state (highlighted, disabled,
// selected) and target-action by selector text. Targets are held weakly: a target that
// died is skipped. A touch that starts on an enabled control is tracked: the control is
// highlighted while the finger is inside it and sends the touch events as they happen.

#include <vector>

#include "base/platform/ui/UIView.h"

class UIControl : public UIView {
    DECLARE_CLASS(UIControl, UIView)
public:
    // Control states, as the platform numbers them; combinations are ORed.
    static constexpr unsigned StateNormal = 0, StateHighlighted = 1, StateDisabled = 2, StateSelected = 4;
    // Control events, as the platform numbers them.
    static constexpr unsigned TouchDown = 1u << 0, TouchDownRepeat = 1u << 1, TouchDragInside = 1u << 2,
                              TouchDragOutside = 1u << 3, TouchDragEnter = 1u << 4, TouchDragExit = 1u << 5,
                              TouchUpInside = 1u << 6, TouchUpOutside = 1u << 7, TouchCancel = 1u << 8,
                              ValueChanged = 1u << 12, EditingDidBegin = 1u << 16, EditingChanged = 1u << 17,
                              EditingDidEnd = 1u << 18, EditingDidEndOnExit = 1u << 19, AllTouchEvents = 0x00000FFFu,
                              AllEditingEvents = 0x000F0000u, AllEvents = 0xFFFFFFFFu;
    // The event of a name used by interface files ("touchUpInside", "valueChanged", ...);
    // 0 for an unknown name.
    static unsigned controlEventNamed(std::string_view name);

    using UIView::UIView;

    // action: "act" (no argument), "act:" (the control) or "act:forEvent:" (control, event).
    // The same target, action and events twice is kept once.
    void addTarget(Object* target, const String& action, unsigned controlEvents);
    // A nil target or action matches every one.
    void removeTarget(const Object* target, const String& action, unsigned controlEvents);
    // Sends the actions of the events, in the order they were added.
    void sendActionsForControlEvents(unsigned controlEvents);
    // The actions for the target (nil when none) and event.
    std::vector<String> actionsForTarget(const Object* target, unsigned controlEvent) const;
    unsigned allControlEvents() const;
    virtual void sendAction(const String& action, Object* target, UIEvent* event);

    unsigned state() const;
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // 0 centre, 1 left, 2 right, 3 fill, as the platform numbers them.
    long contentHorizontalAlignment() const { return contentHorizontalAlignment_; }
    void setContentHorizontalAlignment(long alignment) { contentHorizontalAlignment_ = alignment; }
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // The platform's tracking: touchesBegan starts it when enabled, touchesEnded sends
    // touch-up inside or outside, touchesCancelled sends touch-cancel.
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;
    // Hooks called by the tracking; continueTracking answering NO ends it early.
    virtual bool beginTrackingWithTouch(UITouch* touch, UIEvent* event) { return true; }
    virtual bool continueTrackingWithTouch(UITouch* touch, UIEvent* event) { return true; }
    virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event) {}
    virtual void cancelTrackingWithEvent(UIEvent* event) {}

    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

protected:
    // Called when the state changes, so subclasses show the state's content.
    virtual void stateDidChange() {}

private:
    struct Target {
        WeakRef<Object> target;
        String action;
        unsigned events;
    };
    void sendActions(unsigned controlEvents, UIEvent* event);

    std::vector<Target> targets_;
    Ref<UITouch> trackedTouch_;
    long contentHorizontalAlignment_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};
