#include "base/PAL/DeviceLevel.h"

DEFINE_CLASS(DeviceLevel)

PerformanceMonitorRef FieldTraits<PerformanceMonitorRef>::fromValue(const Value& v, bool& accepted) {
    const ClassInfo* monitorClass = ClassRegistry::classNamed("PerformanceMonitor");
    ModelObject* object = v.ptr<ModelObject>();
    if (object && monitorClass && object->isKindOfClass(*monitorClass)) {
        accepted = true;
        return PerformanceMonitorRef(Ref<ModelObject>(object));
    }
    accepted = v.isNilOrNull();
    return PerformanceMonitorRef();
}

int DeviceLevel::level() const {
    const Ref<ModelObject> monitor = perfMonitor();
    if (monitor && valueForKey(*monitor, "isUserSelected").boolValue()) return monitorLevel();
    return suggestedLevel();
}
