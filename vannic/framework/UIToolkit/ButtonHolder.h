#pragma once
// A holder for one state of a button: its picture or its background picture. The view
// is the button.

#include "vannic/framework/UIToolkit/ViewHolder.h"

class ButtonHolder : public ViewHolder {
    DECLARE_CLASS(ButtonHolder, ViewHolder)
public:
    unsigned long long state() const { return state_; }
    void setState(unsigned long long state) { state_ = state; }
    bool background() const { return background_; }
    void setBackground(bool background) { background_ = background; }

    // The button's (background) picture for the state; the counter advances in any case.
    void setImage(const Ref<UIImage>& image) override;
    using ViewHolder::setImage;

private:
    unsigned long long state_ = 0;
    bool background_ = false;
};
