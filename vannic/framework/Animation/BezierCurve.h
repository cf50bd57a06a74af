#pragma once
// A linear, quadratic or cubic Bézier curve in the plane (two, three or four control points),
// sampled at evenly spaced parameters. Paths on the ground and eased motions follow it.

#include <vector>

#include "base/platform/device/Geometry.h"

class BezierCurve {
public:
    // Any other number of control points makes a curve with no samples.
    BezierCurve(const Point* controlPoints, int count);
    explicit BezierCurve(const std::vector<Point>& controlPoints);

    bool isValid() const { return !controlPoints_.empty(); }
    int degree() const { return static_cast<int>(controlPoints_.size()) - 1; }
    const std::vector<Point>& controlPoints() const { return controlPoints_; }

    // The point at parameter t (0 the first control point, 1 the last); the origin when invalid.
    Point pointAt(double t) const;
    // segments + 1 points at t = i / segments; none for fewer than one segment or an invalid curve.
    std::vector<Point> curveVertices(int segments) const;

private:
    std::vector<Point> controlPoints_;
};
