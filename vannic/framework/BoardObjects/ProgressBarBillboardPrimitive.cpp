#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(ProgressBarBillboardPrimitive)
DEFINE_CLASS(RadialProgressBarBillboardPrimitive)
DEFINE_CLASS(BottomFillProgressBarBillboardPrimitive)

namespace {

constexpr uint32_t kTriangles = 4;
constexpr uint32_t kTriangleStrip = 5;
constexpr uint32_t kTriangleFan = 6;
constexpr float kLowerClamp = -1.1920929e-7f;
constexpr float kUpperClamp = 1.0000001f;
constexpr double kScrollClockWrap = 1000;
constexpr int32_t kRadialSteps = 40;
constexpr int32_t kOverlayBuildType = 7;

CRInterleavedVertex vertexAt(const Vertex& p, float u, float v) { return {p.x, p.y, p.z, u, v, 255, 255, 255, 255}; }

struct CameraVectors {
    Vertex right, up;
};

// The current scene camera's right and up; zero without a camera.
CameraVectors cameraVectors() {
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    return camera ? CameraVectors{camera->rightVector(), camera->upVector()} : CameraVectors{};
}

Vertex add(const Vertex& a, const Vertex& b, float kb) { return vertexAdd(a, vertexScale(b, kb)); }

// Empties the buffer and fills it; it only grows when a frame needs more room than any before.
void refill(CRVertexBuffer& buffer, const CRInterleavedVertex* vertices, uint32_t count) {
    buffer.vertexCount = 0;
    buffer.clear();
    buffer.addVertices(vertices, count);
}

// The model matrix of a translation, written into the draw property.
void setTranslation(CRDrawPropertyProxy& property, const Vertex& at) {
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, at.y, at.z, 1};
    property.setFloatArray(CRKey::modelMatrix, matrix, 16);
}

}  // namespace

ProgressBarBillboardPrimitive::ProgressBarBillboardPrimitive()
    : lastTime_(AppDelegateBase::absoluteTimeGetCurrent()), quadBuffer_(crMakeVertexBuffer(4)), textBuffer_(crMakeVertexBuffer(3)) {
    DrawPropertyBuilder::setUpDrawProperties(fontDrawProperty_, kOverlayBuildType);
}

ProgressBarBillboardPrimitive::ProgressBarBillboardPrimitive(DriveStar* owner, float width, float height)
    : BillboardPrimitive(owner),
      resetStateChangeCompletionOnMove_(true),
      lastTime_(AppDelegateBase::absoluteTimeGetCurrent()),
      quadBuffer_(crMakeVertexBuffer(4)),
      textBuffer_(crMakeVertexBuffer(3)) {
    DrawPropertyBuilder::setUpDrawProperties(fontDrawProperty_, kOverlayBuildType);
    setWidth(width);
    setHeight(height);
}

ProgressBarBillboardPrimitive::~ProgressBarBillboardPrimitive() {
    removeAllLayers();
    if (fontDrawObjKey_ > 0) CoreRenderApi::removeDrawObject(fontDrawObjKey_);
}

// ---- layers ----

void ProgressBarBillboardPrimitive::addLayerWithTexture(const String& file, bool followsProgress, float uSpeed, float vSpeed) {
    auto layer = std::make_unique<ProgressLayer>();
    DrawPropertyBuilder::setUpDrawProperties(layer->drawProperty, kOverlayBuildType);
    layer->texKey = TextureManager::texKeyForTexFile(file);
    layer->drawObjKey = CoreRenderApi::generateDrawObject();
    layer->drawProperty.setInt(CRKey::primaryTexture, static_cast<int32_t>(TextureManager::crTexKeyForTexKey(layer->texKey)));
    // The bar's colour and alpha from the start, as later alpha changes write them.
    const ColorF& c = color();
    const float tint[4] = {c.r, c.g, c.b, c.a * layerAlpha_};
    layer->drawProperty.setFloatArray(CRKey::uniformColor, tint, 4);
    layer->followsProgress = followsProgress;
    layer->uTranslationSpeed = uSpeed;
    layer->vTranslationSpeed = vSpeed;
    layers_.push_back(std::move(layer));
}

void ProgressBarBillboardPrimitive::removeTopLayer() {
    if (layers_.empty()) return;
    if (layers_.back()->drawObjKey > 0) CoreRenderApi::removeDrawObject(layers_.back()->drawObjKey);
    layers_.pop_back();
}

void ProgressBarBillboardPrimitive::removeAllLayers() {
    while (!layers_.empty()) removeTopLayer();
}

void ProgressBarBillboardPrimitive::setProgressLayerMargins(float left, float top, float right, float bottom) {
    margin_ = {left, top, right, bottom};
    clearProgressGLCache();
}

void ProgressBarBillboardPrimitive::setProgressLayerOffsets(float x, float y) {
    if (x == progressOffsetX_ && y == progressOffsetY_) return;
    progressOffsetX_ = x;
    progressOffsetY_ = y;
    clearProgressGLCache();
}

// ---- showing and hiding ----

void ProgressBarBillboardPrimitive::setHidden(bool hidden) {
    if (hidden) {
        drawState_ = 1;
        return;
    }
    drawState_ = 0;
    // The time spent hidden does not count towards the growth.
    if (this->hidden()) lastTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    BillboardPrimitive::setHidden(false);
}

void ProgressBarBillboardPrimitive::hideForReal() { BillboardPrimitive::setHidden(true); }

// ---- text ----

void ProgressBarBillboardPrimitive::setText(const String& text) {
    if (text == text_) return;
    text_ = text;
    clearTextGLCache();
}

float ProgressBarBillboardPrimitive::textFontSize() const { return fontMetrics_ ? fontMetrics_->size() : 0; }

void ProgressBarBillboardPrimitive::setTextFontSize(float size) {
    if (fontMetrics_) {
        if (fontMetrics_->size() == size) return;
        fontMetrics_->setSize(size);
    } else {
        fontMetrics_ = make<FontMetrics>(size, FontMetrics::Centred, false);
    }
    clearTextGLCache();
}

void ProgressBarBillboardPrimitive::setFontMetrics(FontMetrics* metrics) {
    fontMetrics_ = metrics;
    if (metrics) textFontSize_ = metrics->size();
    clearTextGLCache();
}

void ProgressBarBillboardPrimitive::setTextOffset(float x, float y) {
    if (x == textOffsetX_ && y == textOffsetY_) return;
    textOffsetX_ = x;
    textOffsetY_ = y;
    clearTextGLCache();
}

void ProgressBarBillboardPrimitive::clearTextGLCache() { textModel_ = nullptr; }

void ProgressBarBillboardPrimitive::setAlphaMultiplier(float alpha) {
    if (alpha == layerAlpha_) return;
    layerAlpha_ = alpha;
    BillboardPrimitive::setAlphaMultiplier(alpha);
    const ColorF& c = color();
    for (const std::unique_ptr<ProgressLayer>& layer : layers_) {
        const auto* premultiplied =
            dynamic_cast<const CRDrawPropertyProxyBoolEntry*>(layer->drawProperty.entry(CRKey::usePremultipliedAlpha));
        if (premultiplied && premultiplied->value) {
            const float v[4] = {c.r * c.a * alpha, c.g * c.a * alpha, c.b * c.a * alpha, c.a * alpha};
            layer->drawProperty.setFloatArray(CRKey::uniformColor, v, 4);
        } else {
            const float v[4] = {c.r, c.g, c.b, c.a * alpha};
            layer->drawProperty.setFloatArray(CRKey::uniformColor, v, 4);
        }
    }
}

// ---- geometry ----

Quad ProgressBarBillboardPrimitive::insetQuad(const Quad& quad, const Size& size, const Vertex& right, const Vertex& up,
                                              float widthModifyRatio, float heightModifyRatio, double completion) {
    // A ratio that was never set pulls in nothing rather than dividing by zero.
    const float dw = widthModifyRatio != 0 ? static_cast<float>(size.width / widthModifyRatio * (1 - completion)) : 0;
    const float dh = heightModifyRatio != 0 ? static_cast<float>(size.height / heightModifyRatio * (1 - completion)) : 0;
    Quad q = quad;
    q.vertex[0] = add(add(q.vertex[0], right, dw), up, dh);
    q.vertex[1] = add(add(q.vertex[1], right, -dw), up, dh);
    q.vertex[2] = add(add(q.vertex[2], right, -dw), up, -dh);
    q.vertex[3] = add(add(q.vertex[3], right, dw), up, -dh);
    return q;
}

std::array<CRInterleavedVertex, 4> ProgressBarBillboardPrimitive::staticStrip(const Quad& quad, float s, float t) {
    return {vertexAt(quad.vertex[0], s, t), vertexAt(quad.vertex[1], s + 1, t), vertexAt(quad.vertex[3], s, t + 1),
            vertexAt(quad.vertex[2], s + 1, t + 1)};
}

std::array<CRInterleavedVertex, 4> ProgressBarBillboardPrimitive::progressStrip(const Quad& quad, bool follows, float progress,
                                                                                const std::array<float, 4>& margin, float s,
                                                                                float t) {
    Vertex c0 = quad.vertex[0], c1 = quad.vertex[1], c2 = quad.vertex[2], c3 = quad.vertex[3];
    if (follows) {
        const Vertex w = vertexSubtract(c1, c0), h = vertexSubtract(c2, c1);
        const auto [left, top, right, bottom] = margin;
        c0 = add(add(c0, w, left), h, bottom);
        c1 = add(add(c1, w, -right), h, bottom);
        c2 = add(add(c2, w, -right), h, -top);
        c3 = add(add(c3, w, left), h, -top);
        const Vertex b = vertexSubtract(c1, c0);
        c1 = add(c0, b, progress);
        c2 = add(c3, b, progress);
    }
    const float e = follows ? s + progress : s + 1;
    return {vertexAt(c0, s, t + 1), vertexAt(c1, e, t + 1), vertexAt(c3, s, t), vertexAt(c2, e, t)};
}

// ---- drawing ----

void ProgressBarBillboardPrimitive::submit(ProgressLayer& layer, const CRInterleavedVertex* vertices, int32_t count,
                                           uint32_t drawMode) {
    const Vertex& centre = billBoardCenter();
    if (centre.x != layer.position.x || centre.y != layer.position.y || centre.z != layer.position.z) {
        layer.position = centre;
        layer.transformDirty = true;
    }
    if (layer.transformDirty) {
        setTranslation(layer.drawProperty, centre);
        layer.transformDirty = false;
    }
    // Textures load late: the key is looked up until it is known, and a layer without its
    // picture draws nothing (it would show whatever texture was bound last).
    const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(layer.texKey);
    if (crTexKey == 0) return;
    layer.drawProperty.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    const bool propertiesSent = layer.drawProperty.dirty;
    if (propertiesSent) {
        CoreRenderApi::setDrawObjectProperties(layer.drawObjKey, &layer.drawProperty);
        layer.drawProperty.markClean();
    }
    // Vertices its draw object already holds are not sent again (new properties may rebuild
    // it, so they go with them).
    const auto n = static_cast<uint32_t>(count);
    const bool held = !propertiesSent && n > 0 && drawMode == layer.sentDrawMode && n == layer.sentVertices.size() &&
                      std::memcmp(vertices, layer.sentVertices.data(), n * sizeof(CRInterleavedVertex)) == 0;
    if (!held) {
        refill(*quadBuffer_, vertices, n);
        CoreRenderApi::setDrawObjectVertices(layer.drawObjKey, quadBuffer_.get(), drawMode);
        if (n < static_cast<uint32_t>(CRRenderSettings::instance().vboMinVertices)) layer.sentVertices.assign(vertices, vertices + n);
        else layer.sentVertices.clear();
        layer.sentDrawMode = drawMode;
    }
    CoreRenderApi::addDrawObjectToRenderList(layer.drawObjKey);
}

void ProgressBarBillboardPrimitive::drawText() {
    if (text_.isEmpty()) return;
    const Font& font = Font::instance();
    if (!textModel_) {
        if (!fontMetrics_) fontMetrics_ = make<FontMetrics>(textFontSize_, FontMetrics::Centred, false);
        textModel_ = font.modelForString(text_, *fontMetrics_);
        // Laid out facing the camera of this moment; no camera leaves every vertex at zero.
        DriveScene* scene = DriveEngine::currentScene();
        const VannicCameraBase* camera = scene ? scene->camera() : nullptr;
        const Axis axis = camera ? camera->axis() : Axis{Vertex{}, Vertex{}, Vertex{}};
        const Vertex shift = add(vertexScale(axis.xAxis, textOffsetX_), axis.yAxis, textOffsetY_);
        CRInterleavedVertex* v = textModel_->vertices();
        for (int32_t i = 0; i < textModel_->vertexCount(); ++i) {
            const Vertex p{v[i].x, v[i].y, v[i].z};
            const Vertex turned = add(add(vertexScale(axis.xAxis, p.x), axis.yAxis, p.y), axis.zAxis, p.z);
            v[i].x = turned.x + shift.x;
            v[i].y = turned.y + shift.y;
            v[i].z = turned.z + shift.z;
        }
    }
    // As with the layers: no glyphs before the font's picture is there.
    const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(font.texKey());
    if (crTexKey == 0) return;
    fontDrawProperty_.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    const Vertex& centre = billBoardCenter();
    if (centre.x != fontPosition_.x || centre.y != fontPosition_.y || centre.z != fontPosition_.z) {
        fontPosition_ = centre;
        fontTransformDirty_ = true;
    }
    if (fontTransformDirty_) {
        setTranslation(fontDrawProperty_, centre);
        fontTransformDirty_ = false;
    }
    if (fontDrawObjKey_ == 0) fontDrawObjKey_ = CoreRenderApi::generateDrawObject();
    refill(*textBuffer_, textModel_->vertices(), static_cast<uint32_t>(textModel_->vertexCount()));
    if (fontDrawProperty_.dirty) {
        CoreRenderApi::setDrawObjectProperties(fontDrawObjKey_, &fontDrawProperty_);
        fontDrawProperty_.markClean();
    }
    CoreRenderApi::setDrawObjectVertices(fontDrawObjKey_, textBuffer_.get(), kTriangles);
    CoreRenderApi::addDrawObjectToRenderList(fontDrawObjKey_);
}

void ProgressBarBillboardPrimitive::drawStaticQuad(const Quad& quad, ProgressLayer& layer) {
    const auto strip = staticStrip(quad, scrollS(layer), scrollT(layer));
    submit(layer, strip.data(), 4, kTriangleStrip);
}

void ProgressBarBillboardPrimitive::drawProgressQuad(const Quad& quad, ProgressLayer& layer) {
    const auto strip = progressStrip(quad, layer.followsProgress, progress_, margin_, scrollS(layer), scrollT(layer));
    submit(layer, strip.data(), 4, kTriangleStrip);
}

void ProgressBarBillboardPrimitive::draw() {
    if (drawState_ == 1 && stateChangeCompletion_ == 0) {
        hideForReal();
        return;
    }
    if (selfUpdating_) {
        if (DriveStar* star = owner()) setProgress(star->progress());
        if (progress_ >= 1 || progress_ < 0) {
            hideForReal();
            return;
        }
    }
    if (progress_ < kLowerClamp) progress_ = 0;
    else if (progress_ > kUpperClamp) progress_ = 1;

    const Vertex& world = worldPosition();
    if (resetStateChangeCompletionOnMove_ && drawState_ == 0 &&
        (world.x != lastPosition_.x || world.y != lastPosition_.y || world.z != lastPosition_.z))
        stateChangeCompletion_ = 0;
    lastPosition_ = world;

    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    const double dt = now - lastTime_;
    lastTime_ = now;
    stateChangeCompletion_ += (drawState_ == 0 ? dt : -dt) * stateChangeSpeed_;
    stateChangeCompletion_ = std::clamp(stateChangeCompletion_, 0.0, 1.0);
    if (animating_) {
        time_ += dt;
        if (time_ > kScrollClockWrap) time_ = 0;
    }

    const Vertex origin{};
    const Size size = billBoardSize(origin);
    const Quad quad = billboardQuad(origin);
    const CameraVectors camera = cameraVectors();
    for (const std::unique_ptr<ProgressLayer>& layer : layers_) {
        const Quad q = insetQuad(quad, size, camera.right, camera.up, widthModifyRatio_, heightModifyRatio_,
                                 stateChangeCompletion_);
        if (layer->followsProgress) {
            drawProgressQuad(q, *layer);
            // The fan follows the quad while it grows.
            if (stateChangeCompletion_ < 1) clearProgressGLCache();
        } else {
            drawStaticQuad(q, *layer);
        }
    }
    drawText();
}

// ---- radial ----

void RadialProgressBarBillboardPrimitive::setProgress(float p) {
    const float old = progress();
    if (p == old) return;
    ProgressBarBillboardPrimitive::setProgress(p);
    auto step = [](float v) { return std::max(1, static_cast<int32_t>(v * kRadialSteps)); };
    if (step(old) != step(p)) clearProgressGLCache();
}

void RadialProgressBarBillboardPrimitive::setScale(const Vertex& scale) {
    BillboardPrimitive::setScale(scale);
    clearProgressGLCache();
}

void RadialProgressBarBillboardPrimitive::fan(const Quad& quad, float progress, const std::array<float, 4>& margin,
                                              float offsetX, float offsetY, float beginAngle, float endAngle, float s, float t,
                                              std::vector<CRInterleavedVertex>& vertices) {
    const int32_t segments = std::max(1, static_cast<int32_t>(progress * kRadialSteps));
    const Vertex W = vertexSubtract(quad.vertex[1], quad.vertex[0]);
    const Vertex H = vertexSubtract(quad.vertex[2], quad.vertex[1]);
    const float lw = vertexLength(W), lh = vertexLength(H);
    const Vertex w = lw > 0 ? vertexScale(W, 1 / lw) : Vertex{};
    const Vertex h = lh > 0 ? vertexScale(H, 1 / lh) : Vertex{};
    const auto [l, top, r, b] = margin;
    const float rx = lw * (1 - l - r) / 2, ry = lh * (1 - top - b) / 2;
    const Vertex centre = add(add(quad.vertex[0], w, lw * l + rx + lw * offsetX), h, lh * top + ry + lh * offsetY);
    vertices.clear();
    vertices.push_back(vertexAt(centre, s + 0.5f, t + 0.5f));
    constexpr double kRadians = M_PI / 180.0;
    for (int32_t i = 0; i <= segments; ++i) {
        const double a = (beginAngle + (endAngle - beginAngle) * progress * i / segments) * kRadians;
        const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
        vertices.push_back(vertexAt(add(add(centre, w, rx * ca), h, ry * sa), s + 0.5f + ca / 2, t + 0.5f - sa / 2));
    }
}

void RadialProgressBarBillboardPrimitive::drawProgressQuad(const Quad& quad, ProgressLayer& layer) {
    const float s = scrollS(layer), t = scrollT(layer);
    if (radialVertices_.empty()) {
        fan(quad, progress(), margin_, progressOffsetX_, progressOffsetY_, beginAngle_, endAngle_, s, t, radialVertices_);
    } else if (layer.uTranslationSpeed != 0 || layer.vTranslationSpeed != 0) {
        // Positions stay; the scrolled texture coordinates move on.
        fan(quad, progress(), margin_, progressOffsetX_, progressOffsetY_, beginAngle_, endAngle_, s, t, scrolled_);
        for (size_t i = 0; i < radialVertices_.size() && i < scrolled_.size(); ++i) {
            radialVertices_[i].u = scrolled_[i].u;
            radialVertices_[i].v = scrolled_[i].v;
        }
    }
    submit(layer, radialVertices_.data(), static_cast<int32_t>(radialVertices_.size()), kTriangleFan);
}
