#pragma once
// A font by name and point size. Text.h measures and draws with it.

#include "base/platform/foundation/ClassInfo.h"

class UIFont : public Object {
    DECLARE_CLASS(UIFont, Object)
public:
    static constexpr const char* kSystemFontName = "Helvetica";
    static constexpr const char* kBoldSystemFontName = "Helvetica-Bold";

    UIFont() = default;
    UIFont(String name, double pointSize) : fontName_(std::move(name)), pointSize_(pointSize) {}
    // nil for a size that is not positive and finite or a font that does not exist
    // (Fonts.h: fallback faces do not count).
    static Ref<UIFont> fontWithName(const String& name, double pointSize);
    static Ref<UIFont> systemFontOfSize(double pointSize) { return fontWithName(kSystemFontName, pointSize); }
    static Ref<UIFont> boldSystemFontOfSize(double pointSize) { return fontWithName(kBoldSystemFontName, pointSize); }
    Ref<UIFont> fontWithSize(double pointSize) const { return fontWithName(fontName_, pointSize); }

    const String& fontName() const { return fontName_; }
    // The name before its style: "Helvetica" for "Helvetica-Bold".
    String familyName() const;
    double pointSize() const { return pointSize_; }

    bool isEqual(const Object* other) const override;
    String description() const override;

private:
    String fontName_ = kSystemFontName;
    double pointSize_ = 17;
};
