// Scripted touches through the raw input handler into the queue, and the queue handed out
// as notifications in the next frame: thresholds, taps and double taps, pinches, cancelled
// touches, pauses, unknown kinds, the orientation table and the entity engine's touches.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/GameController/InputWrapper.h"

namespace {

// Every input notification as "name" plus the record's kind and points.
class InputLog {
public:
    InputLog() {
        for (const char* name : {"didReceiveTouchDown", "didReceiveTouchUp", "didReceiveDoubleTouchDown", "didReceiveDragFromTo",
                                 "didReceiveDragEnd", "didReceiveZoom", "didReceiveCancelTouch"})
            tokens_.push_back(NotificationCenter::defaultCenter().observe(name, nullptr, [this](const Notification& n) {
                posts.push_back(n.name().str());
                if (Ref<InputWrapper> input = n.object().as<InputWrapper>()) records.push_back(input);
            }));
    }
    std::vector<std::string> posts;
    std::vector<Ref<InputWrapper>> records;

private:
    std::vector<ObserverToken> tokens_;
};

RawTouch at(double x, double y, double fromX, double fromY, int64_t taps = 1) { return RawTouch{{x, y}, {fromX, fromY}, taps}; }
RawTouch at(double x, double y) { return at(x, y, x, y); }

class InputQueueTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ScreenMetrics::setBaseOrientationLandscape(true);
        raw().setOrientation(ScreenMetrics::kOrientationLandscapeRight);  // landscape base: points unchanged
    }
    void TearDown() override {
        ScreenMetrics::resetCachedValues();
        GameControllerTest::TearDown();
    }
    RawInputHandler& raw() { return RawInputHandler::instance(); }
    GameInputHandler& queue() { return GameInputHandler::instance(); }

    // One finger: down at the first point, moved through the rest, lifted at the last.
    void stroke(const std::vector<Point>& path, int64_t taps = 1) {
        const Point start = path.front();
        raw().touchesBegan({at(start.x, start.y, start.x, start.y, taps)}, {at(start.x, start.y)});
        Point previous = start;
        for (size_t i = 1; i < path.size(); ++i) {
            const RawTouch t = at(path[i].x, path[i].y, previous.x, previous.y, taps);
            raw().touchesMoved({t}, {t});
            previous = path[i];
        }
        const RawTouch end = at(previous.x, previous.y, previous.x, previous.y, taps);
        raw().touchesEnded({end}, {end});
    }
    std::vector<int32_t> queuedKinds() {
        std::vector<int32_t> kinds;
        InputLog log;
        queue().processInputQueue();
        for (const auto& r : log.records) kinds.push_back(r->action());
        return kinds;
    }
};

TEST_F(InputQueueTest, ASingleFingerBecomesADragOnlyPastTheThreshold) {
    struct Case {
        double moveBy;  // along x, in points; the threshold is 5
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {0, {0, 1}},
        {5, {0, 1}},           // exactly the threshold: still a tap
        {5.01, {0, 3, 4}},
        {30, {0, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveBy);
        stroke({{100, 100}, {100 + c.moveBy, 100}});
        EXPECT_EQ(queuedKinds(), c.kinds);
    }

    // Once dragging, every later move is a drag step from the previous point.
    InputLog log;
    stroke({{10, 10}, {20, 10}, {21, 10}, {21.5, 10}});
    queue().processInputQueue();
    ASSERT_EQ(log.records.size(), 5u);
    EXPECT_EQ(log.records[3]->action(), InputWrapper::kDrag);
    EXPECT_DOUBLE_EQ(log.records[3]->point1().x, 21);
    EXPECT_DOUBLE_EQ(log.records[3]->point2().x, 21.5);
    EXPECT_TRUE(log.records[3]->scroll());
    EXPECT_DOUBLE_EQ(log.records[4]->point1().x, 21.5);
}

TEST_F(InputQueueTest, AQuickDoubleTapQueuesDownUpDownDoubleTap) {
    stroke({{50, 60}}, 1);
    stroke({{50, 60}}, 2);
    EXPECT_EQ(queuedKinds(), (std::vector<int32_t>{0, 1, 0, 2}));
}

TEST_F(InputQueueTest, PinchStepsZoomOnlyPastOnePercentAndSpreadingZoomsIn) {
    struct Case {
        double startGap, endGap;  // finger distance along x, before and after the move
        bool zooms;
    };
    const Case cases[] = {
        {100, 101, false},  // exactly 1 %
        {100, 99, false},
        {100, 102, true},
        {100, 200, true},   // spread: factor below 1
        {200, 100, true},   // pinch: factor above 1
        {0, 50, false},     // fingers on one point give no ratio
        {50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startGap << " -> " << c.endGap);
        const RawTouch a = at(100, 100);
        raw().touchesBegan({a}, {a});
        raw().touchesBegan({at(100 + c.startGap, 100)}, {a, at(100 + c.startGap, 100)});
        const RawTouch moved = at(100 + c.endGap, 100);
        raw().touchesMoved({moved}, {a, moved});
        raw().touchesEnded({moved}, {a, moved});
        InputLog log;
        queue().processInputQueue();
        std::vector<Ref<InputWrapper>> zooms;
        for (const auto& r : log.records)
            if (r->action() == InputWrapper::kZoom) zooms.push_back(r);
        ASSERT_EQ(zooms.size(), c.zooms ? 1u : 0u);
        if (!c.zooms) continue;
        const float current = static_cast<float>(c.endGap);
        const float previous = static_cast<float>(c.startGap);
        EXPECT_FLOAT_EQ(zooms[0]->zoom(), std::sqrt(previous / current));
        EXPECT_EQ(zooms[0]->point1().x, std::trunc(100 + c.endGap / 2));  // the centre, whole numbers
        EXPECT_EQ(zooms[0]->point1().y, 100);
        EXPECT_EQ(zooms[0]->zoom() < 1, c.endGap > c.startGap);
    }
}

TEST_F(InputQueueTest, ATwoFingerMoveAfterAnotherFingerCountOnlyRecordsThePositions) {
    const RawTouch a = at(0, 0);
    const RawTouch b = at(100, 0);
    const RawTouch c = at(300, 0);
    raw().touchesBegan({a}, {a});
    raw().touchesBegan({b}, {a, b});
    raw().touchesBegan({c}, {a, b, c});
    raw().touchesEnded({c}, {a, b, c});  // third finger lifts: the last count was 3
    const RawTouch spread = at(200, 0);
    raw().touchesMoved({spread}, {a, spread});
    EXPECT_EQ(queuedKinds(), (std::vector<int32_t>{0}));
    EXPECT_EQ(services->count("testShouldEnterDebugMode:2"), 0u);
    const RawTouch wider = at(400, 0);
    raw().touchesMoved({wider}, {a, wider});  // compared against 200
    EXPECT_EQ(services->count("testShouldEnterDebugMode:2"), 1u);
    InputLog log;
    queue().processInputQueue();
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_FLOAT_EQ(log.records[0]->zoom(), std::sqrt(0.5f));
}

TEST_F(InputQueueTest, ACancelSwallowsTheRestOfTheTouchButNotTheNextTouchDownOrPinches) {
    InputLog log;
    raw().touchesBegan({at(10, 10)}, {at(10, 10)});
    queue().processInputQueue();
    queue().cancelTouch();
    const RawTouch moved = at(40, 10, 10, 10);
    raw().touchesMoved({moved}, {moved});  // the cancelled touch drags and ends...
    raw().touchesEnded({moved}, {moved});
    stroke({{10, 10}});                     // ...and the next one taps
    queue().enqueueInput(InputWrapper::kDragNoScroll, {}, {}, 0);
    queue().processInputQueue();
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveCancelTouch", "didReceiveTouchDown",
                                                   "didReceiveTouchUp", "didReceiveDragFromTo"}));
    EXPECT_FALSE(log.records.back()->scroll());

    log.posts.clear();
    raw().touchesBegan({at(10, 10)}, {at(10, 10)});
    queue().processInputQueue();
    queue().cancelTouch();
    queue().enqueueInput(InputWrapper::kTouchUp, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kDoubleTouchDown, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kDrag, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kDragEnd, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kZoom, {}, {}, 0.5f);
    queue().processInputQueue();
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveCancelTouch", "didReceiveZoom"}));
}

// A touch another layer took as it began (the entity scene over the board): the board never
// sees its touch-down, nor its drag and end; the next touch is the board's again. One whose
// touch-down was already handed out is cancelled instead.
TEST_F(InputQueueTest, ATouchGivenAwayNeverReachesTheBoardAndTheNextOneDoes) {
    InputLog log;
    raw().touchesBegan({at(10, 10)}, {at(10, 10)});
    queue().giveAwayTouch();
    const RawTouch moved = at(40, 10, 10, 10);
    raw().touchesMoved({moved}, {moved});
    raw().touchesEnded({moved}, {moved});
    queue().processInputQueue();
    EXPECT_EQ(log.posts, std::vector<std::string>{});
    stroke({{10, 10}});
    queue().processInputQueue();
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveTouchUp"}));

    log.posts.clear();
    raw().touchesBegan({at(10, 10)}, {at(10, 10)});
    queue().processInputQueue();
    queue().giveAwayTouch();
    raw().touchesEnded({at(10, 10)}, {at(10, 10)});
    queue().processInputQueue();
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveCancelTouch"}));
}

TEST_F(InputQueueTest, UnknownKindsAreLoggedAndDroppedAndTheRestStillGoesOut) {
    InputLog log;
    LogCapture diagnostics;
    queue().enqueueInput(7, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kTouchDown, {1, 1}, {}, 0);
    queue().enqueueInput(-1, {}, {}, 0);
    queue().enqueueInput(InputWrapper::kTouchUp, {2, 2}, {}, 0);
    queue().processInputQueue();
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveTouchUp"}));
    EXPECT_EQ(diagnostics.lines(), (std::vector<std::string>{"ERROR: Invalid input wrapper found with action 7",
                                                             "ERROR: Invalid input wrapper found with action -1"}));
    EXPECT_EQ(queue().queuedInputCount(), 0u);
    EXPECT_DOUBLE_EQ(queue().currentlyProcessingScreenTouchPoint().x, 2);
}

TEST_F(InputQueueTest, InputWaitsForTheNextFrameAndRecordsQueuedMeanwhileGoOutInTheSameFrame) {
    makeController();
    InputLog log;
    bool first = true;
    ObserverToken chain = NotificationCenter::defaultCenter().observe("didReceiveTouchDown", nullptr, [&](const Notification&) {
        if (first) queue().enqueueInput(InputWrapper::kTouchUp, {}, {}, 0);
        first = false;
    });
    stroke({{5, 5}, {50, 5}});
    EXPECT_TRUE(log.posts.empty());
    controller().updateGameState(1.0 / 30);
    EXPECT_EQ(log.posts, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveDragFromTo", "didReceiveDragEnd",
                                                   "didReceiveTouchUp"}));
}

TEST_F(InputQueueTest, PausedInputIsLostNotDelayedAndComesBackOnTheRunLoop) {
    queue().enqueueInput(InputWrapper::kTouchDown, {}, {}, 0);
    queue().pauseAllInput();
    stroke({{1, 1}});
    EXPECT_EQ(queuedKinds(), (std::vector<int32_t>{0}));  // queued before the pause: still handed out

    RunLoop::main().runUntilDate(clock_->now() + 0.49);
    EXPECT_TRUE(queue().disableAllInput());
    RunLoop::main().runUntilDate(clock_->now() + 0.02);
    EXPECT_FALSE(queue().disableAllInput());
    stroke({{1, 1}});
    EXPECT_EQ(queuedKinds(), (std::vector<int32_t>{0, 1}));
}

TEST_F(InputQueueTest, PendingDragsCanBeDroppedKeepingTheRestInOrder) {
    for (int32_t kind : {0, 3, 6, 5, 3, 4}) queue().enqueueInput(kind, {}, {}, 0);
    queue().removePendingDragEvents();
    EXPECT_EQ(queuedKinds(), (std::vector<int32_t>{0, 5, 4}));
}

TEST_F(InputQueueTest, ScreenCoordinatesFollowTheOrientationOnBothBases) {
    const double w = ScreenMetrics::width();
    const double h = ScreenMetrics::height();
    const Point p{100, 50};
    struct Case {
        bool landscapeBase;
        int64_t orientation;
        Point expected;
    };
    const Case cases[] = {
        {true, 3, {100, 50}},  {true, 4, {100, 50}},      {true, 1, {50, h - 100}},     {true, 2, {50, w - 100}},
        {false, 1, {100, 50}}, {false, 4, {w - 50, 100}}, {false, 3, {50, h - 100}},    {false, 2, {h - 100, w - 50}},
        {false, 0, {h - 100, w - 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.landscapeBase << " " << c.orientation);
        ScreenMetrics::setBaseOrientationLandscape(c.landscapeBase);
        raw().setOrientation(c.orientation);
        const Point q = raw().coord(p);
        EXPECT_DOUBLE_EQ(q.x, c.expected.x);
        EXPECT_DOUBLE_EQ(q.y, c.expected.y);
        EXPECT_EQ(ScreenMetrics::currentOrientation(), c.orientation);
    }
}

TEST_F(InputQueueTest, ACancelledTouchReachesTheEntityEngineAsCancelled) {
    const std::vector<RawTouch> lost{RawTouch{{5, 5}, {5, 5}, 1}};
    raw().touchesBegan(lost, lost);
    raw().touchesCancelled(lost, lost);
    queue().processInputQueue();
    std::vector<int64_t> phases;
    for (const RawTouch& t : services->entityTouches) phases.push_back(t.phase);
    EXPECT_EQ(phases, (std::vector<int64_t>{0, 4}));
}

TEST_F(InputQueueTest, SingleFingerTouchesAlsoGoToTheEntityEngineAndTheDebugSelectionTakesTouchesOver) {
    stroke({{1, 1}, {20, 1}});
    std::vector<int64_t> phases;
    for (const RawTouch& t : services->entityTouches) phases.push_back(t.phase);
    EXPECT_EQ(phases, (std::vector<int64_t>{0, 1, 3}));  // began, moved, ended
    EXPECT_EQ(services->callsStartingWith("touchInProgress"),
              (std::vector<std::string>{"touchInProgress:YES", "touchInProgress:YES", "touchInProgress:NO"}));
    queue().processInputQueue();

    services->debugSelection = true;
    services->calls.clear();
    stroke({{7, 8}, {40, 8}});
    EXPECT_EQ(services->calls, (std::vector<std::string>{"touchInProgress:YES", "debugTouchDown:7,8"}));
    EXPECT_EQ(queue().queuedInputCount(), 0u);
    EXPECT_TRUE(raw().touchDetected());  // the debug tools took the rest of the touch
}

}  // namespace
