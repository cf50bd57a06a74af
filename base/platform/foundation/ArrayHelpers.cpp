#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/CycleGuard.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/DeepCopy.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/MergeSort.h"

namespace {

// Moves a uniformly chosen permutation's first `count` elements to the front.
void shuffleFront(std::vector<Value>& v, size_t count) {
    for (size_t i = 0; i < count && i + 1 < v.size(); ++i) {
        size_t j = i + gameRandomUniform(static_cast<uint32_t>(v.size() - i));
        std::swap(v[i], v[j]);
    }
}

}  // namespace

int compareValues(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
    switch (a.kind()) {
    case Value::Kind::Nil:
    case Value::Kind::Null: return 0;
    case Value::Kind::String: return a.stringPtr()->compare(*b.stringPtr());
    case Value::Kind::Number: {
        if (a.isIntegral() && b.isIntegral()) {
            long long x = a.longLongValue(), y = b.longLongValue();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // long double holds every 64-bit integer exactly, so mixed kinds compare without rounding.
        long double x = a.isIntegral() ? static_cast<long double>(a.longLongValue()) : a.doubleValue();
        long double y = b.isIntegral() ? static_cast<long double>(b.longLongValue()) : b.doubleValue();
        // NaN sorts first and equals itself, which keeps the order consistent for sorting.
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? -1 : 1);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Value::Kind::Object: {
        const Object* x = a.object();
        const Object* y = b.object();
        if (x == y) return 0;
        // Objects without an order of their own sort by class, then by identity.
        if (int c = std::strcmp(x->className(), y->className())) return c < 0 ? -1 : 1;
        auto* dx = dynamic_cast<const Date*>(x);
        auto* dy = dynamic_cast<const Date*>(y);
        if (dx && dy) return dx->compare(*dy);
        return std::less<const Object*>()(x, y) ? -1 : 1;
    }
    }
    return 0;
}

Value objectAtIndexOrForKey(const Value& receiver, size_t index) {
    if (auto* d = receiver.ptr<Dictionary>()) return d->objectForIntKey(static_cast<long>(index));
    if (auto* a = receiver.ptr<Array>()) return index < a->count() ? (*a)[index] : Value();
    return receiver;
}

int Array::intAtIndex(size_t index) const { return objectAtIndex(index).intValue(); }
float Array::floatAtIndex(size_t index) const { return objectAtIndex(index).floatValue(); }
double Array::doubleAtIndex(size_t index) const { return objectAtIndex(index).doubleValue(); }
bool Array::boolAtIndex(size_t index) const { return objectAtIndex(index).boolValue(); }

String Array::stringAtIndex(size_t index) const {
    Value v = objectAtIndex(index);
    return v.isString() ? v.string() : String("");
}

Value Array::randomObject() const {
    if (values_.empty()) return Value();
    return values_[gameRandomUniform(static_cast<uint32_t>(values_.size()))];
}

Ref<Array> Array::shuffledArrayWithArray(const Array* array) {
    std::vector<Value> v = array ? array->values_.vector() : std::vector<Value>();
    shuffleFront(v, v.size());
    return withVector(std::move(v), false);
}

Ref<Array> Array::arrayWithRandomElementsFromArray(const Array* array, size_t numElements) {
    std::vector<Value> v = array ? array->values_.vector() : std::vector<Value>();
    size_t n = std::min(numElements, v.size());
    shuffleFront(v, n);
    v.resize(n);
    return withVector(std::move(v), false);
}

Ref<Array> Array::deepCopy() const {
    auto copy = mutableArray(values_.size());
    // An array met again inside its own copy is represented by that copy: cycles are kept.
    CycleGuard guard(CycleGuard::Walk::DeepCopy, this, copy.get());
    if (guard.isRepeat()) return Ref<Array>(static_cast<Array*>(guard.partner()));
    for (const Value& v : values_) {
        Value c = deepCopyValue(v);
        if (c.isNil()) LOG_DIAG("deepCopy: a %s answers no copy and is left out", v.object()->className());
        else copy->values_.push_back(std::move(c));
    }
    return copy;
}

Ref<Array> Array::reversedArray() const {
    return withVector(std::vector<Value>(std::make_reverse_iterator(values_.end()), std::make_reverse_iterator(values_.begin())),
                      false);
}

Ref<Array> Array::sortedArrayByRemovingElementsOfArray(const Array* removals) const {
    auto result = mutableArray(values_.size());
    if (values_.empty()) return result;
    auto ascending = [](const Value& a, const Value& b) { return compareValues(a, b) < 0; };
    std::vector<Value> kept = values_.vector();
    mergeSort(kept, ascending);
    std::vector<Value> removed = removals ? removals->values_.vector() : std::vector<Value>();
    mergeSort(removed, ascending);

    size_t i = 0;
    for (size_t j = 0; j < removed.size() && i < kept.size();) {
        int c = compareValues(kept[i], removed[j]);
        if (c > 0) {
            ++j;
        } else if (c == 0) {  // each removal takes away one equal element
            ++i;
            ++j;
        } else {
            result->values_.push_back(kept[i++]);
        }
    }
    result->values_.append(kept.data() + i, kept.data() + kept.size());
    return result;
}

Value Array::clampedObjectAtIndex(long index) const {
    if (values_.empty()) return Value();
    long last = static_cast<long>(values_.size()) - 1;
    return values_[static_cast<size_t>(std::clamp(index, 0L, last))];
}

bool Array::containsInt(int value) const {
    return containsObject(Value(value)) || containsObject(Value(format("%d", value)));
}

size_t Array::occurrencesOfObject(const Value& v) const {
    return static_cast<size_t>(std::count_if(values_.begin(), values_.end(), [&](const Value& e) { return e.isEqual(v); }));
}

void Array::sortUsingComparer(ArraySortComparer* comparer) {
    if (!comparer || !checkMutable("sortUsingComparer")) return;
    // Sorted apart from values_, so a comparer that touches this array cannot disturb the sort.
    std::vector<Value> sorted = values_.vector();
    mergeSort(sorted, [comparer](const Value& a, const Value& b) { return comparer->compare(a, b) < 0; });
    values_.assignMoving(sorted);
}
