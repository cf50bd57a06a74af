#pragma once
// The registry of services by name: the game plugs its services into the framework at
// start-up, and the framework asks for them by name on each use. A name the game does not
// register answers nil, and every query sent to nil answers nil, NO or 0. Main thread only.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class ClassFactory : public Object {
    DECLARE_CLASS(ClassFactory, Object)
    DECLARE_SINGLETON(ClassFactory)
public:
    ClassFactory();

    // Keeps the object under the name, replacing an earlier one; a nil object or name is
    // refused with a log line.
    void setObject(const Ref<Object>& object, const String& name);
    Ref<Object> objectWithName(const String& name) const;

    const Ref<Dictionary>& objects() const { return objects_; }
    // Changes with every registration and with every new registry, so a caller may keep
    // what it looked up until then.
    uint64_t changeCount() const { return changeCount_; }

private:
    Ref<Dictionary> objects_;
    uint64_t changeCount_;
};
