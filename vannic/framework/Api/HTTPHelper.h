#pragma once
// Small companions of the HTTP transport: a one-off transfer that reports to a delegate
// with a user value (HTTPHelper), and a plain holder of a target, an operation name and
// an object (CallWrapper).

#include "vannic/framework/Api/HTTP.h"

class HTTPHelper;

class HTTPHelperDelegate {
public:
    virtual ~HTTPHelperDelegate() = default;
    // httpHelper:gotResponse:data:error:userInfo:, once per transfer. The response carries
    // the status and headers, and after a failed transfer its error (hasError).
    virtual void httpHelperGotResponse(HTTPHelper* helper, HTTPResponse* response, Data* data, const Value& userInfo) = 0;
    // httpHelperReceivedResponse:userInfo:, once, before the first bytes are told.
    virtual void httpHelperReceivedResponse(HTTPResponse* response, const Value& userInfo) {}
    // httpHelperReceivedData:userInfo:, with the bytes that arrived since the last report.
    // Answers of unannounced length are told in one piece when they complete.
    virtual void httpHelperReceivedData(Data* data, const Value& userInfo) {}
};

class HTTPHelper : public Object, public HTTPConnectionDelegate {
    DECLARE_CLASS(HTTPHelper, Object)
public:
    HTTPHelper() = default;
    // initWithRequest:userInfo:delegate:. The transfer starts at once and keeps the helper
    // alive until it has reported. The delegate is not kept: one that has gone is told nothing.
    static Ref<HTTPHelper> helperWithRequest(HTTPRequest* request, Value userInfo, HTTPHelperDelegate* delegate);
    // initWithUrlString:userInfo:delegate:startAt:: a GET with a 20 s time-out asking for
    // every byte from startAt on (a "range" header also for 0).
    static Ref<HTTPHelper> helperWithUrlString(const String& url, Value userInfo, HTTPHelperDelegate* delegate, int startAt = 0);

    const Value& userInfo() const { return userInfo_; }
    const Ref<Data>& dataSoFar() const { return dataSoFar_; }
    // The answer's status and headers once they arrived; nil before.
    HTTPResponse* response() const { return responseArrived_ ? connection_->response().get() : nullptr; }
    HTTPHelperDelegate* delegate() const;

    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    void connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) override;

private:
    // Tells the delegate of the answer (once) and of the bytes not told yet.
    void reportArrivals(HTTPResponse* response);
    Ref<HTTPConnection> connection_;
    Ref<HTTPHelper> inFlight_;  // the helper itself, while its transfer runs
    Value userInfo_;
    Ref<Data> dataSoFar_ = Data::mutableData();
    HTTPHelperDelegate* delegate_ = nullptr;
    WeakRef<Object> delegateObject_;  // set when the delegate is an Object
    bool delegateIsObject_ = false;
    bool responseArrived_ = false;
};

// A target, the name of one of its operations and an object to call it with. Keeps none
// of them alive.
class CallWrapper : public Object {
    DECLARE_CLASS(CallWrapper, Object)
public:
    Ref<Object> target() const { return target_.lock(); }
    void setTarget(Object* target) { target_ = WeakRef<Object>(target); }
    const String& selector() const { return selector_; }
    void setSelector(const String& selector) { selector_ = selector; }
    Ref<Object> obj() const { return obj_.lock(); }
    void setObj(Object* obj) { obj_ = WeakRef<Object>(obj); }

private:
    WeakRef<Object> target_;
    String selector_;
    WeakRef<Object> obj_;
};
