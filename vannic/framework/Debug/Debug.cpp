#include "vannic/framework/Debug/Debug.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Debug/DebugFunctions.h"
#include "vannic/framework/Debug/JsonCacheSamples.h"

void registerDebugClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<TestObject>();
    models.registerClass<TestCacheObject>();
    registerClass<DebugFunctions>();
}
