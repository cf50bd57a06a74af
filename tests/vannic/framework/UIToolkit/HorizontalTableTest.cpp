// The horizontal table: its column window, pools, scrolling, pages, centring,
// orientation reloads and selection.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIDevice.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/HorizontalTable.h"

namespace {

// Columns of the given widths whose cells come from the pool "col" when it has one.
class HorizontalColumnsSource : public Object, public Q7UITableViewHorizontalDelegate {
    DECLARE_CLASS(HorizontalColumnsSource, Object)
public:
    std::vector<double> widths;
    int countsAsked = 0;
    std::vector<long> widthsAsked;
    long redirectSelectionTo = -1;
    std::vector<long> selected;
    std::vector<long> deselected;

    long tableViewNumberOfColumnsInSection(Q7UITableViewHorizontal&, long) override {
        ++countsAsked;
        return static_cast<long>(widths.size());
    }
    Ref<UITableViewCell> tableViewCellForColumnAtIndexPath(Q7UITableViewHorizontal& table, const IndexPath& indexPath) override {
        Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier("col");
        if (!cell) cell = make<Q7UITableViewCellHorizontal>(1, String("col"));
        cell->setTag(indexPath.row);
        return cell;
    }
    double tableViewWidthForColumnAtIndexPath(Q7UITableViewHorizontal&, const IndexPath& indexPath) override {
        widthsAsked.push_back(indexPath.row);
        return indexPath.row >= 0 && indexPath.row < static_cast<long>(widths.size()) ? widths[static_cast<size_t>(indexPath.row)] : 0;
    }
    IndexPath willSelect(Q7UITableViewHorizontal*, IndexPath indexPath) {
        return redirectSelectionTo >= 0 ? IndexPath{0, redirectSelectionTo} : indexPath;
    }
    void didSelect(Q7UITableViewHorizontal*, IndexPath indexPath) { selected.push_back(indexPath.row); }
    void didDeselect(Q7UITableViewHorizontal*, IndexPath indexPath) { deselected.push_back(indexPath.row); }
};

BEGIN_METHODS(HorizontalColumnsSource)
    METHOD("tableView:willSelectColumnAtIndexPath:", &HorizontalColumnsSource::willSelect)
    METHOD("tableView:didSelectColumnAtIndexPath:", &HorizontalColumnsSource::didSelect)
    METHOD("tableView:didDeselectColumnAtIndexPath:", &HorizontalColumnsSource::didDeselect)
END_METHODS

class HorizontalTableTest : public XibScreenTest {
protected:
    // A table of the width and 80 high, on screen and loaded by its first layout pass.
    Ref<Q7UITableViewHorizontal> table(double width, std::vector<double> widths) {
        source_->widths = std::move(widths);
        Ref<Q7UITableViewHorizontal> made = make<Q7UITableViewHorizontal>(makeRect(0, 0, width, 80));
        made->setDelegate(source_.get());
        root_->addSubview(made.get());
        made->layoutIfNeeded();
        return made;
    }
    static std::vector<long> liveColumns(const Q7UITableViewHorizontal& t) {
        std::vector<long> live;
        for (size_t i = 0; i < t.pageViews().size(); ++i)
            if (t.pageViews()[i]) live.push_back(static_cast<long>(i));
        return live;
    }
    static std::vector<long> range(long from, long to) {
        std::vector<long> r;
        for (long i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
    static const std::vector<Ref<UITableViewCell>>& pool(const Q7UITableViewHorizontal& t) {
        static const std::vector<Ref<UITableViewCell>> none;
        auto it = t.columnPools().find("col");
        return it == t.columnPools().end() ? none : it->second;
    }

    Ref<HorizontalColumnsSource> source_ = make<HorizontalColumnsSource>();
};

TEST_F(HorizontalTableTest, OnlyTheColumnsAroundTheLeftOneAreLiveAndScrolledOutCellsArePooled) {
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    EXPECT_TRUE(t->hasInitialized());
    EXPECT_EQ(liveColumns(*t), range(0, 4));
    EXPECT_EQ(t->scrollView()->contentSize(), (Size{1000, 80}));
    EXPECT_EQ(t->pageViews()[2]->frame(), makeRect(200, 0, 100, 80));
    Ref<UITableViewCell> first = t->pageViews()[0];

    t->scrollView()->setContentOffset({350, 0});
    EXPECT_EQ(t->currentPhysicalPageIndex(), 3u);
    EXPECT_EQ(liveColumns(*t), range(1, 7));
    ASSERT_EQ(pool(*t).size(), 1u);
    EXPECT_EQ(pool(*t)[0], first);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(t->visibleCells().size(), 7u);

    // Back to the start: the pooled cell serves again and the right end goes to the pool.
    t->scrollView()->setContentOffset({0, 0});
    EXPECT_EQ(t->currentPhysicalPageIndex(), 0u);
    EXPECT_EQ(liveColumns(*t), range(0, 4));
    EXPECT_EQ(pool(*t).size(), 3u);
}

TEST_F(HorizontalTableTest, ScrollingToAColumnCentresItAsFarAsTheContentAllows) {
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    struct Case {
        long column;
        double offset;
    };
    for (const Case c : {Case{9, 750}, Case{0, 0}, Case{4, 325}}) {
        t->scrollToRowAtIndexPath({0, c.column}, 0, false);
        EXPECT_EQ(t->scrollView()->contentOffset().x, c.offset) << c.column;
    }
    t->scrollToRowAtIndexPath({0, 9}, 0, true);
    EXPECT_EQ(t->scrollView()->contentOffset().x, 750);
    EXPECT_EQ(liveColumns(*t), range(5, 9)) << "the window follows before the animation ends";
}

TEST_F(HorizontalTableTest, PagesAreFrameWidthsRoundedUp) {
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    EXPECT_EQ(t->numberOfScrollViewPages(), 4);
    t->scrollView()->setContentOffset({10, 0});
    EXPECT_EQ(t->currentScrollViewPageIndex(), 1);
    t->scrollView()->setContentOffset({0, 0});
    EXPECT_EQ(t->currentScrollViewPageIndex(), 0);
    t->goBackwardsOneScrollViewPage();
    EXPECT_EQ(t->scrollView()->contentOffset().x, 0);
    t->goForwardOneScrollViewPage();
    EXPECT_EQ(t->scrollView()->contentOffset().x, 250);
    for (int i = 0; i < 5; ++i) t->goForwardOneScrollViewPage();
    EXPECT_EQ(t->scrollView()->contentOffset().x, 750) << "the last page stops at the content's end";
}

TEST_F(HorizontalTableTest, APoolKeepsSixCellsAndNoneWithoutAnIdentifier) {
    Ref<Q7UITableViewHorizontal> t = table(250, {});
    std::vector<Ref<UITableViewCell>> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(make<Q7UITableViewCellHorizontal>(1, String("col")));
        t->enqueueReusableCell(cells.back().get());
    }
    ASSERT_EQ(pool(*t).size(), 6u);
    EXPECT_TRUE(std::find(pool(*t).begin(), pool(*t).end(), cells[6]) == pool(*t).end());
    t->enqueueReusableCell(make<Q7UITableViewCellHorizontal>(1, String()).get());
    EXPECT_EQ(t->columnPools().size(), 1u);
    EXPECT_EQ(t->dequeueReusableCellWithIdentifier("col"), cells[5]);
    EXPECT_FALSE(t->dequeueReusableCellWithIdentifier("other"));
}

TEST_F(HorizontalTableTest, NarrowContentIsCentredByANegativeOffset) {
    Ref<Q7UITableViewHorizontal> plain = table(300, {50, 50, 50});
    EXPECT_EQ(plain->scrollView()->contentOffset(), (Point{0, 0}));
    plain->setShouldCenterSubviews(true);
    plain->reloadData();
    EXPECT_EQ(plain->scrollView()->contentOffset(), (Point{-75, 0}));
    EXPECT_EQ(liveColumns(*plain), range(0, 2));
}

TEST_F(HorizontalTableTest, OnlyATurnToAnotherUprightOrLandscapeOrientationReloads) {
    UIDevice::currentDevice().setOrientation(UIDevice::OrientationPortrait);
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    const int loads = source_->countsAsked;
    for (const long orientation : {UIDevice::OrientationFaceUp, UIDevice::OrientationPortrait, UIDevice::OrientationFaceDown})
        UIDevice::currentDevice().setOrientation(orientation);
    EXPECT_EQ(source_->countsAsked, loads);
    UIDevice::currentDevice().setOrientation(UIDevice::OrientationLandscapeLeft);
    EXPECT_EQ(source_->countsAsked, loads + 1);
    EXPECT_EQ(t->deviceOrientation(), UIDevice::OrientationLandscapeLeft);
}

TEST_F(HorizontalTableTest, ATouchedCellSelectsTheColumnTheDelegateRedirectsTo) {
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    source_->redirectSelectionTo = 2;
    EventInjector touches(*window_);
    touches.tap({150, 40});  // column 1
    ASSERT_TRUE(t->highlightedColumn());
    EXPECT_EQ(t->highlightedColumn()->row, 2);
    EXPECT_TRUE(t->pageViews()[1]->isHighlighted()) << "the touched cell shows the highlight";
    EXPECT_FALSE(t->pageViews()[2]->isHighlighted());
    EXPECT_EQ(source_->selected, std::vector<long>{2});

    source_->redirectSelectionTo = -1;
    touches.tap({50, 40});  // column 0
    EXPECT_EQ(t->highlightedColumn()->row, 0);
    EXPECT_EQ(source_->deselected, std::vector<long>{2});
    EXPECT_TRUE(t->pageViews()[0]->isHighlighted());

    // A finger that moves on the cell does not select it.
    touches.touchDown(1, {350, 40});
    touches.touchMove(1, {352, 40});
    touches.touchUp(1, {352, 40});
    EXPECT_EQ(t->highlightedColumn()->row, 0);
}

TEST_F(HorizontalTableTest, AShrunkTableKeepsItsLeftColumnAndHighlightWithinTheColumns) {
    Ref<Q7UITableViewHorizontal> t = table(250, std::vector<double>(10, 100));
    t->scrollView()->setContentOffset({750, 0});
    ASSERT_EQ(t->currentPhysicalPageIndex(), 7u);
    t->setHighlightedColumn(IndexPath{0, 8});
    source_->widths.assign(4, 100);
    source_->widthsAsked.clear();
    t->reloadData();
    EXPECT_EQ(t->currentPhysicalPageIndex(), 3u);
    EXPECT_FALSE(t->highlightedColumn());
    EXPECT_TRUE(std::all_of(source_->widthsAsked.begin(), source_->widthsAsked.end(), [](long c) { return c >= 0 && c < 4; }));
    EXPECT_EQ(liveColumns(*t), range(1, 3));

    source_->widths.clear();
    t->reloadData();
    EXPECT_EQ(t->currentPhysicalPageIndex(), 0u);
    EXPECT_TRUE(t->pageViews().empty());
    EXPECT_TRUE(t->scrollView()->subviews().empty());
}

TEST_F(HorizontalTableTest, ATableWithoutADelegateIsEmptyAndAnswersZero) {
    Ref<Q7UITableViewHorizontal> t = make<Q7UITableViewHorizontal>(makeRect(0, 0, 200, 50));
    t->layoutIfNeeded();
    EXPECT_EQ(t->numberOfPages(), 0);
    EXPECT_EQ(t->widthForColumnAtIndexPath({0, 3}), 0);
    EXPECT_FALSE(t->createAndInsertColumnCell({0, 0}));
    t->setFrame(makeRect(5, 5, 320, 60));
    EXPECT_EQ(t->tableViewBoundsSize(), (Size{320, 60}));
    EXPECT_FALSE(t->shouldScaleSubviews());
}

}  // namespace
