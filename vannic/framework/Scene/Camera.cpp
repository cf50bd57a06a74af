#include "vannic/framework/Scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(CameraBase)
DEFINE_CLASS(VannicCameraBase)
DEFINE_CLASS(Camera)

namespace {

constexpr float kPortraitZoomMultiplier = 1.7441860f;
constexpr float kPlaneEpsilon = 1.1920929e-7f;  // 2^-23


bool touchInProgress() {
    DriveScene* scene = DriveEngine::currentScene();
    return scene && scene->touchInProgress();
}

// Quarter-turn interpolation between the value at the landscape angles and at the portrait
// angles; a negative angle gives 0.
float byQuarterTurn(float angle, float landscape, float portrait) {
    if (angle < 0) return 0;
    const bool baseLandscape = ScreenMetrics::baseOrientationLandscape();
    const auto at = [&](int quarter) { return ((quarter % 2 == 0) == baseLandscape) ? landscape : portrait; };
    const float q = std::fmod(angle, 360.0f) / 90.0f;
    const int i = static_cast<int>(std::floor(q));
    const float f = q - static_cast<float>(i);
    return at(i) + (at(i + 1) - at(i)) * f;
}

}  // namespace

void Axis::setFromViewMatrix(const Matrix4x4& view) {
    const float* m = view.data;
    // Row r of the rotation part: m[r], m[4 + r], m[8 + r].
    Vertex rows[3];
    for (int r = 0; r < 3; ++r) {
        rows[r] = {m[r], m[4 + r], m[8 + r]};
        rows[r].normalize();
    }
    xAxis = rows[0];
    yAxis = rows[1];
    zAxis = rows[2];
    orthogonalMatrix.setIdentity();
    for (int c = 0; c < 3; ++c) {
        orthogonalMatrix.data[4 * c + 0] = rows[c].x;
        orthogonalMatrix.data[4 * c + 1] = rows[c].y;
        orthogonalMatrix.data[4 * c + 2] = rows[c].z;
    }
    inverseOrthogonalMatrix = orthogonalMatrix;
    matrix4x4Transpose(inverseOrthogonalMatrix);
}

// ---- CameraBase ----

CameraBase::CameraBase() : crCameraKey_(static_cast<int32_t>(CoreRenderApi::generateCamera())) {
    frustum_.nearPlane = 0;
    frustum_.farPlane = 900;
}

CameraBase::~CameraBase() { CoreRenderApi::removeCamera(static_cast<uint32_t>(crCameraKey_)); }

void CameraBase::setSceneLayerPtr(SceneLayer* layer) {
    if (layer == sceneLayer_) return;
    Ref<CameraBase> keep(this);
    if (sceneLayer_) sceneLayer_->removeCamera(this);
    if (layer) layer->addCamera(this, active_);
    sceneLayer_ = layer;
}

void CameraBase::setActive(bool active) {
    if (active == active_) return;
    if (sceneLayer_) {
        if (active) {
            sceneLayer_->activateCamera(this);
        } else {
            sceneLayer_->deactivateCamera(this);
        }
    }
    active_ = active;
}

// ---- VannicCameraBase: state ----

VannicCameraBase::VannicCameraBase() {
    const auto largest = static_cast<float>(ScreenMetrics::largestDimension());
    zoom_ = largest * 0.42f;
    zoomMin_ = largest * 0.375f;
    frustum_.fovD = 1;
    setOrientation(ViewUtil::isTablet() ? ScreenMetrics::kOrientationPortrait : ScreenMetrics::kOrientationLandscapeRight, 0);
}

void VannicCameraBase::setPosition(const Vertex& position) {
    if (position.x == position_.x && position.y == position_.y && position.z == position_.z) return;
    lastPosition_ = position_;
    position_ = position;
}

void VannicCameraBase::setTarget(const Vertex& target) {
    if (target.x == target_.x && target.y == target_.y && target.z == target_.z) return;
    lastTarget_ = target_;
    target_ = target;
}

void VannicCameraBase::setZoom(float zoom) {
    if (zoom == zoom_) return;
    lastZoom_ = zoom_;
    zoom_ = zoom;
}

bool VannicCameraBase::hasMoved() const {
    const auto differs = [](const Vertex& a, const Vertex& b) { return a.x != b.x || a.y != b.y || a.z != b.z; };
    return differs(position_, lastPosition_) || differs(target_, lastTarget_) || zoom_ != lastZoom_;
}

float VannicCameraBase::nearPlane() const { return std::max(frustum_.nearPlane + nearPlaneModifier_, kPlaneEpsilon); }

float VannicCameraBase::farPlane() const { return std::max(frustum_.farPlane + farPlaneModifier_, nearPlane() + kPlaneEpsilon); }

float VannicCameraBase::zoomFactor() const { return zoomMax_ == zoomMin_ ? 1.0f : (zoom_ - zoomMin_) / (zoomMax_ - zoomMin_); }

// ---- the frame ----

void VannicCameraBase::setupNextFrame(double time) {
    animate(time);
    setupOpenGL();
}

void VannicCameraBase::animate(double time) {
    updateCameraAngle();
    updateTargetZoom();
    updateFrustum(time);
}

void VannicCameraBase::updateCameraAngle() {
    const double elapsed = TextureManager::timeForThisFrame() - orientationAnimateStartTime_;
    const float goal = targetAngleForCurrentOrientation();
    if (elapsed >= orientationAnimateDuration_) {
        screenAngle_ = goal;
        isRotating_ = false;
        return;
    }
    const float d = std::fabs(goal - startAngle_);
    float turn, distance;
    if (goal > startAngle_) {
        turn = d < 180 ? 1.0f : -1.0f;
    } else {
        turn = d < 180 ? -1.0f : 1.0f;
    }
    distance = d < 180 ? d : 360 - d;
    float angle = startAngle_ + static_cast<float>(elapsed / orientationAnimateDuration_) * distance * turn;
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
    screenAngle_ = angle;
}

void VannicCameraBase::updateTargetZoom() {
    if (zoomSpeed_ <= 0) zoomSpeed_ = 0.05f;
    zoom_ += (animateToZoom_ - zoom_) * zoomSpeed_;
    setFocus(animateToPosition_, touchInProgress());
    const auto m = static_cast<int>(std::max(bounds_.size.width, bounds_.size.height));
    zoomMax_ = zoomMaxMultiplier_ * (m < 3 ? 190.35f : static_cast<float>(m) * 1.41f * 45.0f);
    if (zoomMax_ < zoomMin_) zoomMax_ = zoomMin_;
}

void VannicCameraBase::updateFrustum(double) {
    if (translateSpeed_ <= 0) translateSpeed_ = 0.4f;
    const float step = translateSpeed_ * translateSpeedMultiplier_;
    setTarget(vertexAdd(target_, vertexScale(vertexSubtract(animateToPosition_, target_), step)));
    const float z = zoom_ * zoomMultiplier();
    if (cameraType_ == 2) {
        frustum_.fovD = is3d_ ? 25.0f : 1.0f;
        const auto a = static_cast<float>(isometricAngle_ * 0.017453292519943295 + 0.7853981633974483);
        const float s = std::sin(a), c = std::cos(a);
        Vertex v{(c - s) * z * cameraSlope_, z * (1 - cameraSlope_), (c + s) * z * cameraSlope_};
        vertexNormalizeToLength(v, is3d_ ? -z / frustum_.fovD : -z);
        setPosition(vertexSubtract(target_, v));
        const float d = vertexDistance(target_, position_);
        // Nearer than 29 the planes keep their last values (they used to creep toward the eye).
        if (d > 29) {
            const float n = d - 29;
            frustum_.farPlane = n + 100;
            frustum_.nearPlane = n - 10;
        }
        if (is3d_) {
            frustum_.nearPlane = 1;
            frustum_.farPlane = 500;
        }
    } else if (cameraType_ == 1) {
        if (!edgeRestrictionDisabled_) {
            const auto ox = static_cast<float>(bounds_.origin.x), oz = static_cast<float>(bounds_.origin.y);
            const auto w = static_cast<float>(bounds_.size.width), h = static_cast<float>(bounds_.size.height);
            if (target_.x < ox) target_.x = ox;
            if (target_.x > ox + w) target_.x = ox + w;
            if (target_.z < oz) target_.z = oz;
            if (target_.z > oz + h) target_.z = oz + h;
        }
        frustum_.fovD = 1;
        setPosition({target_.x, z, target_.z});
    } else if (cameraType_ == 0) {
        frustum_.fovD = 45;
    }
}

void VannicCameraBase::setupOpenGL() {
    Matrix4x4& projection = cameraProperties_.projection;
    projection.setIdentity();
    if (useOrientation_) projection.rotate(screenAngle_, 0, 0, 1);
    const float n = nearPlane();
    const float t = std::tan(frustum_.fovRadians() / 2) * n;
    const float r = aspectRatio();
    projection.frustum(-t * r, t * r, -t, t, n, farPlane());
    cameraProperties_.modelView.setIdentity();
    lookFrom(position_, target_);
    if (cameraType_ == 1) cameraProperties_.modelView.rotate(180, 1, 0, 0);
    axis_.setFromViewMatrix(cameraProperties_.modelView);
    CoreRenderApi::setCameraProperties(static_cast<uint32_t>(crCameraKey()), &cameraProperties_);
    CoreRenderApi::addCameraToRenderList(static_cast<uint32_t>(crCameraKey()));
}

void VannicCameraBase::lookFrom(const Vertex& from, const Vertex& at) {
    Matrix4x4& view = cameraProperties_.modelView;
    const float dx = from.x - at.x, dy = from.y - at.y, dz = from.z - at.z;
    if (std::fabs(dx - dy) < 0.001f && std::fabs(dy - dz) < 0.001f && std::fabs(dz) < 0.001f) return;
    if (std::fabs(dx - dz) < 0.001f && std::fabs(dz) < 0.001f) {
        view.rotate(dy < 0 ? -90.0f : 90.0f, 1, 0, 0);
        view.translate(-from.x, -from.y, cameraType_ == 1 ? from.z : -from.z);
        return;
    }
    const float b = dx == 0 ? dz : std::hypot(dx, dz);
    float c = dy == 0 ? b : std::hypot(dy, b);
    if (dz == 0) c = std::hypot(dx, dy);
    const float pitch = std::asin(dy / c) * 57.295776f;
    const float yaw = std::asin(dx / b) * 57.295776f;
    view.rotate(pitch, 1, 0, 0);
    view.rotate(dz < 0 ? yaw + 180 : 360 - yaw, 0, 1, 0);
    view.translate(-from.x, -from.y, -from.z);
}

// ---- orientation ----

float VannicCameraBase::targetAngleForCurrentOrientation() const {
    if (ScreenMetrics::baseOrientationLandscape()) {
        if (orientation_ == 1 || orientation_ == 2) return 90;
        return 0;
    }
    switch (orientation_) {
        case 2: return 180;
        case 3: return 270;
        case 4: return 90;
        default: return 0;
    }
}

void VannicCameraBase::setOrientation(long long orientation, double duration) {
    if (orientation == orientation_) return;
    orientationAnimateStartTime_ = TextureManager::timeForThisFrame();
    orientationAnimateDuration_ = duration;
    startAngle_ = screenAngle_;
    if (orientation == 1 && screenAngle_ == 180) startAngle_ = 179;
    if (orientation == 2 && screenAngle_ == 0) startAngle_ = 0.1f;
    orientation_ = orientation;
    isRotating_ = true;
}

float VannicCameraBase::aspectRatio() const {
    auto b = static_cast<float>(ScreenMetrics::landscapeAspect());
    if (ConfigManager::instance().C_CASUAL_IPAD_ROTATION() && ViewUtil::isTablet())
        b = static_cast<float>(1.0 / ScreenMetrics::orientedLandscapeAspect());
    return byQuarterTurn(screenAngle_, b, 1 / b);
}

float VannicCameraBase::zoomMultiplier() const { return byQuarterTurn(screenAngle_, 1.0f, kPortraitZoomMultiplier); }

// ---- steering ----

void VannicCameraBase::setFocus(const Vertex& focus, bool touchDown) {
    if (edgeRestrictionDisabled()) {
        animateToPosition_ = focus;
        return;
    }
    float x = focus.x, z = focus.z;
    const auto ox = static_cast<float>(bounds_.origin.x), oz = static_cast<float>(bounds_.origin.y);
    const auto w = static_cast<float>(bounds_.size.width), h = static_cast<float>(bounds_.size.height);
    if (cameraType_ == 2) {
        const float zr = zoom_ / zoomMax_;
        const float zf = zoomFactor();
        const float border = scrollBorder_;
        const float g = zf * maxBoundsModifier_;
        const float b = touchDown ? border : border * (1 - zr + 0.1f * g);
        float cx, cz;
        if (isBoundsMofidifedByZoom_) {
            const float right = ox + w + g, top = oz + h + g;
            const float inset = 0.5f * minBoundsModifier_ + 0.5f * zf * minBoundsModifier_;
            const float minX = ox + zr * (right - ox) * 0.5f - inset - b;
            const float maxX = right - zr * right * 0.5f + b;
            const float minZ = oz + zr * (top - oz) * 0.5f - inset - b;
            const float maxZ = top - zr * top * 0.5f + b;
            cx = x > maxX ? maxX : (x < minX ? minX : x);
            cz = z > maxZ ? maxZ : (z < minZ ? minZ : z);
        } else {
            cx = std::min(std::max(x, ox - border), ox + w + border);
            cz = std::min(std::max(z, oz - border), oz + h + border);
        }
        if (touchDown) {
            x = cx;
            z = cz;
        } else {
            x += (cx - x) * 0.3f;
            z += (cz - z) * 0.3f;
        }
    } else if (cameraType_ == 1) {
        float minX = ox, maxX = ox + w, minZ = oz, maxZ = oz + h;
        if (isBoundsMofidifedByZoom_) {
            const float q = zoom_ / zoomMax_;
            minX = ox + w * q * 0.25f;
            maxX = ox + w - w * q * 0.25f;
            minZ = oz + h * q * 0.25f;
            maxZ = oz + h - h * q * 0.25f;
        }
        x = std::min(std::max(x, minX), maxX);
        z = std::min(std::max(z, minZ), maxZ);
    }
    animateToPosition_ = {x, focus.y, z};
}

void VannicCameraBase::moveCameraToTarget(const Vertex& target, float zoom) {
    contentZoom_ = zoom;
    animateToZoom_ = zoom;
    animateToPosition_ = target;
}

void VannicCameraBase::constrainZoom() {
    if (contentZoom_ > zoomMax_ * zoomMaxModifier_) contentZoom_ = zoomMax_ * zoomMaxModifier_;
    if (contentZoom_ < zoomMin_) contentZoom_ = zoomMin_;
}

void VannicCameraBase::setZoomToTarget(const Point& point, float zoom) {
    SceneLayer* layer = sceneLayerPtr();
    const Vertex w = layer ? layer->worldPointFromScreenPoint(point, 0, 0, 0) : Vertex{};
    const float old = contentZoom_;
    contentZoom_ = zoom;
    constrainZoom();
    animateToZoom_ = contentZoom_;
    if (zoom < old) {
        Vertex v = vertexSubtract(w, animateToPosition_);
        vertexNormalizeToLength(v, (old - contentZoom_) * 0.0095f);
        setFocus({animateToPosition_.x + v.x, 0, animateToPosition_.z + v.z}, touchInProgress());
    }
}

void VannicCameraBase::setZoomDiff(const Point& point, float factor) { setZoomToTarget(point, contentZoom_ * factor); }

void VannicCameraBase::setZoomMinByRatio(float ratio) {
    const auto largest = static_cast<float>(ScreenMetrics::largestDimension());
    if (!(ratio > 0) || !(largest > 0)) return;
    zoomMin_ = largest * ratio * zoomMinMultiplier_;
    if (zoomMin_ > animateToZoom_) animateToZoom_ = zoomMin_;
}
