#pragma once
// An operation call kept for later: a target, the operation's selector text and its
// arguments. The target is held weakly, so an invocation neither keeps it alive nor
// calls it after it has gone.

#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class Invocation : public Object {
public:
    // nil (with a log line) when the target does not answer the operation.
    static Ref<Invocation> invocationWithTarget(Object* target, const String& selector, std::vector<Value> objects);

    // Calls the operation with the arguments and answers its result; nil when it has none
    // or the target has gone.
    Value invoke() const;
    // The operation's selector text.
    const String& invocationString() const { return selector_; }
    // The invocation's identity (its address).
    long long key() const { return static_cast<long long>(reinterpret_cast<intptr_t>(this)); }
    Ref<Object> target() const { return target_.lock(); }
    const std::vector<Value>& arguments() const { return arguments_; }

private:
    template <class T, class... Args> friend Ref<T> make(Args&&...);
    Invocation(Object* target, String selector, std::vector<Value> arguments)
        : target_(target), selector_(std::move(selector)), arguments_(std::move(arguments)) {}

    WeakRef<Object> target_;
    String selector_;
    std::vector<Value> arguments_;
    // The operation as the target's class last answered it: a class's operations never
    // change once described, so only another class (a target still being constructed
    // when the invocation was made) needs the look-up again.
    mutable const ClassInfo* resolvedClass_ = nullptr;
    mutable const MethodInfo* method_ = nullptr;
};
