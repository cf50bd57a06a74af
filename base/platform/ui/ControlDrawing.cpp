// How the platform's views draw themselves when nothing overrides them.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/platform/foundation/Utf8.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIPickerView.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"

// ---- text field ----

// One line inset from the edges, centred upright: the text, bullets for secure entry, or
// the placeholder in grey while empty.
void UITextField::drawRect(const Rect&) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    Ref<UIFont> font = font_ ? font_ : UIFont::systemFontOfSize(17);
    if (!c || !font) return;
    constexpr double kInset = 4;
    String shown = text_;
    if (secureTextEntry_ && !text_.isEmpty()) {
        std::string bullets;
        for (size_t i = 0; i < text_.view().size(); bullets += "\u2022") utf8Decode(text_.view(), i);
        shown = String(bullets);
    }
    const bool placeholder = shown.isEmpty();
    if (placeholder) shown = placeholder_;
    if (shown.isEmpty()) return;
    const Rect r = makeRect(kInset, 0, std::max(0.0, bounds().size.width - 2 * kInset), bounds().size.height);
    const double line = textSize("X", font.get()).height;
    c->saveGState();
    const Ref<UIColor> ink = placeholder ? UIColor::colorWithWhite(0.7f, 1) : (textColor_ ? textColor_ : UIColor::blackColor());
    c->setFillColor(ink.get());
    drawText(*c, shown, makeRect(r.origin.x, (r.size.height - line) / 2, r.size.width, line), font.get(), UILabel::LineBreakByClipping, textAlignment_);
    c->restoreGState();
}

// ---- text view ----

void UITextView::drawRect(const Rect&) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c || text_.isEmpty() || !font_) return;
    // In the content's points: the text moves as the view scrolls.
    const double width = bounds().size.width;
    c->saveGState();
    c->setFillColor(textColor_.get());
    drawText(*c, text_, makeRect(kTextSide, kTextTop, std::max(0.0, width - 2 * kTextSide), INFINITY), font_.get(),
             UILabel::LineBreakByWordWrapping, textAlignment_);
    c->restoreGState();
}

// ---- label ----

void UILabel::drawRect(const Rect& rect) { drawTextInRect(bounds()); }

UILabel::Drawn UILabel::drawnIn(const Rect& r) const {
    Ref<UIFont> font = font_ ? font_ : UIFont::systemFontOfSize(17);
    if (text_.isEmpty() || !font) return {};
    Ref<UIFont> fullSize;
    if (adjustsFontSizeToFitWidth_ && numberOfLines_ == 1) {
        const double smallest = minimumScaleFactor_ > 0 ? font->pointSize() * minimumScaleFactor_ : minimumFontSize_;
        double used = font->pointSize();
        textSizeShrinking(text_, font.get(), smallest, &used, r.size.width, lineBreakMode_);
        if (used != font->pointSize()) {
            fullSize = font;
            font = font->fontWithSize(used);
        }
        if (!font) return {};
    }
    const double line = textSize("X", font.get()).height;
    const double height = numberOfLines_ > 0 ? std::min(r.size.height, numberOfLines_ * line) : r.size.height;
    const long mode = numberOfLines_ == 1 && lineBreakMode_ <= LineBreakByCharWrapping ? LineBreakByClipping : lineBreakMode_;
    const Size size = textSize(text_, font.get(), {r.size.width, std::max(height, line)}, mode);
    double top = r.origin.y + (r.size.height - size.height) / 2;
    if (fullSize && baselineAdjustment_ != BaselineAdjustmentAlignCenters) {
        // Shrunk text keeps the full-size line's top, or its baseline.
        const double fullTop = r.origin.y + (r.size.height - textSize(text_, fullSize.get()).height) / 2;
        top = baselineAdjustment_ == BaselineAdjustmentNone
                  ? fullTop
                  : fullTop + textBaseline(text_, fullSize.get()) - textBaseline(text_, font.get());
    }
    return {font, makeRect(r.origin.x, top, r.size.width, size.height), mode};
}

bool UILabel::truncatesInRect(const Rect& rect) const {
    const Drawn d = drawnIn(rect);
    return d.font && textTruncated(text_, d.area, d.font.get(), d.mode, textAlignment_);
}

void UILabel::drawTextInRect(const Rect& r) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Drawn d = drawnIn(r);
    if (!d.font) return;
    const Ref<UIColor>& colour = highlighted_ && highlightedTextColor_ ? highlightedTextColor_ : textColor_;
    c->saveGState();
    // Stroked text takes the text colour too.
    const Ref<UIColor> ink = colour ? colour : UIColor::blackColor();
    c->setFillColor(ink.get());
    c->setStrokeColor(ink.get());
    // A shadow right under the glyphs would only thicken their edges.
    if (shadowColor_ && (shadowOffset_.width != 0 || shadowOffset_.height != 0)) c->setShadow(shadowOffset_, 0, shadowColor_.get());
    drawText(*c, text_, d.area, d.font.get(), d.mode, textAlignment_);
    c->restoreGState();
}

Size UILabel::sizeThatFits(const Size& size) const {
    Ref<UIFont> font = font_ ? font_ : UIFont::systemFontOfSize(17);
    if (text_.isEmpty() || !font) return {};
    Size fitted;
    if (numberOfLines_ == 1) {
        fitted = textSize(text_, font.get());
    } else {
        const double inf = std::numeric_limits<double>::infinity();
        const double height = numberOfLines_ > 0 ? numberOfLines_ * textSize("X", font.get()).height : inf;
        fitted = textSize(text_, font.get(), {size.width > 0 ? size.width : inf, height}, LineBreakByWordWrapping);
    }
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

// ---- image view ----

Rect UIImageView::contentRect(long mode, const Size& s, const Rect& b) {
    const double bw = b.size.width, bh = b.size.height, x0 = b.origin.x, y0 = b.origin.y;
    auto centred = [&](double w, double h) { return makeRect(x0 + (bw - w) / 2, y0 + (bh - h) / 2, w, h); };
    switch (mode) {
        case ContentModeScaleAspectFit:
        case ContentModeScaleAspectFill: {
            if (s.width <= 0 || s.height <= 0) return b;
            const double fx = bw / s.width, fy = bh / s.height;
            const double f = mode == ContentModeScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
            return centred(s.width * f, s.height * f);
        }
        case ContentModeCenter: return centred(s.width, s.height);
        case ContentModeTop: return makeRect(x0 + (bw - s.width) / 2, y0, s.width, s.height);
        case ContentModeBottom: return makeRect(x0 + (bw - s.width) / 2, y0 + bh - s.height, s.width, s.height);
        case ContentModeLeft: return makeRect(x0, y0 + (bh - s.height) / 2, s.width, s.height);
        case ContentModeRight: return makeRect(x0 + bw - s.width, y0 + (bh - s.height) / 2, s.width, s.height);
        case ContentModeTopLeft: return makeRect(x0, y0, s.width, s.height);
        case ContentModeTopRight: return makeRect(x0 + bw - s.width, y0, s.width, s.height);
        case ContentModeBottomLeft: return makeRect(x0, y0 + bh - s.height, s.width, s.height);
        case ContentModeBottomRight: return makeRect(x0 + bw - s.width, y0 + bh - s.height, s.width, s.height);
        default: return b;  // scale to fill, redraw
    }
}

void UIImageView::drawRect(const Rect& rect) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    Ref<UIImage> image = displayedImage();
    if (!c || !image) return;
    image->draw(*c, contentRect(contentMode(), image->size(), bounds()));
}

// ---- button ----

void UIButton::drawRect(const Rect& rect) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Rect b = bounds();
    if (buttonType_ == TypeRoundedRect) {
        c->setFillColor(UIColor::whiteColor().get());
        c->setStrokeColor(UIColor::colorWithWhite(0.6f, 1).get());
        c->setLineWidth(1);
        c->beginPath();
        c->addRoundedRect(rectInset(b, {0.5, 0.5, 0.5, 0.5}), 8);
        c->fillPath();
        c->beginPath();
        c->addRoundedRect(rectInset(b, {0.5, 0.5, 0.5, 0.5}), 8);
        c->strokePath();
    }
    if (Ref<UIImage> background = currentBackgroundImage()) background->draw(*c, b);
}

// ---- slider ----

UISlider::~UISlider() = default;

void UISlider::setMinimumTrackImage(const Ref<UIImage>& image, unsigned state) {
    if (state == StateNormal) minimumTrackImage_ = image;
    setNeedsDisplay();
}
void UISlider::setMaximumTrackImage(const Ref<UIImage>& image, unsigned state) {
    if (state == StateNormal) maximumTrackImage_ = image;
    setNeedsDisplay();
}
void UISlider::setThumbImage(const Ref<UIImage>& image, unsigned state) {
    if (state == StateNormal) thumbImage_ = image;
    setNeedsDisplay();
}

namespace {
constexpr double kThumb = 23;  // the drawn disc's diameter without a thumb image
constexpr double kTrack = 4;
}  // namespace

Rect UISlider::thumbRect() const {
    const Rect b = bounds();
    const Size s = thumbImage_ ? thumbImage_->size() : Size{kThumb, kThumb};
    const double range = maximumValue_ - minimumValue_;
    const double share = range > 0 ? std::clamp((value_ - minimumValue_) / range, 0.0, 1.0) : 0;
    const double cx = b.origin.x + s.width / 2 + (b.size.width - s.width) * share;
    return makeRect(cx - s.width / 2, b.origin.y + (b.size.height - s.height) / 2, s.width, s.height);
}

void UISlider::drawRect(const Rect& rect) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Rect b = bounds();
    const Rect thumb = thumbRect();
    const double split = thumb.origin.x + thumb.size.width / 2;
    auto track = [&](const Ref<UIImage>& image, double x0, double x1, const Ref<UIColor>& colour) {
        if (x1 <= x0) return;
        const double h = image ? image->size().height : kTrack;
        const Rect r = makeRect(x0, b.origin.y + (b.size.height - h) / 2, x1 - x0, h);
        if (image) {
            image->draw(*c, r);
            return;
        }
        c->setFillColor(colour.get());
        c->beginPath();
        c->addRoundedRect(r, h / 2);
        c->fillPath();
    };
    const Ref<UIImage> left = minimumTrackImage_;
    const Ref<UIImage> right = maximumTrackImage_ ? maximumTrackImage_ : minimumTrackImage_;
    track(left, b.origin.x, split, UIColor::colorWithRed(0, 0.48f, 1, 1));
    track(right, split, b.origin.x + b.size.width, UIColor::colorWithWhite(0.72f, 1));
    if (thumbImage_) {
        thumbImage_->draw(*c, thumb);
        return;
    }
    c->setFillColor(UIColor::whiteColor().get());
    c->setStrokeColor(UIColor::colorWithWhite(0.6f, 1).get());
    c->setLineWidth(1);
    const Rect disc = rectInset(thumb, {0.5, 0.5, 0.5, 0.5});
    c->fillEllipseInRect(disc);
    c->beginPath();
    c->addEllipseInRect(disc);
    c->strokePath();
}

// ---- activity indicator ----

void UIActivityIndicatorView::drawRect(const Rect&) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    constexpr int kSpokes = 12;
    const Rect b = bounds();
    const double side = std::min(b.size.width, b.size.height);
    const Point middle{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    const float ink = style_ == StyleGray ? 0.5f : 1;
    c->setLineWidth(side * 0.09);
    c->setLineCap(LineCap::Round);
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = -M_PI / 2 + 2 * M_PI * i / kSpokes;
        const double dx = std::cos(angle), dy = std::sin(angle);
        c->setStrokeColor(UIColor::colorWithWhite(ink, 1 - 0.7f * static_cast<float>(i) / kSpokes).get());
        c->beginPath();
        c->moveTo({middle.x + dx * side * 0.25, middle.y + dy * side * 0.25});
        c->lineTo({middle.x + dx * side * 0.44, middle.y + dy * side * 0.44});
        c->strokePath();
    }
}

// ---- switch ----

namespace {
constexpr double kKnobInset = 2;  // between the knob and the track's edge
}  // namespace

Rect UISwitch::knobRect() const {
    const Rect b = bounds();
    const double side = std::max(0.0, std::min(b.size.width, b.size.height) - 2 * kKnobInset);
    const double x = isOn() ? b.origin.x + b.size.width - kKnobInset - side : b.origin.x + kKnobInset;
    return makeRect(x, b.origin.y + (b.size.height - side) / 2, side, side);
}

void UISwitch::drawRect(const Rect&) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Rect b = bounds();
    // Darker than the platform's own tints: on a cream panel a pale track would not show.
    c->setFillColor((isOn() ? UIColor::colorWithRed(0.16f, 0.55f, 0.24f, 1) : UIColor::colorWithWhite(0.47f, 1)).get());
    c->beginPath();
    c->addRoundedRect(b, std::min(b.size.width, b.size.height) / 2);
    c->fillPath();
    const Rect knob = knobRect();
    c->setFillColor(UIColor::whiteColor().get());
    c->fillEllipseInRect(knob);
    c->setStrokeColor(UIColor::colorWithWhite(0.35f, 1).get());
    c->setLineWidth(0.5);
    c->beginPath();
    c->addEllipseInRect(rectInset(knob, {0.25, 0.25, 0.25, 0.25}));
    c->strokePath();
}

// ---- picker ----

// A white column with the middle band, where the selected rows stand, shaded and ruled;
// thin rules part the columns.
void UIPickerView::drawRect(const Rect&) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Rect b = bounds();
    c->setFillColor(UIColor::whiteColor().get());
    c->fillRect(b);
    const double top = std::round(b.size.height / 2 - kRowHeight / 2);
    c->setFillColor(UIColor::colorWithRed(0.88f, 0.92f, 1, 1).get());
    c->fillRect(makeRect(b.origin.x, top, b.size.width, kRowHeight));
    c->setStrokeColor(UIColor::colorWithWhite(0.6f, 1).get());
    c->setLineWidth(1);
    c->beginPath();
    for (const double y : {top + 0.5, top + kRowHeight - 0.5}) {
        c->moveTo({b.origin.x, y});
        c->lineTo({b.origin.x + b.size.width, y});
    }
    const double column = rowSizeForComponent(0).width;
    for (long i = 1; i < numberOfComponents(); ++i) {
        const double x = std::round(b.origin.x + column * static_cast<double>(i)) + 0.5;
        c->moveTo({x, b.origin.y});
        c->lineTo({x, b.origin.y + b.size.height});
    }
    c->strokePath();
}

// ---- alert ----

namespace {
constexpr double kAlertInset = 12, kAlertTop = 16, kAlertTitleGap = 8, kAlertButtonGap = 8, kAlertButtonHeight = 36;
Ref<UIFont> alertTitleFont() { return UIFont::boldSystemFontOfSize(18); }
Ref<UIFont> alertMessageFont() { return UIFont::systemFontOfSize(15); }
}  // namespace

// The buttons share the bottom row.
Rect UIAlertView::buttonRect(size_t index) const {
    const Rect b = bounds();
    const double inner = b.size.width - 2 * kAlertInset;
    const double n = static_cast<double>(buttons_.size());
    const double w = (inner - kAlertButtonGap * (n - 1)) / n;
    const double top = b.origin.y + b.size.height - kAlertInset - kAlertButtonHeight;
    return makeRect(b.origin.x + kAlertInset + static_cast<double>(index) * (w + kAlertButtonGap), top, w, kAlertButtonHeight);
}

Size UIAlertView::sizeForWidth(double width) const {
    const Size wrap{std::max(0.0, width - 2 * kAlertInset), INFINITY};
    double height = kAlertTop;
    if (Ref<UIFont> bold = alertTitleFont(); bold && !title_.isEmpty())
        height += textSize(title_, bold.get(), wrap, UILabel::LineBreakByWordWrapping).height + kAlertTitleGap;
    if (Ref<UIFont> plain = alertMessageFont(); plain && !message_.isEmpty())
        height += textSize(message_, plain.get(), wrap, UILabel::LineBreakByWordWrapping).height;
    if (!buttons_.empty()) height += kAlertInset + kAlertButtonHeight;
    return {width, std::ceil(height + kAlertInset)};
}

void UIAlertView::drawRect(const Rect& rect) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const Rect b = bounds();
    c->setFillColor(UIColor::colorWithRed(0.1f, 0.2f, 0.45f, 0.92f).get());
    c->setStrokeColor(UIColor::whiteColor().get());
    c->setLineWidth(2);
    c->beginPath();
    c->addRoundedRect(rectInset(b, {1, 1, 1, 1}), 10);
    c->fillPath();
    c->beginPath();
    c->addRoundedRect(rectInset(b, {1, 1, 1, 1}), 10);
    c->strokePath();
    c->setFillColor(UIColor::whiteColor().get());
    const double inner = b.size.width - 2 * kAlertInset;
    double y = b.origin.y + kAlertTop;
    if (Ref<UIFont> bold = alertTitleFont(); bold && !title_.isEmpty()) {
        y += drawText(*c, title_, makeRect(b.origin.x + kAlertInset, y, inner, INFINITY), bold.get(), UILabel::LineBreakByWordWrapping,
                      UILabel::AlignmentCenter)
                 .height +
             kAlertTitleGap;
    }
    if (Ref<UIFont> plain = alertMessageFont(); plain && !message_.isEmpty()) {
        drawText(*c, message_, makeRect(b.origin.x + kAlertInset, y, inner, INFINITY), plain.get(), UILabel::LineBreakByWordWrapping,
                 UILabel::AlignmentCenter);
    }
    Ref<UIFont> font = UIFont::boldSystemFontOfSize(16);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Rect r = buttonRect(i);
        c->setFillColor(UIColor::colorWithRed(0.2f, 0.32f, 0.62f, 1).get());
        c->beginPath();
        c->addRoundedRect(r, 6);
        c->fillPath();
        c->setFillColor(UIColor::whiteColor().get());
        if (font) {
            const double th = textSize(buttons_[i], font.get()).height;
            drawText(*c, buttons_[i], makeRect(r.origin.x, r.origin.y + (kAlertButtonHeight - th) / 2, r.size.width, th), font.get(),
                     UILabel::LineBreakByTruncatingTail, UILabel::AlignmentCenter);
        }
    }
}
