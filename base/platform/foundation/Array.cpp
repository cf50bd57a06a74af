#include "base/platform/foundation/Array.h"

#include <algorithm>

#include "base/platform/foundation/CycleGuard.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/MergeSort.h"
#include "base/platform/foundation/TreeMemory.h"

DEFINE_CLASS_NAMED(Array, "NSArray")

Ref<Array> Array::mutableArray(size_t capacity) {
    auto a = make<Array>(true);
    a->values_.reserve(capacity);
    return a;
}

Ref<Array> Array::withVector(std::vector<Value> values, bool isMutable) {
    auto a = make<Array>(isMutable);
    values.erase(std::remove_if(values.begin(), values.end(), [](const Value& v) { return v.isNil(); }), values.end());
    a->values_.assignMoving(values);
    return a;
}

Ref<Array> Array::mutableByMoving(Value* values, size_t count) { return byMoving(values, count, nullptr); }

Ref<Array> Array::mutableByMoving(Value* values, size_t count, TreeMemory& memory) { return byMoving(values, count, &memory); }

Ref<Array> Array::byMoving(Value* values, size_t count, TreeMemory* memory) {
    static_assert(sizeof(Array) % alignof(Value) == 0);
    static_assert(alignof(Array) <= TreeMemory::kAlignment);
    size_t kept = 0;
    for (const Value* v = values; v != values + count; ++v) kept += !v->isNil();
    const size_t room = kept <= UINT32_MAX ? kept : 0;  // a list counts in 32 bits
    const size_t bytes = sizeof(Array) + room * sizeof(Value);
    void* block = memory ? memory->allocate(bytes) : nullptr;
    const bool inTree = block != nullptr;
    if (!inTree) block = ::operator new(bytes);
    auto* a = ::new (block) Array(true);
    a->inTree_ = inTree;
    if (room) a->values_.useStorage(reinterpret_cast<Value*>(static_cast<char*>(block) + sizeof(Array)), room);
    for (Value* v = values; v != values + count; ++v)
        if (!v->isNil()) a->values_.push_back(std::move(*v));
    return Ref<Array>::adopt(a);
}

void* Array::operator new(size_t size) { return ::operator new(size); }

// The unsized delete: every compiler's library declares it.
void Array::operator delete(void* p, size_t) noexcept { ::operator delete(p); }

void Array::operator delete(Array* a, std::destroying_delete_t) noexcept {
    const bool inTree = a->inTree_;
    a->~Array();
    if (inTree) TreeMemory::release(a);
    else ::operator delete(a);
}

bool Array::checkMutable(const char* operation) const {
    if (mutable_) return true;
    LOG_DIAG("%s on an immutable array ignored", operation);
    return false;
}

Value Array::objectAtIndex(size_t index) const {
    if (index < values_.size()) return values_[index];
    LOG_DIAG("index %zu beyond bounds of an array of %zu", index, values_.size());
    return Value();
}

size_t Array::indexOfObject(const Value& v) const {
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i].isEqual(v)) return i;
    return NotFound;
}

void Array::addObject(const Value& v) {
    if (!checkMutable("addObject")) return;
    if (v.isNil()) { LOG_DIAG("attempt to add nil to an array ignored"); return; }
    values_.push_back(v);
}

void Array::insertObject(const Value& v, size_t index) {
    if (!checkMutable("insertObject")) return;
    if (v.isNil() || index > values_.size()) {
        LOG_DIAG("insertObject: nil or index %zu beyond %zu ignored", index, values_.size());
        return;
    }
    values_.insert(index, v);
}

void Array::replaceObjectAtIndex(size_t index, const Value& v) {
    if (!checkMutable("replaceObjectAtIndex")) return;
    if (v.isNil() || index >= values_.size()) {
        LOG_DIAG("replaceObjectAtIndex: nil or index %zu beyond %zu ignored", index, values_.size());
        return;
    }
    values_[index] = v;
}

void Array::removeObjectAtIndex(size_t index) {
    if (!checkMutable("removeObjectAtIndex")) return;
    if (index >= values_.size()) {
        LOG_DIAG("removeObjectAtIndex: index %zu beyond %zu ignored", index, values_.size());
        return;
    }
    values_.erase(index);
}

void Array::removeLastObject() {
    if (checkMutable("removeLastObject") && !values_.empty()) values_.pop_back();
}

void Array::removeObject(const Value& v) {
    if (!checkMutable("removeObject")) return;
    values_.erase(std::remove_if(values_.begin(), values_.end(), [&](const Value& e) { return e.isEqual(v); }), values_.end());
}

void Array::removeAllObjects() {
    if (checkMutable("removeAllObjects")) values_.clear();
}

void Array::addObjectsFromArray(const Array* other) {
    if (!checkMutable("addObjectsFromArray") || !other) return;
    if (other == this) {
        std::vector<Value> copy = values_.vector();
        values_.append(copy.data(), copy.data() + copy.size());
    } else {
        values_.append(other->values_.begin(), other->values_.end());
    }
}

void Array::setArray(const Array* other) {
    if (!checkMutable("setArray")) return;
    if (other == this) return;
    if (other) values_.assign(other->values_.begin(), other->values_.end());
    else values_.clear();
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    if (!checkMutable("exchangeObjectAtIndex")) return;
    if (a >= values_.size() || b >= values_.size()) {
        LOG_DIAG("exchangeObjectAtIndex: index beyond %zu ignored", values_.size());
        return;
    }
    std::swap(values_[a], values_[b]);
}

void Array::sortUsingComparator(const std::function<int(const Value&, const Value&)>& cmp) {
    if (!checkMutable("sortUsingComparator") || !cmp) return;
    std::vector<Value> sorted = values_.vector();
    mergeSort(sorted, [&](const Value& a, const Value& b) { return cmp(a, b) < 0; });
    values_.assignMoving(sorted);
}

Ref<Array> Array::copy() const {
    if (!mutable_) return Ref<Array>(const_cast<Array*>(this));
    return withVector(values_.vector(), false);
}

Ref<Array> Array::mutableCopy() const { return withVector(values_.vector(), true); }

Ref<Array> Array::sortedArrayUsingComparator(const std::function<int(const Value&, const Value&)>& cmp) const {
    auto sorted = mutableCopy();
    sorted->sortUsingComparator(cmp);
    return sorted;
}

Ref<Array> Array::subarrayWithRange(size_t location, size_t length) const {
    if (location > values_.size()) return array();
    size_t end = location + std::min(length, values_.size() - location);
    return withVector(std::vector<Value>(values_.begin() + location, values_.begin() + end), false);
}

Ref<Array> Array::arrayByAddingObject(const Value& v) const {
    auto a = withVector(values_.vector(), false);
    if (!v.isNil()) a->values_.push_back(v);
    return a;
}

String Array::componentsJoinedByString(std::string_view separator) const {
    std::string out;
    for (size_t i = 0; i < values_.size(); ++i) {
        if (i) out.append(separator);
        out.append(values_[i].description().view());
    }
    return String(out);
}

bool Array::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const Array*>(other);
    if (!o) return false;
    if (o == this) return true;
    if (o->values_.size() != values_.size()) return false;
    // Back at a pair already being compared: the rest of that comparison decides.
    CycleGuard guard(CycleGuard::Walk::Equality, this, o);
    if (guard.isRepeat()) return true;
    for (size_t i = 0; i < values_.size(); ++i)
        if (!values_[i].isEqual(o->values_[i])) return false;
    return true;
}

namespace {
void indent(std::string& out, int level) { out.append(static_cast<size_t>(level) * 4, ' '); }
}  // namespace

// Property-list style, as the platform prints collections.
String Array::description() const {
    CycleGuard guard(CycleGuard::Walk::Description, this);
    if (guard.isRepeat()) return "(...)";
    std::string out = "(\n";
    for (size_t i = 0; i < values_.size(); ++i) {
        indent(out, 1);
        std::string item = values_[i].description().str();
        for (size_t p = 0; (p = item.find('\n', p)) != std::string::npos; p += 5) item.replace(p, 1, "\n    ");
        out += item;
        out += i + 1 < values_.size() ? ",\n" : "\n";
    }
    out += ")";
    return String(out);
}
