#include "vannic/framework/UIToolkit/Q7Label.h"

#include <cctype>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/FontProvider.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

BEGIN_METHODS(Q7Label)
    METHOD("setStrokeWidth:", &Q7Label::setStrokeWidth)
    METHOD("setStrokeColor:", &Q7Label::setStrokeColor)
    METHOD("setOuterStrokeWidth:", &Q7Label::setOuterStrokeWidth)
    METHOD("setOuterStrokeColor:", &Q7Label::setOuterStrokeColor)
    METHOD("setShadowBlur:", &Q7Label::setShadowBlur)
    METHOD("setTextYOffset:", &Q7Label::setTextYOffset)
    METHOD("setAdjustsColorWhenHighlighted:", &Q7Label::setAdjustsColorWhenHighlighted)
    METHOD("setLocalizedStringKey:", &Q7Label::setLocalizedStringKey)
    METHOD("forceScaleFont", &Q7Label::forceScaleFont)
    METHOD("gameLanguageChanged", &Q7Label::gameLanguageChanged)
    METHOD("displayClientServerStringMarkers", &Q7Label::displayClientServerStringMarkers)
END_METHODS

namespace {

constexpr double kUnbounded = 3.4028234663852886e38;  // the largest single-precision value

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '\''; }

// The longest word with the spaces and punctuation around it (the first on ties), trimmed
// of white space: what the shrink must fit on one line.
String longestWord(const String& text) {
    const std::string_view s = text.view();
    size_t bestStart = 0, bestLength = 0, bestChars = 0;
    size_t i = 0;
    while (i < s.size()) {
        // A range runs from a word (the first one also takes what leads it) up to the next.
        const size_t start = i;
        size_t j = i;
        while (j < s.size() && !isWordByte(static_cast<unsigned char>(s[j]))) ++j;
        if (j == s.size()) break;
        while (j < s.size() && isWordByte(static_cast<unsigned char>(s[j]))) ++j;
        while (j < s.size() && !isWordByte(static_cast<unsigned char>(s[j]))) ++j;
        size_t chars = 0;
        for (size_t k = start; k < j; ++k) chars += (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80;
        if (chars > bestChars) bestStart = start, bestLength = j - start, bestChars = chars;
        i = j;
    }
    return text.substring(bestStart, bestLength).trim();
}

Ref<UIFont> fontAt(const UIFont* font, double size) { return font ? font->fontWithSize(size) : nullptr; }

}  // namespace

Q7Label::Q7Label() = default;

Q7Label::~Q7Label() { removeObservers(); }

void Q7Label::initWithFrame(const Rect& frame) {
    UILabel::setFrame(frame);
    initDefaults();
}

bool Q7Label::initWithCoder(NibDecoder& coder) {
    // The nib's text is kept as it is while decoding; the set-up translates it once.
    decoding_ = true;
    const bool decoded = UILabel::initWithCoder(coder);
    decoding_ = false;
    if (!decoded) return false;
    initDefaults();
    return true;
}

void Q7Label::awakeFromNib() {
    UILabel::awakeFromNib();
    const String key = ViewArrangement::localizedStringKey(*this);
    if (!key.isEmpty()) setText(key);
}

void Q7Label::initDefaults() {
    strokeWidth_ = 0;
    strokeColor_ = UIColor::clearColor();
    outerStrokeWidth_ = 0;
    outerStrokeColor_ = UIColor::clearColor();
    shadowBlur_ = 0;
    adjustsColorWhenHighlighted_ = false;
    useCustomFont_ = false;
    forcedScale_ = false;
    isAutoAdjustingFontSize_ = false;
    decideCustomFont();
    originalFontSize_ = static_cast<float>(font()->pointSize() * scaleFactor());
    setHelperFont(this);
    adjustFrameToFitStroke(false);
    scaleFont();
    fontScaledAtLoad_ = scaleFactor() != 1.0f;
    // Again through the translation, for a key the nib gave.
    setText(text());
    addObservers();
}

void Q7Label::decideCustomFont() {
    // Content mode 8 (right) is the nib's marker for a label that keeps its own font.
    const bool marked = contentMode() == ContentModeRight;
    if (ConfigManager::instance().C_USE_NEW_Q7LABEL()) {
        Ref<UIFont> system = UIFont::systemFontOfSize(12);
        useCustomFont_ = system && font()->familyName().contains(system->familyName().view()) && !marked;
        setHighlighted(false);
    } else {
        useCustomFont_ = !marked;
    }
}

void Q7Label::copyLabelProperties(Q7Label& target, const Q7Label& source) {
    ViewArrangement::copyLabelProperties(target, source);
    target.setStrokeColor(source.strokeColor());
    target.setOuterStrokeColor(source.outerStrokeColor());
    target.setStrokeWidth(source.strokeWidth());
    target.setOuterStrokeWidth(source.outerStrokeWidth());
    target.setShadowBlur(source.shadowBlur());
}

void Q7Label::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7Label: Undefined user defined runtime attribute '%@' | %@", String(key), text());
}

// ---- observation ----

void Q7Label::addObservers() {
    observing_ = true;
    if (!ConfigManager::instance().C_SHOW_FPS()) return;
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    WeakRef<Q7Label> weak(this);
    languageObserver_ = centre.observe("gameLanguageChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<Q7Label> self = weak.lock()) self->gameLanguageChanged();
    });
    markersObserver_ = centre.observe("clientServerMarkersChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<Q7Label> self = weak.lock()) self->displayClientServerStringMarkers();
    });
}

void Q7Label::removeObservers() {
    observing_ = false;
    languageObserver_.reset();
    markersObserver_.reset();
}

void Q7Label::setFrame(const Rect& frame) {
    UILabel::setFrame(frame);
    if (observing_) setNeedsDisplay();
}

void Q7Label::setFont(const Ref<UIFont>& font) {
    UILabel::setFont(font);
    if (!observing_ || isAutoAdjustingFontSize_) return;
    originalFontSize_ = static_cast<float>(this->font()->pointSize());
    setNeedsDisplay();
}

void Q7Label::setNumberOfLines(long lines) {
    UILabel::setNumberOfLines(lines);
    if (observing_) setNeedsDisplay();
}

void Q7Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    UILabel::setAdjustsFontSizeToFitWidth(adjusts);
    if (observing_) setNeedsDisplay();
}

void Q7Label::setMinimumFontSize(double size) {
    UILabel::setMinimumFontSize(size);
    if (observing_) setNeedsDisplay();
}

void Q7Label::setNeedsDisplay() {
    if (!drawing_) UILabel::setNeedsDisplay();
}

void Q7Label::gameLanguageChanged() {
    if (ConfigManager::instance().C_SHOW_FPS() && !savedLocalizationString_.isEmpty()) setText(savedLocalizationString_);
}

void Q7Label::displayClientServerStringMarkers() { ViewHolder::displayClientStringMarkers(this, text()); }

// ---- text ----

void Q7Label::setText(const String& text) {
    if (decoding_) {
        UILabel::setText(text);
        return;
    }
    String shown = text;
    if (RootGameContext::isLocalizationKey(text)) {
        if (ConfigManager::instance().C_SHOW_FPS() && savedLocalizationString_ != text) savedLocalizationString_ = text;
        shown = RootGameContext::getLocalizedString(text);
        // Without a translation the earlier text stays, unless keys are to show.
        if (shown == text && !ConfigManager::instance().C_ENABLE_LOCALIZATION_ASSERTS()) return;
    } else {
        savedLocalizationString_ = String();
    }
    UILabel::setText(shown);
    displayClientServerStringMarkers();
}

void Q7Label::setEnabled(bool enabled) { setAlpha(enabled ? 1.0 : 0.5); }

void Q7Label::setLocalizedStringKey(const String& key) { ViewArrangement::setLocalizedStringKey(*this, key); }

// ---- fonts and scaling ----

float Q7Label::scaleFactor() const {
    if (forcedScale_ || (autoresizingMask() & (FlexibleWidth | FlexibleHeight))) return ConfigManager::instance().C_SCALING_FACTOR();
    return 1.0f;
}

void Q7Label::scaleFont() {
    if (Ref<UIFont> scaled = fontAt(font().get(), std::trunc(font()->pointSize() * scaleFactor()))) setFont(scaled);
}

void Q7Label::forceScaleFont() {
    if (forcedScale_) return;
    forcedScale_ = true;
    adjustFrameToFitStroke(true);
    // A stretching label took the factor in its font when it loaded; a second time would
    // draw its text at the factor's square.
    if (!fontScaledAtLoad_) scaleFont();
    setNeedsDisplay();
}

void Q7Label::setHelperFont(Q7Label* label) {
    if (label && ConfigManager::instance().C_USE_CUSTOM_FONTS() && label->useCustomFont()) FontProvider::ask("setLabelFont:", label);
}

// ---- strokes and geometry ----

void Q7Label::setStrokeWidth(double width) {
    if (width == strokeWidth_) return;
    strokeWidth_ = width;
    setNeedsDisplay();
}

void Q7Label::setStrokeColor(const Ref<UIColor>& color) {
    if (color == strokeColor_) return;
    strokeColor_ = color;
    setNeedsDisplay();
}

void Q7Label::setOuterStrokeWidth(double width) {
    if (width == outerStrokeWidth_) return;
    outerStrokeWidth_ = width;
    setNeedsDisplay();
}

void Q7Label::setOuterStrokeColor(const Ref<UIColor>& color) {
    if (color == outerStrokeColor_) return;
    outerStrokeColor_ = color;
    setNeedsDisplay();
}

float Q7Label::border() const { return static_cast<float>(getTotalBorderWidth() * scaleFactor()); }

void Q7Label::adjustFrameToFitStroke(bool scaled) {
    float b = static_cast<float>(getTotalBorderWidth());
    if (scaled) b *= scaleFactor();
    const Rect f = frame();
    setFrame(makeRect(std::round(static_cast<float>(f.origin.x) - b), std::round(static_cast<float>(f.origin.y) - b),
                      std::round(2 * b + static_cast<float>(f.size.width)), std::round(2 * b + static_cast<float>(f.size.height))));
}

Size Q7Label::calculateSizeWithStroke(const Size& size) const {
    const float b = border();
    return {std::ceil(static_cast<float>(size.width) + 2 * b), std::ceil(static_cast<float>(size.height) + 2 * b)};
}

Size Q7Label::calculateSizeWithoutStroke(const Size& size) const {
    const float b = border();
    return {std::ceil(static_cast<float>(size.width) - 2 * b), std::ceil(static_cast<float>(size.height) - 2 * b)};
}

void Q7Label::sizeToFit() {
    UILabel::sizeToFit();
    const Rect f = frame();
    const Size s = calculateSizeWithStroke(f.size);
    setFrame(makeRect(f.origin.x, f.origin.y, s.width, s.height));
}

// ---- drawing ----

void Q7Label::drawTextInRect(const Rect& rect) {
    GraphicsContext* outer = UIGraphicsGetCurrentContext();
    if (!outer) return;
    drawing_ = true;
    if (!(adjustsColorWhenHighlighted_ && isHighlighted())) {
        drawLabelText(rect, *outer);
    } else if (Ref<GraphicsContext> own = GraphicsContext::bitmap(bounds().size, outer->scale())) {
        // The darkening reads what the label drew, so the label draws on its own first.
        UIGraphicsPushContext(own.get());
        drawLabelText(rect, *own);
        setDarkenOverlay(rect, *own);
        UIGraphicsPopContext();
        outer->drawImage(bounds(), own->makeImage().get());
    }
    drawing_ = false;
}

void Q7Label::drawLabelText(const Rect& rect, GraphicsContext& context) {
    if (adjustsFontSizeToFitWidth() && numberOfLines() != 1) {
        if (Ref<UIFont> original = fontAt(font().get(), originalFontSize_)) setFont(original);
        applyMultiLineMinimumFontSize();
    }
    const Ref<UIColor> colour = textColor();
    const Size offset = shadowOffset();
    context.saveGState();
    const float s = scaleFactor();
    const double b = s * getTotalBorderWidth();
    const double stroke = strokeWidth_;
    const bool layer = offset.width != 0 || offset.height != 0 || shadowBlur_ != 0;
    const Size scaledOffset{offset.width * s, offset.height * s};
    setShadowOffset(scaledOffset);
    context.setShadow(scaledOffset, shadowBlur_, shadowColor().get());
    if (layer) {
        // The context's shadow then falls once, under strokes and fill together.
        setShadowOffset({0, 0});
        context.beginTransparencyLayer();
    }
    const double extra = s > 1 && ScreenMetrics::scale() == 1 ? 1 : 0;
    const Rect textRect = makeRect(rect.origin.x + b, rect.origin.y + b + extra + textYOffset_, rect.size.width - 2 * b,
                                   rect.size.height - 2 * b);
    if (outerStrokeWidth_ > 0) drawStroke(textRect, strokeWidth_ + outerStrokeWidth_, outerStrokeColor_);
    if (stroke > 0) drawStroke(textRect, strokeWidth_, strokeColor_);
    setTextColor(colour);
    context.setTextDrawingMode(TextDrawingMode::Fill);
    UILabel::drawTextInRect(textRect);
    if (layer) context.endTransparencyLayer();
    context.restoreGState();
    setTextColor(colour);
    setShadowOffset(offset);
}

void Q7Label::drawStroke(const Rect& rect, double width, const Ref<UIColor>& color) {
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const Ref<UIColor> colour = textColor();
    context->setLineWidth(2 * width * scaleFactor());
    context->setLineJoin(LineJoin::Round);
    setTextColor(color);
    context->setTextDrawingMode(TextDrawingMode::Stroke);
    UILabel::drawTextInRect(rect);
    setTextColor(colour);
}

void Q7Label::setDarkenOverlay(const Rect& rect, GraphicsContext& context) {
    context.saveGState();
    Ref<UIImage> drawn = context.makeImage();
    context.clipToMask(rect, drawn.get());
    const Ref<UIColor> shade = UIColor::colorWithWhite(0, 0.5f);
    context.setFillColor(shade.get());
    context.fillRect(rect);
    context.restoreGState();
}

void Q7Label::applyMultiLineMinimumFontSize() {
    const double minimum = minimumFontSize();
    if (!(minimum > 0) || !(minimum < font()->pointSize())) return;
    isAutoAdjustingFontSize_ = true;
    const double width = calculateSizeWithoutStroke(bounds().size).width;
    const String word = longestWord(text());
    const Ref<UIFont> current = font();
    float size = std::trunc(static_cast<float>(current->pointSize()));
    const float lower = std::trunc(static_cast<float>(minimum));
    for (; size >= lower; size -= 1) {
        Ref<UIFont> candidate = fontAt(current.get(), size);
        if (candidate && textSize(word, candidate.get(), {kUnbounded, kUnbounded}, lineBreakMode()).width <= width) break;
    }
    for (; size >= lower; size -= 1) {
        Ref<UIFont> candidate = fontAt(current.get(), size);
        if (candidate && textSize(text(), candidate.get(), {width, kUnbounded}, lineBreakMode()).height <= bounds().size.height) {
            setFont(candidate);
            isAutoAdjustingFontSize_ = false;
            return;
        }
    }
    if (Ref<UIFont> smallest = fontAt(current.get(), lower)) setFont(smallest);
    isAutoAdjustingFontSize_ = false;
}
