#pragma once
// The persisted preferences, on the standard user defaults. Every setter writes to disk.

#include <string_view>

#include "base/platform/foundation/Value.h"

class Array;
class Date;
class Dictionary;

class SharedPreferencesPal {
public:
    SharedPreferencesPal() = delete;

    // The stored value read as the type; the default only when nothing is stored.
    static long long longLongForKey(std::string_view key, long long defaultValue);
    static int intForKey(std::string_view key, int defaultValue);
    static bool boolForKey(std::string_view key, bool defaultValue);
    // The stored string, or a stored number's text; the default when nothing is stored;
    // nil (with a log line) for a stored value of another kind.
    static String stringForKey(std::string_view key, const String& defaultValue);
    // nil when absent or of another type.
    static Ref<Date> dateForKey(std::string_view key);
    static Ref<Array> arrayForKey(std::string_view key);
    static Ref<Dictionary> dictionaryForKey(std::string_view key);

    // A nil value removes the key.
    static void setStringForKey(std::string_view key, const String& value);
    static void setArrayForKey(std::string_view key, const Ref<Array>& value);
    static void setDateForKey(std::string_view key, const Ref<Date>& value);
    static void setDictionaryForKey(std::string_view key, const Ref<Dictionary>& value);
    static void setBoolForKey(std::string_view key, bool value);
    static void removeForKey(std::string_view key);
    // Writes to disk; false when writing failed.
    static bool synchronize();
};
