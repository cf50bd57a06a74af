#include "vannic/framework/Api/ApiCall.h"

DEFINE_CLASS(TavrelApiRequestDelegate)
DEFINE_CLASS(TavrelApiRequestDelegateWithTargetSelector)
DEFINE_CLASS(ApiCall)

Ref<TavrelApiRequestDelegateWithTargetSelector> TavrelApiRequestDelegateWithTargetSelector::delegateWithTarget(
    const Ref<Object>& target, const String& selector) {
    Ref<TavrelApiRequestDelegateWithTargetSelector> d = make<TavrelApiRequestDelegateWithTargetSelector>();
    d->target_ = target;
    d->selector_ = selector;
    return d;
}

void TavrelApiRequestDelegateWithTargetSelector::apiCalledWithResult(const Ref<Dictionary>& result) {
    performSelector(target_.get(), selector_.view(), {Value(result)});
}

Ref<ApiCall> ApiCall::apiCallWithMethod(const String& method, const Ref<Dictionary>& parameters, const String& responseFormat,
                                        const Ref<TavrelApiRequestDelegate>& delegate) {
    Ref<ApiCall> call = make<ApiCall>();
    call->setMethod(method);
    call->setParameters(parameters ? parameters->mutableCopy() : Dictionary::mutableDictionary());
    call->setResponseFormat(responseFormat);
    call->setDelegate(delegate);
    return call;
}

void setNSString(Dictionary& parameters, const String& text, const Value& key) {
    parameters.setObject(Value(text.isNil() ? String("") : text), key);
}
