// The bar of category tabs: set-up, opening and closing a group, actions and notices.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/ui/EventInjector.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/ScrollableTabs.h"

class ScrollableTabsTestTarget : public Object {
    DECLARE_CLASS(ScrollableTabsTestTarget, Object)
public:
    void pick(const Value& argument) { picked.push_back(argument.stringValue().str()); }
    void before() { heard.push_back("before"); }
    void after() { heard.push_back("after"); }
    std::vector<std::string> picked;
    std::vector<std::string> heard;
};
BEGIN_METHODS(ScrollableTabsTestTarget)
    METHOD("pick:", &ScrollableTabsTestTarget::pick)
    METHOD("before", &ScrollableTabsTestTarget::before)
    METHOD("after", &ScrollableTabsTestTarget::after)
END_METHODS

namespace {

class ScrollableTabsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/ScrollableTab.nib", dir_ / "res/ScrollableTab.nib");
        target_ = make<ScrollableTabsTestTarget>();
        bar_ = make<ScrollableTabView>(makeRect(0, 0, 480, 40));
        root_->addSubview(bar_.get());
        sub1_ = tab(60, "sub1");
        sub2_ = tab(60, "sub2");
        first_ = tab(100, "first", {sub1_, sub2_});
        second_ = tab(80, "second");
        third_ = tab(120, "third");
        bar_->setupWithCategories({first_, second_, third_});
        bar_->setBeforeChangeTrigger(target_.get(), "before", Value());
        bar_->setAfterChangeTrigger(target_.get(), "after", Value());
    }
    Ref<ScrollableTab> tab(double width, const char* name, std::vector<Ref<ScrollableTab>> subtabs = {}) {
        Ref<ScrollableTab> t = make<ScrollableTab>();
        t->initWithId(0, String(std::string(name) + ".png"), String(std::string(name) + "_on.png"), target_.get(), "pick:", Value(String(name)), subtabs);
        t->setFrame(makeRect(0, 0, width, 40));
        return t;
    }
    std::vector<double> positions() const { return {first_->frame().origin.x, second_->frame().origin.x, third_->frame().origin.x}; }

    Ref<ScrollableTabsTestTarget> target_;
    Ref<ScrollableTabView> bar_;
    Ref<ScrollableTab> sub1_, sub2_, first_, second_, third_;
};

TEST_F(ScrollableTabsTest, TabsLieSideBySideWithTheirSubtabsClippedInside) {
    EXPECT_EQ(positions(), (std::vector<double>{0, 100, 180}));
    EXPECT_EQ(bar_->contentSize().width, 300);
    EXPECT_EQ(sub1_->frame().origin.x, 100);
    EXPECT_EQ(sub2_->frame().origin.x, 160);
    EXPECT_TRUE(sub1_->isHidden());
    EXPECT_TRUE(first_->clipsToBounds());
    EXPECT_EQ(ScrollableTab::scrollableTabView(sub1_.get()), bar_.get());
}

TEST_F(ScrollableTabsTest, OpeningAGroupWidensItAndClosingItRestoresTheBar) {
    EventInjector(*window_, clock_.get()).tap(Point{50, 20});
    EXPECT_EQ(target_->picked, std::vector<std::string>{"sub1"});
    EXPECT_EQ(target_->heard, std::vector<std::string>{"before"});
    EXPECT_TRUE(bar_->animationLock());
    bar_->expandTab(second_.get());  // ignored while the group opens
    at(1);
    EXPECT_EQ(first_->frame().size.width, 220);
    EXPECT_EQ(positions(), (std::vector<double>{0, 220, 300}));
    EXPECT_EQ(bar_->contentSize().width, 420);
    EXPECT_EQ(bar_->selectedTab(), first_.get());
    EXPECT_EQ(bar_->activeTabOrSubtab(), sub1_.get());
    EXPECT_TRUE(sub1_->isSelected());
    EXPECT_FALSE(sub2_->isHidden());
    EXPECT_FALSE(bar_->animationLock());
    EXPECT_EQ(target_->heard, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(target_->picked, std::vector<std::string>{"sub1"});

    bar_->expandTab(sub1_.get());  // the active subtab: its action, nothing else
    EXPECT_FALSE(bar_->animationLock());
    EXPECT_EQ(target_->picked, (std::vector<std::string>{"sub1", "sub1"}));

    bar_->expandTab(first_.get());
    at(2);
    EXPECT_EQ(target_->picked, (std::vector<std::string>{"sub1", "sub1", "sub1"}));
    EXPECT_EQ(first_->frame().size.width, 100);
    EXPECT_EQ(positions(), (std::vector<double>{0, 100, 180}));
    EXPECT_EQ(bar_->contentSize().width, 300);
    EXPECT_EQ(bar_->selectedTab(), nullptr);
    EXPECT_EQ(target_->heard, (std::vector<std::string>{"before", "after", "before", "after"}));
}

TEST_F(ScrollableTabsTest, ATabWithoutSubtabsActsTwiceAndATabOutsideABarDoesNothing) {
    bar_->expandTab(second_.get());
    at(1);
    EXPECT_EQ(target_->picked, (std::vector<std::string>{"second", "second"}));
    EXPECT_EQ(bar_->selectedTab(), second_.get());
    EXPECT_EQ(bar_->contentSize().width, 300);
    EXPECT_FALSE(bar_->animationLock());

    Ref<ScrollableTab> loose = tab(50, "loose");
    loose->buttonTapped();
    EXPECT_EQ(target_->picked.size(), 2u);
}

}  // namespace
