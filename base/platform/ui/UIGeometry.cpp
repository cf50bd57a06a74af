#include "base/platform/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Format.h"

AffineTransform AffineTransform::makeRotation(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + b * o.c,       a * o.b + b * o.d,       c * o.a + d * o.c,
            c * o.b + d * o.d,       tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect rectUnion(const Rect& r1, const Rect& r2) {
    if (rectIsEmpty(r1)) return r2;
    if (rectIsEmpty(r2)) return r1;
    const double x0 = std::min(rectMinX(r1), rectMinX(r2)), y0 = std::min(rectMinY(r1), rectMinY(r2));
    const double x1 = std::max(rectMaxX(r1), rectMaxX(r2)), y1 = std::max(rectMaxY(r1), rectMaxY(r2));
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

Rect rectInset(const Rect& r, const EdgeInsets& i) {
    return makeRect(r.origin.x + i.left, r.origin.y + i.top, r.size.width - i.left - i.right,
                    r.size.height - i.top - i.bottom);
}

Rect rectApplyTransform(const Rect& r, const AffineTransform& t) {
    const Point corners[4] = {t.apply({rectMinX(r), rectMinY(r)}), t.apply({rectMaxX(r), rectMinY(r)}),
                              t.apply({rectMinX(r), rectMaxY(r)}), t.apply({rectMaxX(r), rectMaxY(r)})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

std::string stringFromPoint(const Point& p) { return format("{%g, %g}", p.x, p.y).str(); }
std::string stringFromSize(const Size& s) { return format("{%g, %g}", s.width, s.height).str(); }
std::string stringFromRect(const Rect& r) { return "{" + stringFromPoint(r.origin) + ", " + stringFromSize(r.size) + "}"; }

DEFINE_CLASS(GeometryValue)

bool GeometryValue::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const GeometryValue*>(other);
    return o && o->kind_ == kind_ && o->rect_ == rect_ && o->insets_ == insets_ && o->transform_ == transform_;
}

String GeometryValue::description() const {
    switch (kind_) {
        case Kind::Point: return String(stringFromPoint(rect_.origin));
        case Kind::Size: return String(stringFromSize(rect_.size));
        case Kind::Rect: return String(stringFromRect(rect_));
        case Kind::Insets: return format("{%g, %g, %g, %g}", insets_.top, insets_.left, insets_.bottom, insets_.right);
        case Kind::Transform:
            return format("[%g, %g, %g, %g, %g, %g]", transform_.a, transform_.b, transform_.c, transform_.d, transform_.tx,
                          transform_.ty);
    }
    return String();
}

namespace {
const GeometryValue* boxed(const Value& v, GeometryValue::Kind kind) {
    auto* g = v.ptr<GeometryValue>();
    return g && g->kind() == kind ? g : nullptr;
}
}  // namespace

Point pointFromValue(const Value& v) {
    auto* g = boxed(v, GeometryValue::Kind::Point);
    return g ? g->pointValue() : Point{};
}
Size sizeFromValue(const Value& v) {
    auto* g = boxed(v, GeometryValue::Kind::Size);
    return g ? g->sizeValue() : Size{};
}
Rect rectFromValue(const Value& v) {
    auto* g = boxed(v, GeometryValue::Kind::Rect);
    return g ? g->rectValue() : Rect{};
}
EdgeInsets insetsFromValue(const Value& v) {
    auto* g = boxed(v, GeometryValue::Kind::Insets);
    return g ? g->insetsValue() : EdgeInsets{};
}
AffineTransform transformFromValue(const Value& v) {
    auto* g = boxed(v, GeometryValue::Kind::Transform);
    return g ? g->transformValue() : AffineTransform{};
}
