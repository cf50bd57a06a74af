#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"

#include <cstdlib>

#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/LocalNotifications/LocalNotificationCategory.h"
#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

using namespace LocalNotificationCategory;

namespace {
constexpr const char* kQueueKey = "localNotifications";
constexpr const char* kServerTimeKey = "localNotificationServerTime";

Ref<Dictionary> storedServerTimes() {
    Ref<Dictionary> stored = UserDefaults::standardUserDefaults()->dictionaryForKey(kServerTimeKey);
    return stored ? stored->mutableCopy() : Dictionary::mutableDictionary();
}

void storeServerTimes(const Ref<Dictionary>& times) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setObject(Value(times), kServerTimeKey);
    defaults->synchronize();
}

bool trackingOn() { return GameContextBase::instance().appConstantForKey("localNotificationTracking").boolValue(); }

// A text, or nil for anything else.
String textOf(const Value& v) { return v.isString() ? v.string() : String(); }
}  // namespace

DEFINE_CLASS(LocalNotificationManager)

LocalNotificationManager::LocalNotificationManager() : queued_(Dictionary::mutableDictionary()) { initializeFromUserDefaults(); }

LocalNotificationSchedulerProtocol* LocalNotificationManager::localNotificationScheduler() const {
    Ref<Object> registered = ClassFactory::instance().objectWithName("LocalNotificationSchedulerProtocol");
    return dynamic_cast<LocalNotificationSchedulerProtocol*>(registered.get());
}

void LocalNotificationManager::initializeFromUserDefaults() {
    Ref<Dictionary> stored = UserDefaults::standardUserDefaults()->dictionaryForKey(kQueueKey);
    if (!stored) return;
    for (const auto& entry : *stored) {
        const Ref<Data> data = entry.value.as<Data>();
        const Ref<LocalNotification> n =
            data ? KeyedUnarchiver::unarchiveObjectWithData(data.get(), {"LocalNotification"}).as<LocalNotification>() : nullptr;
        if (!n || !entry.key.isString()) {
            LOG_DIAG("LocalNotificationManager: queued entry %@ is no notification; dropped", entry.key);
            continue;
        }
        queued_->setObject(Value(n), entry.key);
    }
}

void LocalNotificationManager::syncWithUserDefaults() {
    Ref<Dictionary> archived = Dictionary::mutableDictionary();
    for (const auto& entry : *queued_) {
        Ref<Data> data = KeyedArchiver::archivedDataWithRootObject(entry.value);
        if (data) archived->setObject(Value(data), entry.key);
        else LOG_DIAG("LocalNotificationManager: %@ could not be archived; not kept", entry.key);
    }
    UserDefaults::standardUserDefaults()->setObject(Value(archived), kQueueKey);
}

bool LocalNotificationManager::addLocalNotification(const Ref<LocalNotification>& notification, const String& name) {
    if (!notification || name.isEmpty()) return false;
    queued_->setObject(Value(notification), Value(name));
    syncWithUserDefaults();
    return true;
}

bool LocalNotificationManager::addLocalNotification(const Ref<LocalNotification>& notification, const String& name,
                                                    bool shouldSync) {
    if (shouldSync) return addLocalNotification(notification, name);
    if (!notification || !isSchedulable(*notification)) return false;
    schedule(notification);
    return true;
}

void LocalNotificationManager::removeLocalNotificationWithName(const String& name) {
    bool found = false;
    queued_->objectForKey(Value(name), &found);
    if (!found) return;
    queued_->removeObjectForKey(Value(name));
    syncWithUserDefaults();
}

bool LocalNotificationManager::scheduleNotificationWithInterval(float seconds, const String& alertBody, const String& alertAction,
                                                                const String& sound, int32_t badgeNumber, const String& name) {
    if (seconds == 0 || alertBody.isNil()) return false;
    addLocalNotification(
        localNotificationWithTimeInterval(static_cast<int32_t>(seconds), alertBody, alertAction, sound, badgeNumber, nullptr),
        name);
    return true;
}

bool LocalNotificationManager::isValidNotification(const Ref<LocalNotification>& notification) const {
    return notification && !isExpired(*notification) && isSchedulable(*notification);
}

Ref<Array> LocalNotificationManager::listAllQueuedNotifications() const {
    Ref<Array> out = Array::mutableArray();
    for (const auto& entry : *queued_) out->addObject(entry.value);
    return out;
}

Ref<Array> LocalNotificationManager::listAllValidLocalNotifications() const {
    Ref<Array> out = Array::mutableArray();
    for (const auto& entry : *queued_)
        if (isValidNotification(entry.value.as<LocalNotification>())) out->addObject(entry.value);
    return out;
}

void LocalNotificationManager::schedule(const Ref<LocalNotification>& notification) {
    LocalNotificationCenter::instance().scheduleLocalNotification(notification);
}

void LocalNotificationManager::scheduleAllLocalNotifications() {
    Ref<Dictionary> kept = Dictionary::mutableDictionary();
    for (const auto& entry : *queued_)
        if (!isExpired(*entry.value.ptr<LocalNotification>())) kept->setObject(entry.value, entry.key);
    queued_ = kept;
    Ref<Dictionary> serverTimes = storedServerTimes();
    for (const auto& entry : *queued_) {
        Ref<LocalNotification> n = entry.value.as<LocalNotification>();
        if (!isSchedulable(*n)) continue;
        schedule(n);
        saveServerFireDate(*serverTimes, *n);
    }
    storeServerTimes(serverTimes);
    scheduleLapsedLocalNotifications();
    syncWithUserDefaults();
    sendScheduledLocalNotificationTrackingChangeEvent();
}

void LocalNotificationManager::saveServerFireDate(Dictionary& serverTimes, const LocalNotification& notification) {
    const double ahead = notification.fireDate() - Clock::current()->now();
    const long long moment =
        static_cast<long long>(ahead + GameContextBase::instance().now() - kAbsoluteTimeIntervalSince1970);
    serverTimes.setObject(Value(format("%d", static_cast<int32_t>(moment))), Value(trackingName(notification)));
}

Value LocalNotificationManager::valueFromNotificationDictionary(const Dictionary& dictionary, const Value& key,
                                                                const Value& defaultValue) {
    bool found = false;
    const Value value = dictionary.objectForKey(key, &found);
    if (!found || value.isNil()) return defaultValue;
    if (const Array* list = value.ptr<Array>(); list && list->count() > 0)
        return (*list)[static_cast<size_t>(std::rand()) % list->count()];
    if (const Dictionary* choices = value.ptr<Dictionary>(); choices && choices->count() > 0) {
        size_t pick = static_cast<size_t>(std::rand()) % choices->count();
        for (const auto& entry : *choices)
            if (pick-- == 0) return entry.value;
    }
    return value;
}

void LocalNotificationManager::scheduleLapsedLocalNotifications() {
    scheduleLapsedLocalNotifications(GameContextBase::instance().lapsedLocalNotifications());
}

void LocalNotificationManager::scheduleLapsedLocalNotifications(const Ref<Dictionary>& lapsed) {
    Ref<Dictionary> serverTimes = storedServerTimes();
    if (lapsed) {
        for (const auto& entry : *lapsed) {
            // Keys are decimal seconds; anything else (or a value of none) is no notification.
            const String keyText = entry.key.stringValue();
            char* end = nullptr;
            const long long parsed = keyText.isEmpty() ? 0 : std::strtoll(keyText.c_str(), &end, 10);
            if (!end || *end != '\0' || parsed <= 0 || parsed > INT32_MAX || entry.value.isNilOrNull()) continue;
            const auto seconds = static_cast<int32_t>(parsed);

            Value body;
            String action, sound;
            int32_t badge = 1;
            Ref<Dictionary> userInfo;
            const Dictionary* detail = entry.value.ptr<Dictionary>();
            bool hasBody = false;
            if (detail) detail->objectForKey(Value("body"), &hasBody);
            if (detail && hasBody) {
                body = valueFromNotificationDictionary(*detail, Value("body"), Value());
                action = textOf(detail->objectForKey(Value("action")));
                sound = textOf(detail->objectForKey(Value("sound")));
                const Value badgeValue = detail->objectForKey(Value("badgeNumber"));
                badge = badgeValue.isString() ? badgeValue.intValue() : 1;
                userInfo = detail->objectForKey(Value("userInfo")).as<Dictionary>();
            } else {
                body = valueFromNotificationDictionary(*lapsed, entry.key, Value());
            }
            if (!body.isString() || body.string().isEmpty()) continue;

            Ref<Dictionary> info = userInfo ? userInfo->mutableCopy() : Dictionary::mutableDictionary();
            info->setObject(Value(format("lapsed%d", seconds / 3600)), Value("name"));
            Ref<LocalNotification> n =
                localNotificationWithTimeInterval(seconds, body.string(), action, sound, badge < 1 ? 1 : badge, info);
            if (!isSchedulable(*n)) continue;
            schedule(n);
            saveServerFireDate(*serverTimes, *n);
        }
    }
    storeServerTimes(serverTimes);
}

void LocalNotificationManager::cancelAllLocalNotifications() {
    checkToSendLocalNotificationTrackingChangeEvent();
    LocalNotificationCenter::instance().cancelAllLocalNotifications();
    queued_ = Dictionary::mutableDictionary();
    syncWithUserDefaults();
}

void LocalNotificationManager::checkToSendLocalNotificationTrackingChangeEvent() {
    canceled_ = LocalNotificationCenter::instance().scheduledLocalNotifications();
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    if (delegate && delegate->hasLoadedBefore()) sendCanceledLocalNotificationTrackingChangeEvent();
}

void LocalNotificationManager::sendCanceledLocalNotificationTrackingChangeEvent() {
    if (trackingOn() && canceled_ && canceled_->count() > 0) {
        GameContextBase& context = GameContextBase::instance();
        Ref<CanceledLocalNotificationChangeEvent> event = make<CanceledLocalNotificationChangeEvent>();
        event->notifications = canceled_;
        event->time = context.now();
        context.addChangeEvent(*event);
    }
    canceled_ = nullptr;
}

void LocalNotificationManager::sendScheduledLocalNotificationTrackingChangeEvent() {
    if (!trackingOn()) return;
    Ref<Array> scheduled = LocalNotificationCenter::instance().scheduledLocalNotifications();
    if (scheduled->count() == 0) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<ScheduledLocalNotificationChangeEvent> event = make<ScheduledLocalNotificationChangeEvent>();
    event->notifications = scheduled;
    event->time = context.now();
    context.addChangeEvent(*event);
}

void registerLocalNotificationClasses() {
    registerClass<LocalNotification>();
    registerClass<LocalNotificationConfig>();
    registerClass<LocalNotificationScheduler>();
}
