#include "vannic/framework/UIToolkit/OutlineLabels.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/FontProvider.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

BEGIN_METHODS(LocalizingLabel)
    METHOD("setLocalizedStringKey:", &LocalizingLabel::setLocalizedStringKey)
    METHOD("gameLanguageChanged", &LocalizingLabel::gameLanguageChanged)
    METHOD("displayClientServerStringMarkers", &LocalizingLabel::displayClientServerStringMarkers)
END_METHODS
DEFINE_CLASS(Q7OutlineLabel)
DEFINE_CLASS(Q7OutlineLabel2)
DEFINE_CLASS(Q7OutlineLabel3)
DEFINE_CLASS(Q7OutlineLabel4)
DEFINE_CLASS(Q7TextLabel)

namespace {

ConfigManager& config() { return ConfigManager::instance(); }

// The same font at another size; the font itself when that size cannot be made.
void resizeFont(UILabel& label, double size) {
    if (Ref<UIFont> font = label.font()->fontWithSize(size)) label.setFont(font);
}

}  // namespace

// ---- shared ----

LocalizingLabel::~LocalizingLabel() { removeObservers(); }

bool LocalizingLabel::initWithCoder(NibDecoder& coder) {
    // The nib's text is kept as it is while decoding; the set-up translates it once.
    decoding_ = true;
    const bool decoded = UILabel::initWithCoder(coder);
    decoding_ = false;
    if (!decoded) return false;
    setUpFromNib();
    setText(text());
    addObservers();
    return true;
}

void LocalizingLabel::setText(const String& text) {
    if (decoding_) {
        UILabel::setText(text);
        return;
    }
    String shown = text;
    if (RootGameContext::isLocalizationKey(text)) {
        if (config().C_SHOW_FPS() && savedLocalizationString_ != text) savedLocalizationString_ = text;
        shown = RootGameContext::getLocalizedString(text);
    } else {
        savedLocalizationString_ = String();
    }
    UILabel::setText(shown);
    displayClientServerStringMarkers();
}

void LocalizingLabel::setLocalizedStringKey(const String& key) { ViewArrangement::setLocalizedStringKey(*this, key); }

void LocalizingLabel::gameLanguageChanged() {
    if (config().C_SHOW_FPS() && !savedLocalizationString_.isEmpty()) setText(savedLocalizationString_);
}

void LocalizingLabel::displayClientServerStringMarkers() { ViewHolder::displayClientStringMarkers(this, text()); }

void LocalizingLabel::addObservers() {
    if (!config().C_SHOW_FPS()) return;
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    WeakRef<LocalizingLabel> weak(this);
    languageObserver_ = centre.observe("gameLanguageChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<LocalizingLabel> self = weak.lock()) self->gameLanguageChanged();
    });
    markersObserver_ = centre.observe("clientServerMarkersChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<LocalizingLabel> self = weak.lock()) self->displayClientServerStringMarkers();
    });
}

void LocalizingLabel::removeObservers() {
    languageObserver_.reset();
    markersObserver_.reset();
}

// ---- Q7OutlineLabel ----

void Q7OutlineLabel::drawRect(const Rect& rect) {
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    context->saveGState();
    context->setFillColor(shadowColor().get());
    context->setTextDrawingMode(TextDrawingMode::Fill);
    const Rect b = bounds();
    for (int dx = static_cast<int>(-shadowOffset().width); dx <= shadowOffset().width; ++dx)
        for (int dy = static_cast<int>(-shadowOffset().height); dy <= shadowOffset().height; ++dy)
            drawText(*context, text(), makeRect(dx, dy, b.size.width, b.size.height), font().get(), lineBreakMode(), textAlignment());
    context->setFillColor(textColor().get());
    drawText(*context, text(), rect, font().get(), lineBreakMode(), textAlignment());
    context->restoreGState();
}

// ---- Q7OutlineLabel2 ----

void Q7OutlineLabel2::setUpFromNib() {
    if (config().C_USE_CUSTOM_FONTS() && font()->fontName() != UIFont::kBoldSystemFontName) FontProvider::ask("setLabelFont:", this);
}

void Q7OutlineLabel2::drawTextInRect(const Rect& rect) {
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (context && config().C_IS_HIGH_END_DEVICE()) {
        const Ref<UIColor> colour = textColor();
        context->setLineWidth(2);
        context->setLineJoin(LineJoin::Round);
        context->setTextDrawingMode(TextDrawingMode::Stroke);
        if (!shadowColor()) setShadowColor(UIColor::colorWithRed(0, 0, 1, 1));
        setTextColor(shadowColor());
        UILabel::drawTextInRect(rect);
        context->setTextDrawingMode(TextDrawingMode::Fill);
        setTextColor(colour);
    }
    UILabel::drawTextInRect(rect);
}

// ---- Q7OutlineLabel3 ----

void Q7OutlineLabel3::setUpFromNib() {
    if (config().C_USE_CUSTOM_FONTS()) FontProvider::ask("setLabelFont:", this);
    if (isFlexible()) resizeFont(*this, font()->pointSize() * config().C_SCALING_FACTOR());
}

void Q7OutlineLabel3::drawTextInRect(const Rect& rect) {
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const Ref<UIColor> colour = textColor();
    const Size offset = shadowOffset();
    const double t = offset.height;
    const double k = textAlignment() == AlignmentLeft ? 1.0 : -3.0;
    setShadowOffset({0, 0});
    setTransform(AffineTransform::makeTranslation(-t * k, 0));
    context->setLineWidth(isFlexible() ? t * config().C_SCALING_FACTOR() : t);
    context->setLineJoin(LineJoin::Round);
    context->setTextDrawingMode(TextDrawingMode::Stroke);
    if (!shadowColor()) setShadowColor(UIColor::blackColor());
    setTextColor(shadowColor());
    const Rect area = makeRect(t * 0.5 * k, 0, t + rect.size.width, t + rect.size.height);
    UILabel::drawTextInRect(area);
    context->setTextDrawingMode(TextDrawingMode::Fill);
    setTextColor(colour);
    UILabel::drawTextInRect(area);
    setShadowOffset(offset);
}

// ---- Q7OutlineLabel4 ----

void Q7OutlineLabel4::setUpFromNib() {
    if (!shadowColor()) setShadowColor(UIColor::clearColor());
    if (config().C_USE_CUSTOM_FONTS() && contentMode() != ContentModeRight) FontProvider::ask("setLabelFont:", this);
    const float f = isFlexible() ? config().C_SCALING_FACTOR() : 1.0f;
    resizeFont(*this, font()->pointSize() * f);
    const float b = static_cast<float>(shadowOffset().height / f);
    const Rect r = frame();
    setFrame(makeRect(std::lround(static_cast<float>(r.origin.x) - b), std::lround(static_cast<float>(r.origin.y) - b),
                      std::lround(2 * b + static_cast<float>(r.size.width)), std::lround(2 * b + static_cast<float>(r.size.height))));
}

void Q7OutlineLabel4::drawTextInRect(const Rect& rect) {
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const Ref<UIColor> colour = textColor();
    const Size offset = shadowOffset();
    const double f = isFlexible() ? config().C_SCALING_FACTOR() : 1.0;
    setShadowOffset({0, 0});
    context->setLineWidth(offset.height * 2 * f);
    context->setLineJoin(LineJoin::Round);
    setTextColor(shadowColor());
    context->setTextDrawingMode(TextDrawingMode::Stroke);
    const float b = static_cast<float>(offset.height * f);
    const double e = f > 1 ? 1.0 : 0.0;
    UILabel::drawTextInRect(makeRect(b, b + e, rect.size.width - 2 * b, rect.size.height - 2 * b));
    setTextColor(colour);
    context->setTextDrawingMode(TextDrawingMode::Fill);
    UILabel::drawTextInRect(makeRect(b, b, rect.size.width - 2 * b, rect.size.height - 2 * b));
    setTextColor(colour);
    setShadowOffset(offset);
}

// ---- Q7TextLabel ----

void Q7TextLabel::setUpFromNib() {
    const Rect r = frame();
    setFrame(makeRect(std::trunc(r.origin.x), std::trunc(r.origin.y), std::trunc(r.size.width), std::trunc(r.size.height)));
    if (isFlexible()) resizeFont(*this, std::trunc(font()->pointSize() * config().C_SCALING_FACTOR()));
}

void Q7TextLabel::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7TextLabel: Undefined user defined runtime attribute '%@' | %@", String(key), text());
}
