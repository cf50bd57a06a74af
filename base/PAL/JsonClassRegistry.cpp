#include "base/PAL/JsonClassRegistry.h"

#include <cctype>

#include "base/PAL/JsonContainers.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

uint32_t kindOfArgument(const std::string& encoding) {
    if (encoding == "B") return FieldKind::Bool;
    if (encoding == "i") return FieldKind::Int32;
    if (encoding == "q") return FieldKind::Int64;
    if (encoding == "f") return FieldKind::Float;
    if (encoding == "d") return FieldKind::Double;
    if (!encoding.empty() && encoding[0] == '@') return FieldKind::Object;
    return FieldKind::None;
}

bool isLazyHandleName(std::string_view name) {
    return name.size() >= 4 && name.starts_with("__") && name.ends_with("__");
}

// Which objects a field takes, from its kind and declared class.
void describeObjectType(JsonPropertyInfo& p, const FieldInfo& f) {
    if (!(p.setterKind & FieldKind::Object)) return;
    if (p.setterKind & FieldKind::Lazy) {
        p.objectClass = (p.setterKind & FieldKind::Dictionary) ? &JsonCachedMap::staticClassInfo()
                                                               : &JsonCachedArray::staticClassInfo();
    } else if (p.setterKind & FieldKind::Dictionary) {
        p.objectClass = &Dictionary::staticClassInfo();
    } else if (p.setterKind & FieldKind::Array) {
        p.objectClass = &Array::staticClassInfo();
    } else {
        std::string declared = f.declaredType();
        if (declared.starts_with("NSMutable")) declared = "NS" + declared.substr(9);
        p.objectClass = ClassRegistry::hasClassNamed(declared) ? ClassRegistry::classNamed(declared) : nullptr;
        // An untyped field, or one of a class the registry does not know: the field's own
        // conversion decides.
        p.anyObject = p.objectClass == nullptr;
    }
}

}  // namespace

void JsonPropertyInfo::set(Object& target, const Value& value) const {
    if (field) field->set(target, value);
    else if (setterMethod) setterMethod->imp(&target, &value, 1);
}

bool JsonPropertyInfo::accepts(const Value& value) const {
    if (value.isNilOrNull()) return true;
    if (setterKind & FieldKind::String) return value.isString();
    if (!(setterKind & FieldKind::Object)) return false;
    if (anyObject) return true;
    const Object* o = value.object();
    return o && objectClass && o->isKindOfClass(*objectClass);
}

const JsonPropertyInfo* JsonClassInfo::find(std::string_view name) const {
    if (index_.empty()) return nullptr;
    size_t mask = index_.size() - 1;
    for (size_t i = hashBytes(name.data(), name.size()) & mask;; i = (i + 1) & mask) {
        uint32_t slot = index_[i];
        if (!slot) return nullptr;
        const JsonPropertyInfo& p = entries_[slot - 1];
        if (p.name == name) return &p;
    }
}

void JsonClassInfo::add(JsonPropertyInfo entry) {
    entries_.push_back(std::move(entry));
    buildIndex();
}

void JsonClassInfo::buildIndex() {
    size_t size = 8;
    while (size < entries_.size() * 2) size <<= 1;
    index_.assign(size, 0);
    for (size_t e = 0; e < entries_.size(); ++e) {
        const std::string& name = entries_[e].name;
        size_t i = hashBytes(name.data(), name.size()) & (size - 1);
        while (index_[i]) i = (i + 1) & (size - 1);
        index_[i] = static_cast<uint32_t>(e + 1);
    }
}

size_t JsonClassRegistry::NameHash::operator()(std::string_view s) const noexcept { return hashBytes(s.data(), s.size()); }

JsonClassRegistry& JsonClassRegistry::shared() {
    static JsonClassRegistry* registry = new JsonClassRegistry;  // lives for the process
    return *registry;
}

void JsonClassRegistry::setRootClass(const ClassInfo* root) {
    std::lock_guard<std::mutex> guard(mutex_);
    root_ = root;
}

void JsonClassRegistry::setTypeKey(std::string_view key) {
    std::lock_guard<std::mutex> guard(mutex_);
    typeKey_ = key;
}

std::string JsonClassRegistry::typeKey() {
    std::lock_guard<std::mutex> guard(mutex_);
    return typeKey_;
}

const JsonClassInfo& JsonClassRegistry::tableFor(const ClassInfo& cls) {
    std::lock_guard<std::mutex> guard(mutex_);
    return build(cls);
}

void JsonClassRegistry::preload(const ClassInfo& cls) {
    std::lock_guard<std::mutex> guard(mutex_);
    build(cls);
    preloaded_.insert(&cls);
    byName_.erase(std::string(cls.name()));
}

const JsonClassInfo* JsonClassRegistry::classNamed(std::string_view name) {
    std::lock_guard<std::mutex> guard(mutex_);
    uint64_t registrations = ModelObjectManager::registrationCount();
    if (registrations != registrations_) {
        byName_.clear();
        registrations_ = registrations;
    }
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;

    const ClassInfo* cls = ModelObjectManager::instance().classForKey(name);
    if (!cls) {
        // Only model classes may be named: server text must not make arbitrary objects. A type
        // the client has no class for is the data's, not a name the client calls by.
        const ClassInfo* known = ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
        if (known && (known->isSubclassOf(ModelObject::staticClassInfo()) || preloaded_.count(known))) cls = known;
    }
    const JsonClassInfo* info = cls && cls->canCreateInstances() ? &build(*cls) : nullptr;
    if (info || byName_.size() < 4096) byName_.emplace(std::string(name), info);  // bounded memory for junk names
    return info;
}

const JsonClassInfo& JsonClassRegistry::build(const ClassInfo& cls) {
    std::unique_ptr<JsonClassInfo>& slot = tables_[&cls];
    if (slot) return *slot;
    slot = std::make_unique<JsonClassInfo>(cls);
    JsonClassInfo& table = *slot;
    for (const ClassInfo* c = &cls; c && c != root_ && c != &Object::staticClassInfo(); c = c->superclass()) {
        std::vector<const FieldInfo*> heldBack;
        for (const FieldInfo& f : c->ownFields()) {
            if (table.find(f.name)) continue;  // the subclass's declaration wins
            if (f.name.starts_with("_") && !isLazyHandleName(f.name)) continue;
            if (isLazyHandleName(f.name) && f.kind == FieldKind::Int32) {
                heldBack.push_back(&f);
                continue;
            }
            JsonPropertyInfo p;
            p.name = f.name;
            p.field = &f;
            p.readOnly = f.set == nullptr;
            p.setterKind = f.kind;
            p.getterKind = (f.kind & FieldKind::Lazy) ? uint32_t(FieldKind::Object) : f.kind;
            describeObjectType(p, f);
            table.add(std::move(p));
        }
        for (const MethodInfo& m : c->ownMethods()) {
            const std::string& sel = m.selector;
            if (m.argumentCount() != 1 || sel.size() < 4 || !sel.starts_with("set")) continue;
            std::string name = sel.substr(3, sel.size() - 3 - (sel.back() == ':' ? 1 : 0));
            if (name.empty()) continue;
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            if (name.starts_with("_") || table.find(name)) continue;
            JsonPropertyInfo p;
            p.name = std::move(name);
            p.setterMethod = &m;
            p.setterKind = kindOfArgument(m.argEncodings[0]);
            p.anyObject = (p.setterKind & FieldKind::Object) != 0;
            table.add(std::move(p));
        }
        for (const FieldInfo* f : heldBack) {
            std::string_view member = std::string_view(f->name).substr(2, f->name.size() - 4);
            if (JsonPropertyInfo* p = table.findMutable(member)) p->lazySetter = f;
        }
    }
    return table;
}
