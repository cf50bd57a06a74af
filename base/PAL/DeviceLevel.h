#pragma once
// The server's view of this device's performance level, sent inside the app constants.

#include "base/PAL/ModelObject.h"

// The performance monitor belongs to the logging library, which builds on this one: the
// field holds it as a model object and names its class, "PerformanceMonitor", so the
// JSON parser makes the right object; by key it takes only objects of that class.
struct PerformanceMonitorRef : Ref<ModelObject> {
    using Ref<ModelObject>::Ref;
    PerformanceMonitorRef() = default;
    PerformanceMonitorRef(const Ref<ModelObject>& r) : Ref<ModelObject>(r) {}
};

template <>
struct FieldTraits<PerformanceMonitorRef> {
    static constexpr uint32_t kind = FieldKind::Object;
    static std::string encoding() { return objectEncoding("PerformanceMonitor"); }
    static PerformanceMonitorRef fromValue(const Value& v, bool& accepted);
    static Value toValue(const Ref<ModelObject>& r) { return Value(r); }
};

#define DEVICE_LEVEL_FIELDS(F)                       \
    F(int32_t, monitorLevel, setMonitorLevel)        \
    F(int32_t, suggestedLevel, setSuggestedLevel)    \
    F(PerformanceMonitorRef, perfMonitor, setPerfMonitor)

class DeviceLevel : public ModelObject {
    DECLARE_MODEL(DeviceLevel, ModelObject, DEVICE_LEVEL_FIELDS)
    // monitorLevel when the monitor says this device was picked for monitoring,
    // suggestedLevel otherwise (a missing monitor included).
    int level() const;
};
