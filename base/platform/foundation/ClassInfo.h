#pragma once
// Reflection: one ClassInfo per class, with its fields (declared once in an X-macro
// list), its operations callable by selector text, and a registry of classes by name.
//
//   #define USER_ITEM_FIELDS(F) F(int32_t, itemId, setItemId) F(String, name, setName)
//   class UserItem : public ModelObject { DECLARE_MODEL(UserItem, ModelObject, USER_ITEM_FIELDS) };
//   // in the .cpp:
//   BEGIN_METHODS(UserItem) METHOD("refresh", &UserItem::refresh) END_METHODS

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/platform/foundation/Value.h"

class Array;
class Dictionary;
class Set;
class Data;
class Date;

// Field kinds as bits, so a reader can test families ("is it any object?").
namespace FieldKind {
enum : uint32_t {
    None = 0,
    Object = 1,
    Dictionary = 2,
    Array = 4,
    String = 8,
    Bool = 32,
    Int32 = 64,
    Int64 = 128,
    Float = 256,
    Double = 512,
    Lazy = 1024,
};
}

// A field typed as the mutable form of a container: Mutable<Dictionary>, Mutable<Array>.
template <class T>
struct Mutable : Ref<T> {
    using Ref<T>::Ref;
    Mutable() = default;
    Mutable(const Ref<T>& r) : Ref<T>(r) {}
};

// How a C++ field type maps onto reflection: kind, type encoding and the conversion
// from a Value (key-value setting). `accepted` is false when the value is of a kind
// the field cannot hold; the field is then cleared.
template <class T, class = void>
struct FieldTraits;

#define FOUNDATION_SCALAR_TRAITS(T, KIND, ENC, READ)                                                   \
    template <>                                                                                          \
    struct FieldTraits<T> {                                                                              \
        static constexpr uint32_t kind = KIND;                                                           \
        static std::string encoding() { return ENC; }                                                    \
        static T fromValue(const Value& v, bool& accepted) {                                             \
            accepted = v.isNumber() || v.isString() || v.isNilOrNull();                                  \
            return static_cast<T>(v.READ());                                                             \
        }                                                                                                \
        static Value toValue(T v) { return Value(v); }                                                   \
    };
FOUNDATION_SCALAR_TRAITS(bool, FieldKind::Bool, "B", boolValue)
FOUNDATION_SCALAR_TRAITS(int32_t, FieldKind::Int32, "i", intValue)
FOUNDATION_SCALAR_TRAITS(int64_t, FieldKind::Int64, "q", longLongValue)
FOUNDATION_SCALAR_TRAITS(long long, FieldKind::Int64, "q", longLongValue)
FOUNDATION_SCALAR_TRAITS(float, FieldKind::Float, "f", floatValue)
FOUNDATION_SCALAR_TRAITS(double, FieldKind::Double, "d", doubleValue)
// Unsigned 32-bit: read as the platform reads an unsigned int (a negative number wraps);
// kept in the 64-bit family so every value of the type fits the parser's integer path.
FOUNDATION_SCALAR_TRAITS(uint32_t, FieldKind::Int64, "I", longLongValue)
#undef FOUNDATION_SCALAR_TRAITS

template <>
struct FieldTraits<String> {
    static constexpr uint32_t kind = FieldKind::String;
    static std::string encoding() { return "@\"NSString\""; }
    static String fromValue(const Value& v, bool& accepted) {
        accepted = v.isString() || v.isNilOrNull();
        return v.string();
    }
    static Value toValue(const String& s) { return Value(s); }
};

template <>
struct FieldTraits<Value> {
    static constexpr uint32_t kind = FieldKind::Object;
    static std::string encoding() { return "@"; }
    static Value fromValue(const Value& v, bool& accepted) {
        accepted = true;
        return v.isNull() ? Value() : v;
    }
    static Value toValue(const Value& v) { return v; }
};

template <class T>
constexpr uint32_t containerKind() {
    if constexpr (std::is_same_v<T, Dictionary>) return FieldKind::Object | FieldKind::Dictionary;
    else if constexpr (std::is_same_v<T, Array>) return FieldKind::Object | FieldKind::Array;
    else return FieldKind::Object;
}

std::string objectEncoding(const char* className);
std::string platformClassName(const ClassInfo& info, bool mutableForm);

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr uint32_t kind = containerKind<T>();
    static std::string encoding() { return objectEncoding(platformClassName(T::staticClassInfo(), false).c_str()); }
    static Ref<T> fromValue(const Value& v, bool& accepted) {
        Ref<T> r = v.as<T>();
        accepted = r || v.isNilOrNull();
        return r;
    }
    static Value toValue(const Ref<T>& r) { return Value(r); }
};

template <class T>
struct FieldTraits<Mutable<T>> {
    static constexpr uint32_t kind = containerKind<T>();
    static std::string encoding() { return objectEncoding(platformClassName(T::staticClassInfo(), true).c_str()); }
    static Mutable<T> fromValue(const Value& v, bool& accepted) { return Mutable<T>(FieldTraits<Ref<T>>::fromValue(v, accepted)); }
    static Value toValue(const Ref<T>& r) { return Value(r); }
};

struct FieldInfo {
    std::string name;
    std::string setterSelector;  // "setItemId:"
    uint32_t kind = FieldKind::None;
    std::string typeEncoding;    // "i", "q", "f", "d", "B", "@\"NSString\"", "{Vertex=fff}"
    // Gives typeEncoding on first use of the class's fields: naming a field's class while
    // the class itself is being described would recurse (records that refer to their own
    // class, or to each other).
    std::string (*encodingOf)() = nullptr;
    const ClassInfo* owner = nullptr;
    Value (*get)(const Object&) = nullptr;
    // Key-value setting: converts the value to the field's type; a value of a kind the
    // field cannot hold clears the field.
    void (*set)(Object&, const Value&) = nullptr;

    // The declared class of an object field ("NSString", "NSMutableDictionary", "Item"),
    // or the type code of a scalar: the encoding without "@" and quotes.
    std::string declaredType() const;
};

using MethodImp = std::function<Value(Object* self, const Value* args, size_t count)>;

struct MethodInfo {
    std::string selector;                    // full selector text: "setObject:withName:"
    std::vector<std::string> argEncodings;   // per argument, as for fields
    // Per argument, whether a value is of the parameter's kind: a number for a scalar, text
    // (or nil) for a string, an object of the parameter's class (or nil) for an object.
    std::vector<bool (*)(const Value&)> argAccepts;
    std::string returnEncoding;              // "v" for none
    MethodImp imp;
    size_t argumentCount() const { return argEncodings.size(); }
    // Exactly as many arguments as the operation takes, each of its parameter's kind.
    bool acceptsArguments(const Value* args, size_t count) const;
};

class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* superclass) : name_(std::move(name)), superclass_(superclass) {}
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const char* name() const { return name_.c_str(); }
    const ClassInfo* superclass() const { return superclass_; }
    bool isSubclassOf(const ClassInfo& other) const;

    // A new instance (default construction); nil for abstract classes.
    Ref<Object> createInstance() const { return factory_ ? factory_() : Ref<Object>(); }
    bool canCreateInstances() const { return static_cast<bool>(factory_); }

    // Fields declared by this class itself, in declaration order.
    const std::vector<FieldInfo>& ownFields() const {
        resolveEncodings();
        return fields_;
    }
    // A field of this class or a base class (the most derived declaration wins).
    const FieldInfo* fieldNamed(std::string_view name) const;

    const std::vector<MethodInfo>& ownMethods() const { return methods_; }
    const std::vector<MethodInfo>& ownClassMethods() const { return classMethods_; }
    const MethodInfo* methodForSelector(std::string_view selector) const;
    const MethodInfo* classMethodForSelector(std::string_view selector) const;
    bool instancesRespondToSelector(std::string_view selector) const { return methodForSelector(selector) != nullptr; }

    // Calls a class operation by selector text; nil when there is none, which is reported.
    Value invokeClassMethod(std::string_view selector, std::initializer_list<Value> args = {}) const;
    // A class operation the class may leave out: its answer, or nothing (never reported).
    std::optional<Value> invokeOptionalClassMethod(std::string_view selector, std::initializer_list<Value> args = {}) const;

private:
    template <class C> friend class ClassInfoBuilder;
    using SelectorIndex = std::unordered_map<std::string_view, const MethodInfo*>;
    void resolveEncodings() const;
    // Every operation the class answers, its own and inherited (the most derived wins),
    // indexed on the first look-up. A class's operations are fixed once its description is
    // built, and a base class is built before its subclasses, so the index never goes stale
    // and a name missing from it is answered by no class of the chain.
    void indexMethods() const;
    std::string name_;
    const ClassInfo* superclass_;
    std::function<Ref<Object>()> factory_;
    mutable std::vector<FieldInfo> fields_;
    mutable std::once_flag encodingsResolved_;
    std::vector<MethodInfo> methods_;
    std::vector<MethodInfo> classMethods_;
    mutable std::once_flag indexingMethods_;
    mutable std::atomic<bool> methodsIndexed_{false};  // the look-ups' fast path past the once flag
    mutable SelectorIndex methodIndex_;
    mutable SelectorIndex classMethodIndex_;
};

// Every class that can be named at run time. Libraries register their classes from
// one registration function called at start-up; nothing relies on static initialisers.
namespace ClassRegistry {
void add(const ClassInfo& info);
// The class registered under the name; a name nothing registers is reported as unanswered.
const ClassInfo* classNamed(std::string_view name);
// Only asks: a class that may be absent from the program is no fault.
bool hasClassNamed(std::string_view name);
std::vector<const ClassInfo*> allClasses();
}  // namespace ClassRegistry

// Names that nothing answers: an operation called by name on an object whose class lacks it,
// a class operation its class lacks, a key read from an object (not a dictionary) that has no
// such field, a class looked up by a name nothing registers. Each goes to one listener for the
// process, from any thread. The default listener logs each (class, name) pair once; test
// programs fail the running test instead. Questions (respondsToSelector, hasClassNamed,
// setValueForKey's answer) never report.
namespace Unanswered {
enum class Kind { Operation, ClassOperation, Key, Class };
struct Call {
    Kind kind;
    std::string_view className;  // the target's class; empty for a class look-up
    std::string_view name;       // the selector, or the class name looked up
};
using Listener = std::function<void(const Call&)>;
// Installs a listener (nullptr restores the default) and returns the previous one.
Listener setListener(Listener listener);
void report(Kind kind, std::string_view className, std::string_view name);
// "no answer to NAME on CLASS", "no class operation NAME on CLASS", "no key NAME on CLASS",
// "no class named NAME".
std::string describe(const Call& call);
}  // namespace Unanswered

template <class C>
void registerClass() { ClassRegistry::add(C::staticClassInfo()); }

// Calls by selector text. An unknown selector does nothing and answers nil (and, on a
// non-nil target, is reported as unanswered); arguments are converted to the operation's
// parameter types.
bool respondsToSelector(const Object* target, std::string_view selector);
Value performSelector(Object* target, std::string_view selector, std::initializer_list<Value> args = {});
Value performSelector(Object* target, std::string_view selector, const std::vector<Value>& args);
// An optional operation of a protocol, which a target may leave out: sent only when the
// target answers it. Its answer, or nothing for a nil target or one without the operation;
// never reported.
std::optional<Value> performOptionalSelector(Object* target, std::string_view selector, std::initializer_list<Value> args = {});

// Key-value access by field name. Reading an unknown key answers nil and is reported as
// unanswered; setting one is ignored (and answers false).
Value valueForKey(const Object& target, std::string_view key);
bool setValueForKey(Object& target, const Value& value, std::string_view key);

// ---- conversions for invocations ----
// Value types that another library boxes into an object (geometry, for one) specialise
// this with defined = true, from(const Value&), to(const T&) and encoding(), so operations
// taking or answering them can be called by name.
template <class T>
struct ValueConversion {
    static constexpr bool defined = false;
};

namespace invocation_detail {
template <class T>
struct Arg {
    using D = std::remove_cv_t<std::remove_reference_t<T>>;
    static D from(const Value& v) {
        if constexpr (std::is_same_v<D, Value>) return v;
        else if constexpr (std::is_same_v<D, bool>) return v.boolValue();
        else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.longLongValue());
        else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.doubleValue());
        else if constexpr (std::is_same_v<D, String>) return v.string();
        else if constexpr (std::is_pointer_v<D>) return v.ptr<std::remove_cv_t<std::remove_pointer_t<D>>>();
        else if constexpr (ValueConversion<D>::defined) return ValueConversion<D>::from(v);
        else return D(v.as<typename D::element_type>());  // Ref<T>
    }
    static bool accepts(const Value& v) {
        if constexpr (std::is_same_v<D, Value> || ValueConversion<D>::defined) return true;
        else if constexpr (std::is_arithmetic_v<D>) return v.isNumber();
        else if constexpr (std::is_same_v<D, String>) return v.isString() || v.isNilOrNull();
        else return v.isNilOrNull() || static_cast<bool>(from(v));  // an object of the parameter's class
    }
    static std::string encoding() {
        if constexpr (std::is_same_v<D, Value>) return "@";
        else if constexpr (std::is_same_v<D, bool>) return "B";
        else if constexpr (std::is_integral_v<D>) return sizeof(D) <= 4 ? "i" : "q";
        else if constexpr (std::is_same_v<D, float>) return "f";
        else if constexpr (std::is_same_v<D, double>) return "d";
        else if constexpr (ValueConversion<D>::defined) return ValueConversion<D>::encoding();
        else return "@";
    }
};
template <class R>
Value toValue(R&& r) {
    using D = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (std::is_pointer_v<D>) return Value(r);
    else if constexpr (ValueConversion<D>::defined) return ValueConversion<D>::to(r);
    else return Value(std::forward<R>(r));
}
template <class R>
std::string returnEncoding() {
    if constexpr (std::is_void_v<R>) return "v";
    else return Arg<R>::encoding();
}
template <class C, class F, class R, class... A, size_t... I>
Value call(C* self, F fn, const Value* args, size_t count, std::index_sequence<I...>) {
    static const Value nil;
    auto arg = [&](size_t i) -> const Value& { return i < count ? args[i] : nil; };
    if constexpr (std::is_void_v<R>) {
        (self->*fn)(Arg<A>::from(arg(I))...);
        return Value();
    } else {
        return toValue((self->*fn)(Arg<A>::from(arg(I))...));
    }
}
template <class F, class R, class... A, size_t... I>
Value callStatic(F fn, const Value* args, size_t count, std::index_sequence<I...>) {
    static const Value nil;
    auto arg = [&](size_t i) -> const Value& { return i < count ? args[i] : nil; };
    if constexpr (std::is_void_v<R>) {
        fn(Arg<A>::from(arg(I))...);
        return Value();
    } else {
        return toValue(fn(Arg<A>::from(arg(I))...));
    }
}
bool selectorMatchesArity(std::string_view selector, size_t arity);
}  // namespace invocation_detail

// Describes a class while its ClassInfo is built, and only then (see build).
template <class C>
class ClassInfoBuilder {
public:
    template <class T, class Get, class SetFn>
    void field(const char* name, const char* setterSelector, Get get, SetFn set) {
        FieldInfo f;
        f.name = name;
        f.setterSelector = setterSelector;
        f.kind = FieldTraits<T>::kind;
        f.encodingOf = &FieldTraits<T>::encoding;
        f.owner = &info_;
        f.get = get;
        f.set = set;
        info_.fields_.push_back(std::move(f));
    }

    template <class Owner, class R, class... A>
    void method(const char* selector, R (Owner::*fn)(A...)) { addMethod<Owner, R, A...>(selector, fn); }
    template <class Owner, class R, class... A>
    void method(const char* selector, R (Owner::*fn)(A...) const) { addMethod<const Owner, R, A...>(selector, fn); }
    template <class R, class... A>
    void classMethod(const char* selector, R (*fn)(A...)) {
        MethodInfo m = describe<R, A...>(selector);
        m.imp = [fn](Object*, const Value* args, size_t count) {
            return invocation_detail::callStatic<decltype(fn), R, A...>(fn, args, count, std::index_sequence_for<A...>{});
        };
        info_.classMethods_.push_back(std::move(m));
    }

    static const ClassInfo* build(const char* name, void (*describeMethods)(ClassInfoBuilder&)) {
        const ClassInfo* super = &C::Super::staticClassInfo();
        auto* info = new ClassInfo(name, super);  // lives for the process, like the class itself
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info->factory_ = [] { return Ref<Object>(Ref<C>::adopt(new C())); };
        ClassInfoBuilder b(*info);
        if constexpr (requires(ClassInfoBuilder<C>& x) { C::declareFields(x); }) C::declareFields(b);
        describeMethods(b);
        return info;
    }

private:
    explicit ClassInfoBuilder(ClassInfo& info) : info_(info) {}
    template <class R, class... A>
    static MethodInfo describe(const char* selector) {
        MethodInfo m;
        m.selector = selector;
        m.argEncodings = {invocation_detail::Arg<A>::encoding()...};
        m.argAccepts = {&invocation_detail::Arg<A>::accepts...};
        m.returnEncoding = invocation_detail::returnEncoding<R>();
        return m;
    }
    template <class Owner, class R, class... A, class F>
    void addMethod(const char* selector, F fn) {
        static_assert(std::is_base_of_v<std::remove_const_t<Owner>, C> || std::is_base_of_v<C, std::remove_const_t<Owner>>);
        MethodInfo m = describe<R, A...>(selector);
        m.imp = [fn](Object* self, const Value* args, size_t count) {
            auto* typed = dynamic_cast<Owner*>(self);
            if (!typed) return Value();
            return invocation_detail::call<Owner, F, R, A...>(typed, fn, args, count, std::index_sequence_for<A...>{});
        };
        if (invocation_detail::selectorMatchesArity(selector, sizeof...(A))) info_.methods_.push_back(std::move(m));
    }
    ClassInfo& info_;
};

// ---- declaration macros ----

#define DECLARE_CLASS(Class, Base)                                       \
public:                                                                  \
    using Super = Base;                                                  \
    static const ::ClassInfo& staticClassInfo();                         \
    const ::ClassInfo& classInfo() const override { return staticClassInfo(); }

// A list entry is F(type, name, setter), or F(type, name, setter, custom) when the class
// writes that field's getter and setter itself (declared here, defined in its .cpp).
#define FOUNDATION_FIELD_PARAM(type) std::conditional_t<std::is_scalar_v<type>, type, const type&>
#define FOUNDATION_DEFAULT_ACCESSORS(type, name, setter)                              \
    virtual type name() const { return name##_; }                                     \
    virtual void setter(FOUNDATION_FIELD_PARAM(type) value) { name##_ = value; }
#define FOUNDATION_CUSTOM_ACCESSORS(type, name, setter) \
    virtual type name() const;                          \
    virtual void setter(FOUNDATION_FIELD_PARAM(type) value);
#define FOUNDATION_FIRST(a, ...) a
#define FOUNDATION_FIELD_MEMBER(type, name, setter, ...)                                             \
public:                                                                                              \
    FOUNDATION_FIRST(__VA_OPT__(FOUNDATION_CUSTOM_ACCESSORS, ) FOUNDATION_DEFAULT_ACCESSORS)(type, name, setter) \
                                                                                                     \
protected:                                                                                           \
    type name##_{};

#define FOUNDATION_FIELD_INFO(type, name, setter, ...)                                                     \
    b.field<type>(                                                                             \
        #name, #setter ":", [](const ::Object& o) { return ::FieldTraits<type>::toValue(static_cast<const Self&>(o).name()); }, \
        [](::Object& o, const ::Value& v) {                                                             \
            bool accepted = false;                                                                      \
            type converted = ::FieldTraits<type>::fromValue(v, accepted);                               \
            static_cast<Self&>(o).setter(accepted ? converted : type{});                                \
        });

// A class with fields: the members, virtual getters and setters, and their reflection.
#define DECLARE_MODEL(Class, Base, FIELDS)                                         \
    DECLARE_CLASS(Class, Base)                                                     \
    FIELDS(FOUNDATION_FIELD_MEMBER)                                                \
public:                                                                            \
    static void declareFields(::ClassInfoBuilder<Class>& b) {                      \
        using Self = Class;                                                        \
        FIELDS(FOUNDATION_FIELD_INFO)                                              \
    }                                                                              \
                                                                                   \
public:

// In the class's .cpp: the class's reflection, with the operations callable by name.
#define BEGIN_METHODS_NAMED(Class, Name)                                                \
    const ::ClassInfo& Class::staticClassInfo() {                                       \
        static const ::ClassInfo* info = ::ClassInfoBuilder<Class>::build(Name, [](::ClassInfoBuilder<Class>& b) { \
            (void)b;
#define BEGIN_METHODS(Class) BEGIN_METHODS_NAMED(Class, #Class)
#define METHOD(selector, fn) b.method(selector, fn);
#define CLASS_METHOD(selector, fn) b.classMethod(selector, fn);
#define END_METHODS \
    });             \
    return *info;   \
    }
#define DEFINE_CLASS(Class) BEGIN_METHODS(Class) END_METHODS
#define DEFINE_CLASS_NAMED(Class, Name) BEGIN_METHODS_NAMED(Class, Name) END_METHODS
