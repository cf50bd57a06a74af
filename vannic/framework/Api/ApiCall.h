#pragma once
// One server call (method, parameters, the caller's delegate and the answer as it comes
// back), the delegates that receive results, and the parameter writers the call
// operations use.

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"

// The caller of one call: gets its result dictionary on the main thread.
class TavrelApiRequestDelegate : public Object {
    DECLARE_CLASS(TavrelApiRequestDelegate, Object)
public:
    virtual void apiCalledWithResult(const Ref<Dictionary>& result) = 0;  // apiCalledWithResult:
};

// Performs the selector on the target with the result as its one argument.
class TavrelApiRequestDelegateWithTargetSelector : public TavrelApiRequestDelegate {
    DECLARE_CLASS(TavrelApiRequestDelegateWithTargetSelector, TavrelApiRequestDelegate)
public:
    TavrelApiRequestDelegateWithTargetSelector() = default;
    static Ref<TavrelApiRequestDelegateWithTargetSelector> delegateWithTarget(const Ref<Object>& target, const String& selector);

    const Ref<Object>& target() const { return target_; }
    void setTarget(const Ref<Object>& target) { target_ = target; }
    const String& selector() const { return selector_; }
    void setSelector(const String& selector) { selector_ = selector; }

    void apiCalledWithResult(const Ref<Dictionary>& result) override;

private:
    Ref<Object> target_;
    String selector_;
};

// The root screen controller: told before and after every delivered result.
class TavrelApiDelegate {
public:
    virtual ~TavrelApiDelegate() = default;
    virtual void willReceiveResult(const Ref<Dictionary>& result) = 0;
    virtual void didReceiveResult(const Ref<Dictionary>& result) = 0;
};

#define API_CALL_FIELDS(F)                                             \
    F(String, method, setMethod)                                       \
    F(Mutable<Dictionary>, parameters, setParameters)                  \
    F(String, responseFormat, setResponseFormat)                       \
    F(Ref<TavrelApiRequestDelegate>, delegate, setDelegate)            \
    F(double, startTime, setStartTime)                                 \
    F(double, endTime, setEndTime)                                     \
    F(Ref<Data>, responseData, setResponseData)                        \
    F(Ref<Dictionary>, dict, setDict)                                  \
    F(Ref<Dictionary>, callResult, setCallResult)                      \
    F(bool, synchronously, setSynchronously)

class ApiCall : public Object {
    DECLARE_MODEL(ApiCall, Object, API_CALL_FIELDS)
public:
    ApiCall() = default;
    static Ref<ApiCall> apiCallWithMethod(const String& method, const Ref<Dictionary>& parameters, const String& responseFormat,
                                          const Ref<TavrelApiRequestDelegate>& delegate);

    // YES when the server sent a well-formed answer (a JSON document with a "callResult").
    bool answered() const { return answered_; }
    void setAnswered(bool answered) { answered_ = answered; }
    // The change events this call carried to the server.
    const Ref<Array>& carriedChangeEvents() const { return carriedChangeEvents_; }
    void setCarriedChangeEvents(const Ref<Array>& events) { carriedChangeEvents_ = events; }

private:
    bool answered_ = false;
    Ref<Array> carriedChangeEvents_;
};

// setNSString:forKey: — a nil text travels as the empty text.
void setNSString(Dictionary& parameters, const String& text, const Value& key);
