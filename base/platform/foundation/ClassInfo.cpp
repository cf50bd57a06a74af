#include "base/platform/foundation/ClassInfo.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

const ClassInfo& Object::staticClassInfo() {
    static const ClassInfo* info = [] {
        auto* i = new ClassInfo("NSObject", nullptr);
        return i;
    }();
    return *info;
}

const ClassInfo& Object::classInfo() const { return staticClassInfo(); }

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->superclass_)
        if (c == &other) return true;
    return false;
}

void ClassInfo::resolveEncodings() const {
    std::call_once(encodingsResolved_, [this] {
        for (FieldInfo& f : fields_)
            if (f.encodingOf) f.typeEncoding = f.encodingOf();
    });
}

const FieldInfo* ClassInfo::fieldNamed(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->superclass_)
        for (const FieldInfo& f : c->ownFields())
            if (f.name == name) return &f;
    return nullptr;
}

void ClassInfo::indexMethods() const {
    if (methodsIndexed_.load(std::memory_order_acquire)) return;
    std::call_once(indexingMethods_, [this] {
        // Walked from this class up, so the first entry of a selector is the most derived one.
        for (const ClassInfo* c = this; c; c = c->superclass_) {
            for (const MethodInfo& m : c->methods_) methodIndex_.emplace(m.selector, &m);
            for (const MethodInfo& m : c->classMethods_) classMethodIndex_.emplace(m.selector, &m);
        }
        methodsIndexed_.store(true, std::memory_order_release);
    });
}

const MethodInfo* ClassInfo::methodForSelector(std::string_view selector) const {
    indexMethods();
    auto it = methodIndex_.find(selector);
    return it == methodIndex_.end() ? nullptr : it->second;
}

const MethodInfo* ClassInfo::classMethodForSelector(std::string_view selector) const {
    indexMethods();
    auto it = classMethodIndex_.find(selector);
    return it == classMethodIndex_.end() ? nullptr : it->second;
}

Value ClassInfo::invokeClassMethod(std::string_view selector, std::initializer_list<Value> args) const {
    const MethodInfo* m = classMethodForSelector(selector);
    if (!m) {
        Unanswered::report(Unanswered::Kind::ClassOperation, name_, selector);
        return Value();
    }
    return m->imp(nullptr, args.begin(), args.size());
}

std::optional<Value> ClassInfo::invokeOptionalClassMethod(std::string_view selector, std::initializer_list<Value> args) const {
    const MethodInfo* m = classMethodForSelector(selector);
    if (!m) return std::nullopt;
    return m->imp(nullptr, args.begin(), args.size());
}

std::string FieldInfo::declaredType() const {
    std::string t = typeEncoding;
    if (!t.empty() && t[0] == '@') t.erase(0, 1);
    t.erase(std::remove(t.begin(), t.end(), '"'), t.end());
    return t;
}

std::string objectEncoding(const char* className) { return std::string("@\"") + className + "\""; }

std::string platformClassName(const ClassInfo& info, bool mutableForm) {
    std::string name = info.name();
    if (mutableForm && name.rfind("NS", 0) == 0) return "NSMutable" + name.substr(2);
    return name;
}

namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, const ClassInfo*> byName;
    std::vector<const ClassInfo*> ordered;
};
// Changes with every registration.
std::atomic<uint64_t> registryGeneration{1};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void ClassRegistry::add(const ClassInfo& info) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto [it, inserted] = r.byName.emplace(info.name(), &info);
    if (inserted) r.ordered.push_back(&info);
    else if (it->second != &info) {
        std::replace(r.ordered.begin(), r.ordered.end(), it->second, &info);
        it->second = &info;
    }
    registryGeneration.fetch_add(1, std::memory_order_acq_rel);
}

namespace {
// Names are asked for on every frame: each thread keeps its recent answers, keyed by where
// the name lies and checked by its text, until the next registration. Longer names are
// always looked up.
struct RecentAnswer {
    uint64_t generation = 0;
    const ClassInfo* info = nullptr;
    uint8_t size = 0;
    char name[47] = {};
};
constexpr size_t kRecentAnswers = 64;

const ClassInfo* lookedUpClass(std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ClassInfo* registeredClass(std::string_view name) {
    if (name.size() > sizeof(RecentAnswer::name)) return lookedUpClass(name);
    const uint64_t generation = registryGeneration.load(std::memory_order_acquire);
    thread_local RecentAnswer recent[kRecentAnswers];
    RecentAnswer& slot = recent[(reinterpret_cast<uintptr_t>(name.data()) >> 3 ^ name.size()) % kRecentAnswers];
    if (slot.generation == generation && std::string_view(slot.name, slot.size) == name) return slot.info;
    const ClassInfo* info = lookedUpClass(name);
    slot.generation = generation;
    slot.info = info;
    slot.size = static_cast<uint8_t>(name.size());
    name.copy(slot.name, name.size());
    return info;
}
}  // namespace

const ClassInfo* ClassRegistry::classNamed(std::string_view name) {
    const ClassInfo* info = registeredClass(name);
    // An empty name names nothing: there is no name to answer.
    if (!info && !name.empty()) Unanswered::report(Unanswered::Kind::Class, {}, name);
    return info;
}

bool ClassRegistry::hasClassNamed(std::string_view name) { return registeredClass(name) != nullptr; }

std::vector<const ClassInfo*> ClassRegistry::allClasses() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.ordered;
}

bool invocation_detail::selectorMatchesArity(std::string_view selector, size_t arity) {
    size_t colons = static_cast<size_t>(std::count(selector.begin(), selector.end(), ':'));
    if (colons == arity) return true;
    LOG_DIAG("selector %s takes %d arguments but the operation takes %d", std::string(selector).c_str(),
             static_cast<int>(colons), static_cast<int>(arity));
    return false;
}

bool MethodInfo::acceptsArguments(const Value* args, size_t count) const {
    if (count != argAccepts.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (!argAccepts[i](args[i])) return false;
    return true;
}

bool respondsToSelector(const Object* target, std::string_view selector) {
    return target && target->classInfo().methodForSelector(selector) != nullptr;
}

namespace {
Value perform(Object* target, std::string_view selector, const Value* args, size_t count) {
    if (!target) return Value();
    const MethodInfo* m = target->classInfo().methodForSelector(selector);
    if (!m) {
        Unanswered::report(Unanswered::Kind::Operation, target->className(), selector);
        return Value();
    }
    return m->imp(target, args, count);
}
}  // namespace

Value performSelector(Object* target, std::string_view selector, std::initializer_list<Value> args) {
    return perform(target, selector, args.begin(), args.size());
}

Value performSelector(Object* target, std::string_view selector, const std::vector<Value>& args) {
    return perform(target, selector, args.data(), args.size());
}

std::optional<Value> performOptionalSelector(Object* target, std::string_view selector, std::initializer_list<Value> args) {
    const MethodInfo* m = target ? target->classInfo().methodForSelector(selector) : nullptr;
    if (!m) return std::nullopt;
    return m->imp(target, args.begin(), args.size());
}

Value valueForKey(const Object& target, std::string_view key) {
    if (auto* d = dynamic_cast<const Dictionary*>(&target)) return d->objectForKey(key);
    const FieldInfo* f = target.classInfo().fieldNamed(key);
    if (!f) {
        Unanswered::report(Unanswered::Kind::Key, target.className(), key);
        return Value();
    }
    return f->get(target);
}

bool setValueForKey(Object& target, const Value& value, std::string_view key) {
    if (auto* d = dynamic_cast<Dictionary*>(&target)) {
        d->setValue(value, Value(key));
        return true;
    }
    const FieldInfo* f = target.classInfo().fieldNamed(key);
    if (!f || !f->set) return false;
    f->set(target, value);
    return true;
}

namespace {
struct UnansweredState {
    std::mutex mutex;
    Unanswered::Listener listener;  // empty: the default, which logs
    std::unordered_set<std::string> logged;
};
UnansweredState& unansweredState() {
    static UnansweredState state;
    return state;
}
// Names can come from outside data (the type of a server record): the default listener
// remembers this many pairs and then logs no new ones, rather than grow without end.
constexpr size_t kMaxLoggedPairs = 4096;

// Whether the default listener logs the call: only the first time of its pair. Called with the
// state locked; an awaited name is asked on every frame, so a pair already logged allocates nothing.
bool firstOfPair(UnansweredState& state, const Unanswered::Call& call) {
    thread_local std::string key;
    key.assign(1, static_cast<char>('0' + static_cast<int>(call.kind)));
    key.append(call.className).append(1, '\0').append(call.name);
    if (state.logged.size() >= kMaxLoggedPairs || state.logged.count(key)) return false;
    state.logged.insert(key);
    return true;
}
}  // namespace

Unanswered::Listener Unanswered::setListener(Listener listener) {
    UnansweredState& state = unansweredState();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::swap(state.listener, listener);
    return listener;
}

void Unanswered::report(Kind kind, std::string_view className, std::string_view name) {
    const Call call{kind, className, name};
    Listener listener;
    {
        UnansweredState& state = unansweredState();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.listener) listener = state.listener;
        else if (!firstOfPair(state, call)) return;
    }
    // Outside the lock: a listener may report again.
    if (listener) listener(call);
    else LOG_DIAG("%s", describe(call).c_str());
}

std::string Unanswered::describe(const Call& call) {
    const std::string name(call.name), cls(call.className);
    switch (call.kind) {
    case Kind::Operation: return "no answer to " + name + " on " + cls;
    case Kind::ClassOperation: return "no class operation " + name + " on " + cls;
    case Kind::Key: return "no key " + name + " on " + cls;
    case Kind::Class: break;
    }
    return "no class named " + name;
}
