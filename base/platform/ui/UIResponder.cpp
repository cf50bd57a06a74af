#include "base/platform/ui/UIResponder.h"

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIWindow.h"

BEGIN_METHODS(UIResponder)
    METHOD("becomeFirstResponder", &UIResponder::becomeFirstResponder)
    METHOD("resignFirstResponder", &UIResponder::resignFirstResponder)
END_METHODS

void UIResponder::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesCancelled(touches, event);
}

bool UIResponder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    UIWindow* window = responderWindow();
    return window && window->setFirstResponder(this);
}

bool UIResponder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    responderWindow()->forceResign(this);
    return true;
}

bool UIResponder::isFirstResponder() const {
    UIWindow* window = responderWindow();
    return window && window->firstResponder().get() == this;
}

void UIResponder::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** %s: Undefined user defined runtime attribute '%.*s' | %@", className(), static_cast<int>(key.size()),
             key.data(), value);
}
