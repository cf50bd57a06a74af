#pragma once
// Key-value table that keeps insertion order, so every walk "in the dictionary's order"
// is deterministic. A reference type with a mutability flag.

#include <initializer_list>
#include <new>
#include <utility>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/HashIndex.h"

class TreeMemory;

class Dictionary final : public Object {
    DECLARE_CLASS(Dictionary, Object)
public:
    struct Entry {
        Value key;
        Value value;
        uint64_t hash = 0;
    };

    explicit Dictionary(bool isMutable = false) : mutable_(isMutable) {}
    static Ref<Dictionary> dictionary() { return make<Dictionary>(false); }
    // With a capacity, the first entries live in the dictionary's own allocation.
    static Ref<Dictionary> mutableDictionary(size_t capacity = 0);
    // The same, its block carved from a tree's memory when it fits there.
    static Ref<Dictionary> mutableDictionary(size_t capacity, TreeMemory& memory);
    // Pairs are (key, value).
    static Ref<Dictionary> with(std::initializer_list<std::pair<Value, Value>> pairs);
    static Ref<Dictionary> mutableWith(std::initializer_list<std::pair<Value, Value>> pairs);

    bool isMutable() const { return mutable_; }
    // Counts changes (additions, replacements, removals): indexes built over a dictionary
    // compare it to know they are still current.
    uint32_t mutations() const { return mutations_; }
    size_t count() const { return table_.count(); }
    bool isEmpty() const { return count() == 0; }
    Value objectForKey(const Key& key) const;
    // The stored value, reporting whether anything (the null marker included) is stored.
    Value objectForKey(const Key& key, bool* found) const;
    const Value* find(const Key& key) const;
    bool containsKey(const Key& key) const { return find(key) != nullptr; }

    // Mutation; on an immutable dictionary these log and do nothing.
    void setObject(const Value& value, const Value& key) { setObject(Value(value), key); }  // nil value or key: logged, ignored
    void setObject(Value&& value, const Value& key);
    void setValue(const Value& value, const Value& key);   // nil value removes the key
    // setObject without the look-up, for a string key the caller knows is not stored yet
    // (a parser that checked its names); any other key goes through setObject.
    void addObjectForAbsentKey(Value&& value, Value&& key);
    void removeObjectForKey(const Key& key);
    void removeAllObjects();
    void addEntriesFromDictionary(const Dictionary* other);
    void reserve(size_t capacity) { table_.reserve(capacity); }

    Ref<Array> allKeys() const;
    Ref<Array> allValues() const;
    auto begin() const { return table_.begin(); }
    auto end() const { return table_.end(); }

    Ref<Dictionary> copy() const;  // an immutable dictionary is its own copy
    Ref<Dictionary> mutableCopy() const;

    // ---- typed reads: a missing key or the null marker gives 0 / NO / nil; a value of
    // another kind gives 0 / NO / "" / a shared empty container; numbers are also read
    // from numeric strings. `found` reports whether anything is stored under the key.
    String stringForKey(const Key& key, bool* found = nullptr) const;
    String nameForKey(const Key& key, bool* found = nullptr) const;  // "No Name" unless a non-empty string
    Value numberForKey(const Key& key, bool* found = nullptr) const;
    Ref<Dictionary> dictionaryForKey(const Key& key, bool* found = nullptr) const;
    Ref<Dictionary> mutableDictionaryForKey(const Key& key, bool* found = nullptr) const;
    Ref<Array> arrayForKey(const Key& key, bool* found = nullptr) const;
    Ref<Array> mutableArrayForKey(const Key& key, bool* found = nullptr) const;
    int intForKey(const Key& key, bool* found = nullptr) const;
    long integerForKey(const Key& key, bool* found = nullptr) const;
    unsigned long unsignedIntegerForKey(const Key& key, bool* found = nullptr) const;
    long long longLongForKey(const Key& key, bool* found = nullptr) const;
    long long cashForKey(const Key& key, bool* found = nullptr) const { return longLongForKey(key, found); }
    unsigned long long unsignedLongLongForKey(const Key& key, bool* found = nullptr) const;
    float floatForKey(const Key& key, bool* found = nullptr) const;
    double doubleForKey(const Key& key, bool* found = nullptr) const;
    bool boolForKey(const Key& key, bool* found = nullptr) const;

    // The object stored under the number, else under its decimal text.
    Value objectForIntKey(long key) const;
    // Depth-first search through nested dictionaries in their own order.
    Value objectForSubKey(const Key& key) const;
    // A new mutable dictionary: each value deep-copied, else copied, else cloned; others dropped.
    Ref<Dictionary> deepCopy() const;
    Ref<Dictionary> mergedWithDictionary(const Dictionary* other) const;
    static Ref<Dictionary> synchronizedMap() { return mutableDictionary(); }

    // Typed writes.
    void setBOOL(bool value, const Value& key) { setObject(Value(static_cast<int>(value ? 1 : 0)), key); }
    void setInt(int value, const Value& key) { setObject(Value(value), key); }
    void setInteger(long value, const Value& key) { setObject(Value(static_cast<long long>(value)), key); }
    void setLongLong(long long value, const Value& key) { setObject(Value(value), key); }
    void setCash(long long value, const Value& key) { setObject(Value(value), key); }
    void setFloat(float value, const Value& key) { setObject(Value(value), key); }
    void setDouble(double value, const Value& key) { setObject(Value(value), key); }
    // Through a dotted path of existing dictionaries; a missing step does nothing.
    void setIntForKeyPath(int value, std::string_view keyPath) { setValueForKeyPath(Value(value), keyPath); }
    void setLongLongForKeyPath(long long value, std::string_view keyPath) { setValueForKeyPath(Value(value), keyPath); }
    void setCashForKeyPath(long long value, std::string_view keyPath) { setValueForKeyPath(Value(value), keyPath); }
    void setValueForKeyPath(const Value& value, std::string_view keyPath);

    bool isEqual(const Object* other) const override;
    size_t hash() const override { return count(); }
    String description() const override;
    Ref<Object> copyWithZone() const override { return copy(); }
    Ref<Object> deepCopyObject() const override { return deepCopy(); }

    // A dictionary is one block (BlockCache.h keeps large ones, TreeMemory.h holds those
    // of a tree): the object, then, when made with a capacity, its first entries.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;  // a constructor that threw
    static void operator delete(Dictionary* d, std::destroying_delete_t) noexcept;

private:
    static Ref<Dictionary> withCapacity(size_t capacity, bool isMutable, TreeMemory* memory = nullptr);
    bool checkMutable(const char* operation) const;
    OrderedTable<Entry> table_;
    uint32_t mutations_ = 0;
    bool mutable_;
    bool inTree_ = false;  // the block came from a TreeMemory
};
