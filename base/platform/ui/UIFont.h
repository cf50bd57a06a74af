#pragma once
// A font by name and point size. Drawing and measuring text belong to the text layer.

#include "base/platform/foundation/ClassInfo.h"

class UIFont : public Object {
    DECLARE_CLASS(UIFont, Object)
public:
    static constexpr const char* kSystemFontName = "Helvetica";
    static constexpr const char* kBoldSystemFontName = "Helvetica-Bold";

    UIFont() = default;
    UIFont(String name, double pointSize) : fontName_(std::move(name)), pointSize_(pointSize) {}
    // nil for a nil or empty name or a size that is not positive.
    static Ref<UIFont> fontWithName(const String& name, double pointSize);
    static Ref<UIFont> systemFontOfSize(double pointSize) { return fontWithName(kSystemFontName, pointSize); }
    static Ref<UIFont> boldSystemFontOfSize(double pointSize) { return fontWithName(kBoldSystemFontName, pointSize); }
    Ref<UIFont> fontWithSize(double pointSize) const { return fontWithName(fontName_, pointSize); }

    const String& fontName() const { return fontName_; }
    double pointSize() const { return pointSize_; }

    bool isEqual(const Object* other) const override;
    String description() const override;

private:
    String fontName_ = kSystemFontName;
    double pointSize_ = 17;
};
