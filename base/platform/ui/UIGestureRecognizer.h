#pragma once
// Gesture recognizers see the touches of their view (and its subviews) before the views
// do. A recognizer that begins or recognizes its gesture sends its actions (by selector
// text, to weakly held targets) and, with cancelsTouchesInView, takes its touches from
// the views: they hear touchesCancelled and nothing more of them.

#include <vector>

#include "base/platform/ui/UIEvent.h"

class Timer;
class UIView;

class UIGestureRecognizer : public Object {
    DECLARE_CLASS(UIGestureRecognizer, Object)
public:
    // The platform's numbering; Ended is also Recognized.
    enum class State : long long { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

    UIGestureRecognizer() = default;
    // initWithTarget:action:
    UIGestureRecognizer(Object* target, const String& action) { addTarget(target, action); }
    ~UIGestureRecognizer() override;

    // "act", "act:" (the recognizer is passed).
    void addTarget(Object* target, const String& action);
    void removeTarget(const Object* target, const String& action);

    State state() const { return state_; }
    UIView* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    // Switching a recognizer off while it tracks cancels its gesture.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Kept and read back only: the window hands every touch to the views as it comes, never
    // holding a touch's start or end back while a recognizer decides.
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }
    // The centroid of its touches, in the view's coordinates.
    Point locationInView(const UIView* view) const;
    // Its fingers still down.
    size_t numberOfTouches() const;

    // What subclasses override to follow the touches; the base does nothing.
    virtual void touchesBegan(const TouchSet& touches, UIEvent* event) {}
    virtual void touchesMoved(const TouchSet& touches, UIEvent* event) {}
    virtual void touchesEnded(const TouchSet& touches, UIEvent* event) {}
    virtual void touchesCancelled(const TouchSet& touches, UIEvent* event) {}
    // Back to Possible after its touches are gone; subclasses clear their own state too.
    virtual void reset();

protected:
    // Began, Changed and Ended (recognized) send the actions; Cancelled too when the
    // gesture had begun. Moves out of a finished state are refused.
    void setState(State state);

private:
    friend class UIView;
    friend class UIWindow;
    struct Target {
        WeakRef<Object> target;
        String action;
    };
    void deliverTouch(UITouch* touch, UIEvent* event);
    // Drops the touches that ended; with none left, starts over.
    void eventFinished();
    void sendActions();
    void takeTouchesFromViews();

    UIView* view_ = nullptr;  // the view owns its recognizers
    std::vector<Target> targets_;
    TouchSet touches_;  // its touches, down or lifted in the current event
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
};

// A tap: numberOfTapsRequired taps by numberOfTouchesRequired fingers that move no more
// than 10 points; recognized when the fingers lift. A single one-finger tap on an enabled
// control inside the view is left to the control.
class UITapGestureRecognizer : public UIGestureRecognizer {
    DECLARE_CLASS(UITapGestureRecognizer, UIGestureRecognizer)
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    static constexpr double kAllowableMovement = 10;

    long numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(long taps) { tapsRequired_ = taps; }
    long numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(long touches) { touchesRequired_ = touches; }

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    long tapsRequired_ = 1;
    long touchesRequired_ = 1;
    long fingersSeen_ = 0;
    std::vector<Point> starts_;
};

// A press held for minimumPressDuration seconds (client time, on the main run loop)
// without moving more than allowableMovement points: Began when the time is up, Changed
// on each move after that, Ended when the finger lifts.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
    DECLARE_CLASS(UILongPressGestureRecognizer, UIGestureRecognizer)
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UILongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    void stopTimer();
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    Point start_;
    Ref<Timer> timer_;
};

// A swipe: numberOfTouchesRequired fingers each moving at least kMinimumDistance points in
// one of the allowed directions, mostly along it (sideways at most half as far), within
// kMaximumDuration seconds of the first finger going down. Recognized (Ended, actions sent)
// during the moves, once every finger has gone far enough; more fingers than required, a
// lift before that, or the time running out fail it.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
    DECLARE_CLASS(UISwipeGestureRecognizer, UIGestureRecognizer)
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    // Flags, combined for several directions.
    enum Direction : unsigned long { Right = 1, Left = 2, Up = 4, Down = 8 };
    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    unsigned long direction() const { return direction_; }
    void setDirection(unsigned long direction) { direction_ = direction; }
    long numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(long touches) { touchesRequired_ = touches; }

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    // The direction the finger went far enough in, or 0.
    unsigned long swipedDirection(const UITouch& touch) const;
    unsigned long direction_ = Right;
    long touchesRequired_ = 1;
    long fingersSeen_ = 0;
    double firstDown_ = 0;
    std::vector<std::pair<Ref<UITouch>, Point>> starts_;  // where each finger went down, in the window
};
