// The table: row offsets, the visible range, which rows become views as the content moves,
// and how the cell pools grow and hand records out again.

#include <set>

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/widgets/TableView.h"

namespace widgets_test {
namespace {

using Widgets::TableView;
using Widgets::TableViewCell;

// Rows of given extents whose cells come from the table's own pool.
struct TableSource {
    std::vector<int> extents;
    std::vector<unsigned> asked;
    TableView* table = nullptr;
    bool withViews = true;
};

struct TableCountAction : Core::Action<unsigned, void*> {
    explicit TableCountAction(TableSource* s) : s(s) {}
    unsigned invoke(void*) override { return static_cast<unsigned>(s->extents.size()); }
    TableSource* s;
};
struct TableExtentAction : Core::Action<int, unsigned> {
    explicit TableExtentAction(TableSource* s) : s(s) {}
    int invoke(unsigned i) override { return s->extents[i]; }
    TableSource* s;
};
struct TableCellAction : Core::Action<TableViewCell*, unsigned> {
    explicit TableCellAction(TableSource* s) : s(s) {}
    TableViewCell* invoke(unsigned i) override {
        s->asked.push_back(i);
        TableViewCell* cell = s->table->dequeueReusableCell("Row");
        if (!cell->view.get() && s->withViews) {
            Core::AutoreleaseScope scope;
            cell->view = Views::View::create();
        }
        if (Views::View* view = cell->view.get()) {
            view->size = {-2, s->extents[i]};
            view->tag = static_cast<int>(i);
        }
        return cell;
    }
    TableSource* s;
};

class TableViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        Core::AutoreleaseScope scope;
        table = TableView::create();
        table->size = {100, 100};
        table->layer()->size = {100, 100};
        source.table = table.get();
        auto* adapter = Core::create<Widgets::TableViewAdapter>();
        adapter->countAction = Core::create<TableCountAction>(&source);
        adapter->cellAction = Core::create<TableCellAction>(&source);
        adapter->dimensionAction = Core::create<TableExtentAction>(&source);
        table->adapter = adapter;
    }
    void TearDown() override {
        table = nullptr;
        ViewsTest::TearDown();
    }
    void reload(std::vector<int> extents) {
        source.extents = std::move(extents);
        table->reloadData();
        table->layoutSubviews();
        source.asked.clear();
    }
    // The rows shown after a layout with the content at the offset, by their tags.
    std::vector<int> shownAt(int offset) {
        table->scrollView->contentView->layer()->position = {0, offset};
        table->scrolled(nullptr);
        table->layoutSubviews();
        std::vector<int> rows;
        for (const auto& view : table->scrollView->contentView->subviews()) rows.push_back(view->tag);
        return rows;
    }

    Ref<TableView> table;
    TableSource source;
};

TEST_F(TableViewTest, OffsetsAreARunningTotal) {
    reload({50, 60, 70});
    EXPECT_EQ(table->rowOffsets(), (std::vector<int>{0, 50, 110, 180}));
    // The content is as long as all rows.
    EXPECT_EQ(table->scrollView->contentView->size.height, 180);
}

TEST_F(TableViewTest, TheVisibleRangeFollowsTheContent) {
    source.extents = {50, 60, 70};
    table->reloadData();
    struct Case {
        int offset;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {0, {0, 1}},        // row 2 starts at 110 > 100
        {-60, {1, 2}},      // row 0 ends at 50 < 60
        {-50, {0, 1, 2}},   // row 0 ends exactly at the near edge
        {-10, {0, 1, 2}},   // row 2 starts exactly at the far edge
        {-500, {}},         // dragged past every row
        {0, {0, 1}},
        {300, {}},          // pulled far beyond the start
        {-60, {1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownAt(c.offset), c.rows) << "offset " << c.offset;
}

TEST_F(TableViewTest, OneRowDownDropsTheFrontAndAppendsAtTheBack) {
    reload({40, 40, 40, 40, 40, 40});
    ASSERT_EQ(shownAt(0), (std::vector<int>{0, 1, 2}));
    Views::View* second = table->scrollView->contentView->subviews()[1].get();
    source.asked.clear();
    EXPECT_EQ(shownAt(-41), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.asked, (std::vector<unsigned>{3}));
    // The kept rows are the same views; the new one reuses the dropped row's record.
    EXPECT_EQ(table->scrollView->contentView->subviews()[0].get(), second);
    source.asked.clear();
    EXPECT_EQ(shownAt(-1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(source.asked, (std::vector<unsigned>{0}));
}

TEST_F(TableViewTest, JumpsAndSizeChangesStartTheShownRowsOver) {
    reload({40, 40, 40, 40, 40, 40, 40, 40});
    ASSERT_EQ(shownAt(-41), (std::vector<int>{1, 2, 3}));
    table->size = {100, 200};  // grows at the back only
    EXPECT_EQ(shownAt(-41), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    table->size = {100, 60};  // shrinks at the back
    EXPECT_EQ(shownAt(-41), (std::vector<int>{1, 2}));
    table->size = {100, 200};
    EXPECT_EQ(shownAt(-81), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    table->size = {100, 40};  // shrinks at both ends
    EXPECT_EQ(shownAt(-130), (std::vector<int>{3, 4}));
    table->size = {100, 200};  // grows at both ends
    EXPECT_EQ(shownAt(-90), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(shownAt(-281), (std::vector<int>{7}));  // past the shown rows
}

TEST_F(TableViewTest, PoolsDoubleAndReloadFreesEveryRecord) {
    reload({10});
    ASSERT_EQ(shownAt(0), (std::vector<int>{0}));
    EXPECT_EQ(table->reusableCellCount("Row"), 8u);
    // Every record taken for the visible row 0: each dequeue needs a free one.
    std::vector<TableViewCell*> taken;
    std::vector<size_t> sizes;
    for (int i = 0; i < 24; ++i) {
        TableViewCell* cell = table->dequeueReusableCell("Row");
        cell->index = 0;
        taken.push_back(cell);
        sizes.push_back(table->reusableCellCount("Row"));
    }
    EXPECT_EQ(sizes[6], 8u);
    EXPECT_EQ(sizes[7], 16u);
    EXPECT_EQ(sizes[14], 16u);
    EXPECT_EQ(sizes[15], 32u);
    // Records keep their addresses as the pool grows.
    EXPECT_EQ(taken[0]->index, 0);
    EXPECT_EQ(std::set<TableViewCell*>(taken.begin(), taken.end()).size(), taken.size());
    EXPECT_EQ(table->reusableCellCount("Other"), 0u);
    table->reloadData();
    // All free again: the first record in pool order comes back with its view.
    TableViewCell* first = table->dequeueReusableCell("Row");
    EXPECT_NE(first->view.get(), nullptr);
    EXPECT_EQ(table->reusableCellCount("Row"), 32u);
}

TEST_F(TableViewTest, RowsWithoutViewsAreSkipped) {
    source.withViews = false;
    reload({30, 30, 30});
    EXPECT_EQ(shownAt(0), (std::vector<int>{}));
    EXPECT_EQ(shownAt(-31), (std::vector<int>{}));
}

TEST_F(TableViewTest, WithoutAnAdapterNothingIsAsked) {
    table->adapter = nullptr;
    table->reloadData();
    table->layoutSubviews();
    EXPECT_TRUE(table->scrollView->contentView->subviews().empty());
    EXPECT_TRUE(source.asked.empty());
}

}  // namespace
}  // namespace widgets_test
