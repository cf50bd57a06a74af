#include "vannic/framework/UIToolkit/Q7ScalingView.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextView.h"
#include "vannic/framework/UIToolkit/ButtonVariants.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/XibView.h"

DEFINE_CLASS(Q7ScalingView)

namespace {

float configuredFactor() { return ConfigManager::instance().C_SCALING_FACTOR(); }

struct NibFrame {
    bool recorded = false;
    float x = 0, y = 0, width = 0, height = 0;
};

NibFrame nibFrameOf(const UIView* view) {
    NibFrame f;
    if (!view) return f;
    const Value w = view->associatedValue("width"), h = view->associatedValue("height");
    f.recorded = w.isNumber() && h.isNumber();
    f.x = view->associatedValue("x").floatValue();
    f.y = view->associatedValue("y").floatValue();
    f.width = w.floatValue();
    f.height = h.floatValue();
    return f;
}

// The size a view had when it was scaled up, kept on it.
constexpr const char* kScaledUpWidth = "scaledUpWidth";
constexpr const char* kScaledUpHeight = "scaledUpHeight";

Size scaledUpSize(const UIView& view) {
    return {view.associatedValue(kScaledUpWidth).doubleValue(), view.associatedValue(kScaledUpHeight).doubleValue()};
}

}  // namespace

bool Q7ScalingView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    complete_ = false;
    setAutoresizesSubviews(true);
    setupSubviewRecursively(this);
    return true;
}

void Q7ScalingView::setupSubviewRecursively(UIView* view) {
    if (!view || configuredFactor() <= 1) return;
    const Rect frame = view->frame();
    view->setAssociatedValue("x", Value(static_cast<float>(frame.origin.x)));
    view->setAssociatedValue("y", Value(static_cast<float>(frame.origin.y)));
    view->setAssociatedValue("width", Value(static_cast<float>(frame.size.width)));
    view->setAssociatedValue("height", Value(static_cast<float>(frame.size.height)));
    // By index: the subviews of a nib view do not change while they are walked.
    for (size_t i = 0; i < view->subviews().size(); ++i) setupSubviewRecursively(view->subviews()[i].get());
}

void Q7ScalingView::drawRect(const Rect&) {
    if (complete_) return;
    complete_ = true;
    Ref<Object> delegate = this->delegate();
    float factor = configuredFactor();
    if (delegate && respondsToSelector(delegate.get(), "scalingFactor")) factor = performSelector(delegate.get(), "scalingFactor").floatValue();
    scaleSubviewsWithView(this, factor);
    if (delegate && respondsToSelector(delegate.get(), "onQ7ScalingViewLayoutComplete")) performSelector(delegate.get(), "onQ7ScalingViewLayoutComplete");
}

void Q7ScalingView::scaleSubviewsWithView(UIView* view, float factor) {
    if (!view || configuredFactor() <= 1) return;
    if (dynamic_cast<UIButton*>(view) || dynamic_cast<UITextView*>(view)) return;
    if (auto* refusing = dynamic_cast<Q7ScalingViewProtocol*>(view); refusing && !refusing->shouldScaleSubviews()) return;
    const std::vector<Ref<UIView>> subviews = view->subviews();
    for (const Ref<UIView>& subview : subviews) {
        scaleView(subview.get(), factor);
        scaleSubviewsWithView(subview.get(), factor);
    }
}

void Q7ScalingView::scaleView(UIView* view, float factor) {
    if (!view) return;
    const Rect frame = view->frame();
    const float x = static_cast<float>(frame.origin.x), y = static_cast<float>(frame.origin.y);
    const float w = static_cast<float>(frame.size.width), h = static_cast<float>(frame.size.height);
    UIView* superview = view->superview();
    const float sw = superview ? static_cast<float>(superview->frame().size.width) : 0;
    const float sh = superview ? static_cast<float>(superview->frame().size.height) : 0;
    const NibFrame own = nibFrameOf(view), parent = nibFrameOf(superview);
    const unsigned mask = view->autoresizingMask();
    const float f = factor;
    const float r = sw - (x + w), b = sh - (y + h);

    const bool left = mask & FlexibleLeftMargin, right = mask & FlexibleRightMargin, top = mask & FlexibleTopMargin,
               bottom = mask & FlexibleBottomMargin;
    float width, candidateX;
    if ((mask & FlexibleWidth) && !left && !right) {
        width = w - (f - 1) * x - (f - 1) * r;
        candidateX = f * x;
    } else if (mask & FlexibleWidth) {
        width = sw;
        candidateX = x;
    } else {
        width = f * w;
        candidateX = x;
    }
    float height, candidateY;
    if ((mask & FlexibleHeight) && !top && !bottom) {
        height = h - (f - 1) * y - (f - 1) * b;
        candidateY = f * y;
    } else if (mask & FlexibleHeight) {
        height = sh;
        candidateY = y;
    } else {
        height = f * h;
        candidateY = y;
    }
    float newX = candidateX, newY = candidateY;
    if (right && !left) {
        newX = f * x;
    } else if (left && !right) {
        newX = sw - f * r - width;
    } else if (left && right) {
        const float ratio = parent.recorded && parent.width != 0 ? (own.x + own.width / 2) / parent.width : 0;
        newX = sw * ratio - width / 2;
    }
    if (bottom && !top) {
        newY = f * y;
    } else if (top && !bottom) {
        newY = sh - f * b - height;
    } else if (top && bottom) {
        const float ratio = parent.recorded && parent.height != 0 ? (own.y + own.height / 2) / parent.height : 0;
        newY = sh * ratio - height / 2;
    }
    view->setFrame(makeRect(std::trunc(newX), std::trunc(newY), std::trunc(width), std::trunc(height)));

    if (auto* label = dynamic_cast<Q7Label*>(view)) label->forceScaleFont();
    if (auto* button = dynamic_cast<Q7Button*>(view)) {
        button->forceScaleFont();
        if (dynamic_cast<Q7SlicedButton*>(view)) button->resizeFixBackgroundStates();
    }
}

void Q7ScalingView::scaleFrameForSubviewsOfView(UIView* view) {
    if (!view) return;
    const std::vector<Ref<UIView>> subviews = view->subviews();
    for (const Ref<UIView>& subview : subviews) {
        if (isScaledUp(*subview)) {
            // Code that gave it a phone size after it scaled up gets that size scaled with the
            // page; its content keeps its scaling.
            if (subview->frame().size != scaledUpSize(*subview)) {
                ViewArrangement::setScaledFrame(*subview, subview->frame());
                markScaledUp(*subview);
            } else {
                ViewArrangement::setScaledOrigin(*subview, subview->frame().origin);
            }
            continue;
        }
        // A view from a file placed in another file sizes its content with itself: the walk
        // goes on inside the content, which its own resizing leaves at the file's layout.
        if (auto* placed = dynamic_cast<XibView*>(subview.get()); placed && placed->loadedView()) {
            UIView& content = *placed->loadedView();
            const bool resizes = content.autoresizesSubviews();
            content.setAutoresizesSubviews(false);
            ViewArrangement::setScaledFrame(*subview, subview->frame());
            content.setAutoresizesSubviews(resizes);
            scaleFrameForSubviewsOfView(&content);
            continue;
        }
        ViewArrangement::setScaledFrame(*subview, subview->frame());
        if (!subview->subviews().empty()) scaleFrameForSubviewsOfView(subview.get());
    }
}

namespace {
bool holdsScalingView(const UIView& view) {
    for (const Ref<UIView>& sub : view.subviews())
        if (dynamic_cast<const Q7ScalingView*>(sub.get()) || holdsScalingView(*sub)) return true;
    return false;
}

void scaleFont(UILabel& label, double factor) {
    if (label.font()) label.setFont(label.font()->fontWithSize(label.font()->pointSize() * factor));
}

// The toolkit's labels and buttons scale their own fonts and insets, at load when their
// masks stretch them; the platform's take the factor here. A button's title is its own, and
// its picture grows with it.
void scaleTexts(UIView& view, double factor) {
    const bool stretched = view.autoresizingMask() & (UIView::FlexibleWidth | UIView::FlexibleHeight);
    if (auto* q7 = dynamic_cast<Q7Button*>(&view)) {
        if (!stretched) q7->forceScaleFont();
        q7->setImageScale(factor);
        return;
    }
    if (auto* button = dynamic_cast<UIButton*>(&view)) {
        if (UILabel* title = button->titleLabel()) scaleFont(*title, factor);
        const EdgeInsets in = button->imageEdgeInsets();
        button->setImageEdgeInsets({in.top * factor, in.left * factor, in.bottom * factor, in.right * factor});
        button->setImageScale(factor);
        return;
    }
    if (auto* q7Label = dynamic_cast<Q7Label*>(&view)) {
        if (!stretched) q7Label->forceScaleFont();
    } else if (auto* label = dynamic_cast<UILabel*>(&view)) {
        scaleFont(*label, factor);
    }
    for (const Ref<UIView>& sub : view.subviews())
        if (!Q7ScalingView::isScaledUp(*sub)) scaleTexts(*sub, factor);
}

}  // namespace

void Q7ScalingView::markScaledUp(UIView& view) {
    view.setAssociatedValue(kScaledUpWidth, Value(view.frame().size.width));
    view.setAssociatedValue(kScaledUpHeight, Value(view.frame().size.height));
}

bool Q7ScalingView::isScaledUp(const UIView& view) { return view.associatedValue(kScaledUpWidth).isNumber(); }

void Q7ScalingView::scaleUpLayout(UIView& view) {
    if (isScaledUp(view)) return;
    const float factor = configuredFactor();
    const bool resizes = view.autoresizesSubviews();
    view.setAutoresizesSubviews(false);
    ViewArrangement::setScaledSize(view, view.frame().size);
    if (!holdsScalingView(view)) {
        scaleFrameForSubviewsOfView(&view);
        scaleTexts(view, factor);
    }
    view.setAutoresizesSubviews(resizes);
    markScaledUp(view);
}

bool Q7ScalingView::scaleUpPhoneLayoutForTablet(UIView& view) {
    // The widest phone layout; a file wider than that is laid out for a tablet.
    constexpr double kWidestPhoneLayout = 568;
    if (!ViewUtil::isTablet() || configuredFactor() <= 1 || view.bounds().size.width > kWidestPhoneLayout) return false;
    scaleUpLayout(view);
    return true;
}
