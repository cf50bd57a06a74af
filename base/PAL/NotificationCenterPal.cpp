#include "base/PAL/NotificationCenterPal.h"

#include <string>

DEFINE_CLASS_NAMED(NotificationObject, "NSNotification")

void addObserver(NotificationCenter& center, Object* observer, std::string_view selector, const String& name) {
    if (observer && !respondsToSelector(observer, selector))
        Unanswered::report(Unanswered::Kind::Operation, observer->className(), selector);
    // The centre calls back only while the observer lives, so the plain pointer is safe.
    center.addObserver(
        observer,
        [observer, operation = std::string(selector)](const Notification& n) {
            performSelector(observer, operation, {Value(make<NotificationObject>(n))});
        },
        name);
}
