#include "base/platform/ui/EventInjector.h"

#include <algorithm>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"

void EventInjector::send(int finger, UITouch::Phase phase, const Point& location, long tapCount) {
    window_.handleTouches({{finger, phase, location, tapCount}});
}

void EventInjector::touchDown(int finger, const Point& location, long tapCount) {
    send(finger, UITouch::Phase::Began, location, tapCount);
}

void EventInjector::touchMove(int finger, const Point& location) { send(finger, UITouch::Phase::Moved, location); }

void EventInjector::touchUp(int finger, const Point& location) { send(finger, UITouch::Phase::Ended, location); }

void EventInjector::touchCancel(int finger) { send(finger, UITouch::Phase::Cancelled, {}); }

void EventInjector::wait(double seconds) {
    if (!clock_) return;
    // In frame-sized steps, so repeating timers fire as they would; the last step lands
    // exactly on the end, so a timer due then fires.
    const double end = clock_->now() + seconds;
    while (clock_->now() < end) {
        clock_->set(std::min(clock_->now() + 1.0 / 60, end));
        RunLoop::main().runOnce();
    }
}

void EventInjector::tap(const Point& location, long taps) {
    for (long n = 1; n <= taps; ++n) {
        touchDown(0, location, n);
        touchUp(0, location);
    }
}

void EventInjector::drag(const Point& from, const Point& to, int steps, double seconds) {
    steps = std::max(1, steps);
    touchDown(0, from);
    for (int i = 1; i <= steps; ++i) {
        wait(seconds / steps);
        const double f = static_cast<double>(i) / steps;
        touchMove(0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    touchUp(0, to);
}

void EventInjector::press(const Point& location, double seconds) {
    touchDown(0, location);
    wait(seconds);
    touchUp(0, location);
}

void EventInjector::twoFingerTap(const Point& first, const Point& second) {
    window_.handleTouches({{0, UITouch::Phase::Began, first, 1}, {1, UITouch::Phase::Began, second, 1}});
    window_.handleTouches({{0, UITouch::Phase::Ended, first, 1}, {1, UITouch::Phase::Ended, second, 1}});
}

void EventInjector::twoFingerDrag(const Point& firstFrom, const Point& secondFrom, const Point& firstTo,
                                  const Point& secondTo, int steps, double seconds) {
    steps = std::max(1, steps);
    window_.handleTouches({{0, UITouch::Phase::Began, firstFrom, 1}, {1, UITouch::Phase::Began, secondFrom, 1}});
    auto at = [](const Point& a, const Point& b, double f) { return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; };
    for (int i = 1; i <= steps; ++i) {
        wait(seconds / steps);
        const double f = static_cast<double>(i) / steps;
        window_.handleTouches({{0, UITouch::Phase::Moved, at(firstFrom, firstTo, f), 1},
                               {1, UITouch::Phase::Moved, at(secondFrom, secondTo, f), 1}});
    }
    window_.handleTouches({{0, UITouch::Phase::Ended, firstTo, 1}, {1, UITouch::Phase::Ended, secondTo, 1}});
}
