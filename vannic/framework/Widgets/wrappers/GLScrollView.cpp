#include "vannic/framework/Widgets/wrappers/GLScrollView.h"

#include <cmath>

#include "vannic/framework/Widgets/views/LayoutManager.h"

DEFINE_CLASS(GLScrollView)

Views::View* GLScrollView::createHandleView() {
    return Core::create<Widgets::ScrollView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
}

void GLScrollView::setContentOffset(const Point& offset) {
    Widgets::ScrollView* scroll = scrollView();
    Drawing::Layer* content = scroll ? scroll->contentView->ownLayer() : nullptr;
    if (!content) return;
    const float s = Views::scalingFactor();
    // Whole layout units first, then pixels.
    const float tx = static_cast<float>(static_cast<int>(offset.x));
    const float ty = static_cast<float>(static_cast<int>(offset.y));
    content->position = {static_cast<int>(std::lroundf(tx * s)), static_cast<int>(std::lroundf(ty * s))};
    content->dirty = true;
}

Point GLScrollView::contentOffset() const {
    Widgets::ScrollView* scroll = scrollView();
    if (!scroll) return {};
    const Drawing::IntPoint at = scroll->contentView->layer()->position;
    const float s = Views::scalingFactor();
    return {double(std::lroundf(static_cast<float>(at.x) / s)), double(std::lroundf(static_cast<float>(at.y) / s))};
}

void GLScrollView::setLayoutType(int layoutType) {
    Widgets::ScrollView* scroll = scrollView();
    if (!scroll || layoutType == layoutType_) return;
    layoutType_ = layoutType;
    using Direction = Views::StackLayoutManager::Direction;
    // The content view is the manager's one owner.
    Core::AutoreleaseScope scope;
    Views::LayoutManager* manager = nullptr;
    if (layoutType == kLayoutVertical) manager = Core::create<Views::StackLayoutManager>(Direction::Vertical);
    else if (layoutType == kLayoutHorizontal) manager = Core::create<Views::StackLayoutManager>(Direction::Horizontal);
    else manager = Core::create<Views::LayoutManager>();
    scroll->setContentLayoutManager(manager);
}

void GLScrollView::setCanScrollHorizontally(bool can) {
    if (Widgets::ScrollView* scroll = scrollView()) scroll->setCanScrollHorizontally(can);
}

void GLScrollView::setCanScrollVertically(bool can) {
    if (Widgets::ScrollView* scroll = scrollView()) scroll->setCanScrollVertically(can);
}
