#pragma once
// The widget object model on the one object root: creation into the innermost release
// scope, handles that fall back to a type's shared default instance, and those instances.

#include <concepts>
#include <type_traits>
#include <utility>

#include "base/platform/foundation/Object.h"
#include "vannic/framework/Widgets/core/AutoreleaseScope.h"

namespace Core {

using Object = ::Object;

// Every widget object is made here: count 1, recorded in the innermost open scope (when one
// is open), which then owes it one release. With no scope open the caller owns that reference.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    AutoreleaseScope::record(object);
    return object;
}

// A type's shared instance: made once, with a permanent extra reference so that neither a
// scope nor a holder can free it.
template <class T>
T* makeDefaultInstance() {
    T* object = create<T>();
    object->retain();
    return object;
}

template <class T>
concept HasDefaultInstance = requires { { T::defaultInstance() } -> std::convertible_to<T*>; };

// A counted handle; an empty one dereferences as its type's default instance.
template <class T>
class attrib : public Ref<T> {
public:
    using Ref<T>::Ref;
    attrib() noexcept = default;
    attrib(const Ref<T>& other) noexcept : Ref<T>(other) {}

    T* operator->() const noexcept { return object(); }
    T& operator*() const noexcept { return *object(); }

private:
    T* object() const noexcept {
        if (T* held = this->get()) return held;
        if constexpr (HasDefaultInstance<T>) return T::defaultInstance();
        else return nullptr;
    }
};

}  // namespace Core
