#pragma once
// Model classes whose fields mostly keep plain accessors but where some getters or
// setters carry a rule of their own. The field list takes four macros, one per accessor
// shape, so the fields stay in one declared order:
//
//   #define PLAYER_FIELDS(F, G, S, A)
//       F(int32_t, id, setId)          plain getter and setter
//       G(int64_t, level, setLevel)    the class defines `level() const`
//       S(int64_t, cash, setCash)      the class defines `setCash(int64_t)`
//       A(int64_t, energy, setEnergy)  the class defines both
//   class Player : public ModelObject { DECLARE_SHELL_MODEL(Player, ModelObject, PLAYER_FIELDS) };
//
// Container fields need their classes complete where the fields are declared.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"

#define SHELL_FIELD_PARAM(type) std::conditional_t<std::is_scalar_v<type>, type, const type&>

#define SHELL_OWN_GETTER_MEMBER(type, name, setter)                        \
public:                                                                     \
    virtual type name() const;                                              \
    virtual void setter(SHELL_FIELD_PARAM(type) value) { name##_ = value; } \
                                                                            \
protected:                                                                  \
    type name##_{};

#define SHELL_OWN_SETTER_MEMBER(type, name, setter) \
public:                                              \
    virtual type name() const { return name##_; }   \
    virtual void setter(SHELL_FIELD_PARAM(type) value); \
                                                     \
protected:                                           \
    type name##_{};

#define SHELL_OWN_ACCESSORS_MEMBER(type, name, setter)  \
public:                                                 \
    virtual type name() const;                          \
    virtual void setter(SHELL_FIELD_PARAM(type) value); \
                                                        \
protected:                                              \
    type name##_{};

#define DECLARE_SHELL_MODEL(Class, Base, FIELDS)                                                      \
    DECLARE_CLASS(Class, Base)                                                                        \
    FIELDS(FOUNDATION_FIELD_MEMBER, SHELL_OWN_GETTER_MEMBER, SHELL_OWN_SETTER_MEMBER, SHELL_OWN_ACCESSORS_MEMBER) \
public:                                                                                               \
    static void declareFields(::ClassInfoBuilder<Class>& b) {                                         \
        using Self [[maybe_unused]] = Class;                                                                     \
        FIELDS(FOUNDATION_FIELD_INFO, FOUNDATION_FIELD_INFO, FOUNDATION_FIELD_INFO, FOUNDATION_FIELD_INFO) \
    }                                                                                                 \
                                                                                                      \
public:
