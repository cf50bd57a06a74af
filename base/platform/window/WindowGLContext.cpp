#include "base/platform/window/WindowGLContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>

struct WindowGLContext::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

std::string sdlFailure(const char* step) { return std::string(step) + ": " + SDL_GetError(); }
}  // namespace

bool WindowGLContext::displayPresent() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER"); }

std::unique_ptr<WindowGLContext> WindowGLContext::open(const std::string& title, int width, int height, std::string* failure) {
    auto fail = [&](std::string reason) -> std::unique_ptr<WindowGLContext> {
        if (failure) *failure = std::move(reason);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the window needs a positive size");
    // EGL on X11 too, so the context is the same kind as the headless one and GL's
    // extension entry points come from eglGetProcAddress.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(sdlFailure("no display"));
    std::unique_ptr<WindowGLContext> context(new WindowGLContext);
    context->sdl_ = std::make_unique<Sdl>();
    Sdl& s = *context->sdl_;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_OPENGL);
    if (!s.window) return fail(sdlFailure("cannot open a window"));
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail(sdlFailure("cannot make an ES 2 context"));
    int r = 0, g = 0, b = 0, a = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    if (r != 8 || g != 8 || b != 8 || a != 8) return fail("the window has no 8/8/8/8 colour buffer");
    SDL_GL_GetDrawableSize(s.window, &context->width_, &context->height_);
    context->finger_.setWindowSize({static_cast<double>(context->width_), static_cast<double>(context->height_)});
    context->functions_ = std::make_unique<GLESFunctions>();
    context->makeCurrent();
    GLFunctions& gl = *context->functions_;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.viewport(0, 0, context->width_, context->height_);
    return context;
}

WindowGLContext::~WindowGLContext() {
    if (&GLFunctions::current() == functions_.get()) GLFunctions::setCurrent(nullptr);
}

void WindowGLContext::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    GLFunctions::setCurrent(functions_.get());
}

void WindowGLContext::present() { SDL_GL_SwapWindow(sdl_->window); }

bool WindowGLContext::pumpEvents(const MouseFinger::TouchHandler& touches, const std::function<void(const std::string&)>& text) {
    if (!finger_.pumpEvents(touches, text)) closed_ = true;
    return !closed_;
}
