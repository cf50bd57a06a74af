#include "vannic/framework/UIToolkit/GlazeLabel.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"

BEGIN_METHODS(GlazeLabel)
    METHOD("setGradientStartPoint:", &GlazeLabel::setGradientStartPoint)
    METHOD("setGradientEndPoint:", &GlazeLabel::setGradientEndPoint)
    METHOD("setGradientColors:", &GlazeLabel::setGradientColorList)
    METHOD("setGradientStartColor:", &GlazeLabel::setGradientStartColor)
    METHOD("setGradientEndColor:", &GlazeLabel::setGradientEndColor)
    METHOD("setInnerShadowColor:", &GlazeLabel::setInnerShadowColor)
    METHOD("setInnerShadowOffset:", &GlazeLabel::setInnerShadowOffset)
    METHOD("setInnerShadowUsingSingleOffset:", &GlazeLabel::setInnerShadowUsingSingleOffset)
    METHOD("setOversampling:", &GlazeLabel::setOversampling)
    METHOD("setTextInsets:", &GlazeLabel::setTextInsets)
END_METHODS

namespace {

bool visible(const UIColor* color) { return color && !color->isEqual(UIColor::clearColor().get()); }

}  // namespace

GlazeLabel::GlazeLabel() {
    // Screens here always answer a scale.
    minSamples_ = std::max(1u, static_cast<unsigned>(ScreenMetrics::scale()));
    maxSamples_ = 32;
    oversampling_ = minSamples_;
    setBackgroundColor(nullptr);
}

void GlazeLabel::setGradientColors(const std::vector<Ref<UIColor>>& colors) {
    if (colors.size() == gradientColors_.size() &&
        std::equal(colors.begin(), colors.end(), gradientColors_.begin(),
                   [](const Ref<UIColor>& a, const Ref<UIColor>& b) { return a == b || (a && a->isEqual(b.get())); }))
        return;
    gradientColors_ = colors;
    setNeedsDisplay();
}

void GlazeLabel::setGradientColorList(const Ref<Array>& colors) {
    std::vector<Ref<UIColor>> list;
    for (size_t i = 0; colors && i < colors->count(); ++i) {
        if (Ref<UIColor> colour = colors->objectAtIndex(i).as<UIColor>()) {
            list.push_back(colour);
        } else {
            LOG_DIAG("GlazeLabel: gradient entry %i is not a colour, left out", static_cast<int>(i));
        }
    }
    setGradientColors(list);
}

Ref<UIColor> GlazeLabel::gradientStartColor() const { return gradientColors_.empty() ? nullptr : gradientColors_.front(); }
Ref<UIColor> GlazeLabel::gradientEndColor() const { return gradientColors_.empty() ? nullptr : gradientColors_.back(); }

void GlazeLabel::setGradientStartColor(const Ref<UIColor>& color) {
    if (!color) return setGradientColors({});
    if (gradientColors_.size() < 2) return setGradientColors({color, color});
    if (gradientColors_.front() == color) return;
    std::vector<Ref<UIColor>> colors = gradientColors_;
    colors.front() = color;
    setGradientColors(colors);
}

void GlazeLabel::setGradientEndColor(const Ref<UIColor>& color) {
    if (!color) return setGradientColors({});
    if (gradientColors_.size() < 2) return setGradientColors({color, color});
    if (gradientColors_.back() == color) return;
    std::vector<Ref<UIColor>> colors = gradientColors_;
    colors.back() = color;
    setGradientColors(colors);
}

void GlazeLabel::setInnerShadowColor(const Ref<UIColor>& color) {
    if (color == innerShadowColor_ || (color && color->isEqual(innerShadowColor_.get()))) return;
    innerShadowColor_ = color;
    setNeedsDisplay();
}

void GlazeLabel::setInnerShadowOffset(const Size& offset) {
    if (offset == innerShadowOffset_) return;
    innerShadowOffset_ = offset;
    setNeedsDisplay();
}

void GlazeLabel::setOversampling(unsigned samples) {
    const unsigned clamped = std::min(std::max(samples, minSamples_), maxSamples_);
    if (clamped == oversampling_) return;
    oversampling_ = clamped;
    setNeedsDisplay();
}

void GlazeLabel::setTextInsets(const EdgeInsets& insets) {
    if (insets == textInsets_) return;
    textInsets_ = insets;
    setNeedsDisplay();
}

void GlazeLabel::getComponents(std::array<double, 4>& out, const UIColor* color) {
    if (color && !color->patternImage()) {
        const bool grey = color->model() == UIColor::Model::Monochrome;
        out = {color->red(), grey ? color->red() : color->green(), grey ? color->red() : color->blue(), color->alpha()};
        return;
    }
    // A pattern is the platform's colour model 6.
    LOG_DIAG("Unsupported gradient color format: %i", color ? 6 : -1);
    out = {0, 0, 0, 1};
}

Ref<UIColor> GlazeLabel::blendedColor(const UIColor* over, const UIColor* under) {
    std::array<double, 4> a{}, b{};
    getComponents(a, over);
    getComponents(b, under);
    auto mix = [&](int i) { return static_cast<float>(a[3] * a[i] + (1 - a[3]) * b[i]); };
    return UIColor::colorWithRed(mix(0), mix(1), mix(2), static_cast<float>(b[3] + a[3] * (1 - b[3])));
}

Rect GlazeLabel::textRect(const Rect& area, const Size& textSize) const {
    const double t = getTotalBorderWidth();
    const double k = scaleFactor();
    Rect r = makeRect(0, 0, textSize.width + 2 * t, textSize.height);
    switch (textAlignment()) {
        case AlignmentRight: r.origin.x = area.origin.x + area.size.width - r.size.width - t * k; break;
        case AlignmentCenter: r.origin.x = area.origin.x + (area.size.width - r.size.width) / 2; break;
        default: r.origin.x = area.origin.x + t * k;
    }
    switch (contentMode()) {
        case ContentModeTop:
        case ContentModeTopLeft:
        case ContentModeTopRight: r.origin.y = area.origin.y; break;
        case ContentModeBottom:
        case ContentModeBottomLeft:
        case ContentModeBottomRight: r.origin.y = area.origin.y + area.size.height - textSize.height; break;
        default: r.origin.y = area.origin.y + (area.size.height - textSize.height) / 2;
    }
    return r;
}

void GlazeLabel::drawRect(const Rect& rect) {
    GraphicsContext* outer = UIGraphicsGetCurrentContext();
    if (!outer) return;
    const Rect area = makeRect(bounds().origin.x + textInsets_.left, bounds().origin.y + textInsets_.top,
                               bounds().size.width - (textInsets_.left + textInsets_.right),
                               bounds().size.height - (textInsets_.top + textInsets_.bottom));
    const Ref<UIColor>& background = backgroundColor();
    const bool offscreen = oversampling_ > minSamples_ || visible(background.get());
    if (offscreen) {
        UIGraphicsBeginImageContextWithOptions(rect.size, false, ScreenMetrics::scaleNotUsingOpenGL(oversampling_));
        GraphicsContext* own = UIGraphicsGetCurrentContext();
        if (own) drawGlaze(area, *own);
        Ref<UIImage> image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        outer->drawImage(area, image.get());
    } else {
        drawGlaze(area, *outer);
    }
    if (isHighlighted()) setDarkenOverlay(area, *outer);
}

void GlazeLabel::drawGlaze(const Rect& area, GraphicsContext& context) {
    const String& label = text();
    Ref<UIFont> base = font() ? font() : UIFont::systemFontOfSize(17);
    if (label.isEmpty() || !base) return;
    const double sw = strokeWidth(), ow = outerStrokeWidth(), t = sw + ow;
    const double k = scaleFactor();
    const Size available = calculateSizeWithoutStroke(area.size);
    double size = base->pointSize();
    const long mode = lineBreakMode();
    if (mode != LineBreakByWordWrapping && mode != LineBreakByCharWrapping && adjustsFontSizeToFitWidth())
        textSizeShrinking(label, base.get(), minimumFontSize(), &size, available.width, mode);
    Ref<UIFont> f = base->fontWithSize(size);
    if (!f) f = base;
    const Size z = textSize(label, f.get(), available, mode);
    Ref<UIColor> fill = isHighlighted() && highlightedTextColor() ? highlightedTextColor() : textColor();
    if (!fill) fill = UIColor::clearColor();
    const Rect r = textRect(area, z);
    const long alignment = textAlignment();
    const bool dropShadow = visible(shadowColor().get()) && (shadowBlur() > 0 || shadowOffset() != Size{0, 0});
    const bool innerShadow = visible(innerShadowColor_.get()) && innerShadowOffset_ != Size{0, 0};
    const bool gradient = gradientColors_.size() >= 2;

    // The glyphs alone, on a bitmap of the label's own, clip fill and inner shadow.
    Ref<UIImage> mask;
    if (gradient || innerShadow) {
        // Kept between draws: a new bitmap sets its text machinery up again each time.
        const Size size = bounds().size;
        if (!maskContext_ || maskContext_->scale() != context.scale() ||
            maskContext_->pixelWidth() != static_cast<int>(std::ceil(size.width * context.scale())) ||
            maskContext_->pixelHeight() != static_cast<int>(std::ceil(size.height * context.scale())))
            maskContext_ = GraphicsContext::bitmap(size, context.scale());
        if (maskContext_) {
            maskContext_->clearRect(bounds());
            maskContext_->setFillColor(UIColor::blackColor().get());
            drawText(*maskContext_, label, r, f.get(), mode, alignment);
            mask = maskContext_->makeImage();
        }
    }
    if (dropShadow) {
        context.saveGState();
        const Size offset = shadowOffset();
        context.setShadow({offset.width * k, offset.height * k}, shadowBlur(), shadowColor().get());
        context.beginTransparencyLayer();
    }
    auto stroke = [&](double width, const Ref<UIColor>& colour) {
        context.saveGState();
        context.setTextDrawingMode(TextDrawingMode::Stroke);
        context.setLineCap(LineCap::Round);
        context.setLineJoin(LineJoin::Round);
        context.setLineWidth(width * k);
        context.setStrokeColor(colour.get());
        context.setFillColor(colour.get());
        drawText(context, label, r, f.get(), mode, alignment);
        context.restoreGState();
    };
    if (ow > 0) stroke(t, outerStrokeColor());
    if (sw > 0) stroke(sw, strokeColor());
    if (!mask) {
        context.setFillColor(fill.get());
        drawText(context, label, r, f.get(), mode, alignment);
    } else {
        const Rect whole = bounds();
        context.saveGState();
        context.clipToMask(whole, mask.get());
        if (innerShadow) {
            context.setFillColor(innerShadowColor_.get());
            context.fillRect(area);
            const float scaling = ConfigManager::instance().C_SCALING_FACTOR();
            const float dx = static_cast<float>(innerShadowOffset_.width) * scaling;
            const float dy = static_cast<float>(innerShadowOffset_.height) * scaling;
            // What stays of the glyphs under a shifted copy of themselves (both ways
            // unless single) takes the fill; the rest shows the shadow.
            context.translate(dx, dy);
            context.clipToMask(whole, mask.get());
            if (!innerShadowUsingSingleOffset_) {
                context.translate(-2 * dx, -2 * dy);
                context.clipToMask(whole, mask.get());
            }
        }
        if (!gradient) {
            context.setFillColor(fill.get());
            context.fillRect(area);
        } else {
            std::vector<Ref<UIColor>> blended;
            blended.reserve(gradientColors_.size());
            for (const Ref<UIColor>& colour : gradientColors_) blended.push_back(blendedColor(colour.get(), fill.get()));
            const Point from{area.origin.x + area.size.width * gradientStartPoint_.x,
                             area.origin.y + area.size.height * gradientStartPoint_.y};
            const Point to{area.origin.x + area.size.width * gradientEndPoint_.x,
                           area.origin.y + area.size.height * gradientEndPoint_.y};
            context.drawLinearGradient(blended, {}, from, to, true, true);
        }
        context.restoreGState();
    }
    if (dropShadow) {
        context.endTransparencyLayer();
        context.restoreGState();
    }
}
