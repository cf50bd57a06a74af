#pragma once
// Shows a window of views on the screen (SDL2) when there is a display: each frame draws
// the window's layer tree at the screen profile's scale and puts it on the screen (scaled to
// fit between black bars once the user resized the window), and the mouse's button and
// motion, and a touch screen's fingers, come back as touches in points.

#include <functional>
#include <memory>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"
#include "base/platform/window/MouseFinger.h"

class UIWindow;

class WindowHost : public Object {
public:
    ~WindowHost() override;
    // nil (and a log line) when SDL finds no display or cannot open a window. The window
    // is held weakly: once it is gone the host draws nothing.
    static Ref<WindowHost> open(UIWindow* window, const String& title);

    // Takes the pending touch and window events; false once the user closed the window.
    bool pumpEvents();
    // Draws the window now.
    void present();
    // Pumps and presents on the main run loop, framesPerSecond times a second, until the
    // window is closed or stop is called; then onClose runs (once).
    void startFrames(double framesPerSecond, std::function<void()> onClose = {});
    void stop();
    bool isClosed() const { return closed_; }

    // The last frame's pixel, for checks: 0xAARRGGBB; 0 outside or before a frame.
    uint32_t pixelAt(int x, int y) const;

private:
    struct Sdl;
    WindowHost();
    std::unique_ptr<Sdl> sdl_;
    WeakRef<UIWindow> window_;
    MouseFinger finger_;
    bool closed_ = false;
};
