#include "vannic/framework/UIToolkit/AnimatedTextViews.h"

#include <algorithm>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(AnimatedTextLabelView)
    METHOD("deflateAfterInflation:finished:context:", &AnimatedTextLabelView::deflateAfterInflation)
    METHOD("floatUpAfterBounce:finished:context:", &AnimatedTextLabelView::floatUpAfterBounce)
    METHOD("cleanupAfterAnimation:finished:context:", &AnimatedTextLabelView::cleanupAfterAnimation)
    METHOD("animate", &AnimatedTextLabelView::animate)
END_METHODS

DEFINE_CLASS(AnimatedTextLargeLabelView)
DEFINE_CLASS(AnimatedRewardItemView)

namespace {
enum : long { kCurveEaseIn = 1, kCurveLinear = 3 };
}

// ---- AnimatedTextLabelView ----

void AnimatedTextLabelView::init() {
    XibView::init();
    initialize();
}

void AnimatedTextLabelView::initialize() { setAlpha(1); }

void AnimatedTextLabelView::setupWithText(const String& text, UIColor* color, const Point& screenPoint, int edgeSpace) {
    if (text.isEmpty()) {
        if (textOnlyLabel_) textOnlyLabel_->setText("");
        return;
    }
    initialize();
    if (textOnlyLabel_) {
        textOnlyLabel_->setText(text);
        textOnlyLabel_->setTextColor(Ref<UIColor>(color));
    }
    adjustFrameWithScreenPoint(screenPoint, edgeSpace);
}

void AnimatedTextLabelView::adjustFrameWithScreenPoint(const Point& screenPoint, int edgeSpace) {
    const Size size = frame().size;
    const double e = edgeSpace;
    const double screenWidth = ScreenMetrics::orientedWidth();
    double left = screenPoint.x - size.width / 2;
    if (left + size.width > screenWidth + e) left = screenWidth + e - size.width;
    if (left < -e) left = -e;
    setFrame(makeRect(left, screenPoint.y - size.height / 2, size.width, size.height));
}

void AnimatedTextLabelView::animate() {
    setTransform(AffineTransform::makeScale(0.5, 0.5));
    setAlpha(0);
    UIView::beginAnimations(String(), Value());
    UIView::setAnimationDuration(0.35);
    UIView::setAnimationCurve(kCurveEaseIn);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("deflateAfterInflation:finished:context:");
    setTransform(AffineTransform::makeScale(1.2, 1.2));
    setAlpha(1);
    UIView::commitAnimations();
}

void AnimatedTextLabelView::deflateAfterInflation(const String&, bool, const Value&) {
    UIView::beginAnimations(String(), Value());
    UIView::setAnimationDuration(0.15);
    UIView::setAnimationCurve(kCurveEaseIn);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("floatUpAfterBounce:finished:context:");
    setTransform(AffineTransform::identity());
    UIView::commitAnimations();
}

void AnimatedTextLabelView::floatUpAfterBounce(const String&, bool, const Value&) {
    UIView::beginAnimations(String(), Value());
    UIView::setAnimationDuration(0.75);
    UIView::setAnimationCurve(kCurveLinear);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("cleanupAfterAnimation:finished:context:");
    const Point c = center();
    setCenter({c.x, c.y - 50});
    setAlpha(0);
    UIView::commitAnimations();
}

void AnimatedTextLabelView::cleanupAfterAnimation(const String&, bool, const Value&) {
    // The superview may hold the last reference.
    const Ref<AnimatedTextLabelView> keep(this);
    removeFromSuperview();
}

// ---- AnimatedRewardItemView ----

Ref<AnimatedRewardItemView> AnimatedRewardItemView::showViewWithItem(ItemBase* item, int quantity) {
    Ref<AnimatedRewardItemView> view = make<AnimatedRewardItemView>();
    view->initWithItem(item, quantity);
    return view;
}

void AnimatedRewardItemView::initWithItem(ItemBase* item, int quantity) {
    init();
    setupWithRewardItem(item, quantity);
}

void AnimatedRewardItemView::setupWithRewardItem(ItemBase* item, int quantity) {
    if (rewardItemImageView_ && item)
        rewardItemImageView_->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(item->imagePath()));
    if (quantityLabel_) quantityLabel_->setText(format("x%d", quantity));
}

void AnimatedRewardItemView::setFrame(const Rect& frame) {
    XibView::setFrame(frame);
    if (quantityLabel_) sizeLabel(quantityLabel_.get(), quantityLabel_->frame());
}

void AnimatedRewardItemView::sizeLabel(UILabel* label, const Rect& rect) {
    if (!label) return;
    label->setFrame(rect);
    const Ref<UIFont> font = label->font() ? label->font() : UIFont::systemFontOfSize(17);
    const int found = binarySearchForFontSizeForText(label->text(), kMinFontSize, kMaxFontSize, rect.size, font->fontName());
    // Nothing fits: the smallest size rather than none.
    label->setFont(font->fontWithSize(std::max(found - 1, kMinFontSize)));
}

int AnimatedRewardItemView::binarySearchForFontSizeForText(const String& text, int minFontSize, int maxFontSize, const Size& size,
                                                           const String& fontName) {
    if (maxFontSize < minFontSize) return 0;
    while (true) {
        // Every size below minFontSize fits: an emptied range answers the first that does not.
        if (maxFontSize < minFontSize) return minFontSize;
        if (maxFontSize == minFontSize) return maxFontSize;
        const int mid = (minFontSize + maxFontSize) / 2;
        const Ref<UIFont> font = UIFont::fontWithName(fontName, mid);
        const Size measured = textSize(text, font.get(), Size{size.width, 3.4028234663852886e38}, UILabel::LineBreakByCharWrapping);
        const double lineHeight = textSize(" ", font.get()).height;
        const bool fits = lineHeight <= size.height && measured.height <= size.height && measured.width <= size.width &&
                          measured.height <= lineHeight;
        if (fits) minFontSize = mid + 1;
        else maxFontSize = mid - 1;
    }
}
