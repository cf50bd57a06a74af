#include "vannic/framework/Animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/platform/foundation/Log.h"

namespace {

Point rounded(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

// ---- interpolators ----

void Lerp::setupWithControlPoints(const Point* points, int count) {
    if (!points || count < 1) return;
    if (count > 4) {
        LOG_DIAG("An interpolator holds four control points; %d given, the first four kept", count);
        count = 4;
    }
    std::copy(points, points + count, control_);
}

Point LinearBezierLerp::lerp(float t) const {
    const double u = t;
    const Point &p0 = control_[0], &p1 = control_[1];
    return rounded(p0.x + u * (p1.x - p0.x), p0.y + u * (p1.y - p0.y));
}

Point QuadraticBezierLerp::lerp(float t) const {
    const double u = t, s = 1 - u;
    const double a = s * s, b = 2 * u * s, c = u * u;
    const Point &p0 = control_[0], &p1 = control_[1], &p2 = control_[2];
    return rounded(a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y);
}

Point CubicBezierLerp::lerp(float t) const {
    const double u = t, s = 1 - u;
    const double a = s * s * s, b = 3 * u * s * s, c = 3 * u * u * s, d = u * u * u;
    const Point &p0 = control_[0], &p1 = control_[1], &p2 = control_[2], &p3 = control_[3];
    return rounded(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

void ExponentialLerp::setCoefficient(float c) {
    coefficient_ = c;
    coefficientScale_ = 1.0f / (std::exp(c) - 1.0f);
}

Point ExponentialLerp::lerp(float t) const {
    // Coefficient 0 divides by zero; its limit is the straight line.
    const double factor = coefficient_ == 0 ? static_cast<double>(t)
                                            : (std::exp(static_cast<double>(coefficient_) * t) - 1) * coefficientScale_;
    const Point &p0 = control_[0], &p1 = control_[1];
    return rounded(p0.x + factor * (p1.x - p0.x), p0.y + factor * (p1.y - p0.y));
}

Point PolynomialLerp::towards(double factor) const {
    const Point &p0 = control_[0], &p1 = control_[1];
    return rounded(p0.x + factor * (p1.x - p0.x), p0.y + factor * (p1.y - p0.y));
}

Point PolynomialInLerp::lerp(float t) const { return towards(std::pow(t, degree())); }

Point PolynomialOutLerp::lerp(float t) const { return towards(std::pow(t - 1.0f, degree()) + 1.0f); }

void SineLerp::setupWithControlPoints(const Point* points, int count) {
    Lerp::setupWithControlPoints(points, count);
    cacheDirections();
}

void SineLerp::setupWithFrequency(float frequency, float amplitude) {
    setFrequency(static_cast<float>(frequency * std::numbers::pi * 2));
    setAmplitude(amplitude);
    const Point &p0 = control_[0], &p1 = control_[1];
    setCachedXOffset(std::asin(static_cast<float>((p0.x - p1.x) / amplitude)) * cachedXDirection_);
    setCachedYOffset(std::asin(static_cast<float>((p0.y - p1.y) / amplitude)) * cachedYDirection_);
}

void SineLerp::cacheDirections() {
    cachedXDirection_ = 1;
    cachedYDirection_ = 1;
}

int SineLerp::startQuadrant() const {
    const Point &p0 = control_[0], &p1 = control_[1];
    if (p0.y <= p1.y) return p0.x >= p1.x ? 1 : 2;
    return p0.x < p1.x ? 3 : 4;
}

Point SineLerp::lerp(float t) const {
    const Point& centre = control_[1];
    const float x = std::sin(frequency_ * t + cachedXOffset_) * amplitude_ * cachedXDirection_;
    const float y = amplitude_ * std::sin(frequency_ * t + cachedYOffset_) * cachedYDirection_;
    return rounded(centre.x + x, centre.y + y);
}

void ClockwiseCircleLerp::cacheDirections() {
    static constexpr int kDirections[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const int* d = kDirections[startQuadrant() - 1];
    setCachedXDirection(d[0]);
    setCachedYDirection(d[1]);
}

void CounterClockwiseCircleLerp::cacheDirections() {
    static constexpr int kDirections[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const int* d = kDirections[startQuadrant() - 1];
    setCachedXDirection(d[0]);
    setCachedYDirection(d[1]);
}

// ---- curves ----

void Curve::setControlPoints(const Point* points, int count) {
    count_ = count;
    lerp_ = createLerp();
    if (lerp_) lerp_->setupWithControlPoints(points, count);
}

Point Curve::lerp(float t) { return lerp_ ? lerp_->lerp(t) : Point{}; }

int Curve::curveVertices(Point* out, int segments) {
    if (segments < 0 || !out) return segments;
    if (segments == 0) {
        out[0] = lerp(0);
        return segments;
    }
    const float step = 1.0f / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i) out[i] = lerp(step * static_cast<float>(i));
    return segments;
}

std::unique_ptr<Lerp> BezierCurve::createLerp() const {
    switch (count()) {
        case 2: return std::make_unique<LinearBezierLerp>();
        case 3: return std::make_unique<QuadraticBezierLerp>();
        case 4: return std::make_unique<CubicBezierLerp>();
        default: return nullptr;
    }
}

int BezierCurve::curveVertices(Point* out, int segments) {
    const int written = Curve::curveVertices(out, segments);
    return written >= 0 && count() == 2 ? 1 : written;
}

void PolynomialCurve::init(const Point* points, int count, float degree) {
    setControlPoints(points, count);
    if (PolynomialLerp* polynomial = polynomialLerp()) polynomial->setDegree(degree);
}

ExponentCurve::ExponentCurve(const Point* points, int count, float exponent) {
    setControlPoints(points, count);
    static_cast<ExponentialLerp*>(lerp())->setCoefficient(exponent);
}

void SpiralCurve::init(const Point* points, int count, float frequency, float amplitude, std::unique_ptr<Lerp> decay) {
    setControlPoints(points, count);
    sineLerp()->setupWithFrequency(frequency, amplitude);
    if (decay) {
        amplitudeDecay_ = std::move(decay);
    } else {
        setupDefaultAmplitudeDecayFrom(amplitude);
    }
}

void SpiralCurve::setFrequency(float frequency, float amplitude) {
    sineLerp()->setupWithFrequency(frequency, amplitude);
    setupDefaultAmplitudeDecayFrom(amplitude);
}

void SpiralCurve::setupDefaultAmplitudeDecayFrom(float amplitude) {
    auto decay = std::make_unique<PolynomialOutLerp>();
    const Point points[2] = {{amplitude, 0}, {0, 0}};
    decay->setupWithControlPoints(points, 2);
    decay->setDegree(1.0f);
    amplitudeDecay_ = std::move(decay);
}

Point SpiralCurve::lerp(float t) {
    if (amplitudeDecay_) sineLerp()->setAmplitude(static_cast<float>(amplitudeDecay_->lerp(t).x));
    return Curve::lerp(t);
}
