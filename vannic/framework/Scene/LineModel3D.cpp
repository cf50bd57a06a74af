#include "vannic/framework/Scene/LineModel3D.h"

#include <algorithm>
#include <cstdint>

DEFINE_CLASS(LineModel3D)

namespace {

constexpr int kCornerSegments = 4;

// The ground-plane perpendicular of a segment, half a width long; zero for a segment of no
// length (it has no direction).
Vertex halfWidthNormal(const Vertex& from, const Vertex& to, float width) {
    Vertex n{from.z - to.z, 0, to.x - from.x};
    if (n.x == 0 && n.z == 0) return {};
    vertexNormalizeToLength(n, width * 0.5f);
    return n;
}

bool isZero(const Vertex& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Room for six vertices of each of the up to 5 quads per point after the first.
int32_t roomFor(size_t points) {
    return points >= 2 && points - 1 <= static_cast<size_t>(INT32_MAX / 30) ? static_cast<int32_t>(30 * points - 30) : 0;
}

}  // namespace

LineModel3D::LineModel3D(std::vector<Vertex> points)
    : Model3D(roomFor(points.size())), lineVertices_(std::move(points)) {}

void LineModel3D::setLengthPercentage(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction == lengthPercentage_) return;
    lengthPercentage_ = fraction;
    refreshVertices();
}

void LineModel3D::setWidth(float width) {
    width = std::max(width, 0.0f);
    if (width == width_) return;
    width_ = width;
    refreshVertices();
}

void LineModel3D::setControlPointOffset(float offset) {
    offset = std::max(offset, 0.0f);
    if (offset == controlPointOffset_) return;
    controlPointOffset_ = offset;
    refreshVertices();
}

std::vector<Vertex> LineModel3D::pathPoints() const {
    std::vector<Vertex> path{lineVertices_.front()};
    for (size_t i = 1; i + 1 < lineVertices_.size(); ++i) {
        const Vertex& a = lineVertices_[i - 1];
        const Vertex& p = lineVertices_[i];
        const Vertex& b = lineVertices_[i + 1];
        const float r = std::min({vertexDistance(p, a), vertexDistance(p, b), controlPointOffset()});
        Vertex toA = vertexSubtract(a, p), toB = vertexSubtract(b, p);
        vertexNormalizeToLength(toA, r);
        vertexNormalizeToLength(toB, r);
        const Vertex c1 = vertexAdd(p, toA), c2 = vertexAdd(p, toB);
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float t = static_cast<float>(s) / kCornerSegments, u = 1 - t;
            path.push_back({u * u * c1.x + 2 * u * t * p.x + t * t * c2.x, 0, u * u * c1.z + 2 * u * t * p.z + t * t * c2.z});
        }
    }
    path.push_back(lineVertices_.back());
    return path;
}

void LineModel3D::refreshVertices() {
    resetVertexCount();
    if (lineVertices_.size() < 2) return;
    const std::vector<Vertex> path = pathPoints();
    float total = 0;
    for (size_t k = 0; k + 1 < path.size(); ++k) total += vertexDistance(path[k], path[k + 1]);
    const float visible = total * lengthPercentage_;
    float s = 0;
    for (size_t k = 0; k + 1 < path.size() && s <= visible; ++k) {
        const Vertex start = vertexAdd(position_, path[k]);
        Vertex end = vertexAdd(position_, path[k + 1]);
        const float d = vertexDistance(start, end);
        // A segment without length on the ground has no direction: nothing to draw.
        if (start.x == end.x && start.z == end.z) continue;
        const Vertex n = halfWidthNormal(start, end, width_);
        const float e = s + d;
        if (e > visible) end = vertexAdd(start, vertexScale(vertexSubtract(end, start), (visible - s) / d));
        Vertex p = k > 0 ? halfWidthNormal(vertexAdd(position_, path[k - 1]), start, width_) : n;
        Vertex q = k + 2 < path.size() && e <= visible ? halfWidthNormal(vertexAdd(position_, path[k + 1]), vertexAdd(position_, path[k + 2]), width_) : n;
        if (isZero(p)) p = n;
        if (isZero(q)) q = n;
        const Vertex a = vertexScale(vertexAdd(n, p), 0.5f), b = vertexScale(vertexAdd(n, q), 0.5f);
        const auto vertex = [](const Vertex& at, float u, float v) { return CRInterleavedVertex{at.x, at.y, at.z, u, v, 1, 1, 1, 1}; };
        const float u0 = width_ != 0 ? s / width_ : 0, u1 = width_ != 0 ? e / width_ : 0;
        const CRInterleavedVertex quad[4] = {vertex(vertexSubtract(start, a), u0, 0), vertex(vertexAdd(start, a), u0, 1),
                                             vertex(vertexAdd(end, b), u1, 1), vertex(vertexSubtract(end, b), u1, 0)};
        addQuadWithVertices(quad);
        s = e;
    }
}
