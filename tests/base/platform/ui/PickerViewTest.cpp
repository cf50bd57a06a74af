// The picker: selection by tap, drag and code, the delegate told once a gesture, row views
// reused, reloads that shrink the rows, and how it looks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/foundation/Data.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIPickerView.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

class PickerRows : public Object, public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    long rows = 10;
    long components = 1;
    std::vector<std::string> selected;  // "row/component" as the delegate heard them
    std::vector<UIView*> offered;       // the reusing views offered, nil included
    long numberOfComponentsInPickerView(UIPickerView&) override { return components; }
    long pickerViewNumberOfRowsInComponent(UIPickerView&, long) override { return rows; }
    String pickerViewTitleForRow(UIPickerView&, long row, long component) override {
        return String("row " + std::to_string(row) + (component ? "/" + std::to_string(component) : ""));
    }
    Ref<UIView> pickerViewViewForRow(UIPickerView& picker, long row, long component, UIView* reusing) override {
        offered.push_back(reusing);
        return UIPickerViewDelegate::pickerViewViewForRow(picker, row, component, reusing);
    }
    void pickerViewDidSelectRow(UIPickerView&, long row, long component) override {
        selected.push_back(std::to_string(row) + "/" + std::to_string(component));
    }
};

// A 200x160 picker: the middle band from y 64 to 96, five rows in sight.
class PickerViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        picker_ = addView<UIPickerView>(window_.get(), makeRect(100, 50, 200, 160));
        picker_->setDataSource(rows_.get());
        picker_->setDelegate(rows_.get());
        picker_->layoutIfNeeded();
    }
    // Points in the picker.
    void touch(Point from, Point to = {-1, -1}) {
        if (to.x < 0) to = from;
        const Point origin{100, 50};
        window_->handleTouches({{1, UITouch::Phase::Began, {origin.x + from.x, origin.y + from.y}, 1}});
        for (int step = 1; step <= 4 && (to.x != from.x || to.y != from.y); ++step) {
            const double f = step / 4.0;
            window_->handleTouches({{1, UITouch::Phase::Moved, {origin.x + from.x + (to.x - from.x) * f, origin.y + from.y + (to.y - from.y) * f}, 1}});
        }
        window_->handleTouches({{1, UITouch::Phase::Ended, {origin.x + to.x, origin.y + to.y}, 1}});
    }
    std::string titleAt(long row, long component = 0) {
        auto* label = dynamic_cast<UILabel*>(picker_->viewForRow(row, component));
        return label ? std::string(label->text().view()) : "(none)";
    }
    Ref<PickerRows> rows_ = make<PickerRows>();
    Ref<UIPickerView> picker_;
};

TEST_F(PickerViewTest, TheSelectedRowStandsInTheMiddleBandWithItsNeighboursInSight) {
    EXPECT_EQ(picker_->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker_->rowSizeForComponent(0), (Size{200, 32}));
    EXPECT_EQ(titleAt(0), "row 0");
    ASSERT_TRUE(picker_->viewForRow(0, 0));
    EXPECT_EQ(picker_->viewForRow(0, 0)->frame(), makeRect(0, 64, 200, 32));
    EXPECT_EQ(picker_->viewForRow(2, 0)->frame(), makeRect(0, 128, 200, 32));
    EXPECT_FALSE(picker_->viewForRow(3, 0)) << "below the bottom edge";
    picker_->selectRow(5, 0, true);
    EXPECT_TRUE(rows_->selected.empty()) << "selecting in code tells nobody";
    EXPECT_EQ(picker_->viewForRow(5, 0)->frame(), makeRect(0, 64, 200, 32));
    EXPECT_EQ(picker_->viewForRow(3, 0)->frame(), makeRect(0, 0, 200, 32));
    EXPECT_FALSE(picker_->viewForRow(0, 0));
    picker_->selectRow(99, 0, false);
    EXPECT_EQ(picker_->selectedRowInComponent(0), 9) << "brought within the rows";
    EXPECT_EQ(picker_->selectedRowInComponent(1), -1) << "no such column";
}

TEST_F(PickerViewTest, ATapOnARowSelectsItAndTellsTheDelegateOnce) {
    const struct {
        const char* where;
        Point at;
        long selected;
        std::vector<std::string> told;
    } cases[] = {
        {"two rows below the middle", {100, 140}, 2, {"2/0"}},
        {"the row above the new middle", {100, 50}, 1, {"1/0"}},
        {"the middle row again", {100, 80}, 1, {"1/0"}},
        {"above the first row", {100, 10}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        rows_->selected.clear();
        touch(c.at);
        EXPECT_EQ(picker_->selectedRowInComponent(0), c.selected);
        EXPECT_EQ(rows_->selected, c.told);
    }
    // Past the last row: three rows, the last one selected.
    rows_->rows = 3;
    picker_->reloadAllComponents();
    picker_->selectRow(2, 0, false);
    rows_->selected.clear();
    touch({100, 110});
    EXPECT_EQ(picker_->selectedRowInComponent(0), 2);
    EXPECT_TRUE(rows_->selected.empty());
}

TEST_F(PickerViewTest, ADragScrollsAndSelectsTheRowLeftInTheMiddleWhenTheFingerLifts) {
    touch({100, 150}, {100, 150 - 3 * 32 - 10});  // three rows and a bit up
    EXPECT_EQ(picker_->selectedRowInComponent(0), 3);
    EXPECT_EQ(rows_->selected, (std::vector<std::string>{"3/0"}));
    // Far past the first row: it stops at the first.
    rows_->selected.clear();
    touch({100, 20}, {100, 155});
    EXPECT_EQ(picker_->selectedRowInComponent(0), 0);
    EXPECT_EQ(rows_->selected, (std::vector<std::string>{"0/0"}));
    // While the finger holds the column its rows follow it.
    window_->handleTouches({{1, UITouch::Phase::Began, {200, 130}, 1}});
    window_->handleTouches({{1, UITouch::Phase::Moved, {200, 110}, 1}});
    ASSERT_TRUE(picker_->viewForRow(1, 0));
    EXPECT_EQ(picker_->viewForRow(1, 0)->frame().origin.y, 96 - 20);
    window_->handleTouches({{1, UITouch::Phase::Cancelled, {200, 110}, 1}});
    EXPECT_EQ(picker_->viewForRow(1, 0)->frame().origin.y, 96) << "a cancelled drag goes back";
    EXPECT_EQ(rows_->selected, (std::vector<std::string>{"0/0"})) << "and tells nobody";
}

TEST_F(PickerViewTest, RowViewsGoingOutOfSightAreOfferedForTheRowsComingIn) {
    rows_->offered.clear();
    // Five rows fit: rows 3 and 4 come in while row 0 is still at the top edge, then row 0
    // leaves as row 5 comes in.
    picker_->selectRow(1, 0, false);
    picker_->selectRow(2, 0, false);
    picker_->selectRow(3, 0, false);
    ASSERT_EQ(rows_->offered.size(), 3u);
    EXPECT_EQ(rows_->offered[0], nullptr);
    EXPECT_EQ(rows_->offered[1], nullptr);
    EXPECT_NE(rows_->offered[2], nullptr);
    EXPECT_EQ(rows_->offered[2], picker_->viewForRow(5, 0)) << "the delegate's default takes the offered label";
    EXPECT_EQ(titleAt(5), "row 5");
    // A reload asks for every row again, offering the views it had.
    const size_t before = picker_->subviews().size();
    rows_->offered.clear();
    picker_->reloadAllComponents();
    EXPECT_EQ(rows_->offered.size(), 5u);
    for (UIView* offered : rows_->offered) EXPECT_NE(offered, nullptr);
    EXPECT_EQ(picker_->subviews().size(), before);
}

TEST_F(PickerViewTest, AReloadWithFewerRowsOrNoneClampsTheSelection) {
    picker_->selectRow(7, 0, false);
    rows_->rows = 4;
    picker_->reloadAllComponents();
    EXPECT_EQ(picker_->selectedRowInComponent(0), 3);
    EXPECT_EQ(titleAt(3), "row 3");
    EXPECT_FALSE(picker_->viewForRow(7, 0));
    rows_->rows = 0;
    picker_->reloadAllComponents();
    EXPECT_EQ(picker_->selectedRowInComponent(0), -1);
    EXPECT_TRUE(picker_->subviews().empty());
    touch({100, 80});
    touch({100, 150}, {100, 20});
    picker_->selectRow(0, 0, false);
    EXPECT_EQ(picker_->selectedRowInComponent(0), -1);
    EXPECT_TRUE(rows_->selected.empty());
    rows_->rows = 2;
    picker_->reloadAllComponents();
    EXPECT_EQ(picker_->selectedRowInComponent(0), 0) << "rows again: the first";
}

TEST_F(PickerViewTest, ColumnsShareTheWidthAndEachKeepsItsOwnSelection) {
    rows_->components = 2;
    picker_->reloadAllComponents();
    EXPECT_EQ(picker_->rowSizeForComponent(1), (Size{100, 32}));
    touch({150, 140});
    EXPECT_EQ(rows_->selected, (std::vector<std::string>{"2/1"}));
    EXPECT_EQ(picker_->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker_->selectedRowInComponent(1), 2);
    EXPECT_EQ(titleAt(2, 1), "row 2/1");
    EXPECT_EQ(picker_->viewForRow(2, 1)->frame(), makeRect(100, 64, 100, 32));
}

TEST_F(PickerViewTest, ItsHelpersAreHeldWeaklyAndAnInterfaceFileMakesIt) {
    {
        auto gone = make<PickerRows>();
        picker_->setDataSource(gone.get());
    }
    picker_->reloadAllComponents();
    EXPECT_EQ(picker_->numberOfComponents(), 0);
    EXPECT_EQ(picker_->selectedRowInComponent(0), -1);

    Ref<UINib> nib = UINib::nibWithData(Data::withString("<nib><objects><object id=\"p\" class=\"UIPickerView\">"
                                                         "<rect key=\"frame\" x=\"0\" y=\"0\" width=\"120\" height=\"100\"/>"
                                                         "</object></objects></nib>")
                                            .get());
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count() == 1);
    Ref<UIPickerView> made = (*objects)[0].as<UIPickerView>();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->clipsToBounds());
    EXPECT_EQ(made->frame(), makeRect(0, 0, 120, 100));
}

TEST_F(PickerViewTest, ItDrawsAWhiteColumnWithTheMiddleBandMarked) {
    rows_->rows = 0;
    picker_->reloadAllComponents();
    Ref<UIImage> shot = snapshotView(picker_.get(), 1);
    EXPECT_TRUE(near(shot->pixel(100, 20), kWhite));
    EXPECT_TRUE(near(shot->pixel(100, 80), {224, 235, 255, 255}, 3)) << "the band";
    EXPECT_TRUE(near(shot->pixel(100, 64), {153, 153, 153, 255}, 3)) << "its top rule";
    EXPECT_TRUE(near(shot->pixel(100, 150), kWhite));
}

}  // namespace
