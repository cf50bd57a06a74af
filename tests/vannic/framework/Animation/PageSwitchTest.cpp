#include <gtest/gtest.h>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Shell/CallCenter.h"

namespace {

// Stands in for the root controller, reached by its name: holds the pages' views and
// records how each switch ended.
class PageSwitchRoot : public Object {
    DECLARE_CLASS(PageSwitchRoot, Object)
public:
    Ref<UIView> container = make<UIView>(makeRect(0, 0, 480, 320));
    std::vector<std::pair<Value, bool>> finalized;
    UIView* containerView() { return container.get(); }
    void finalizeAnimation(const String&, bool finished, const Value& context) { finalized.emplace_back(context, finished); }
};

}  // namespace

BEGIN_METHODS(PageSwitchRoot)
METHOD("containerView", &PageSwitchRoot::containerView)
METHOD("finalizeAnimation:finished:context:", &PageSwitchRoot::finalizeAnimation)
END_METHODS

namespace {

class PageSwitchTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        CallCenter::registerViewController(root_, "MasterViewController");
        for (const Ref<UIViewController>& page : {old_, new_}) root_->container->addSubview(page->view());
    }
    void TearDown() override {
        CallCenter::instance().viewControllers()->removeObjectForKey(Value("MasterViewController"));
        ViewAnimationTest::TearDown();
    }
    UIView* oldView() { return old_->view(); }
    UIView* newView() { return new_->view(); }
    UIView* front() { return root_->container->subviews().back().get(); }

    Ref<PageSwitchRoot> root_ = make<PageSwitchRoot>();
    Ref<UIViewController> old_ = make<UIViewController>();
    Ref<UIViewController> new_ = make<UIViewController>();
};

TEST_F(PageSwitchTest, SlideOutMovesTheOldPageAwayWhileTheNewFadesInOnTop) {
    oldView()->setAlpha(0.3);
    ASSERT_TRUE(AnimUtils::animateOldViewController(old_.get(), new_.get(), 19));
    const Point centre{ScreenMetrics::orientedWidth() / 2, ScreenMetrics::orientedHeight() / 2};
    EXPECT_EQ(oldView()->center(), centre);
    EXPECT_EQ(front(), newView());
    at(0.15);
    EXPECT_NEAR(shown(oldView(), "transform.translation.x"), 240, 1e-9);
    EXPECT_NEAR(shown(newView(), "opacity"), 0.5, 1e-9);
    EXPECT_NEAR(shown(oldView(), "opacity"), 0.5, 1e-9);
    EXPECT_TRUE(root_->finalized.empty());
    at(0.3);
    at(1);
    ASSERT_EQ(root_->finalized.size(), 1u);
    EXPECT_EQ(root_->finalized[0].first.object(), old_.get());
    EXPECT_TRUE(root_->finalized[0].second);
    EXPECT_EQ(oldView()->transform(), AffineTransform::makeTranslation(480, 0));
    EXPECT_EQ(newView()->alpha(), 1);
}

TEST_F(PageSwitchTest, EachCodeSetsItsFrontPageAndFinalState) {
    struct Case {
        unsigned code;
        bool oldInFront;
        AffineTransform oldEnd, newStart;
        double oldAlphaEnd;
    };
    const AffineTransform none;
    const std::vector<Case> cases = {
        {1, false, none, AffineTransform::makeScale(0, 0), 0},
        {2, true, none, none, 0},
        {5, false, AffineTransform::makeTranslation(-480, 0), AffineTransform::makeTranslation(480, 0), 0},
        {11, false, AffineTransform::makeTranslation(480, 0), AffineTransform::makeTranslation(-480, 0), 0},
        {12, false, none, AffineTransform::makeScale(1.5, 1.5), 0},
        {13, true, AffineTransform::makeScale(1.5, 1.5), none, 0},
        {14, false, none, AffineTransform::makeTranslation(0, 320), 0},
        {15, false, AffineTransform::makeTranslation(0, 320), none, 0},
        {20, false, none, AffineTransform::makeTranslation(0, 320), 0},
        {23, false, AffineTransform::makeTranslation(-480, 0), none, 0},
        {25, false, none, none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (UIView* v : {oldView(), newView()}) v->setTransform(AffineTransform::identity());
        ASSERT_TRUE(AnimUtils::animateOldViewController(old_.get(), new_.get(), c.code));
        EXPECT_EQ(front(), c.oldInFront ? oldView() : newView());
        // The new page starts from its offset, fully transparent.
        EXPECT_EQ(transformFromValue(newView()->layer()->presentationValueForKeyPath("transform")), c.newStart);
        EXPECT_EQ(shown(newView(), "opacity"), 0);
        EXPECT_EQ(oldView()->transform(), c.oldEnd);
        EXPECT_EQ(newView()->transform(), AffineTransform::identity());
        EXPECT_EQ(oldView()->alpha(), c.oldAlphaEnd);
        EXPECT_EQ(newView()->alpha(), 1);
        at(clock_->now() - kStart + 1);
    }
    EXPECT_EQ(root_->finalized.size(), cases.size());
}

TEST_F(PageSwitchTest, PopInWaitsForTheSwitchToStartBeforeGrowing) {
    ASSERT_TRUE(AnimUtils::animateOldViewController(old_.get(), new_.get(), 16));
    EXPECT_TRUE(newView()->layer()->animationForKey("scalePopIn"));
    at(0.1);
    EXPECT_NEAR(shown(newView(), "transform.scale"), 0, 1e-9);
}

TEST_F(PageSwitchTest, CodesWithoutAnAnimationOrMissingPagesChangeNothing) {
    oldView()->setAlpha(0.3);
    oldView()->setCenter({5, 5});
    for (unsigned code : {0u, 24u, 26u, 1000u}) EXPECT_FALSE(AnimUtils::animateOldViewController(old_.get(), new_.get(), code));
    EXPECT_FALSE(AnimUtils::animateOldViewController(nullptr, new_.get(), 19));
    EXPECT_FALSE(AnimUtils::animateOldViewController(old_.get(), nullptr, 19));
    for (unsigned code : {0u, 7u, 24u}) EXPECT_FALSE(AnimUtils::animateOldViewControllerCorvane(old_.get(), new_.get(), code));
    EXPECT_EQ(oldView()->alpha(), 0.3);
    EXPECT_EQ(oldView()->center(), (Point{5, 5}));
    at(1);
    EXPECT_TRUE(root_->finalized.empty());
}

TEST_F(PageSwitchTest, SlideOffsetsComeInPairsOfCodes) {
    struct Case {
        unsigned code;
        Point offset;
    };
    for (const Case& c : {Case{18, {480, 0}}, Case{19, {480, 0}}, Case{20, {0, 320}}, Case{21, {0, 320}}, Case{22, {-480, 0}},
                          Case{23, {-480, 0}}, Case{17, {0, 0}}, Case{24, {0, 0}}, Case{0, {0, 0}}}) {
        EXPECT_EQ(AnimUtils::translationForSlideAnimation(c.code), c.offset) << c.code;
    }
}

TEST_F(PageSwitchTest, TheFlatteningStyleEndsInTwoHalves) {
    ASSERT_TRUE(AnimUtils::animateOldViewControllerCorvane(old_.get(), new_.get(), 2));
    EXPECT_EQ(front(), oldView());
    at(0.225);
    EXPECT_NEAR(shown(oldView(), "transform.scale.y"), 0.505, 1e-9);
    EXPECT_NEAR(shown(oldView(), "transform.scale.x"), 1, 1e-9);
    at(0.4);
    EXPECT_NEAR(shown(oldView(), "transform.scale.x"), 1, 1e-9);
    EXPECT_TRUE(root_->finalized.empty());
    at(0.7);
    ASSERT_EQ(root_->finalized.size(), 1u);
    EXPECT_EQ(root_->finalized[0].first.object(), old_.get());
    EXPECT_EQ(oldView()->transform(), AffineTransform::makeScale(0.01, 0.01));

    ASSERT_TRUE(AnimUtils::animateOldViewControllerCorvane(old_.get(), new_.get(), 6));
    EXPECT_EQ(oldView()->transform(), AffineTransform::makeTranslation(480, 0));
    at(2);
    EXPECT_EQ(root_->finalized.size(), 2u);
}

}  // namespace
