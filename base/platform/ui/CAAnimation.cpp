#include "base/platform/ui/CAAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Clock.h"
#include "base/platform/ui/LayerState.h"

DEFINE_CLASS(CAMediaTimingFunction)
DEFINE_CLASS(CAAnimation)
DEFINE_CLASS(CAPropertyAnimation)
DEFINE_CLASS(CABasicAnimation)
DEFINE_CLASS(CAKeyframeAnimation)
DEFINE_CLASS(CAAnimationGroup)
DEFINE_CLASS(CATransition)

double CACurrentMediaTime() { return Clock::current()->now(); }

// ---- timing functions ----

CAMediaTimingFunction::CAMediaTimingFunction(double x1, double y1, double x2, double y2)
    : x1_(std::clamp(x1, 0.0, 1.0)), y1_(y1), x2_(std::clamp(x2, 0.0, 1.0)), y2_(y2) {}

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithName(const String& name) {
    if (name == "linear") return functionWithControlPoints(0, 0, 1, 1);
    if (name == "easeIn") return functionWithControlPoints(0.42, 0, 1, 1);
    if (name == "easeOut") return functionWithControlPoints(0, 0, 0.58, 1);
    if (name == "easeInEaseOut") return functionWithControlPoints(0.42, 0, 0.58, 1);
    if (name == "default") return functionWithControlPoints(0.25, 0.1, 0.25, 1);
    return nullptr;
}

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithControlPoints(double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return nullptr;
    return make<CAMediaTimingFunction>(x1, y1, x2, y2);
}

Point CAMediaTimingFunction::controlPointAtIndex(size_t index) const {
    switch (index) {
        case 0: return {0, 0};
        case 1: return {x1_, y1_};
        case 2: return {x2_, y2_};
        default: return {1, 1};
    }
}

double CAMediaTimingFunction::evaluate(double x) const {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    // x(s) = ax s^3 + bx s^2 + cx s, rising from 0 to 1 while the control x stay within 0..1.
    const double cx = 3 * x1_, bx = 3 * (x2_ - x1_) - cx, ax = 1 - cx - bx;
    const double cy = 3 * y1_, by = 3 * (y2_ - y1_) - cy, ay = 1 - cy - by;
    auto curveX = [&](double s) { return ((ax * s + bx) * s + cx) * s; };
    double s = x;
    // Newton steps first; bisection where the slope is too flat for them.
    bool solved = false;
    for (int i = 0; i < 8; ++i) {
        const double err = curveX(s) - x;
        if (std::fabs(err) < 1e-12) {
            solved = true;
            break;
        }
        const double slope = (3 * ax * s + 2 * bx) * s + cx;
        if (std::fabs(slope) < 1e-6) break;
        s -= err / slope;
    }
    if (!solved || s < 0 || s > 1) {
        double lo = 0, hi = 1;
        for (int i = 0; i < 60 && hi - lo > 1e-14; ++i) {
            s = (lo + hi) / 2;
            (curveX(s) < x ? lo : hi) = s;
        }
        s = (lo + hi) / 2;
    }
    return ((ay * s + by) * s + cy) * s;
}

// ---- timing ----

void CAAnimation::setFillModeNamed(const String& name) {
    if (name == "removed") fillMode_ = FillMode::Removed;
    if (name == "forwards") fillMode_ = FillMode::Forwards;
    if (name == "backwards") fillMode_ = FillMode::Backwards;
    if (name == "both") fillMode_ = FillMode::Both;
}

double CAAnimation::activeDuration() const {
    if (repeatDuration_ > 0) return repeatDuration_;
    const double pass = effectiveDuration() * (autoreverses_ ? 2 : 1);
    return pass * (repeatCount_ > 0 ? repeatCount_ : 1);
}

std::optional<double> CAAnimation::progressAt(double t) const {
    const double d = effectiveDuration();
    const double pass = d * (autoreverses_ ? 2 : 1);
    const double active = activeDuration();
    if (t < 0) {
        if (fillMode_ != FillMode::Backwards && fillMode_ != FillMode::Both) return std::nullopt;
        t = 0;
    }
    const bool ended = t >= active;
    if (ended) {
        if (fillMode_ != FillMode::Forwards && fillMode_ != FillMode::Both) return std::nullopt;
        t = active;
    }
    double within = std::fmod(t, pass);
    // The end of a whole pass is its last point, not the start of the next.
    if (ended && within == 0 && active > 0) within = pass;
    double p = within / d;
    if (p > 1) p = 2 - p;
    return timingFunction_ ? timingFunction_->evaluate(p) : p;
}

std::string CAAnimation::invalidReason() const {
    auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(duration_) || duration_ < 0) return "duration";
    if (!finite(beginTime_)) return "beginTime";
    if (std::isnan(repeatCount_) || repeatCount_ < 0) return "repeatCount";
    if (std::isnan(repeatDuration_) || repeatDuration_ < 0) return "repeatDuration";
    return {};
}

// ---- values ----

namespace {
double mix(double a, double b, double t) { return a + (b - a) * t; }

Ref<UIColor> mixColours(const UIColor* a, const UIColor* b, double t) {
    // A missing end is the other colour made clear.
    Ref<UIColor> clearA = a ? nullptr : b->colorWithAlphaComponent(0);
    Ref<UIColor> clearB = b ? nullptr : a->colorWithAlphaComponent(0);
    if (!a) a = clearA.get();
    if (!b) b = clearB.get();
    return UIColor::colorWithRed(mix(a->red(), b->red(), t), mix(a->green(), b->green(), t), mix(a->blue(), b->blue(), t),
                                 mix(a->alpha(), b->alpha(), t));
}
}  // namespace

Value interpolateValues(const Value& from, const Value& to, double t) {
    if (from.isNumber() && to.isNumber()) return Value(mix(from.doubleValue(), to.doubleValue(), t));
    auto* ga = from.ptr<GeometryValue>();
    auto* gb = to.ptr<GeometryValue>();
    if (ga && gb && ga->kind() == gb->kind()) {
        const Rect a = ga->rectValue(), b = gb->rectValue();
        const Rect r = makeRect(mix(a.origin.x, b.origin.x, t), mix(a.origin.y, b.origin.y, t),
                                mix(a.size.width, b.size.width, t), mix(a.size.height, b.size.height, t));
        switch (ga->kind()) {
            case GeometryValue::Kind::Point: return Value(make<GeometryValue>(r.origin));
            case GeometryValue::Kind::Size: return Value(make<GeometryValue>(r.size));
            case GeometryValue::Kind::Rect: return Value(make<GeometryValue>(r));
            case GeometryValue::Kind::Transform: {
                // Through scale, rotation and translation, so a turn stays a turn.
                const TransformParts p = TransformParts::of(ga->transformValue()),
                                     q = TransformParts::of(gb->transformValue());
                double turn = q.rotation - p.rotation;
                if (turn > M_PI) turn -= 2 * M_PI;
                if (turn < -M_PI) turn += 2 * M_PI;
                return Value(make<GeometryValue>(TransformParts{mix(p.sx, q.sx, t), mix(p.sy, q.sy, t), p.rotation + turn * t,
                                                                mix(p.tx, q.tx, t), mix(p.ty, q.ty, t)}
                                                     .compose()));
            }
            case GeometryValue::Kind::Insets: break;
        }
    }
    auto* ca = from.ptr<UIColor>();
    auto* cb = to.ptr<UIColor>();
    if ((ca || from.isNil()) && (cb || to.isNil()) && (ca || cb)) return Value(mixColours(ca, cb, t));
    return t < 0.5 ? from : to;
}

Value addValues(const Value& a, const Value& b, double sign) {
    if (a.isNumber() && b.isNumber()) return Value(a.doubleValue() + sign * b.doubleValue());
    auto* ga = a.ptr<GeometryValue>();
    auto* gb = b.ptr<GeometryValue>();
    if (ga && gb && ga->kind() == gb->kind()) {
        const Rect x = ga->rectValue(), y = gb->rectValue();
        const Rect r = makeRect(x.origin.x + sign * y.origin.x, x.origin.y + sign * y.origin.y,
                                x.size.width + sign * y.size.width, x.size.height + sign * y.size.height);
        switch (ga->kind()) {
            case GeometryValue::Kind::Point: return Value(make<GeometryValue>(r.origin));
            case GeometryValue::Kind::Size: return Value(make<GeometryValue>(r.size));
            case GeometryValue::Kind::Rect: return Value(make<GeometryValue>(r));
            default: break;
        }
    }
    return a;
}

bool isFiniteValue(const Value& v) {
    if (v.isNumber()) return std::isfinite(v.doubleValue());
    if (auto* g = v.ptr<GeometryValue>()) {
        const Rect r = g->rectValue();
        const AffineTransform t = g->transformValue();
        const EdgeInsets i = g->insetsValue();
        for (double x : {r.origin.x, r.origin.y, r.size.width, r.size.height, t.a, t.b, t.c, t.d, t.tx, t.ty, i.top, i.left,
                         i.bottom, i.right}) {
            if (!std::isfinite(x)) return false;
        }
    }
    if (auto* c = v.ptr<UIColor>()) {
        for (float x : {c->red(), c->green(), c->blue(), c->alpha()}) {
            if (!std::isfinite(x)) return false;
        }
    }
    return true;
}

// ---- basic ----

Ref<CABasicAnimation> CABasicAnimation::animationWithKeyPath(const String& keyPath) {
    auto a = make<CABasicAnimation>();
    a->setKeyPath(keyPath);
    return a;
}

std::string CABasicAnimation::invalidReason() const {
    std::string reason = CAAnimation::invalidReason();
    if (!reason.empty()) return reason;
    if (!isFiniteValue(fromValue_)) return "fromValue";
    if (!isFiniteValue(toValue_)) return "toValue";
    if (!isFiniteValue(byValue_)) return "byValue";
    return {};
}

void CABasicAnimation::apply(LayerState& state, double t) const {
    const std::optional<double> p = progressAt(t);
    if (!p) return;
    const Value own = state.get(keyPath().view());
    Value from = fromValue_, to = toValue_;
    if (from.isNil() && to.isNil()) {
        from = own;
        to = byValue_.isNil() ? own : addValues(own, byValue_, 1);
    } else if (from.isNil()) {
        from = byValue_.isNil() ? own : addValues(to, byValue_, -1);
    } else if (to.isNil()) {
        to = byValue_.isNil() ? own : addValues(from, byValue_, 1);
    }
    state.set(keyPath().view(), interpolateValues(from, to, *p));
}

// ---- key frames ----

Ref<CAKeyframeAnimation> CAKeyframeAnimation::animationWithKeyPath(const String& keyPath) {
    auto a = make<CAKeyframeAnimation>();
    a->setKeyPath(keyPath);
    return a;
}

std::string CAKeyframeAnimation::invalidReason() const {
    std::string reason = CAAnimation::invalidReason();
    if (!reason.empty()) return reason;
    for (const Value& v : values_) {
        if (!isFiniteValue(v)) return "values";
    }
    for (double k : keyTimes_) {
        if (!std::isfinite(k)) return "keyTimes";
    }
    return {};
}

Value CAKeyframeAnimation::valueAt(double p) const {
    const size_t n = values_.size();
    if (n == 0) return Value();
    if (n == 1) return values_[0];
    bool usable = keyTimes_.size() == n;
    for (size_t i = 1; usable && i < n; ++i) usable = keyTimes_[i] >= keyTimes_[i - 1];
    auto keyTime = [&](size_t i) { return usable ? keyTimes_[i] : static_cast<double>(i) / (n - 1); };
    size_t segment = 0;
    while (segment + 2 < n && p >= keyTime(segment + 1)) ++segment;
    const double t0 = keyTime(segment), t1 = keyTime(segment + 1);
    double local = t1 > t0 ? std::clamp((p - t0) / (t1 - t0), 0.0, 1.0) : 1;
    if (calculationMode_ == "discrete") return p >= t1 ? values_[segment + 1] : values_[segment];
    if (segment < timingFunctions_.size() && timingFunctions_[segment]) local = timingFunctions_[segment]->evaluate(local);
    return interpolateValues(values_[segment], values_[segment + 1], local);
}

void CAKeyframeAnimation::apply(LayerState& state, double t) const {
    const std::optional<double> p = progressAt(t);
    if (!p || values_.empty()) return;
    state.set(keyPath().view(), valueAt(*p));
}

// ---- groups ----

std::string CAAnimationGroup::invalidReason() const {
    std::string reason = CAAnimation::invalidReason();
    if (!reason.empty()) return reason;
    for (const Ref<CAAnimation>& a : animations_) {
        if (!a) continue;
        reason = a->invalidReason();
        if (!reason.empty()) return a->className() + std::string(".") + reason;
    }
    return {};
}

void CAAnimationGroup::apply(LayerState& state, double t) const {
    const std::optional<double> p = progressAt(t);
    if (!p) return;
    const double local = *p * effectiveDuration();
    for (const Ref<CAAnimation>& a : animations_) {
        if (a) a->apply(state, local - a->beginTime());
    }
}
