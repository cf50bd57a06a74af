#pragma once
// Observing notifications with an operation named by its selector text.

#include <string_view>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/NotificationCenter.h"

// A notification as an object, the argument that a one-argument observing operation
// receives ("refresh:" declared as void refresh(NotificationObject* note)).
class NotificationObject : public Object {
    DECLARE_CLASS(NotificationObject, Object)
public:
    explicit NotificationObject(const Notification& notification) : notification_(notification) {}
    const Notification& notification() const { return notification_; }

private:
    Notification notification_;
};

// Registers the observer (held weakly) for notifications of that name from any sender;
// each one calls the observer's operation of that selector text, with the notification
// when the operation takes an argument. NotificationCenter::removeObserver(observer, name)
// undoes it.
void addObserver(NotificationCenter& center, Object* observer, std::string_view selector, const String& name);
