#pragma once
// Small persistent settings: property-list values (numbers, strings, Data, Date, and
// arrays and dictionaries of them, with string keys) kept in insertion order and written
// to one keyed archive by synchronize(). Safe to use from any thread.

#include <mutex>
#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class UserDefaults : public Object {
    DECLARE_CLASS(UserDefaults, Object)
public:
    // Loads the file: a missing one is an empty store, a corrupt one or one longer than
    // 4 MB too (with a log line), and it stays on disk until the next successful
    // synchronize replaces it. A value that is not a property list is dropped with a log
    // line; every other key is kept.
    explicit UserDefaults(std::string_view path);

    // The shared store, in "UserDefaults.archive" in Files::userDataDirectory(), loaded on
    // first use.
    static Ref<UserDefaults> standardUserDefaults();
    // Writes pending changes and forgets the shared store; the next use loads it again.
    static void resetStandardUserDefaults();

    const String& path() const { return path_; }

    // Values are stored as immutable copies and read back as such. A value that is not a
    // property list is refused with a log line; nil removes the key.
    Value objectForKey(std::string_view key) const;
    void setObject(const Value& value, std::string_view key);
    void removeObjectForKey(std::string_view key) { setObject(Value(), key); }

    // nil unless the stored value is of that type.
    String stringForKey(std::string_view key) const { return objectForKey(key).string(); }
    Ref<Array> arrayForKey(std::string_view key) const;
    Ref<Dictionary> dictionaryForKey(std::string_view key) const;
    Ref<Data> dataForKey(std::string_view key) const;
    // 0 / NO when absent; numbers and numeric strings convert.
    long integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }
    bool boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
    float floatForKey(std::string_view key) const { return objectForKey(key).floatValue(); }
    double doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }

    void setInteger(long value, std::string_view key) { setObject(Value(static_cast<long long>(value)), key); }
    void setBool(bool value, std::string_view key) { setObject(Value(value), key); }
    void setFloat(float value, std::string_view key) { setObject(Value(value), key); }
    void setDouble(double value, std::string_view key) { setObject(Value(value), key); }

    // Writes the store atomically when it changed since the last write; false (and the
    // changes still pending) when writing failed or the settings outgrew 4 MB.
    bool synchronize();

private:
    String path_;
    mutable std::mutex mutex_;   // guards store_ and the change counters
    std::mutex writeMutex_;      // one synchronize at a time, so writes land in order
    Ref<Dictionary> store_;      // mutable; its values are immutable
    uint64_t changes_ = 0;
    uint64_t savedChanges_ = 0;
};
