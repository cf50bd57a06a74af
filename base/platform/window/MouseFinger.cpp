#include "base/platform/window/MouseFinger.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "base/platform/foundation/Utf8.h"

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

bool MouseFinger::pumpEvents(const std::function<void(const Touch&)>& touch, const std::function<void(const std::string&)>& text) {
    bool open = true;
    auto report = [&](Touch::Phase phase, int x, int y, int taps) {
        const Point location{static_cast<double>(x), static_cast<double>(y)};
        if (touch) touch(Touch{phase, location, phase == Touch::Phase::Began ? location : lastLocation_, taps});
        lastLocation_ = location;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            report(Touch::Phase::Began, e.button.x, e.button.y, e.button.clicks);
        } else if (e.type == SDL_MOUSEMOTION && fingerDown_) {
            report(Touch::Phase::Moved, e.motion.x, e.motion.y, 1);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            report(Touch::Phase::Ended, e.button.x, e.button.y, e.button.clicks);
        } else if (e.type == SDL_TEXTINPUT && text) {
            // SDL ends the text within its buffer; a driver's may not be well-formed.
            const std::string typed(e.text.text, strnlen(e.text.text, sizeof e.text.text));
            if (!typed.empty() && utf8IsValid(typed)) text(typed);
        }
    }
    return open;
}
