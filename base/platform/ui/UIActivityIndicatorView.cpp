#include "base/platform/ui/UIActivityIndicatorView.h"

BEGIN_METHODS(UIActivityIndicatorView)
    METHOD("startAnimating", &UIActivityIndicatorView::startAnimating)
    METHOD("stopAnimating", &UIActivityIndicatorView::stopAnimating)
    METHOD("setHidesWhenStopped:", &UIActivityIndicatorView::setHidesWhenStopped)
END_METHODS

UIActivityIndicatorView::UIActivityIndicatorView(long style) : style_(style) {
    const double side = style == StyleWhiteLarge ? 37 : 20;
    setFrame(makeRect(0, 0, side, side));
    setUserInteractionEnabled(false);
    setHidden(true);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (hides && !animating_) setHidden(true);
}

bool UIActivityIndicatorView::initWithCoder(NibDecoder& coder) {
    if (coder.containsValueForKey("style")) style_ = static_cast<long>(coder.decodeInteger("style"));
    if (!UIView::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("hidesWhenStopped")) setHidesWhenStopped(coder.decodeBool("hidesWhenStopped"));
    if (coder.decodeBool("animating")) startAnimating();
    return true;
}

void UIActivityIndicatorView::describeForDump(std::string& out) const {
    if (animating_) out += " animating";
}
