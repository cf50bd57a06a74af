#include "vannic/framework/Api/HTTPHelper.h"

#include "base/platform/foundation/Format.h"

DEFINE_CLASS(HTTPHelper)
DEFINE_CLASS(CallWrapper)

Ref<HTTPHelper> HTTPHelper::helperWithRequest(HTTPRequest* request, Value userInfo, HTTPHelperDelegate* delegate) {
    Ref<HTTPHelper> helper = make<HTTPHelper>();
    helper->userInfo_ = std::move(userInfo);
    helper->delegate_ = delegate;
    if (auto* object = dynamic_cast<Object*>(delegate)) {
        helper->delegateObject_ = WeakRef<Object>(object);
        helper->delegateIsObject_ = true;
    }
    helper->connection_ = HTTPConnection::connectionWithRequest(request, helper.get());
    helper->inFlight_ = helper;
    helper->connection_->sendAsynchronously();
    return helper;
}

Ref<HTTPHelper> HTTPHelper::helperWithUrlString(const String& url, Value userInfo, HTTPHelperDelegate* delegate, int startAt) {
    Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(url);
    request->setTimeoutInterval(20);
    request->setHeader("range", format("bytes=%d-", startAt));
    return helperWithRequest(request.get(), std::move(userInfo), delegate);
}

HTTPHelperDelegate* HTTPHelper::delegate() const {
    return delegateIsObject_ && delegateObject_.expired() ? nullptr : delegate_;
}

void HTTPHelper::reportArrivals(HTTPResponse* response) {
    Ref<Object> keep = delegateObject_.lock();
    HTTPHelperDelegate* d = delegate();
    if (!responseArrived_ && response->hasResponse()) {
        responseArrived_ = true;
        if (d) d->httpHelperReceivedResponse(response, userInfo_);
    }
    const size_t told = dataSoFar_->length();
    if (response->responseDataSize() <= told) return;
    Ref<Data> fresh = Data::withBytes(response->data()->bytes() + told, response->responseDataSize() - told);
    dataSoFar_->appendData(fresh.get());
    if (d) d->httpHelperReceivedData(fresh.get(), userInfo_);
}

void HTTPHelper::connectionUpdateDownloadProgress(HTTPConnection*, HTTPResponse* response) { reportArrivals(response); }

void HTTPHelper::connectionGetResponse(HTTPConnection*, HTTPResponse* response) {
    Ref<HTTPHelper> self = std::move(inFlight_);
    reportArrivals(response);
    Ref<Object> keep = delegateObject_.lock();
    if (HTTPHelperDelegate* d = delegate()) d->httpHelperGotResponse(this, response, dataSoFar_.get(), userInfo_);
}
