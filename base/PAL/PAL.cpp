#include "base/PAL/PAL.h"

#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/DeviceLevel.h"
#include "base/PAL/JsonContainers.h"
#include "base/PAL/LevelScheduleMap.h"
#include "base/PAL/ModelObject.h"
#include "base/PAL/Vertex.h"
#include "base/PAL/VertexModel.h"

#include "base/platform/foundation/ClassInfo.h"

void registerPALClasses() {
    registerClass<VertexObj>();
    registerClass<MemInfo>();
    registerClass<LevelScheduleMap>();
    registerClass<DeviceLevel>();
    registerClass<ConfigManager>();
    ModelObjectManager::instance().registerClass<CreatureGameConstants>();
    ModelObjectManager::instance().registerClass<AppConstants>();
    registerClass<ModelObject>();
    registerClass<JsonSourceString>();
    registerClass<JsonCachedArray>();
    registerClass<JsonCachedMap>();
    ModelObjectManager::instance().registerClass<VertexModel>();
}
