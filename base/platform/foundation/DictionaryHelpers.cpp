#include "base/platform/foundation/CycleGuard.h"
#include "base/platform/foundation/DeepCopy.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

Value Dictionary::objectForIntKey(long key) const {
    if (const Value* v = find(Key(key))) return *v;
    return objectForKey(format("%ld", key));
}

Value Dictionary::objectForSubKey(const Key& key) const {
    CycleGuard guard(CycleGuard::Walk::Search, this);
    if (guard.isRepeat()) return Value();
    for (const Entry& e : table_) {
        if (key.matches(e.key)) return e.value;
        if (auto* nested = e.value.ptr<Dictionary>()) {
            Value found = nested->objectForSubKey(key);
            if (!found.isNil()) return found;
        }
    }
    return Value();
}

Ref<Dictionary> Dictionary::deepCopy() const {
    auto copy = mutableDictionary(count());
    // A dictionary met again inside its own copy is represented by that copy: cycles are kept.
    CycleGuard guard(CycleGuard::Walk::DeepCopy, this, copy.get());
    if (guard.isRepeat()) return Ref<Dictionary>(static_cast<Dictionary*>(guard.partner()));
    for (const Entry& e : table_) {
        Value c = deepCopyValue(e.value);
        if (c.isNil()) LOG_DIAG("deepCopy: the %s under %@ answers no copy and is left out", e.value.object()->className(), e.key);
        else copy->setObject(c, e.key);
    }
    return copy;
}

Ref<Dictionary> Dictionary::mergedWithDictionary(const Dictionary* other) const {
    auto merged = mutableCopy();
    merged->addEntriesFromDictionary(other);
    return merged;
}

void Dictionary::setValueForKeyPath(const Value& value, std::string_view keyPath) {
    Object* target = this;
    Ref<Object> step;  // keeps the intermediate object alive while it is written
    for (size_t start = 0;;) {
        size_t dot = keyPath.find('.', start);
        std::string_view part = keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos) {
            if (!::setValueForKey(*target, value, part)) LOG_DIAG("setValueForKeyPath: no key %s in %s", part, keyPath);
            return;
        }
        step = Ref<Object>(::valueForKey(*target, part).object());
        if (!step) {
            LOG_DIAG("setValueForKeyPath: nothing to write into at %s in %s", part, keyPath);
            return;
        }
        target = step.get();
        start = dot + 1;
    }
}
