#pragma once
// Unordered collection of distinct values (kept in insertion order for determinism).

#include <initializer_list>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/HashIndex.h"

class Set : public Object {
    DECLARE_CLASS(Set, Object)
public:
    struct Entry {
        Value key;
        uint64_t hash = 0;
    };

    explicit Set(bool isMutable = false) : mutable_(isMutable) {}
    static Ref<Set> set() { return make<Set>(false); }
    static Ref<Set> mutableSet() { return make<Set>(true); }
    static Ref<Set> with(std::initializer_list<Value> values, bool isMutable = false);
    static Ref<Set> withArray(const Array* array, bool isMutable = false);

    bool isMutable() const { return mutable_; }
    size_t count() const { return table_.count(); }
    bool containsObject(const Key& v) const { return table_.find(v) != nullptr; }
    Value member(const Key& v) const;
    Value anyObject() const;
    Ref<Array> allObjects() const;
    auto begin() const { return table_.begin(); }
    auto end() const { return table_.end(); }

    void addObject(const Value& v);
    void removeObject(const Key& v);
    void removeAllObjects();
    void unionSet(const Set* other);
    void minusSet(const Set* other);

    Ref<Set> copy() const;
    Ref<Set> mutableCopy() const;

    bool isEqual(const Object* other) const override;
    size_t hash() const override { return count(); }
    String description() const override;
    Ref<Object> copyWithZone() const override { return copy(); }

private:
    bool checkMutable(const char* operation) const;
    OrderedTable<Entry> table_;
    bool mutable_;
};
