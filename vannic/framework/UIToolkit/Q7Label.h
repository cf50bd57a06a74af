#pragma once
// The label of nearly every text on the game's screens: strokes around the glyphs (an
// inner one and an outer one), a shadow with blur under strokes and fill together, a
// vertical text offset, a darkening overlay while highlighted, localisation keys (a text
// beginning "S_" shows its translation), fonts scaled by C_SCALING_FACTOR for flexible
// labels, fonts from the font provider unless the nib marks the label with content mode
// 8, and a multi-line shrink that first makes the longest word fit on one line.
//
// Nib labels are set up by initWithCoder; labels made in code by labelWithFrame (the
// set-up asks overridable operations, so it runs once the object is whole). Main thread
// only.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UILabel.h"

class GraphicsContext;

class Q7Label : public UILabel {
    DECLARE_CLASS(Q7Label, UILabel)
public:
    Q7Label();
    ~Q7Label() override;

    // A set-up label of the class, with the frame.
    template <class T = Q7Label>
    static Ref<T> labelWithFrame(const Rect& frame) {
        Ref<T> label = make<T>();
        label->initWithFrame(frame);
        return label;
    }
    // The frame, then initDefaults; for a label made with the plain constructor.
    void initWithFrame(const Rect& frame);
    bool initWithCoder(NibDecoder& coder) override;
    void awakeFromNib() override;
    // Defaults, the custom-font decision, scaling and the translated text, then observing.
    void initDefaults();
    // The platform label's settings, then the strokes and the shadow blur.
    static void copyLabelProperties(Q7Label& target, const Q7Label& source);
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

    // ---- text ----
    void setText(const String& text) override;
    // Alpha 1 or 0.5; the platform's enabled state (and the text colour) stays.
    void setEnabled(bool enabled) override;
    void setLocalizedStringKey(const String& key);
    const String& savedLocalizationString() const { return savedLocalizationString_; }
    void setSavedLocalizationString(const String& key) { savedLocalizationString_ = key; }
    void gameLanguageChanged();
    void displayClientServerStringMarkers();

    // ---- fonts and scaling ----
    bool forcedScale() const { return forcedScale_; }
    bool useCustomFont() const { return useCustomFont_; }
    // C_SCALING_FACTOR once forced or for a flexible width or height, else 1.
    virtual float scaleFactor() const;
    // The same font at the point size times scaleFactor, truncated.
    void scaleFont();
    // Once: the frame grows by the scaled border, the font scales.
    void forceScaleFont();
    // With C_USE_CUSTOM_FONTS and useCustomFont, the provider styles the label; styles
    // ask for their own look.
    virtual void setHelperFont(Q7Label* label);

    // ---- strokes and geometry ----
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width);
    const Ref<UIColor>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Ref<UIColor>& color);
    double outerStrokeWidth() const { return outerStrokeWidth_; }
    void setOuterStrokeWidth(double width);
    const Ref<UIColor>& outerStrokeColor() const { return outerStrokeColor_; }
    void setOuterStrokeColor(const Ref<UIColor>& color);
    double shadowBlur() const { return shadowBlur_; }
    void setShadowBlur(double blur) { shadowBlur_ = blur; }
    float textYOffset() const { return textYOffset_; }
    void setTextYOffset(float offset) { textYOffset_ = offset; }
    bool adjustsColorWhenHighlighted() const { return adjustsColorWhenHighlighted_; }
    void setAdjustsColorWhenHighlighted(bool adjusts) { adjustsColorWhenHighlighted_ = adjusts; }
    float originalFontSize() const { return originalFontSize_; }
    void setOriginalFontSize(float size) { originalFontSize_ = size; }
    bool isAutoAdjustingFontSize() const { return isAutoAdjustingFontSize_; }
    void setIsAutoAdjustingFontSize(bool adjusting) { isAutoAdjustingFontSize_ = adjusting; }
    double getTotalBorderWidth() const { return strokeWidth_ + outerStrokeWidth_; }
    // The frame grows by the border (times scaleFactor when scaled) on every side.
    void adjustFrameToFitStroke(bool scaled);
    Size calculateSizeWithStroke(const Size& size) const;
    Size calculateSizeWithoutStroke(const Size& size) const;
    void sizeToFit() override;

    // ---- drawing ----
    void drawTextInRect(const Rect& rect) override;
    void drawStroke(const Rect& rect, double width, const Ref<UIColor>& color);
    // Black at half alpha over the pixels already drawn in the rectangle.
    static void setDarkenOverlay(const Rect& rect, GraphicsContext& context);
    // Down to minimumFontSize: the largest whole size at which the longest word fits one
    // line and the whole text the height.
    void applyMultiLineMinimumFontSize();

    // ---- the observed settings redraw ----
    void setFrame(const Rect& frame) override;
    void setFont(const Ref<UIFont>& font) override;
    void setNumberOfLines(long lines) override;
    void setAdjustsFontSizeToFitWidth(bool adjusts) override;
    void setMinimumFontSize(double size) override;
    void setNeedsDisplay() override;

protected:
    void addObservers();
    void removeObservers();

private:
    void drawLabelText(const Rect& rect, GraphicsContext& context);
    void decideCustomFont();
    float border() const;

    bool forcedScale_ = false;
    bool fontScaledAtLoad_ = false;
    bool useCustomFont_ = false;
    bool adjustsColorWhenHighlighted_ = false;
    bool isAutoAdjustingFontSize_ = false;
    float textYOffset_ = 0;
    float originalFontSize_ = 0;
    double strokeWidth_ = 0;
    Ref<UIColor> strokeColor_;
    double outerStrokeWidth_ = 0;
    Ref<UIColor> outerStrokeColor_;
    double shadowBlur_ = 0;
    String savedLocalizationString_;

    bool observing_ = false;  // the six settings redraw once the set-up is done
    bool drawing_ = false;    // the drawing's own setting changes ask for no redraw
    bool decoding_ = false;
    ObserverToken languageObserver_;
    ObserverToken markersObserver_;
};
