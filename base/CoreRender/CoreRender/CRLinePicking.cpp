#include "base/CoreRender/CoreRender/CRLinePicking.h"

#include <algorithm>
#include <cmath>

#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

namespace {

CRVertex minus(const CRVertex& a, const CRVertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// 0 for a zero vector. The cosine is clamped: rounding can take opposite vectors (a point on
// an edge) just past -1, which would drop the point's half turn.
float angleBetween(const CRVertex& a, const CRVertex& b) {
    const float angle = std::acos(std::clamp(a.dot(b) / (a.length() * b.length()), -1.0f, 1.0f));
    return std::isnan(angle) ? 0.0f : angle;
}

// The texture position of p on the triangle, by barycentric weights in the coordinate plane
// that drops the normal's largest component.
void texturePosition(const CRTriangle& triangle, const CRVertex& p, float* u, float* v) {
    const CRVertex& n = triangle.normal;
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    auto project = [&](float x, float y, float z) -> std::array<float, 2> {
        if (ax >= ay && ax >= az) return {y, z};
        if (ay >= az) return {x, z};
        return {x, y};
    };
    const auto& c = triangle.corners;
    const auto p0 = project(c[0].x, c[0].y, c[0].z), p1 = project(c[1].x, c[1].y, c[1].z),
               p2 = project(c[2].x, c[2].y, c[2].z), q = project(p.x, p.y, p.z);
    const float det = (p1[1] - p2[1]) * (p0[0] - p2[0]) + (p2[0] - p1[0]) * (p0[1] - p2[1]);
    float w0 = 1.0f / 3, w1 = 1.0f / 3;
    if (det != 0) {
        w0 = ((p1[1] - p2[1]) * (q[0] - p2[0]) + (p2[0] - p1[0]) * (q[1] - p2[1])) / det;
        w1 = ((p2[1] - p0[1]) * (q[0] - p2[0]) + (p0[0] - p2[0]) * (q[1] - p2[1])) / det;
    }
    const float w2 = 1 - w0 - w1;
    *u = w0 * c[0].u + w1 * c[1].u + w2 * c[2].u;
    *v = 1 - (w0 * c[0].v + w1 * c[1].v + w2 * c[2].v);
}

}  // namespace

bool crLineIntersectsTriangle(const CRLine& line, const CRVertex& c0, const CRVertex& c1, const CRVertex& c2,
                              CRVertex* point, CRVertex* normal) {
    CRVertex n = minus(c0, c1).cross(minus(c1, c2));
    n.normalize();
    const float d = -n.dot(c0);
    const float sA = n.dot(line.start) + d;
    const float sB = n.dot(line.end) + d;
    if (sA * sB >= 0) return false;
    CRVertex u = minus(line.end, line.start);
    u.normalize();
    const float nu = n.dot(u);
    if (nu == 0) return false;
    const float t = -sA / nu;
    const CRVertex p{line.start.x + t * u.x, line.start.y + t * u.y, line.start.z + t * u.z};
    const CRVertex a = minus(c0, p), b = minus(c1, p), c = minus(c2, p);
    if (angleBetween(a, b) + angleBetween(b, c) + angleBetween(c, a) < 6.2203534541082f) return false;
    if (point) *point = p;
    if (normal) *normal = n;
    return true;
}

void CRVertexBuffer::intersectLine(CRDrawObjectPropertyBlock& block, const CRLine& givenLine, bool transformed,
                                   bool stopAtFirstCollision, bool useAlphaTest, CRCollisionResult& result) const {
    result.hit = false;
    CRLine line = givenLine;
    if (!transformed && block.renderMatrix) {
        CRRenderMatrix& matrix = *block.renderMatrix;
        if (!matrix.inverse || matrix.changed) {
            // A singular matrix stands in for its own inverse (inverse leaves it unchanged).
            matrix.inverse = std::make_unique<CRMatrix4>(matrix.matrix());
            matrix.inverse->inverse();
            matrix.changed = false;
        }
        matrix.inverse->transformPoint(line.start);
        matrix.inverse->transformPoint(line.end);
    }
    const CRTextureMask* mask = nullptr;
    bool textureMissing = false;
    if (useAlphaTest) {
        const uint32_t key = block.material ? block.material->primaryTextureKey() : 0;
        CRTexture* texture = CRTextureManager::instance().touch(key);
        if (!texture) textureMissing = true;
        else if (texture->hasHitMask()) {
            mask = texture->hitMask();
            textureMissing = !mask;
        }
    }
    if (textureMissing) return;

    std::vector<uint32_t> corners;
    if (const CRIndexBuffer* indices = drawnIndexBuffer()) {
        for (uint32_t i = 0; i + 2 < indices->indexCount(); i += 3)
            for (uint32_t k = 0; k < 3; ++k) corners.push_back(indices->index(i + k));
    } else if (vertexCount == 4) {
        corners = {0, 1, 3, 0, 3, 2};
    } else {
        for (uint32_t i = 0; i < vertexCount / 3 * 3; ++i) corners.push_back(i);
    }
    float best = 0;
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        CRTriangle triangle;
        CRVertex positions[3];
        bool inRange = true;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = corners[t + k];
            if (index >= vertexCount) inRange = false;
            if (!inRange) break;
            positions[k] = vertexPosition(index);
            CRTriangleCorner& corner = triangle.corners[k];
            corner.x = positions[k].x, corner.y = positions[k].y, corner.z = positions[k].z;
            if (hasAttribute(Texcoord)) {
                const float* uv = texcoords_.at(index);
                corner.u = uv[0];
                corner.v = texcoords_.components > 1 ? uv[1] : 0;
            }
        }
        if (!inRange) continue;
        CRVertex point;
        if (!crLineIntersectsTriangle(line, positions[0], positions[1], positions[2], &point, &triangle.normal)) continue;
        if (mask) {
            float u = 0, v = 0;
            texturePosition(triangle, point, &u, &v);
            if (!mask->hitTest(u, v)) continue;
        }
        const float distance = line.start.distanceTo(point);
        if (result.hit && !(distance < best)) continue;
        result.hit = true;
        result.triangle = triangle;
        result.point = point;
        best = distance;
        if (stopAtFirstCollision) break;
    }
}

