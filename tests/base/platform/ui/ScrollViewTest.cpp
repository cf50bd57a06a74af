// Scrolling by drags, deceleration and paging on the manual clock, bouncing, animated
// offsets, and the table's cell reuse and selection.

#include <cmath>
#include <string>
#include <vector>

#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

class ScrollLog : public Object, public UIScrollViewDelegate {
public:
    std::vector<std::string> calls;
    int scrolls = 0;
    void note(std::string call) {
        if (calls.empty() || calls.back() != call) calls.push_back(std::move(call));  // runs of scrolls count once
    }
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls, note("scroll"); }
    void scrollViewWillBeginDragging(UIScrollView&) override { note("willDrag"); }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override { note(decelerate ? "endDrag+" : "endDrag"); }
    void scrollViewWillBeginDecelerating(UIScrollView&) override { note("willDecelerate"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { note("endDecelerate"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { note("endAnimation"); }
};

class ScrollViewTest : public UITest {
protected:
    Ref<UIScrollView> scrollView(const Size& content) {
        auto view = addView<UIScrollView>(window_.get(), makeRect(0, 0, 100, 100));
        view->setContentSize(content);
        view->setDelegate(log_.get());
        return view;
    }
    Ref<ScrollLog> log_ = make<ScrollLog>();
};

// Six steps of 10 points every 10 ms: the finger moves at 1000 points per second. The
// first 10 points are within the drag threshold, so the content follows from the second
// step, taking the whole 20 points then: 60 points in all.
// Content scrolled out of a scroll view, such as the pages either side of a paged grid,
// is not drawn over what lies beside it.
TEST_F(ScrollViewTest, ContentOutsideTheScrollViewIsNotDrawn) {
    auto root = addView<UIView>(window_.get(), makeRect(0, 0, 200, 100));
    root->setBackgroundColor(colour(kWhite));
    auto view = addView<UIScrollView>(root.get(), makeRect(0, 0, 100, 100));
    view->setContentSize({200, 100});
    addView<UIView>(view.get(), makeRect(10, 10, 40, 40))->setBackgroundColor(colour(kGreen));
    addView<UIView>(view.get(), makeRect(120, 10, 40, 40))->setBackgroundColor(colour(kRed));
    Ref<UIImage> shot = snapshotView(root.get(), 1);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->pixel(30, 30), kGreen));
    EXPECT_TRUE(near(shot->pixel(140, 30), kWhite)) << "the next page stays inside the scroll view";
    view->setContentOffset({100, 0}, false);
    shot = snapshotView(root.get(), 1);
    EXPECT_TRUE(near(shot->pixel(40, 30), kRed));
    EXPECT_TRUE(near(shot->pixel(140, 30), kWhite));
}

TEST_F(ScrollViewTest, AThrownScrollDeceleratesOnTheClockAlongTheClosedForm) {
    auto view = scrollView({100, 2000});
    EventInjector input(*window_, clock_.get());
    input.drag({50, 80}, {50, 20}, 6, 0.06);
    EXPECT_DOUBLE_EQ(view->contentOffset().y, 60);
    EXPECT_TRUE(view->isDecelerating());

    // v(t) = 1000 r^(1000 t) with r = 0.998; the offset moves by its integral,
    // 1000 (r^(1000 t) - 1) / (1000 ln r), until the speed falls to 10 points per second.
    const double lnr = std::log(0.998);
    const double release = clock_->now();
    clock_->set(release + 0.1);
    RunLoop::main().runOnce();
    EXPECT_NEAR(view->contentOffset().y, 60 + (std::pow(0.998, 100) - 1) / lnr, 1e-9);

    input.wait(3);
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_NEAR(view->contentOffset().y, 60 + 0.99 / -lnr, 1e-9);  // r^(1000 T) = 10 / 1000
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"willDrag", "scroll", "endDrag+", "willDecelerate", "scroll",
                                                       "endDecelerate"}));
}

TEST_F(ScrollViewTest, DecelerationStopsAtTheEdgeAndATouchStopsIt) {
    auto view = scrollView({100, 300});
    EventInjector input(*window_, clock_.get());
    input.drag({50, 80}, {50, 20}, 6, 0.06);
    input.wait(3);
    EXPECT_EQ(view->contentOffset().y, 200);  // the end of the content

    view->setContentOffset({0, 0});
    input.drag({50, 80}, {50, 20}, 6, 0.06);
    input.wait(0.05);
    input.touchDown(0, {50, 50});
    const double held = view->contentOffset().y;
    EXPECT_FALSE(view->isDecelerating());
    input.wait(1);
    input.touchUp(0, {50, 50});
    EXPECT_EQ(view->contentOffset().y, held);
}

TEST_F(ScrollViewTest, PagingSettlesOnThePageTheFingerWasHeadingFor) {
    const struct {
        const char* name;
        double startPage;
        double fingerMove;   // horizontal, in points
        double restBeforeLift;
        double expectedOffset;
    } cases[] = {
        {"a short flick goes on to the next page", 0, -45, 0, 100},
        {"a short flick back goes to the previous page", 2, 45, 0, 100},
        {"resting before the lift takes the nearest page", 0, -45, 0.2, 0},
        {"resting past half way takes the next page", 0, -60, 0.2, 100},
        {"no page beyond the last", 4, -40, 0, 400},
    };
    for (const auto& c : cases) {
        auto view = scrollView({500, 100});
        view->setPagingEnabled(true);
        view->setContentOffset({c.startPage * 100, 0});
        EventInjector input(*window_, clock_.get());
        input.touchDown(0, {50, 50});
        for (int i = 1; i <= 3; ++i) {
            input.wait(0.01);
            input.touchMove(0, {50 + c.fingerMove * i / 3, 50});
        }
        input.wait(c.restBeforeLift);
        input.touchUp(0, {50 + c.fingerMove, 50});
        input.wait(UIScrollView::kAnimationDuration + UIScrollView::kFrameInterval);
        EXPECT_EQ(view->contentOffset().x, c.expectedOffset) << c.name;
        EXPECT_FALSE(view->isDecelerating()) << c.name;
        view->removeFromSuperview();
    }
}

TEST_F(ScrollViewTest, PastTheEdgeTheContentFollowsHalfAsFarAndComesBack) {
    auto view = scrollView({100, 1000});
    EventInjector input(*window_, clock_.get());
    input.touchDown(0, {50, 20});
    input.touchMove(0, {50, 40});  // beyond the threshold: 20 down, past the top edge
    input.touchMove(0, {50, 60});
    EXPECT_EQ(view->contentOffset().y, -20);
    input.wait(0.2);
    input.touchUp(0, {50, 60});
    input.wait(UIScrollView::kAnimationDuration + UIScrollView::kFrameInterval);
    EXPECT_EQ(view->contentOffset().y, 0);
    EXPECT_EQ(log_->calls.back(), "endDecelerate");

    view->setBounces(false);
    input.touchDown(0, {50, 20});
    input.touchMove(0, {50, 60});
    EXPECT_EQ(view->contentOffset().y, 0);
    input.touchUp(0, {50, 60});
}

TEST_F(ScrollViewTest, InsetsLetTheContentScrollThatFarPastItsEdges) {
    auto view = scrollView({100, 300});
    view->setContentInset(EdgeInsets{30, 0, 50, 0});
    EventInjector input(*window_, clock_.get());
    input.drag({50, 80}, {50, 20}, 6, 0.06);
    input.wait(3);
    EXPECT_EQ(view->contentOffset().y, 250) << "the end of the content and the bottom inset";
    input.drag({50, 20}, {50, 80}, 6, 0.06);
    input.wait(3);
    EXPECT_EQ(view->contentOffset().y, -30) << "the top inset above the content";

    // Content shorter than the view still scrolls when the insets make it longer.
    auto short_ = scrollView({100, 60});
    EXPECT_FALSE(short_->canScrollVertically());
    short_->setContentInset(EdgeInsets{0, 0, 50, 0});
    EXPECT_TRUE(short_->canScrollVertically());
}

TEST_F(ScrollViewTest, AnimatedOffsetsEaseToTheTargetAndSaySo) {
    auto view = scrollView({1000, 100});
    view->setContentOffset({300, 0}, true);
    EventInjector input(*window_, clock_.get());
    input.wait(0.1);
    const double early = view->contentOffset().x;
    EXPECT_GT(early, 100);  // easing out: more than a third of the way after a third of the time
    EXPECT_LT(early, 300);
    input.wait(0.2);
    EXPECT_EQ(view->contentOffset().x, 300);
    EXPECT_EQ(log_->calls.back(), "endAnimation");
}

class CancellingScrollView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;
    bool touchesShouldCancelInContentView(UIView*) override { return true; }
};

TEST_F(ScrollViewTest, ADragStartedOnAControlScrollsOnlyWhenTheScrollViewMayCancelIt) {
    for (bool cancels : {false, true}) {
        Ref<UIScrollView> view = cancels ? Ref<UIScrollView>(make<CancellingScrollView>(makeRect(0, 0, 100, 100)))
                                         : make<UIScrollView>(makeRect(0, 0, 100, 100));
        window_->addSubview(view.get());
        view->setContentSize({100, 1000});
        auto button = addView<UIButton>(view.get(), makeRect(0, 0, 100, 100));
        EventInjector input(*window_, clock_.get());
        input.touchDown(0, {50, 80});
        EXPECT_TRUE(button->isHighlighted());  // the control has the touch until a drag takes it
        input.touchMove(0, {50, 50});
        input.touchMove(0, {50, 30});
        EXPECT_EQ(view->contentOffset().y, cancels ? 50 : 0);
        EXPECT_EQ(button->isTracking(), !cancels);
        input.touchUp(0, {50, 30});
        view->removeFromSuperview();
    }
}

TEST_F(ScrollViewTest, AnInstalledPolicyAnswersForEveryScrollView) {
    UIScrollView::setTouchesShouldCancelPolicy([](UIScrollView&, UIView*) { return true; });
    auto view = addView<UIScrollView>(window_.get(), makeRect(0, 0, 100, 100));
    view->setContentSize({100, 1000});
    auto button = addView<UIButton>(view.get(), makeRect(0, 0, 100, 100));
    EventInjector input(*window_, clock_.get());
    input.touchDown(0, {50, 80});
    input.touchMove(0, {50, 50});
    input.touchMove(0, {50, 30});
    EXPECT_EQ(view->contentOffset().y, 50);
    EXPECT_FALSE(button->isTracking());
    input.touchUp(0, {50, 30});
    UIScrollView::setTouchesShouldCancelPolicy(nullptr);
    EXPECT_FALSE(view->touchesShouldCancelInContentView(button.get()));
    EXPECT_TRUE(view->touchesShouldCancelInContentView(view.get()));
}

// ---- table ----

class Rows : public Object, public UITableViewDataSource, public UITableViewDelegate {
public:
    long count = 20;
    int made = 0;
    std::vector<IndexPath> selected;
    long tableViewNumberOfRowsInSection(UITableView&, long) override { return count; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = make<UITableViewCell>(UITableViewCell::StyleDefault, "row");
            ++made;
        }
        cell->setTag(path.row);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const IndexPath& path) override { selected.push_back(path); }
};

TEST_F(UITest, TwentyRowsThroughAFiveRowWindowNeedAtMostSevenCells) {
    auto rows = make<Rows>();
    auto table = make<UITableView>(makeRect(0, 0, 100, 220), UITableView::StylePlain);
    window_->addSubview(table.get());
    table->setDataSource(rows.get());
    table->setDelegate(rows.get());
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentSize().height, 20 * 44);
    EXPECT_EQ(table->visibleCells().size(), 5u);

    for (double y = 0; y <= 20 * 44 - 220; y += 10) {
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
        // Every row that reaches into the window has its cell, where the row is.
        for (const Ref<UITableViewCell>& cell : table->visibleCells()) {
            EXPECT_EQ(cell->frame(), makeRect(0, 44.0 * static_cast<double>(cell->tag()), 100, 44));
            EXPECT_TRUE(rectIntersectsRect(cell->frame(), table->bounds()));
        }
        const auto first = static_cast<long>(y / 44), last = static_cast<long>((y + 219.999) / 44);
        EXPECT_EQ(table->visibleCells().size(), static_cast<size_t>(last - first + 1)) << y;
    }
    EXPECT_LE(rows->made, 7);
}

TEST_F(UITest, TablesSelectTappedRowsAndReloadToFewerRows) {
    auto rows = make<Rows>();
    auto table = make<UITableView>(makeRect(0, 0, 100, 220), UITableView::StylePlain);
    window_->addSubview(table.get());
    table->setDataSource(rows.get());
    table->setDelegate(rows.get());
    table->setContentOffset({0, 100});
    table->layoutIfNeeded();
    EventInjector(*window_, clock_.get()).tap({50, 50});  // content y 150: row 3
    ASSERT_EQ(rows->selected.size(), 1u);
    EXPECT_EQ(rows->selected[0], (IndexPath{0, 3}));
    IndexPath selected;
    EXPECT_TRUE(table->indexPathForSelectedRow(selected));

    rows->count = 2;
    table->setContentOffset({0, 0});
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->visibleCells().size(), 2u);
    EXPECT_EQ(table->contentSize().height, 88);
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("other"), nullptr);
}

}  // namespace
