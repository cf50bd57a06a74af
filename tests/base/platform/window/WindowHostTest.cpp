#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIWindow.h"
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
    EXPECT_EQ(host->pixelAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(host->pixelAt(30, 5), 0xFF0000FFu);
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

}  // namespace
