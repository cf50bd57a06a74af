#include <cmath>

#include "base/platform/foundation/Files.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UISlider.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

const std::string kDir = LUMORA_SOURCE_DIR "/tests/base/platform/ui/data/drawing/";

Ref<UIImage> fourColours() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Rgba8 p = y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kYellow);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return UIImage::imageWithRGBA(20, 20, rgba.data());
}

Ref<UIView> coloured(UIView* parent, const Rect& frame, float r, float g, float b) {
    auto v = addView(parent, frame);
    v->setBackgroundColor(UIColor::colorWithRed(r, g, b, 1));
    return v;
}

using LayerTest = UITest;

// Ten views: a panel with a border and round corners, a header, an image stretched and
// one fitted, a half-transparent view, a turned one, a clipping view with a child, and a
// slider; compared with make_dialog_reference.py's picture.
TEST_F(LayerTest, DialogMatchesTheReferencePicture) {
    auto root = make<UIView>(makeRect(0, 0, 200, 150));
    root->setBackgroundColor(UIColor::colorWithWhite(0.9f, 1));
    auto panel = coloured(root.get(), makeRect(10, 10, 180, 130), 1, 1, 1);
    panel->layer()->setCornerRadius(12);
    panel->layer()->setBorderWidth(2);
    panel->layer()->setBorderColor(colour(kBlue));
    coloured(panel.get(), makeRect(10, 10, 160, 20), 0.2f, 0.4f, 0.8f);
    auto stretched = addView<UIImageView>(panel.get(), makeRect(10, 40, 40, 40));
    stretched->setImage(fourColours());
    auto fitted = addView<UIImageView>(panel.get(), makeRect(60, 40, 60, 40));
    fitted->setImage(fourColours());
    fitted->setContentMode(UIView::ContentModeScaleAspectFit);
    coloured(panel.get(), makeRect(130, 40, 40, 40), 1, 0, 0)->setAlpha(0.5);
    coloured(panel.get(), makeRect(10, 90, 30, 30), 0, 1, 0)->setTransform(AffineTransform::makeRotation(M_PI / 4));
    auto clip = coloured(panel.get(), makeRect(60, 90, 40, 30), 1, 1, 0);
    clip->setClipsToBounds(true);
    coloured(clip.get(), makeRect(20, 10, 40, 40), 0, 0, 1);
    addView<UISlider>(panel.get(), makeRect(110, 95, 60, 20))->setValue(0.5);

    Ref<UIImage> shot = snapshotView(root.get(), 1);
    Ref<UIImage> reference = UIImage::imageWithContentsOfFile(kDir + "dialog.png");
    ASSERT_TRUE(reference);
    const std::string diff = LUMORA_BINARY_DIR "/dialog-diff.png";
    const ImageDifference d = compareImages(shot.get(), reference.get(), 2, diff);
    EXPECT_TRUE(d.matches()) << d.differingPixels << " pixels differ, by up to " << d.largestDelta << "; see " << diff;
    shot->writePNG(LUMORA_BINARY_DIR "/dialog.png");
}

TEST_F(LayerTest, CompareReportsSizeAndDifferencesAndWritesADiff) {
    auto a = GraphicsContext::bitmap({4, 4}, 1);
    a->setFillColor(colour(kRed).get());
    a->fillRect(makeRect(0, 0, 4, 4));
    auto b = GraphicsContext::bitmap({4, 4}, 1);
    b->setFillColor(UIColor::colorWithRed(253 / 255.f, 0, 0, 1).get());
    b->fillRect(makeRect(0, 0, 4, 4));
    b->setFillColor(colour(kBlue).get());
    b->fillRect(makeRect(0, 0, 1, 1));
    const std::string diff = LUMORA_BINARY_DIR "/compare-diff.png";
    Files::removeItem(diff);
    ImageDifference d = compareImages(b->makeImage().get(), a->makeImage().get(), 2, diff);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 1);
    EXPECT_EQ(d.largestDelta, 255);
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(diff);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->pixel(0, 0), kRed));
    EXPECT_FALSE(near(picture->pixel(2, 2), kRed));
    EXPECT_FALSE(compareImages(a->makeImage().get(), GraphicsContext::bitmap({4, 5}, 1)->makeImage().get(), 2).sameSize);
}

TEST_F(LayerTest, MaskLayerBordersAndFreeSublayers) {
    auto layer = CALayer::layer();
    layer->setFrame(makeRect(0, 0, 40, 40));
    layer->setBackgroundColor(colour(kGreen));
    auto mask = CALayer::layer();
    mask->setFrame(makeRect(0, 0, 20, 40));  // the left half
    mask->setBackgroundColor(colour(kBlack));
    layer->setMask(mask);
    auto dot = CALayer::layer();
    dot->setBounds(makeRect(0, 0, 10, 10));
    dot->setPosition({10, 30});
    dot->setBackgroundColor(colour(kRed));
    layer->addSublayer(dot.get());
    EXPECT_EQ(dot->frame(), makeRect(5, 25, 10, 10));
    auto c = GraphicsContext::bitmap({40, 40}, 1);
    layer->renderInContext(*c);
    EXPECT_TRUE(near(c->pixel(10, 10), kGreen));
    EXPECT_TRUE(near(c->pixel(30, 10), kClear));  // masked off
    EXPECT_TRUE(near(c->pixel(10, 30), kRed));
    // A sublayer cannot hold its own superlayer.
    dot->addSublayer(layer.get());
    EXPECT_TRUE(dot->sublayers().empty());
}

TEST_F(LayerTest, LayersThatDrawNothingStayOutAndContentsComeFromAProvider) {
    // A layer standing for a GL surface, which drawing into a bitmap cannot show.
    class Surface : public CALayer {
    public:
        void renderInContext(GraphicsContext&) override {}
    };
    auto root = make<UIView>(makeRect(0, 0, 30, 10));
    auto surface = make<Surface>();
    surface->setFrame(makeRect(0, 0, 10, 10));
    surface->setBackgroundColor(colour(kRed));
    root->layer()->addSublayer(surface.get());
    auto readBack = CALayer::layer();
    readBack->setFrame(makeRect(10, 0, 10, 10));
    int asked = 0;
    readBack->setContentsProvider([&] {
        ++asked;
        const uint8_t blue[] = {0, 0, 255, 255};
        return UIImage::imageWithRGBA(1, 1, blue);
    });
    root->layer()->addSublayer(readBack.get());
    Ref<UIImage> shot = snapshotView(root.get(), 2);
    EXPECT_EQ(shot->pixelWidth(), 60);
    EXPECT_TRUE(near(shot->pixel(10, 10), kClear));
    EXPECT_TRUE(near(shot->pixel(30, 10), kBlue));
    EXPECT_EQ(asked, 1);
}

TEST_F(LayerTest, ViewLayersShareTheViewsGeometry) {
    auto view = addView(window_.get(), makeRect(10, 20, 30, 40));
    CALayer* layer = view->layer();
    EXPECT_EQ(layer->position(), (Point{25, 40}));
    EXPECT_EQ(layer->frame(), view->frame());
    layer->setPosition({100, 100});
    EXPECT_EQ(view->frame(), makeRect(85, 80, 30, 40));
    layer->setValueForKeyPath(Value(0.25), "opacity");
    EXPECT_EQ(view->alpha(), 0.25);
    layer->setValueForKeyPath(Value(2.0), "transform.scale");
    EXPECT_EQ(view->frame(), makeRect(70, 60, 60, 80));
    EXPECT_EQ(layer->superlayer(), window_->layer());
    // A layer outliving its view keeps the view's last look.
    Ref<CALayer> kept(layer);
    view->removeFromSuperview();
    view = nullptr;
    EXPECT_EQ(kept->position(), (Point{100, 100}));
    EXPECT_EQ(kept->opacity(), 0.25);
}

TEST_F(LayerTest, TransitionsMixTheOldAndNewLook) {
    auto view = make<UIView>(makeRect(0, 0, 40, 20));
    view->setBackgroundColor(colour(kRed));
    auto push = make<CATransition>();
    push->setType("push");
    push->setSubtype("fromRight");
    push->setDuration(1);
    push->setTimingFunction(CAMediaTimingFunction::functionWithName("linear"));
    view->layer()->addAnimation(push.get(), "transition");
    view->setBackgroundColor(colour(kBlue));
    clock_->advance(0.25);  // the new look has come in a quarter from the right
    Ref<UIImage> shot = snapshotView(view.get(), 1);
    EXPECT_TRUE(near(shot->pixel(5, 10), kRed));
    EXPECT_TRUE(near(shot->pixel(35, 10), kBlue));
    EXPECT_TRUE(near(shot->pixel(29, 10), kRed));

    auto fade = make<CATransition>();
    fade->setDuration(1);
    fade->setTimingFunction(CAMediaTimingFunction::functionWithName("linear"));
    view->layer()->addAnimation(fade.get(), "transition");  // from all blue
    view->setBackgroundColor(colour(kGreen));
    clock_->advance(0.5);
    EXPECT_TRUE(near(snapshotView(view.get(), 1)->pixel(20, 10), {0, 128, 128, 255}, 3));
    clock_->advance(1);
    EXPECT_TRUE(near(snapshotView(view.get(), 1)->pixel(20, 10), kGreen));
}

}  // namespace
