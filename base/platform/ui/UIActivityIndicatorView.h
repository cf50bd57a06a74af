#pragma once
// An activity indicator: twelve spokes round its middle, fading from the top one on, white
// (grey in the grey style). Hidden while stopped when hidesWhenStopped (the default).

#include "base/platform/ui/UIView.h"

class UIActivityIndicatorView : public UIView {
    DECLARE_CLASS(UIActivityIndicatorView, UIView)
public:
    enum : long { StyleWhiteLarge = 0, StyleWhite = 1, StyleGray = 2 };

    UIActivityIndicatorView() : UIActivityIndicatorView(StyleWhite) {}
    // initWithActivityIndicatorStyle: 37 points square when large, else 20.
    explicit UIActivityIndicatorView(long style);

    long activityIndicatorViewStyle() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void drawRect(const Rect& rect) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    long style_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};
