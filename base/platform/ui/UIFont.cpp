#include "base/platform/ui/UIFont.h"

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Fonts.h"

DEFINE_CLASS(UIFont)

Ref<UIFont> UIFont::fontWithName(const String& name, double pointSize) {
    if (name.isEmpty() || !(pointSize > 0) || !std::isfinite(pointSize) || !Fonts::fontExists(name.view())) return nullptr;
    return make<UIFont>(name, pointSize);
}

bool UIFont::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const UIFont*>(other);
    return o && o->fontName_ == fontName_ && o->pointSize_ == pointSize_;
}

String UIFont::description() const { return format("%@ %g", fontName_, pointSize_); }

String UIFont::familyName() const {
    const size_t dash = fontName_.view().find('-');
    return dash == std::string_view::npos ? fontName_ : fontName_.substring(0, dash);
}
