#include "vannic/framework/Animation/BezierCurve.h"

BezierCurve::BezierCurve(const Point* controlPoints, int count) {
    if (controlPoints && count >= 2 && count <= 4) controlPoints_.assign(controlPoints, controlPoints + count);
}

BezierCurve::BezierCurve(const std::vector<Point>& controlPoints)
    : BezierCurve(controlPoints.data(), static_cast<int>(controlPoints.size())) {}

Point BezierCurve::pointAt(double t) const {
    const double s = 1 - t;
    const std::vector<Point>& p = controlPoints_;
    switch (p.size()) {
        case 2:
            return {s * p[0].x + t * p[1].x, s * p[0].y + t * p[1].y};
        case 3: {
            const double a = s * s, b = 2 * s * t, c = t * t;
            return {a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
        }
        case 4: {
            const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
            return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
        }
        default:
            return {};
    }
}

std::vector<Point> BezierCurve::curveVertices(int segments) const {
    std::vector<Point> points;
    if (!isValid() || segments < 1) return points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    // The ends are the control points exactly, not a rounded evaluation.
    points.push_back(controlPoints_.front());
    for (int i = 1; i < segments; ++i) points.push_back(pointAt(static_cast<double>(i) / segments));
    points.push_back(controlPoints_.back());
    return points;
}
