#pragma once
// Turns the rows of ChangeEventCatalogue.h into classes: each item of a row expands once
// into a member declaration (CE_DECLARE_*), once into its reflection (CE_FIELD_*) and once
// into the statement that writes it (CE_WRITE_*). Internal to the change-event library.

#include <string>
#include <type_traits>
#include <utility>

#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/ChangeEvents/ChangeEvent.h"

// Calls m on every item of a row. Rows far longer than the catalogue needs still expand;
// past the limit the leftover tokens fail to compile rather than drop items.
#define CE_PARENS ()
#define CE_EXPAND(...) CE_EXPAND3(CE_EXPAND3(CE_EXPAND3(CE_EXPAND3(__VA_ARGS__))))
#define CE_EXPAND3(...) CE_EXPAND2(CE_EXPAND2(CE_EXPAND2(CE_EXPAND2(__VA_ARGS__))))
#define CE_EXPAND2(...) CE_EXPAND1(CE_EXPAND1(CE_EXPAND1(CE_EXPAND1(__VA_ARGS__))))
#define CE_EXPAND1(...) __VA_ARGS__
#define CE_FOR_EACH(m, ...) __VA_OPT__(CE_EXPAND(CE_FOR_EACH_STEP(m, __VA_ARGS__)))
#define CE_FOR_EACH_STEP(m, item, ...) m item __VA_OPT__(CE_FOR_EACH_AGAIN CE_PARENS(m, __VA_ARGS__))
#define CE_FOR_EACH_AGAIN() CE_FOR_EACH_STEP

// ---- member declarations ----
#define CE_DECLARE(kind, ...) CE_DECLARE_##kind(__VA_ARGS__)
#define CE_DECLARE_Int(name) int32_t name{};
#define CE_DECLARE_Long(name) int64_t name{};
#define CE_DECLARE_ULong(name) int64_t name{};
#define CE_DECLARE_Bool(name) bool name{};
#define CE_DECLARE_Float(name) float name{};
#define CE_DECLARE_Text(name) String name;
#define CE_DECLARE_Secret(name) String name;
#define CE_DECLARE_Hold(type, name) type name{};
#define CE_DECLARE_Again(name)
#define CE_DECLARE_Literal(value)
#define CE_DECLARE_Encode(encoder, ...)
#define CE_DECLARE_RecordFrom(ancestor) \
    using RecordHead = ancestor;        \
    using RecordHeadOwner = Self;
#define CE_DECLARE_LootEligibleWhen(name) \
    bool isLootEligible() const override { return name; }

// ---- reflection of the declared fields ----
#define CE_FIELD(kind, ...) CE_FIELD_##kind(__VA_ARGS__)
#define CE_FIELD_Int(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Long(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_ULong(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Bool(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Float(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Text(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Secret(name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Hold(type, name) ::ce_detail::addField<&Self::name>(b, #name);
#define CE_FIELD_Again(name)
#define CE_FIELD_Literal(value)
#define CE_FIELD_Encode(encoder, ...)
#define CE_FIELD_RecordFrom(ancestor)
#define CE_FIELD_LootEligibleWhen(name)

// ---- writing ----
#define CE_WRITE(kind, ...) CE_WRITE_##kind(__VA_ARGS__)
#define CE_WRITE_Int(name) w.field(name);
#define CE_WRITE_Long(name) w.field(name);
#define CE_WRITE_ULong(name) w.unsignedField(name);
#define CE_WRITE_Bool(name) w.field(name);
#define CE_WRITE_Float(name) w.field(name);
#define CE_WRITE_Text(name) w.field(name);
#define CE_WRITE_Secret(name) w.secret(name);
#define CE_WRITE_Hold(type, name)
#define CE_WRITE_Again(name) w.field(name);
#define CE_WRITE_Literal(value) w.literal(value);
#define CE_WRITE_Encode(encoder, ...) ::ChangeEventEncoders::encoder(w __VA_OPT__(, ) __VA_ARGS__);
#define CE_WRITE_RecordFrom(ancestor)
#define CE_WRITE_LootEligibleWhen(name)

// The part of every catalogue class's declaration that does not depend on its items.
#define CE_CLASS_HEAD(Class, Base)                                   \
    DECLARE_CLASS(Class, Base)                                       \
public:                                                              \
    using Self = Class;                                              \
    static const char* abbreviation();                               \
    const char* classAbbreviation() const override;                  \
    static void declareFields(::ClassInfoBuilder<Class>& b);         \
                                                                     \
protected:                                                           \
    void writeRecord(::RecordWriter& w) const override;              \
                                                                     \
public:

namespace ce_detail {

constexpr bool Registered = true;
constexpr bool Unregistered = false;

// Whose record a class continues: its base's, unless its row names another ancestor.
template <class C, class = void>
struct RecordHeadOf {
    using type = typename C::Super;
};
template <class C>
struct RecordHeadOf<C, std::enable_if_t<std::is_same_v<typename C::RecordHeadOwner, C>>> {
    using type = typename C::RecordHead;
};

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Owner = C;
    using Type = T;
};

// "newX" -> "setNewX:"
std::string setterSelector(const char* name);

// Reflection of a public field: key-value access converts as every model field does.
template <auto Member>
struct FieldAccess {
    using Owner = typename MemberOf<decltype(Member)>::Owner;
    using Type = typename MemberOf<decltype(Member)>::Type;
    static Value get(const Object& o) { return FieldTraits<Type>::toValue(static_cast<const Owner&>(o).*Member); }
    static void set(Object& o, const Value& v) {
        bool accepted = false;
        Type converted = FieldTraits<Type>::fromValue(v, accepted);
        static_cast<Owner&>(o).*Member = accepted ? std::move(converted) : Type{};
    }
};

template <auto Member, class C>
void addField(ClassInfoBuilder<C>& b, const char* name) {
    using Access = FieldAccess<Member>;
    b.template field<typename Access::Type>(name, setterSelector(name).c_str(), &Access::get, &Access::set);
}

}  // namespace ce_detail
