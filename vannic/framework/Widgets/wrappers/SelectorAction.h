#pragma once
// An action that calls an operation of a platform-side object by its selector text, through
// the object's method table. A view argument reaches the operation as its wrapper.

#include <string>
#include <type_traits>

#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

namespace Q7UI {

enum class ValueFamily { Object, Integer, Real, Other };
ValueFamily familyOfEncoding(const std::string& encoding);
// One line per target class and selector, however often it is asked.
void reportUnfitSelector(const Object& target, const std::string& selector);

template <class T>
constexpr ValueFamily familyOf() {
    if constexpr (std::is_pointer_v<T>) return ValueFamily::Object;
    else if constexpr (std::is_integral_v<T>) return ValueFamily::Integer;
    else if constexpr (std::is_floating_point_v<T>) return ValueFamily::Real;
    else return ValueFamily::Other;
}

template <class R, class A>
class SelectorAction : public Core::Action<R, A> {
    static_assert(std::is_void_v<R> || std::is_arithmetic_v<R> ||
                  (std::is_pointer_v<R> && std::is_base_of_v<::Object, std::remove_pointer_t<R>>));
    static_assert(std::is_arithmetic_v<A> || (std::is_pointer_v<A> && std::is_base_of_v<::Object, std::remove_pointer_t<A>>));

public:
    // The target is not kept alive: it owns what holds the action. Once it is gone the
    // action does nothing.
    SelectorAction(Object* target, std::string selector) : target_(target), selector_(std::move(selector)) {}

    R invoke(A argument) override {
        Value value;
        if constexpr (std::is_same_v<A, Views::View*>) value = Value(GLView::viewWithHandle(argument));
        else if constexpr (std::is_pointer_v<A>) value = Value(argument);
        else value = Value(argument);
        const Ref<Object> target = target_.lock();
        const MethodInfo* method = target ? target->classInfo().methodForSelector(selector_) : nullptr;
        if (!method) {
            if (target) Unanswered::report(Unanswered::Kind::Operation, target->className(), selector_);
            return zero();
        }
        if (!fits(*method)) {
            reportUnfitSelector(*target, selector_);
            return zero();
        }
        const Value result = method->argumentCount() ? method->imp(target.get(), &value, 1) : method->imp(target.get(), nullptr, 0);
        if constexpr (std::is_void_v<R>) return;
        else if constexpr (std::is_same_v<R, bool>) return result.boolValue();
        else if constexpr (std::is_integral_v<R>) return static_cast<R>(result.longLongValue());
        else if constexpr (std::is_floating_point_v<R>) return static_cast<R>(result.doubleValue());
        else return result.template ptr<std::remove_pointer_t<R>>();
    }

private:
    static R zero() {
        if constexpr (!std::is_void_v<R>) return R{};
    }
    // At most one parameter, of A's kind; a result of R's kind unless none is wanted.
    static bool fits(const MethodInfo& method) {
        if (method.argumentCount() > 1) return false;
        if (method.argumentCount() == 1 && familyOfEncoding(method.argEncodings[0]) != familyOf<A>()) return false;
        if constexpr (!std::is_void_v<R>)
            if (familyOfEncoding(method.returnEncoding) != familyOf<R>()) return false;
        return true;
    }

    WeakRef<Object> target_;
    std::string selector_;
};

}  // namespace Q7UI
