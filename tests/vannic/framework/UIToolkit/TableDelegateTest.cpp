// The table delegate: sections without empty ones, rows by section, and cells set up
// whether new or reused, served to a real platform table.

#include <gtest/gtest.h>

#include <vector>

#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"

namespace {

class TableDelegateRowView : public XibView {
    DECLARE_CLASS(TableDelegateRowView, XibView)
public:
    TableDelegateRowView() = default;
};
DEFINE_CLASS(TableDelegateRowView)

class TableDelegateRows : public Q7TableViewDelegate {
    DECLARE_CLASS(TableDelegateRows, Q7TableViewDelegate)
public:
    using Q7TableViewDelegate::Q7TableViewDelegate;
    String reuseIdentifierForIndexPath(const IndexPath&) override { return "row"; }
    const ClassInfo* cellViewClassForIndexPath(const IndexPath&) override { return &TableDelegateRowView::staticClassInfo(); }
    double tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) override { return 40; }
    void setupCell(UIView* cellView, const IndexPath& indexPath) override {
        setUp.push_back({cellView, indexPath});
        if (cellView) cellView->setTag(sectionData(indexPath.section)->objectAtIndex(static_cast<size_t>(indexPath.row)).longLongValue());
    }
    struct SetUp {
        UIView* view;
        IndexPath indexPath;
    };
    std::vector<SetUp> setUp;
};
DEFINE_CLASS(TableDelegateRows)

class TableDelegateTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        registerClass<TableDelegateRowView>();
        writeNib("TableDelegateRowView", 300, 40, 0);
        table_ = make<UITableView>(makeRect(0, 0, 300, 200), UITableView::StylePlain);
        root_->addSubview(table_.get());
        rows_ = make<TableDelegateRows>(table_.get());
    }
    long sections() { return rows_->numberOfSectionsInTableView(*table_); }
    long rowsIn(long section) { return rows_->tableViewNumberOfRowsInSection(*table_, section); }

    Ref<UITableView> table_;
    Ref<TableDelegateRows> rows_;
};

TEST_F(TableDelegateTest, SectionsAreTheNonEmptyEntriesInOrder) {
    EXPECT_EQ(sections(), 0);
    EXPECT_EQ(rowsIn(0), 0);
    rows_->addSectionData(Array::with({Value(1), Value(2), Value(3)}));
    rows_->addSectionData(nullptr);
    rows_->addSectionData(Array::with({Value(4), Value(5)}));
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(rowsIn(0), 3);
    EXPECT_EQ(rowsIn(1), 2);
    EXPECT_EQ(rowsIn(5), 0);
    EXPECT_EQ(rowsIn(-1), 0);
    rows_->addSectionData(Array::array());
    EXPECT_EQ(sections(), 2) << "an empty last section does not count";
    EXPECT_EQ(rows_->dataBySection().size(), 3u);
}

TEST_F(TableDelegateTest, AnEmptySectionBetweenTwoDoesNotHideTheLastOne) {
    rows_->addSectionData(Array::with({Value(1)}));
    rows_->addSectionData(Array::array());
    rows_->addSectionData(Array::with({Value(7), Value(8)}));
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(rowsIn(1), 2);
    ASSERT_TRUE(rows_->sectionData(1));
    EXPECT_EQ(rows_->sectionData(1)->objectAtIndex(0).longLongValue(), 7);
}

TEST_F(TableDelegateTest, TheTableShowsEveryRowAndReusedCellsAreSetUpAgain) {
    rows_->addSectionData(Array::with({Value(11), Value(12), Value(13)}));
    rows_->addSectionData(Array::with({Value(21), Value(22)}));
    setTableViewDelegate(*table_, rows_.get());
    EXPECT_EQ(table_->dataSource().get(), static_cast<Object*>(rows_.get()));
    EXPECT_EQ(table_->delegate().get(), static_cast<Object*>(rows_.get()));
    table_->layoutIfNeeded();
    EXPECT_EQ(table_->numberOfSections(), 2);
    ASSERT_EQ(rows_->setUp.size(), 5u);
    std::vector<UIView*> firstViews;
    for (const auto& s : rows_->setUp) {
        ASSERT_TRUE(s.view);
        EXPECT_EQ(s.view->frame().size, (Size{300, 40}));
        firstViews.push_back(s.view);
    }
    EXPECT_EQ(rows_->setUp[3].view->tag(), 21);

    rows_->setUp.clear();
    table_->reloadData();
    table_->layoutIfNeeded();
    ASSERT_EQ(rows_->setUp.size(), 5u);
    for (const auto& s : rows_->setUp)
        EXPECT_NE(std::find(firstViews.begin(), firstViews.end(), s.view), firstViews.end()) << "a dequeued cell";
}

TEST_F(TableDelegateTest, TheBaseAnswersNothingAndMakesCellsWithoutAView) {
    Ref<Q7TableViewDelegate> base = make<Q7TableViewDelegate>(table_.get());
    base->addSectionData(Array::with({Value(1)}));
    EXPECT_EQ(base->tableView(), table_.get());
    Ref<UITableViewCell> cell = base->tableViewCellForRowAtIndexPath(*table_, {0, 0});
    auto* xibCell = dynamic_cast<XibViewTableCell*>(cell.get());
    ASSERT_TRUE(xibCell);
    EXPECT_FALSE(xibCell->xibView());
    EXPECT_EQ(base->tableViewHeightForRowAtIndexPath(*table_, {0, 0}), 0);
}

}  // namespace
