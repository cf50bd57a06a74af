#include "base/platform/window/WindowHost.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/window/WindowFit.h"

struct WindowHost::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    double scale = 1;
    std::vector<uint32_t> lastFrame;
    Ref<Timer> timer;
    std::function<void()> onClose;
    ~Sdl() {
        if (timer) timer->invalidate();
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (window || renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

WindowHost::WindowHost() : sdl_(std::make_unique<Sdl>()) {}
WindowHost::~WindowHost() = default;

Ref<WindowHost> WindowHost::open(UIWindow* window, const String& title) {
    if (!window) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LOG_DIAG("WindowHost: no display: %s", SDL_GetError());
        return nullptr;
    }
    Ref<WindowHost> host = Ref<WindowHost>::adopt(new WindowHost());
    Sdl& s = *host->sdl_;
    s.scale = ScreenProfile::current().scale;
    const Size size = window->bounds().size;
    s.width = std::max(1, static_cast<int>(std::ceil(size.width * s.scale)));
    s.height = std::max(1, static_cast<int>(std::ceil(size.height * s.scale)));
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s.width, s.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s.window) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer) {
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
        if (s.texture) SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
    }
    if (!s.texture) {
        LOG_DIAG("WindowHost: cannot open a %dx%d window: %s", s.width, s.height, SDL_GetError());
        if (!s.window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    host->window_ = WeakRef<UIWindow>(window);
    host->finger_.setFrameSize({static_cast<double>(s.width), static_cast<double>(s.height)});
    return host;
}

bool WindowHost::pumpEvents() {
    Ref<UIWindow> window = window_.lock();
    const double k = sdl_->scale;
    const bool open = finger_.pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) {
        if (!window) return;
        std::vector<UIWindow::TouchInput> changes;
        for (const MouseFinger::Touch& touch : touches) {
            const UITouch::Phase phase = touch.phase == MouseFinger::Touch::Phase::Began   ? UITouch::Phase::Began
                                         : touch.phase == MouseFinger::Touch::Phase::Moved ? UITouch::Phase::Moved
                                                                                           : UITouch::Phase::Ended;
            changes.push_back({touch.finger, phase, {touch.location.x / k, touch.location.y / k}, touch.tapCount});
        }
        window->handleTouches(changes);
    });
    if (!open) closed_ = true;
    return !closed_;
}

void WindowHost::present() {
    Sdl& s = *sdl_;
    Ref<UIWindow> window = window_.lock();
    Ref<GraphicsContext> c = GraphicsContext::bitmap({s.width / s.scale, s.height / s.scale}, s.scale, true);
    if (!c) return;
    if (window) {
        window->layoutIfNeeded();
        window->layer()->renderInContext(*c);
    }
    s.lastFrame.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) std::memcpy(&s.lastFrame[static_cast<size_t>(y) * s.width], c->data() + y * c->stride(), s.width * 4);
    SDL_UpdateTexture(s.texture, nullptr, s.lastFrame.data(), s.width * 4);
    // A resized window shows the frame whole, scaled and centred between black bars.
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &pw, &ph);
    SDL_GetWindowSize(s.window, &w, &h);
    const WindowFit fit{{double(s.width), double(s.height)}, {double(pw), double(ph)}, {double(w), double(h)}};
    const WindowFit::PixelRect r = fit.frameInDrawable();
    const SDL_Rect onScreen{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &onScreen);
    SDL_RenderPresent(s.renderer);
}

void WindowHost::startFrames(double framesPerSecond, std::function<void()> onClose) {
    stop();
    sdl_->onClose = std::move(onClose);
    const double interval = framesPerSecond > 0 && std::isfinite(framesPerSecond) ? 1 / framesPerSecond : 1.0 / 30;
    WeakRef<WindowHost> weak(this);
    sdl_->timer = RunLoop::main().scheduleTimer(0, interval, [weak] {
        Ref<WindowHost> self = weak.lock();
        if (!self) return;
        if (!self->pumpEvents()) {
            std::function<void()> done = std::move(self->sdl_->onClose);
            self->stop();
            if (done) done();
            return;
        }
        self->present();
    });
}

void WindowHost::stop() {
    if (sdl_->timer) sdl_->timer->invalidate();
    sdl_->timer = nullptr;
}

uint32_t WindowHost::pixelAt(int x, int y) const {
    const Sdl& s = *sdl_;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height || s.lastFrame.empty()) return 0;
    return s.lastFrame[static_cast<size_t>(y) * s.width + x];
}
