#include "base/PAL/SharedPreferencesPal.h"

#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"

namespace {

Value storedPreference(std::string_view key) { return UserDefaults::standardUserDefaults()->objectForKey(key); }

void storePreference(std::string_view key, const Value& value) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setObject(value, key);
    defaults->synchronize();
}

}  // namespace

long long SharedPreferencesPal::longLongForKey(std::string_view key, long long defaultValue) {
    Value v = storedPreference(key);
    return v.isNil() ? defaultValue : v.longLongValue();
}

int SharedPreferencesPal::intForKey(std::string_view key, int defaultValue) {
    Value v = storedPreference(key);
    return v.isNil() ? defaultValue : v.intValue();
}

bool SharedPreferencesPal::boolForKey(std::string_view key, bool defaultValue) {
    Value v = storedPreference(key);
    return v.isNil() ? defaultValue : v.boolValue();
}

String SharedPreferencesPal::stringForKey(std::string_view key, const String& defaultValue) {
    Value v = storedPreference(key);
    if (v.isNil()) return defaultValue;
    String text = v.stringValue();
    if (text.isNil()) LOG_DIAG("SharedPreferencesPal: %s holds %@, not a text", key, v);
    return text;
}

Ref<Date> SharedPreferencesPal::dateForKey(std::string_view key) { return storedPreference(key).as<Date>(); }

Ref<Array> SharedPreferencesPal::arrayForKey(std::string_view key) { return UserDefaults::standardUserDefaults()->arrayForKey(key); }

Ref<Dictionary> SharedPreferencesPal::dictionaryForKey(std::string_view key) {
    return UserDefaults::standardUserDefaults()->dictionaryForKey(key);
}

void SharedPreferencesPal::setStringForKey(std::string_view key, const String& value) { storePreference(key, Value(value)); }
void SharedPreferencesPal::setArrayForKey(std::string_view key, const Ref<Array>& value) { storePreference(key, Value(value)); }
void SharedPreferencesPal::setDateForKey(std::string_view key, const Ref<Date>& value) { storePreference(key, Value(value)); }
void SharedPreferencesPal::setDictionaryForKey(std::string_view key, const Ref<Dictionary>& value) { storePreference(key, Value(value)); }
void SharedPreferencesPal::setBoolForKey(std::string_view key, bool value) { storePreference(key, Value(value)); }
void SharedPreferencesPal::removeForKey(std::string_view key) { storePreference(key, Value()); }

bool SharedPreferencesPal::synchronize() { return UserDefaults::standardUserDefaults()->synchronize(); }
