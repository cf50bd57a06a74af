#include "base/platform/ui/UIImageView.h"

#include <cmath>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"

BEGIN_METHODS(UIImageView)
    METHOD("setImage:", &UIImageView::setImage)
    METHOD("setHighlightedImage:", &UIImageView::setHighlightedImage)
    METHOD("setHighlighted:", &UIImageView::setHighlighted)
    METHOD("setAnimationImages:", &UIImageView::setAnimationImages)
    METHOD("setAnimationDuration:", &UIImageView::setAnimationDuration)
    METHOD("setAnimationRepeatCount:", &UIImageView::setAnimationRepeatCount)
    METHOD("startAnimating", &UIImageView::startAnimating)
    METHOD("stopAnimating", &UIImageView::stopAnimating)
END_METHODS

UIImageView::UIImageView() { setUserInteractionEnabled(false); }

UIImageView::UIImageView(const Rect& frame) : UIView(frame) { setUserInteractionEnabled(false); }

UIImageView::UIImageView(const Ref<UIImage>& image) : UIView(Rect{{}, image ? image->size() : Size{}}), image_(image) {
    setUserInteractionEnabled(false);
}

UIImageView::~UIImageView() = default;

void UIImageView::setImage(const Ref<UIImage>& image) {
    image_ = image;
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(const Ref<UIImage>& image) {
    highlightedImage_ = image;
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UIImageView::setAnimationImages(const Ref<Array>& images) {
    animationImages_ = images ? images->copy() : Ref<Array>();
    if (!animationImages_ || animationImages_->isEmpty()) animating_ = false;
}

double UIImageView::passDuration() const {
    const size_t n = animationImages_ ? animationImages_->count() : 0;
    return animationDuration_ > 0 ? animationDuration_ : static_cast<double>(n) / 30.0;
}

void UIImageView::startAnimating() {
    if (!animationImages_ || animationImages_->isEmpty()) return;
    animating_ = true;
    animationStart_ = Clock::current()->now();
}

void UIImageView::stopAnimating() { animating_ = false; }

bool UIImageView::isAnimating() const {
    if (!animating_) return false;
    if (animationRepeatCount_ <= 0) return true;
    return Clock::current()->now() - animationStart_ < passDuration() * static_cast<double>(animationRepeatCount_);
}

Ref<UIImage> UIImageView::displayedImage() const {
    if (isAnimating()) {
        const size_t n = animationImages_->count();
        const double elapsed = Clock::current()->now() - animationStart_;
        const double perImage = passDuration() / static_cast<double>(n);
        const auto step = perImage > 0 ? static_cast<long long>(std::floor(elapsed / perImage)) : 0;
        const auto index = static_cast<size_t>(step < 0 ? 0 : step % static_cast<long long>(n));
        if (Ref<UIImage> frame = (*animationImages_)[index].as<UIImage>()) return frame;
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size UIImageView::sizeThatFits(const Size& size) const { return image_ ? image_->size() : Size{}; }

bool UIImageView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    if (!coder.containsValueForKey("userInteractionEnabled")) setUserInteractionEnabled(false);
    if (coder.containsValueForKey("image")) setImage(coder.decodeObjectOfClass<UIImage>("image"));
    if (coder.containsValueForKey("highlightedImage")) setHighlightedImage(coder.decodeObjectOfClass<UIImage>("highlightedImage"));
    if (coder.containsValueForKey("highlighted")) setHighlighted(coder.decodeBool("highlighted"));
    if (coder.containsValueForKey("animationImages")) setAnimationImages(coder.decodeObjectOfClass<Array>("animationImages"));
    if (coder.containsValueForKey("animationDuration")) setAnimationDuration(coder.decodeDouble("animationDuration"));
    if (coder.containsValueForKey("animationRepeatCount"))
        setAnimationRepeatCount(static_cast<long>(coder.decodeInteger("animationRepeatCount")));
    return true;
}

void UIImageView::describeForDump(std::string& out) const {
    if (image_) out += format(" image=\"%@\"", image_->name()).str();
}
