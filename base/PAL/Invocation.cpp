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
    if (!target) return Value();
    const ClassInfo& info = target->classInfo();
    if (&info != resolvedClass_) {
        resolvedClass_ = &info;
        method_ = info.methodForSelector(selector_.view());
    }
    if (!method_) return performSelector(target.get(), selector_.view(), arguments_);
    return method_->imp(target.get(), arguments_.data(), arguments_.size());
}
