// Touches through the view tree: which view a begin finds, and where its moves and end go.

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/views/TouchBehavior.h"

namespace widgets_test {
namespace {

using Views::Point;
using Views::View;

struct Delivery {
    std::string view, phase;
    Point point;
    bool operator==(const Delivery&) const = default;
};

struct TouchLog {
    std::vector<Delivery> deliveries;
};

struct RecordingView : View {
    RecordingView(TouchLog* log, std::string label) : View({}, {100, 100}, Drawing::LayerFactory), log(log), label(std::move(label)) {}
    void touchBegan(Point p, int) override { log->deliveries.push_back({label, "began", p}); }
    void touchMoved(Point p, int) override { log->deliveries.push_back({label, "moved", p}); }
    void touchEnded(Point p, int) override { log->deliveries.push_back({label, "ended", p}); }
    bool isScrollable(const Events::TouchEvent&, const Point&) override { return scrollable; }
    TouchLog* log;
    std::string label;
    bool scrollable = false;
};

struct RecordingBehavior : Views::TouchBehavior {
    explicit RecordingBehavior(TouchLog* log) : log(log) {}
    void touchBegan(Point p, int) override { log->deliveries.push_back({"behavior", "began", p}); }
    TouchLog* log;
};

class TouchEventTest : public ViewsTest {
public:
    void SetUp() override {
        ViewsTest::SetUp();
        root = add(nullptr, "root", {0, 0}, {400, 300});
    }
    void TearDown() override {
        // No touch stays in progress into the next test.
        send(&View::touchCancelled, {0, 0});
        root = nullptr;
        ViewsTest::TearDown();
    }
    Ref<RecordingView> add(View* parent, const std::string& label, Drawing::IntPoint at, Drawing::IntSize size, bool events = true) {
        Core::AutoreleaseScope scope;
        Ref<RecordingView> view(Core::create<RecordingView>(&log, label));
        view->layer()->position = at;
        view->layer()->size = size;
        view->eventsEnabled = events;
        if (parent) parent->addSubview(view.get());
        return view;
    }
    View* send(Events::TouchEvent::Phase phase, Point p) {
        Events::TouchEvent event(phase, p);
        return root->dispatchEvent(event);
    }
    TouchLog log;
    Ref<RecordingView> root;
};

TEST_F(TouchEventTest, EmptySpaceAndItsMovesDeliverNothing) {
    add(root.get(), "button", {10, 10}, {50, 50});
    EXPECT_EQ(send(&View::touchBegan, {200, 200}), nullptr);
    EXPECT_EQ(send(&View::touchMoved, {20, 20}), nullptr);
    EXPECT_EQ(send(&View::touchEnded, {20, 20}), nullptr);
    EXPECT_TRUE(log.deliveries.empty());
}

TEST_F(TouchEventTest, WhoTakesTheBegin) {
    struct Case {
        const char* what;
        std::function<void(TouchEventTest&)> build;
        const char* taker;
        Point at = {160, 160};
    };
    const Case cases[] = {
        {"a parent with events takes its child's touch",
         [](TouchEventTest& t) {
             auto parent = t.add(t.root.get(), "parent", {100, 100}, {100, 100});
             t.add(parent.get(), "child", {10, 10}, {50, 50}, false);
         },
         "parent"},
        {"an invisible view falls through",
         [](TouchEventTest& t) {
             t.add(t.root.get(), "behind", {100, 100}, {100, 100});
             t.add(t.root.get(), "hidden", {100, 100}, {100, 100})->layer()->visible = false;
         },
         "behind"},
        {"a disabled view with events hands the touch to its parent",
         [](TouchEventTest& t) {
             auto parent = t.add(t.root.get(), "parent", {100, 100}, {100, 100});
             t.add(parent.get(), "button", {0, 0}, {100, 100});
             t.add(parent.get(), "disabled", {0, 0}, {100, 100})->enabled = false;
         },
         "parent"},
        {"a disabled view without events lets the touch through",
         [](TouchEventTest& t) {
             auto parent = t.add(t.root.get(), "parent", {100, 100}, {100, 100});
             t.add(parent.get(), "button", {0, 0}, {100, 100});
             auto off = t.add(parent.get(), "off", {0, 0}, {100, 100}, false);
             off->enabled = false;
         },
         "button"},
        {"a scrollable view captures what lands on it",
         [](TouchEventTest& t) {
             auto scroller = t.add(t.root.get(), "scroller", {100, 100}, {100, 100}, false);
             scroller->scrollable = true;
             t.add(scroller.get(), "cell", {0, 0}, {100, 100});
         },
         "scroller"},
        {"a view scaled twice about its centre takes touches where it is drawn",
         [](TouchEventTest& t) {
             auto scaled = t.add(t.root.get(), "scaled", {100, 100}, {100, 100});
             scaled->layer()->transform.data[0] = 2;
             scaled->layer()->transform.data[5] = 2;
         },
         "scaled", {60, 60}},  // drawn over 50..250, outside its own rectangle
        {"a view scaled to nothing takes nothing",
         [](TouchEventTest& t) {
             t.add(t.root.get(), "behind", {0, 0}, {400, 300});
             auto flat = t.add(t.root.get(), "flat", {50, 50}, {100, 100});
             flat->layer()->transform.data[0] = 0;
         },
         "behind", {100, 100}},
    };
    for (const Case& c : cases) {
        root->removeAllSubviews();
        log.deliveries.clear();
        c.build(*this);
        View* taker = send(&View::touchBegan, c.at);
        ASSERT_NE(taker, nullptr) << c.what;
        ASSERT_EQ(log.deliveries.size(), 1u) << c.what;
        EXPECT_EQ(log.deliveries[0].view, c.taker) << c.what;
        send(&View::touchEnded, {0, 0});
    }
}

TEST_F(TouchEventTest, MovesFollowTheBeginsViewInItsCoordinates) {
    auto parent = add(root.get(), "parent", {100, 50}, {200, 200}, false);
    auto button = add(parent.get(), "button", {20, 10}, {40, 40});
    {
        Core::AutoreleaseScope scope;
        button->addTouchBehavior(Core::create<RecordingBehavior>(&log));
    }
    EXPECT_EQ(send(&View::touchBegan, {125, 65}), button.get());
    EXPECT_EQ(send(&View::touchMoved, {390, 290}), button.get());
    EXPECT_EQ(send(&View::touchEnded, {0, 0}), button.get());
    EXPECT_EQ(send(&View::touchMoved, {125, 65}), nullptr);
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"behavior", "began", {5, 5}},
                                                     {"button", "began", {5, 5}},
                                                     {"button", "moved", {270, 230}},
                                                     {"button", "ended", {-120, -60}}}));
    EXPECT_EQ(button->touchPoint, (Point{-120, -60}));
    EXPECT_EQ(Events::TouchEvent::touchedView(), nullptr);
}

TEST_F(TouchEventTest, AHitTestDeliversNothingAndKeepsTheTouch) {
    auto button = add(root.get(), "button", {10, 10}, {50, 50});
    send(&View::touchBegan, {20, 20});
    Events::TouchEvent probe(&View::onHitTest, {300, 200});
    EXPECT_EQ(root->dispatchEvent(probe), nullptr);
    Events::TouchEvent onButton(&View::onHitTest, {30, 30});
    EXPECT_EQ(root->dispatchEvent(onButton), button.get());
    EXPECT_EQ(Events::TouchEvent::touchedView(), button.get());
    EXPECT_EQ(log.deliveries.size(), 1u);
}

TEST_F(TouchEventTest, AViewRemovedDuringItsTouchLivesUntilTheTouchEnds) {
    auto button = add(root.get(), "button", {10, 10}, {50, 50});
    WeakRef<RecordingView> watched(button.get());
    send(&View::touchBegan, {20, 20});
    root->removeAllSubviews();
    button = nullptr;
    EXPECT_FALSE(watched.expired());
    send(&View::touchEnded, {20, 20});
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(log.deliveries.back().phase, "ended");
}

}  // namespace
}  // namespace widgets_test
