// The scaling view's one pass over an interface-file tree, whole-tree frame scaling, and
// the tutorial arrows' flashes and bounces on a manual clock.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UINib.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"

class ScalingTestDelegate : public Object {
    DECLARE_CLASS(ScalingTestDelegate, Object)
public:
    float scalingFactor() { return factor; }
    void onQ7ScalingViewLayoutComplete() { ++completions; }
    float factor = 3;
    int completions = 0;
};
BEGIN_METHODS(ScalingTestDelegate)
    METHOD("scalingFactor", &ScalingTestDelegate::scalingFactor)
    METHOD("onQ7ScalingViewLayoutComplete", &ScalingTestDelegate::onQ7ScalingViewLayoutComplete)
END_METHODS

namespace {

class ScalingTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        ConfigManager::resetInstance();
        RootGameContext::setGameContext(make<RootGameContext>());
    }
    void TearDown() override {
        RootGameContext::setGameContext(nullptr);
        ConfigManager::resetInstance();
        ViewAnimationTest::TearDown();
    }
    static Ref<Q7ScalingView> loadScaling() {
        Ref<UINib> nib = UINib::nibWithNibName("Scaling", Bundle::bundleWithPath(UI_TOOLKIT_TEST_DATA));
        Ref<Array> objects = nib ? nib->instantiateWithOwner(nullptr, nullptr) : nullptr;
        return objects && objects->count() ? objects->objectAtIndex(0).as<Q7ScalingView>() : nullptr;
    }
};

TEST_F(ScalingTest, AFactorOfOneChangesNothingButCompletes) {
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<Q7ScalingView> scaling = loadScaling();
    ASSERT_TRUE(scaling);
    Ref<ScalingTestDelegate> delegate = make<ScalingTestDelegate>();
    scaling->setDelegate(delegate.get());
    EXPECT_TRUE(scaling->viewWithTag(1)->associatedValue("width").isNil());
    scaling->drawRect(scaling->bounds());
    scaling->drawRect(scaling->bounds());
    EXPECT_TRUE(scaling->hasQ7ScalingViewLayoutComplete());
    EXPECT_EQ(delegate->completions, 1);
    EXPECT_EQ(scaling->viewWithTag(1)->frame(), makeRect(10, 20, 30, 40));
}

TEST_F(ScalingTest, FixedViewsScaleInPlaceAndCentredOnesKeepTheirRelativeCentre) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<Q7ScalingView> scaling = loadScaling();
    ASSERT_TRUE(scaling);
    // The screen is twice as large; the view follows it without resizing its children.
    scaling->setAutoresizesSubviews(false);
    scaling->setFrame(makeRect(0, 0, 400, 200));
    scaling->drawRect(scaling->bounds());
    EXPECT_EQ(scaling->viewWithTag(1)->frame(), makeRect(10, 20, 60, 80));
    const Rect quarter = scaling->viewWithTag(2)->frame();
    EXPECT_EQ(quarter.size, (Size{40, 20}));
    EXPECT_EQ(quarter.origin.x + quarter.size.width / 2, 100);  // a quarter of 400, as 50 was of 200
    auto* label = dynamic_cast<Q7Label*>(scaling->viewWithTag(3));
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->forcedScale());
    // Each label's text at twice its file's size, the stretching one's taken when it loaded.
    auto* stretching = dynamic_cast<Q7Label*>(scaling->viewWithTag(4));
    ASSERT_TRUE(stretching);
    EXPECT_EQ(label->font()->pointSize(), 20);
    EXPECT_EQ(stretching->font()->pointSize(), 20);
}

TEST_F(ScalingTest, TheDelegatesFactorReplacesTheConfiguredOne) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<Q7ScalingView> scaling = loadScaling();
    Ref<ScalingTestDelegate> delegate = make<ScalingTestDelegate>();
    scaling->setDelegate(delegate.get());
    scaling->drawRect(scaling->bounds());
    EXPECT_EQ(scaling->viewWithTag(1)->frame().size, (Size{90, 120}));
}

TEST_F(ScalingTest, FramesOfAWholeTreeScaleDepthFirst) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.5f);
    Ref<UIView> root = make<UIView>(makeRect(0, 0, 100, 100));
    Ref<UIView> child = addView(root.get(), makeRect(3, 3, 11, 11));
    Ref<UIView> grandchild = addView(child.get(), makeRect(1, 1, 5, 5));
    Q7ScalingView::scaleFrameForSubviewsOfView(root.get());
    EXPECT_EQ(child->frame(), makeRect(4, 4, 16, 16));
    EXPECT_EQ(grandchild->frame(), makeRect(1, 1, 7, 7));
    EXPECT_EQ(root->frame(), makeRect(0, 0, 100, 100));
}

// A phone layout scaled up whole is scaled once: a second call leaves it, and a walk over a
// tree holding it only moves it to its scaled origin.
TEST_F(ScalingTest, ALayoutScaledUpWholeIsNotScaledAgain) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<UIView> page = make<UIView>(makeRect(0, 0, 100, 100));
    Ref<UIView> row = addView(page.get(), makeRect(5, 6, 40, 10));
    Ref<UIView> cell = addView(row.get(), makeRect(2, 3, 10, 4));
    Q7ScalingView::scaleUpLayout(*row);
    EXPECT_EQ(row->frame(), makeRect(5, 6, 80, 20));
    EXPECT_EQ(cell->frame(), makeRect(4, 6, 20, 8));
    Q7ScalingView::scaleUpLayout(*row);
    Q7ScalingView::scaleFrameForSubviewsOfView(page.get());
    EXPECT_EQ(row->frame(), makeRect(10, 12, 80, 20));
    EXPECT_EQ(cell->frame(), makeRect(4, 6, 20, 8));
    // Code that gives it a phone size afterwards, as a page's code fills a container with a
    // list, has that size scaled with the next walk; the content keeps its own.
    row->setFrame(makeRect(5, 6, 40, 10));
    Q7ScalingView::scaleFrameForSubviewsOfView(page.get());
    EXPECT_EQ(row->frame(), makeRect(10, 12, 80, 20));
    EXPECT_EQ(cell->frame(), makeRect(4, 6, 20, 8));
}

// A button's picture grows with its layout scaled up whole, as a header's coin grows with its
// count: the platform's button and the toolkit's, each 24 points drawn 43.2 from its file's 8
// points in times 1.8 (the toolkit's cut to whole points), centred on the button's height;
// once only.
TEST_F(ScalingTest, AButtonsPictureAndItsInsetGrowWithItsLayoutScaledUpWhole) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    const Ref<UIImage> coin = make<UIImage>(String("coin"), Size{24, 24});
    for (const bool toolkit : {false, true}) {
        SCOPED_TRACE(toolkit ? "Q7Button" : "UIButton");
        Ref<UIView> header = make<UIView>(makeRect(0, 0, 480, 42));
        Ref<UIButton> button = toolkit ? Ref<UIButton>(make<Q7Button>()) : make<UIButton>();
        button->setFrame(makeRect(200, 6, 100, 30));
        button->setImage(coin, UIControl::StateNormal);
        button->setImageEdgeInsets({0, 8, 0, 0});
        header->addSubview(button.get());
        Q7ScalingView::scaleUpLayout(*header);
        Q7ScalingView::scaleUpLayout(*header);
        button->layoutSubviews();
        const Rect frame = button->frame();
        EXPECT_NEAR(frame.size.width, 180, 1);
        EXPECT_NEAR(frame.size.height, 54, 1);
        const double inset = toolkit ? 14 : 14.4;
        EXPECT_NEAR(button->imageEdgeInsets().left, inset, 1e-4);
        const Rect picture = button->imageView()->frame();
        EXPECT_NEAR(picture.size.width, 43.2, 1e-4);
        EXPECT_NEAR(picture.size.height, 43.2, 1e-4);
        EXPECT_NEAR(picture.origin.x, inset, 1e-4);
        EXPECT_NEAR(picture.origin.y + picture.size.height / 2, frame.size.height / 2, 1e-4);
    }
}

TEST_F(ScalingTest, ARightArrowNudgesTwoAndAHalfCyclesAndStaysOut) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<UIView> arrow = view();
    arrow->setTag(30);
    TutorialArrows::flashArrow(arrow.get(), 2, true);
    at(0.7);
    EXPECT_NEAR(shown(arrow.get(), "transform.translation.x"), 20, 1e-6);
    EXPECT_NEAR(shown(arrow.get(), "transform.translation.y"), 0, 1e-6);
    at(1.4);
    EXPECT_NEAR(shown(arrow.get(), "transform.translation.x"), 0, 1e-6);
    at(3.4);
    EXPECT_FALSE(arrow->isHidden());
    EXPECT_GT(shown(arrow.get(), "transform.translation.x"), 15);
    at(3.6);
    EXPECT_TRUE(arrow->isHidden());
}

TEST_F(ScalingTest, ALowTagArrowFadesInPlace) {
    Ref<UIView> arrow = view();
    arrow->setTag(5);
    TutorialArrows::flashArrow(arrow.get(), 1);
    at(0.35);
    EXPECT_NEAR(shown(arrow.get(), "opacity"), 0.5, 0.05);
    EXPECT_NEAR(shown(arrow.get(), "transform.translation.x"), 0, 1e-9);
    at(2);
    EXPECT_FALSE(arrow->isHidden());
}

TEST_F(ScalingTest, ABounceDownwardsStartsBelowAndSwingsAbove) {
    Ref<UIView> box = view(makeRect(0, 0, 100, 40));
    const Point place = box->center();
    TutorialArrows::bounceAnimation(box.get(), 0.1f, 4);
    EXPECT_EQ(own(box.get(), "position.y"), place.y - 10);
    at(0.75);
    EXPECT_NEAR(shown(box.get(), "position.y"), place.y - 10, 1e-6);
    at(1.5);
    EXPECT_NEAR(shown(box.get(), "position.y"), place.y + 10, 1e-6);
    at(100.5);
    EXPECT_NEAR(shown(box.get(), "position.y"), place.y + 10, 1e-6);  // without end
}

}  // namespace
