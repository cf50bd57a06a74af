// Table cells of interface-file views and the empty-list row.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/Cells.h"

// A column view 100.6 wide, as a tablet's scaled files make them.
class CellsTestColumn : public XibView {
    DECLARE_CLASS(CellsTestColumn, XibView)
public:
    void init() override {
        XibView::init();
        setFrame(makeRect(0, 0, 100.6, 40));
    }
};
DEFINE_CLASS(CellsTestColumn)

namespace {

class CellsTest : public XibScreenTest {};

TEST_F(CellsTest, ColumnsSitSideBySideByTheirWholeWidthAndTheCellSpansThemAll) {
    writeNib("CellsTestColumn", 100, 40, 0);
    XibViewTableCell cell(3, CellsTestColumn::staticClassInfo(), "row");
    ASSERT_EQ(cell.xibViewCount(), 3u);
    EXPECT_EQ(cell.xibViewAtIndex(0)->frame().origin.x, 0);
    EXPECT_EQ(cell.xibViewAtIndex(1)->frame().origin.x, 100);
    EXPECT_EQ(cell.xibViewAtIndex(2)->frame().origin.x, 200);
    EXPECT_NEAR(cell.frame().size.width, 301.8, 1e-9);
    EXPECT_EQ(cell.frame().size.height, 40);
    EXPECT_EQ(cell.reuseIdentifier(), "row");
    EXPECT_EQ(cell.xibViewAtIndex(3), nullptr);

    XibViewTableCell empty(2, "none");
    EXPECT_EQ(empty.xibView(), nullptr);
    Ref<UIView> single = make<UIView>(makeRect(0, 0, 80, 30));
    XibViewTableCell one(single.get(), "one");
    EXPECT_EQ(one.xibView(), single.get());
    EXPECT_EQ(one.frame(), makeRect(0, 0, 80, 30));
}

TEST_F(CellsTest, TheEmptyRowKeepsItsLabelCentredAndScalesOnlyTheLabel) {
    std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/EmptyRowView.nib", dir_ / "res/EmptyRowView.nib");
    Ref<EmptyRowView> row = make<EmptyRowView>();
    row->init();
    ASSERT_TRUE(row->label());
    EXPECT_EQ(row->label()->frame().origin.x, 90);
    row->setFrame(makeRect(0, 0, 500, 40));
    EXPECT_EQ(row->label()->frame().origin.x, 190);
    row->setMessage("Nothing here", UIColor::whiteColor());
    EXPECT_EQ(row->message(), "Nothing here");

    ConfigManager::instance().setC_SCALING_FACTOR(2);
    XibView::resetNibNameCaches();
    Ref<EmptyRowView> scaled = make<EmptyRowView>();
    scaled->init();
    EXPECT_EQ(scaled->frame().size.width, 300) << "the view keeps the file's size";
    EXPECT_EQ(scaled->label()->frame().size.width, 240);
    EXPECT_EQ(scaled->label()->frame().origin.x, 30);
}

}  // namespace
