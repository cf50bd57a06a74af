#include "base/platform/foundation/Dictionary.h"

#include <cstdlib>

#include "base/platform/foundation/BlockCache.h"
#include "base/platform/foundation/CycleGuard.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/TreeMemory.h"

DEFINE_CLASS_NAMED(Dictionary, "NSDictionary")

Ref<Dictionary> Dictionary::withCapacity(size_t capacity, bool isMutable, TreeMemory* memory) {
    if (capacity > UINT32_MAX) capacity = 0;
    if (capacity == 0 && !memory) return make<Dictionary>(isMutable);
    static_assert(sizeof(Dictionary) % alignof(Entry) == 0);
    static_assert(alignof(Dictionary) <= TreeMemory::kAlignment);
    const size_t bytes = sizeof(Dictionary) + capacity * sizeof(Entry);
    void* block = memory ? memory->allocate(bytes) : nullptr;
    const bool inTree = block != nullptr;
    if (!inTree) block = block_cache::allocate(bytes);
    auto* d = ::new (block) Dictionary(isMutable);
    d->inTree_ = inTree;
    if (capacity) {
        d->table_.useStorage(static_cast<char*>(block) + sizeof(Dictionary), capacity);
        d->table_.reserve(capacity);  // the index, when it needs one
    }
    return Ref<Dictionary>::adopt(d);
}

void* Dictionary::operator new(size_t size) { return block_cache::allocate(size); }

void Dictionary::operator delete(void* p, size_t size) noexcept { block_cache::release(p, size); }

void Dictionary::operator delete(Dictionary* d, std::destroying_delete_t) noexcept {
    const size_t bytes = sizeof(Dictionary) + d->table_.ownerCapacity() * sizeof(Entry);
    const bool inTree = d->inTree_;
    d->~Dictionary();
    if (inTree) TreeMemory::release(d);
    else block_cache::release(d, bytes);
}

Ref<Dictionary> Dictionary::mutableDictionary(size_t capacity) { return withCapacity(capacity, true); }

Ref<Dictionary> Dictionary::mutableDictionary(size_t capacity, TreeMemory& memory) {
    return withCapacity(capacity, true, &memory);
}

Ref<Dictionary> Dictionary::with(std::initializer_list<std::pair<Value, Value>> pairs) {
    auto d = mutableWith(pairs);
    d->mutable_ = false;
    return d;
}

Ref<Dictionary> Dictionary::mutableWith(std::initializer_list<std::pair<Value, Value>> pairs) {
    auto d = mutableDictionary(pairs.size());
    for (const auto& [key, value] : pairs) d->setObject(value, key);
    return d;
}

bool Dictionary::checkMutable(const char* operation) const {
    if (mutable_) return true;
    LOG_DIAG("%s on an immutable dictionary ignored", operation);
    return false;
}

const Value* Dictionary::find(const Key& key) const {
    const Entry* e = table_.find(key);
    return e ? &e->value : nullptr;
}

Value Dictionary::objectForKey(const Key& key) const {
    const Value* v = find(key);
    return v ? *v : Value();
}

Value Dictionary::objectForKey(const Key& key, bool* found) const {
    const Value* v = find(key);
    if (found) *found = v != nullptr;
    return v ? *v : Value();
}

void Dictionary::setObject(Value&& value, const Value& key) {
    if (!checkMutable("setObject")) return;
    if (value.isNil() || key.isNil()) {
        LOG_DIAG("setObject with a nil %s ignored", value.isNil() ? "value" : "key");
        return;
    }
    Key lookup(key);
    ++mutations_;
    if (Entry* e = table_.find(lookup)) {
        e->value = std::move(value);
        return;
    }
    // Keys are copied, as the platform copies them; strings and numbers are values already.
    if (auto* o = key.object())
        if (Ref<Object> c = o->copyWithZone()) {
            table_.append(Value(std::move(c)), std::move(value), lookup.hash());
            return;
        }
    table_.append(key, std::move(value), lookup.hash());
}

void Dictionary::addObjectForAbsentKey(Value&& value, Value&& key) {
    if (!key.stringPtr() || value.isNil() || !mutable_) {
        setObject(std::move(value), key);
        return;
    }
    ++mutations_;
    const uint64_t hash = key.stringPtr()->hash();
    table_.append(std::move(key), std::move(value), hash);
}

void Dictionary::setValue(const Value& value, const Value& key) {
    if (value.isNil()) removeObjectForKey(key);
    else setObject(value, key);
}

void Dictionary::removeObjectForKey(const Key& key) {
    if (checkMutable("removeObjectForKey") && table_.erase(key)) ++mutations_;
}

void Dictionary::removeAllObjects() {
    if (!checkMutable("removeAllObjects")) return;
    table_.clear();
    ++mutations_;
}

void Dictionary::addEntriesFromDictionary(const Dictionary* other) {
    if (!checkMutable("addEntriesFromDictionary") || !other || other == this) return;
    for (const Entry& e : *other) setObject(e.value, e.key);
}

Ref<Array> Dictionary::allKeys() const {
    auto a = Array::mutableArray(count());
    for (const Entry& e : table_) a->addObject(e.key);
    return a;
}

Ref<Array> Dictionary::allValues() const {
    auto a = Array::mutableArray(count());
    for (const Entry& e : table_) a->addObject(e.value);
    return a;
}

Ref<Dictionary> Dictionary::copy() const {
    if (!mutable_) return Ref<Dictionary>(const_cast<Dictionary*>(this));
    auto d = mutableCopy();
    d->mutable_ = false;
    return d;
}

Ref<Dictionary> Dictionary::mutableCopy() const {
    auto d = withCapacity(count(), true);
    d->table_.assign(table_);
    return d;
}

bool Dictionary::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const Dictionary*>(other);
    if (!o) return false;
    if (o == this) return true;
    if (o->count() != count()) return false;
    // Back at a pair already being compared: the rest of that comparison decides.
    CycleGuard guard(CycleGuard::Walk::Equality, this, o);
    if (guard.isRepeat()) return true;
    for (const Entry& e : table_) {
        const Value* v = o->find(e.key);
        if (!v || !v->isEqual(e.value)) return false;
    }
    return true;
}

String Dictionary::description() const {
    CycleGuard guard(CycleGuard::Walk::Description, this);
    if (guard.isRepeat()) return "{...}";
    std::string out = "{\n";
    for (const Entry& e : table_) {
        std::string item = e.value.description().str();
        for (size_t p = 0; (p = item.find('\n', p)) != std::string::npos; p += 5) item.replace(p, 1, "\n    ");
        out += "    " + e.key.description().str() + " = " + item + ";\n";
    }
    out += "}";
    return String(out);
}

// ---- typed reads ----

namespace {
const Ref<Dictionary>& sharedEmptyDictionary(bool isMutable) {
    static const Ref<Dictionary> immutableOne = Dictionary::dictionary();
    static const Ref<Dictionary> mutableOne = Dictionary::mutableDictionary();
    return isMutable ? mutableOne : immutableOne;
}
const Ref<Array>& sharedEmptyArray(bool isMutable) {
    static const Ref<Array> immutableOne = Array::array();
    static const Ref<Array> mutableOne = Array::mutableArray();
    return isMutable ? mutableOne : immutableOne;
}
bool isNumeric(const Value& v) { return v.isNumber() || v.isString(); }
}  // namespace

String Dictionary::stringForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return {};
    return v.isString() ? v.string() : String("");
}

String Dictionary::nameForKey(const Key& key, bool* found) const {
    String s = stringForKey(key, found);
    return s.isEmpty() ? String("No Name") : s;
}

Value Dictionary::numberForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return Value();
    return v.isNumber() ? v : Value(0.0f);
}

Ref<Dictionary> Dictionary::dictionaryForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return {};
    Ref<Dictionary> d = v.as<Dictionary>();
    return d ? d : sharedEmptyDictionary(false);
}

Ref<Dictionary> Dictionary::mutableDictionaryForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return {};
    Ref<Dictionary> d = v.as<Dictionary>();
    return d && d->isMutable() ? d : sharedEmptyDictionary(true);
}

Ref<Array> Dictionary::arrayForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return {};
    Ref<Array> a = v.as<Array>();
    return a ? a : sharedEmptyArray(false);
}

Ref<Array> Dictionary::mutableArrayForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNilOrNull()) return {};
    Ref<Array> a = v.as<Array>();
    return a && a->isMutable() ? a : sharedEmptyArray(true);
}

int Dictionary::intForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? v.intValue() : 0;
}

long Dictionary::integerForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? v.integerValue() : 0;
}

unsigned long Dictionary::unsignedIntegerForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? static_cast<unsigned long>(v.unsignedLongLongValue()) : 0;
}

long long Dictionary::longLongForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? v.longLongValue() : 0;
}

unsigned long long Dictionary::unsignedLongLongForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    if (v.isNumber()) return v.unsignedLongLongValue();
    if (!v.isString()) return 0;
    // Base 0: "0x10" is hexadecimal, "010" octal.
    return std::strtoull(v.string().c_str(), nullptr, 0);
}

float Dictionary::floatForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? v.floatValue() : 0.0f;
}

double Dictionary::doubleForKey(const Key& key, bool* found) const {
    const Value v = objectForKey(key, found);
    return isNumeric(v) ? v.doubleValue() : 0.0;
}

bool Dictionary::boolForKey(const Key& key, bool* found) const {
    // Non-zero int value: the text "true" reads NO, "1" reads YES.
    const Value v = objectForKey(key, found);
    return isNumeric(v) && v.intValue() != 0;
}
