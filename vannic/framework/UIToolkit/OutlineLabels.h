#pragma once
// The simpler text views of the interface files. The outline labels draw a coloured
// outline from the platform label's shadow settings (shadow colour = outline colour,
// shadow offset = its extent); Q7TextLabel only truncates its frame and scales its font.
// All of them translate localisation keys (a key without translation shows itself) and,
// with C_SHOW_FPS on, follow language changes and the string markers. "Flexible" means a
// flexible width or height in the autoresizing mask; a flexible view's font is scaled by
// C_SCALING_FACTOR. Main thread only.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UILabel.h"

// What the five share: the key handling and the debug observers.
class LocalizingLabel : public UILabel {
    DECLARE_CLASS(LocalizingLabel, UILabel)
public:
    using UILabel::UILabel;
    ~LocalizingLabel() override;
    // The platform label, the class's own set-up, the text again (translating a key from
    // the nib), then the observers.
    bool initWithCoder(NibDecoder& coder) override;
    void setText(const String& text) override;
    const String& savedLocalizationString() const { return savedLocalizationString_; }
    void setSavedLocalizationString(const String& key) { savedLocalizationString_ = key; }
    void setLocalizedStringKey(const String& key);
    void gameLanguageChanged();
    void displayClientServerStringMarkers();

protected:
    virtual void setUpFromNib() {}
    bool isFlexible() const { return autoresizingMask() & (FlexibleWidth | FlexibleHeight); }
    void addObservers();
    void removeObservers();

private:
    String savedLocalizationString_;
    bool decoding_ = false;
    ObserverToken languageObserver_;
    ObserverToken markersObserver_;
};

// Copies of the text in the outline colour at every whole offset within the shadow
// offset, then the text.
class Q7OutlineLabel : public LocalizingLabel {
    DECLARE_CLASS(Q7OutlineLabel, LocalizingLabel)
public:
    using LocalizingLabel::LocalizingLabel;
    void drawRect(const Rect& rect) override;
};

// On high-end devices a 2-point stroke in the outline colour (blue when none) under the
// text.
class Q7OutlineLabel2 : public LocalizingLabel {
    DECLARE_CLASS(Q7OutlineLabel2, LocalizingLabel)
public:
    using LocalizingLabel::LocalizingLabel;
    void drawTextInRect(const Rect& rect) override;

protected:
    void setUpFromNib() override;
};

// A stroke as wide as the shadow offset's height (black when no colour) under the text,
// both drawn shifted: left-aligned labels move left by it, others right by three times it.
class Q7OutlineLabel3 : public LocalizingLabel {
    DECLARE_CLASS(Q7OutlineLabel3, LocalizingLabel)
public:
    using LocalizingLabel::LocalizingLabel;
    void drawTextInRect(const Rect& rect) override;

protected:
    void setUpFromNib() override;
};

// The frame grows by the outline on every side; the outline is twice the shadow offset's
// height wide and sits one point lower on scaled devices.
class Q7OutlineLabel4 : public LocalizingLabel {
    DECLARE_CLASS(Q7OutlineLabel4, LocalizingLabel)
public:
    using LocalizingLabel::LocalizingLabel;
    void drawTextInRect(const Rect& rect) override;

protected:
    void setUpFromNib() override;
};

class Q7TextLabel : public LocalizingLabel {
    DECLARE_CLASS(Q7TextLabel, LocalizingLabel)
public:
    using LocalizingLabel::LocalizingLabel;
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

protected:
    void setUpFromNib() override;
};
