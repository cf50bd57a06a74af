// Screens that handle their own touches: the same gestures, handed over at once, in
// coordinates that depend on the platform level and the raw input handler's orientation.

#include <gtest/gtest.h>

#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/ShellScreens/TouchViewController.h"

namespace {

class GestureScreen : public TouchViewController {
public:
    std::vector<std::string> gestures;
    void touchDown(const Point& p) override { note("down", p); }
    void draggedFrom(const Point& from, const Point& to) override { note("drag", to); }
    void zoom(const Point& center, float factor) override { gestures.push_back(format("zoom %g", factor).str()); }
    void touchUp(const Point& p) override { note("up", p); }
    void doubleTouchDown(const Point& p) override { note("double", p); }
    void dragEnd(const Point& p) override { note("end", p); }

private:
    void note(const char* what, const Point& p) { gestures.push_back(format("%s %g,%g", what, p.x, p.y).str()); }
};

class TouchViewControllerTest : public GameControllerTest {
protected:
    RawTouch at(double x, double y, double fromX, double fromY, int64_t taps = 1) { return RawTouch{{x, y}, {fromX, fromY}, taps}; }
    void TearDown() override {
        Device::setPlatformLevelOverride(String());
        GameControllerTest::TearDown();
    }
    Ref<GestureScreen> screen = make<GestureScreen>();
};

// The page in a window: the platform's callbacks of its view reach the gesture operations,
// at the window's points on this platform's level, whatever the kernel's release.
TEST_F(TouchViewControllerTest, APagesOwnTouchesBecomeItsGestures) {
    EXPECT_TRUE(make<TouchViewController>()->usesRawScreenCoords()) << "the platform level decides, not the kernel's release";
    auto window = make<UIWindow>(makeRect(0, 0, 568, 320));
    window->makeKeyAndVisible();
    screen->view()->setFrame(makeRect(0, 0, 568, 320));
    window->addSubview(screen->view());
    RawInputHandler::instance().setOrientation(3);
    EventInjector fingers(*window);

    fingers.tap({120, 80});
    fingers.tap({40, 30}, 2);
    fingers.drag({100, 100}, {200, 100});
    fingers.touchDown(1, {300, 200});
    fingers.touchCancel(1);  // handled as ended, at the point the cancel carries
    EXPECT_EQ(screen->gestures, (std::vector<std::string>{"down 120,80", "up 120,80", "down 40,30", "up 40,30", "down 40,30",
                                                          "double 40,30", "down 100,100", "drag 120,100", "drag 140,100",
                                                          "drag 160,100", "drag 180,100", "drag 200,100", "end 200,100",
                                                          "down 300,200", "up 0,0"}));
    EXPECT_FALSE(screen->touchDetected());
    EXPECT_EQ(GameInputHandler::instance().queuedInputCount(), 0u);
    screen->view()->removeFromSuperview();
}

TEST_F(TouchViewControllerTest, BeforeVersionEightPointsAreTurnedByTheInputOrientation) {
    const double w = ScreenMetrics::width();
    const double h = ScreenMetrics::height();
    struct Case {
        const char* version;
        int64_t orientation;
        Point expected;
    };
    const Case cases[] = {
        {"7.1", 3, {50, h - 100}}, {"7.1", 1, {100, 50}}, {"7.1", 4, {w - 50, 100}}, {"7.1", 2, {h - 100, w - 50}},
        {"8.0", 3, {100, 50}},     {"8", 1, {100, 50}},   {"10.3", 2, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.orientation);
        Device::setPlatformLevelOverride(c.version);
        RawInputHandler::instance().setOrientation(c.orientation);
        screen->gestures.clear();
        screen->touchesBegan({at(100, 50, 100, 50)}, {at(100, 50, 100, 50)});
        EXPECT_EQ(screen->gestures, (std::vector<std::string>{format("down %g,%g", c.expected.x, c.expected.y).str()}));
    }
}

TEST_F(TouchViewControllerTest, GesturesArriveAtOnceWithoutTheQueueOrTheEntityEngine) {
    Device::setPlatformLevelOverride("8.0");
    screen->touchesBegan({at(10, 10, 10, 10)}, {at(10, 10, 10, 10)});
    const RawTouch small = at(14, 13, 10, 10);  // 5 points away: not a drag
    screen->touchesMoved({small}, {small});
    screen->touchesEnded({small}, {small});
    EXPECT_EQ(screen->gestures, (std::vector<std::string>{"down 10,10", "up 14,13"}));

    screen->gestures.clear();
    screen->touchesBegan({at(10, 10, 10, 10, 2)}, {at(10, 10, 10, 10, 2)});
    screen->touchesCancelled({at(10, 10, 10, 10, 2)}, {at(10, 10, 10, 10, 2)});
    const RawTouch a = at(0, 0, 0, 0);
    screen->touchesBegan({a}, {a});
    screen->touchesBegan({at(100, 0, 100, 0)}, {a, at(100, 0, 100, 0)});
    screen->touchesMoved({at(400, 0, 100, 0)}, {a, at(400, 0, 100, 0)});
    EXPECT_EQ(screen->gestures, (std::vector<std::string>{"down 10,10", "double 10,10", "down 0,0", "zoom 0.5"}));

    EXPECT_EQ(GameInputHandler::instance().queuedInputCount(), 0u);
    EXPECT_TRUE(services->entityTouches.empty());
}

}  // namespace
