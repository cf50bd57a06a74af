#pragma once
// The label of headers and combat texts: it draws its text itself, with an optional
// gradient blended over the text colour, an inner shadow cut into the letters, the
// label's outer stroke and stroke, a drop shadow under the whole, text insets, optional
// oversampling through an offscreen image, and a darker look while highlighted.
// Stroke widths and the drop shadow follow the label's scale factor, the inner shadow
// C_SCALING_FACTOR. Main thread only.

#include <array>
#include <vector>

#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

class Array;

class GlazeLabel : public Q7Label {
    DECLARE_CLASS(GlazeLabel, Q7Label)
public:
    GlazeLabel();

    Point gradientStartPoint() const { return gradientStartPoint_; }
    void setGradientStartPoint(const Point& point) { gradientStartPoint_ = point; }
    Point gradientEndPoint() const { return gradientEndPoint_; }
    void setGradientEndPoint(const Point& point) { gradientEndPoint_ = point; }
    // Two or more colours switch the gradient on.
    const std::vector<Ref<UIColor>>& gradientColors() const { return gradientColors_; }
    void setGradientColors(const std::vector<Ref<UIColor>>& colors);
    // The same from a list given by name; entries that are not colours are left out.
    void setGradientColorList(const Ref<Array>& colors);
    // The first and last colour of the list; nil when it is empty.
    Ref<UIColor> gradientStartColor() const;
    Ref<UIColor> gradientEndColor() const;
    // Nil clears the list; a list of fewer than two becomes the colour twice.
    void setGradientStartColor(const Ref<UIColor>& color);
    void setGradientEndColor(const Ref<UIColor>& color);

    const Ref<UIColor>& innerShadowColor() const { return innerShadowColor_; }
    void setInnerShadowColor(const Ref<UIColor>& color);
    Size innerShadowOffset() const { return innerShadowOffset_; }
    void setInnerShadowOffset(const Size& offset);
    // Otherwise the inner shadow shows on both sides of the letters.
    bool innerShadowUsingSingleOffset() const { return innerShadowUsingSingleOffset_; }
    void setInnerShadowUsingSingleOffset(bool single) { innerShadowUsingSingleOffset_ = single; }

    // The offscreen image's scale, kept within minSamples..maxSamples.
    unsigned oversampling() const { return oversampling_; }
    void setOversampling(unsigned samples);
    unsigned minSamples() const { return minSamples_; }
    void setMinSamples(unsigned samples) { minSamples_ = samples; }
    unsigned maxSamples() const { return maxSamples_; }
    void setMaxSamples(unsigned samples) { maxSamples_ = samples; }

    const EdgeInsets& textInsets() const { return textInsets_; }
    void setTextInsets(const EdgeInsets& insets);

    // Red, green, blue and alpha; greys repeat their white; other models give opaque
    // black and a log line.
    static void getComponents(std::array<double, 4>& out, const UIColor* color);
    // The first colour drawn over the second.
    static Ref<UIColor> blendedColor(const UIColor* over, const UIColor* under);
    // Where the text goes inside the text area for the text's size (strokes included).
    Rect textRect(const Rect& area, const Size& textSize) const;

    void drawRect(const Rect& rect) override;

private:
    void drawGlaze(const Rect& rect, GraphicsContext& context);

    Point gradientStartPoint_{0.5, 0};
    Point gradientEndPoint_{0.5, 0.75};
    std::vector<Ref<UIColor>> gradientColors_;
    Ref<UIColor> innerShadowColor_;
    Size innerShadowOffset_{0, 0};
    bool innerShadowUsingSingleOffset_ = false;
    unsigned oversampling_ = 1;
    unsigned minSamples_ = 1;
    unsigned maxSamples_ = 32;
    EdgeInsets textInsets_;
    Ref<GraphicsContext> maskContext_;
};
