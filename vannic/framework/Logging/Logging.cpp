#include "vannic/framework/Logging/Logging.h"

#include "vannic/framework/Logging/PerformanceMonitor.h"
#include "vannic/framework/Logging/StageEventLogManager.h"

void registerLoggingClasses() {
    // The device level holds its monitor by this class name.
    registerClass<PerformanceMonitor>();
    ModelObjectManager::instance().registerClass<PerformanceMonitor>();
    registerClass<VannicLogManager>();
    registerClass<StageEventLogManager>();
}
