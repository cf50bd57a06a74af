#pragma once
// A billboard showing a text rendered by the platform's fonts (LocalizableFont). A change of
// the look marks it dirty and lets go of its font at once; the next draw (or constructed
// size) renders through the shared cache again. Layout bounds and the down-size ratio change
// nothing until another property marks it dirty. Main thread only.

#include <vector>

#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class LocalizableFont;
class LocalizableFontDescriptor;
class LocalizableFontFX;
class UIColor;

class LocalizableFontBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(LocalizableFontBillboardPrimitive, BillboardPrimitive)
public:
    LocalizableFontBillboardPrimitive() : LocalizableFontBillboardPrimitive(nullptr) {}
    explicit LocalizableFontBillboardPrimitive(DriveStar* owner);
    ~LocalizableFontBillboardPrimitive() override;

    // ---- the look: a change marks the billboard dirty ----
    void setText(const String& text);
    void setFontName(const String& fontName);
    void setTextColor(const Ref<UIColor>& color);
    void setStrokeColor(const Ref<UIColor>& color);
    void setShadowColor(const Ref<UIColor>& color);
    void setFontPointSize(float size);
    void setStrokeWidth(float width);
    void setShadowOffset(const Size& offset);
    // Glaze effects: each makes the effect when there is none and marks dirty, even when the
    // value is the same.
    void setShadowBlur(double blur);
    void setInnerShadowOffset(const Size& offset);
    void setInnerShadowColor(const Ref<UIColor>& color);
    void setInnerShadowUsingSingleOffset(bool single);
    void setGradientStartColor(const Ref<UIColor>& color);
    void setGradientEndColor(const Ref<UIColor>& color);
    // An empty list with `none` stands for no gradient list at all.
    void setGradientColors(const std::vector<Ref<UIColor>>& colors, bool none = false);
    void setGradientStartPoint(const Point& point);
    void setGradientEndPoint(const Point& point);
    void setOversampling(uint64_t oversampling);
    void setTextInsets(const EdgeInsets& insets);

    // ---- plain stores ----
    void setMaxWidth(float width) { maxWidth_ = width; }
    void setMaxHeight(float height) { maxHeight_ = height; }
    void setCgImageDownSizeRatio(float ratio) { cgImageDownSizeRatio_ = ratio; }
    void setAutoResize(bool autoResize) { autoResize_ = autoResize; }
    void setIsDirty(bool dirty) { isDirty_ = dirty; }
    void setCachedFont(LocalizableFont* font) { cachedFont_ = font; }

    // Shown again, and lets go of its font (unloaded when nobody else uses it).
    void dirty();
    // Renders (or reuses) the texture and applies it.
    void construct();
    // Constructs first when dirty; a hidden result (no text) draws nothing.
    void draw() override;
    float constructedWidth();
    float constructedHeight();
    // Sent by a font being unloaded.
    void fontUnloaded();
    void ownerRelease() override;

    const LocalizableFontDescriptor* fontDescriptor() const { return fontDescriptor_.get(); }
    const String& text() const { return text_; }
    const String& fontName() const { return fontName_; }
    const Ref<UIColor>& textColor() const { return textColor_; }
    const Ref<UIColor>& strokeColor() const { return strokeColor_; }
    const Ref<UIColor>& shadowColor() const { return shadowColor_; }
    float fontPointSize() const { return fontPointSize_; }
    const Size& shadowOffset() const { return shadowOffset_; }
    float strokeWidth() const { return strokeWidth_; }
    bool isDirty() const { return isDirty_; }
    LocalizableFont* cachedFont() const { return cachedFont_; }
    float maxHeight() const { return maxHeight_; }
    float maxWidth() const { return maxWidth_; }
    float cgImageDownSizeRatio() const { return cgImageDownSizeRatio_; }
    bool autoResize() const { return autoResize_; }
    const LocalizableFontFX* effect() const { return effect_.get(); }

private:
    LocalizableFontFX& effectToChange();
    void fillDescriptor(LocalizableFontDescriptor& descriptor) const;

    String text_;
    String fontName_;
    Ref<UIColor> textColor_;
    Ref<UIColor> strokeColor_;
    Ref<UIColor> shadowColor_;
    float fontPointSize_ = 10;
    Size shadowOffset_;
    float strokeWidth_ = 0;
    float maxWidth_;
    float maxHeight_;
    float cgImageDownSizeRatio_ = 0.5f;
    bool autoResize_ = false;
    Ref<LocalizableFontFX> effect_;
    Ref<LocalizableFontDescriptor> fontDescriptor_;
    LocalizableFont* cachedFont_ = nullptr;  // kept by the manager
    bool isDirty_ = true;
};
