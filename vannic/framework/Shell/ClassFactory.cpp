#include "vannic/framework/Shell/ClassFactory.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS(ClassFactory)

namespace {
// Shared by every registry made in the process, so a new one never repeats an old count.
uint64_t nextChangeCount() {
    static uint64_t count = 0;
    return ++count;
}
}  // namespace

ClassFactory::ClassFactory() : objects_(Dictionary::mutableDictionary()), changeCount_(nextChangeCount()) {}

void ClassFactory::setObject(const Ref<Object>& object, const String& name) {
    if (!object || name.isNil()) {
        LOG_DIAG("ClassFactory: cannot register %@ under %@", object ? String(object->className()) : String("nil"), name);
        return;
    }
    objects_->setObject(Value(object), Value(name));
    changeCount_ = nextChangeCount();
}

Ref<Object> ClassFactory::objectWithName(const String& name) const {
    if (name.isNil()) return {};
    return Ref<Object>(objects_->objectForKey(name).object());
}
