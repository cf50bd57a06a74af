#include "base/platform/ui/UIAlertView.h"

#include <algorithm>

#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UIWindow.h"

BEGIN_METHODS(UIAlertView)
    METHOD("show", &UIAlertView::show)
    METHOD("setTitle:", &UIAlertView::setTitle)
    METHOD("setMessage:", &UIAlertView::setMessage)
END_METHODS

namespace {
constexpr double kAlertWidth = 284, kAlertMargin = 20;

std::vector<Ref<UIAlertView>>& shown() {
    static std::vector<Ref<UIAlertView>> alerts;
    return alerts;
}
}  // namespace

UIAlertView::UIAlertView(const String& title, const String& message, Object* delegate, const String& cancelButtonTitle,
                         const std::vector<String>& otherButtonTitles)
    : title_(title), message_(message), delegate_(delegate) {
    if (!cancelButtonTitle.isNil()) cancelButtonIndex_ = addButtonWithTitle(cancelButtonTitle);
    for (const String& t : otherButtonTitles) addButtonWithTitle(t);
}

long UIAlertView::addButtonWithTitle(const String& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

String UIAlertView::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<size_t>(index)] : String();
}

void UIAlertView::show() {
    if (isVisible()) return;
    shown().push_back(Ref<UIAlertView>(this));
    LOG_DIAG("alert: \"%s\" shown", title_.str().c_str());
    UIWindow* window = UIWindow::keyWindow();
    if (!window) return;
    const Rect area = window->bounds();
    backdrop_ = make<UIView>(area);
    backdrop_->setBackgroundColor(UIColor::colorWithWhite(0, 0.3f));
    backdrop_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    window->addSubview(backdrop_.get());
    const double width = std::min(kAlertWidth, std::max(0.0, area.size.width - 2 * kAlertMargin));
    const Size size = sizeForWidth(width);
    setFrame(makeRect(0, 0, size.width, size.height));
    setCenter({area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
    setAutoresizingMask(FlexibleLeftMargin | FlexibleRightMargin | FlexibleTopMargin | FlexibleBottomMargin);
    window->addSubview(this);
}

bool UIAlertView::isVisible() const {
    return std::any_of(shown().begin(), shown().end(), [&](const Ref<UIAlertView>& a) { return a.get() == this; });
}

std::vector<Ref<UIAlertView>> UIAlertView::visibleAlerts() { return shown(); }

void UIAlertView::clickButtonAtIndex(long buttonIndex) {
    if (buttonIndex >= 0 && buttonIndex < numberOfButtons()) close(buttonIndex, true);
}

void UIAlertView::dismissWithClickedButtonIndex(long buttonIndex, bool animated) { close(buttonIndex, false); }

void UIAlertView::close(long buttonIndex, bool clicked) {
    if (!isVisible()) return;
    Ref<UIAlertView> keep(this);
    Ref<Object> holder = delegate_.lock();
    auto* d = dynamic_cast<UIAlertViewDelegate*>(holder.get());
    if (d && clicked) d->alertViewClickedButtonAtIndex(*this, buttonIndex);
    if (d) d->alertViewWillDismissWithButtonIndex(*this, buttonIndex);
    std::erase_if(shown(), [&](const Ref<UIAlertView>& a) { return a.get() == this; });
    if (backdrop_) {
        backdrop_->removeFromSuperview();
        backdrop_ = nullptr;
        removeFromSuperview();
    }
    LOG_DIAG("alert: \"%s\" closed", title_.str().c_str());
    if (d) d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

void UIAlertView::describeForDump(std::string& out) const {
    if (!title_.isNil()) out += format(" title=\"%@\"", title_).str();
}

long UIAlertView::buttonIndexAtPoint(const Point& point) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (rectContainsPoint(buttonRect(i), point)) return static_cast<long>(i);
    return -1;
}

// A touch on the panel goes no further; one that lifts on a button presses it.
void UIAlertView::touchesBegan(const TouchSet&, UIEvent*) {}

void UIAlertView::touchesEnded(const TouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    const long index = buttonIndexAtPoint(touches.front()->locationInView(this));
    if (index >= 0) clickButtonAtIndex(index);
}
