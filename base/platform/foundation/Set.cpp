#include "base/platform/foundation/Set.h"

#include "base/platform/foundation/CycleGuard.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS_NAMED(Set, "NSSet")

Ref<Set> Set::with(std::initializer_list<Value> values, bool isMutable) {
    auto s = make<Set>(true);
    for (const Value& v : values) s->addObject(v);
    s->mutable_ = isMutable;
    return s;
}

Ref<Set> Set::withArray(const Array* array, bool isMutable) {
    auto s = make<Set>(true);
    if (array)
        for (const Value& v : *array) s->addObject(v);
    s->mutable_ = isMutable;
    return s;
}

bool Set::checkMutable(const char* operation) const {
    if (mutable_) return true;
    LOG_DIAG("%s on an immutable set ignored", operation);
    return false;
}

Value Set::member(const Key& v) const {
    const Entry* e = table_.find(v);
    return e ? e->key : Value();
}

Value Set::anyObject() const {
    auto it = table_.begin();
    return it == table_.end() ? Value() : it->key;
}

Ref<Array> Set::allObjects() const {
    auto a = Array::mutableArray(count());
    for (const Entry& e : table_) a->addObject(e.key);
    return a;
}

void Set::addObject(const Value& v) {
    if (!checkMutable("addObject")) return;
    if (v.isNil()) { LOG_DIAG("attempt to add nil to a set ignored"); return; }
    Key lookup(v);
    if (!table_.find(lookup)) table_.append(v, lookup.hash());
}

void Set::removeObject(const Key& v) {
    if (checkMutable("removeObject")) table_.erase(v);
}

void Set::removeAllObjects() {
    if (checkMutable("removeAllObjects")) table_.clear();
}

void Set::unionSet(const Set* other) {
    if (!checkMutable("unionSet") || !other || other == this) return;
    for (const Entry& e : *other) addObject(e.key);
}

void Set::minusSet(const Set* other) {
    if (!checkMutable("minusSet") || !other) return;
    if (other == this) { table_.clear(); return; }
    for (const Entry& e : *other) table_.erase(e.key);
}

Ref<Set> Set::copy() const {
    if (!mutable_) return Ref<Set>(const_cast<Set*>(this));
    auto s = make<Set>(false);
    s->table_.assign(table_);
    return s;
}

Ref<Set> Set::mutableCopy() const {
    auto s = make<Set>(true);
    s->table_.assign(table_);
    return s;
}

bool Set::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const Set*>(other);
    if (!o) return false;
    if (o == this) return true;
    if (o->count() != count()) return false;
    // Back at a pair already being compared: the rest of that comparison decides.
    CycleGuard guard(CycleGuard::Walk::Equality, this, o);
    if (guard.isRepeat()) return true;
    for (const Entry& e : table_)
        if (!o->containsObject(e.key)) return false;
    return true;
}

String Set::description() const {
    CycleGuard guard(CycleGuard::Walk::Description, this);
    if (guard.isRepeat()) return "{(...)}";
    std::string out = "{(\n";
    size_t i = 0;
    for (const Entry& e : table_) {
        out += "    " + e.key.description().str();
        out += ++i < count() ? ",\n" : "\n";
    }
    out += ")}";
    return String(out);
}
