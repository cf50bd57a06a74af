#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/window/PlayScript.h"
#include "base/platform/window/WindowHost.h"
#include "tests/test_support/MouseButton.h"

namespace {

class TouchRecorder : public UIView {
public:
    using UIView::UIView;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override { events.push_back("began"); }
    void touchesEnded(const TouchSet& touches, UIEvent* event) override { events.push_back("ended"); }
    std::vector<std::string> events;
};

TEST(WindowHostTest, ShowsTheWindowAndTurnsTheMouseIntoTouches) {
    auto clock = make<ManualClock>(0);
    Clock::setCurrent(clock);
    auto window = make<UIWindow>(makeRect(0, 0, 40, 30));
    window->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    auto left = make<TouchRecorder>(makeRect(0, 0, 20, 30));
    left->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    window->addSubview(left.get());
    window->makeKeyAndVisible();

    Ref<WindowHost> host = WindowHost::open(window.get(), "test");
    if (!host) GTEST_SKIP() << "SDL could not open a window (its offscreen driver is missing)";
    bool closed = false;
    host->startFrames(30, [&] { closed = true; });
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    pushMouseButton(SDL_MOUSEBUTTONUP, 6, 5);
    RunLoop::main().runOnce();
    // Two pixels a point on the default screen: the blue point (30, 5) is pixel (60, 10).
    EXPECT_EQ(host->pixelAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(host->pixelAt(60, 10), 0xFF0000FFu);
    EXPECT_EQ(left->events, (std::vector<std::string>{"began", "ended"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    clock->advance(1.0 / 30);
    RunLoop::main().runOnce();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(host->isClosed());
    host = nullptr;
    RunLoop::main().cancelAll();
    Clock::setCurrent(nullptr);
}

// Each touch as "phase x,y" in window points.
class PlaceRecorder : public UIView {
public:
    using UIView::UIView;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override { record("began", touches); }
    void touchesMoved(const TouchSet& touches, UIEvent* event) override { record("moved", touches); }
    void touchesEnded(const TouchSet& touches, UIEvent* event) override { record("ended", touches); }
    std::vector<std::string> events;

private:
    void record(const char* phase, const TouchSet& touches) {
        for (const Ref<UITouch>& touch : touches) {
            const Point at = touch->locationInView(nullptr);
            events.push_back(std::string(phase) + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        }
    }
};

// The host's window: the newest one SDL holds.
SDL_Window* newestWindow() {
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
    return newest;
}

void pushWindowMouse(Uint32 type, SDL_Window* window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// A window the user made larger shows the whole frame between black bars, and its clicks
// land where they are seen: one on a bar goes nowhere, one at the window's centre reaches
// the frame's centre, and a drag that leaves the frame stays on its edge.
TEST(WindowHostTest, AResizedWindowScalesTheFrameBetweenBarsAndMapsItsClicksBack) {
    auto clock = make<ManualClock>(0);
    Clock::setCurrent(clock);
    auto window = make<UIWindow>(makeRect(0, 0, 40, 30));
    auto view = make<PlaceRecorder>(makeRect(0, 0, 40, 30));
    view->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    window->addSubview(view.get());
    window->makeKeyAndVisible();
    Ref<WindowHost> host = WindowHost::open(window.get(), "test");
    if (!host) GTEST_SKIP() << "SDL could not open a window (its offscreen driver is missing)";
    SDL_Window* shown = newestWindow();
    ASSERT_TRUE(shown);
    // 120x60 holds the 40x30 frame twice over (k = min(120/40, 60/30) = 2): 80x60 at x 20, a
    // 20-pixel bar either side.
    SDL_SetWindowSize(shown, 120, 60);
    host->startFrames(30);
    pushWindowMouse(SDL_MOUSEBUTTONDOWN, shown, 10, 30);
    pushWindowMouse(SDL_MOUSEBUTTONUP, shown, 10, 30);
    // (60 - 20) / 2, 30 / 2; then (115 - 20) / 2 = 47.5, past the frame's right edge at 40.
    pushWindowMouse(SDL_MOUSEBUTTONDOWN, shown, 60, 30);
    pushWindowMouse(SDL_MOUSEMOTION, shown, 115, 30);
    pushWindowMouse(SDL_MOUSEBUTTONUP, shown, 115, 30);
    RunLoop::main().runOnce();
    EXPECT_EQ(view->events, (std::vector<std::string>{"began 20,15", "moved 40,15", "ended 40,15"}));

    uint32_t bar = 0, middle = 0;
    SDL_Renderer* renderer = SDL_GetRenderer(shown);
    ASSERT_TRUE(renderer);
    const SDL_Rect barPixel{10, 30, 1, 1}, middlePixel{60, 30, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &barPixel, SDL_PIXELFORMAT_ARGB8888, &bar, 4), 0) << SDL_GetError();
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &middlePixel, SDL_PIXELFORMAT_ARGB8888, &middle, 4), 0) << SDL_GetError();
    EXPECT_EQ(bar, 0xFF000000u);
    EXPECT_EQ(middle, 0xFF0000FFu);
    host = nullptr;
    RunLoop::main().cancelAll();
    Clock::setCurrent(nullptr);
}

class Counter : public Object {
    DECLARE_CLASS(Counter, Object)
public:
    void pressed(UIGestureRecognizer* recognizer) { states.push_back(recognizer->state()); }
    std::vector<UIGestureRecognizer::State> states;
};

BEGIN_METHODS(Counter)
    METHOD("pressed:", &Counter::pressed)
END_METHODS

class FingerCounter : public UIView {
public:
    using UIView::UIView;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override {
        most = std::max(most, event->allTouches().size());
        if (touches.size() == 2) ++movesOfTwo;
    }
    size_t most = 0;
    int movesOfTwo = 0;
};

// A played script reaches the window's views through the host as a person's input does: a
// drag held in place is a long press, a swipe two fingers moving together.
TEST(WindowHostTest, APlayedDragInPlaceIsALongPressAndASwipeTwoFingersTogether) {
    auto window = make<UIWindow>(makeRect(0, 0, 200, 100));
    auto view = make<FingerCounter>(makeRect(0, 0, 200, 100));
    window->addSubview(view.get());
    window->makeKeyAndVisible();
    auto counter = make<Counter>();
    auto press = make<UILongPressGestureRecognizer>(counter.get(), "pressed:");
    press->setCancelsTouchesInView(false);
    view->addGestureRecognizer(press.get());
    Ref<WindowHost> host = WindowHost::open(window.get(), "test");
    if (!host) GTEST_SKIP() << "SDL could not open a window (its offscreen driver is missing)";
    host->startFrames(60);
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 drag 50 50 50 50 0.8\nat 1 swipe 20 20 60 20 100 0 0.3\nat 1.6 quit\n", script, nullptr));
    bool quit = false;
    script.schedule(1, nullptr, [&] { quit = true; }, [] { return Size{200, 100}; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return quit; }, 10));
    RunLoop::main().runUntil([] { return false; }, 0.1);
    using State = UIGestureRecognizer::State;
    EXPECT_EQ(counter->states, (std::vector<State>{State::Began, State::Ended})) << "began after half a second, ended as the finger lifted";
    EXPECT_EQ(view->most, 2u);
    EXPECT_GT(view->movesOfTwo, 3);
    host = nullptr;
    RunLoop::main().cancelAll();
}

}  // namespace
