#pragma once
// Plane interpolators (a parameter t to a point, from up to four control points) and the
// curves that wrap one each, chosen by curve kind and point count, and sample it into
// vertex lists. Nothing clamps t: every formula extrapolates outside 0 to 1. Each coordinate
// is computed in double and rounded to float.

#include <memory>

#include "base/platform/device/Geometry.h"

class Lerp {
public:
    virtual ~Lerp() = default;

    // Copies up to four points from P0 on; nothing for a null array or a count below 1.
    virtual void setupWithControlPoints(const Point* points, int count);
    virtual Point lerp(float t) const { return {}; }
    const Point& control(int index) const { return control_[index]; }

protected:
    Point control_[4]{};
};

class LinearBezierLerp : public Lerp {
public:
    Point lerp(float t) const override;
};

class QuadraticBezierLerp : public Lerp {
public:
    Point lerp(float t) const override;
};

class CubicBezierLerp : public Lerp {
public:
    Point lerp(float t) const override;
};

// P0 + (e^(c t) - 1) s (P1 - P0), s = 1 / (e^c - 1).
class ExponentialLerp : public Lerp {
public:
    float coefficient() const { return coefficient_; }
    void setCoefficient(float c);
    float coefficientScale() const { return coefficientScale_; }
    void setCoefficientScale(float s) { coefficientScale_ = s; }
    Point lerp(float t) const override;

private:
    float coefficient_ = 0;
    float coefficientScale_ = 0;
};

class PolynomialLerp : public Lerp {
public:
    float degree() const { return degree_; }
    void setDegree(float degree) { degree_ = degree; }

protected:
    Point towards(double factor) const;

private:
    float degree_ = 0;
};

// P0 + t^n (P1 - P0).
class PolynomialInLerp : public PolynomialLerp {
public:
    Point lerp(float t) const override;
};

// P0 + ((t - 1)^n + 1) (P1 - P0).
class PolynomialOutLerp : public PolynomialLerp {
public:
    Point lerp(float t) const override;
};

// A sine about the centre P1: x = P1.x + sin(w t + px) A dx, y likewise.
class SineLerp : public Lerp {
public:
    void setupWithControlPoints(const Point* points, int count) override;
    // After the control points: stores w = 2 pi f and A, and the phases that start at P0.
    void setupWithFrequency(float frequency, float amplitude);
    virtual void cacheDirections();
    // 1 to 4: where P0 lies around P1 (y grows downwards on screen).
    int startQuadrant() const;
    Point lerp(float t) const override;

    float frequency() const { return frequency_; }
    void setFrequency(float frequency) { frequency_ = frequency; }
    float amplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    float cachedXOffset() const { return cachedXOffset_; }
    void setCachedXOffset(float offset) { cachedXOffset_ = offset; }
    float cachedYOffset() const { return cachedYOffset_; }
    void setCachedYOffset(float offset) { cachedYOffset_ = offset; }
    int cachedXDirection() const { return cachedXDirection_; }
    void setCachedXDirection(int direction) { cachedXDirection_ = direction; }
    int cachedYDirection() const { return cachedYDirection_; }
    void setCachedYDirection(int direction) { cachedYDirection_ = direction; }

private:
    float frequency_ = 0;
    float amplitude_ = 0;
    float cachedXOffset_ = 0;
    float cachedYOffset_ = 0;
    int cachedXDirection_ = 1;
    int cachedYDirection_ = 1;
};

class ClockwiseCircleLerp : public SineLerp {
public:
    void cacheDirections() override;
};

class CounterClockwiseCircleLerp : public SineLerp {
public:
    void cacheDirections() override;
};

// A curve keeps no points of its own: they live in its interpolator, which is rebuilt (and
// its settings lost) whenever the points are set again.
class Curve {
public:
    virtual ~Curve() = default;

    void setControlPoints(const Point* points, int count);
    int count() const { return count_; }
    Lerp* lerp() const { return lerp_.get(); }
    virtual bool hasValidControlPointCount() const { return false; }
    // (0, 0) without an interpolator.
    virtual Point lerp(float t);
    // Writes segments + 1 points at t = i / segments (one point at t 0 for no segments) and
    // returns the segment count; a negative count writes nothing. Callers size out for
    // segments + 1 points.
    virtual int curveVertices(Point* out, int segments);

protected:
    Curve() = default;
    virtual std::unique_ptr<Lerp> createLerp() const { return nullptr; }

private:
    std::unique_ptr<Lerp> lerp_;
    int count_ = 0;
};

// Linear, quadratic or cubic by its two, three or four points; none for other counts.
class BezierCurve : public Curve {
public:
    BezierCurve(const Point* points, int count) { setControlPoints(points, count); }
    bool hasValidControlPointCount() const override { return count() >= 2 && count() <= 4; }
    // A straight segment (two points) counts as one segment however finely it is sampled.
    int curveVertices(Point* out, int segments) override;

protected:
    std::unique_ptr<Lerp> createLerp() const override;
};

class PolynomialCurve : public Curve {
public:
    bool hasValidControlPointCount() const override { return count() == 2; }
    PolynomialLerp* polynomialLerp() const { return static_cast<PolynomialLerp*>(lerp()); }

protected:
    PolynomialCurve() = default;
    void init(const Point* points, int count, float degree);
};

class PolynomialEaseInCurve : public PolynomialCurve {
public:
    PolynomialEaseInCurve(const Point* points, int count, float degree = 1.0f) { init(points, count, degree); }

protected:
    std::unique_ptr<Lerp> createLerp() const override { return std::make_unique<PolynomialInLerp>(); }
};

class PolynomialEaseOutCurve : public PolynomialCurve {
public:
    PolynomialEaseOutCurve(const Point* points, int count, float degree = 1.0f) { init(points, count, degree); }

protected:
    std::unique_ptr<Lerp> createLerp() const override { return std::make_unique<PolynomialOutLerp>(); }
};

class ExponentCurve : public Curve {
public:
    ExponentCurve(const Point* points, int count, float exponent = 1.0f);
    bool hasValidControlPointCount() const override { return count() == 2; }

protected:
    std::unique_ptr<Lerp> createLerp() const override { return std::make_unique<ExponentialLerp>(); }
};

// Circles in from P0 to the centre P1: the amplitude follows its decay interpolator's x
// (by default falling linearly from A at t 0 to 0 at t 1).
class SpiralCurve : public Curve {
public:
    bool hasValidControlPointCount() const override { return count() == 2; }
    void setFrequency(float frequency, float amplitude);
    void setupDefaultAmplitudeDecayFrom(float amplitude);
    Lerp* amplitudeDecay() const { return amplitudeDecay_.get(); }
    void setAmplitudeDecay(std::unique_ptr<Lerp> decay) { amplitudeDecay_ = std::move(decay); }
    using Curve::lerp;
    Point lerp(float t) override;

protected:
    SpiralCurve() = default;
    void init(const Point* points, int count, float frequency, float amplitude, std::unique_ptr<Lerp> decay);
    SineLerp* sineLerp() const { return static_cast<SineLerp*>(lerp()); }

private:
    std::unique_ptr<Lerp> amplitudeDecay_;
};

class ClockwiseSpiralCurve : public SpiralCurve {
public:
    ClockwiseSpiralCurve(const Point* points, int count, float frequency = 1.0f, float amplitude = 1.0f,
                         std::unique_ptr<Lerp> decay = nullptr) {
        init(points, count, frequency, amplitude, std::move(decay));
    }

protected:
    std::unique_ptr<Lerp> createLerp() const override { return std::make_unique<ClockwiseCircleLerp>(); }
};

class CounterClockwiseSpiralCurve : public SpiralCurve {
public:
    CounterClockwiseSpiralCurve(const Point* points, int count, float frequency = 1.0f, float amplitude = 1.0f,
                                std::unique_ptr<Lerp> decay = nullptr) {
        init(points, count, frequency, amplitude, std::move(decay));
    }

protected:
    std::unique_ptr<Lerp> createLerp() const override { return std::make_unique<CounterClockwiseCircleLerp>(); }
};
