#pragma once
// The mouse's left button, where the window's mouse events enter: SDL's queue, which the
// game view reads with or without a window. Points in window pixels.

#include <SDL2/SDL.h>

inline void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}
