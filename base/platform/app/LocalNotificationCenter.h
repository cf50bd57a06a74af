#pragma once
// The application's scheduled local notifications, kept in "LocalNotifications.archive" in
// the user data folder so they outlive the process. While the application runs, a due
// one is shown through the desktop's notification service (when there is a desktop) and
// leaves the list. Main thread only.

#include <functional>

#include "base/platform/app/LocalNotification.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Singleton.h"

class LocalNotificationCenter : public Object {
    DECLARE_CLASS(LocalNotificationCenter, Object)
    DECLARE_SINGLETON(LocalNotificationCenter)
public:
    using Presenter = std::function<void(const LocalNotification&)>;

    // A copy of the list, in the order of scheduling.
    Ref<Array> scheduledLocalNotifications();
    // Keeps a copy of the notification; nil is ignored.
    void scheduleLocalNotification(const Ref<LocalNotification>& notification);
    void cancelAllLocalNotifications();
    // Shows every notification due by the current clock and drops it; answers how many.
    size_t presentDueNotifications();
    // Where due notifications go; nil restores the desktop service.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    static String archivePath();

private:
    LocalNotificationCenter() = default;
    void load();
    void save();
    void present(const LocalNotification& notification);

    Ref<Array> scheduled_;  // mutable; nil until loaded
    Presenter presenter_;
};
