#pragma once
// The mouse's left button as one finger, and the keyboard's typed text, read from SDL's
// event queue: a window's events, or, with no window, the events put into the queue by a
// scripted player. Both arrive here, so a script's clicks and keys take the path a
// person's do.

#include <functional>
#include <memory>
#include <string>

#include "base/platform/device/Geometry.h"

class MouseFinger {
public:
    // One finger, in window pixels; the previous location is where the last report left it.
    struct Touch {
        enum class Phase { Began, Moved, Ended };
        Phase phase = Phase::Began;
        Point location;
        Point previousLocation;
        int tapCount = 1;
    };

    MouseFinger() = default;
    ~MouseFinger();
    MouseFinger(const MouseFinger&) = delete;
    MouseFinger& operator=(const MouseFinger&) = delete;

    // Starts SDL's event queue for a process without a window; nullptr (the reason in
    // *failure) when SDL cannot.
    static std::unique_ptr<MouseFinger> openQueue(std::string* failure = nullptr);

    // Takes the pending events, handing the mouse's to `touch` and typed text (UTF-8) to
    // `text`; false once a quit or a window close came.
    bool pumpEvents(const std::function<void(const Touch&)>& touch, const std::function<void(const std::string&)>& text = {});

private:
    bool ownsQueue_ = false;
    bool fingerDown_ = false;
    Point lastLocation_;
};
