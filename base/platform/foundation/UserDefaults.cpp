#include "base/platform/foundation/UserDefaults.h"

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS_NAMED(UserDefaults, "NSUserDefaults")

namespace {

// Well below the archive's own limit, so whatever is stored can be written.
constexpr int kMaxPropertyListDepth = 64;

// An immutable deep copy of a property list; nil when the value or anything inside it
// is not one (the null marker, sets, other objects, non-string keys, too deep or cyclic).
Value propertyListCopy(const Value& v, int depth = 0) {
    if (v.isNumber() || v.isString()) return v;
    Object* o = v.object();
    if (!o || depth >= kMaxPropertyListDepth) return Value();
    if (auto* data = dynamic_cast<Data*>(o)) return Value(data->copy());
    if (dynamic_cast<Date*>(o)) return v;
    if (auto* array = dynamic_cast<Array*>(o)) {
        std::vector<Value> values;
        values.reserve(array->count());
        for (const Value& e : *array) {
            Value c = propertyListCopy(e, depth + 1);
            if (!c) return Value();
            values.push_back(std::move(c));
        }
        return Value(Array::withVector(std::move(values), false));
    }
    if (auto* dictionary = dynamic_cast<Dictionary*>(o)) {
        auto copy = Dictionary::mutableDictionary(dictionary->count());
        for (const auto& e : *dictionary) {
            Value c = e.key.isString() ? propertyListCopy(e.value, depth + 1) : Value();
            if (!c) return Value();
            copy->setObject(c, e.key);
        }
        return Value(copy->copy());
    }
    return Value();
}

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
Ref<UserDefaults>& shared() {
    static Ref<UserDefaults> defaults;
    return defaults;
}

}  // namespace

UserDefaults::UserDefaults(std::string_view path) : path_(path), store_(Dictionary::mutableDictionary()) {
    if (!Files::fileExists(path)) return;
    // A file that does not decode has already been logged by the unarchiver.
    Value root = KeyedUnarchiver::unarchiveObjectWithFile(path);
    if (!root) return;
    Value settings = root.ptr<Dictionary>() ? propertyListCopy(root) : Value();
    if (!settings) {
        LOG_DIAG("UserDefaults: %s does not hold settings; starting empty", path);
        return;
    }
    store_ = settings.ptr<Dictionary>()->mutableCopy();
}

Ref<UserDefaults> UserDefaults::standardUserDefaults() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    if (!shared()) shared() = make<UserDefaults>(Files::join(Files::userDataDirectory(), "UserDefaults.archive").view());
    return shared();
}

void UserDefaults::resetStandardUserDefaults() {
    Ref<UserDefaults> previous;
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        previous = std::move(shared());
    }
    if (previous) previous->synchronize();
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return store_->objectForKey(key);
}

void UserDefaults::setObject(const Value& value, std::string_view key) {
    Value stored;
    if (!value.isNil()) {
        stored = propertyListCopy(value);
        if (!stored) {
            LOG_DIAG("UserDefaults: the value for \"%s\" is not a property list; ignored", key);
            return;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (stored) {
        store_->setObject(stored, Value(key));
    } else {
        if (!store_->containsKey(key)) return;
        store_->removeObjectForKey(key);
    }
    ++changes_;
}

Ref<Array> UserDefaults::arrayForKey(std::string_view key) const { return objectForKey(key).as<Array>(); }
Ref<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const { return objectForKey(key).as<Dictionary>(); }
Ref<Data> UserDefaults::dataForKey(std::string_view key) const { return objectForKey(key).as<Data>(); }

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> writing(writeMutex_);
    Ref<Dictionary> snapshot;
    uint64_t changes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (changes_ == savedChanges_) return true;
        snapshot = store_->copy();
        changes = changes_;
    }
    size_t slash = path_.view().rfind('/');
    if (slash != std::string_view::npos && slash > 0 && !Files::createDirectories(path_.view().substr(0, slash))) return false;
    if (!KeyedArchiver::archiveRootObjectToFile(Value(snapshot), path_)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    savedChanges_ = changes;
    return true;
}
