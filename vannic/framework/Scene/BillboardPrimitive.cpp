#include "vannic/framework/Scene/BillboardPrimitive.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(BillboardPrimitive)

namespace {

constexpr float kSqrt2 = 1.4142135f;
constexpr double kCullInterval = 0.2;
constexpr int32_t kBlendedNoVertexColor = 5;
constexpr uint32_t kTriangleStrip = 5;

double frameStartTime() {
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->currentFrameStartTime() : 0;
}

}  // namespace

BillboardPrimitive::BillboardPrimitive() { setupData(); }

BillboardPrimitive::BillboardPrimitive(DriveStar* owner) : Primitive(owner) {
    setupData();
    modelIsAvatar_ = false;
    updatePosition();
}

BillboardPrimitive::~BillboardPrimitive() {
    // Running actions must not call back or animate a billboard that is gone.
    for (auto& [key, action] : actions_) {
        action->setDelegate(nullptr);
        action->stopAction();
    }
    if (drawObjectKey_ != 0) CoreRenderApi::removeDrawObject(drawObjectKey_);
    setSceneLayerName(String());
}

void BillboardPrimitive::playAction(const Ref<Q7Action>& action, const String& key) {
    if (!action) return;
    stopActionWithKey(key);
    Ref<Q7Action> running = action->copy();
    running->setKey(key);
    running->setDelegate(this);
    running->setTarget(Ref<Object>(this));
    actions_[key] = running;
    running->startAction();
}

void BillboardPrimitive::stopActionWithKey(const String& key) {
    const auto found = actions_.find(key);
    if (found == actions_.end()) return;
    const Ref<Q7Action> action = std::move(found->second);
    actions_.erase(found);
    action->stopAction();
}

void BillboardPrimitive::stopAllActions() {
    while (!actions_.empty()) stopActionWithKey(actions_.begin()->first);
}

void BillboardPrimitive::handleActionComplete(Q7Action& action) {
    const auto found = actions_.find(action.key());
    // Only the action running under the key: one it replaced may finish later.
    if (found != actions_.end() && found->second.get() == &action) actions_.erase(found);
}

void BillboardPrimitive::setupData() {
    setIsTappable(true);
    setSceneLayerName("main");
    drawObjectKey_ = CoreRenderApi::generateDrawObject();
    DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kBlendedNoVertexColor);
    drawProperty().setInt(CRKey::faceCullingState, 0);
    quadIsDirty_ = true;
}

void BillboardPrimitive::setupWithView(const Dictionary* view, bool skipTexture) {
    if (!view) return;
    const float w = view->floatForKey("width");
    const float h = view->floatForKey("height");
    if (w > 0) setWidth(w);
    if (h > 0) setHeight(h);
    setOffset({view->floatForKey("offsetX"), view->floatForKey("offsetY"), view->floatForKey("offsetZ")});
    if (!skipTexture) setTextureFile(view->stringForKey("texture"));
}

// ---- texture ----

void BillboardPrimitive::setTextureFile(const String& file, const String& packageName) {
    if (file.isNil()) return;
    currentTexture_ = file;
    if (file == "empty") {
        texKey_ = 0;
        setHidden(true);
    } else {
        texKey_ = TextureManager::texKeyForTexFile(file, packageName);
        setHidden(false);
    }
}

bool BillboardPrimitive::textureFileAllowed(const String& file) { return !CRQ7i::isIrregularGraphicsFormat(file.view()); }

// ---- scene layer ----

void BillboardPrimitive::setSceneLayerName(const String& name) {
    if (name.isNil() && sceneLayerName_.isNil()) return;
    // The layer it is registered with, even when the scene has changed since.
    SceneLayer* oldLayer = sceneLayerPtr();
    SceneLayer* newLayer = DriveEngine::layerFromName(name);
    sceneLayerName_ = name;
    if (oldLayer == newLayer) return;
    // Registered with its layer only while shown.
    if (oldLayer && !hidden()) oldLayer->unregisterPrimitive(this);
    setSceneLayerPtr(newLayer);
    if (newLayer && !hidden()) newLayer->registerPrimitive(this);
}

VannicCameraBase* BillboardPrimitive::layerCamera() const {
    return sceneLayerPtr() ? sceneLayerPtr()->camera() : nullptr;
}

// ---- geometry ----

void BillboardPrimitive::setPosition(const Vertex& position) {
    if (sameVertex(position, localPosition_)) return;
    localPosition_ = position;
    updatePosition();
    quadIsDirty_ = true;
}

void BillboardPrimitive::setOffset(const Vertex& offset) {
    if (sameVertex(offset, offset_)) return;
    offset_ = offset;
    updateBillboardCenter();
    quadIsDirty_ = true;
}

Vertex BillboardPrimitive::offset() {
    if (!shouldFlipBillboardOffset_ || !horizontalFlip_) return offset_;
    VannicCameraBase* camera = layerCamera();
    if (camera && camera->cameraType() == 1) return offset_;
    return {offset_.z, offset_.y, offset_.x};
}

void BillboardPrimitive::setHorizontalFlip(bool flip) {
    if (flip == horizontalFlip_) return;
    horizontalFlip_ = flip;
    updateBillboardCenter();
    quadIsDirty_ = true;
}

void BillboardPrimitive::setWidth(float width) {
    width_ = width;
    quadIsDirty_ = true;
}

void BillboardPrimitive::setHeight(float height) {
    height_ = height;
    quadIsDirty_ = true;
}

void BillboardPrimitive::setScale(const Vertex& scale) {
    scale_ = scale;
    quadIsDirty_ = true;
}

void BillboardPrimitive::updateWorldPosition() {
    setWorldPosition(owner() ? vertexAdd(owner()->position(), localPosition_) : localPosition_);
}

void BillboardPrimitive::setWorldPosition(const Vertex& position) {
    worldPosition_ = position;
    Primitive::setPosition(position);
}

void BillboardPrimitive::updateBillboardCenter() { center_ = vertexAdd(offset(), worldPosition_); }

void BillboardPrimitive::updateFarDistance() {
    if (!hasCachedBaseWH_ && modelIsAvatar_) {
        cachedBaseW_ = cachedBaseH_ = 1.5f;
        hasCachedBaseWH_ = true;
    }
    const float w = hasCachedBaseWH_ ? cachedBaseW_ : 0;
    const float h = hasCachedBaseWH_ ? cachedBaseH_ : 0;
    float far = 0;
    if (owner()) {
        far = worldPosition_.x + worldPosition_.z + w / 2 + h / 2;
    } else {
        far = static_cast<float>(2 * localPosition_.x + 2 * localPosition_.z + w / 2 + h / 2.0);
    }
    if (far != ownFarDistance()) {
        setFarDistance(far);
        if (renderGroup() == 2 && sceneLayerPtr() && sceneLayerPtr()->forceSortWhenBillboardMove()) {
            sceneLayerPtr()->dirtyBillboardSort();
        }
    }
    baseRect_ = Rect{Point{worldPosition_.x, worldPosition_.z}, Size{w, h}};
}

void BillboardPrimitive::updatePosition() {
    updateWorldPosition();
    updateBillboardCenter();
    updateFarDistance();
    quadIsDirty_ = true;
}

void BillboardPrimitive::setCachedBaseWidth(float width, float height) {
    cachedBaseW_ = width;
    cachedBaseH_ = height;
    hasCachedBaseWH_ = true;
    updateFarDistance();
}

Size BillboardPrimitive::billBoardSize(const Vertex& centre) {
    if (!constantSize_) return {width_ * scale_.x * kSqrt2, height_ * scale_.y * kSqrt2};
    VannicCameraBase* camera = layerCamera();
    const Vertex eye = camera ? camera->position() : Vertex{};
    const float d = vertexDistance(centre, eye);
    const float fov = camera ? camera->fovD() : 0;
    double k = d / (ScreenMetrics::largestDimension() * 1.05f) * fov;
    if (!ScreenMetrics::orientationIsLandscape()) k *= 0.75;
    k *= 2.828427;
    return {width_ * k * scale_.x, height_ * k * scale_.y};
}

Quad BillboardPrimitive::billboardQuad(const Vertex& centre) {
    const Size size = billBoardSize(centre);
    Quad quad;
    VannicCameraBase* camera = layerCamera();
    if (camera) {
        quad = *camera->cameraFacingQuad(&size, &centre, static_cast<float>(rotation_));
    } else {
        // No camera to face: a quad in the x-y plane.
        const Vertex right{static_cast<float>(size.width / 2), 0, 0}, up{0, static_cast<float>(size.height / 2), 0};
        quad.vertex[0] = vertexSubtract(vertexSubtract(centre, right), up);
        quad.vertex[1] = vertexSubtract(vertexAdd(centre, right), up);
        quad.vertex[2] = vertexAdd(vertexAdd(centre, right), up);
        quad.vertex[3] = vertexAdd(vertexSubtract(centre, right), up);
    }
    if (baseLines_ != 0) {
        Vertex move;
        if (baseLines_ & 1) {
            move = vertexScale(vertexSubtract(quad.vertex[1], quad.vertex[0]), 0.5f);
        } else if (baseLines_ & 2) {
            move = vertexScale(vertexSubtract(quad.vertex[0], quad.vertex[1]), 0.5f);
        }
        if (baseLines_ & 8) {
            move = vertexAdd(move, vertexScale(vertexSubtract(quad.vertex[3], quad.vertex[0]), 0.5f));
        } else if (baseLines_ & 4) {
            move = vertexAdd(move, vertexScale(vertexSubtract(quad.vertex[0], quad.vertex[3]), 0.5f));
        }
        for (Vertex& corner : quad.vertex) corner = vertexAdd(corner, move);
    }
    const float uA = horizontalFlip_ ? u1_ : u0_;
    const float uB = horizontalFlip_ ? u0_ : u1_;
    const float us[4] = {uA, uB, uB, uA};
    const float vs[4] = {v0_, v0_, v1_, v1_};
    for (int i = 0; i < 4; ++i) {
        quad.u[i] = us[i];
        quad.v[i] = vs[i];
    }
    return quad;
}

// ---- appearance ----

void BillboardPrimitive::setColor(const ColorF& color) {
    color_ = color;
    writeColor();
}

void BillboardPrimitive::setAlphaMultiplier(float alpha) {
    if (alpha == alphaMultiplier_) return;
    alphaMultiplier_ = alpha;
    writeColor();
}

void BillboardPrimitive::writeColor() {
    const float a = color_.a * alphaMultiplier_;
    const auto* premultiplied =
        dynamic_cast<const CRDrawPropertyProxyBoolEntry*>(drawProperty().entry(CRKey::usePremultipliedAlpha));
    if (premultiplied && premultiplied->value) {
        const float values[4] = {color_.r * a, color_.g * a, color_.b * a, a};
        drawProperty().setFloatArray(CRKey::uniformColor, values, 4);
    } else {
        const float values[4] = {color_.r, color_.g, color_.b, a};
        drawProperty().setFloatArray(CRKey::uniformColor, values, 4);
    }
}

void BillboardPrimitive::setEnablePulsing(bool enable) {
    if (enable && !enablePulsing_) pulsingStartTime_ = frameStartTime();
    enablePulsing_ = enable;
}

void BillboardPrimitive::updatePulsing() {
    if (!enablePulsing_) {
        pulsingMultiplier_ = 0;
    } else if (pulsingDuration_ != 0) {
        const double elapsed = frameStartTime() - pulsingStartTime_;
        if (pulsingCount_ >= 1 && elapsed / (2.0 * pulsingDuration_) > pulsingCount_) enablePulsing_ = false;
        const double f = (std::sin(M_PI * elapsed / pulsingDuration_ - M_PI / 2) + 1) / 2;
        pulsingMultiplier_ = static_cast<float>(minPulsingMultiplier_ + f * (maxPulsingMultiplier_ - minPulsingMultiplier_));
    }
    drawProperty().setFloat(CRKey::pulsingRatio, pulsingMultiplier_);
}

// ---- drawing and picking ----

void BillboardPrimitive::draw() {
    if (!constantSize_) {
        const double t = frameStartTime();
        if (t - lastCullPassTime_ > kCullInterval) {
            VannicCameraBase* camera = layerCamera();
            const float radius = std::sqrt(width_ * scale_.x * height_ * scale_.y * kSqrt2);
            if (camera && !camera->sphereInFrustumAtPosition(billBoardCenter(), radius)) return;
            lastCullPassTime_ = t;
        }
    }
    // Fully faded billboards would draw nothing visible.
    if (hidden() || color_.a * alphaMultiplier_ <= 0) return;
    updatePulsing();
    performDraw();
}

void BillboardPrimitive::performDraw() {
    CRDrawPropertyProxy& proxy = drawProperty();
    if (proxy.useTexture) {
        const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey_);
        if (crTexKey == 0) return;
        proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    }
    if (proxy.dirty) {
        CoreRenderApi::setDrawObjectProperties(drawObjectKey_, &proxy);
        proxy.markClean();
    }
    if (quadIsDirty_) {
        const std::unique_ptr<CRVertexBuffer> buffer = stripBufferForQuad(billboardQuad(billBoardCenter()));
        CoreRenderApi::setDrawObjectVertices(drawObjectKey_, buffer.get(), kTriangleStrip);
        quadIsDirty_ = false;
    }
    CoreRenderApi::addDrawObjectToRenderList(drawObjectKey_);
}

std::unique_ptr<CRVertexBuffer> BillboardPrimitive::stripBufferForQuad(const Quad& quad) {
    std::unique_ptr<CRVertexBuffer> buffer = crMakeVertexBuffer(4);
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(quad.alpha, 0.0f, 1.0f) * 255);
    CRInterleavedVertex strip[4];
    const int order[4] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const int c = order[i];
        strip[i] = CRInterleavedVertex{quad.vertex[c].x, quad.vertex[c].y, quad.vertex[c].z, quad.u[c], quad.v[c],
                                       255, 255, 255, alpha};
    }
    buffer->addVertices(strip, 4);
    return buffer;
}

bool BillboardPrimitive::intersectsWithRay(const Line& line, Vertex* out) {
    CRCollisionResult result;
    CoreRenderApi::lineIntersectsWithDrawObject(drawObjectKey_, CRLine{line.start, line.end}, true, usesPerPixelSelection_,
                                                &result);
    if (!result.hit) return false;
    if (out) *out = result.point;
    return true;
}
