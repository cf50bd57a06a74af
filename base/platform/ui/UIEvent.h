#pragma once
// Touches and touch events. A touch lives from the finger going down until it lifts or is
// cancelled; the view it first landed on keeps receiving it.

#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class UIGestureRecognizer;
class UIView;
class UIWindow;

class UITouch : public Object {
    DECLARE_CLASS(UITouch, Object)
public:
    // The platform's numbering.
    enum class Phase : long long { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

    Phase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    long tapCount() const { return tapCount_; }
    UIView* view() const { return view_.get(); }
    UIWindow* window() const { return window_; }
    // In the view's coordinates; in window coordinates for a nil view.
    Point locationInView(const UIView* view) const;
    Point previousLocationInView(const UIView* view) const;
    const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

private:
    friend class UIWindow;
    friend class UIGestureRecognizer;
    Phase phase_ = Phase::Began;
    double timestamp_ = 0;
    long tapCount_ = 1;
    Point location_;          // in the window
    Point previousLocation_;  // in the window
    Ref<UIView> view_;
    UIWindow* window_ = nullptr;
    std::vector<Ref<UIGestureRecognizer>> recognizers_;
    bool cancelledForView_ = false;  // a recognizer took it: the view hears no more of it
};

using TouchSet = std::vector<Ref<UITouch>>;

class UIEvent : public Object {
    DECLARE_CLASS(UIEvent, Object)
public:
    double timestamp() const { return timestamp_; }
    // Every finger on the screen now, by the number the input gave it.
    const TouchSet& allTouches() const { return touches_; }
    TouchSet touchesForView(const UIView* view) const;
    TouchSet touchesForWindow(const UIWindow* window) const;

private:
    friend class UIWindow;
    double timestamp_ = 0;
    TouchSet touches_;
};
