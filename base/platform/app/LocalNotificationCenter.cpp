#include "base/platform/app/LocalNotificationCenter.h"

#include <cstdlib>

#include <libnotify/notify.h>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

namespace {
constexpr size_t kMaxArchiveBytes = 1 << 20;

bool hasDesktop() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void showOnDesktop(const LocalNotification& n) {
    if (!hasDesktop()) {
        LOG_DIAG("local notification due without a desktop: %@", Value(n.alertBody()));
        return;
    }
    if (!notify_is_initted() && !notify_init("Lumora")) return;
    NotifyNotification* shown = notify_notification_new(n.alertAction().isEmpty() ? "Lumora" : n.alertAction().c_str(),
                                                         n.alertBody().c_str(), nullptr);
    if (!n.soundName().isEmpty()) notify_notification_set_hint_string(shown, "sound-name", "message-new-instant");
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        LOG_DIAG("local notification not shown: %s", error ? error->message : "unknown error");
        if (error) g_error_free(error);
    }
    g_object_unref(G_OBJECT(shown));
}
}  // namespace

DEFINE_CLASS(LocalNotificationCenter)

String LocalNotificationCenter::archivePath() { return Files::join(Files::userDataDirectory().view(), "LocalNotifications.archive"); }

void LocalNotificationCenter::load() {
    if (scheduled_) return;
    scheduled_ = Array::mutableArray();
    const Value stored = KeyedUnarchiver::unarchiveObjectWithFile(archivePath().view(), {"LocalNotification"}, kMaxArchiveBytes);
    const Ref<Array> list = stored.as<Array>();
    if (!stored.isNil() && !list) LOG_DIAG("local notifications: %s holds no list; started empty", archivePath().c_str());
    if (!list) return;
    for (const Value& entry : *list) {
        if (entry.ptr<LocalNotification>()) scheduled_->addObject(entry);
    }
}

void LocalNotificationCenter::save() {
    if (!KeyedArchiver::archiveRootObjectToFile(Value(scheduled_), archivePath().view()))
        LOG_DIAG("local notifications: could not write %s", archivePath().c_str());
}

Ref<Array> LocalNotificationCenter::scheduledLocalNotifications() {
    load();
    return scheduled_->copy();
}

void LocalNotificationCenter::scheduleLocalNotification(const Ref<LocalNotification>& notification) {
    if (!notification) return;
    load();
    // The platform keeps its own copy: later changes to the caller's object do not reach it.
    Ref<LocalNotification> kept = make<LocalNotification>();
    for (const char* key : {"fireDate", "timeZone", "alertBody", "alertAction", "soundName", "applicationIconBadgeNumber",
                            "userInfo"})
        setValueForKey(*kept, valueForKey(*notification, key), key);
    scheduled_->addObject(Value(kept));
    save();
}

void LocalNotificationCenter::cancelAllLocalNotifications() {
    load();
    scheduled_->removeAllObjects();
    save();
}

size_t LocalNotificationCenter::presentDueNotifications() {
    load();
    const double now = Clock::current()->now();
    std::vector<Ref<LocalNotification>> due;
    Ref<Array> later = Array::mutableArray();
    for (const Value& entry : *scheduled_) {
        Ref<LocalNotification> n = entry.as<LocalNotification>();
        if (n->fireDate() <= now) due.push_back(n);
        else later->addObject(entry);
    }
    if (due.empty()) return 0;
    scheduled_ = later;
    save();
    for (const Ref<LocalNotification>& n : due) present(*n);
    return due.size();
}

void LocalNotificationCenter::present(const LocalNotification& notification) {
    if (presenter_) presenter_(notification);
    else showOnDesktop(notification);
}
