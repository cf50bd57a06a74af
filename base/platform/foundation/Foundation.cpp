#include "base/platform/foundation/Foundation.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/UserDefaults.h"

void registerFoundationClasses() {
    ClassRegistry::add(Object::staticClassInfo());
    registerClass<Array>();
    registerClass<Dictionary>();
    registerClass<Set>();
    registerClass<Data>();
    registerClass<Date>();
    registerClass<Bundle>();
    registerClass<UserDefaults>();
}
