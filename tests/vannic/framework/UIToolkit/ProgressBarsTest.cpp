// The component bar's clipped fill, percentage and shadow slide, and the vertical bar's
// mask move.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/ProgressBars.h"

namespace {

class ProgressBarsTest : public XibScreenTest {
protected:
    void TearDown() override {
        UIImage::clearCache();
        XibScreenTest::TearDown();
    }
    static Ref<UIImage> barPicture(int w, int h, Rgba8 c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return UIImage::imageWithRGBA(w, h, rgba.data());
    }
    // A 200 x 20 bar at (10, 10) with a grey track, a blue fill and a label, as its
    // interface file connects them.
    Ref<ProgressBarComponentView> componentBar() {
        Ref<ProgressBarComponentView> bar = make<ProgressBarComponentView>(makeRect(10, 10, 200, 20));
        Ref<UIImageView> track = make<UIImageView>(barPicture(200, 20, {128, 128, 128, 255}));
        Ref<UIImageView> fill = make<UIImageView>(barPicture(200, 20, {0, 0, 255, 255}));
        track->setFrame(makeRect(0, 0, 200, 20));
        fill->setFrame(makeRect(0, 0, 200, 20));
        Ref<UILabel> label = make<UILabel>(makeRect(0, 0, 200, 20));
        for (UIView* v : std::initializer_list<UIView*>{track.get(), fill.get(), label.get()}) bar->addSubview(v);
        bar->setFillBgImageView(track);
        bar->setFillImageView(fill);
        bar->setLabel(label);
        bar->awakeFromNib();
        root_->addSubview(bar.get());
        return bar;
    }
    static double shownWidth(UIView* v) { return v->layer()->presentationValueForKeyPath("bounds.size.width").doubleValue(); }
};

TEST_F(ProgressBarsTest, TheValueIsClampedAndShownInWholePercent) {
    Ref<ProgressBarComponentView> bar = componentBar();
    EXPECT_TRUE(bar->fillImageView()->isHidden()) << "hidden until the first value";
    EXPECT_EQ(bar->fillImageView()->superview(), bar->mask().get());
    struct Case {
        float value;
        bool hidden;
        const char* text;
        double width;
    };
    for (const Case c : {Case{-0.2f, true, "0%", 0}, Case{1.7f, false, "100%", 200}, Case{0.456f, false, "45%", 91.2f},
                         Case{0, true, "0%", 0}, Case{NAN, true, "0%", 0}}) {
        bar->fillBar(c.value);
        EXPECT_EQ(bar->fillImageView()->isHidden(), c.hidden) << c.value;
        EXPECT_EQ(bar->label()->text(), c.text) << c.value;
        EXPECT_NEAR(bar->mask()->frame().size.width, c.width, 1e-4) << c.value;
        EXPECT_EQ(bar->fillImageView()->frame(), makeRect(0, 0, 200, 20));
    }
    EXPECT_FALSE(bar->fillShadowMask()) << "no shadow without an animated value";
    EXPECT_FALSE(bar->fillShadowView());
}

TEST_F(ProgressBarsTest, ASecondAnimatedValueCutsTheFirstSlideWhileTheShadowJumps) {
    Ref<ProgressBarComponentView> bar = componentBar();
    bar->fillBar(0, false);
    bar->fillBar(0.5f, true);
    ASSERT_TRUE(bar->fillShadowMask() && bar->fillShadowView());
    EXPECT_EQ(bar->fillShadowView()->alpha(), 0.5);
    EXPECT_EQ(bar->fillShadowMask()->frame().size.width, 100);
    at(0.1);
    EXPECT_LT(shownWidth(bar->mask().get()), 100);
    bar->fillBar(0.9f, true);
    EXPECT_NEAR(bar->fillShadowMask()->frame().size.width, 180, 1e-4) << "the shadow stands at the new length at once";
    EXPECT_NEAR(shownWidth(bar->mask().get()), 100, 1e-4) << "the first slide ends at its own target";
    at(0.35);
    EXPECT_GT(shownWidth(bar->mask().get()), 100);
    EXPECT_LT(shownWidth(bar->mask().get()), 180);
    at(0.7);
    EXPECT_NEAR(shownWidth(bar->mask().get()), 180, 1e-4);
    bar->fillBar(0, true);
    EXPECT_TRUE(bar->fillShadowMask()->isHidden());
}

TEST_F(ProgressBarsTest, TheShadowLinesUpWithTheFillWhenTheTrackIsInset) {
    Ref<ProgressBarComponentView> bar = componentBar();
    bar->fillBgImageView()->setFrame(makeRect(10, 4, 180, 12));
    bar->fillBar(0.5f, true);
    EXPECT_EQ(bar->fillShadowMask()->frame(), makeRect(10, 4, 90, 12));
    EXPECT_EQ(bar->fillShadowView()->frame(), makeRect(0, 0, 180, 12)) << "where the fill lies in its own clip";
    EXPECT_EQ(bar->fillImageView()->frame(), makeRect(0, 0, 180, 12));
    EXPECT_EQ(bar->mask()->frame(), makeRect(10, 4, 90, 12));
}

TEST_F(ProgressBarsTest, ABarAtFortyFivePercentDrawsItsFillOverTheTrack) {
    root_->setBackgroundColor(UIColor::whiteColor());
    Ref<ProgressBarComponentView> bar = componentBar();
    bar->fillBar(0.45f);
    const std::string path = std::string(LUMORA_BINARY_DIR) + "/bar-45.png";
    Ref<UIImage> shot = snapshotView(root_.get(), 1);
    ASSERT_TRUE(shot && shot->writePNG(String(path)));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(String(path));
    ASSERT_TRUE(picture);
    auto rgb = [&](int x, int y) {
        const Rgba8 p = picture->pixel(x, y);
        return std::array<int, 3>{p.r, p.g, p.b};
    };
    EXPECT_EQ(rgb(70, 20), (std::array<int, 3>{0, 0, 255})) << "right of the label's text";
    EXPECT_EQ(rgb(97, 15), (std::array<int, 3>{0, 0, 255})) << "the fill ends at 10 + 90";
    EXPECT_EQ(rgb(102, 15), (std::array<int, 3>{128, 128, 128}));
    EXPECT_EQ(rgb(205, 25), (std::array<int, 3>{128, 128, 128}));
    EXPECT_EQ(rgb(5, 5), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(ProgressBarsTest, TheVerticalMaskMovesOverOneAndAHalfSeconds) {
    ASSERT_TRUE(barPicture(40, 200, {0, 255, 0, 255})->writePNG(String(dir_ / "res/vfill.png")));
    ASSERT_TRUE(barPicture(40, 200, {0, 0, 0, 255})->writePNG(String(dir_ / "res/vmask.png")));
    Ref<AnimatedVerticalProgressBar> bar = make<AnimatedVerticalProgressBar>(makeRect(0, 0, 40, 200));
    root_->addSubview(bar.get());
    bar->setUpProgressBarWithFillImage("vfill.png", "vmask.png");
    CALayer* mask = bar->layer()->mask().get();
    ASSERT_TRUE(mask && mask->contents());
    ASSERT_TRUE(bar->image());
    EXPECT_EQ(mask->bounds(), makeRect(0, 0, 40, 200));
    EXPECT_EQ(mask->position(), (Point{0, 200})) << "nothing shows at 0";
    at(2);
    bar->setPercentFilled(1.4f);
    EXPECT_EQ(mask->position(), (Point{0, 0}));
    at(4);
    bar->setPercentFilled(0.25f);
    EXPECT_EQ(mask->position(), (Point{0, 150}));
    at(4.75);
    EXPECT_NEAR(mask->presentationValueForKeyPath("position.y").doubleValue(), 75, 1e-6);
    at(5.5);
    EXPECT_NEAR(mask->presentationValueForKeyPath("position.y").doubleValue(), 150, 1e-6);
    bar->setPercentFilled(0.25f, true);
    EXPECT_EQ(mask->position(), (Point{0, -50}));
}

}  // namespace
