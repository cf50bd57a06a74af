#include "base/platform/window/MouseFinger.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/platform/foundation/Utf8.h"
#include "base/platform/window/WindowFit.h"

namespace {
// The fit of the window an event names; none for no window (a scripted player's event).
std::optional<WindowFit> fitOfWindow(Uint32 windowId, Size frame) {
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return std::nullopt;
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    SDL_GetWindowSize(window, &w, &h);
    return WindowFit{frame, {double(pw), double(ph)}, {double(w), double(h)}};
}

// A place in frame pixels: a press on a window's bar has none, a later place of a press
// that left the frame stays on its edge.
std::optional<Point> inFrame(const std::optional<WindowFit>& fit, Point place, bool pressing) {
    if (!fit) return place;
    if (pressing) return fit->toFrame(place);
    return fit->toFrameClamped(place);
}
}  // namespace

MouseFinger::~MouseFinger() {
    if (ownsQueue_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::unique_ptr<MouseFinger> MouseFinger::openQueue(std::string* failure) {
    // SIGINT and SIGTERM stay the application's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        if (failure) *failure = std::string("no event queue: ") + SDL_GetError();
        return nullptr;
    }
    auto finger = std::make_unique<MouseFinger>();
    finger->ownsQueue_ = true;
    return finger;
}

bool MouseFinger::pumpEvents(const TouchHandler& touches, const std::function<void(const std::string&)>& text, const KeyHandler& keys) {
    bool open = true;
    // Fingers that change in one pass go out as one report, unless one finger changes twice.
    // A move to where the finger already is is no move.
    std::vector<Touch> together;
    auto flush = [&] {
        if (!together.empty() && touches) touches(together);
        together.clear();
    };
    auto reportMouse = [&](Touch::Phase phase, Point location, int taps) {
        flush();
        const std::vector<Touch> one{Touch{0, phase, location, phase == Touch::Phase::Began ? location : mouseLocation_, taps}};
        if (touches) touches(one);
        mouseLocation_ = location;
    };
    auto mousePlace = [&](Uint32 windowId, int x, int y, bool pressing) {
        return inFrame(fitOfWindow(windowId, frameSize_), {static_cast<double>(x), static_cast<double>(y)}, pressing);
    };
    auto reportFinger = [&](const SDL_TouchFingerEvent& f, Touch::Phase phase) {
        // A touch SDL made up from the mouse is the mouse's own; a place that is no number is dropped.
        if (f.touchId == SDL_MOUSE_TOUCHID || frameSize_.width <= 0 || frameSize_.height <= 0) return;
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return;
        const std::optional<WindowFit> fit = fitOfWindow(f.windowID, frameSize_);
        const Size whole = fit ? fit->window : frameSize_;
        auto it = fingers_.find(f.fingerId);
        const std::optional<Point> placed = inFrame(fit, {f.x * whole.width, f.y * whole.height}, it == fingers_.end());
        if (!placed) return;
        const Point location = *placed;
        if (phase == Touch::Phase::Began) {
            if (it != fingers_.end()) return;
            // The lowest number no finger down holds.
            int number = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& down) { return down.second.number == number; })) ++number;
            it = fingers_.emplace(f.fingerId, Finger{number, location}).first;
        } else if (it == fingers_.end() || (phase == Touch::Phase::Moved && location == it->second.location)) {
            return;
        }
        for (const Touch& t : together)
            if (t.finger == it->second.number) {
                flush();
                break;
            }
        together.push_back(Touch{it->second.number, phase, location, phase == Touch::Phase::Began ? location : it->second.location, 1});
        it->second.location = location;
        if (phase == Touch::Phase::Ended) fingers_.erase(it);
    };
    // A wheel's turn as two fingers pinching about the pointer, down, moved and up at once,
    // numbered as a touch screen's; not while the mouse or a finger is down.
    auto reportWheel = [&](const SDL_MouseWheelEvent& w) {
        if (mouseDown_ || !fingers_.empty() || !touches) return;
        float notches = w.preciseY;
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (!std::isfinite(notches) || notches == 0) return;
        const std::optional<Point> at = mousePlace(w.windowID, w.mouseX, w.mouseY, true);
        if (!at) return;
        flush();
        const double reach = kPinchReach, moved = reach * std::pow(kPinchStep, std::clamp(double(notches), -10.0, 10.0));
        auto pair = [&](Touch::Phase phase, double from, double to) {
            return std::vector<Touch>{Touch{1, phase, {at->x - to, at->y}, {at->x - from, at->y}, 1},
                                      Touch{2, phase, {at->x + to, at->y}, {at->x + from, at->y}, 1}};
        };
        touches(pair(Touch::Phase::Began, reach, reach));
        touches(pair(Touch::Phase::Moved, reach, moved));
        touches(pair(Touch::Phase::Ended, moved, moved));
    };
    auto reportKey = [&](SDL_Keycode key) {
        if (!keys) return;
        std::optional<UIWindow::Key> pressed;
        if (key == SDLK_BACKSPACE) pressed = UIWindow::Key::Backspace;
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) pressed = UIWindow::Key::Enter;
        else if (key == SDLK_ESCAPE) pressed = UIWindow::Key::Escape;
        if (!pressed) return;
        flush();
        keys(*pressed);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
        const bool fromTouch = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) ? e.button.which == SDL_TOUCH_MOUSEID
                               : e.type == SDL_MOUSEMOTION                                    ? e.motion.which == SDL_TOUCH_MOUSEID
                                                                                              : false;
        if (fromTouch) continue;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            if (const std::optional<Point> at = mousePlace(e.button.windowID, e.button.x, e.button.y, true)) {
                mouseDown_ = true;
                reportMouse(Touch::Phase::Began, *at, e.button.clicks);
            }
        } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
            const Point at = *mousePlace(e.motion.windowID, e.motion.x, e.motion.y, false);
            if (at != mouseLocation_) reportMouse(Touch::Phase::Moved, at, 1);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            reportMouse(Touch::Phase::Ended, *mousePlace(e.button.windowID, e.button.x, e.button.y, false), e.button.clicks);
        } else if (e.type == SDL_FINGERDOWN) {
            reportFinger(e.tfinger, Touch::Phase::Began);
        } else if (e.type == SDL_FINGERMOTION) {
            reportFinger(e.tfinger, Touch::Phase::Moved);
        } else if (e.type == SDL_FINGERUP) {
            reportFinger(e.tfinger, Touch::Phase::Ended);
        } else if (e.type == SDL_MOUSEWHEEL && e.wheel.which != SDL_TOUCH_MOUSEID) {
            reportWheel(e.wheel);
        } else if (e.type == SDL_KEYDOWN) {
            reportKey(e.key.keysym.sym);
        } else if (e.type == SDL_TEXTINPUT && text) {
            flush();
            // SDL ends the text within its buffer; a driver's may not be well-formed.
            const std::string typed(e.text.text, strnlen(e.text.text, sizeof e.text.text));
            if (!typed.empty() && utf8IsValid(typed)) text(typed);
        }
    }
    flush();
    return open;
}
