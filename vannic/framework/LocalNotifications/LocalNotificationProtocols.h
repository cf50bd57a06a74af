#pragma once
// The contract between the features that leave notifications behind (providers) and the
// one scheduler, registered with the class factory as "LocalNotificationSchedulerProtocol".

#include <vector>

#include "vannic/framework/LocalNotifications/LocalNotificationConfig.h"

class LocalNotificationProviderProtocol {
public:
    // Each config carries this provider as its provider; may be empty.
    virtual std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() = 0;
    // Given two configs of equal priority, answers one of them.
    virtual Ref<LocalNotificationConfig> selectLocalNotificationConfigOnSamePriority(const Ref<LocalNotificationConfig>& held,
                                                                                     const Ref<LocalNotificationConfig>& added) = 0;

protected:
    ~LocalNotificationProviderProtocol() = default;
};

class LocalNotificationSchedulerProtocol {
public:
    virtual void scheduleLocalNotifications() = 0;
    // The object must also be a LocalNotificationProviderProtocol; anything else is refused.
    virtual void registerNotificationProvider(const Ref<Object>& provider) = 0;

protected:
    ~LocalNotificationSchedulerProtocol() = default;
};
