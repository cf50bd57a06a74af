#include "vannic/framework/Logging/Logging.h"

#include "vannic/framework/Logging/StageEventLogManager.h"

void registerLoggingClasses() {
    registerClass<VannicLogManager>();
    registerClass<StageEventLogManager>();
}
