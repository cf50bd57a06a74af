#include "vannic/framework/Widgets/scene/CoreRenderLayers.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Widgets/scene/UIResources.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace Q7UI {

std::vector<Matrix4x4> modelMatrices{Drawing::identityMatrix()};
std::vector<DrawState> drawStates{DrawState{}};

float combineLevels(float parent, float own) {
    if (parent < 0 && own < 0) return -(parent * own);
    return 1 - (1 - parent) * (1 - own);
}

namespace {

CRPropertyKey modelMatrixKey() {
    static const CRPropertyKey key = crPropertyKeyForName("ui_model_matrix");
    return key;
}

CRPropertyKey levelKey() {
    static const CRPropertyKey key = crPropertyKeyForName("level");
    return key;
}

}  // namespace

CoreRenderDrawing::CoreRenderDrawing() : drawObject_(CoreRenderApi::generateDrawObject()), vertices_(4) {
    settings_.setEffectKey(EffectManager::instance().effectKeyForEffectFile("Q7UI_Default.efxbin"));
    settings_.renderGroup = 2;
    settings_.setBool(CRKey::zTestState, false);
    settings_.setBool(CRKey::zWriteState, false);
    settings_.setBlendMode(1);
    settings_.setInt(CRKey::faceCullingState, 0);
}

CoreRenderDrawing::~CoreRenderDrawing() { CoreRenderApi::removeDrawObject(drawObject_); }

void CoreRenderDrawing::setVertices(const std::vector<std::array<float, 4>>& xyuv) {
    vertices_.setVertexCount(0);
    for (const auto& [x, y, u, v] : xyuv) {
        const CRInterleavedVertex vertex{x, y, 0, u, v, 255, 255, 255, 255};
        vertices_.addVertices(&vertex, 1);
    }
    CoreRenderApi::setDrawObjectVertices(drawObject_, &vertices_, GL_TRIANGLE_STRIP);
}

void CoreRenderDrawing::writeUniforms(bool content, const Drawing::Color& tint) {
    settings_.setFloatArray(modelMatrixKey(), modelMatrixStack().back().data, 16);
    if (!content) return;
    const DrawState& state = drawStateStack().back();
    settings_.setFloat(levelKey(), state.level);
    const float color[4] = {tint.red, tint.green, tint.blue, state.alpha};
    settings_.setFloatArray(CRKey::uniformColor, color, 4);
    settings_.setInt(CRKey::stencilState, state.clip ? 2 : 0);
}

void CoreRenderDrawing::sendSettings() {
    if (!settings_.dirty) return;
    CoreRenderApi::setDrawObjectProperties(drawObject_, &settings_);
    settings_.markClean();
}

void CoreRenderDrawing::sendAndQueue() {
    sendSettings();
    CoreRenderApi::addDrawObjectToRenderList(drawObject_);
}

}  // namespace Q7UI

// ---- plain layers: the stencil mask of a clipping view ----

CoreRenderLayer::CoreRenderLayer() {
    dirty = true;
    drawing_.settings().setInt(CRKey::stencilState, 1);
    drawing_.settings().setBool(CRKey::colorWriteState, false);
}

void CoreRenderLayer::prepare(Drawing::DrawingContext*) {
    if (!clipsToBounds) return;
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    drawing_.setVertices({{0, 0, 0, 1}, {w, 0, 1, 1}, {0, h, 0, 0}, {w, h, 1, 0}});
}

void CoreRenderLayer::draw(Drawing::DrawingContext*) {
    if (!clipsToBounds) return;
    Q7UI::drawStateStack().back().clip = true;
    drawing_.writeUniforms(false, tint);
    drawing_.sendAndQueue();
}

// ---- pictures ----

CoreRenderImageLayer::CoreRenderImageLayer() { dirty = true; }

bool CoreRenderImageLayer::hasImage() const { return image.get() && image.get() != Drawing::Image::defaultInstance(); }

void CoreRenderImageLayer::prepare(Drawing::DrawingContext*) {
    if (!hasImage()) return;
    const auto* picture = dynamic_cast<const Q7UIImage*>(image.get());
    const TextureAtlasImage whole{String()};
    const TextureAtlasImage& uv = picture ? picture->subImage() : whole;
    const float u1 = uv.u1(), v1 = uv.v1(), u2 = uv.u2(), v2 = uv.v2();
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    if (contentMode == NineSlice) {
        // Corners keep their size; edges and centre stretch the image's centre lines.
        const float s = Views::scalingFactor();
        const Drawing::IntSize imageSize = image->size();
        const float cw = s * (imageSize.width * 0.5f), ch = s * (imageSize.height * 0.5f);
        const float um = u1 + (u2 - u1) * 0.5f, vm = v2 - (v2 - v1) * 0.5f;
        const float xs[4] = {0, cw, w - cw, w}, us[4] = {u1, um, um, u2};
        const float ys[4] = {0, ch, h - ch, h}, vs[4] = {v2, vm, vm, v1};
        std::vector<std::array<float, 4>> strip;
        for (int band = 0; band < 3; ++band) {
            if (band > 0) strip.push_back({xs[0], ys[band], us[0], vs[band]});
            for (int column = 0; column < 4; ++column) {
                strip.push_back({xs[column], ys[band], us[column], vs[band]});
                strip.push_back({xs[column], ys[band + 1], us[column], vs[band + 1]});
            }
            if (band < 2) strip.push_back(strip.back());
        }
        drawing_.setVertices(strip);
    } else {
        drawing_.setVertices({{0, 0, u1, v2}, {w, 0, u2, v2}, {0, h, u1, v1}, {w, h, u2, v1}});
    }
    const Texture* texture = picture ? TextureManager::textureForTexKey(picture->textureKey()) : nullptr;
    drawing_.settings().setInt(CRKey::primaryTexture, texture ? static_cast<int32_t>(texture->crTexKey()) : 0);
}

void CoreRenderImageLayer::draw(Drawing::DrawingContext*) {
    if (!hasImage()) return;
    drawing_.writeUniforms(true, tint);
    drawing_.sendAndQueue();
}

// ---- text ----

// Everything the rendering reads, copied on the main thread.
struct CoreRenderTextLayer::Rendering {
    String text;
    String fontName;
    double pointSize = 0;
    double width = 0, height = 0;
    int textureWidth = 0, textureHeight = 0;
    double scale = 1;
    float scalingFactor = 1;
    int alignment = 3;
    Drawing::Color textColor, strokeColor, shadowColor;
    bool multiLine = false;
    float strokeWidth = 0;
    Drawing::IntPoint shadowOffset;
    float shadowBlur = 0;
    bool drawShadow = false;
    Ref<Q7i> picture;
};

namespace {

Ref<UIColor> platformColor(const Drawing::Color& c) { return UIColor::colorWithRed(c.red, c.green, c.blue, c.alpha); }

long platformAlignment(int alignment) {
    if (alignment == 4) return UILabel::AlignmentRight;
    if (alignment == 0) return UILabel::AlignmentCenter;
    return UILabel::AlignmentLeft;
}

// The font size that fits and the text's size in the layer at it.
Size measure(const CoreRenderTextLayer::Rendering& r, Ref<UIFont>* fitted) {
    Ref<UIFont> font = UIFont::fontWithName(r.fontName, r.pointSize);
    if (!font) return {};
    double size = r.pointSize;
    if (!r.multiLine)
        textSizeShrinking(r.text, font.get(), r.pointSize * 0.5, &size, r.width, UILabel::LineBreakByWordWrapping);
    if (size != r.pointSize) font = UIFont::fontWithName(r.fontName, size);
    if (!font) return {};
    *fitted = font;
    return textSize(r.text, font.get(), Size{r.width, r.height}, UILabel::LineBreakByWordWrapping);
}

// Runs on any thread: Pango's objects are per thread.
void renderText(CoreRenderTextLayer::Rendering& r) {
    Ref<UIFont> font;
    const Size text = measure(r, &font);
    if (!font) return;
    const Ref<GraphicsContext> context =
        GraphicsContext::bitmap(Size{double(r.textureWidth), double(r.textureHeight)}, r.scale);
    if (!context) return;
    const double ox = std::round(r.scalingFactor * r.shadowOffset.x), oy = std::round(r.scalingFactor * r.shadowOffset.y);
    const bool shadow = r.drawShadow && (ox != 0 || oy != 0 || r.shadowBlur != 0);
    if (shadow) {
        context->saveGState();
        context->setShadow(Size{ox, oy}, r.shadowBlur, platformColor(r.shadowColor).get());
        context->beginTransparencyLayer();
    }
    const long alignment = platformAlignment(r.alignment);
    double x = 0;
    if (r.alignment == 4) x = r.width - text.width;
    else if (r.alignment == 0) x = r.width * 0.5 - text.width * 0.5;
    const Rect rect{Point{x, r.height * 0.5 - text.height * 0.5}, text};
    if (r.strokeWidth != 0) {
        context->saveGState();
        context->setStrokeColor(platformColor(r.strokeColor).get());
        context->setFillColor(platformColor(r.strokeColor).get());
        context->setLineWidth(r.strokeWidth * r.scalingFactor);
        context->setLineJoin(LineJoin::Round);
        context->setTextDrawingMode(TextDrawingMode::Stroke);
        drawText(*context, r.text, rect, font.get(), UILabel::LineBreakByWordWrapping, alignment);
        context->restoreGState();
    }
    context->setFillColor(platformColor(r.textColor).get());
    drawText(*context, r.text, rect, font.get(), UILabel::LineBreakByWordWrapping, alignment);
    if (shadow) {
        context->endTransparencyLayer();
        context->restoreGState();
    }
    const Ref<UIImage> image = context->makeImage();
    const DecodedPicture pixels{image->pixelWidth(), image->pixelHeight(), image->rgbaPixels()};
    r.picture = Q7i::initWithImage(&pixels);
}

}  // namespace

CoreRenderTextLayer::CoreRenderTextLayer() : texture_(CoreRenderApi::generateTexture()) { dirty = true; }

CoreRenderTextLayer::~CoreRenderTextLayer() { CoreRenderApi::removeTexture(texture_); }

void CoreRenderTextLayer::prepare(Drawing::DrawingContext*) {
    ++generation_;
    if (text.empty()) return;
    const auto* q7uiFont = dynamic_cast<const Q7UIFont*>(font.get());
    // A font the platform does not know draws nothing.
    if (!q7uiFont || !q7uiFont->platformFont()) return;
    auto rendering = std::make_shared<Rendering>();
    Rendering& r = *rendering;
    r.width = size.width;
    r.height = size.height;
    r.textureWidth = Q7UI::textureSide(r.width);
    r.textureHeight = Q7UI::textureSide(r.height);
    // Nothing fits in a layer without area.
    if (r.textureWidth == 0 || r.textureHeight == 0) return;
    textureWidth_ = r.textureWidth;
    textureHeight_ = r.textureHeight;
    r.text = String(text);
    r.fontName = q7uiFont->platformFont()->fontName();
    r.pointSize = q7uiFont->platformFont()->pointSize();
    r.scale = ScreenMetrics::scaleUsingOpenGL();
    r.scalingFactor = Views::scalingFactor();
    r.alignment = alignment;
    r.textColor = textColor;
    r.strokeColor = strokeColor;
    r.shadowColor = shadowColor();
    r.multiLine = multiLine;
    r.strokeWidth = strokeWidth;
    r.shadowOffset = shadowOffset();
    r.shadowBlur = shadowBlur();
    r.drawShadow = AppDelegateBase::isHighEndDevice();
    if (uploaded_) {
        renderText(r);
        upload(r);
        return;
    }
    const WeakRef<CoreRenderTextLayer> layer(this);
    const uint64_t generation = generation_;
    OperationQueue::globalQueue().addOperation([rendering, layer, generation] {
        renderText(*rendering);
        RunLoop::main().perform([rendering, layer, generation] {
            const Ref<CoreRenderTextLayer> alive = layer.lock();
            if (alive && alive->generation_ == generation) alive->upload(*rendering);
        });
    });
}

void CoreRenderTextLayer::upload(const Rendering& r) {
    if (!r.picture || r.picture->errorLoading()) return;
    CoreRenderApi::loadTexture(texture_, r.picture->crQ7i());
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float u = static_cast<float>(r.width / r.textureWidth), v = static_cast<float>(1 - r.height / r.textureHeight);
    drawing_.setVertices({{0, 0, 0, 1}, {w, 0, u, 1}, {0, h, 0, v}, {w, h, u, v}});
    drawing_.settings().setInt(CRKey::primaryTexture, static_cast<int32_t>(texture_));
    drawing_.sendSettings();
    uploaded_ = true;
}

void CoreRenderTextLayer::draw(Drawing::DrawingContext*) {
    if (text.empty() || !uploaded_) return;
    drawing_.writeUniforms(true, tint);
    drawing_.sendAndQueue();
}

Drawing::IntSize CoreRenderTextLayer::textSize() {
    const auto* q7uiFont = dynamic_cast<const Q7UIFont*>(font.get());
    if (!q7uiFont || !q7uiFont->platformFont()) return {};
    Rendering r;
    r.text = String(text);
    r.fontName = q7uiFont->platformFont()->fontName();
    r.pointSize = q7uiFont->platformFont()->pointSize();
    r.width = size.width;
    r.height = size.height;
    r.multiLine = multiLine;
    Ref<UIFont> fitted;
    const Size measured = measure(r, &fitted);
    return {static_cast<int>(measured.width), static_cast<int>(measured.height)};
}
