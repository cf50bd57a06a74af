#pragma once
// The one place that schedules local notifications with the platform. Keeps a named
// queue that survives restarts in the user defaults ("localNotifications"), schedules it
// with the server's lapsed notifications, records each one's fire moment by the server
// clock ("localNotificationServerTime") and reports what it scheduled or saw cancelled
// when the server asks for tracking. Main thread only.

#include "base/platform/app/LocalNotification.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/LocalNotifications/LocalNotificationProtocols.h"

class LocalNotificationManager : public Object {
    DECLARE_CLASS(LocalNotificationManager, Object)
    DECLARE_SINGLETON(LocalNotificationManager)
public:
    // The object registered with the class factory as "LocalNotificationSchedulerProtocol".
    LocalNotificationSchedulerProtocol* localNotificationScheduler() const;

    // name -> notification, in the order of adding.
    const Ref<Dictionary>& queuedNotifications() const { return queued_; }
    const Ref<Array>& canceledLocalNotifications() const { return canceled_; }

    void initializeFromUserDefaults();
    void syncWithUserDefaults();
    bool addLocalNotification(const Ref<LocalNotification>& notification, const String& name);
    // shouldSync YES: into the queue; NO: scheduled at once when schedulable, else NO.
    bool addLocalNotification(const Ref<LocalNotification>& notification, const String& name, bool shouldSync);
    void removeLocalNotificationWithName(const String& name);
    bool scheduleNotificationWithInterval(float seconds, const String& alertBody, const String& alertAction, const String& sound,
                                          int32_t badgeNumber, const String& name);
    bool isValidNotification(const Ref<LocalNotification>& notification) const;
    Ref<Array> listAllQueuedNotifications() const;
    Ref<Array> listAllValidLocalNotifications() const;

    void scheduleAllLocalNotifications();
    void scheduleLapsedLocalNotifications();
    void scheduleLapsedLocalNotifications(const Ref<Dictionary>& lapsed);
    static void saveServerFireDate(Dictionary& serverTimes, const LocalNotification& notification);
    // An array or dictionary with entries gives one of them at random.
    static Value valueFromNotificationDictionary(const Dictionary& dictionary, const Value& key, const Value& defaultValue);

    void cancelAllLocalNotifications();
    void checkToSendLocalNotificationTrackingChangeEvent();
    void onLoginCallFinishedNotification() { sendCanceledLocalNotificationTrackingChangeEvent(); }
    void sendCanceledLocalNotificationTrackingChangeEvent();
    void sendScheduledLocalNotificationTrackingChangeEvent();

private:
    LocalNotificationManager();
    static void schedule(const Ref<LocalNotification>& notification);

    Ref<Dictionary> queued_;  // mutable
    Ref<Array> canceled_;
};

// The framework's local-notification classes, for the class registry.
void registerLocalNotificationClasses();
