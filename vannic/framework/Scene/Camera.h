#pragma once
// The cameras of the scene layers. CameraBase ties a camera to the render core (its key and
// matrices) and to one layer, and keeps its own depth-sorted copy of the layer's transparent
// primitives. VannicCameraBase is the board's camera: position, target and zoom ease each
// frame toward goals set by touches and game code, the goal stays inside the board's
// bounds, the picture turns with the device, and the finished camera answers picking lines,
// screen coordinates, visibility and camera-facing quads. Camera is the class layers make.
// Main thread only.

#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class Primitive;
class SceneLayer;

// The camera's right, up and backward directions in world space.
struct Axis {
    Vertex xAxis{1, 0, 0};
    Vertex yAxis{0, 1, 0};
    Vertex zAxis{0, 0, 1};
    Matrix4x4 orthogonalMatrix = identity();
    Matrix4x4 inverseOrthogonalMatrix = identity();
    // The normalised rows of the view's rotation part.
    void setFromViewMatrix(const Matrix4x4& view);
    static Matrix4x4 identity() {
        Matrix4x4 m;
        m.setIdentity();
        return m;
    }
};

class CameraBase : public Object {
    DECLARE_CLASS(CameraBase, Object)
public:
    CameraBase();
    ~CameraBase() override;

    // Leaves the old layer and joins the new one (active or not as the camera is).
    void setSceneLayerPtr(SceneLayer* layer);
    SceneLayer* sceneLayerPtr() const { return sceneLayer_; }
    void setActive(bool active);
    bool active() const { return active_; }
    int32_t crCameraKey() const { return crCameraKey_; }
    CRCameraProperties& cameraProperties() { return cameraProperties_; }
    const CRCameraProperties& cameraProperties() const { return cameraProperties_; }
    std::vector<Primitive*>& sortedTransparentPrimitives() { return sortedTransparentPrimitives_; }
    Frustum& frustum() { return frustum_; }
    const Frustum& frustum() const { return frustum_; }

    // The kind of camera: 0 perspective, 1 top-down, 2 isometric.
    virtual int32_t cameraType() const { return 0; }
    virtual void setupNextFrame(double time) {}
    virtual void calculateFrustum() {}

protected:
    CRCameraProperties cameraProperties_;
    Frustum frustum_;

private:
    int32_t crCameraKey_ = 0;
    std::vector<Primitive*> sortedTransparentPrimitives_;
    bool active_ = true;
    SceneLayer* sceneLayer_ = nullptr;
};

class VannicCameraBase : public CameraBase {
    DECLARE_CLASS(VannicCameraBase, CameraBase)
public:
    VannicCameraBase();

    // ---- the frame ----
    void setupNextFrame(double time) override;
    void animate(double time);
    void updateCameraAngle();
    void updateTargetZoom();
    void updateFrustum(double time);
    void setupOpenGL();
    // Post-multiplies the view matrix with the look from `from` at `at`.
    void lookFrom(const Vertex& from, const Vertex& at);

    // ---- steering ----
    // The wished focus, kept inside the bounds (eased back when not touching).
    void setFocus(const Vertex& focus, bool touchDown);
    void moveCameraToTarget(const Vertex& target, float zoom);
    // A screen point in points; zooming in also slides toward the point.
    void setZoomToTarget(const Point& point, float zoom);
    void setZoomDiff(const Point& point, float factor);
    void constrainZoom();
    void setZoomMinByRatio(float ratio);
    void setOrientation(long long orientation, double duration);
    void setOrientation(long long orientation) { setOrientation(orientation, 0); }
    float targetAngleForCurrentOrientation() const;
    float aspectRatio() const;
    float zoomMultiplier() const;
    float zoomFactor() const;
    bool hasMoved() const;

    // ---- picking and screen mapping ----
    // The line from the eye through a pixel (origin top left of the current orientation).
    Line getRay(const Point& pixel) const;
    // Whole points in the current interface orientation; (-1, -1) for a point in the eye's
    // depth plane, which has no projection.
    Point screenCoordinatesForVertex(const Vertex& v) const;
    // Points, unrounded, in the camera's own orientation; (-1, -1) as above.
    Point preciseScreenCoordinateForVertex(const Vertex& v) const;
    // Pixels of the base orientation to points of the current interface orientation.
    static Point flipCoordIfNeeded(const Point& pixels);
    void calculateFrustum() override;
    bool sphereInFrustumAtPosition(const Vertex& centre, float radius) const;
    const Vertex& rightVector() const { return axis_.xAxis; }
    const Vertex& upVector() const { return axis_.yAxis; }
    const Vertex& forwardVector() const { return axis_.zAxis; }
    Matrix4x4 billboardRotationMatrix(float degrees) const;
    // The camera's own quad, valid until the next call.
    Quad* cameraFacingQuad(const Size* size, const Vertex* centre, float degrees);
    Quad viewQuadForDistance(float distance) const;

    // ---- state ----
    int32_t cameraType() const override { return cameraType_; }
    void setCameraType(int32_t type) { cameraType_ = type; }
    const Vertex& position() const { return position_; }
    void setPosition(const Vertex& position);
    const Vertex& target() const { return target_; }
    void setTarget(const Vertex& target);
    float zoom() const { return zoom_; }
    void setZoom(float zoom);
    const Vertex& animateToPosition() const { return animateToPosition_; }
    void setAnimateToPosition(const Vertex& position) { animateToPosition_ = position; }
    float animateToZoom() const { return animateToZoom_; }
    void setAnimateToZoom(float zoom) { animateToZoom_ = zoom; }
    float zoomMax() const { return zoomMax_; }
    void setZoomMax(float value) { zoomMax_ = value; }
    float zoomMin() const { return zoomMin_; }
    void setZoomMin(float value) { zoomMin_ = value; }
    float zoomMaxModifier() const { return zoomMaxModifier_; }
    void setZoomMaxModifier(float value) { zoomMaxModifier_ = value; }
    float zoomMaxMultiplier() const { return zoomMaxMultiplier_; }
    void setZoomMaxMultiplier(float value) { zoomMaxMultiplier_ = value; }
    float zoomMinMultiplier() const { return zoomMinMultiplier_; }
    void setZoomMinMultiplier(float value) { zoomMinMultiplier_ = value; }
    float contentZoom() const { return contentZoom_; }
    void setContentZoom(float value) { contentZoom_ = value; }
    float scrollBorder() const { return scrollBorder_; }
    void setScrollBorder(float value) { scrollBorder_ = value; }
    float zoomSpeed() const { return zoomSpeed_; }
    void setZoomSpeed(float value) { zoomSpeed_ = value; }
    float translateSpeed() const { return translateSpeed_; }
    void setTranslateSpeed(float value) { translateSpeed_ = value; }
    float translateSpeedMultiplier() const { return translateSpeedMultiplier_; }
    void setTranslateSpeedMultiplier(float value) { translateSpeedMultiplier_ = value; }
    float cameraSlope() const { return cameraSlope_; }
    void setCameraSlope(float value) { cameraSlope_ = value; }
    float isometricAngle() const { return isometricAngle_; }
    void setIsometricAngle(float value) { isometricAngle_ = value; }
    float screenAngle() const { return screenAngle_; }
    void setScreenAngle(float value) { screenAngle_ = value; }
    long long orientation() const { return orientation_; }
    bool isRotating() const { return isRotating_; }
    bool is3d() const { return is3d_; }
    void setIs3d(bool value) { is3d_ = value; }
    bool useOrientation() const { return useOrientation_; }
    void setUseOrientation(bool value) { useOrientation_ = value; }
    bool edgeRestrictionDisabled() const { return edgeRestrictionDisabled_; }
    void setEdgeRestrictionDisabled(bool value) { edgeRestrictionDisabled_ = value; }
    bool isBoundsMofidifedByZoom() const { return isBoundsMofidifedByZoom_; }
    void setIsBoundsMofidifedByZoom(bool value) { isBoundsMofidifedByZoom_ = value; }
    float minBoundsModifier() const { return minBoundsModifier_; }
    void setMinBoundsModifier(float value) { minBoundsModifier_ = value; }
    float maxBoundsModifier() const { return maxBoundsModifier_; }
    void setMaxBoundsModifier(float value) { maxBoundsModifier_ = value; }
    float nearPlaneModifier() const { return nearPlaneModifier_; }
    void setNearPlaneModifier(float value) { nearPlaneModifier_ = value; }
    float farPlaneModifier() const { return farPlaneModifier_; }
    void setFarPlaneModifier(float value) { farPlaneModifier_ = value; }
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    // As stored.
    float getNearPlane() const { return frustum_.nearPlane; }
    float getFarPlane() const { return frustum_.farPlane; }
    float fovD() const { return frustum_.fovD; }
    void setNearPlane(float value) { frustum_.nearPlane = value; }
    void setFarPlane(float value) { frustum_.farPlane = value; }
    void setFovD(float value) { frustum_.fovD = value; }
    // With the modifiers, never below 2^-23 (the far plane never below near + 2^-23).
    float nearPlane() const;
    float farPlane() const;
    const Axis& axis() const { return axis_; }
    void setAxis(const Axis& axis) { axis_ = axis; }

private:
    // The projection of a world point to the window: NO in the eye's depth plane.
    bool project(const Vertex& v, float& wx, float& wy, int& wp, int& hp) const;

    Vertex cachedRight_, cachedUp_;
    Quad cachedQuad_;
    Vertex cachedVLeft_, cachedVRight_;
    Quaternion cachedQuaternion_;
    Matrix4x4 cachedBillboardRotationMatrix_ = Axis::identity();
    Axis axis_;
    Vertex lastPosition_, lastTarget_;
    float lastZoom_ = 0;
    bool is3d_ = false;
    bool useOrientation_ = true;
    bool isRotating_ = false;
    bool edgeRestrictionDisabled_ = false;
    bool isBoundsMofidifedByZoom_ = true;
    float screenAngle_ = 0;
    float animateToZoom_ = 0;
    float zoom_ = 0;
    float zoomMax_ = 800;
    float zoomMin_ = 0;
    float zoomMaxModifier_ = 1;
    float zoomMaxMultiplier_ = 1;
    float zoomMinMultiplier_ = 1;
    float scrollBorder_ = 2;
    float contentZoom_ = 300;
    float startAngle_ = 0;
    float cameraSlope_ = 0.495f;
    float nearPlaneModifier_ = 0, farPlaneModifier_ = 0;
    float minBoundsModifier_ = 0, maxBoundsModifier_ = 0;
    float zoomSpeed_ = 0.2f;
    float translateSpeed_ = 0.4f;
    float translateSpeedMultiplier_ = 1;
    int32_t cameraType_ = 2;
    float isometricAngle_ = -45;
    long long orientation_ = 0;
    double orientationAnimateStartTime_ = 0, orientationAnimateDuration_ = 0;
    Vertex position_{40, 50, 40};
    Vertex target_;
    Vertex animateToPosition_;
    Rect bounds_;
};

class Camera : public VannicCameraBase {
    DECLARE_CLASS(Camera, VannicCameraBase)
public:
    Camera() = default;
};
