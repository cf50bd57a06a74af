#include <gtest/gtest.h>

#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Animation/AnimUtils.h"

namespace {

class PulsePictureTest : public ViewAnimationTest {
protected:
    // A 100 x 40 view with a mark in one corner, on a white stage.
    Ref<UIView> stage() {
        Ref<UIView> stage = addView<UIView>(nullptr, makeRect(0, 0, 200, 120));
        stage->setBackgroundColor(UIColor::whiteColor());
        pulsing_ = addView(stage.get(), makeRect(50, 40, 100, 40));
        pulsing_->setBackgroundColor(UIColor::colorWithRed(0.9f, 0.3f, 0.1f, 1));
        addView(pulsing_.get(), makeRect(0, 0, 20, 10))->setBackgroundColor(UIColor::colorWithRed(0.1f, 0.2f, 0.9f, 1));
        return stage;
    }
    Ref<UIView> pulsing_;
};

// Half-way up the first swing of the eased pulse from 1.0 to 1.25, the view shows as the
// still view scaled by 1.125 about its centre.
TEST_F(PulsePictureTest, HalfWayUpThePulseLooksLikeTheViewScaledAboutItsCentre) {
    Ref<UIView> expectedStage = stage();
    pulsing_->setTransform(AffineTransform::makeScale(1.125, 1.125));
    Ref<UIImage> expected = snapshotView(expectedStage.get(), 1);

    Ref<UIView> animatedStage = stage();
    AnimUtils::pulse(pulsing_.get());
    at(0.5);
    Ref<UIImage> actual = snapshotView(animatedStage.get(), 1);
    ASSERT_TRUE(expected && actual);
    const ImageDifference difference = compareImages(actual.get(), expected.get(), 2);
    EXPECT_TRUE(difference.matches()) << difference.differingPixels << " pixels differ, by up to " << difference.largestDelta;

    // And it does differ from the still view.
    pulsing_->layer()->removeAllAnimations();
    EXPECT_FALSE(compareImages(snapshotView(animatedStage.get(), 1).get(), expected.get(), 2).matches());
}

}  // namespace
