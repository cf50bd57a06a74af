#pragma once
// The button of every screen: titles given as localisation keys (translated per state),
// fonts from the font provider, insets scaled by C_SCALING_FACTOR for flexible buttons, a
// title shift while held down, a replaceable title label, pictures per state by address,
// stretchable backgrounds, growing to fit its text, and a tap sound that attaches itself.
//
// Nib buttons are set up by initWithCoder; buttons made in code by buttonWithFrame (the
// set-up asks overridable operations, so it runs once the object is whole). Main thread
// only.

#include <map>
#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ViewProtocols.h"

class ButtonHolder;

class Q7Button : public UIButton, public Button {
    DECLARE_CLASS(Q7Button, UIButton)
public:
    Q7Button();
    ~Q7Button() override;

    template <class T = Q7Button>
    static Ref<T> buttonWithFrame(const Rect& frame) {
        Ref<T> button = make<T>();
        button->UIButton::setFrame(frame);
        button->setup();
        return button;
    }
    bool initWithCoder(NibDecoder& coder) override;
    void awakeFromNib() override;
    // Holders, provider fonts, scaled font and insets, titles translated again, the tap
    // sound a run-loop turn later, then observing.
    virtual void setup();
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

    // ---- titles ----
    void setTitle(const String& title, unsigned state) override;
    void setTitle(const String& title) override { setTitle(title, StateNormal); }
    String title() const;
    // The custom title label when there is one, else the platform's.
    UILabel* titleLabel();
    UILabel* customTitleLabel() const { return customTitleLabel_.get(); }
    void setCustomTitleLabel(const Ref<UILabel>& label) { customTitleLabel_ = label; }
    void setTitleLabel(const Ref<UILabel>& label);
    // A fresh label becomes the title label, taking the current one's looks and text.
    void setTitleLabelCopy(const Ref<UILabel>& label);
    void gameLanguageChanged();
    void displayClientServerStringMarkers();
    void setTitleAdjustsFontSizeToFitWidth(bool adjusts);
    bool titleAdjustsFontSizeToFitWidth() const { return titleAdjustsFontSizeToFitWidth_; }
    // Any value applies the provider's button font.
    void setUseCustomFont(bool);
    const String& impressionDescription() const { return impressionDescription_; }
    void setImpressionDescription(const String& text) { impressionDescription_ = text; }

    // ---- scaling and layout ----
    bool forcedScale() const { return forcedScale_; }
    // C_SCALING_FACTOR once forced or for a flexible width or height, else 1.
    float scaleFactor() const;
    void scaleInsetsByFloat(float factor);
    void forceScaleFont();
    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void resetCustomLabelFrame();
    // Grows (never shrinks) to fit the label's text within the size, keeping the edges
    // the mask does not free.
    void autoresize(unsigned mask, const Size& constrainedTo);
    void autoresize(unsigned mask, const Size& constrainedTo, UILabel* label);
    EdgeInsets storedTitleEdgeInsets() const { return storedTitleEdgeInsets_; }

    // ---- highlight, enable, select ----
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    Point highlightOffset() const { return highlightOffset_; }
    void setHighlightOffset(const Point& offset) { highlightOffset_ = offset; }
    bool didAdjustHighlightOffset() const { return didAdjustHighlightOffset_; }
    const std::vector<Ref<UIView>>& associatedViews() const { return associatedViews_; }
    void setAssociatedViews(std::vector<Ref<UIView>> views) { associatedViews_ = std::move(views); }
    void useCustomLabelColor();

    // ---- pictures by address ----
    ButtonHolder* holderForState(unsigned state);
    ButtonHolder* backgroundHolderForState(unsigned state);
    void setImageUrl(const String& url, unsigned state);
    void setImageUrl(const String& url, const String& filename, unsigned state);
    void setBackgroundImageUrl(const String& url, unsigned state);
    void setBackgroundImageUrl(const String& url, const String& filename, unsigned state);
    void clearImageNow();

    // ---- stretchable backgrounds ----
    void setCapInsets(const EdgeInsets& insets, unsigned state);
    void setCapInsetsForAllStates(const EdgeInsets& insets);
    void set9SlicedCapInsets(const EdgeInsets& insets, unsigned state);
    void set9SlicedForAllStatesWithCapInsets(const EdgeInsets& insets);
    void setDefault9SlicedCapInsetsForState(unsigned state);
    void setDefault9SlicedCapInsetsForAllStates();
    void setDefault3SlicedCapInsetsForState(unsigned state);
    void setDefault3SlicedCapInsetsForAllStates();
    void setCapInsets(const EdgeInsets& insets, unsigned mask, const Size& constrainedTo, UILabel* label);
    void setDefault9SlicedCapInsets(unsigned mask, const Size& constrainedTo, UILabel* label);
    void setDefault3SlicedCapInsets(unsigned mask, const Size& constrainedTo, UILabel* label);
    // The cap insets of each state's background made again on the platform button after a
    // resize; states whose picture has no caps are left alone.
    void resizeFixBackgroundStates();
    // From a background of that size: the middle one or two points stretch.
    static EdgeInsets default9SlicedInsets(const Size& size);
    static EdgeInsets default3SlicedInsets(const Size& size);

    // ---- tap sound ----
    // Without a touch-down target, the root screen's playTapSound on touch-down.
    void autoAttachPlayTapSound();

    // ---- as a Button ----
    bool isEnabled() const override { return UIButton::isEnabled(); }
    bool isHidden() const override { return UIButton::isHidden(); }
    void setHidden(bool hidden) override { UIButton::setHidden(hidden); }
    Point center() const override { return UIButton::center(); }
    void setCenter(const Point& center) override { UIButton::setCenter(center); }
    CALayer* layer() const override { return UIButton::layer(); }
    Rect frame() const override { return UIButton::frame(); }
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override { UIButton::setBackgroundImage(image, state); }
    unsigned state() const override { return UIButton::state(); }

protected:
    void addObservers();
    void removeObservers();
    void onHighlighted();
    void onUnhighlighted();
    // The states after normal whose background differs from the normal one, in the order
    // the slicing visits them.
    std::vector<unsigned> statesWithOwnBackground() const;

private:
    enum class Slicing { Nine, Three };
    void setDefaultSlicedCapInsetsForState(unsigned state, Slicing slicing);
    void setDefaultSlicedCapInsetsForAllStates(Slicing slicing);
    ButtonHolder* holderIn(std::map<unsigned, Ref<ButtonHolder>>& holders, unsigned state, bool background);

    bool forcedScale_ = false;
    bool titleAdjustsFontSizeToFitWidth_ = false;
    bool didAdjustHighlightOffset_ = false;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    Ref<UILabel> customTitleLabel_;
    std::map<unsigned, Ref<ButtonHolder>> holders_;
    std::map<unsigned, Ref<ButtonHolder>> backgroundHolders_;
    std::vector<Ref<UIView>> associatedViews_;
    String impressionDescription_;
    std::map<unsigned, String> titleSavedLocalizationStrings_;
    Point highlightOffset_;
    EdgeInsets storedTitleEdgeInsets_;
    ObserverToken languageObserver_;
    ObserverToken markersObserver_;
};
