#include "base/platform/ui/UIColor.h"

#include <functional>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(UIColor)

Ref<UIColor> UIColor::colorWithWhite(float white, float alpha) {
    auto color = make<UIColor>(white, white, white, alpha);
    color->model_ = Model::Monochrome;
    return color;
}

std::vector<double> UIColor::components() const {
    if (model_ == Model::Monochrome) return {red_, alpha_};
    return {red_, green_, blue_, alpha_};
}

Ref<UIColor> UIColor::colorWithAlphaComponent(float alpha) const {
    auto color = make<UIColor>(red_, green_, blue_, alpha);
    color->model_ = model_;
    return color;
}

UIColor::UIColor() = default;
UIColor::UIColor(float red, float green, float blue, float alpha) : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
UIColor::~UIColor() = default;

Ref<UIColor> UIColor::colorWithPatternImage(const Ref<UIImage>& image) {
    auto color = make<UIColor>(0, 0, 0, 1);
    color->patternImage_ = image;
    return color;
}

bool UIColor::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const UIColor*>(other);
    return o && o->red_ == red_ && o->green_ == green_ && o->blue_ == blue_ && o->alpha_ == alpha_ &&
           o->patternImage_ == patternImage_;
}

size_t UIColor::hash() const {
    std::hash<float> h;
    return h(red_) ^ (h(green_) << 1) ^ (h(blue_) << 2) ^ (h(alpha_) << 3);
}

String UIColor::description() const { return format("UIColor RGBA %g %g %g %g", red_, green_, blue_, alpha_); }
