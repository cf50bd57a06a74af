#pragma once
// A colour as red, green, blue and alpha components from 0 to 1, in the RGB model or,
// for greys made from a white level, the monochrome model.

#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class UIImage;

class UIColor : public Object {
    DECLARE_CLASS(UIColor, Object)
public:
    // The colour models, as the platform numbers them.
    enum class Model : int { Monochrome = 0, RGB = 1 };

    UIColor();
    UIColor(float red, float green, float blue, float alpha);
    ~UIColor() override;
    static Ref<UIColor> colorWithRed(float red, float green, float blue, float alpha) {
        return make<UIColor>(red, green, blue, alpha);
    }
    // A grey of the given white level.
    static Ref<UIColor> colorWithWhite(float white, float alpha);
    static Ref<UIColor> clearColor() { return colorWithWhite(0, 0); }
    static Ref<UIColor> blackColor() { return colorWithWhite(0, 1); }
    static Ref<UIColor> whiteColor() { return colorWithWhite(1, 1); }
    // Paints the picture tiled from the origin of what it fills, at the picture's scale;
    // opaque black components, alpha 1.
    static Ref<UIColor> colorWithPatternImage(const Ref<UIImage>& image);

    float red() const { return red_; }
    float green() const { return green_; }
    float blue() const { return blue_; }
    float alpha() const { return alpha_; }
    Model model() const { return model_; }
    const Ref<UIImage>& patternImage() const { return patternImage_; }
    // The model's components followed by alpha: (white, alpha) or (red, green, blue, alpha).
    std::vector<double> components() const;
    Ref<UIColor> colorWithAlphaComponent(float alpha) const;

    bool isEqual(const Object* other) const override;
    size_t hash() const override;
    String description() const override;

private:
    float red_ = 0, green_ = 0, blue_ = 0, alpha_ = 0;
    Model model_ = Model::RGB;
    Ref<UIImage> patternImage_;
};
