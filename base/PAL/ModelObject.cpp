#include "base/PAL/ModelObject.h"

#include <mutex>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/UndefinedKeys.h"
#include "base/platform/foundation/DeepCopy.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS(ModelObject)
DEFINE_CLASS(ModelObjectManager)

namespace {

// Per-class tables derived from reflection on first use; a class is never forgotten.
template <class T>
class PerClassTable {
public:
    template <class Make>
    Ref<T> get(const ClassInfo& cls, Make&& make) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (auto it = tables_.find(&cls); it != tables_.end()) return it->second;
        }
        Ref<T> made = make();  // outside the lock: making a table may ask for a base's
        std::lock_guard<std::mutex> guard(mutex_);
        return tables_.emplace(&cls, made).first->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const ClassInfo*, Ref<T>> tables_;
};

bool stopsWalk(const ClassInfo* cls) { return !cls || cls == &ModelObject::staticClassInfo(); }

// Decimal and %@ forms of a field's value for description().
std::string describeField(const FieldInfo& f, const Value& v) {
    const std::string& t = f.typeEncoding;
    if (t == "i" || t == "c" || t == "B") return format("%d", v.intValue()).str();
    if (t == "q") return format("%lld", v.longLongValue()).str();
    if (t == "f" || t == "d") return format("%f", v.doubleValue()).str();
    if (!t.empty() && t[0] == '@') return format("%@", v).str();
    return "?unknown type?";
}

}  // namespace

Ref<Array> ModelObject::propertyNames(const ClassInfo& cls) {
    static PerClassTable<Array> tables;
    return tables.get(cls, [&] {
        auto names = Array::mutableArray();
        for (const FieldInfo& f : cls.ownFields())
            if (f.set && !f.name.starts_with("_")) names->addObject(Value(String(f.name)));
        if (!stopsWalk(cls.superclass())) names->addObjectsFromArray(propertyNames(*cls.superclass()).get());
        return names->copy();
    });
}

Ref<Dictionary> ModelObject::mutableDictionaryTypes(const ClassInfo& cls) {
    static PerClassTable<Dictionary> tables;
    return tables.get(cls, [&] {
        auto types = Dictionary::mutableDictionary();
        for (const ClassInfo* c = &cls; !stopsWalk(c); c = c->superclass())
            for (const FieldInfo& f : c->ownFields())
                if (f.typeEncoding == "@\"NSMutableDictionary\"") types->setObject(Value(true), Value(String(f.name)));
        return types->copy();
    });
}

Ref<Array> ModelObject::getAllPropertyNames() const { return propertyNames(classInfo()); }

Ref<Dictionary> ModelObject::getAllPropertiesForClass(const ClassInfo&) const {
    Ref<Array> names = getAllPropertyNames();
    auto properties = Dictionary::mutableDictionary(names->count());
    for (const Value& name : *names) {
        Value v = valueForKey(*this, name.string().view());
        if (!v.isNil()) properties->setObject(v, name);
    }
    return properties;
}

Ref<Dictionary> ModelObject::getAllProperties() const {
    Ref<Dictionary> fields = getAllPropertiesForClass(propertyClass());
    auto properties = Dictionary::mutableDictionary(fields->count() + 1);
    properties->setObject(Value(String(className())), Value("type"));
    properties->addEntriesFromDictionary(fields.get());
    return properties;
}

Value ModelObject::proxyForJson() const { return Value(getAllProperties()); }

String ModelObject::JSONRepresentation() const { return JsonParser::JSONRepresentation(proxyForJson()); }

void ModelObject::encodeWithCoder(KeyedArchiver& coder) const {
    if (!ConfigManager::instance().C_PLIST_CACHE()) {
        coder.encodeString(JSONRepresentation(), "json");
        return;
    }
    for (const Value& name : *getAllPropertyNames()) {
        std::string_view key = name.string().view();
        coder.encodeObject(valueForKey(*this, key), key);
    }
}

bool ModelObject::initWithCoder(KeyedUnarchiver& coder) {
    Ref<Array> names = getAllPropertyNames();
    if (ConfigManager::instance().C_PLIST_CACHE()) {
        for (const Value& name : *names) {
            std::string_view key = name.string().view();
            if (coder.containsValueForKey(key)) setValueForKey(*this, coder.decodeObject(key), key);
        }
        return true;
    }
    String json = coder.decodeString("json");
    if (json.isNil()) return true;
    Value decoded = parseTree(JsonParser::JSONValue(json));
    // The decoded object takes this one's place: this object takes its fields. Text that
    // does not parse or names another class leaves this object empty.
    const Object* result = decoded.object();
    if (!result || !result->isKindOfClass(classInfo())) return true;
    for (const Value& name : *names) {
        std::string_view key = name.string().view();
        setValueForKey(*this, valueForKey(*result, key), key);
    }
    return true;
}

Ref<Object> ModelObject::copyWithZone() const {
    Ref<Object> copy = classInfo().createInstance();
    if (!copy) return {};
    for (const Value& name : *getAllPropertyNames()) {
        std::string_view key = name.string().view();
        Value copied = deepCopyValue(valueForKey(*this, key));
        if (!copied.isNil()) setValueForKey(*copy, copied, key);
    }
    return copy;
}

String ModelObject::description() const {
    std::string text = className();
    const ClassInfo* described = &propertyClass();
    for (const ClassInfo* c = described; !stopsWalk(c); c = c->superclass()) {
        for (const FieldInfo& f : c->ownFields())
            text += format("\n  %s = ", f.name).str() + describeField(f, f.get ? f.get(*this) : Value());
        if (!c->ownFields().empty()) text += "\n";
    }
    return String(text);
}

void ModelObject::addObserver(Object* observer, NotificationCenter::Callback callback, const String& notificationName) {
    NotificationCenter::defaultCenter().addObserver(observer, std::move(callback), notificationName, this);
}

void ModelObject::postNotificationName(const String& name, const Ref<Dictionary>& userInfo) {
    NotificationCenter::defaultCenter().post(name, Value(this), userInfo);
}

void ModelObject::postNotificationName(const String& name, const Notification& notification,
                                       const Ref<Dictionary>& userInfo) {
    Ref<Dictionary> merged =
        notification.userInfo() ? notification.userInfo()->mutableCopy() : Dictionary::mutableDictionary();
    merged->addEntriesFromDictionary(userInfo.get());
    NotificationCenter::defaultCenter().post(name, Value(this), merged);
}

// ---- parseTree ----

namespace {
struct UndefinedKeySetters {
    std::mutex mutex;
    std::unordered_map<const ClassInfo*, UndefinedKeys::Setter> setters;
};
UndefinedKeySetters& undefinedKeySetters() {
    static UndefinedKeySetters* table = new UndefinedKeySetters;  // for the process
    return *table;
}
}  // namespace

void UndefinedKeys::registerSetter(const ClassInfo& cls, Setter setter) {
    UndefinedKeySetters& table = undefinedKeySetters();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.setters[&cls] = setter;
}

UndefinedKeys::Setter UndefinedKeys::setterFor(const ClassInfo& cls) {
    UndefinedKeySetters& table = undefinedKeySetters();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.setters.empty()) return nullptr;
    for (const ClassInfo* c = &cls; c; c = c->superclass())
        if (auto it = table.setters.find(c); it != table.setters.end()) return it->second;
    return nullptr;
}

Value parseTree(const Value& tree) {
    const Object* o = tree.object();
    if (auto* array = dynamic_cast<const Array*>(o)) {
        auto converted = Array::mutableArray(array->count());
        for (const Value& element : *array) converted->addObject(parseTree(element));
        return Value(converted);
    }
    auto* dictionary = dynamic_cast<const Dictionary*>(o);
    if (!dictionary) return tree;

    const ClassInfo* cls = nullptr;
    if (String type = dictionary->objectForKey("type").string(); !type.isNil())
        cls = ModelObjectManager::instance().classForKey(type.view());
    Ref<Object> instance = cls ? cls->createInstance() : Ref<Object>();
    if (!instance) {
        auto converted = Dictionary::mutableDictionary(dictionary->count());
        for (const Dictionary::Entry& e : *dictionary) converted->setObject(parseTree(e.value), e.key);
        return Value(converted);
    }
    Ref<Dictionary> dictionaryTypes = ModelObject::mutableDictionaryTypes(*cls);
    for (const Dictionary::Entry& e : *dictionary) {
        const String* name = e.key.stringPtr();
        if (!name || *name == "type") continue;
        Value converted = parseTree(e.value);
        if (const Array* a = converted.ptr<Array>(); a && a->isEmpty() && dictionaryTypes->containsKey(*name))
            converted = Value(Dictionary::mutableDictionary());  // the server writes an empty map as []
        if (converted.isNilOrNull() || setValueForKey(*instance, converted, name->view())) continue;
        if (UndefinedKeys::Setter keep = UndefinedKeys::setterFor(*cls)) keep(*instance, converted, *name);
    }
    return Value(instance);
}

// ---- ModelObjectManager ----

std::atomic<uint64_t> ModelObjectManager::registrations_{0};

ModelObjectManager::ModelObjectManager() { registrations_.fetch_add(1, std::memory_order_acq_rel); }

void ModelObjectManager::registerClass(const ClassInfo& cls) {
    ClassRegistry::add(cls);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto [it, inserted] = byName_.emplace(cls.name(), classes_.size());
        if (inserted) classes_.push_back(&cls);
        else classes_[it->second] = &cls;
    }
    registrations_.fetch_add(1, std::memory_order_acq_rel);
}

const ClassInfo* ModelObjectManager::classForKey(std::string_view name) const {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : classes_[it->second];
}

std::vector<const ClassInfo*> ModelObjectManager::registeredClasses() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return classes_;
}
