#include "base/platform/device/RectOperations.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The platform's infinite rectangle: the largest double as size, centred on the origin.
constexpr double kInfiniteSize = std::numeric_limits<double>::max();
constexpr double kInfiniteOrigin = -kInfiniteSize / 2;
}  // namespace

Rect rectNull() { return makeRect(kInfinity, kInfinity, 0, 0); }

Rect rectInfinite() { return makeRect(kInfiniteOrigin, kInfiniteOrigin, kInfiniteSize, kInfiniteSize); }

bool rectIsNull(const Rect& r) { return std::isinf(r.origin.x) || std::isinf(r.origin.y); }

bool rectIsInfinite(const Rect& r) {
    return r.origin.x == kInfiniteOrigin && r.origin.y == kInfiniteOrigin && r.size.width == kInfiniteSize &&
           r.size.height == kInfiniteSize;
}

bool rectIsEmpty(const Rect& r) { return rectIsNull(r) || r.size.width == 0 || r.size.height == 0; }

Rect rectStandardize(const Rect& r) {
    if (r.size.width >= 0 && r.size.height >= 0) return r;
    if (rectIsNull(r)) return r;
    Rect s = r;
    if (s.size.width < 0) {
        s.origin.x += s.size.width;
        s.size.width = -s.size.width;
    }
    if (s.size.height < 0) {
        s.origin.y += s.size.height;
        s.size.height = -s.size.height;
    }
    return s;
}

double rectMinX(const Rect& r) { return rectStandardize(r).origin.x; }
double rectMinY(const Rect& r) { return rectStandardize(r).origin.y; }
double rectMaxX(const Rect& r) {
    const Rect s = rectStandardize(r);
    return s.origin.x + s.size.width;
}
double rectMaxY(const Rect& r) {
    const Rect s = rectStandardize(r);
    return s.origin.y + s.size.height;
}

Rect rectIntersection(const Rect& a, const Rect& b) {
    if (rectIsNull(a) || rectIsNull(b)) return rectNull();
    if (rectIsInfinite(a)) return rectStandardize(b);
    if (rectIsInfinite(b)) return rectStandardize(a);
    const Rect s = rectStandardize(a);
    const Rect t = rectStandardize(b);
    const double x0 = std::max(s.origin.x, t.origin.x);
    const double y0 = std::max(s.origin.y, t.origin.y);
    const double x1 = std::min(s.origin.x + s.size.width, t.origin.x + t.size.width);
    const double y1 = std::min(s.origin.y + s.size.height, t.origin.y + t.size.height);
    if (x1 < x0 || y1 < y0) return rectNull();
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

bool rectIntersectsRect(const Rect& a, const Rect& b) { return !rectIsEmpty(rectIntersection(a, b)); }

bool rectContainsRect(const Rect& a, const Rect& b) {
    if (rectIsNull(a) || rectIsNull(b)) return false;
    if (rectIsInfinite(a)) return true;
    const Rect s = rectStandardize(a);
    const Rect t = rectStandardize(b);
    return t.origin.x >= s.origin.x && t.origin.y >= s.origin.y &&
           t.origin.x + t.size.width <= s.origin.x + s.size.width &&
           t.origin.y + t.size.height <= s.origin.y + s.size.height;
}

bool rectContainsPoint(const Rect& r, const Point& p) {
    if (rectIsNull(r)) return false;
    const Rect s = rectStandardize(r);
    return p.x >= s.origin.x && p.x < s.origin.x + s.size.width && p.y >= s.origin.y &&
           p.y < s.origin.y + s.size.height;
}

bool rectEqualToRect(const Rect& a, const Rect& b) {
    if (rectIsNull(a) || rectIsNull(b)) return rectIsNull(a) && rectIsNull(b);
    const Rect s = rectStandardize(a);
    const Rect t = rectStandardize(b);
    return s.origin.x == t.origin.x && s.origin.y == t.origin.y && s.size.width == t.size.width &&
           s.size.height == t.size.height;
}
