#pragma once
// Gathers the providers' candidate notifications when the application resigns active,
// keeps one per hour of fire time and hands the winners to the manager. Main thread only.

#include <vector>

#include "vannic/framework/LocalNotifications/LocalNotificationProtocols.h"

class LocalNotificationScheduler : public Object, public LocalNotificationSchedulerProtocol {
    DECLARE_CLASS(LocalNotificationScheduler, Object)
public:
    void registerNotificationProvider(const Ref<Object>& provider) override;
    void scheduleLocalNotifications() override;

    // The hour of the fire time in seconds, truncated toward zero: 0-3599 and -3599..-1 give "0".
    static String getIntervalKey(int32_t seconds);
    static Ref<LocalNotificationConfig> selectLocalNotificationConfig(const Ref<LocalNotificationConfig>& held,
                                                                      const Ref<LocalNotificationConfig>& added);
    // One winner per hour key, in the order of the hours.
    std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() const;

    // In the order of registration, without duplicates.
    const std::vector<Ref<Object>>& notificationProviders() const { return providers_; }
    void setNotificationProviders(std::vector<Ref<Object>> providers) { providers_ = std::move(providers); }

private:
    std::vector<Ref<Object>> providers_;
};
