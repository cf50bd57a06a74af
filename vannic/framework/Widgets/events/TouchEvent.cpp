#include "vannic/framework/Widgets/events/TouchEvent.h"

#include <cmath>
#include <optional>

namespace Events {

namespace {

using Views::Point;
using Views::View;

// Never torn down: a view still touched at exit is simply kept.
Ref<View>& touched() {
    static auto* view = new Ref<View>();
    return *view;
}

Point absolutePosition(const Drawing::Layer* layer) {
    Point sum;
    for (; layer; layer = layer->superlayer()) {
        sum.x += layer->position.x;
        sum.y += layer->position.y;
    }
    return sum;
}

std::optional<int> truncatedCoordinate(double value) {
    if (!std::isfinite(value) || value >= 2147483647.0 || value <= -2147483648.0) return std::nullopt;
    return static_cast<int>(value);
}

// The point in the child's own coordinates, undoing its layer's position and the scale and
// translation of its transform about its pivot; none when the layer is scaled to nothing.
std::optional<Point> intoChild(const Drawing::Layer& layer, const Point& p) {
    const double x = p.x - layer.position.x;
    const double y = p.y - layer.position.y;
    const double px = layer.size.width * (layer.anchor.x / 100.0 + 0.5);
    const double py = layer.size.height * (layer.anchor.y / 100.0 + 0.5);
    const float* m = layer.transform.data;  // row by row
    const double sx = std::copysign(std::sqrt(double(m[0]) * m[0] + double(m[4]) * m[4]), m[0]);
    const double sy = std::copysign(std::sqrt(double(m[1]) * m[1] + double(m[5]) * m[5]), m[5]);
    if (sx == 0 || sy == 0) return std::nullopt;
    const std::optional<int> lx = truncatedCoordinate(px + (x - m[12] - px) / sx);
    const std::optional<int> ly = truncatedCoordinate(py + (y - m[13] - py) / sy);
    if (!lx || !ly) return std::nullopt;
    return Point{*lx, *ly};
}

}  // namespace

View* TouchEvent::touchedView() { return touched().get(); }

View* TouchEvent::hitTest(View* view, const Point& point) {
    const auto& subviews = view->subviews();
    for (size_t i = subviews.size(); i-- > 0;) {
        View* child = subviews[i].get();
        const Drawing::Layer* layer = child->layer();
        const std::optional<Point> local = intoChild(*layer, point);
        if (!local || !child->containsPoint(*local) || !layer->visible) continue;
        if (child->isScrollable(*this, point)) return child;
        if (child->enabled) {
            View* found = hitTest(child, *local);
            if (found->eventsEnabled) return found;
        } else if (child->eventsEnabled) {
            // A disabled view that takes events blocks what is behind it and hands the touch
            // to its parent.
            return view;
        }
    }
    return view;
}

View* TouchEvent::dispatch(View* root) {
    if (member == &View::onHitTest) {
        View* found = hitTest(root, point);
        return found == root ? nullptr : found;
    }
    if (member == &View::touchBegan) {
        View* found = hitTest(root, point);
        touched() = found == root ? nullptr : found;
    }
    const Ref<View> target = touched();
    if (!target || target.get() == root) {
        touched() = nullptr;
        return nullptr;
    }
    const Point rootAt = absolutePosition(root->layer());
    const Point targetAt = absolutePosition(target->layer());
    TouchEvent local(member, {point.x + rootAt.x - targetAt.x, point.y + rootAt.y - targetAt.y}, extra);
    target->handleTouch(local);
    if (member == &View::touchEnded || member == &View::touchCancelled) touched() = nullptr;
    return target.get();
}

}  // namespace Events
