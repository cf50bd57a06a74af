#pragma once
// Two scroll views that size their own content. The category tab strip lays its toolkit
// buttons out left to right with a fixed gap, fitting each titled button's nine-sliced
// background to its title up to a maximum width; it scrolls only when they do not fit,
// and some views show only while it scrolls. The flexible scroll view's content always
// covers its subviews. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIScrollView.h"

#define CATEGORY_TAB_SCROLL_VIEW_FIELDS(F)                                  \
    F(bool, scaleApplied, setScaleApplied)                                  \
    F(Ref<Array>, viewsShownWhenScrolling, setViewsShownWhenScrolling)      \
    F(int64_t, buttonGapWidth, setButtonGapWidth)                           \
    F(int64_t, buttonMaxWidth, setButtonMaxWidth)

class CategoryTabScrollView : public UIScrollView {
    DECLARE_MODEL(CategoryTabScrollView, UIScrollView, CATEGORY_TAB_SCROLL_VIEW_FIELDS)
public:
    static constexpr int64_t kDefaultButtonMaxWidth = 500;
    // Flexible width and right margin: a button grows to the right to fit its title.
    static constexpr unsigned kFitToTitleMask = FlexibleWidth | FlexibleRightMargin;

    using UIScrollView::UIScrollView;
    // The gap is the file's tag; the buttons are arranged once.
    bool initWithCoder(NibDecoder& coder) override;
    void awakeFromNib() override { setupAssociatedViews(); }

    void arrangeButtons();
    // The associated views show exactly while scrolling is enabled.
    void setupAssociatedViews();
};

#define Q7_UI_SCROLL_VIEW_FLEXIBLE_FIELDS(F)              \
    F(bool, contentSizeRefresh, setContentSizeRefresh)    \
    F(bool, contentSizeInitialized, setContentSizeInitialized)

class Q7UIScrollViewFlexible : public UIScrollView {
    DECLARE_MODEL(Q7UIScrollViewFlexible, UIScrollView, Q7_UI_SCROLL_VIEW_FLEXIBLE_FIELDS)
public:
    using UIScrollView::UIScrollView;

    void setNeedsDisplay() override;
    void setNeedsLayout() override;
    void layoutSubviews() override;
    void didAddSubview(UIView* subview) override;
    // (largest right edge, largest bottom edge) of the subviews, each at least 0.
    void setContentSizeAutomated();
};
