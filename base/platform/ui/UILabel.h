#pragma once
// A label: text with a font, colours, alignment, line breaks, a line count, shrinking to
// fit, a shadow and a highlighted colour. Labels take no touches unless told.

#include "base/platform/ui/UIView.h"

class UIColor;
class UIFont;

class UILabel : public UIView {
    DECLARE_CLASS(UILabel, UIView)
public:
    // Text alignments and line-break modes, as the platform numbers them.
    enum : long { AlignmentLeft = 0, AlignmentCenter = 1, AlignmentRight = 2, AlignmentJustified = 3, AlignmentNatural = 4 };
    enum : long {
        LineBreakByWordWrapping = 0,
        LineBreakByCharWrapping,
        LineBreakByClipping,
        LineBreakByTruncatingHead,
        LineBreakByTruncatingTail,
        LineBreakByTruncatingMiddle,
    };
    // Where shrunk text sits: on the full-size text's baseline, centred, or at its top.
    enum : long { BaselineAdjustmentAlignBaselines = 0, BaselineAdjustmentAlignCenters = 1, BaselineAdjustmentNone = 2 };

    UILabel();
    explicit UILabel(const Rect& frame);
    ~UILabel() override;

    const String& text() const { return text_; }
    virtual void setText(const String& text);
    const Ref<UIFont>& font() const { return font_; }
    // nil restores the system font of 17 points.
    virtual void setFont(const Ref<UIFont>& font);
    const Ref<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const Ref<UIColor>& color);
    const Ref<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const Ref<UIColor>& color);
    long textAlignment() const { return textAlignment_; }
    void setTextAlignment(long alignment);
    long lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(long mode);
    // 0: as many lines as the text needs.
    long numberOfLines() const { return numberOfLines_; }
    virtual void setNumberOfLines(long lines);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    virtual void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return minimumFontSize_; }
    virtual void setMinimumFontSize(double size);
    long baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(long adjustment);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    const Ref<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Ref<UIColor>& color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const Size& offset);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // Draws the text centred vertically in the bounds, within the line count, shrunk to
    // fit when asked, in the current colour (filled or stroked, by the context's text
    // drawing mode), with the shadow.
    void drawRect(const Rect& rect) override;
    virtual void drawTextInRect(const Rect& rect);
    // Whether drawing the text in the rect cuts it short with an ellipsis (a truncating
    // line-break mode, and more text than the width and the line count hold).
    bool truncatesInRect(const Rect& rect) const;

    // The text's size in whole points: one line, or wrapped in the given width (any
    // width when it is 0) within the line count.
    Size sizeThatFits(const Size& size) const override;

    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    void setUp();
    // The font the text draws in (nil: nothing to draw), where its lines go, and how they break.
    struct Drawn {
        Ref<UIFont> font;
        Rect area;
        long mode = LineBreakByClipping;
    };
    Drawn drawnIn(const Rect& rect) const;
    String text_;
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    Ref<UIColor> highlightedTextColor_;
    Ref<UIColor> shadowColor_;
    Size shadowOffset_{0, -1};
    long textAlignment_ = AlignmentLeft;
    long lineBreakMode_ = LineBreakByTruncatingTail;
    long numberOfLines_ = 1;
    double minimumFontSize_ = 0;
    double minimumScaleFactor_ = 0;
    long baselineAdjustment_ = BaselineAdjustmentAlignBaselines;
    bool adjustsFontSizeToFitWidth_ = false;
    bool highlighted_ = false;
    bool enabled_ = true;
};
