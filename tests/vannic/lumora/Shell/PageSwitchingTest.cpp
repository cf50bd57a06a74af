// The root controller's page switches: the named page shows at once, the old one leaves
// when the switch animation ends, and each page hears its page event once.

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Shell/MasterViewController.h"

namespace {

std::vector<std::string>& pageEvents() {
    static std::vector<std::string> events;
    return events;
}

class SwitchedFirstPage : public UIViewController {
    DECLARE_CLASS(SwitchedFirstPage, UIViewController)
public:
    void didJumpIntoPage() { pageEvents().push_back("into first"); }
    void didJumpOutOfPage() { pageEvents().push_back("out of first"); }
};

class SwitchedSecondPage : public UIViewController {
    DECLARE_CLASS(SwitchedSecondPage, UIViewController)
public:
    void didJumpIntoPage() { pageEvents().push_back("into second"); }
    void didJumpOutOfPage() { pageEvents().push_back("out of second"); }
};

}  // namespace

BEGIN_METHODS(SwitchedFirstPage)
METHOD("didJumpIntoPage", &SwitchedFirstPage::didJumpIntoPage)
METHOD("didJumpOutOfPage", &SwitchedFirstPage::didJumpOutOfPage)
END_METHODS
BEGIN_METHODS(SwitchedSecondPage)
METHOD("didJumpIntoPage", &SwitchedSecondPage::didJumpIntoPage)
METHOD("didJumpOutOfPage", &SwitchedSecondPage::didJumpOutOfPage)
END_METHODS

namespace {

class PageSwitchingTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        Clock::setCurrent(clock_);
        CallCenter::registerViewControllerClass(SwitchedFirstPage::staticClassInfo());
        CallCenter::registerViewControllerClass(SwitchedSecondPage::staticClassInfo());
        mvc_ = make<MasterViewController>();
        pageEvents().clear();
    }
    void TearDown() override {
        for (const char* name : {"SwitchedFirstPage", "SwitchedSecondPage", "MasterViewController"}) {
            CallCenter::instance().viewControllers()->removeObjectForKey(Value(name));
        }
        mvc_ = nullptr;
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
        ApiTest::TearDown();
    }
    void at(double t) {
        RunLoop::main().runUntilDate(1000 + t);
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    UIViewController* page(const char* name) {
        return cast<UIViewController>(CallCenter::getInstanceOfViewController(name)).get();
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<MasterViewController> mvc_;
};

TEST_F(PageSwitchingTest, TheOldPageSlidesAwayAndLeavesWhenTheSwitchEnds) {
    mvc_->jumpToPageNamed("SwitchedFirstPage", 19);
    UIViewController* first = page("SwitchedFirstPage");
    ASSERT_TRUE(first);
    EXPECT_EQ(mvc_->currentViewController().get(), first);
    EXPECT_EQ(first->view()->superview(), mvc_->containerView());
    EXPECT_EQ(pageEvents(), std::vector<std::string>{"into first"});

    // Through the root controller's name, as the game calls it.
    performSelector(mvc_.get(), "jumpToPageNamed:withAnimation:", {Value("SwitchedSecondPage"), Value(19)});
    UIViewController* second = page("SwitchedSecondPage");
    ASSERT_TRUE(second);
    EXPECT_EQ(mvc_->currentViewController().get(), second);
    EXPECT_FALSE(second->view()->isUserInteractionEnabled());
    // A jump while the switch runs is ignored.
    mvc_->jumpToPageNamed("SwitchedFirstPage", 0);
    EXPECT_EQ(mvc_->currentViewController().get(), second);

    at(0.15);
    EXPECT_NEAR(first->view()->layer()->presentationValueForKeyPath("transform.translation.x").doubleValue(), 240, 1e-9);
    EXPECT_NEAR(second->view()->layer()->presentationValueForKeyPath("opacity").doubleValue(), 0.5, 1e-9);
    EXPECT_EQ(pageEvents().size(), 1u);

    at(1);
    EXPECT_FALSE(first->view()->superview());
    EXPECT_EQ(first->view()->alpha(), 1);
    EXPECT_EQ(first->view()->transform(), AffineTransform::identity());
    EXPECT_EQ(mvc_->containerView()->subviews().back().get(), second->view());
    EXPECT_TRUE(second->view()->isUserInteractionEnabled());
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"into first", "out of first", "into second"}));

    // A code without an animation ends the switch at once; unknown and current pages are ignored.
    mvc_->jumpToPageNamed("NoSuchPage", 19);
    mvc_->jumpToPageNamed("SwitchedSecondPage", 19);
    mvc_->jumpToPageNamed("SwitchedFirstPage", 24);
    EXPECT_EQ(mvc_->currentViewController().get(), first);
    EXPECT_FALSE(second->view()->superview());
    EXPECT_EQ(pageEvents().size(), 5u);
}

}  // namespace
