// The scroll view: which touches reach the view under the finger, the rubber band while
// dragging, and the momentum and spring ticks after release.

#include <algorithm>

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/widgets/ScrollView.h"

namespace widgets_test {
namespace {

using Views::Point;
using Views::View;
using Widgets::ScrollView;

struct ScrollTouchRow {
    std::string phase;
    Point point;
    bool operator==(const ScrollTouchRow&) const = default;
};

struct ScrollRowView : View {
    explicit ScrollRowView(std::vector<ScrollTouchRow>* log) : View({}, {-1, -1}, Drawing::LayerFactory), log(log) {
        eventsEnabled = true;
    }
    void touchBegan(Point p, int) override { log->push_back({"began", p}); }
    void touchMoved(Point p, int) override { log->push_back({"moved", p}); }
    void touchEnded(Point p, int) override { log->push_back({"ended", p}); }
    void touchCancelled(Point p, int) override { log->push_back({"cancelled", p}); }
    std::vector<ScrollTouchRow>* log;
};

class ScrollViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        Core::AutoreleaseScope scope;
        scroll = Core::create<ScrollView>(Views::Margin{}, Views::Size{-1, -1});
        scroll->layer()->size = {200, 200};
        scroll->contentView->layer()->size = {200, 300};
        row = Core::create<ScrollRowView>(&log);
        row->layer()->position = {0, 40};
        row->layer()->size = {200, 50};
        scroll->addSubview(row.get());
    }
    void TearDown() override {
        row = nullptr;
        scroll = nullptr;
        ViewsTest::TearDown();
    }
    void touch(Events::TouchEvent::Phase phase, Point at) { scroll->handleTouch(Events::TouchEvent(phase, at)); }
    int contentY() const { return scroll->contentView->layer()->position.y; }
    void placeContent(int x, int y) { scroll->contentView->layer()->position = {x, y}; }
    // Ticks until the timer stops; the content position after each.
    std::vector<int> settle(bool vertical = true) {
        std::vector<int> positions;
        for (int tick = 0; tick < 200 && Core::Timer::count(); ++tick) {
            Core::Timer::tickAll(tick);
            const Drawing::IntPoint p = scroll->contentView->layer()->position;
            positions.push_back(vertical ? p.y : p.x);
        }
        return positions;
    }

    Ref<ScrollView> scroll;
    Ref<ScrollRowView> row;
    std::vector<ScrollTouchRow> log;
};

TEST_F(ScrollViewTest, SubviewsGoIntoTheContentView) {
    Core::AutoreleaseScope scope;
    View* below = View::create();
    scroll->insertSubviewBelow(below, row.get());
    ASSERT_EQ(scroll->subviews().size(), 1u);
    ASSERT_EQ(scroll->contentView->subviews().size(), 2u);
    EXPECT_EQ(scroll->contentView->subviews()[0].get(), below);
}

TEST_F(ScrollViewTest, SlopDecidesBetweenTapAndDrag) {
    struct Case {
        float scale;
        int moveBy;
        std::vector<ScrollTouchRow> expected;
        int contentAfterMove;
    };
    // The row is at y 40 in the content; the finger goes down at (10, 60).
    const Case cases[] = {
        {1.0f, 3, {{"began", {10, 20}}, {"ended", {13, 20}}}, 0},
        {1.0f, 4, {{"began", {10, 20}}, {"cancelled", {0, 0}}}, 0},
        {2.0f, 6, {{"began", {10, 20}}, {"ended", {16, 20}}}, 0},
        {2.0f, 7, {{"began", {10, 20}}, {"cancelled", {0, 0}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.scale << " move " << c.moveBy);
        Views::setScalingFactor(c.scale);
        log.clear();
        scroll->canScrollHorizontally = true;
        placeContent(0, 0);
        touch(&View::touchBegan, {10, 60});
        touch(&View::touchMoved, {10 + c.moveBy, 60});
        touch(&View::touchEnded, {10 + c.moveBy, 60});
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(scroll->dragging, c.expected.back().phase == "cancelled");
        settle(false);
    }
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithARubberBandBeyondTheStartEdge) {
    touch(&View::touchBegan, {10, 60});
    touch(&View::touchMoved, {10, 50});
    EXPECT_EQ(contentY(), -10);
    EXPECT_EQ(scroll->velocityY, -10.0f);
    touch(&View::touchMoved, {10, 100});
    EXPECT_EQ(contentY(), 20);  // 40 past the start shows 20
    EXPECT_EQ(scroll->velocityY, 0.0f);
    touch(&View::touchMoved, {10, -100});  // 60 past the end limit of -100
    EXPECT_EQ(contentY(), -130);
    // The finger was never taken as a move by the row.
    EXPECT_EQ(log, (std::vector<ScrollTouchRow>{{"began", {10, 20}}, {"cancelled", {0, 0}}}));
    touch(&View::touchCancelled, {10, -60});
    EXPECT_EQ(Core::Timer::count(), 0u);  // a cancel starts no motion
}

TEST_F(ScrollViewTest, ContentReleasedBeyondTheEndSpringsBackToTheLimit) {
    placeContent(0, -130);
    touch(&View::touchBegan, {10, 10});
    touch(&View::touchEnded, {10, 10});
    EXPECT_EQ(settle(), (std::vector<int>{-128, -123, -118, -113, -109, -106, -104, -102, -101, -100}));
    EXPECT_EQ(scroll->velocityY, 0.0f);
    EXPECT_EQ(scroll->springY.direction, 0);
}

TEST_F(ScrollViewTest, MomentumDecaysAndStopsUnderOnePixelPerTick) {
    scroll->contentView->layer()->size = {200, 2000};
    placeContent(0, -500);
    touch(&View::touchBegan, {10, 10});
    touch(&View::touchEnded, {10, 10});
    scroll->velocityY = -10;
    const std::vector<int> path = settle();
    ASSERT_EQ(path.size(), 22u);
    EXPECT_EQ(std::vector<int>(path.begin(), path.begin() + 4), (std::vector<int>{-510, -519, -527, -534}));
    EXPECT_EQ(path.back(), -581);
    EXPECT_EQ(scroll->velocityY, 0.0f);
}

TEST_F(ScrollViewTest, ANonScrollingAxisStillSpringsBack) {
    scroll->contentView->layer()->size = {100, 300};
    placeContent(30, 0);
    touch(&View::touchBegan, {10, 10});
    touch(&View::touchMoved, {60, 10});  // horizontal drags do nothing
    EXPECT_EQ(scroll->contentView->layer()->position.x, 30);
    touch(&View::touchEnded, {60, 10});
    const std::vector<int> path = settle(false);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), 0);
}

TEST_F(ScrollViewTest, ATapsTimerStopsOnItsFirstTick) {
    touch(&View::touchBegan, {10, 60});
    touch(&View::touchEnded, {10, 60});
    EXPECT_EQ(Core::Timer::count(), 1u);
    Core::Timer::tickAll(0);
    EXPECT_EQ(contentY(), 0);
    Core::Timer::tickAll(1);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(ScrollViewTest, TheAdapterHearsEveryMoveTheViewMakes) {
    struct Counter : Core::Action<void, void*> {
        void invoke(void*) override { ++calls; }
        int calls = 0;
    };
    Core::AutoreleaseScope scope;
    auto* counter = Core::create<Counter>();
    scroll->adapter = Core::create<Widgets::ScrollViewAdapter>();
    scroll->adapter->scrolledAction = counter;
    touch(&View::touchBegan, {10, 100});
    touch(&View::touchMoved, {10, 80});
    touch(&View::touchEnded, {10, 80});
    const size_t ticks = settle().size();
    // One drag move and one per tick, the stopping tick included.
    EXPECT_EQ(counter->calls, 1 + static_cast<int>(ticks));
}

}  // namespace
}  // namespace widgets_test
