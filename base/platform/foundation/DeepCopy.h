#pragma once
// The copy a container's deepCopy keeps of one of its values.

#include "base/platform/foundation/Value.h"

// The first copy the value answers: a deep copy, else a plain copy, else a clone; nil
// when it answers none. Strings, numbers and the null marker are values already.
inline Value deepCopyValue(const Value& v) {
    const Object* o = v.object();
    if (!o) return v;
    if (Ref<Object> c = o->deepCopyObject()) return Value(c);
    if (Ref<Object> c = o->copyWithZone()) return Value(c);
    if (Ref<Object> c = o->clone()) return Value(c);
    return Value();
}
