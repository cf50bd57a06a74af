#include "base/PAL/ReflectionUtilPal.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

namespace {

struct SharedInstanceTable {
    // Recursive: making an instance may ask for another shared instance.
    std::recursive_mutex mutex;
    std::unordered_map<std::string, Ref<Object>> instances;  // never emptied
};

SharedInstanceTable& sharedInstanceTable() {
    static SharedInstanceTable table;
    return table;
}

// An operation's result type as a property type: its code without "@" (operations
// declare no class for object results, which therefore read as "").
std::string resultTypeName(std::string encoding) {
    encoding.erase(std::remove(encoding.begin(), encoding.end(), '@'), encoding.end());
    return encoding;
}

std::vector<Value> argumentsFrom(const Array* array) { return array ? array->values() : std::vector<Value>(); }

}  // namespace

Ref<Object> ReflectionUtilPal::objectForClass(const ClassInfo* cls) { return cls ? cls->createInstance() : Ref<Object>(); }

String ReflectionUtilPal::stringForClass(const ClassInfo* cls) { return cls ? String(cls->name()) : String(); }

const ClassInfo* ReflectionUtilPal::classForName(const String& name) {
    return name.isNil() ? nullptr : ClassRegistry::classNamed(name.view());
}

Ref<Object> ReflectionUtilPal::singletonForClassName(const String& name) {
    SharedInstanceTable& table = sharedInstanceTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    if (auto it = table.instances.find(name.str()); it != table.instances.end()) return it->second;
    Ref<Object> instance = objectForClass(classForName(name));
    if (!instance) {
        LOG_DIAG("singletonForClassName: no class %@ to make", name);
        return {};
    }
    // try_emplace keeps an instance that the constructor itself may have asked for.
    return table.instances.try_emplace(name.str(), std::move(instance)).first->second;
}

Ref<Object> ReflectionUtilPal::instanceForClassName(const String& name) { return objectForClass(classForName(name)); }

String ReflectionUtilPal::instanceVariable(std::string_view name, const ClassInfo* cls) {
    const FieldInfo* field = cls ? cls->fieldNamed(name) : nullptr;
    return field ? String(field->declaredType()) : String();
}

String ReflectionUtilPal::typeNameForKey(std::string_view key, const ClassInfo* cls) {
    if (!cls) return {};
    if (const FieldInfo* field = cls->fieldNamed(key)) return String(field->declaredType());
    const MethodInfo* getter = cls->methodForSelector(key);
    if (!getter || getter->argumentCount() != 0 || getter->returnEncoding == "v") return {};
    return String(resultTypeName(getter->returnEncoding));
}

Ref<Dictionary> ReflectionUtilPal::dictionaryOfIvarsOfObject(const Object* object, const ClassInfo* cls) {
    auto ivars = Dictionary::mutableDictionary();
    if (!object || !cls) return ivars;
    for (const FieldInfo& field : cls->ownFields()) {
        if (field.name.empty()) continue;
        Value v = valueForKey(*object, field.name);
        if (!v.isNil()) ivars->setObject(v, Value(field.name));
    }
    return ivars;
}

void ReflectionUtilPal::invokeWithTarget(Object* target, const String& action, const Array* params) {
    const MethodInfo* method = target ? target->classInfo().methodForSelector(action.view()) : nullptr;
    if (!method) {
        if (target) Unanswered::report(Unanswered::Kind::Operation, target->className(), action.view());
        return;
    }
    std::vector<Value> args = argumentsFrom(params);
    if (args.size() > method->argumentCount())
        LOG_DIAG("invokeWithTarget: %zu parameters for %@, which takes %zu; the rest are ignored", args.size(), action,
                 method->argumentCount());
    performSelector(target, action.view(), args);
}

long long ReflectionUtilPal::callIntSelector(const String& selector, Object* target, const Array* array) {
    if (!respondsToSelector(target, selector.view())) return 0;
    return performSelector(target, selector.view(), argumentsFrom(array)).longLongValue();
}
