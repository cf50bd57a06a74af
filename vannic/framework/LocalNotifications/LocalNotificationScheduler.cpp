#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"

#include <algorithm>
#include <map>

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/LocalNotifications/LocalNotificationCategory.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"

DEFINE_CLASS(LocalNotificationScheduler)

namespace {
int32_t intervalKeyValue(int32_t seconds) { return seconds / 3600 * 3600; }  // C++ division truncates toward zero
}  // namespace

void LocalNotificationScheduler::registerNotificationProvider(const Ref<Object>& provider) {
    if (!dynamic_cast<LocalNotificationProviderProtocol*>(provider.get())) {
        LOG_DIAG("LocalNotificationScheduler: %@ is no notification provider; not registered", Value(provider));
        return;
    }
    if (std::find(providers_.begin(), providers_.end(), provider) == providers_.end()) providers_.push_back(provider);
}

String LocalNotificationScheduler::getIntervalKey(int32_t seconds) { return format("%d", intervalKeyValue(seconds)); }

Ref<LocalNotificationConfig> LocalNotificationScheduler::selectLocalNotificationConfig(const Ref<LocalNotificationConfig>& held,
                                                                                      const Ref<LocalNotificationConfig>& added) {
    if (held->priority != added->priority) return held->priority < added->priority ? held : added;
    if (!held->provider) return held;
    Ref<LocalNotificationConfig> chosen = held->provider->selectLocalNotificationConfigOnSamePriority(held, added);
    return chosen ? chosen : held;
}

std::vector<Ref<LocalNotificationConfig>> LocalNotificationScheduler::generateNotificationConfig() const {
    // Keyed by the hour's value, which is what the key text spells.
    std::map<int32_t, Ref<LocalNotificationConfig>> winners;
    for (const Ref<Object>& object : providers_) {
        auto* provider = dynamic_cast<LocalNotificationProviderProtocol*>(object.get());
        for (Ref<LocalNotificationConfig>& config : provider->generateNotificationConfig()) {
            if (!config) continue;
            auto [slot, inserted] = winners.try_emplace(intervalKeyValue(config->timeInSeconds), config);
            if (!inserted) slot->second = selectLocalNotificationConfig(slot->second, config);
        }
    }
    std::vector<Ref<LocalNotificationConfig>> out;
    out.reserve(winners.size());
    for (auto& entry : winners) out.push_back(std::move(entry.second));
    return out;
}

void LocalNotificationScheduler::scheduleLocalNotifications() {
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    for (const Ref<LocalNotificationConfig>& config : generateNotificationConfig()) {
        Ref<LocalNotification> notification = LocalNotificationCategory::localNotificationWithTimeInterval(
            config->timeInSeconds, config->alertBody, config->alertAction, config->sound, config->badgeNumber, config->userInfo);
        manager.addLocalNotification(notification, config->name, config->shouldSync);
    }
    manager.scheduleAllLocalNotifications();
}
