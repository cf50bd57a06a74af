#include "vannic/framework/Shell/CallCenter.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS(CallCenter)

CallCenter::CallCenter() : viewControllers_(Dictionary::mutableDictionary()) {}

Ref<Object> sharedInstanceOfClassNamed(std::string_view className) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    if (!cls) return {};
    const Value shared = cls->invokeClassMethod("instance");
    return Ref<Object>(shared.object());
}

void CallCenter::registerViewControllerClass(const ClassInfo& cls) {
    instance().viewControllerClasses_[cls.name()] = &cls;
}

void CallCenter::registerViewController(const Ref<Object>& controller) {
    registerViewController(controller, controller ? String(controller->className()) : String());
}

void CallCenter::registerViewController(const Ref<Object>& controller, const String& name) {
    if (!controller) {
        LOG_DIAG("CallCenter: registerViewController with nil");
        return;
    }
    instance().viewControllers_->setObject(Value(controller), Value(name));
}

Ref<Object> CallCenter::getInstanceOfViewController(const String& name) {
    if (name.isNil()) return {};
    if (name == "GameController") return sharedInstanceOfClassNamed("GameController");
    if (Ref<Object> existing = currentInstanceOfViewController(name)) return existing;
    CallCenter& center = instance();
    auto it = center.viewControllerClasses_.find(name.view());
    if (it == center.viewControllerClasses_.end()) return {};
    Ref<Object> controller = it->second->createInstance();
    if (!controller) {
        LOG_DIAG("CallCenter: the screen class %@ cannot be made", name);
        return {};
    }
    registerViewController(controller);
    return controller;
}

Ref<Object> CallCenter::currentInstanceOfViewController(const String& name) {
    if (name.isNil()) return {};
    CallCenter& center = instance();
    const Dictionary& registry = *center.viewControllers_;
    LastLookUp& last = center.last_;
    if (last.mutations != registry.mutations() || last.name != name) {
        const Value* kept = registry.find(name);
        last = {name, registry.mutations(), kept ? kept->object() : nullptr};
    }
    return Ref<Object>(last.controller);
}
