#pragma once
// Tests for the null marker that server data uses for "no value".

#include "base/platform/foundation/Value.h"

class NullPal {
public:
    NullPal() = delete;
    // YES for nil or the null marker.
    static bool isNull(const Value& value) { return value.isNilOrNull(); }
    // YES only for the null marker.
    static bool isNSNull(const Value& value) { return value.isNull(); }
};
