// What a finished camera answers: picking lines, screen coordinates, visibility and quads
// facing it.
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Scene/Camera.h"

namespace {

// Orientation 1 and 2 turn the picture; 4 only on a portrait-based screen.
Point orient(long long orientation, double x, double y) {
    switch (orientation) {
        case 1: return {ScreenMetrics::height() - y, x};
        case 2: return {y, ScreenMetrics::width() - x};
        case 4:
            if (!ScreenMetrics::baseOrientationLandscape()) return {ScreenMetrics::width() - x, ScreenMetrics::height() - y};
            return {x, y};
        default: return {x, y};
    }
}

}  // namespace

Line VannicCameraBase::getRay(const Point& pixel) const {
    const double scale = ScreenMetrics::scale();
    const auto w = static_cast<float>(ScreenMetrics::orientedWidth() * scale);
    const auto h = static_cast<float>(ScreenMetrics::orientedHeight() * scale);
    const float n = nearPlane();
    const float t = std::tan(frustum_.fovRadians() / 2);
    const float r = aspectRatio();
    const auto px = static_cast<float>(pixel.x), py = static_cast<float>(pixel.y);
    const Vertex d{r * ((px - w / 2) / (w / 2)) * n * t, ((h / 2 - py) / (h / 2)) * n * t, -n};
    // The inverse of the view: the transposed rotation, translated by -R^T T.
    const float* m = cameraProperties_.modelView.data;
    const auto transposed = [m](const Vertex& v) {
        return Vertex{m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z, m[8] * v.x + m[9] * v.y + m[10] * v.z};
    };
    const Vertex start = vertexScale(transposed({m[12], m[13], m[14]}), -1);
    const Vertex direction = transposed(d);
    return Line{start, vertexAdd(start, vertexScale(direction, 2 * farPlane()))};
}

bool VannicCameraBase::project(const Vertex& v, float& wx, float& wy, int& wp, int& hp) const {
    const double scale = ScreenMetrics::scale();
    wp = static_cast<int>(scale * ScreenMetrics::width());
    hp = static_cast<int>(scale * ScreenMetrics::height());
    const int32_t viewport[4] = {0, 0, ScreenMetrics::baseOrientationLandscape() ? wp : hp,
                                 ScreenMetrics::baseOrientationLandscape() ? hp : wp};
    Vertex window;
    if (!projectVertexToScreen(cameraProperties_.modelView, cameraProperties_.projection, viewport, &window, v.x, v.y, v.z))
        return false;
    wx = window.x;
    wy = window.y;
    return true;
}

Point VannicCameraBase::screenCoordinatesForVertex(const Vertex& v) const {
    float wx = 0, wy = 0;
    int wp = 0, hp = 0;
    if (!project(v, wx, wy, wp, hp)) return {-1, -1};
    double sx, sy;
    if (ScreenMetrics::baseOrientationLandscape()) {
        sx = std::round(wx + 1.0);
        sy = std::round((hp - 1) - static_cast<double>(wy));
    } else {
        sx = std::round((wp - 1) - static_cast<double>(wy));
        sy = std::round((hp - 1) - static_cast<double>(wx));
    }
    return flipCoordIfNeeded({sx, sy});
}

Point VannicCameraBase::flipCoordIfNeeded(const Point& pixels) {
    const double scale = ScreenMetrics::scale();
    return orient(ScreenMetrics::currentOrientation(), std::trunc(pixels.x / scale), std::trunc(pixels.y / scale));
}

Point VannicCameraBase::preciseScreenCoordinateForVertex(const Vertex& v) const {
    float wx = 0, wy = 0;
    int wp = 0, hp = 0;
    if (!project(v, wx, wy, wp, hp)) return {-1, -1};
    const auto s = static_cast<float>(ScreenMetrics::scale());
    float x, y;
    if (ScreenMetrics::baseOrientationLandscape()) {
        x = wx / s;
        y = (static_cast<float>(hp) - wy) / s;
    } else {
        x = (static_cast<float>(wp) - wy) / s;
        y = (static_cast<float>(hp) - wx) / s;
    }
    return orient(orientation(), x, y);
}

void VannicCameraBase::calculateFrustum() { frustum_.calculate(cameraProperties_.projection, cameraProperties_.modelView); }

bool VannicCameraBase::sphereInFrustumAtPosition(const Vertex& centre, float radius) const { return frustum_.sphereInFrustum(centre, radius); }

Matrix4x4 VannicCameraBase::billboardRotationMatrix(float degrees) const {
    Quaternion q;
    q.setAxisAngle(axis_.zAxis.x, axis_.zAxis.y, axis_.zAxis.z, degrees);
    return q.toMatrix();
}

Quad* VannicCameraBase::cameraFacingQuad(const Size* size, const Vertex* centre, float degrees) {
    cachedRight_ = vertexScale(axis_.xAxis, static_cast<float>(size->width) * 0.5f);
    cachedUp_ = vertexScale(axis_.yAxis, static_cast<float>(size->height) * 0.5f);
    if (degrees != 0) {
        cachedQuaternion_.setAxisAngle(axis_.zAxis.x, axis_.zAxis.y, axis_.zAxis.z, degrees);
        cachedQuaternion_.toMatrixInto(cachedBillboardRotationMatrix_);
        cachedBillboardRotationMatrix_.transformVector(cachedRight_);
        cachedBillboardRotationMatrix_.transformVector(cachedUp_);
    }
    cachedVLeft_ = vertexSubtract(*centre, cachedRight_);
    cachedVRight_ = vertexAdd(*centre, cachedRight_);
    cachedQuad_.vertex[0] = vertexSubtract(cachedVLeft_, cachedUp_);
    cachedQuad_.vertex[1] = vertexSubtract(cachedVRight_, cachedUp_);
    cachedQuad_.vertex[2] = vertexAdd(cachedVRight_, cachedUp_);
    cachedQuad_.vertex[3] = vertexAdd(cachedVLeft_, cachedUp_);
    return &cachedQuad_;
}

Quad VannicCameraBase::viewQuadForDistance(float distance) const {
    const float a = std::tan(frustum_.fovRadians() / 2) * distance;
    const float b = a * aspectRatio();
    const Vertex m = vertexSubtract(position(), vertexScale(axis_.zAxis, distance));
    const Vertex bx = vertexScale(axis_.xAxis, b), ay = vertexScale(axis_.yAxis, a);
    Quad quad;
    quad.vertex[0] = vertexAdd(vertexSubtract(m, bx), ay);
    quad.vertex[1] = vertexAdd(vertexAdd(m, bx), ay);
    quad.vertex[2] = vertexSubtract(vertexAdd(m, bx), ay);
    quad.vertex[3] = vertexSubtract(vertexSubtract(m, bx), ay);
    return quad;
}
