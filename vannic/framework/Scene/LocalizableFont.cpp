#include "vannic/framework/Scene/LocalizableFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(LocalizableFontFX)
DEFINE_CLASS(LocalizableFontDescriptor)
DEFINE_CLASS(LocalizableFont)
DEFINE_CLASS(LocalizableFontManager)

namespace {
constexpr double kRenderFactor = 3;
constexpr float kShrinkStep = 0.8f;
// Shrinking stops here: a height that no size meets (0 or below) would shrink for ever.
constexpr float kSmallestResizedPointSize = 1;
constexpr uint64_t kMaxSamples = 32;

int32_t idCounter = 0;  // main thread only

bool sameColor(const Ref<UIColor>& a, const Ref<UIColor>& b) { return a ? b && a->isEqual(b.get()) : !b; }

bool sameEffect(const Ref<LocalizableFontFX>& a, const Ref<LocalizableFontFX>& b) {
    return a ? b && a->isEqual(b.get()) : !b;
}

LocalizableTextRenderer& installedRenderer() {
    static LocalizableTextRenderer renderer = LocalizableFont::platformRenderer();
    return renderer;
}

int smallestPowerOfTwoAtLeast(int value) {
    int power = 1;
    while (power < value && power < (1 << 30)) power <<= 1;
    return power;
}

// ---- the platform's text rendering ----

Ref<UIFont> fontOf(const LocalizableFontDescriptor& look, double pointSize) {
    return look.fontName.isNil() ? UIFont::systemFontOfSize(pointSize) : UIFont::fontWithName(look.fontName, pointSize);
}

Size measureWithPlatform(const LocalizableFontDescriptor& look, double pointSize, const Size& constraint) {
    return textSize(look.text, fontOf(look, pointSize).get(), constraint, UILabel::LineBreakByWordWrapping);
}

void drawTextOnce(GraphicsContext& context, const LocalizableFontDescriptor& look, const UIFont* font, const Rect& rect) {
    drawText(context, look.text, rect, font, UILabel::LineBreakByWordWrapping, UILabel::AlignmentCenter);
}

bool isShown(const UIColor* color) { return color && color->alpha() > 0; }

// The fill through the glyph mask: the inner shadow's colour first, kept only where the
// mask moved by the offset (and, on both sides, by its opposite) leaves the glyphs, then
// the gradient or the text colour over the rest. Masks are upright in this y-down space,
// so the shadow's offset moves them as it is.
void fillThroughMask(GraphicsContext& context, const LocalizableFontDescriptor& look, const LocalizableFontFX& effect,
                     const UIImage* glyphs, const Size& frame, bool innerShadow, bool gradient) {
    const Rect area{Point{}, frame};
    context.saveGState();
    context.clipToMask(area, glyphs);
    if (innerShadow) {
        context.setFillColor(effect.innerShadowColor.get());
        context.fillRect(area);
        const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
        const double dx = static_cast<float>(effect.innerShadowOffset.width * scaling);
        const double dy = static_cast<float>(effect.innerShadowOffset.height * scaling);
        context.translate(dx, dy);
        context.clipToMask(area, glyphs);
        if (!effect.innerShadowUsingSingleOffset) {
            context.translate(-2 * dx, -2 * dy);
            context.clipToMask(area, glyphs);
        }
    }
    if (gradient) {
        const Point start{effect.gradientStartPoint.x * frame.width, effect.gradientStartPoint.y * frame.height};
        const Point end{effect.gradientEndPoint.x * frame.width, effect.gradientEndPoint.y * frame.height};
        context.drawLinearGradient(effect.gradientColors, {}, start, end, true, true);
    } else {
        context.setFillColor(look.textColor.get());
        context.fillRect(area);
    }
    context.restoreGState();
}

// Centred in the frame less the insets, word-wrapped; stroke under the fill, one shadow
// for both; an effect's gradient list fills the glyphs instead of the text colour, and its
// inner shadow is cut into them.
bool drawLook(GraphicsContext& context, const LocalizableFontDescriptor& look, double pointSize, const Size& frame) {
    const Ref<UIFont> font = fontOf(look, pointSize);
    const LocalizableFontFX* effect = look.effect.get();
    const EdgeInsets insets = effect ? effect->textInsets : EdgeInsets{};
    const double width = std::max(0.0, frame.width - insets.left - insets.right);
    const double height = std::max(0.0, frame.height - insets.top - insets.bottom);
    const Size text = textSize(look.text, font.get(), Size{width, std::numeric_limits<double>::infinity()},
                               UILabel::LineBreakByWordWrapping);
    const Rect rect{Point{insets.left, insets.top + (height - text.height) / 2}, Size{width, text.height}};

    context.setShadow(look.shadowOffset, effect ? effect->shadowBlur : 0, look.shadowColor.get());
    context.beginTransparencyLayer();
    if (look.strokeWidth > 0 && look.strokeColor) {
        context.setTextDrawingMode(TextDrawingMode::Stroke);
        context.setStrokeColor(look.strokeColor.get());
        context.setLineWidth(2 * look.strokeWidth);
        drawTextOnce(context, look, font.get(), rect);
    }
    const bool gradient = effect && effect->hasGradientColors && !effect->gradientColors.empty();
    const bool innerShadow = effect && isShown(effect->innerShadowColor.get()) && effect->innerShadowOffset != Size{};
    context.setTextDrawingMode(TextDrawingMode::Fill);
    if (gradient || innerShadow) {
        Ref<GraphicsContext> mask = GraphicsContext::bitmap(frame, context.scale());
        if (!mask) return false;
        mask->setFillColor(UIColor::whiteColor().get());
        drawTextOnce(*mask, look, font.get(), rect);
        const Ref<UIImage> glyphs = mask->makeImage();
        fillThroughMask(context, look, *effect, glyphs.get(), frame, innerShadow, gradient);
    } else {
        context.setFillColor(look.textColor.get());
        drawTextOnce(context, look, font.get(), rect);
    }
    context.endTransparencyLayer();
    return true;
}

// An oversampling above the screen's own whole scale draws the look at that scale into an
// image of its own, then draws that image down over the whole frame the look was laid out
// in; an image too large to make leaves the look drawn straight.
bool drawWithPlatform(const LocalizableFontDescriptor& look, double pointSize, const Size& frame, double scale,
                      DecodedPicture& picture) {
    Ref<GraphicsContext> context = GraphicsContext::bitmap(frame, scale);
    if (!context) return false;
    const uint64_t minSamples = std::max<uint64_t>(1, static_cast<uint64_t>(ScreenMetrics::scale()));
    const uint64_t samples =
        look.effect ? std::clamp<uint64_t>(look.effect->oversampling, minSamples, kMaxSamples) : minSamples;
    Ref<GraphicsContext> offscreen;
    if (samples > minSamples)
        offscreen = GraphicsContext::bitmap(frame, ScreenMetrics::scaleNotUsingOpenGL(static_cast<double>(samples)));
    if (offscreen) {
        if (!drawLook(*offscreen, look, pointSize, frame)) return false;
        context->drawImage(Rect{Point{}, frame}, offscreen->makeImage().get());
    } else if (!drawLook(*context, look, pointSize, frame)) {
        return false;
    }

    // Premultiplied 0xAARRGGBB words to premultiplied RGBA bytes, top row first.
    picture.width = context->pixelWidth();
    picture.height = context->pixelHeight();
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(context->data() + static_cast<ptrdiff_t>(y) * context->stride());
        uint8_t* out = &picture.rgba[static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 4];
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t word = row[x];
            out[4 * x] = static_cast<uint8_t>(word >> 16);
            out[4 * x + 1] = static_cast<uint8_t>(word >> 8);
            out[4 * x + 2] = static_cast<uint8_t>(word);
            out[4 * x + 3] = static_cast<uint8_t>(word >> 24);
        }
    }
    return true;
}
}  // namespace

// ---- effect ----

LocalizableFontFX::LocalizableFontFX()
    : innerShadowColor(UIColor::blackColor()), gradientStartColor(UIColor::whiteColor()),
      gradientEndColor(UIColor::whiteColor()) {}

bool LocalizableFontFX::isEqual(const Object* other) const {
    const auto* o = dynamic_cast<const LocalizableFontFX*>(other);
    if (!o) return false;
    if (shadowBlur != o->shadowBlur || oversampling != o->oversampling ||
        innerShadowUsingSingleOffset != o->innerShadowUsingSingleOffset || innerShadowOffset != o->innerShadowOffset ||
        !sameColor(innerShadowColor, o->innerShadowColor) || !sameColor(gradientEndColor, o->gradientEndColor) ||
        gradientEndPoint != o->gradientEndPoint || gradientStartPoint != o->gradientStartPoint ||
        textInsets != o->textInsets || hasGradientColors != o->hasGradientColors ||
        gradientColors.size() != o->gradientColors.size())
        return false;
    for (size_t i = 0; i < gradientColors.size(); ++i)
        if (!sameColor(gradientColors[i], o->gradientColors[i])) return false;
    return true;
}

Ref<Object> LocalizableFontFX::copyWithZone() const {
    // Colours never change once made: sharing them is copying them.
    Ref<LocalizableFontFX> copy = make<LocalizableFontFX>();
    copy->shadowBlur = shadowBlur;
    copy->innerShadowOffset = innerShadowOffset;
    copy->innerShadowColor = innerShadowColor;
    copy->innerShadowUsingSingleOffset = innerShadowUsingSingleOffset;
    copy->gradientStartColor = gradientStartColor;
    copy->gradientEndColor = gradientEndColor;
    copy->gradientColors = gradientColors;
    copy->hasGradientColors = hasGradientColors;
    copy->gradientStartPoint = gradientStartPoint;
    copy->gradientEndPoint = gradientEndPoint;
    copy->oversampling = oversampling;
    copy->textInsets = textInsets;
    return copy;
}

// ---- descriptor ----

bool LocalizableFontDescriptor::isEqual(const Object* other) const {
    const auto* o = dynamic_cast<const LocalizableFontDescriptor*>(other);
    return o && strokeWidth == o->strokeWidth && fontPointSize == o->fontPointSize && maxHeight == o->maxHeight &&
           maxWidth == o->maxWidth && cgImageDownSizeRatio == o->cgImageDownSizeRatio && autoResize == o->autoResize &&
           shadowOffset == o->shadowOffset && sameColor(textColor, o->textColor) &&
           sameColor(strokeColor, o->strokeColor) && sameColor(shadowColor, o->shadowColor) &&
           text.isNil() == o->text.isNil() && text == o->text && fontName.isNil() == o->fontName.isNil() &&
           fontName == o->fontName && sameEffect(effect, o->effect);
}

size_t LocalizableFontDescriptor::hash() const { return text.isNil() ? 0 : static_cast<size_t>(text.hash()); }

Ref<Object> LocalizableFontDescriptor::copyWithZone() const { return copy(); }

Ref<LocalizableFontDescriptor> LocalizableFontDescriptor::copy() const {
    Ref<LocalizableFontDescriptor> copy = make<LocalizableFontDescriptor>();
    copy->text = text;
    copy->fontName = fontName;
    copy->textColor = textColor;
    copy->strokeColor = strokeColor;
    copy->shadowColor = shadowColor;
    copy->fontPointSize = fontPointSize;
    copy->shadowOffset = shadowOffset;
    copy->strokeWidth = strokeWidth;
    copy->maxWidth = maxWidth;
    copy->maxHeight = maxHeight;
    copy->cgImageDownSizeRatio = cgImageDownSizeRatio;
    copy->autoResize = autoResize;
    if (effect) copy->effect = cast<LocalizableFontFX>(effect->copyWithZone());
    return copy;
}

// ---- font ----

LocalizableFont::~LocalizableFont() = default;

void LocalizableFont::setRenderer(LocalizableTextRenderer renderer) {
    installedRenderer() = renderer.measure && renderer.draw ? std::move(renderer) : platformRenderer();
}

LocalizableTextRenderer LocalizableFont::platformRenderer() { return {measureWithPlatform, drawWithPlatform}; }

int32_t LocalizableFont::nextAvailableID() { return idCounter++; }

void LocalizableFont::resetNextAvailableID() { idCounter = 0; }

void LocalizableFont::initWithDescriptor(const LocalizableFontDescriptor& descriptor) {
    descriptor_ = descriptor.copy();
    isUnloadable_ = true;
    load();
}

void LocalizableFont::setEmpty() {
    textureName_ = "empty";
    texKey_ = 0;
}

void LocalizableFont::load() {
    const LocalizableFontDescriptor& look = *descriptor_;
    cgImageDownSizeRatio_ = look.cgImageDownSizeRatio;
    resizedFontPointSize_ = look.fontPointSize;
    if (look.text.isNil() || look.text.isEmpty() || !(look.fontPointSize > 0)) {
        setEmpty();
        return;
    }
    const LocalizableTextRenderer& renderer = installedRenderer();
    Size size;
    if (look.autoResize) {
        const Size constraint{look.maxWidth, std::numeric_limits<double>::infinity()};
        size = renderer.measure(look, kRenderFactor * resizedFontPointSize_, constraint);
        while (size.height > look.maxHeight && resizedFontPointSize_ * kShrinkStep >= kSmallestResizedPointSize) {
            resizedFontPointSize_ *= kShrinkStep;
            size = renderer.measure(look, kRenderFactor * resizedFontPointSize_, constraint);
        }
    } else {
        size = renderer.measure(look, kRenderFactor * resizedFontPointSize_, Size{look.maxWidth, look.maxHeight});
    }
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    const double stroke = 2 + 2.0 * look.strokeWidth;
    const Size frame{size.width + s * (look.shadowOffset.width + stroke + resizedFontPointSize_),
                     size.height + s * (look.shadowOffset.height + stroke)};
    DecodedPicture picture;
    if (!renderer.draw(look, kRenderFactor * resizedFontPointSize_, frame, ScreenMetrics::scaleUsingOpenGL(look.cgImageDownSizeRatio),
                       picture)) {
        setEmpty();
        return;
    }
    const int w = picture.width, h = picture.height;
    numCharWidth_ = static_cast<float>(w) / resizedFontPointSize_;
    numCharHeight_ = static_cast<float>(h) / resizedFontPointSize_;
    const int tw = smallestPowerOfTwoAtLeast(w), th = smallestPowerOfTwoAtLeast(h);
    if (tw < 2 || th < 2) {
        setEmpty();
        return;
    }
    Ref<Q7i> image = Q7i::initWithWidth(tw, th, 2, 32, true);
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (!image->loadPixelDataFromImageWithDifferentSize(picture, &u0, &v0, &u1, &v1)) {
        setEmpty();
        return;
    }
    uStart_ = 0;
    vStart_ = 0;
    uEnd_ = static_cast<float>(w) / static_cast<float>(tw);
    vEnd_ = static_cast<float>(h) / static_cast<float>(th);
    textureName_ = format("localizableTex%d.q7i", nextAvailableID());
    TextureManager::createTextureForQ7i(*image, textureName_);
    texKey_ = TextureManager::texKeyForTexFile(textureName_);
}

void LocalizableFont::applyToBillboard(LocalizableFontBillboardPrimitive& billboard) const {
    billboard.setTextureFile(textureName_);
    billboard.setWidth(resizedFontPointSize_ / 64 * numCharWidth_);
    billboard.setHeight(resizedFontPointSize_ / 64 * numCharHeight_);
    billboard.setU0(uStart_);
    billboard.setU1(uEnd_);
    billboard.setV0(1 - vEnd_);
    billboard.setV1(1 - vStart_);
}

void LocalizableFont::unload() {
    TextureManager::removeTexture(textureName_);
    releaseDelegates();
}

void LocalizableFont::releaseDelegates() {
    // A billboard told may register elsewhere at once: tell the ones held now.
    const std::vector<LocalizableFontBillboardPrimitive*> users = std::move(delegateSet_);
    delegateSet_.clear();
    for (LocalizableFontBillboardPrimitive* billboard : users) billboard->fontUnloaded();
}

void LocalizableFont::unloadIfOrphaned() {
    if (!delegateSet_.empty()) return;
    Ref<LocalizableFont> keep(this);  // the manager may hold the last reference
    LocalizableFontManager::instance().unloadFontForDescriptor(*descriptor_);
}

void LocalizableFont::registerDelegate(LocalizableFontBillboardPrimitive* billboard) {
    if (billboard && std::find(delegateSet_.begin(), delegateSet_.end(), billboard) == delegateSet_.end())
        delegateSet_.push_back(billboard);
}

void LocalizableFont::unregisterDelegate(LocalizableFontBillboardPrimitive* billboard) { std::erase(delegateSet_, billboard); }

// ---- manager ----

LocalizableFontManager::~LocalizableFontManager() {
    // No billboard may keep pointing at a font that goes with the manager. The textures are
    // left to the texture manager, which may be gone already at exit.
    for (const Entry& entry : fontMap_) entry.font->releaseDelegates();
}

LocalizableFont* LocalizableFontManager::fontForDescripter(const LocalizableFontDescriptor& descriptor,
                                                          LocalizableFontBillboardPrimitive* billboard) {
    const size_t hash = descriptor.hash();
    LocalizableFont* font = nullptr;
    for (const Entry& entry : fontMap_) {
        if (entry.descriptor->hash() == hash && entry.descriptor->isEqual(&descriptor)) {
            font = entry.font.get();
            break;
        }
    }
    if (!font) {
        Ref<LocalizableFont> made = make<LocalizableFont>();
        made->initWithDescriptor(descriptor);
        fontMap_.push_back({descriptor.copy(), made});
        font = made.get();
    }
    font->registerDelegate(billboard);
    return font;
}

void LocalizableFontManager::unloadFontForDescriptor(const LocalizableFontDescriptor& descriptor) {
    const auto found = std::find_if(fontMap_.begin(), fontMap_.end(),
                                    [&](const Entry& entry) { return entry.descriptor->isEqual(&descriptor); });
    if (found == fontMap_.end() || !found->font->isUnloadable()) return;
    const Ref<LocalizableFont> font = found->font;
    fontMap_.erase(found);
    font->unload();
}

void LocalizableFontManager::unloadAll() {
    if (AppDelegateBase::isInBackground()) return;
    std::vector<Ref<LocalizableFont>> unloaded;
    std::erase_if(fontMap_, [&](const Entry& entry) {
        if (!entry.font->isUnloadable()) return false;
        unloaded.push_back(entry.font);
        return true;
    });
    for (const Ref<LocalizableFont>& font : unloaded) font->unload();
}
