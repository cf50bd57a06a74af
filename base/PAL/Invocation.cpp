#include "base/PAL/Invocation.h"

#include "base/platform/foundation/Log.h"

Ref<Invocation> Invocation::invocationWithTarget(Object* target, const String& selector, std::vector<Value> objects) {
    if (!target) {
        LOG_DIAG("Invocation: no target for %@", selector);
        return {};
    }
    if (!respondsToSelector(target, selector.view())) {
        Unanswered::report(Unanswered::Kind::Operation, target->className(), selector.view());
        return {};
    }
    return make<Invocation>(target, selector, std::move(objects));
}

Value Invocation::invoke() const {
    Ref<Object> target = target_.lock();
    return target ? performSelector(target.get(), selector_.view(), arguments_) : Value();
}
