#pragma once
// Small controls interface files place: the dialogs' slider (the game's images, a touch
// area larger than the control, a drag that starts only on the thumb), rows and columns
// that lay their subviews out when drawn (the tag is the spacing in design units), a
// button whose touch area is a circle, and a number pad that hands its keys to a delegate.
// Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UISlider.h"
#include "vannic/framework/UIToolkit/XibView.h"

class MySlider : public UISlider {
    DECLARE_CLASS(MySlider, UISlider)
public:
    using UISlider::UISlider;
    bool initWithCoder(NibDecoder& coder) override;
    // The bounds grown by 10 points left and right and 8 at the top and bottom.
    bool pointInside(const Point& point, UIEvent* event) const override;
    bool beginTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    // Whether a touch starting at x (own coordinates) is within 20 points of the thumb.
    bool startsNearThumb(double x) const;
    // The track and thumb images.
    void setGameImages();
};

// The rows and columns arrange their subviews as they draw: drawn again when one changes,
// except by their own arranging.
inline void arrangeAgain(UIView& view, bool arranging) {
    if (!arranging) view.setNeedsDisplay();
}

class HorizontalCenterView : public UIView {
    DECLARE_CLASS(HorizontalCenterView, UIView)
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override;
    void subviewsChanged() override { arrangeAgain(*this, arranging_); }

private:
    bool arranging_ = false;
};

class HorizontalStackView : public UIView {
    DECLARE_CLASS(HorizontalStackView, UIView)
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override;
    void subviewsChanged() override { arrangeAgain(*this, arranging_); }

private:
    bool arranging_ = false;
};

class HorizontalRightAlignStackView : public UIView {
    DECLARE_CLASS(HorizontalRightAlignStackView, UIView)
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override;
    void subviewsChanged() override { arrangeAgain(*this, arranging_); }

private:
    bool arranging_ = false;
};

class VerticalStackView : public UIView {
    DECLARE_CLASS(VerticalStackView, UIView)
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override;
    void subviewsChanged() override { arrangeAgain(*this, arranging_); }

private:
    bool arranging_ = false;
};

class VerticalCenterView : public UIView {
    DECLARE_CLASS(VerticalCenterView, UIView)
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override;
    void subviewsChanged() override { arrangeAgain(*this, arranging_); }

private:
    bool arranging_ = false;
};

// Inside strictly within the circle of half the width centred at (r, r).
class RoundButton : public UIButton {
    DECLARE_CLASS(RoundButton, UIButton)
public:
    using UIButton::UIButton;
    bool pointInside(const Point& point, UIEvent* event) const override;
};

// The delegate answers "addQ7String:", "deletePressed", "closePressed" and "submitPressed".
class NumericKeyboard : public XibView {
    DECLARE_CLASS(NumericKeyboard, XibView)
public:
    NumericKeyboard() = default;
    // The key's tag, as text.
    void numberPressed(Object* key);
    void tripleZeroPressed();
    void deletePressed();
    void closePressed();
    void submitPressed();
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }

private:
    void tell(const char* selector, std::initializer_list<Value> args = {});
    WeakRef<Object> delegate_;
};
