#pragma once
// The mouse's left button as one finger, a touch screen's fingers (SDL's touch-finger
// events) as fingers of their own, the mouse wheel as a pinch of two fingers about the
// pointer (away from the player zooms in), and the keyboard's typed text and editing keys
// (Backspace, Enter, Escape), read from SDL's event queue: a window's events, or, with no
// window, the events put into the queue by a scripted player. Both arrive here, so a script's clicks, swipes and keys take the path a
// person's do. The mouse events SDL makes up from a touch screen's fingers are dropped, so
// a finger is not counted twice. A window's places go through its fit (WindowFit): a press
// on a bar goes nowhere, and a press that leaves the frame stays on its edge.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/ui/UIWindow.h"

class MouseFinger {
public:
    // One finger, in frame pixels; the previous location is where the last report left it.
    struct Touch {
        enum class Phase { Began, Moved, Ended };
        int finger = 0;  // 0 the mouse; touch-screen fingers 1, 2, ... while they are down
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

    // The frame the window shows, in pixels. Places from no window (a scripted player's) are
    // frame pixels already, its fingers' fractions are of the frame; until the frame is known
    // fingers are dropped.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }

    // Takes the pending events, handing touches to `touches` (the fingers that changed
    // together, each finger at most once a call), typed text (UTF-8) to `text` and the
    // editing keys to `keys`; false once a quit or a window close came.
    using TouchHandler = std::function<void(const std::vector<Touch>&)>;
    using KeyHandler = std::function<void(UIWindow::Key)>;
    bool pumpEvents(const TouchHandler& touches, const std::function<void(const std::string&)>& text = {}, const KeyHandler& keys = {});

    // A wheel notch's pinch: its fingers start this many pixels either side of the pointer
    // and move apart (or together) by this factor.
    static constexpr double kPinchReach = 60, kPinchStep = 1.1;

private:
    bool ownsQueue_ = false;
    Size frameSize_;
    bool mouseDown_ = false;
    Point mouseLocation_;
    struct Finger {
        int number = 0;
        Point location;
    };
    std::map<long long, Finger> fingers_;  // by SDL's finger id, while down
};
