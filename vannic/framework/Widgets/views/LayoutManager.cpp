#include "vannic/framework/Widgets/views/LayoutManager.h"

#include <algorithm>
#include <cmath>

namespace Views {

namespace {

int scaled(int units, float s) { return static_cast<int>(static_cast<float>(units) * s); }

// Single precision, halves away from zero.
int nearest(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

LayoutManager* LayoutManager::defaultInstance() {
    static LayoutManager* const instance = Core::makeDefaultInstance<LayoutManager>();
    return instance;
}

Placement LayoutManager::measure(View* subview, const Rect& area) {
    const float s = scalingFactor();
    const Margin& m = subview->margin;
    return place(subview, area, {scaled(m.left, s), scaled(m.top, s), scaled(m.right, s), scaled(m.bottom, s)},
                 {scaled(subview->size.width, s), scaled(subview->size.height, s)});
}

Placement LayoutManager::place(View* subview, const Rect& area, const Margin& m, const Size& size) {
    const int align = subview->align & 15;
    Placement p;
    if (subview->size.width == kFillParent) {
        p.position.x = m.left;
        p.size.width = area.width - m.left - m.right;
    } else {
        p.size.width = size.width;
        if (align & 1) p.position.x = m.left;
        else if (align & 4) p.position.x = area.width - size.width - m.right;
        else p.position.x = nearest(static_cast<float>(m.left) + static_cast<float>(area.width - size.width) * 0.5f - static_cast<float>(m.right));
    }
    if (subview->size.height == kFillParent) {
        p.position.y = m.top;
        p.size.height = area.height - m.top - m.bottom;
    } else {
        p.size.height = size.height;
        if (align & 2) p.position.y = m.top;
        else if (align & 8) p.position.y = area.height - size.height - m.bottom;
        else p.position.y = nearest(static_cast<float>(area.height - size.height) * 0.5f + static_cast<float>(m.top) - static_cast<float>(m.bottom));
    }
    return p;
}

void LayoutManager::apply(View* subview, const Placement& placement) {
    // A view without a layer of its own has nothing to place; the shared default layer
    // keeps its empty rectangle.
    if (Drawing::Layer* layer = subview->ownLayer()) {
        layer->position = placement.position;
        layer->size = placement.size;
        layer->dirty = true;
    }
    subview->setNeedsLayout(false);
}

void LayoutManager::fitToContent(View* view, int contentWidth, int contentHeight) {
    Drawing::Layer* layer = view->ownLayer();
    View* parent = view->superview();
    // A root has no parent to be placed in; roots are given fixed sizes.
    if (!layer || !parent) return;
    if (layer->size == Size{contentWidth, contentHeight}) return;
    const Size& bounds = parent->layer()->size;
    const Placement p = view->layoutManager()->place(view, {0, 0, bounds.width, bounds.height}, view->margin, {contentWidth, contentHeight});
    layer->position = p.position;
    layer->size = p.size;
    layer->dirty = true;
}

void LayoutManager::layout(View* view) {
    const bool fitWidth = view->size.width == kFitContent;
    const bool fitHeight = view->size.height == kFitContent;
    // Most views are leaves of a fixed size: there is nothing to place and nothing to fit.
    if (!fitWidth && !fitHeight && view->subviews().empty()) return;
    const Size area = view->layer()->size;
    int cw = fitWidth ? 0 : area.width;
    int ch = fitHeight ? 0 : area.height;
    const auto& subviews = view->subviews();
    for (size_t i = 0; i < subviews.size(); ++i) {
        View* s = subviews[i].get();
        if (s->needsLayout()) apply(s, measure(s, {0, 0, area.width, area.height}));
        const Drawing::Layer* l = s->layer();
        if (fitWidth) cw = std::max(cw, l->position.x + l->size.width);
        if (fitHeight) ch = std::max(ch, l->position.y + l->size.height);
        s->layoutSubviews();
    }
    fitToContent(view, cw, ch);
}

Placement StackLayoutManager::measure(View* subview, const Rect& area) {
    Placement p = LayoutManager::measure(subview, area);
    const float s = scalingFactor();
    if (direction == Direction::Horizontal) {
        if (p.size.width == kFillParent) p.size.width = scaled(cellExtent, s);
        p.position.x += area.x;
    } else {
        if (p.size.height == kFillParent) p.size.height = scaled(cellExtent, s);
        p.position.y += area.y;
    }
    return p;
}

void StackLayoutManager::layout(View* view) {
    const Size area = view->layer()->size;
    const bool fitWidth = view->size.width == kFitContent;
    const bool fitHeight = view->size.height == kFitContent;
    int cw = fitWidth ? 0 : area.width;
    int ch = fitHeight ? 0 : area.height;
    const float s = scalingFactor();
    const int sx = static_cast<int>(static_cast<float>(startX) * s);
    const int sy = static_cast<int>(static_cast<float>(startY) * s);
    Rect cursor{sx, sy, area.width, area.height};
    const auto& subviews = view->subviews();
    for (size_t i = 0; i < subviews.size(); ++i) {
        View* child = subviews[i].get();
        const Drawing::Layer* l = child->layer();
        if (!l->visible) continue;
        if (child->needsLayout()) apply(child, measure(child, cursor));
        const int right = l->position.x + l->size.width;
        const int bottom = l->position.y + l->size.height;
        if (direction == Direction::Horizontal) cursor = {right + spacing, sy + spacing, area.width - right, area.height};
        else cursor = {sx + spacing, bottom + spacing, area.width, area.height - bottom};
        if (fitWidth) cw = std::max(cw, right);
        if (fitHeight) ch = std::max(ch, bottom);
        child->layoutSubviews();
    }
    fitToContent(view, cw, ch);
}

}  // namespace Views
