#include "vannic/framework/UIToolkit/ProgressViews.h"

#include <algorithm>
#include <cmath>

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(NonRenderLayer)
BEGIN_METHODS(RadialProgressBarView)
    METHOD("setProgressPercent:", &RadialProgressBarView::setProgressPercent)
END_METHODS
BEGIN_METHODS(MiniProgressBar)
    METHOD("setProgress:", &MiniProgressBar::setProgress)
END_METHODS

namespace {

Ref<CALayer> layerWithImage(Ref<CALayer> layer, const char* name, const Rect& frame) {
    layer->setFrame(frame);
    layer->setContents(UIImage::imageNamed(name));
    return layer;
}

}  // namespace

// ---- experience bar ----

bool RadialProgressBarView::initWithCoder(NibDecoder& coder) {
    if (!XibView::initWithCoder(coder)) return false;
    setUpLayers();
    return true;
}

void RadialProgressBarView::setUpLayers() {
    if (loadedView()) loadedView()->setHidden(true);
    const Rect whole = makeRect(0, 0, frame().size.width, frame().size.height);
    backgroundLayer_ = make<NonRenderLayer>();
    layerWithImage(backgroundLayer_, "header_xp_bg.png", whole);
    progressLayer_ = layerWithImage(make<CALayer>(), "header_xp_fill.png", whole);
    maskLayer_ = layerWithImage(make<CALayer>(), "experience_progress_bar_mask.png", whole);
    layer()->addSublayer(backgroundLayer_.get());
    backgroundLayer_->addSublayer(progressLayer_.get());
    backgroundLayer_->setMask(maskLayer_);
    progressPercent_ = -1;
}

void RadialProgressBarView::layoutSubviews() {
    if (backgroundLayer_) backgroundLayer_->setFrame(bounds());
    if (maskLayer_) maskLayer_->setFrame(bounds());
    moveFill(progressPercent_);
}

void RadialProgressBarView::setProgressPercent(int percent) {
    if (percent == progressPercent_) return;
    progressPercent_ = percent;
    moveFill(percent);
    setNeedsDisplay();
}

Rect RadialProgressBarView::fillFrame(int percent) const {
    const Rect f = frame();
    const double p = percent / 100.0;
    if (horizontalFill_) {
        double share = p;
        if (fillZonePercent_.location != 0 || fillZonePercent_.length != 0)
            share = fillZonePercent_.location / 100.0 + p * (fillZonePercent_.length / 100.0);
        return makeRect(f.origin.x, f.origin.y, f.size.width * share, f.size.height);
    }
    return makeRect(f.origin.x, f.size.height * (1 - p), f.size.width, f.size.height);
}

void RadialProgressBarView::moveFill(int percent) {
    if (!progressLayer_) return;
    const Value fromPosition = ValueConversion<Point>::to(progressLayer_->position());
    const Value fromBounds = ValueConversion<Rect>::to(progressLayer_->bounds());
    progressLayer_->setFrame(fillFrame(percent));
    // Slides over a second from where it showed.
    Ref<CAAnimationGroup> slide = make<CAAnimationGroup>();
    Ref<CABasicAnimation> position = CABasicAnimation::animationWithKeyPath("position");
    position->setFromValue(fromPosition);
    Ref<CABasicAnimation> bounds = CABasicAnimation::animationWithKeyPath("bounds");
    bounds->setFromValue(fromBounds);
    position->setDuration(1.0);
    bounds->setDuration(1.0);
    slide->setAnimations({position, bounds});
    slide->setDuration(1.0);
    progressLayer_->addAnimation(slide.get(), kFillKey);
}

// ---- mini bar ----

MiniProgressBar::MiniProgressBar(const Rect& frame) : UIImageView(frame) { setup(); }

bool MiniProgressBar::initWithCoder(NibDecoder& coder) {
    if (!UIImageView::initWithCoder(coder)) return false;
    setup();
    return true;
}

void MiniProgressBar::initImages() {
    backgroundImage_ = UIImage::nonCachedImageNamed("progressBar_background.png");
    barImage_ = UIImage::nonCachedImageNamed("progressBar_foreground.png");
    fullbarImage_ = UIImage::nonCachedImageNamed("progressBar_full.png");
}

void MiniProgressBar::setup() {
    initImages();
    if (progressBar_) progressBar_->removeFromSuperview();
    progressBar_ = make<UIImageView>(Rect{});
    setContentMode(0);
    setImage(backgroundImage_ ? backgroundImage_->stretchableImageWithLeftCapWidth(5, 0) : nullptr);
    progressBar_->setImage(barImage_ ? barImage_->stretchableImageWithLeftCapWidth(5, 0) : nullptr);
    addSubview(progressBar_.get());
    setProgress(progress_);
}

void MiniProgressBar::setProgress(float progress) {
    progress_ = progress;
    if (!progressBar_) return;
    const Size size = frame().size;
    progressBar_->setHidden(progress == 0.0f);
    const Ref<UIImage>& picture = progress == 1.0f ? fullbarImage_ : barImage_;
    progressBar_->setImage(picture ? picture->stretchableImageWithLeftCapWidth(5, 0) : nullptr);
    const double own = barImage_ ? std::trunc(barImage_->size().width) : 0;
    progressBar_->setFrame(makeRect(0, 0, std::max(std::trunc(size.width * progress), own), size.height));
}

void MiniProgressBar::setFrame(const Rect& frame) {
    UIImageView::setFrame(frame);
    setProgress(progress_);
}
