#pragma once
// Reflection by name: classes and shared instances, the declared types of fields, and
// calls of operations by their selector text.

#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class ReflectionUtilPal {
public:
    ReflectionUtilPal() = delete;

    // A new instance; nil for a nil or abstract class.
    static Ref<Object> objectForClass(const ClassInfo* cls);
    static String stringForClass(const ClassInfo* cls);
    // nil when no class of that name is registered.
    static const ClassInfo* classForName(const String& name);
    // The one instance made for the name, kept for the process; nil (and nothing kept)
    // when no class of that name can be made.
    static Ref<Object> singletonForClassName(const String& name);
    static Ref<Object> instanceForClassName(const String& name);

    // The declared type of the class's field of that name (its own or a base class's):
    // the class name of an object field ("NSString", "Item"), the type code of a scalar
    // ("i"), a struct's encoding without quotes; nil when there is no such field.
    static String instanceVariable(std::string_view name, const ClassInfo* cls);
    // As instanceVariable; for a key that names no field, the result type of the
    // class's operation of that name taking no argument ("" for an object of no declared
    // class); nil when there is neither.
    static String typeNameForKey(std::string_view key, const ClassInfo* cls);
    // The object's values of the fields that class itself declares, by name; nil values
    // are left out.
    static Ref<Dictionary> dictionaryOfIvarsOfObject(const Object* object, const ClassInfo* cls);

    static bool isStringClassName(const String& name) { return name == "NSString"; }
    static bool isArrayClassName(const String& name) { return name == "NSArray" || name == "NSMutableArray"; }
    static bool isDictionaryClassName(const String& name) { return name == "NSDictionary" || name == "NSMutableDictionary"; }
    static bool isNullClass(const Value& object) { return object.isNull(); }

    // Calls the operation with the parameters as its arguments, in order; nothing happens
    // when the target does not answer it. Each argument reaches its parameter converted
    // to the parameter's declared type, numbers by value whatever their type code.
    static void invokeWithTarget(Object* target, const String& action, const Array* params);
    // Calls the operation with the array's objects as arguments and answers its integer or
    // BOOL result; 0 when the target does not answer it or it has no result.
    static long long callIntSelector(const String& selector, Object* target, const Array* array);
};
