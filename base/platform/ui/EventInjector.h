#pragma once
// Touch input for tests and tools: taps, drags and two-finger gestures sent to a window
// as the platform's event source would send them. With a manual clock each step moves
// the clock and runs one pass of the main run loop, so timers (long presses, scrolling)
// see time pass.

#include "base/platform/ui/UIWindow.h"

class ManualClock;

class EventInjector {
public:
    explicit EventInjector(UIWindow& window, ManualClock* clock = nullptr) : window_(window), clock_(clock) {}

    void touchDown(int finger, const Point& location, long tapCount = 1);
    void touchMove(int finger, const Point& location);
    void touchUp(int finger, const Point& location);
    void touchCancel(int finger);

    // `taps` taps in a row, the n-th carrying tap count n.
    void tap(const Point& location, long taps = 1);
    // Down, `steps` moves spread evenly over `seconds`, up at the end point.
    void drag(const Point& from, const Point& to, int steps = 5, double seconds = 0.25);
    // Down for `seconds` without moving, then up.
    void press(const Point& location, double seconds);
    void twoFingerTap(const Point& first, const Point& second);
    // Both fingers move together from their start to their end points.
    void twoFingerDrag(const Point& firstFrom, const Point& secondFrom, const Point& firstTo, const Point& secondTo,
                       int steps = 5, double seconds = 0.25);
    // Lets time pass (with a manual clock): moves it and runs the main run loop.
    void wait(double seconds);

private:
    void send(int finger, UITouch::Phase phase, const Point& location, long tapCount = 1);
    UIWindow& window_;
    ManualClock* clock_;
};
