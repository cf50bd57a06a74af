#include "vannic/framework/Scene/CurvedLineModel3D.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Animation/Curve.h"

DEFINE_CLASS(CurvedLineModel3D)

namespace {

bool validShape(int count, int segments) { return count >= 2 && count <= 4 && segments >= 1; }

}  // namespace

CurvedLineModel3D::CurvedLineModel3D(const Vertex* controlPoints, int count, int segments)
    : Model3D(validShape(count, segments) && segments <= INT32_MAX / 6 ? 6 * segments : 0) {
    if (!controlPoints || !validShape(count, segments) || segments > INT32_MAX / 6) {
        LOG_DIAG("A curved line needs 2 to 4 control points and a segment; it builds nothing");
        return;
    }
    std::vector<Point> flat;
    for (int i = 0; i < count; ++i) flat.push_back({controlPoints[i].x, controlPoints[i].z});
    std::vector<Point> samples(static_cast<std::size_t>(segments) + 1);
    BezierCurve(flat.data(), count).curveVertices(samples.data(), segments);
    // The ends are the control points exactly, not a rounded evaluation.
    samples.front() = flat.front();
    samples.back() = flat.back();
    for (const Point& p : samples) lineVertices_.push_back({static_cast<float>(p.x), 0, static_cast<float>(p.y)});
}

void CurvedLineModel3D::setLengthPercentage(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction == lengthPercentage_) return;
    lengthPercentage_ = fraction;
    refreshVertices();
}

void CurvedLineModel3D::setWidth(float width) {
    width = std::max(width, 0.0f);
    if (width == width_) return;
    width_ = width;
    refreshVertices();
}

void CurvedLineModel3D::setWidthAndTileTexture(float width, bool tileTexture) {
    width_ = std::max(width, 0.0f);
    tileTexture_ = tileTexture;
    refreshVertices();
}

void CurvedLineModel3D::refreshVertices() {
    resetVertexCount();
    const size_t n = lineVertices_.size();
    if (n < 2) return;
    auto point = [&](size_t i) { return vertexAdd(position_, lineVertices_[i]); };
    // Half-width perpendicular in the ground plane; a segment of no length has none.
    auto normal = [&](const Vertex& from, const Vertex& to) {
        Vertex d{from.z - to.z, 0, to.x - from.x};
        d.normalize();
        return vertexScale(d, width_ / 2);
    };
    float total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += lineVertices_[i].distanceTo(lineVertices_[i + 1]);
    const float target = total * lengthPercentage_;
    const float repeat = tileTexture_ ? width_ : total;
    auto u = [&](float length) { return repeat > 0 ? length / repeat : 0.0f; };

    float before = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vertex a = point(i);
        const Vertex fullEnd = point(i + 1);
        const float e = a.distanceTo(fullEnd);
        const float after = before + e;
        Vertex b = fullEnd;
        if (target < after) {
            // Cut short; the direction (and so the ribbon's sides) stays that of the whole segment.
            const float kept = std::max(target - before, 0.0f);
            b = e > 0 ? vertexAdd(a, vertexScale(vertexSubtract(fullEnd, a), kept / e)) : a;
        }
        const Vertex here = normal(a, fullEnd);
        const Vertex previous = i > 0 ? normal(point(i - 1), a) : here;
        const Vertex next = i + 2 < n && target >= after ? normal(fullEnd, point(i + 2)) : here;
        const Vertex startSide = vertexScale(vertexAdd(previous, here), 0.5f);
        const Vertex endSide = vertexScale(vertexAdd(here, next), 0.5f);
        auto corner = [](const Vertex& p, float cu, float cv) {
            return CRInterleavedVertex{p.x, p.y, p.z, cu, cv, 1, 1, 1, 1};
        };
        const CRInterleavedVertex quad[4] = {
            corner(vertexSubtract(a, startSide), u(before), 0),
            corner(vertexAdd(a, startSide), u(before), 1),
            corner(vertexAdd(b, endSide), u(after), 1),
            corner(vertexSubtract(b, endSide), u(after), 0),
        };
        addQuadWithVertices(quad);
        if (target < after) break;
        before = after;
    }
}
