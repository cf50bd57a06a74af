#include "vannic/framework/UIToolkit/ProgressBars.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

BEGIN_METHODS(ProgressBarComponentView)
    METHOD("fillBar:", static_cast<void (ProgressBarComponentView::*)(float)>(&ProgressBarComponentView::fillBar))
    METHOD("fillBar:animated:", static_cast<void (ProgressBarComponentView::*)(float, bool)>(&ProgressBarComponentView::fillBar))
END_METHODS

BEGIN_METHODS(AnimatedVerticalProgressBar)
    METHOD("setUpProgressBarWithFillImage:maskImage:", &AnimatedVerticalProgressBar::setUpProgressBarWithFillImage)
    METHOD("setPercentFilled:", static_cast<void (AnimatedVerticalProgressBar::*)(float)>(&AnimatedVerticalProgressBar::setPercentFilled))
    METHOD("setPercentFilled:withReverseAnimation:",
           static_cast<void (AnimatedVerticalProgressBar::*)(float, bool)>(&AnimatedVerticalProgressBar::setPercentFilled))
END_METHODS

namespace {
float clampedFraction(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// A clear clipping view the size of the fill, stretching as the fill does.
Ref<UIView> clipView(const UIView& fill) {
    Ref<UIView> clip = make<UIView>(makeRect(0, 0, fill.frame().size.width, fill.frame().size.height));
    clip->setBackgroundColor(UIColor::clearColor());
    clip->setAutoresizingMask(fill.autoresizingMask());
    clip->setClipsToBounds(true);
    return clip;
}
}  // namespace

// ---- component bar ----

void ProgressBarComponentView::awakeFromNib() {
    createMask();
    if (fillImageView_) fillImageView_->setHidden(true);
}

void ProgressBarComponentView::createMask() {
    if (!fillImageView_) return;
    mask_ = clipView(*fillImageView_);
    UIView* parent = fillImageView_->superview() ? fillImageView_->superview() : this;
    parent->insertSubviewBelowSubview(mask_.get(), fillImageView_.get());
    mask_->addSubview(fillImageView_.get());
}

void ProgressBarComponentView::createFillShadowMask() {
    if (!fillImageView_) return;
    fillShadowMask_ = clipView(*fillImageView_);
    UIView* parent = mask_ && mask_->superview() ? mask_->superview() : this;
    parent->insertSubviewBelowSubview(fillShadowMask_.get(), mask_.get());
}

void ProgressBarComponentView::createFillShadowView() {
    if (!fillImageView_ || !fillShadowMask_) return;
    fillShadowView_ = make<UIImageView>(fillImageView_->image());
    fillShadowView_->setAutoresizingMask(fillImageView_->autoresizingMask());
    fillShadowView_->setBackgroundColor(UIColor::clearColor());
    fillShadowView_->setAlpha(kShadowAlpha);
    fillShadowMask_->addSubview(fillShadowView_.get());
    fillShadowView_->setFrame(makeRect(0, 0, fillImageView_->frame().size.width, fillImageView_->frame().size.height));
}

void ProgressBarComponentView::fillBar(float value, bool animated) {
    if (!fillImageView_ || !fillBgImageView_ || !mask_) return;
    const float v = clampedFraction(value);
    fillImageView_->setHidden(v <= 0);
    if (label_) label_->setText(format("%d%%", static_cast<int>(v * 100)));
    const Rect track = fillBgImageView_->frame();
    const Rect target = makeRect(track.origin.x, track.origin.y, v * track.size.width, track.size.height);
    // A slide still running ends at once at its own target.
    mask_->layer()->removeAllAnimations();
    if (animated) {
        if (!fillShadowMask_) createFillShadowMask();
        if (!fillShadowView_) createFillShadowView();
        fillShadowMask_->setHidden(v <= 0);
        fillShadowMask_->setFrame(target);
        // Placed like the fill inside its clip, so the copy lines up with it.
        fillShadowView_->setFrame(makeRect(0, 0, track.size.width, track.size.height));
        Ref<UIView> clip = mask_;
        UIView::animateWithDuration(kSlideDuration, 0, AnimationOptionBeginFromCurrentState, [clip, target] { clip->setFrame(target); }, [](bool) {});
    } else {
        mask_->setFrame(target);
    }
    fillImageView_->setFrame(makeRect(0, 0, track.size.width, track.size.height));
}

// ---- vertical bar ----

void AnimatedVerticalProgressBar::setUpProgressBarWithFillImage(const String& fillImage, const String& maskImage) {
    setImage(UIImage::imageNamed(fillImage));
    Ref<CALayer> maskLayer = CALayer::layer();
    maskLayer->setContents(UIImage::imageNamed(maskImage));
    maskLayer->setAnchorPoint({0, 0});
    maskLayer->setPosition({0, 0});
    maskLayer->setBounds(makeRect(0, 0, frame().size.width, frame().size.height));
    layer()->setMask(maskLayer);
    setPercentFilled(0);
}

void AnimatedVerticalProgressBar::refreshVerticalProgressBarWithPercentFilled(float fraction, bool reverse) {
    animateVerticalProgressBarWithPercentFilled(clampedFraction(fraction), reverse);
}

void AnimatedVerticalProgressBar::animateVerticalProgressBarWithPercentFilled(float fraction, bool reverse) {
    CALayer* maskLayer = layer()->mask().get();
    if (!maskLayer) return;
    const double h = frame().size.height;
    const Point to{0, reverse ? -fraction * h : (1 - fraction) * h};
    // The move a layer makes by itself when its position changes, over 1.5 s.
    Ref<CABasicAnimation> move = CABasicAnimation::animationWithKeyPath("position");
    move->setFromValue(maskLayer->presentationValueForKeyPath("position"));
    move->setToValue(ValueConversion<Point>::to(to));
    move->setDuration(kMoveDuration);
    maskLayer->setPosition(to);
    maskLayer->addAnimation(move.get(), "position");
}
