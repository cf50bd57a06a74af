#pragma once
// Callbacks as counted objects: an action does nothing until a subclass says otherwise, and
// a method action calls a member of a target that owns it.

#include <type_traits>

#include "vannic/framework/Widgets/core/Object.h"

namespace Core {

template <class R, class A>
class Action : public Object {
public:
    virtual R invoke(A) {
        if constexpr (!std::is_void_v<R>) return R{};
    }
    // The no-op action an empty handle stands for.
    static Action* defaultInstance() {
        static Action* const instance = makeDefaultInstance<Action>();
        return instance;
    }
};

// The target is not retained: it owns the action, and stops whatever invokes it before it
// goes. A virtual method is resolved on the target's own class at each call.
template <class T, class A>
class MethodAction : public Action<void, A> {
public:
    using Method = void (T::*)(A);
    MethodAction(T* target, Method method) : target_(target), method_(method) {}

    void invoke(A argument) override {
        if (target_ && method_) (target_->*method_)(argument);
    }

private:
    T* target_;
    Method method_;
};

}  // namespace Core
