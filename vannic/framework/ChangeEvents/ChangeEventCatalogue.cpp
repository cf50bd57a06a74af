// The family's class list and its registration with the model-class registry.

#include "base/PAL/ModelObject.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

#define CHANGE_EVENT_SLICE(n) 1

const std::vector<const ClassInfo*>& changeEventClasses() {
    static const std::vector<const ClassInfo*> classes = {
        &ChangeEvent::staticClassInfo(),
#define CHANGE_EVENT(Class, ...) &Class::staticClassInfo(),
#include "vannic/framework/ChangeEvents/ChangeEventCatalogue.h"
#undef CHANGE_EVENT
    };
    return classes;
}

void registerChangeEventClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
#define CHANGE_EVENT(Class, Base, Abbreviation, Registration, ...) \
    if (ce_detail::Registration) models.registerClass<Class>();
#include "vannic/framework/ChangeEvents/ChangeEventCatalogue.h"
#undef CHANGE_EVENT
}
#undef CHANGE_EVENT_SLICE
