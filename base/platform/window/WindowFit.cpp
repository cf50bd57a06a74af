#include "base/platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace {
bool hasArea(Size s) { return std::isfinite(s.width) && std::isfinite(s.height) && s.width > 0 && s.height > 0; }
}  // namespace

WindowFit::PixelRect WindowFit::frameInDrawable() const {
    if (!hasArea(frame) || !hasArea(drawable)) return {};
    const double k = std::min(drawable.width / frame.width, drawable.height / frame.height);
    const int dw = static_cast<int>(std::lround(drawable.width)), dh = static_cast<int>(std::lround(drawable.height));
    // Whole pixels, so the picture and the mapping of places agree; the side that fits is exact.
    const int w = std::clamp(static_cast<int>(std::lround(frame.width * k)), 1, std::max(dw, 1));
    const int h = std::clamp(static_cast<int>(std::lround(frame.height * k)), 1, std::max(dh, 1));
    return {(dw - w) / 2, (dh - h) / 2, w, h};
}

std::optional<Point> WindowFit::unclamped(Point place) const {
    const PixelRect r = frameInDrawable();
    if (r.width <= 0 || !hasArea(window) || !std::isfinite(place.x) || !std::isfinite(place.y)) return std::nullopt;
    const double px = place.x * drawable.width / window.width, py = place.y * drawable.height / window.height;
    return Point{(px - r.x) * frame.width / r.width, (py - r.y) * frame.height / r.height};
}

std::optional<Point> WindowFit::toFrame(Point place) const {
    const std::optional<Point> p = unclamped(place);
    if (!p || p->x < 0 || p->y < 0 || p->x >= frame.width || p->y >= frame.height) return std::nullopt;
    return p;
}

Point WindowFit::toFrameClamped(Point place) const {
    const std::optional<Point> p = unclamped(place);
    if (!p) return {};
    return {std::clamp(p->x, 0.0, frame.width), std::clamp(p->y, 0.0, frame.height)};
}
