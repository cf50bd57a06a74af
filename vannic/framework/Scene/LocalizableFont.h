#pragma once
// Scene text in any installed font and script: the text is drawn with the platform's text
// rendering into an image that becomes a texture of its own ("localizableTex<n>.q7i"), shown
// by billboards. One rendering is shared by every billboard asking for the same text with
// the same look: the manager caches one LocalizableFont per descriptor, keeps track of the
// billboards using it and drops it when the last one lets go, when the application resigns
// active and when the game switches boards. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/DecodedPicture.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UIGeometry.h"

class UIColor;
class LocalizableFontBillboardPrimitive;

// Glaze effects of a text: blurred shadow, inner shadow, gradient fill, insets.
class LocalizableFontFX : public Object {
    DECLARE_CLASS(LocalizableFontFX, Object)
public:
    LocalizableFontFX();

    // Every field but gradientStartColor, which gradientColors always replaces.
    bool isEqual(const Object* other) const override;
    Ref<Object> copyWithZone() const override;

    double shadowBlur = 0;
    Size innerShadowOffset;
    Ref<UIColor> innerShadowColor;  // black
    bool innerShadowUsingSingleOffset = false;
    Ref<UIColor> gradientStartColor;  // white
    Ref<UIColor> gradientEndColor;    // white
    std::vector<Ref<UIColor>> gradientColors;
    bool hasGradientColors = false;  // nil versus an empty list
    Point gradientStartPoint{0.5, 0};
    Point gradientEndPoint{0.5, 0.75};
    uint64_t oversampling = 1;
    EdgeInsets textInsets;
};

// The look of one text: the cache key of the renderings.
class LocalizableFontDescriptor : public Object {
    DECLARE_CLASS(LocalizableFontDescriptor, Object)
public:
    LocalizableFontDescriptor() = default;

    bool isEqual(const Object* other) const override;
    // The text's hash (0 for nil).
    size_t hash() const override;
    Ref<Object> copyWithZone() const override;
    Ref<LocalizableFontDescriptor> copy() const;

    String text;
    String fontName;  // nil: the label's own font
    Ref<UIColor> textColor;
    Ref<UIColor> strokeColor;
    Ref<UIColor> shadowColor;
    float fontPointSize = 0;  // before the factor 3 of rendering
    Size shadowOffset;
    float strokeWidth = 0;
    float maxWidth = 0;  // layout bounds in points of the rendered font
    float maxHeight = 0;
    float cgImageDownSizeRatio = 0;
    bool autoResize = false;
    Ref<LocalizableFontFX> effect;
};

// What draws a text: measuring at a point size (already tripled) within a width and height,
// and drawing the text into a transparent picture of the frame's size at a scale. The
// platform's text rendering unless a test installs another.
struct LocalizableTextRenderer {
    std::function<Size(const LocalizableFontDescriptor& look, double pointSize, const Size& constraint)> measure;
    std::function<bool(const LocalizableFontDescriptor& look, double pointSize, const Size& frame, double scale,
                       DecodedPicture& picture)>
        draw;
};

// One text texture.
class LocalizableFont : public Object {
    DECLARE_CLASS(LocalizableFont, Object)
public:
    LocalizableFont() = default;
    ~LocalizableFont() override;

    // Keeps its own copy of the descriptor, so it is always found under the look it was
    // rendered with, then renders.
    void initWithDescriptor(const LocalizableFontDescriptor& descriptor);
    // Renders the text into a texture; nothing to show gives the name "empty" and key 0.
    void load();
    // The running number of the renderings, from 0; never reused in a run.
    static int32_t nextAvailableID();
    // Gives the billboard the texture, its size (64 image pixels a world unit) and the
    // texture coordinates; "empty" hides it.
    void applyToBillboard(LocalizableFontBillboardPrimitive& billboard) const;
    // Removes the texture and tells every billboard still using it.
    void unload();
    // Tells every billboard using it that it is gone, keeping the texture.
    void releaseDelegates();
    // Unloads through the manager when no billboard uses it.
    void unloadIfOrphaned();
    void registerDelegate(LocalizableFontBillboardPrimitive* billboard);
    void unregisterDelegate(LocalizableFontBillboardPrimitive* billboard);
    size_t delegateCount() const { return delegateSet_.size(); }

    const LocalizableFontDescriptor* descriptor() const { return descriptor_.get(); }
    uint64_t texKey() const { return texKey_; }
    const String& textureName() const { return textureName_; }
    float uStart() const { return uStart_; }
    float vStart() const { return vStart_; }
    float uEnd() const { return uEnd_; }
    float vEnd() const { return vEnd_; }
    float numCharWidth() const { return numCharWidth_; }
    float numCharHeight() const { return numCharHeight_; }
    float resizedFontPointSize() const { return resizedFontPointSize_; }
    float cgImageDownSizeRatio() const { return cgImageDownSizeRatio_; }
    bool isUnloadable() const { return isUnloadable_; }
    void setIsUnloadable(bool unloadable) { isUnloadable_ = unloadable; }

    // nullptr restores the platform's text rendering.
    static void setRenderer(LocalizableTextRenderer renderer);
    // The platform's text rendering.
    static LocalizableTextRenderer platformRenderer();
    // Starts the numbering again; for tests only, with the texture manager reset.
    static void resetNextAvailableID();

private:
    void setEmpty();

    Ref<LocalizableFontDescriptor> descriptor_;
    String textureName_;
    uint64_t texKey_ = 0;
    float uStart_ = 0, vStart_ = 0, uEnd_ = 0, vEnd_ = 0;
    float numCharWidth_ = 0, numCharHeight_ = 0;
    float resizedFontPointSize_ = 0;
    float cgImageDownSizeRatio_ = 0;
    bool isUnloadable_ = true;
    std::vector<LocalizableFontBillboardPrimitive*> delegateSet_;  // in registration order, not retained
};

class LocalizableFontManager : public Object {
    DECLARE_CLASS(LocalizableFontManager, Object)
    DECLARE_SINGLETON(LocalizableFontManager)
public:
    LocalizableFontManager() = default;
    ~LocalizableFontManager() override;

    // The cached font of an equal look, else a new rendering kept under a copy of the
    // descriptor; the billboard is registered with it either way.
    LocalizableFont* fontForDescripter(const LocalizableFontDescriptor& descriptor,
                                       LocalizableFontBillboardPrimitive* billboard);
    // Unloads and forgets the font of an equal look, when it is unloadable.
    void unloadFontForDescriptor(const LocalizableFontDescriptor& descriptor);
    // Every unloadable font, except in the background (then nothing).
    void unloadAll();
    size_t fontCount() const { return fontMap_.size(); }

private:
    struct Entry {
        Ref<LocalizableFontDescriptor> descriptor;
        Ref<LocalizableFont> font;
    };
    std::vector<Entry> fontMap_;
};
