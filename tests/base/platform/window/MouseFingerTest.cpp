// SDL's events as touches: a touch screen's fingers numbered while they are down, the
// fingers that change in one pass reported together, the mouse events SDL makes up from
// fingers not counted twice.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/platform/window/MouseFinger.h"
#include "tests/test_support/MouseButton.h"

namespace {

void pushFinger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

class MouseFingerTest : public testing::Test {
protected:
    void SetUp() override {
        finger_ = MouseFinger::openQueue();
        ASSERT_TRUE(finger_);
        finger_->setFrameSize({200, 100});
    }
    // Each report as "finger phase x,y[<-x,y]" joined by " + ", the previous place only when it differs.
    std::vector<std::string> pump() {
        std::vector<std::string> reports;
        finger_->pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) {
            std::string report;
            for (const MouseFinger::Touch& t : touches) {
                const char* phase = t.phase == MouseFinger::Touch::Phase::Began ? "began" : t.phase == MouseFinger::Touch::Phase::Moved ? "moved" : "ended";
                if (!report.empty()) report += " + ";
                report += std::to_string(t.finger) + " " + phase + " " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y));
                if (t.previousLocation != t.location)
                    report += "<-" + std::to_string(int(t.previousLocation.x)) + "," + std::to_string(int(t.previousLocation.y));
            }
            reports.push_back(report);
        });
        return reports;
    }
    std::unique_ptr<MouseFinger> finger_;
};

TEST_F(MouseFingerTest, FingersChangingInOnePassAreOneReportInWindowPixels) {
    pushFinger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 502, 0.75f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 501, 0.5f, 0.25f);
    EXPECT_EQ(pump(), (std::vector<std::string>{"1 began 50,50 + 2 began 150,50", "1 moved 100,25<-50,50"}))
        << "a finger changing twice starts a new report";
    pushFinger(SDL_FINGERMOTION, 502, 0.5f, 0.75f);
    pushFinger(SDL_FINGERUP, 501, 0.5f, 0.25f);
    EXPECT_EQ(pump(), (std::vector<std::string>{"2 moved 100,75<-150,50 + 1 ended 100,25"}));
    // The lowest free number goes to the next finger.
    pushFinger(SDL_FINGERDOWN, 503, 0, 0);
    pushFinger(SDL_FINGERUP, 502, 0.5f, 0.75f);
    pushFinger(SDL_FINGERUP, 503, 0, 0);
    EXPECT_EQ(pump(), (std::vector<std::string>{"1 began 0,0 + 2 ended 100,75", "1 ended 0,0"}));
}

TEST_F(MouseFingerTest, WhatIsNoFingerOfOursIsDropped) {
    const struct {
        const char* what;
        std::function<void()> push;
    } cases[] = {
        {"a move of a finger not down", [] { pushFinger(SDL_FINGERMOTION, 9, 0.5f, 0.5f); }},
        {"a lift of a finger not down", [] { pushFinger(SDL_FINGERUP, 9, 0.5f, 0.5f); }},
        {"a touch SDL made up from the mouse", [] { pushFinger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID); }},
        {"a place that is no number", [] { pushFinger(SDL_FINGERDOWN, 9, NAN, 0.5f); }},
        {"the mouse SDL made up from a finger", [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             e.button.which = SDL_TOUCH_MOUSEID;
             e.button.button = SDL_BUTTON_LEFT;
             SDL_PushEvent(&e);
         }},
    };
    for (const auto& c : cases) {
        c.push();
        EXPECT_TRUE(pump().empty()) << c.what;
    }
    // A frame of no size yet: fingers cannot be placed.
    finger_->setFrameSize({});
    pushFinger(SDL_FINGERDOWN, 10, 0.5f, 0.5f);
    EXPECT_TRUE(pump().empty());
}

TEST_F(MouseFingerTest, TheMouseIsFingerZeroBesideTheTouchScreensFingers) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 30);
    pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // Moves to where they already are are no moves.
    pushMouseButton(SDL_MOUSEMOTION, 20, 30);
    pushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    pushMouseButton(SDL_MOUSEBUTTONUP, 20, 30);
    pushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_EQ(pump(), (std::vector<std::string>{"0 began 20,30", "1 began 100,50", "0 ended 20,30", "1 ended 100,50"}));
}

}  // namespace

namespace {

void pushWheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    SDL_PushEvent(&e);
}

}  // namespace

// A wheel notch is a pinch about the pointer: two fingers either side of it, moved apart by
// the step (away from the player) or together (towards), then lifted.
TEST_F(MouseFingerTest, TheWheelIsAPinchAboutThePointer) {
    const double reach = MouseFinger::kPinchReach, apart = reach * MouseFinger::kPinchStep, together = reach / MouseFinger::kPinchStep;
    auto pinch = [&](double from, double to) {
        auto at = [](double x) { return std::to_string(int(100 + x)) + ",40"; };
        return std::vector<std::string>{"1 began " + at(-from) + " + 2 began " + at(from),
                                        "1 moved " + at(-to) + "<-" + at(-from) + " + 2 moved " + at(to) + "<-" + at(from),
                                        "1 ended " + at(-to) + " + 2 ended " + at(to)};
    };
    pushWheel(1, 100, 40);
    EXPECT_EQ(pump(), pinch(reach, apart));
    pushWheel(-1, 100, 40);
    EXPECT_EQ(pump(), pinch(reach, together));
    pushWheel(1, 100, 40, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling turns the wheel round
    EXPECT_EQ(pump(), pinch(reach, together));
    // No pinch while the mouse holds a finger down, nor for a turn of nothing.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    pushWheel(1, 100, 40);
    pushWheel(0, 100, 40);
    EXPECT_EQ(pump(), (std::vector<std::string>{"0 began 10,10"}));
}

TEST_F(MouseFingerTest, TheEditingKeysArriveAsKeysAndOtherKeysNot) {
    std::vector<UIWindow::Key> pressed;
    const struct {
        SDL_Keycode sym;
        bool isKey;
        UIWindow::Key key;
    } cases[] = {
        {SDLK_BACKSPACE, true, UIWindow::Key::Backspace}, {SDLK_RETURN, true, UIWindow::Key::Enter},
        {SDLK_KP_ENTER, true, UIWindow::Key::Enter},      {SDLK_ESCAPE, true, UIWindow::Key::Escape},
        {SDLK_a, false, {}},                              {SDLK_F1, false, {}},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        pressed.clear();
        finger_->pumpEvents({}, {}, [&](UIWindow::Key key) { pressed.push_back(key); });
        EXPECT_EQ(pressed, c.isKey ? std::vector<UIWindow::Key>{c.key} : std::vector<UIWindow::Key>{}) << SDL_GetKeyName(c.sym);
    }
}
