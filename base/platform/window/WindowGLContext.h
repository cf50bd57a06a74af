#pragma once
// An OpenGL ES 2 context on a window of the screen (SDL2 over EGL; an exactly 8/8/8/8
// colour buffer): the game view draws into a framebuffer of the context's own at the size
// the window opened at (RGBA8 colour, packed 24/8 depth-stencil, bound as the headless
// one's is), and present() shows it on the window, scaled to fit the window's drawable and
// centred between black bars once the user resized it. The left mouse button and a touch
// screen's fingers come back as touches in the frame's pixels, the keyboard as typed text
// (MouseFinger).

#include <functional>
#include <memory>
#include <string>

#include "base/platform/device/Geometry.h"
#include "base/platform/gl/GLContext.h"
#include "base/platform/window/MouseFinger.h"

class WindowGLContext : public GLContext {
public:
    using Touch = MouseFinger::Touch;

    // Whether a display is there to open a window on: an X or Wayland display is named,
    // or SDL is told which video driver to use.
    static bool displayPresent();
    // nullptr when no window or no ES 2 context can be made; the reason then goes to *failure.
    static std::unique_ptr<WindowGLContext> open(const std::string& title, int width, int height, std::string* failure = nullptr);
    ~WindowGLContext() override;

    void makeCurrent() override;
    GLFunctions& functions() override { return *functions_; }
    void present() override;

    // Takes the pending window events, handing the fingers that changed together to
    // `touches`, typed text to `text` and the editing keys to `keys`; false once the user
    // closed the window.
    bool pumpEvents(const MouseFinger::TouchHandler& touches, const std::function<void(const std::string&)>& text = {},
                    const MouseFinger::KeyHandler& keys = {});
    bool isClosed() const { return closed_; }

private:
    WindowGLContext() = default;
    // The frame's last finished picture onto the window, fitted to its drawable.
    void showFrame();

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<GLESFunctions> functions_;
    MouseFinger finger_;
    bool closed_ = false;
};
