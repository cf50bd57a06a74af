#include "vannic/framework/UIToolkit/ProcessingView.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ProcessingView)
    CLASS_METHOD("view", &ProcessingView::view)
    METHOD("show", &ProcessingView::show)
    METHOD("showWithAnimation:", &ProcessingView::showWithAnimation)
    METHOD("hide", &ProcessingView::hide)
END_METHODS

namespace {

// The PNG form first, then the JPEG one; nil when the bundle holds neither. Only a `needed`
// picture missing in both forms is reported, once, by its PNG name: an animation's own
// background is optional, and the frame after its last is how its end is found.
Ref<UIImage> pngOrJpeg(const String& stem, bool needed) {
    const std::string base = stem.str();
    for (const char* ending : {".png", ".jpg"})
        if (Ref<UIImage> image = UIImage::nonCachedImageNamedIfAny(String(base + ending))) return image;
    if (needed) UIImage::reportMissing(String(base + ".png"), "UIImage");
    return nullptr;
}

}  // namespace

Ref<UIView> ProcessingView::view() {
    Ref<ProcessingView> made = make<ProcessingView>();
    made->init();
    return made;
}

void ProcessingView::init() {
    XibView::init();
    if (!dialogView_) return;
    if (!contentScaledUp()) ViewArrangement::setScaledSize(*dialogView_, dialogView_->frame().size);
    ViewArrangement::centerInSuperview(*dialogView_);
}

void ProcessingView::showWithAnimation(const String& name) {
    setHidden(false);
    if (!name.isEmpty()) {
        Ref<UIImage> background = pngOrJpeg(format("%@_animation_bg", name), false);
        if (background && backgroundImageView_) backgroundImageView_->setImage(background);
        Ref<Array> frames = Array::mutableArray();
        for (int i = 1; i <= kMaxFrames; ++i) {
            Ref<UIImage> frame = pngOrJpeg(format("%@_animation_%02d", name, i), i == 1);
            if (!frame) break;
            frames->addObject(Value(frame));
        }
        if (animationImageView_) {
            animationImageView_->setAnimationImages(frames);
            const long tag = animationImageView_->tag();
            animationImageView_->setAnimationDuration(tag != 0 ? tag / 100.0 : 0.1 * static_cast<double>(frames->count() + 1));
        }
        if (processingView_) processingView_->setHidden(true);
        if (animationView_) animationView_->setHidden(false);
        if (animationImageView_) animationImageView_->startAnimating();
    } else {
        if (processingView_) processingView_->setHidden(false);
        if (animationView_) animationView_->setHidden(true);
    }
    if (UIView* top = ViewUtilOverlays::topLevelView(); top && superview() == top) top->bringSubviewToFront(this);
    if (!subviews().empty()) AnimUtils::fadeIn(subviews().front().get());
}

void ProcessingView::hide() {
    setHidden(true);
    if (guideImageView_) guideImageView_->setImage(nullptr);
    if (backgroundImageView_) backgroundImageView_->setImage(UIImage::imageNamed("animation_dialog_backgr.png"));
    if (animationImageView_) {
        animationImageView_->stopAnimating();
        animationImageView_->setAnimationImages(nullptr);
    }
}
