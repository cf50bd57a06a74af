#include "base/platform/foundation/UserDefaults.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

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
// Settings are small; a file longer than this is not read (and not written).
constexpr size_t kMaxFileLength = size_t{4} << 20;

// Immutable deep copies of property lists; nil when the value or anything inside it is
// not one (the null marker, sets, other objects, non-string keys, too deep or cyclic).
// Each object is copied once and its copy reused, so a graph that shares one part many
// times over costs no more than the part.
class PropertyListCopier {
public:
    Value copy(const Value& v) { return copy(v, 0).value; }

private:
    struct Copied {
        Value value;
        int height = 0;  // levels of objects below the copy
    };

    Copied copy(const Value& v, int depth) {
        if (v.isNumber() || v.isString()) return {v, -1};
        Object* o = v.object();
        if (!o || depth >= kMaxPropertyListDepth) return {};
        if (auto found = done_.find(o); found != done_.end()) {
            if (depth + found->second.height < kMaxPropertyListDepth) return found->second;
            return {};
        }
        if (!inProgress_.insert(o).second) return {};  // a cycle
        Copied made = copyObject(*o, v, depth);
        inProgress_.erase(o);
        if (made.value) done_.emplace(o, made);
        return made;
    }

    Copied copyObject(Object& o, const Value& v, int depth) {
        if (auto* data = dynamic_cast<Data*>(&o)) return {Value(data->copy()), 0};
        if (dynamic_cast<Date*>(&o)) return {v, 0};
        int height = 0;
        auto add = [&](const Value& element) {
            Copied c = copy(element, depth + 1);
            height = std::max(height, c.height + 1);
            return c.value;
        };
        if (auto* array = dynamic_cast<Array*>(&o)) {
            std::vector<Value> values;
            values.reserve(array->count());
            for (const Value& e : *array) {
                Value c = add(e);
                if (!c) return {};
                values.push_back(std::move(c));
            }
            return {Value(Array::withVector(std::move(values), false)), height};
        }
        if (auto* dictionary = dynamic_cast<Dictionary*>(&o)) {
            auto copied = Dictionary::mutableDictionary(dictionary->count());
            for (const auto& e : *dictionary) {
                Value c = e.key.isString() ? add(e.value) : Value();
                if (!c) return {};
                copied->setObject(c, e.key);
            }
            return {Value(copied->copy()), height};
        }
        return {};
    }

    std::unordered_map<const Object*, Copied> done_;
    std::unordered_set<const Object*> inProgress_;
};

Value propertyListCopy(const Value& v) { return PropertyListCopier().copy(v); }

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
    Value root = KeyedUnarchiver::unarchiveObjectWithFile(path, {}, kMaxFileLength);
    if (!root) {
        // Named once: the next synchronize replaces it, so the next start does not meet it again.
        LOG_DIAG("UserDefaults: %s is damaged; every setting starts again from its default", path);
        return;
    }
    if (auto* settings = root.ptr<Dictionary>()) {
        // One bad value costs only its own key: the next synchronize keeps all the others.
        PropertyListCopier copier;
        for (const auto& e : *settings) {
            Value value = e.key.isString() ? copier.copy(e.value) : Value();
            if (value) store_->setObject(value, e.key);
            else LOG_DIAG("UserDefaults: %s: the value for %@ is not a property list; dropped", path, e.key);
        }
    } else {
        LOG_DIAG("UserDefaults: %s does not hold settings; every setting starts again from its default", path);
    }
    // Only copies are kept: whatever cycles the file held must not outlive the load.
    KeyedUnarchiver::discardGraph(root);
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
    Ref<Data> bytes = KeyedArchiver::archivedDataWithRootObject(Value(snapshot));
    if (bytes && bytes->length() > kMaxFileLength) {
        LOG_DIAG("UserDefaults: %zu bytes of settings are more than %s may hold; not written", bytes->length(), path_);
        return false;
    }
    if (!bytes || !Files::writeFileAtomically(path_.view(), bytes.get())) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    savedChanges_ = changes;
    return true;
}
