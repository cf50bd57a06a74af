#pragma once
// Ordered list of values; a reference type with a mutability flag, as the game relies
// on shared identity (lists patched in place, shared fallbacks).

#include <functional>
#include <initializer_list>
#include <new>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/ValueList.h"

class Data;
class TreeMemory;

// An object that orders two elements: negative, 0 or positive.
class ArraySortComparer {
public:
    virtual ~ArraySortComparer() = default;
    virtual long compare(const Value& a, const Value& b) = 0;
};

class Array final : public Object {
    DECLARE_CLASS(Array, Object)
public:
    static constexpr size_t NotFound = static_cast<size_t>(-1);

    explicit Array(bool isMutable = false) : mutable_(isMutable) {}
    static Ref<Array> array() { return make<Array>(false); }
    static Ref<Array> mutableArray(size_t capacity = 0);
    static Ref<Array> with(std::initializer_list<Value> values) { return withVector(values, false); }
    static Ref<Array> mutableWith(std::initializer_list<Value> values) { return withVector(values, true); }
    static Ref<Array> withVector(std::vector<Value> values, bool isMutable);
    // A mutable array of the values, moved out of [values, values + count); nil values are
    // dropped. The array and its values are one block.
    static Ref<Array> mutableByMoving(Value* values, size_t count);
    // The same, carved from a tree's memory when it fits there.
    static Ref<Array> mutableByMoving(Value* values, size_t count, TreeMemory& memory);

    bool isMutable() const { return mutable_; }
    size_t count() const { return values_.size(); }
    bool isEmpty() const { return values_.empty(); }
    // The element, or nil (with a log line) when the index is out of range.
    Value objectAtIndex(size_t index) const;
    const Value& operator[](size_t index) const { return values_[index]; }  // index checked by the caller
    Value firstObject() const { return values_.empty() ? Value() : values_.front(); }
    Value lastObject() const { return values_.empty() ? Value() : values_.back(); }
    size_t indexOfObject(const Value& v) const;
    bool containsObject(const Value& v) const { return indexOfObject(v) != NotFound; }
    std::vector<Value> values() const { return values_.vector(); }
    const Value* begin() const { return values_.begin(); }
    const Value* end() const { return values_.end(); }

    // Mutation; on an immutable array these log and do nothing. Nil is never stored.
    void addObject(const Value& v);
    void insertObject(const Value& v, size_t index);
    void replaceObjectAtIndex(size_t index, const Value& v);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeObject(const Value& v);  // every equal element
    void removeAllObjects();
    void addObjectsFromArray(const Array* other);
    void setArray(const Array* other);
    void exchangeObjectAtIndex(size_t a, size_t b);
    // Stable sort by a three-way comparison.
    void sortUsingComparator(const std::function<int(const Value&, const Value&)>& cmp);

    Ref<Array> copy() const;  // an immutable array is its own copy
    Ref<Array> mutableCopy() const;
    Ref<Array> sortedArrayUsingComparator(const std::function<int(const Value&, const Value&)>& cmp) const;
    Ref<Array> subarrayWithRange(size_t location, size_t length) const;
    Ref<Array> arrayByAddingObject(const Value& v) const;
    String componentsJoinedByString(std::string_view separator) const;

    // Typed element reads: a number or a string converts, anything else is 0 / NO / "".
    int intAtIndex(size_t index) const;
    float floatAtIndex(size_t index) const;
    double doubleAtIndex(size_t index) const;
    bool boolAtIndex(size_t index) const;
    String stringAtIndex(size_t index) const;
    Value anyObject() const { return randomObject(); }
    Value randomObject() const;  // nil for an empty array
    static Ref<Array> shuffledArrayWithArray(const Array* array);
    static Ref<Array> arrayWithRandomElementsFromArray(const Array* array, size_t numElements);
    // A new mutable array: each element deep-copied, else copied, else cloned; others dropped.
    Ref<Array> deepCopy() const;
    Ref<Array> reversedArray() const;
    // Ascending multiset difference: each removal removes at most one equal element.
    Ref<Array> sortedArrayByRemovingElementsOfArray(const Array* removals) const;
    // The element at the index clamped into the array (an empty array gives nil).
    Value clampedObjectAtIndex(long index) const;
    bool containsInt(int value) const;
    size_t occurrencesOfObject(const Value& v) const;
    void sortUsingComparer(ArraySortComparer* comparer);

    bool isEqual(const Object* other) const override;
    size_t hash() const override { return values_.size(); }
    String description() const override;
    Ref<Object> copyWithZone() const override { return copy(); }
    Ref<Object> deepCopyObject() const override { return deepCopy(); }

    // An array made at its final size is one block, the object and then its values, from
    // the heap or from a tree's memory (TreeMemory.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;  // a constructor that threw
    static void operator delete(Array* a, std::destroying_delete_t) noexcept;

private:
    static Ref<Array> byMoving(Value* values, size_t count, TreeMemory* memory);
    bool checkMutable(const char* operation) const;
    ValueList values_;
    bool mutable_;
    bool inTree_ = false;  // the object came from a TreeMemory
};

// Orders two values as the platform's compare: does: numbers by value, strings
// literally; values of different kinds order nil < null < numbers < strings < objects.
int compareValues(const Value& a, const Value& b);

// On a dictionary, objectForIntKey(index); on an array, the element or nil past the end;
// on anything else, the value itself.
Value objectAtIndexOrForKey(const Value& receiver, size_t index);
