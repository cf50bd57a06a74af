#include "base/platform/ui/LayerState.h"

#include <cmath>

namespace {
Value box(const Point& p) { return Value(make<GeometryValue>(p)); }
Value box(const Size& s) { return Value(make<GeometryValue>(s)); }
Value box(const Rect& r) { return Value(make<GeometryValue>(r)); }
Value box(const AffineTransform& t) { return Value(make<GeometryValue>(t)); }

bool isKind(const Value& v, GeometryValue::Kind kind) {
    auto* g = v.ptr<GeometryValue>();
    return g && g->kind() == kind;
}
}  // namespace

TransformParts TransformParts::of(const AffineTransform& t) {
    TransformParts p;
    p.sx = std::hypot(t.a, t.b);
    p.rotation = std::atan2(t.b, t.a);
    p.sy = p.sx != 0 ? (t.a * t.d - t.b * t.c) / p.sx : std::hypot(t.c, t.d);
    p.tx = t.tx;
    p.ty = t.ty;
    return p;
}

AffineTransform TransformParts::compose() const {
    const double c = std::cos(rotation), s = std::sin(rotation);
    return {sx * c, sx * s, -sy * s, sy * c, tx, ty};
}

Value LayerState::get(std::string_view k) const {
    if (k == "position") return box(position);
    if (k == "position.x") return Value(position.x);
    if (k == "position.y") return Value(position.y);
    if (k == "bounds") return box(bounds);
    if (k == "bounds.size") return box(bounds.size);
    if (k == "bounds.size.width") return Value(bounds.size.width);
    if (k == "bounds.size.height") return Value(bounds.size.height);
    if (k == "bounds.origin") return box(bounds.origin);
    if (k == "anchorPoint") return box(anchorPoint);
    if (k == "transform") return box(transform);
    if (k == "opacity") return Value(opacity);
    if (k == "hidden") return Value(hidden);
    if (k == "backgroundColor") return Value(backgroundColor);
    if (k == "borderColor") return Value(borderColor);
    if (k == "borderWidth") return Value(borderWidth);
    if (k == "cornerRadius") return Value(cornerRadius);
    if (k.starts_with("transform.")) {
        const TransformParts p = TransformParts::of(transform);
        const std::string_view sub = k.substr(10);
        if (sub == "scale") return Value((p.sx + p.sy) / 2);
        if (sub == "scale.x") return Value(p.sx);
        if (sub == "scale.y") return Value(p.sy);
        if (sub == "rotation" || sub == "rotation.z") return Value(p.rotation);
        if (sub == "translation") return box(Size{p.tx, p.ty});
        if (sub == "translation.x") return Value(p.tx);
        if (sub == "translation.y") return Value(p.ty);
        return Value();
    }
    auto it = extra.find(k);
    return it != extra.end() ? it->second : Value();
}

bool LayerState::set(std::string_view k, const Value& v) {
    using Kind = GeometryValue::Kind;
    if (k == "position" && isKind(v, Kind::Point)) return position = pointFromValue(v), true;
    if (k == "bounds" && isKind(v, Kind::Rect)) return bounds = rectFromValue(v), true;
    if (k == "bounds.size" && isKind(v, Kind::Size)) return bounds.size = sizeFromValue(v), true;
    if (k == "bounds.origin" && isKind(v, Kind::Point)) return bounds.origin = pointFromValue(v), true;
    if (k == "anchorPoint" && isKind(v, Kind::Point)) return anchorPoint = pointFromValue(v), true;
    if (k == "transform" && isKind(v, Kind::Transform)) return transform = transformFromValue(v), true;
    if ((k == "backgroundColor" || k == "borderColor") && (v.isNil() || v.ptr<UIColor>())) {
        (k == "backgroundColor" ? backgroundColor : borderColor) = v.as<UIColor>();
        return true;
    }
    if (k == "transform.translation" && isKind(v, Kind::Size)) {
        const Size s = sizeFromValue(v);
        transform.tx = s.width;
        transform.ty = s.height;
        return true;
    }
    if (!v.isNumber()) {
        if (extra.count(k) || k.starts_with("emitter")) {
            extra[std::string(k)] = v;
            return true;
        }
        return false;
    }
    const double d = v.doubleValue();
    if (k == "position.x") return position.x = d, true;
    if (k == "position.y") return position.y = d, true;
    if (k == "bounds.size.width") return bounds.size.width = d, true;
    if (k == "bounds.size.height") return bounds.size.height = d, true;
    if (k == "opacity") return opacity = d, true;
    if (k == "hidden") return hidden = d != 0, true;
    if (k == "borderWidth") return borderWidth = d, true;
    if (k == "cornerRadius") return cornerRadius = d, true;
    if (k.starts_with("transform.")) {
        TransformParts p = TransformParts::of(transform);
        const std::string_view sub = k.substr(10);
        if (sub == "scale") p.sx = p.sy = d;
        else if (sub == "scale.x") p.sx = d;
        else if (sub == "scale.y") p.sy = d;
        else if (sub == "rotation" || sub == "rotation.z") p.rotation = d;
        else if (sub == "translation.x") p.tx = d;
        else if (sub == "translation.y") p.ty = d;
        else return false;
        transform = p.compose();
        return true;
    }
    extra[std::string(k)] = v;
    return true;
}
