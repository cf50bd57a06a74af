#pragma once
// Classes that keep the keys of a JSON object that name none of their fields (a scripted
// component keeps them for its script). The model parser hands such a key to the setter of
// the object's class, or of its nearest base that has one; other classes ignore it.

#include "base/platform/foundation/ClassInfo.h"

namespace UndefinedKeys {
using Setter = void (*)(Object& target, const Value& value, const String& key);
void registerSetter(const ClassInfo& cls, Setter setter);
// Null when neither the class nor a base registered one.
Setter setterFor(const ClassInfo& cls);
}  // namespace UndefinedKeys
