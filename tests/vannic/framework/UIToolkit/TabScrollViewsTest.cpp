// The category tab strip and the flexible scroll view, made in code and from an
// interface file that names the list classes.

#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UINib.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/HorizontalTable.h"
#include "vannic/framework/UIToolkit/ProgressBars.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/SwitchView.h"
#include "vannic/framework/UIToolkit/TabScrollViews.h"

namespace {

class TabScrollViewsTest : public XibScreenTest {
protected:
    // A strip of the width with untitled buttons of the widths, the first at x 5.
    Ref<CategoryTabScrollView> strip(double width, const std::vector<double>& widths) {
        Ref<CategoryTabScrollView> made = make<CategoryTabScrollView>(makeRect(0, 0, width, 40));
        for (size_t i = 0; i < widths.size(); ++i)
            made->addSubview(Q7Button::buttonWithFrame(makeRect(i == 0 ? 5 : 300, 2, widths[i], 30)).get());
        made->setButtonGapWidth(10);
        made->setButtonMaxWidth(CategoryTabScrollView::kDefaultButtonMaxWidth);
        return made;
    }
    static std::vector<double> lefts(const UIView& view) {
        std::vector<double> xs;
        for (const Ref<UIView>& v : view.subviews())
            if (dynamic_cast<Q7Button*>(v.get())) xs.push_back(v->frame().origin.x);
        return xs;
    }
};

TEST_F(TabScrollViewsTest, TheStripLinesButtonsUpWithTheGapAndScrollsOnlyWhenTooLong) {
    struct Case {
        double width;
        bool scrolls;
    };
    for (const Case c : {Case{300, false}, Case{250, true}}) {
        Ref<CategoryTabScrollView> s = strip(c.width, {80, 100, 60});
        s->setContentSize({1, 1});
        s->arrangeButtons();
        EXPECT_EQ(lefts(*s), (std::vector<double>{5, 95, 205})) << c.width;
        EXPECT_EQ(s->isScrollEnabled(), c.scrolls) << c.width;
        EXPECT_EQ(s->contentSize(), c.scrolls ? (Size{265, 40}) : (Size{1, 1})) << c.width;
    }
    Ref<CategoryTabScrollView> empty = strip(100, {});
    empty->addSubview(make<UIView>(makeRect(0, 0, 500, 10)).get());
    empty->arrangeButtons();
    EXPECT_FALSE(empty->isScrollEnabled());
}

TEST_F(TabScrollViewsTest, OnlyTitledButtonsAreFittedToTheirTitles) {
    Ref<CategoryTabScrollView> s = strip(600, {20, 20});
    auto* titled = dynamic_cast<Q7Button*>(s->subviews()[1].get());
    titled->setTitle("A rather long category name");
    s->arrangeButtons();
    EXPECT_EQ(s->subviews()[0]->frame().size.width, 20) << "an empty title keeps its width";
    EXPECT_GT(titled->frame().size.width, 60);
    EXPECT_EQ(titled->frame().origin.x, 35);
}

TEST_F(TabScrollViewsTest, ScaledButtonsKeepDesignWidthsAndTheContentIsScaled) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<CategoryTabScrollView> s = strip(150, {80, 100});
    s->arrangeButtons();
    EXPECT_EQ(lefts(*s), (std::vector<double>{5, 95}));
    EXPECT_EQ(s->subviews()[1]->frame().size.width, 100);
    EXPECT_EQ(s->contentSize(), (Size{390, 40}));
    s->setScaleApplied(true);
    s->arrangeButtons();
    EXPECT_EQ(s->contentSize(), (Size{195, 40}));
}

TEST_F(TabScrollViewsTest, TheAssociatedViewsShowExactlyWhileTheStripScrolls) {
    Ref<UIView> arrow = make<UIView>();
    Ref<CategoryTabScrollView> s = strip(100, {80, 100});
    s->setViewsShownWhenScrolling(Array::with({Value(arrow)}));
    for (const bool scrolls : {true, false}) {
        s->setScrollEnabled(scrolls);
        s->setupAssociatedViews();
        EXPECT_EQ(arrow->isHidden(), !scrolls);
    }
}

TEST_F(TabScrollViewsTest, TheFlexibleContentCoversItsSubviewsAndFollowsALaterOne) {
    Ref<Q7UIScrollViewFlexible> flexible = make<Q7UIScrollViewFlexible>(makeRect(0, 0, 100, 100));
    root_->addSubview(flexible.get());
    flexible->addSubview(make<UIView>(makeRect(0, 0, 100, 50)).get());
    flexible->addSubview(make<UIView>(makeRect(120, 40, 30, 80)).get());
    EXPECT_EQ(flexible->contentSize(), (Size{0, 0})) << "nothing before the first layout pass";
    flexible->layoutIfNeeded();
    EXPECT_EQ(flexible->contentSize(), (Size{150, 120}));
    flexible->addSubview(make<UIView>(makeRect(-30, 200, 10, 10)).get());
    EXPECT_EQ(flexible->contentSize(), (Size{150, 210}));
    flexible->subviews()[2]->setFrame(makeRect(0, 0, 10, 10));
    flexible->setNeedsLayout();
    flexible->layoutIfNeeded();
    EXPECT_EQ(flexible->contentSize(), (Size{150, 120}));
    at(1);
    EXPECT_FALSE(flexible->needsLayout()) << "an unchanged size asks for no further pass";
}

TEST_F(TabScrollViewsTest, AnInterfaceFileNamesTheListClasses) {
    Ref<UINib> nib = UINib::nibWithNibName("Lists", Bundle::bundleWithPath(UI_TOOLKIT_TEST_DATA));
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count());
    Ref<UIView> screen = objects->objectAtIndex(0).as<UIView>();
    root_->addSubview(screen.get());

    auto* tabs = dynamic_cast<CategoryTabScrollView*>(screen->viewWithTag(10));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->buttonGapWidth(), 10);
    EXPECT_EQ(lefts(*tabs), (std::vector<double>{5, 95, 205}));
    EXPECT_TRUE(tabs->isScrollEnabled());
    EXPECT_FALSE(screen->viewWithTag(1)->isHidden()) << "the arrow shows while the strip scrolls";

    auto* sw = dynamic_cast<Q7SwitchView*>(screen->viewWithTag(2));
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->subviews().size(), 3u) << "the file's own subviews give way";
    EXPECT_EQ(sw->offBgImage()->frame(), makeRect(0, 0, 100, 50));

    auto* bar = dynamic_cast<ProgressBarComponentView*>(screen->viewWithTag(3));
    ASSERT_TRUE(bar && bar->mask());
    EXPECT_EQ(bar->fillImageView()->superview(), bar->mask().get());
    EXPECT_TRUE(bar->fillImageView()->isHidden());
    bar->fillBar(0.25f);
    EXPECT_EQ(bar->mask()->frame(), makeRect(0, 0, 50, 20));
    EXPECT_EQ(bar->label()->text(), "25%");

    auto* table = dynamic_cast<Q7UITableViewHorizontal*>(screen->viewWithTag(4));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->scrollView()->frame(), makeRect(0, 0, 300, 60));

    auto* flexible = dynamic_cast<Q7UIScrollViewFlexible*>(screen->viewWithTag(5));
    ASSERT_TRUE(flexible);
    screen->layoutIfNeeded();
    EXPECT_EQ(flexible->contentSize(), (Size{150, 120}));
}

}  // namespace
