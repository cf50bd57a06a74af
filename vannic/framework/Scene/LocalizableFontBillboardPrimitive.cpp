#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"

#include <limits>

#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Scene/LocalizableFont.h"

DEFINE_CLASS(LocalizableFontBillboardPrimitive)

LocalizableFontBillboardPrimitive::LocalizableFontBillboardPrimitive(DriveStar* owner)
    : BillboardPrimitive(owner),
      textColor_(UIColor::whiteColor()),
      strokeColor_(UIColor::blackColor()),
      shadowColor_(UIColor::blackColor()),
      maxWidth_(std::numeric_limits<float>::infinity()),
      maxHeight_(std::numeric_limits<float>::infinity()) {}

LocalizableFontBillboardPrimitive::~LocalizableFontBillboardPrimitive() {
    // Leaves the font in the cache: it goes at the next unloadAll.
    if (cachedFont_) cachedFont_->unregisterDelegate(this);
}

// ---- the look ----

void LocalizableFontBillboardPrimitive::setText(const String& text) {
    if (text.isNil() == text_.isNil() && text == text_) return;
    text_ = text;
    dirty();
}

void LocalizableFontBillboardPrimitive::setFontName(const String& fontName) {
    if (fontName.isNil() == fontName_.isNil() && fontName == fontName_) return;
    dirty();
    fontName_ = fontName;
}

void LocalizableFontBillboardPrimitive::setTextColor(const Ref<UIColor>& color) {
    if (color == textColor_) return;
    dirty();
    textColor_ = color;
}

void LocalizableFontBillboardPrimitive::setStrokeColor(const Ref<UIColor>& color) {
    if (color == strokeColor_) return;
    dirty();
    strokeColor_ = color;
}

void LocalizableFontBillboardPrimitive::setShadowColor(const Ref<UIColor>& color) {
    if (color == shadowColor_) return;
    dirty();
    shadowColor_ = color;
}

void LocalizableFontBillboardPrimitive::setFontPointSize(float size) {
    if (size == fontPointSize_) return;
    dirty();
    fontPointSize_ = size;
}

void LocalizableFontBillboardPrimitive::setStrokeWidth(float width) {
    if (width == strokeWidth_) return;
    dirty();
    strokeWidth_ = width;
}

void LocalizableFontBillboardPrimitive::setShadowOffset(const Size& offset) {
    if (offset == shadowOffset_) return;
    dirty();
    shadowOffset_ = offset;
}

LocalizableFontFX& LocalizableFontBillboardPrimitive::effectToChange() {
    if (!effect_) effect_ = make<LocalizableFontFX>();
    return *effect_;
}

void LocalizableFontBillboardPrimitive::setShadowBlur(double blur) {
    effectToChange().shadowBlur = blur;
    dirty();
}

void LocalizableFontBillboardPrimitive::setInnerShadowOffset(const Size& offset) {
    effectToChange().innerShadowOffset = offset;
    dirty();
}

void LocalizableFontBillboardPrimitive::setInnerShadowColor(const Ref<UIColor>& color) {
    effectToChange().innerShadowColor = color;
    dirty();
}

void LocalizableFontBillboardPrimitive::setInnerShadowUsingSingleOffset(bool single) {
    effectToChange().innerShadowUsingSingleOffset = single;
    dirty();
}

void LocalizableFontBillboardPrimitive::setGradientStartColor(const Ref<UIColor>& color) {
    effectToChange().gradientStartColor = color;
    dirty();
}

void LocalizableFontBillboardPrimitive::setGradientEndColor(const Ref<UIColor>& color) {
    effectToChange().gradientEndColor = color;
    dirty();
}

void LocalizableFontBillboardPrimitive::setGradientColors(const std::vector<Ref<UIColor>>& colors, bool none) {
    LocalizableFontFX& effect = effectToChange();
    effect.gradientColors = none ? std::vector<Ref<UIColor>>{} : colors;
    effect.hasGradientColors = !none;
    dirty();
}

void LocalizableFontBillboardPrimitive::setGradientStartPoint(const Point& point) {
    effectToChange().gradientStartPoint = point;
    dirty();
}

void LocalizableFontBillboardPrimitive::setGradientEndPoint(const Point& point) {
    effectToChange().gradientEndPoint = point;
    dirty();
}

void LocalizableFontBillboardPrimitive::setOversampling(uint64_t oversampling) {
    effectToChange().oversampling = oversampling;
    dirty();
}

void LocalizableFontBillboardPrimitive::setTextInsets(const EdgeInsets& insets) {
    effectToChange().textInsets = insets;
    dirty();
}

// ---- construction ----

void LocalizableFontBillboardPrimitive::dirty() {
    isDirty_ = true;
    setHidden(false);
    if (!cachedFont_) return;
    Ref<LocalizableFont> font(cachedFont_);
    cachedFont_ = nullptr;
    font->unregisterDelegate(this);
    font->unloadIfOrphaned();
}

void LocalizableFontBillboardPrimitive::fillDescriptor(LocalizableFontDescriptor& descriptor) const {
    descriptor.text = text_;
    descriptor.fontName = fontName_;
    descriptor.textColor = textColor_;
    descriptor.strokeColor = strokeColor_;
    descriptor.shadowColor = shadowColor_;
    descriptor.fontPointSize = fontPointSize_;
    descriptor.shadowOffset = shadowOffset_;
    descriptor.strokeWidth = strokeWidth_;
    descriptor.maxHeight = maxHeight_;
    descriptor.maxWidth = maxWidth_;
    descriptor.autoResize = autoResize_;
    descriptor.effect = effect_;
}

void LocalizableFontBillboardPrimitive::construct() {
    // The down-size ratio is the one the descriptor was made with.
    if (!fontDescriptor_) {
        fontDescriptor_ = make<LocalizableFontDescriptor>();
        fontDescriptor_->cgImageDownSizeRatio = cgImageDownSizeRatio_;
    }
    fillDescriptor(*fontDescriptor_);
    if (cachedFont_) cachedFont_->unregisterDelegate(this);
    cachedFont_ = LocalizableFontManager::instance().fontForDescripter(*fontDescriptor_, this);
    cachedFont_->applyToBillboard(*this);
    isDirty_ = false;
}

void LocalizableFontBillboardPrimitive::draw() {
    if (isDirty_) {
        construct();
        if (hidden()) return;
    }
    BillboardPrimitive::draw();
}

float LocalizableFontBillboardPrimitive::constructedWidth() {
    if (isDirty_) construct();
    return width();
}

float LocalizableFontBillboardPrimitive::constructedHeight() {
    if (isDirty_) construct();
    return height();
}

void LocalizableFontBillboardPrimitive::fontUnloaded() {
    isDirty_ = true;
    cachedFont_ = nullptr;
}

void LocalizableFontBillboardPrimitive::ownerRelease() {
    dirty();
    BillboardPrimitive::ownerRelease();
}
