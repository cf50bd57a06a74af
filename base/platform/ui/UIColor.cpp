#include "base/platform/ui/UIColor.h"

#include <functional>

#include "base/platform/foundation/Format.h"

DEFINE_CLASS(UIColor)

Ref<UIColor> UIColor::colorWithWhite(float white, float alpha) { return make<UIColor>(white, white, white, alpha); }

bool UIColor::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const UIColor*>(other);
    return o && o->red_ == red_ && o->green_ == green_ && o->blue_ == blue_ && o->alpha_ == alpha_;
}

size_t UIColor::hash() const {
    std::hash<float> h;
    return h(red_) ^ (h(green_) << 1) ^ (h(blue_) << 2) ^ (h(alpha_) << 3);
}

String UIColor::description() const { return format("UIColor RGBA %g %g %g %g", red_, green_, blue_, alpha_); }
