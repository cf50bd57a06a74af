#include "vannic/framework/LocalNotifications/LocalNotificationConfig.h"

DEFINE_CLASS(LocalNotificationConfig)
