#include "base/platform/ui/UIAlertView.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"

BEGIN_METHODS(UIAlertView)
    METHOD("show", &UIAlertView::show)
    METHOD("setTitle:", &UIAlertView::setTitle)
    METHOD("setMessage:", &UIAlertView::setMessage)
END_METHODS

namespace {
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
    if (!isVisible()) shown().push_back(Ref<UIAlertView>(this));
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
    if (d) d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

void UIAlertView::describeForDump(std::string& out) const {
    if (!title_.isNil()) out += format(" title=\"%@\"", title_).str();
}
