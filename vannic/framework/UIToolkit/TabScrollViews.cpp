#include "vannic/framework/UIToolkit/TabScrollViews.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

BEGIN_METHODS(CategoryTabScrollView)
    METHOD("arrangeButtons", &CategoryTabScrollView::arrangeButtons)
    METHOD("setupAssociatedViews", &CategoryTabScrollView::setupAssociatedViews)
END_METHODS

BEGIN_METHODS(Q7UIScrollViewFlexible)
    METHOD("setContentSizeAutomated", &Q7UIScrollViewFlexible::setContentSizeAutomated)
END_METHODS

// ---- tab strip ----

bool CategoryTabScrollView::initWithCoder(NibDecoder& coder) {
    if (!UIScrollView::initWithCoder(coder)) return false;
    buttonGapWidth_ = tag();
    buttonMaxWidth_ = kDefaultButtonMaxWidth;
    arrangeButtons();
    return true;
}

void CategoryTabScrollView::arrangeButtons() {
    const double s = scaleApplied_ ? 1.0 : ConfigManager::instance().C_SCALING_FACTOR();
    float x = 0;
    bool placed = false;
    const std::vector<Ref<UIView>> views = subviews();
    for (const Ref<UIView>& view : views) {
        auto* button = dynamic_cast<Q7Button*>(view.get());
        if (!button) continue;
        if (!placed) x = static_cast<float>(button->frame().origin.x);
        placed = true;
        Rect f = button->frame();
        button->setFrame({f.origin, {f.size.width * s, f.size.height}});
        if (!button->titleLabel()->text().isEmpty())
            button->setDefault9SlicedCapInsets(kFitToTitleMask, {s * static_cast<double>(buttonMaxWidth_), f.size.height}, nullptr);
        f = button->frame();
        button->setFrame(makeRect(x, f.origin.y, s > 0 ? f.size.width / s : f.size.width, f.size.height));
        x = x + static_cast<float>(buttonGapWidth_) + static_cast<float>(button->frame().size.width);
    }
    const double length = static_cast<double>(x) - static_cast<double>(buttonGapWidth_);
    if (placed && length > frame().size.width) {
        setContentSize({s * length, frame().size.height});
        setScrollEnabled(true);
    } else {
        setScrollEnabled(false);
    }
}

void CategoryTabScrollView::setupAssociatedViews() {
    if (!viewsShownWhenScrolling_) return;
    for (size_t i = 0; i < viewsShownWhenScrolling_->count(); ++i)
        if (auto* view = viewsShownWhenScrolling_->objectAtIndex(i).ptr<UIView>()) view->setHidden(!isScrollEnabled());
}

// ---- flexible scroll view ----

void Q7UIScrollViewFlexible::setNeedsDisplay() {
    contentSizeRefresh_ = true;
    UIScrollView::setNeedsDisplay();
}

void Q7UIScrollViewFlexible::setNeedsLayout() {
    contentSizeRefresh_ = true;
    UIScrollView::setNeedsLayout();
}

void Q7UIScrollViewFlexible::layoutSubviews() {
    if (!contentSizeInitialized_) {
        contentSizeInitialized_ = true;
        contentSizeRefresh_ = true;
    }
    if (contentSizeRefresh_) {
        contentSizeRefresh_ = false;
        setContentSizeAutomated();
    }
    UIScrollView::layoutSubviews();
}

void Q7UIScrollViewFlexible::didAddSubview(UIView* subview) {
    if (contentSizeInitialized_) setContentSizeAutomated();
    UIScrollView::didAddSubview(subview);
}

void Q7UIScrollViewFlexible::setContentSizeAutomated() {
    Size size{0, 0};
    for (const Ref<UIView>& view : subviews()) {
        const Rect f = view->frame();
        size.width = std::max(size.width, f.origin.x + f.size.width);
        size.height = std::max(size.height, f.origin.y + f.size.height);
    }
    // Setting the same size again would ask for another layout pass, and so on for ever.
    if (size != contentSize()) setContentSize(size);
}
