// The board camera: defaults from the screen, zoom limits from the bounds, the isometric
// eye, the rotation animation, keeping the focus inside the board, the matrices (checked
// against GLM), picking lines and screen coordinates, and point lights.
#include "vannic/framework/Scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/PointLight.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

// A 1136 x 640 screen (568 x 320 points at scale 2), landscape-based, held in orientation 3.
class CameraTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        ScreenProfile::setCurrent({Size{320, 568}, 2.0, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setBaseOrientationLandscape(true);
        ScreenMetrics::setOrientationSource([] { return ScreenMetrics::kOrientationLandscapeRight; });
        TextureManager::setTimeForThisFrame(100);
        DriveEngine::instance().setInstanceScene(scene_.get());
    }
    void TearDown() override {
        DriveEngine::instance().setInstanceScene(nullptr);
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        TextureManager::setTimeForThisFrame(0);
        RenderCoreTest::TearDown();
    }
    // Rotation and projection elements within 1e-5; the translation (12-14) is a sum of
    // products with the eye's coordinates, so its rounding grows with the eye's distance.
    static void expectMatrix(const Matrix4x4& m, const glm::mat4& g, float eyeDistance, const char* what) {
        const float* expected = glm::value_ptr(g);
        for (int i = 0; i < 16; ++i) {
            const float scale = (i >= 12 && i <= 14) ? std::max(1.0f, eyeDistance) : std::max(1.0f, std::fabs(expected[i]));
            EXPECT_NEAR(m.data[i], expected[i], 1e-5 * scale) << what << " element " << i;
        }
    }

    Ref<DriveScene> scene_ = make<DriveScene>();
};

TEST_F(CameraTest, DefaultsComeFromTheScreenAndZoomMaxFromTheBounds) {
    Ref<Camera> camera = make<Camera>();
    EXPECT_FLOAT_EQ(camera->zoom(), 238.56f);
    EXPECT_FLOAT_EQ(camera->zoomMin(), 213.0f);
    EXPECT_FLOAT_EQ(camera->zoomMax(), 800.0f);
    EXPECT_EQ(camera->orientation(), ScreenMetrics::kOrientationLandscapeRight);
    EXPECT_EQ(camera->cameraType(), 2);

    struct Case {
        double width, depth;
        float zoomMax;
    };
    for (const Case& c : {Case{40, 30, 2538.0f}, Case{2, 2.9, 213.0f}}) {
        camera->setBounds({{0, 0}, {c.width, c.depth}});
        camera->updateTargetZoom();
        EXPECT_NEAR(camera->zoomMax(), c.zoomMax, 1e-2) << c.width;
    }
    camera->setZoomMin(100);
    camera->updateTargetZoom();
    EXPECT_NEAR(camera->zoomMax(), 190.35f, 1e-3) << "below three units";
}

TEST_F(CameraTest, TheIsometricEyeSitsAboveAndBesideItsTarget) {
    Ref<Camera> camera = make<Camera>();
    camera->setEdgeRestrictionDisabled(true);
    camera->setZoom(200);
    camera->updateFrustum(0);
    EXPECT_NEAR(camera->position().x, 114.7f, 0.3f);
    EXPECT_NEAR(camera->position().y, 117.0f, 0.3f);
    EXPECT_NEAR(camera->position().z, 114.7f, 0.3f);
    EXPECT_NEAR(camera->getNearPlane(), 161.0f, 0.5f);
    EXPECT_NEAR(camera->getFarPlane(), 271.0f, 0.5f);

    // Nearer than 29 the planes stay where they were instead of creeping toward the eye.
    camera->setZoom(20);
    const float near = camera->getNearPlane(), far = camera->getFarPlane();
    for (int i = 0; i < 3; ++i) camera->updateFrustum(0);
    EXPECT_EQ(camera->getNearPlane(), near);
    EXPECT_EQ(camera->getFarPlane(), far);
    EXPECT_GT(camera->nearPlane(), 0.0f);
}

TEST_F(CameraTest, TurningToPortraitAnimatesTheAngleAspectAndZoomMultiplier) {
    Ref<Camera> camera = make<Camera>();
    camera->updateCameraAngle();
    EXPECT_EQ(camera->screenAngle(), 0.0f);
    const float b = static_cast<float>(ScreenMetrics::landscapeAspect());
    EXPECT_FLOAT_EQ(camera->aspectRatio(), b);

    camera->setOrientation(ScreenMetrics::kOrientationPortrait, 0.5);
    for (const auto& [t, angle] : {std::pair{0.125, 22.5f}, std::pair{0.25, 45.0f}, std::pair{0.5, 90.0f}}) {
        TextureManager::setTimeForThisFrame(100 + t);
        camera->updateCameraAngle();
        EXPECT_NEAR(camera->screenAngle(), angle, 1e-3) << t;
    }
    EXPECT_FALSE(camera->isRotating());
    EXPECT_NEAR(camera->aspectRatio(), 1 / b, 1e-6);
    EXPECT_NEAR(camera->zoomMultiplier(), 1.744186f, 1e-6);
    camera->setScreenAngle(45);
    EXPECT_NEAR(camera->zoomMultiplier(), 1.372093f, 1e-6);
    camera->setScreenAngle(-1);
    EXPECT_EQ(camera->aspectRatio(), 0.0f);

    camera->setOrientation(ScreenMetrics::kOrientationPortrait, 5);
    EXPECT_FALSE(camera->isRotating()) << "the same orientation starts nothing";
}

TEST_F(CameraTest, ADragPastTheEdgeHoldsTheLimitAndReleasedItEasesBack) {
    Ref<Camera> camera = make<Camera>();
    camera->setBounds({{0, 0}, {40, 30}});
    camera->setZoomMax(2000);
    camera->setZoom(1000);  // half the maximum: the allowed area shrinks by a quarter each side
    camera->setFocus({100, 0, 10}, true);
    EXPECT_FLOAT_EQ(camera->animateToPosition().x, 32.0f) << "40 - 0.5 x 40 / 2 + border 2";
    EXPECT_FLOAT_EQ(camera->animateToPosition().z, 10.0f);
    camera->setFocus(camera->animateToPosition(), false);
    EXPECT_FLOAT_EQ(camera->animateToPosition().x, 31.7f) << "0.3 of the way to the released limit 31";

    camera->setIsBoundsMofidifedByZoom(false);
    camera->setFocus({-10, 0, 100}, true);
    EXPECT_FLOAT_EQ(camera->animateToPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(camera->animateToPosition().z, 32.0f);
}

TEST_F(CameraTest, PinchZoomStopsAtTheLimitsAndOnlyZoomingInSlidesTheFocus) {
    Ref<Camera> camera = make<Camera>();
    scene_->mainLayer()->setCamera(camera.get());
    camera->setEdgeRestrictionDisabled(true);
    camera->setZoomMax(800);
    camera->setContentZoom(300);
    camera->setZoomDiff({10, 10}, 0.1f);
    EXPECT_FLOAT_EQ(camera->contentZoom(), 213.0f);
    EXPECT_FLOAT_EQ(camera->animateToZoom(), 213.0f);
    camera->setZoomMaxModifier(1.5f);
    const Vertex focus = camera->animateToPosition();
    camera->setZoomDiff({10, 10}, 100);
    EXPECT_FLOAT_EQ(camera->contentZoom(), 1200.0f);
    EXPECT_EQ(camera->animateToPosition().x, focus.x);
    EXPECT_EQ(camera->animateToPosition().z, focus.z);
}

TEST_F(CameraTest, MatricesMatchGlm) {
    struct Setting {
        const char* name;
        int32_t type;
        bool is3d;
        float screenAngle;
        Vertex position, target;
    };
    const Setting settings[] = {
        {"isometric", 2, false, 0, {}, {3, 0, 4}},
        {"isometric 3D, turned", 2, true, 90, {}, {-2, 0, 1}},
        {"perspective", 0, false, 30, {10, 5, 20}, {0, 0, 0}},
    };
    for (const Setting& s : settings) {
        Ref<Camera> camera = make<Camera>();
        camera->setEdgeRestrictionDisabled(true);
        camera->setCameraType(s.type);
        camera->setIs3d(s.is3d);
        camera->setZoom(200);
        camera->setAnimateToZoom(200);
        camera->setTarget(s.target);
        camera->setAnimateToPosition(s.target);
        if (s.type == 0) camera->setPosition(s.position);
        camera->updateFrustum(0);
        camera->setScreenAngle(s.screenAngle);
        camera->setupOpenGL();

        const float n = camera->nearPlane(), f = camera->farPlane();
        const float t = std::tan(glm::radians(camera->fovD()) / 2) * n, r = camera->aspectRatio();
        const glm::mat4 projection = glm::rotate(glm::mat4(1), glm::radians(s.screenAngle), glm::vec3(0, 0, 1)) *
                                     glm::frustum(-t * r, t * r, -t, t, n, f);
        const Vertex& eye = camera->position();
        const glm::mat4 view = glm::lookAt(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(s.target.x, s.target.y, s.target.z), glm::vec3(0, 1, 0));
        expectMatrix(camera->cameraProperties().projection, projection, 1, s.name);
        expectMatrix(camera->cameraProperties().modelView, view, vertexLength(eye), s.name);
        // The forward axis points from the scene to the eye.
        const Vertex& z = camera->forwardVector();
        glm::vec3 back = glm::normalize(glm::vec3(eye.x - s.target.x, eye.y - s.target.y, eye.z - s.target.z));
        EXPECT_NEAR(z.x, back.x, 1e-5) << s.name;
        EXPECT_NEAR(z.y, back.y, 1e-5) << s.name;
        EXPECT_NEAR(z.z, back.z, 1e-5) << s.name;
    }
}

TEST_F(CameraTest, ScreenCoordinatesRoundThePixelAndThePreciseFormDoesNot) {
    Ref<Camera> camera = make<Camera>();
    Matrix4x4& view = camera->cameraProperties().modelView;
    Matrix4x4& projection = camera->cameraProperties().projection;
    view.setIdentity();
    projection.setIdentity();
    // With both identities and z = -1, window x = 1136 (x / 2 + 0.5) and y = 640 (y / 2 + 0.5).
    const Vertex v{static_cast<float>((100.4 / 1136 - 0.5) * 2), static_cast<float>((200.6 / 640 - 0.5) * 2), -1};
    const Point rounded = camera->screenCoordinatesForVertex(v);
    EXPECT_EQ(rounded.x, 50);
    EXPECT_EQ(rounded.y, 219);
    const Point precise = camera->preciseScreenCoordinateForVertex(v);
    EXPECT_NEAR(precise.x, 50.2, 1e-3);
    EXPECT_NEAR(precise.y, 219.7, 1e-3);
    // A point in the eye's depth plane has no projection: a defined off-screen answer.
    const Point none = camera->screenCoordinatesForVertex({1, 1, 0});
    EXPECT_EQ(none.x, -1);
    EXPECT_EQ(none.y, -1);
}

TEST_F(CameraTest, TheCentrePixelLooksAlongTheViewAndASphereJustOutsideIsCulled) {
    Ref<Camera> camera = make<Camera>();
    camera->setEdgeRestrictionDisabled(true);
    camera->setUseOrientation(false);
    camera->setZoom(200);
    camera->updateFrustum(0);
    camera->setupOpenGL();
    const double scale = ScreenMetrics::scale();
    const Line ray = camera->getRay({ScreenMetrics::orientedWidth() * scale / 2, ScreenMetrics::orientedHeight() * scale / 2});
    Vertex along = vertexSubtract(ray.end, ray.start);
    along.normalize();
    const Vertex& back = camera->forwardVector();
    EXPECT_NEAR(along.x, -back.x, 1e-5);
    EXPECT_NEAR(along.y, -back.y, 1e-5);
    EXPECT_NEAR(along.z, -back.z, 1e-5);
    EXPECT_NEAR(ray.start.x, camera->position().x, 1e-3);

    camera->calculateFrustum();
    const float* right = camera->frustum().data[0];
    // A centre on the right plane's outside at exactly the radius.
    const Vertex inside = camera->target();
    const float distance = right[0] * inside.x + right[1] * inside.y + right[2] * inside.z + right[3];
    const Vertex out = vertexSubtract(inside, vertexScale({right[0], right[1], right[2]}, distance + 2));
    const float outside = -(right[0] * out.x + right[1] * out.y + right[2] * out.z + right[3]);
    ASSERT_GT(outside, 1.9f);
    EXPECT_TRUE(camera->sphereInFrustumAtPosition(inside, 2));
    EXPECT_FALSE(camera->sphereInFrustumAtPosition(out, outside)) << "exactly its radius outside";
    EXPECT_TRUE(camera->sphereInFrustumAtPosition(out, outside * 1.001f));
}

// Keeps the line it is asked about and is hit by none.
class LineRecordingPrimitive : public Primitive {
public:
    bool intersectsWithRay(const Line& line, Vertex*) override {
        asked = line;
        return false;
    }
    Line asked;
};

class OnePrimitiveStar : public DriveStar {
public:
    int32_t billboardList(std::span<Primitive*> list) override {
        list[0] = primitive;
        return 1;
    }
    Primitive* primitive = nullptr;
};

// The distance from a point to the infinite line through a and b.
double distanceToLine(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
    return glm::length(glm::cross(b - a, p - a)) / glm::length(b - a);
}

TEST_F(CameraTest, AScreenPointIsTestedAlongTheLineThroughItFromItsLayersCamera) {
    struct Setting {
        const char* name;
        int32_t type;
        bool is3d;
        float zoom;
        Vertex position, target;
    };
    const Setting settings[] = {
        {"isometric", 2, false, 200, {}, {3, 0, 4}},
        {"isometric 3D, far", 2, true, 600, {}, {-2, 0, 11}},
        {"perspective", 0, false, 200, {10, 5, 20}, {0, 0, 0}},
    };
    const double scale = ScreenMetrics::scale();
    const double width = ScreenMetrics::orientedWidth() * scale, height = ScreenMetrics::orientedHeight() * scale;
    const Point pixels[] = {{width / 2, height / 2}, {0, 0}, {width, height}, {width - 1, 0}, {37.5, 601.25}, {900, 123}};
    for (const Setting& s : settings) {
        Ref<Camera> camera = make<Camera>();
        scene_->mainLayer()->setCamera(camera.get());
        camera->setEdgeRestrictionDisabled(true);
        camera->setCameraType(s.type);
        camera->setIs3d(s.is3d);
        camera->setZoom(s.zoom);
        camera->setAnimateToZoom(s.zoom);
        camera->setTarget(s.target);
        camera->setAnimateToPosition(s.target);
        if (s.type == 0) camera->setPosition(s.position);
        camera->updateFrustum(0);
        // Only the isometric camera places its planes itself.
        if (s.type == 0) {
            camera->setNearPlane(1);
            camera->setFarPlane(100);
        }
        camera->setScreenAngle(0);
        camera->setupOpenGL();

        // The camera's view and projection as GLM builds them from its eye, target and planes.
        const double n = camera->nearPlane(), f = camera->farPlane();
        const double t = std::tan(glm::radians(static_cast<double>(camera->fovD())) / 2) * n, r = camera->aspectRatio();
        const Vertex& eye = camera->position();
        const glm::dvec3 eyeG(eye.x, eye.y, eye.z);
        const glm::dmat4 view = glm::lookAt(eyeG, glm::dvec3(s.target.x, s.target.y, s.target.z), glm::dvec3(0, 1, 0));
        const glm::dmat4 projection = glm::frustum(-t * r, t * r, -t, t, n, f);
        const glm::dvec4 viewport(0, 0, width, height);

        Ref<LineRecordingPrimitive> primitive = make<LineRecordingPrimitive>();
        primitive->setIsTappable(true);
        primitive->setSceneLayerPtr(scene_->mainLayer());
        Ref<OnePrimitiveStar> star = make<OnePrimitiveStar>();
        star->primitive = primitive.get();
        for (const Point& p : pixels) {
            EXPECT_FALSE(star->isIntersectingWithScreenPoint(p));
            const Line& line = primitive->asked;
            const glm::dvec3 start(line.start.x, line.start.y, line.start.z), end(line.end.x, line.end.y, line.end.z);
            // GLM's window rows count from the bottom.
            const glm::dvec3 nearPoint = glm::unProject(glm::dvec3(p.x, height - p.y, 0), view, projection, viewport);
            const glm::dvec3 farPoint = glm::unProject(glm::dvec3(p.x, height - p.y, 1), view, projection, viewport);
            const glm::dvec3 along = glm::normalize(end - start), expected = glm::normalize(farPoint - nearPoint);
            const std::string what = std::string(s.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(along[i], expected[i], 1e-4) << what;
            EXPECT_NEAR(glm::length(start - eyeG), 0, 1e-4 * glm::length(eyeG)) << what << ": it starts at the eye";
            EXPECT_LT(distanceToLine(nearPoint, start, end) / glm::length(nearPoint - eyeG), 1e-4) << what;
            EXPECT_GT(glm::dot(end - start, farPoint - start), glm::dot(farPoint - start, farPoint - start)) << what << ": it reaches past the far plane";
        }
        primitive->setSceneLayerPtr(nullptr);
    }
    // Without a layer (so without a camera) the line is all zero.
    Ref<LineRecordingPrimitive> loose = make<LineRecordingPrimitive>();
    loose->setIsTappable(true);
    loose->asked = Line{{1, 1, 1}, {2, 2, 2}};
    Ref<OnePrimitiveStar> star = make<OnePrimitiveStar>();
    star->primitive = loose.get();
    EXPECT_FALSE(star->wasTapped({10, 10}));
    EXPECT_EQ(loose->asked.start.x, 0);
    EXPECT_EQ(loose->asked.end.z, 0);
}

TEST_F(CameraTest, ACameraFacingQuadIsTheCamerasOwn) {
    Ref<Camera> camera = make<Camera>();
    const Size size{2, 4};
    const Vertex centre{1, 1, 1};
    Quad* first = camera->cameraFacingQuad(&size, &centre, 0);
    EXPECT_EQ(first->vertex[0].x, 0);
    EXPECT_EQ(first->vertex[0].y, -1);
    EXPECT_EQ(first->vertex[2].x, 2);
    EXPECT_EQ(first->vertex[2].y, 3);
    const Vertex second{5, 5, 5};
    EXPECT_EQ(camera->cameraFacingQuad(&size, &second, 90), first);
    // The scene turns about z clockwise seen from +z: right becomes down, up becomes right.
    EXPECT_NEAR(first->vertex[0].x, 3, 1e-5);
    EXPECT_NEAR(first->vertex[0].y, 6, 1e-5);
}

TEST_F(CameraTest, APointLightFollowsItsOwnerInItsColour) {
    Ref<DriveStar> owner = make<DriveStar>();
    owner->setPosition({10, 0, 20});
    Ref<PointLight> light = make<PointLight>(owner.get());
    light->setColor(Color(255, 128, 0, 0));
    light->setPosition({0, 3, 0});
    scene_->mainLayer()->setupNextFrame(0);
    const float* color = light->pointLightProperty().lightColor.data.data();
    EXPECT_FLOAT_EQ(color[0], 1.0f);
    EXPECT_NEAR(color[1], 0.502f, 1e-3);
    EXPECT_FLOAT_EQ(color[2], 0.0f);
    const float* at = light->pointLightProperty().lightPos.data.data();
    EXPECT_EQ((std::array<float, 3>{at[0], at[1], at[2]}), (std::array<float, 3>{10, 3, 20}));
    owner->setPosition({-4, 0, 2});
    scene_->mainLayer()->setupNextFrame(0);
    EXPECT_EQ((std::array<float, 3>{at[0], at[1], at[2]}), (std::array<float, 3>{-4, 3, 2}));

    Ref<PointLight> fixed = make<PointLight>();
    fixed->setPosition({7, 7, 7});
    fixed->update();
    const float* still = fixed->pointLightProperty().lightPos.data.data();
    EXPECT_EQ(still[0], 7);
}

}  // namespace
