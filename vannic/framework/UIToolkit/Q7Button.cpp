#include "vannic/framework/UIToolkit/Q7Button.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/FontProvider.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(Q7Button)
    METHOD("setTitle:", static_cast<void (Q7Button::*)(const String&)>(&Q7Button::setTitle))
    METHOD("setHighlightOffset:", &Q7Button::setHighlightOffset)
    METHOD("setUseCustomFont:", &Q7Button::setUseCustomFont)
    METHOD("setTitleAdjustsFontSizeToFitWidth:", &Q7Button::setTitleAdjustsFontSizeToFitWidth)
    METHOD("setImpressionDescription:", &Q7Button::setImpressionDescription)
    METHOD("setAdjustsImageWhenHighlighted:", &Q7Button::setAdjustsImageWhenHighlighted)
    METHOD("setAdjustsImageWhenDisabled:", &Q7Button::setAdjustsImageWhenDisabled)
    METHOD("forceScaleFont", &Q7Button::forceScaleFont)
    METHOD("resizeFixBackgroundStates", &Q7Button::resizeFixBackgroundStates)
    METHOD("autoAttachPlayTapSound", &Q7Button::autoAttachPlayTapSound)
    METHOD("gameLanguageChanged", &Q7Button::gameLanguageChanged)
    METHOD("displayClientServerStringMarkers", &Q7Button::displayClientServerStringMarkers)
END_METHODS

namespace {

constexpr unsigned kSlicedStates[] = {UIControl::StateHighlighted, UIControl::StateSelected, UIControl::StateDisabled};

double cut(double v) { return std::trunc(v); }

EdgeInsets scaled(const EdgeInsets& in, float factor) {
    const double f = factor;  // single precision widened, as the factor is kept
    return {cut(in.top * f), cut(in.left * f), cut(in.bottom * f), cut(in.right * f)};
}

}  // namespace

Q7Button::Q7Button() = default;

Q7Button::~Q7Button() {
    for (auto* holders : {&holders_, &backgroundHolders_})
        for (auto& [state, holder] : *holders) holder->setView(nullptr);
    removeObservers();
}

bool Q7Button::initWithCoder(NibDecoder& coder) {
    if (!UIButton::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("adjustsImageWhenHighlighted"))
        adjustsImageWhenHighlighted_ = coder.decodeBool("adjustsImageWhenHighlighted");
    if (coder.containsValueForKey("adjustsImageWhenDisabled")) adjustsImageWhenDisabled_ = coder.decodeBool("adjustsImageWhenDisabled");
    setup();
    return true;
}

void Q7Button::awakeFromNib() {
    UIButton::awakeFromNib();
    const String key = ViewArrangement::localizedStringKey(*this);
    if (key.isEmpty()) return;
    if (customTitleLabel_) {
        customTitleLabel_->setText(key);
    } else {
        setTitle(key, StateNormal);
    }
}

void Q7Button::setup() {
    holders_.clear();
    backgroundHolders_.clear();
    if (ConfigManager::instance().C_USE_CUSTOM_FONTS()) FontProvider::ask("setButtonFont:", this);
    FontProvider::ask("setButtonHighlightOffset:", this);
    forcedScale_ = false;
    UILabel* label = titleLabel();
    if (Ref<UIFont> font = label->font()) label->setFont(font->fontWithSize(cut(font->pointSize() * scaleFactor())));
    scaleInsetsByFloat(scaleFactor());
    // Two buttons pressed at once would both act.
    setExclusiveTouch(true);
    // Again through the translation, the normal title last; a state that only repeats the
    // normal title is left to fall back on it.
    const String normal = titleForState(StateNormal);
    for (unsigned state : {StateSelected, StateDisabled, StateHighlighted}) {
        const String own = titleForState(state);
        if (own != normal) setTitle(own, state);
    }
    setTitle(normal, StateNormal);
    // After the code making the button has added its own targets.
    WeakRef<Q7Button> weak(this);
    RunLoop::main().perform(this, [weak] {
        if (Ref<Q7Button> self = weak.lock()) self->autoAttachPlayTapSound();
    });
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(UILabel::BaselineAdjustmentAlignCenters);
    addObservers();
}

void Q7Button::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7Button: Undefined user defined runtime attribute '%@' | %@", String(key), titleLabel()->text());
}

void Q7Button::addObservers() {
    if (!ConfigManager::instance().C_SHOW_FPS()) return;
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    WeakRef<Q7Button> weak(this);
    languageObserver_ = centre.observe("gameLanguageChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<Q7Button> self = weak.lock()) self->gameLanguageChanged();
    });
    markersObserver_ = centre.observe("clientServerMarkersChangedNotification", nullptr, [weak](const Notification&) {
        if (Ref<Q7Button> self = weak.lock()) self->displayClientServerStringMarkers();
    });
}

void Q7Button::removeObservers() {
    languageObserver_.reset();
    markersObserver_.reset();
}

// ---- titles ----

void Q7Button::setTitle(const String& text, unsigned state) {
    String shown = text;
    if (RootGameContext::isLocalizationKey(text)) {
        if (ConfigManager::instance().C_SHOW_FPS()) titleSavedLocalizationStrings_[state] = text;
        shown = RootGameContext::getLocalizedString(text);
        // Without a translation the earlier title stays, unless keys are to show.
        if (shown == text && !ConfigManager::instance().C_ENABLE_LOCALIZATION_ASSERTS()) return;
    } else {
        titleSavedLocalizationStrings_.erase(state);
    }
    if (customTitleLabel_) {
        customTitleLabel_->setText(shown);
    } else {
        UIButton::setTitle(shown, state);
    }
    displayClientServerStringMarkers();
}

String Q7Button::title() const { return customTitleLabel_ ? customTitleLabel_->text() : titleForState(StateNormal); }

UILabel* Q7Button::titleLabel() { return customTitleLabel_ ? customTitleLabel_.get() : UIButton::titleLabel(); }

void Q7Button::setTitleLabel(const Ref<UILabel>& label) {
    if (customTitleLabel_) customTitleLabel_->removeFromSuperview();
    customTitleLabel_ = label;
    if (label) addSubview(label.get());
}

void Q7Button::setTitleLabelCopy(const Ref<UILabel>& label) {
    if (!label) return;
    UILabel* current = titleLabel();
    ViewArrangement::copyLabelProperties(*label, *current);
    if (label->font() && current->font()) label->setFont(label->font()->fontWithSize(current->font()->pointSize()));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(1);
    const String text = current->text();
    for (unsigned state : {StateNormal, StateHighlighted, StateDisabled, StateSelected}) UIButton::setTitle("", state);
    setTitleLabel(label);
    setTitle(text, StateNormal);
    resetCustomLabelFrame();
    if (auto* q7 = dynamic_cast<Q7Label*>(label.get())) {
        q7->setAdjustsColorWhenHighlighted(adjustsImageWhenHighlighted_);
        q7->setHelperFont(q7);
    }
}

void Q7Button::gameLanguageChanged() {
    if (!ConfigManager::instance().C_SHOW_FPS()) return;
    const auto saved = titleSavedLocalizationStrings_;
    for (const auto& [state, key] : saved) setTitle(key, state);
}

void Q7Button::displayClientServerStringMarkers() { ViewHolder::displayClientStringMarkers(this, titleLabel()->text()); }

void Q7Button::setTitleAdjustsFontSizeToFitWidth(bool adjusts) {
    titleAdjustsFontSizeToFitWidth_ = adjusts;
    titleLabel()->setAdjustsFontSizeToFitWidth(adjusts);
}

void Q7Button::setUseCustomFont(bool) { FontProvider::ask("setButtonFont:", this); }

// ---- scaling and layout ----

float Q7Button::scaleFactor() const {
    if (forcedScale_ || (autoresizingMask() & (FlexibleWidth | FlexibleHeight))) return ConfigManager::instance().C_SCALING_FACTOR();
    return 1.0f;
}

void Q7Button::scaleInsetsByFloat(float factor) {
    setContentEdgeInsets(scaled(contentEdgeInsets(), factor));
    setImageEdgeInsets(scaled(imageEdgeInsets(), factor));
    setTitleEdgeInsets(scaled(titleEdgeInsets(), factor));
    storedTitleEdgeInsets_ = titleEdgeInsets();
}

void Q7Button::forceScaleFont() {
    if (forcedScale_) return;
    forcedScale_ = true;
    UILabel* label = titleLabel();
    if (auto* q7 = dynamic_cast<Q7Label*>(label)) {
        q7->forceScaleFont();
    } else if (Ref<UIFont> font = label->font()) {
        label->setFont(font->fontWithSize(cut(font->pointSize() * scaleFactor())));
    }
    scaleInsetsByFloat(scaleFactor());
    resetCustomLabelFrame();
}

void Q7Button::layoutSubviews() {
    UIButton::layoutSubviews();
    if (customTitleLabel_) return;
    UILabel* label = UIButton::titleLabel();
    if (label->isHidden()) return;
    const long horizontal = contentHorizontalAlignment();
    label->setTextAlignment(horizontal == 1 ? 0 : horizontal == 2 ? 2 : 1);
    const EdgeInsets c = contentEdgeInsets(), t = titleEdgeInsets();
    const Rect b = bounds();
    label->setFrame(makeRect(b.origin.x + c.left + t.left, b.origin.y + c.top + t.top, b.size.width - (c.left + t.left + c.right + t.right),
                             b.size.height - (c.top + t.top + c.bottom + t.bottom)));
}

void Q7Button::setFrame(const Rect& frame) {
    UIButton::setFrame(frame);
    resetCustomLabelFrame();
}

void Q7Button::resetCustomLabelFrame() {
    if (!customTitleLabel_) return;
    const EdgeInsets c = contentEdgeInsets(), t = titleEdgeInsets();
    const Size size = UIButton::frame().size;
    customTitleLabel_->setFrame(makeRect(c.left + t.left, c.top + t.top, size.width - c.left - t.left - c.right - t.right,
                                         size.height - c.top - t.top - c.bottom - t.bottom));
    if (auto* q7 = dynamic_cast<Q7Label*>(customTitleLabel_.get())) q7->adjustFrameToFitStroke(true);
}

void Q7Button::autoresize(unsigned mask, const Size& constrainedTo) { autoresize(mask, constrainedTo, titleLabel()); }

void Q7Button::autoresize(unsigned mask, const Size& constrainedTo, UILabel* label) {
    if (!label) return;
    const Rect frame = UIButton::frame();
    double x = frame.origin.x, y = frame.origin.y, width = frame.size.width, height = frame.size.height;
    scaleInsetsByFloat(1.0f / scaleFactor());
    const EdgeInsets c = contentEdgeInsets(), t = titleEdgeInsets();
    const double horizontalInsets = c.left + t.left + c.right + t.right;
    const double verticalInsets = c.top + t.top + c.bottom + t.bottom;
    const Size available{constrainedTo.width - horizontalInsets, constrainedTo.height - verticalInsets};
    const Size text = textSize(label->text(), label->font().get(), available, titleLabel()->lineBreakMode());
    const auto* q7 = dynamic_cast<const Q7Label*>(label);
    const double border = q7 ? 2 * q7->getTotalBorderWidth() : 0;
    if (mask & FlexibleWidth) {
        const double grown = std::max(frame.size.width, text.width + border + horizontalInsets);
        if (mask & FlexibleLeftMargin) {
            x += (mask & FlexibleRightMargin) ? std::floor(static_cast<float>(frame.size.width * 0.5 - grown * 0.5)) : frame.size.width - grown;
        }
        width = grown;
    }
    if (mask & FlexibleHeight) {
        const double grown = std::max(frame.size.height, text.height + verticalInsets);
        if (mask & FlexibleTopMargin) {
            y += (mask & FlexibleBottomMargin) ? std::floor(static_cast<float>(frame.size.height * 0.5 - grown * 0.5)) : frame.size.height - grown;
        }
        height = grown;
    }
    scaleInsetsByFloat(scaleFactor());
    setFrame(makeRect(x, y, width, height));
}

// ---- highlight, enable, select ----

void Q7Button::setHighlighted(bool highlighted) {
    UIButton::setHighlighted(highlighted);
    if (customTitleLabel_) {
        if (adjustsImageWhenHighlighted_) {
            customTitleLabel_->setHighlighted(highlighted);
        } else {
            useCustomLabelColor();
        }
    }
    if (!ConfigManager::instance().C_ADJUST_BUTTON_OFFSET_WHILE_HIGHLIGHTED()) return;
    if (highlighted && !didAdjustHighlightOffset_) {
        onHighlighted();
        didAdjustHighlightOffset_ = true;
    } else if (!highlighted && didAdjustHighlightOffset_) {
        onUnhighlighted();
        didAdjustHighlightOffset_ = false;
    }
}

void Q7Button::setEnabled(bool enabled) {
    UIButton::setEnabled(enabled);
    if (!customTitleLabel_) return;
    if (adjustsImageWhenDisabled_) {
        customTitleLabel_->setEnabled(enabled);
    } else {
        useCustomLabelColor();
    }
}

void Q7Button::setSelected(bool selected) {
    UIButton::setSelected(selected);
    if (customTitleLabel_) useCustomLabelColor();
}

void Q7Button::useCustomLabelColor() {
    if (customTitleLabel_) customTitleLabel_->setTextColor(titleColorForState(UIButton::state()));
}

void Q7Button::onHighlighted() {
    const double f = scaleFactor();
    for (const Ref<UIView>& view : associatedViews_) {
        view->setTransform(AffineTransform{1, 0, 0, 1, highlightOffset_.x * f, highlightOffset_.y * f});
        if (respondsToSelector(view.get(), "setHighlighted:")) performSelector(view.get(), "setHighlighted:", {Value(true)});
    }
    const EdgeInsets s = storedTitleEdgeInsets_;
    setTitleEdgeInsets({s.top + highlightOffset_.y * f, s.left + highlightOffset_.x * f, s.bottom, s.right});
    resetCustomLabelFrame();
}

void Q7Button::onUnhighlighted() {
    for (const Ref<UIView>& view : associatedViews_) {
        view->setTransform(AffineTransform{});
        if (respondsToSelector(view.get(), "setHighlighted:")) performSelector(view.get(), "setHighlighted:", {Value(false)});
    }
    setTitleEdgeInsets(storedTitleEdgeInsets_);
    resetCustomLabelFrame();
}

// ---- pictures by address ----

ButtonHolder* Q7Button::holderIn(std::map<unsigned, Ref<ButtonHolder>>& holders, unsigned state, bool background) {
    Ref<ButtonHolder>& holder = holders[state];
    if (!holder) {
        holder = make<ButtonHolder>();
        holder->setBackground(background);
        holder->setView(this);
        holder->setState(state);
    }
    return holder.get();
}

ButtonHolder* Q7Button::holderForState(unsigned state) { return holderIn(holders_, state, false); }

ButtonHolder* Q7Button::backgroundHolderForState(unsigned state) { return holderIn(backgroundHolders_, state, true); }

void Q7Button::setImageUrl(const String& url, unsigned state) {
    ButtonHolder* holder = holderForState(state);
    holder->setFullURL(url);
    holder->setFilename(String());
    ImagePort::placeImageInHolder(holder);
}

// The name is derived from the address: the plain form clears the given one.
void Q7Button::setImageUrl(const String& url, const String& filename, unsigned state) {
    holderForState(state)->setFilename(filename);
    setImageUrl(url, state);
}

void Q7Button::setBackgroundImageUrl(const String& url, unsigned state) {
    ButtonHolder* holder = backgroundHolderForState(state);
    // The address's picture already shows: placing it again would take it off and put it
    // back, drawing the window's views anew.
    if (holder->fullURL() == url && !url.isEmpty()) {
        const Ref<UIImage> shown = backgroundImageForState(state);
        if (shown && shown == ViewHolder::imageInMemory(url)) return;
    }
    holder->setFullURL(url);
    holder->setFilename(String());
    ImagePort::placeImageInHolder(holder);
}

void Q7Button::setBackgroundImageUrl(const String& url, const String& filename, unsigned state) {
    backgroundHolderForState(state)->setFilename(filename);
    setBackgroundImageUrl(url, state);
}

void Q7Button::clearImageNow() {
    for (auto& [state, holder] : holders_) holder->clearImageNow();
}

// ---- stretchable backgrounds ----

EdgeInsets Q7Button::default9SlicedInsets(const Size& size) {
    const double horizontal = std::floor(static_cast<float>((size.width - 1) * 0.5));
    const double vertical = std::floor(static_cast<float>((size.height - 1) * 0.5));
    return {vertical, horizontal, vertical, horizontal};
}

EdgeInsets Q7Button::default3SlicedInsets(const Size& size) {
    const double horizontal = std::floor(static_cast<float>((size.width - 1) * 0.5));
    return {size.height, horizontal, 0, horizontal};
}

std::vector<unsigned> Q7Button::statesWithOwnBackground() const {
    const Ref<UIImage> normal = backgroundImageForState(StateNormal);
    std::vector<unsigned> states;
    for (unsigned state : kSlicedStates)
        if (backgroundImageForState(state) != normal) states.push_back(state);
    return states;
}

void Q7Button::setCapInsets(const EdgeInsets& insets, unsigned state) {
    if (Ref<UIImage> image = backgroundImageForState(state)) UIButton::setBackgroundImage(image->resizableImageWithCapInsets(insets), state);
}

void Q7Button::setCapInsetsForAllStates(const EdgeInsets& insets) {
    // The other states are compared with the new normal picture.
    setCapInsets(insets, StateNormal);
    for (unsigned state : statesWithOwnBackground()) setCapInsets(insets, state);
}

void Q7Button::set9SlicedCapInsets(const EdgeInsets& insets, unsigned state) {
    Ref<UIImage> image = backgroundImageForState(state);
    if (!image) return;
    UIButton::setBackgroundImage(ImagePort::resizeRetinaImage(image.get()), state);
    setCapInsets(insets, state);
}

void Q7Button::set9SlicedForAllStatesWithCapInsets(const EdgeInsets& insets) {
    const bool hasNormal = backgroundImageForState(StateNormal) != nullptr;
    for (unsigned state : statesWithOwnBackground()) set9SlicedCapInsets(insets, state);
    if (hasNormal) set9SlicedCapInsets(insets, StateNormal);
}

void Q7Button::setDefaultSlicedCapInsetsForState(unsigned state, Slicing slicing) {
    Ref<UIImage> image = backgroundImageForState(state);
    if (!image) return;
    Ref<UIImage> resized = ImagePort::resizeRetinaImage(image.get());
    if (!resized) return;
    UIButton::setBackgroundImage(resized, state);
    const Size size = resized->size();
    setCapInsets(slicing == Slicing::Nine ? default9SlicedInsets(size) : default3SlicedInsets(size), state);
}

void Q7Button::setDefaultSlicedCapInsetsForAllStates(Slicing slicing) {
    const bool hasNormal = backgroundImageForState(StateNormal) != nullptr;
    for (unsigned state : statesWithOwnBackground()) setDefaultSlicedCapInsetsForState(state, slicing);
    if (hasNormal) setDefaultSlicedCapInsetsForState(StateNormal, slicing);
}

void Q7Button::setDefault9SlicedCapInsetsForState(unsigned state) { setDefaultSlicedCapInsetsForState(state, Slicing::Nine); }
void Q7Button::setDefault9SlicedCapInsetsForAllStates() { setDefaultSlicedCapInsetsForAllStates(Slicing::Nine); }
void Q7Button::setDefault3SlicedCapInsetsForState(unsigned state) { setDefaultSlicedCapInsetsForState(state, Slicing::Three); }
void Q7Button::setDefault3SlicedCapInsetsForAllStates() { setDefaultSlicedCapInsetsForAllStates(Slicing::Three); }

void Q7Button::setCapInsets(const EdgeInsets& insets, unsigned mask, const Size& constrainedTo, UILabel* label) {
    setCapInsetsForAllStates(insets);
    autoresize(mask, constrainedTo, label ? label : titleLabel());
}

void Q7Button::setDefault9SlicedCapInsets(unsigned mask, const Size& constrainedTo, UILabel* label) {
    setDefault9SlicedCapInsetsForAllStates();
    autoresize(mask, constrainedTo, label ? label : titleLabel());
}

void Q7Button::setDefault3SlicedCapInsets(unsigned mask, const Size& constrainedTo, UILabel* label) {
    setDefault3SlicedCapInsetsForAllStates();
    autoresize(mask, constrainedTo, label ? label : titleLabel());
}

void Q7Button::resizeFixBackgroundStates() {
    for (unsigned state : {StateNormal, StateHighlighted, StateSelected, StateDisabled}) {
        Ref<UIImage> image = backgroundImageForState(state);
        if (image && image->capInsets() != EdgeInsets{}) UIButton::setBackgroundImage(image->resizableImageWithCapInsets(image->capInsets()), state);
    }
}

// ---- tap sound ----

void Q7Button::autoAttachPlayTapSound() {
    if (allControlEvents() & TouchDown) return;
    if (Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController")) addTarget(root.get(), "playTapSound", TouchDown);
}
