#include "base/PAL/DeviceLevel.h"

DEFINE_CLASS(DeviceLevel)

PerformanceMonitorRef FieldTraits<PerformanceMonitorRef>::fromValue(const Value& v, bool& accepted) {
    ModelObject* object = v.ptr<ModelObject>();
    if (object && object->isKindOfClassNamed("PerformanceMonitor")) {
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
