// The compositor's pictures of a small tree (a label, a shadowed label, a clipped scrolling
// view, a fading group, a moving view), laid over one another as the GPU lays them, against
// the whole tree drawn into one bitmap; and what each change draws again.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/LayerCompositor.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

constexpr double kScale = 2;
constexpr int kWidth = 240, kHeight = 160;  // the window of 120 x 80 points

class LayerCompositorTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        window_ = make<UIWindow>(makeRect(0, 0, 120, 80));
        window_->makeKeyAndVisible();
        label = addView<UILabel>(window_.get(), makeRect(4, 4, 50, 12));
        label->setText("Coins 12");
        label->setTextColor(UIColor::colorWithRed(1, 1, 1, 1));
        label->setFont(UIFont::systemFontOfSize(9));
        shadowed = addView<UILabel>(window_.get(), makeRect(60, 4, 50, 12));
        shadowed->setText("Gems 3");
        shadowed->setTextColor(UIColor::colorWithRed(1, 0.8, 0, 1));
        shadowed->setShadowColor(UIColor::colorWithRed(0, 0, 0, 0.8));
        shadowed->setShadowOffset({1, 1});
        scroller = addView<UIScrollView>(window_.get(), makeRect(4, 20, 40, 30));
        scroller->setClipsToBounds(true);
        scroller->setBackgroundColor(UIColor::colorWithRed(0.2, 0.3, 0.4, 1));
        scroller->setContentSize({40, 90});
        row = addView(scroller.get(), makeRect(5, 10, 50, 10));  // wider than the view: cut at its edge
        row->setBackgroundColor(UIColor::colorWithRed(0.9, 0.1, 0.1, 1));
        veil = addView(window_.get(), makeRect(50, 20, 40, 30));
        veil->setAlpha(0.5);
        UIView* under = addView(veil.get(), makeRect(0, 0, 30, 20)).get();
        under->setBackgroundColor(UIColor::colorWithRed(0, 0.6, 0, 1));
        UIView* over = addView(veil.get(), makeRect(10, 10, 30, 20)).get();
        over->setBackgroundColor(UIColor::colorWithRed(0, 0, 0.8, 1));
        mover = addView(window_.get(), makeRect(95, 55, 20, 20));
        mover->setBackgroundColor(UIColor::colorWithWhite(1, 0.7));
        window_->layoutIfNeeded();
    }

    const std::vector<ComposedPicture>& compose(bool settle = false) {
        return compositor.compose(*window_->layer(), kWidth, kHeight, kScale, settle);
    }

    // The largest difference of a channel between the composed frame and the whole tree drawn at once.
    int offReference() {
        compose(true);
        Ref<GraphicsContext> frame = compositor.laidOver(kWidth, kHeight, kScale);
        if (!frame) {
            ADD_FAILURE() << "a picture is not placed pixel for pixel at rest";
            return 255;
        }
        Ref<GraphicsContext> whole = GraphicsContext::bitmap({120, 80}, kScale);
        window_->layer()->renderInContext(*whole);
        int x = 0, y = 0;
        const int off = LayerCompositor::largestDifference(*whole, *frame, &x, &y);
        if (off > 2) ADD_FAILURE() << "off by " << off << " at pixel (" << x << ", " << y << ")";
        return off;
    }

    LayerCompositor compositor;
    Ref<UILabel> label, shadowed;
    Ref<UIScrollView> scroller;
    Ref<UIView> row, veil, mover;
};

TEST_F(LayerCompositorTest, AtRestTheLaidPicturesMatchTheWholeTreeDrawnAtOnce) {
    EXPECT_LE(offReference(), 2);
    // A picture for each layer that draws: the two labels, the scrolling view, its row, the
    // fading group as one, the moving view; the window draws nothing.
    EXPECT_EQ(compositor.figures().pictures, 6u);
    EXPECT_EQ(compositor.figures().layersDrawn, 6u);

    scroller->setContentOffset({0, 6});
    mover->setCenter({100.5, 60.25});
    label->setText("Coins 13");
    EXPECT_LE(offReference(), 2) << "scrolled, moved off whole pixels and relabelled";
}

// The check of scripted runs: a difference past what rounding allows is found, and where.
TEST_F(LayerCompositorTest, ADifferencePastRoundingIsFoundWhereItIs) {
    compose(true);
    Ref<GraphicsContext> laid = compositor.laidOver(kWidth, kHeight, kScale), same = compositor.laidOver(kWidth, kHeight, kScale);
    ASSERT_TRUE(laid && same);
    EXPECT_EQ(LayerCompositor::largestExcess(*same, *laid), 0);
    // Three levels of black on one pixel (the laid frame is drawn in pixels).
    same->setFillColor(UIColor::colorWithWhite(0, 3 / 255.0).get());
    same->fillRect(makeRect(2, 155, 1, 1));
    same->data();
    int x = 0, y = 0;
    EXPECT_EQ(LayerCompositor::largestExcess(*same, *laid, &x, &y), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 155);
}

TEST_F(LayerCompositorTest, OnlyWhatChangedIsDrawnAgain) {
    compose();
    const size_t kept = compositor.figures().backingBytes;
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, size_t(kWidth) * kHeight * 4) << "no picture larger than its layer needs";

    struct Case {
        const char* what;
        std::function<void()> change;
        size_t drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a label's text", [&] { label->setText("Coins 99"); }, 1},
        {"a moved view", [&] { mover->setCenter({90, 60}); }, 0},
        {"a scrolled view", [&] { scroller->setContentOffset({0, 10}); }, 0},
        {"a sibling's colour", [&] { mover->setBackgroundColor(UIColor::colorWithRed(1, 0, 1, 1)); }, 1},
        {"a fade of the group", [&] { veil->setAlpha(0.3); }, 0},
        {"a view in the group", [&] { veil->subviews()[0]->setBackgroundColor(UIColor::colorWithRed(1, 1, 0, 1)); }, 1},
        {"a resized label", [&] { shadowed->setFrame(makeRect(60, 4, 56, 12)); }, 1},
    };
    for (const Case& c : cases) {
        c.change();
        compose();
        EXPECT_EQ(compositor.figures().layersDrawn, c.drawn) << c.what;
        if (c.drawn == 0) EXPECT_EQ(compositor.figures().bytesUploaded, 0u) << c.what;
        else EXPECT_GT(compositor.figures().bytesUploaded, 0u) << c.what;
    }
}

TEST_F(LayerCompositorTest, AnimationsMoveFadeAndScalePicturesWithoutDrawing) {
    compose();
    const CompositorFigures before = compositor.figures();
    Ref<CABasicAnimation> slide = CABasicAnimation::animationWithKeyPath("position.x");
    slide->setFromValue(Value(20.0));
    slide->setToValue(Value(100.0));
    slide->setDuration(1);
    mover->layer()->addAnimation(slide.get(), "slide");
    Ref<CABasicAnimation> fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(Value(0.0));
    fade->setToValue(Value(1.0));
    fade->setDuration(1);
    label->layer()->addAnimation(fade.get(), "fade");
    Ref<CABasicAnimation> grow = CABasicAnimation::animationWithKeyPath("transform.scale");
    grow->setFromValue(Value(0.3));
    grow->setToValue(Value(1.0));
    grow->setDuration(1);
    veil->layer()->addAnimation(grow.get(), "grow");
    Point firstCorner;
    for (int frame = 0; frame < 5; ++frame) {
        clock_->advance(0.1);
        const std::vector<ComposedPicture>& pictures = compose();
        EXPECT_EQ(compositor.figures().layersDrawn, 0u) << frame;
        EXPECT_EQ(compositor.figures().bytesUploaded, 0u) << frame;
        EXPECT_EQ(pictures.size(), before.pictures) << frame;
        EXPECT_TRUE(compositor.moving());
        if (frame == 0) firstCorner = pictures.back().corners[0];
    }
    EXPECT_GT(compose().back().corners[0].x, firstCorner.x) << "the moving view moves";
    clock_->advance(1);
    RunLoop::main().runOnce();
    EXPECT_LE(offReference(), 2) << "where the animations end";
}

// A dialog's wrapper fading in while the dialog in it scales: the GPU mixes the wrapper's
// pictures as one and fades that, so nothing is drawn again, and it shows as the whole tree.
TEST_F(LayerCompositorTest, ATreeFadingAsItAnimatesIsMixedAsOneWithoutDrawing) {
    veil->setAlpha(1);
    compose();
    Ref<CABasicAnimation> fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(Value(0.0));
    fade->setToValue(Value(1.0));
    fade->setDuration(1);
    veil->layer()->addAnimation(fade.get(), "fade");
    Ref<CABasicAnimation> grow = CABasicAnimation::animationWithKeyPath("transform.scale");
    grow->setFromValue(Value(0.3));
    grow->setToValue(Value(1.0));
    grow->setDuration(0.5);
    veil->subviews()[1]->layer()->addAnimation(grow.get(), "grow");
    for (int frame = 0; frame < 4; ++frame) {
        clock_->advance(0.1);
        const std::vector<ComposedPicture>& pictures = compose();
        EXPECT_EQ(compositor.figures().layersDrawn, 0u) << frame;
        const auto start = std::find_if(pictures.begin(), pictures.end(),
                                        [](const ComposedPicture& p) { return p.kind == ComposedPicture::Kind::GroupStart; });
        ASSERT_NE(start, pictures.end()) << frame;
        EXPECT_NEAR(start->opacity, 0.1 * (frame + 1), 1e-9) << frame;
        ASSERT_GE(pictures.end() - start, 4) << "the group's two pictures and its end";
        EXPECT_EQ(start[3].kind, ComposedPicture::Kind::GroupEnd);
    }
    clock_->advance(0.2);  // the scale ends, the fade goes on
    RunLoop::main().runOnce();
    EXPECT_LE(offReference(), 2) << "half faded in";
    clock_->advance(1);
    RunLoop::main().runOnce();
    const std::vector<ComposedPicture>& rest = compose();
    EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](const ComposedPicture& p) { return p.kind == ComposedPicture::Kind::Picture; }))
        << "at rest no group is left";
}

// A fading tree that shows one picture is that picture faded: no group for the GPU to mix.
TEST_F(LayerCompositorTest, AFadingTreeOfOnePictureIsThatPictureFaded) {
    veil->setAlpha(1);
    veil->subviews()[1]->setHidden(true);
    Ref<CABasicAnimation> fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(Value(0.0));
    fade->setToValue(Value(1.0));
    fade->setDuration(1);
    veil->layer()->addAnimation(fade.get(), "fade");
    clock_->advance(0.25);
    const std::vector<ComposedPicture>& pictures = compose();
    EXPECT_TRUE(std::none_of(pictures.begin(), pictures.end(), [](const ComposedPicture& p) { return p.kind != ComposedPicture::Kind::Picture; }));
    const size_t faded = static_cast<size_t>(std::count_if(pictures.begin(), pictures.end(), [](const ComposedPicture& p) {
        return std::abs(p.opacity - 0.25) < 1e-9;
    }));
    EXPECT_EQ(faded, 1u) << "the one picture carries the tree's fade";
    Ref<GraphicsContext> frame = compositor.laidOver(kWidth, kHeight, kScale);
    ASSERT_TRUE(frame);
    Ref<GraphicsContext> whole = GraphicsContext::bitmap({120, 80}, kScale);
    window_->layer()->renderInContext(*whole);
    EXPECT_LE(LayerCompositor::largestDifference(*whole, *frame), 2);
}

TEST_F(LayerCompositorTest, PicturesAreFreedWithTheirLayerAndWhileHidden) {
    compose();
    const size_t all = compositor.figures().backingBytes;
    veil->setHidden(true);
    compose();
    EXPECT_LT(compositor.figures().backingBytes, all);
    EXPECT_EQ(compositor.figures().pictures, 5u);
    veil->setHidden(false);
    compose();
    EXPECT_EQ(compositor.figures().backingBytes, all);
    EXPECT_EQ(compositor.figures().layersDrawn, 1u) << "shown again, drawn again";
    mover->setCenter({500, 60});  // off the frame
    compose();
    EXPECT_EQ(compositor.figures().pictures, 5u);
    mover->removeFromSuperview();
    mover = nullptr;  // its picture goes with it
    compose();
    EXPECT_EQ(compositor.figures().pictures, 5u);
}

TEST_F(LayerCompositorTest, ALayerThatDrawsNothingHasNoPicture) {
    Ref<UIView> empty = addView(window_.get(), makeRect(0, 0, 120, 80));
    compose();
    EXPECT_EQ(compositor.figures().pictures, 6u);
    const size_t bytes = compositor.figures().backingBytes;
    empty->setBackgroundColor(UIColor::colorWithWhite(0, 0.25));
    compose();
    EXPECT_EQ(compositor.figures().pictures, 7u);
    EXPECT_EQ(compositor.figures().backingBytes, bytes + size_t(kWidth) * kHeight * 4);
}

}  // namespace

namespace {

bool holds(const Rect& outer, const Rect& inner) {
    return outer.origin.x <= inner.origin.x && outer.origin.y <= inner.origin.y &&
           outer.origin.x + outer.size.width >= inner.origin.x + inner.size.width &&
           outer.origin.y + outer.size.height >= inner.origin.y + inner.size.height;
}

// Where a measuring context says its drawing falls (device pixels, scale 2) holds what the
// drawing covers: fills, text, groups with their shadows, a fill before a group.
TEST(MeasuringTest, TheInkHoldsEveryKindOfDrawing) {
    struct Case {
        const char* what;
        bool group, shadow, fillFirst, text;
        Rect covered;  // in device pixels
    };
    const Case cases[] = {
        {"a fill", false, false, false, false, makeRect(20, 20, 40, 40)},
        {"a fill with a shadow", false, true, false, false, makeRect(20, 20, 46, 46)},
        {"a fill in a group with a shadow", true, true, false, false, makeRect(20, 20, 46, 46)},
        {"a fill, then a group", true, false, true, false, makeRect(0, 0, 60, 60)},
        {"text in a group with a shadow, after a fill", true, true, true, true, makeRect(0, 0, 150, 130)},
    };
    for (const Case& c : cases) {
        Ref<GraphicsContext> m = GraphicsContext::measuring(2);
        UIGraphicsPushContext(m.get());
        m->setFillColor(UIColor::colorWithRed(1, 0, 0, 1).get());
        if (c.fillFirst) m->fillRect(makeRect(0, 0, 8, 8));
        if (c.shadow) m->setShadow({3, 3}, 0, UIColor::colorWithRed(0, 0, 0, 1).get());
        if (c.group) m->beginTransparencyLayer();
        m->fillRect(makeRect(10, 10, 20, 20));
        if (c.text) {
            Ref<UILabel> l = make<UILabel>(makeRect(0, 0, 100, 20));
            l->setText("Oops!");
            l->drawTextInRect(makeRect(50, 50, 50, 20));
        }
        if (c.group) m->endTransparencyLayer();
        UIGraphicsPopContext();
        const Rect ink = m->inkExtents();
        EXPECT_TRUE(holds(ink, c.covered)) << c.what << ": " << ink.origin.x << "," << ink.origin.y << " " << ink.size.width << "x"
                                           << ink.size.height;
        EXPECT_LE(ink.size.width * ink.size.height, 2 * c.covered.size.width * c.covered.size.height) << c.what;
    }
}

}  // namespace
