#pragma once
// What code needs to treat a platform view or button and a widget-framework view alike:
// enabled and hidden state, centre, layer and frame; buttons add titles per state and a
// background per state. Toolkit buttons adopt Button; PlatformButton lends it to a plain
// platform button.

#include "base/platform/ui/UIButton.h"

class CALayer;

class View {
public:
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isHidden() const = 0;
    virtual void setHidden(bool hidden) = 0;
    virtual Point center() const = 0;
    virtual void setCenter(const Point& center) = 0;
    virtual CALayer* layer() const = 0;
    virtual Rect frame() const = 0;
    virtual void setFrame(const Rect& frame) = 0;

protected:
    ~View() = default;
};

class Button : public View {
public:
    virtual void setTitle(const String& title, unsigned state) = 0;
    virtual void setTitle(const String& title) = 0;
    virtual void setBackgroundImage(const Ref<UIImage>& image, unsigned state) = 0;
    virtual unsigned state() const = 0;

protected:
    ~Button() = default;
};

// A platform button seen through Button; the title without a state goes to the normal,
// highlighted and disabled states (the selected title stays).
class PlatformButton final : public Button {
public:
    explicit PlatformButton(UIButton& button) : button_(button) {}

    bool isEnabled() const override { return button_.isEnabled(); }
    void setEnabled(bool enabled) override { button_.setEnabled(enabled); }
    bool isHidden() const override { return button_.isHidden(); }
    void setHidden(bool hidden) override { button_.setHidden(hidden); }
    Point center() const override { return button_.center(); }
    void setCenter(const Point& center) override { button_.setCenter(center); }
    CALayer* layer() const override { return button_.layer(); }
    Rect frame() const override { return button_.frame(); }
    void setFrame(const Rect& frame) override { button_.setFrame(frame); }
    void setTitle(const String& title, unsigned state) override { button_.setTitle(title, state); }
    void setTitle(const String& title) override {
        for (unsigned state : {UIControl::StateNormal, UIControl::StateHighlighted, UIControl::StateDisabled})
            button_.setTitle(title, state);
    }
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override { button_.setBackgroundImage(image, state); }
    unsigned state() const override { return button_.state(); }

private:
    UIButton& button_;
};
