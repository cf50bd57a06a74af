// The experience bar's fill and the mini bar's foreground.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/ProgressViews.h"

namespace {

class ProgressViewsTest : public XibScreenTest {
protected:
    // A bar of the size placed at the origin, as the header places it.
    Ref<RadialProgressBarView> bar(double width, double height) {
        Ref<RadialProgressBarView> made = make<RadialProgressBarView>();
        made->UIView::setFrame(makeRect(0, 0, width, height));
        made->setUpLayers();
        return made;
    }
};

TEST_F(ProgressViewsTest, TheVerticalFillRisesFromTheBottomAndTheHorizontalOneCoversItsZone) {
    Ref<RadialProgressBarView> vertical = bar(60, 100);
    for (const auto& [percent, y] : {std::pair{0, 100.0}, {40, 60.0}, {100, 0.0}}) {
        vertical->setProgressPercent(percent);
        EXPECT_EQ(vertical->progressLayer()->frame(), makeRect(0, y, 60, 100)) << percent;
    }
    Ref<RadialProgressBarView> horizontal = bar(200, 20);
    horizontal->setHorizontalFill(true);
    horizontal->setFillZonePercent({10, 80});
    for (const auto& [percent, width] : {std::pair{0, 20.0}, {50, 100.0}, {100, 180.0}}) {
        horizontal->setProgressPercent(percent);
        EXPECT_DOUBLE_EQ(horizontal->progressLayer()->frame().size.width, width) << percent;
    }
    horizontal->setFillZonePercent({});
    horizontal->setProgressPercent(25);
    EXPECT_DOUBLE_EQ(horizontal->progressLayer()->frame().size.width, 50);
}

TEST_F(ProgressViewsTest, TheSamePercentageSlidesOnceAndLayoutAppliesItAgain) {
    Ref<RadialProgressBarView> b = bar(60, 100);
    b->setProgressPercent(40);
    ASSERT_TRUE(b->progressLayer()->animationForKey(RadialProgressBarView::kFillKey));
    at(0.5);
    EXPECT_NEAR(b->progressLayer()->presentationValueForKeyPath("position.y").doubleValue(), 80, 1e-6) << "the centre halfway from 50 to 110";
    at(1.1);
    EXPECT_FALSE(b->progressLayer()->animationForKey(RadialProgressBarView::kFillKey));
    b->setProgressPercent(40);
    EXPECT_FALSE(b->progressLayer()->animationForKey(RadialProgressBarView::kFillKey));
    b->layoutSubviews();
    EXPECT_TRUE(b->progressLayer()->animationForKey(RadialProgressBarView::kFillKey));
    EXPECT_EQ(b->backgroundLayer()->frame(), b->bounds());
}

TEST_F(ProgressViewsTest, TheBackgroundLayerDrawsNothingIntoABitmap) {
    Ref<NonRenderLayer> layer = make<NonRenderLayer>();
    layer->setFrame(makeRect(0, 0, 4, 4));
    layer->setBackgroundColor(UIColor::whiteColor());
    Ref<CALayer> holder = make<CALayer>();
    holder->setFrame(makeRect(0, 0, 4, 4));
    holder->addSublayer(layer.get());
    Ref<GraphicsContext> context = GraphicsContext::bitmap(Size{4, 4}, 1);
    holder->renderInContext(*context);
    EXPECT_EQ(context->pixel(1, 1).a, 0);
}

TEST_F(ProgressViewsTest, TheMiniBarIsNeverNarrowerThanItsPictureAndFullOnlyAtOne) {
    for (const char* name : {"progressBar_background.png", "progressBar_foreground.png", "progressBar_full.png"})
        std::filesystem::copy_file(std::string(UI_TOOLKIT_TEST_DATA) + "/bar12.png", dir_ / (std::string("res/") + name));
    Ref<MiniProgressBar> mini = make<MiniProgressBar>(makeRect(0, 0, 100, 10));
    ASSERT_TRUE(mini->progressBar()->image());
    struct Case {
        float progress;
        bool hidden;
        double width;
    };
    for (const Case c : {Case{0, true, 12}, Case{0.05f, false, 12}, Case{0.5f, false, 50}, Case{1, false, 100}, Case{0.999f, false, 99}}) {
        mini->setProgress(c.progress);
        EXPECT_EQ(mini->progressBar()->isHidden(), c.hidden) << c.progress;
        EXPECT_EQ(mini->progressBar()->frame().size.width, c.width) << c.progress;
    }
    mini->setProgress(0.5f);
    mini->setFrame(makeRect(0, 0, 200, 10));
    EXPECT_EQ(mini->progressBar()->frame().size.width, 100);
}

}  // namespace
