#pragma once
// HTTP transport over libcurl: a request, a connection that sends it (asynchronously,
// answering on the main run loop, or synchronously on the calling thread) and collects
// the answer, and a queue that runs requests by priority with a limit on parallel
// connections. Everything but sendSynchronously runs on the main thread.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"

class HTTPConnection;
class HTTPRequest;
class HTTPResponse;
class HTTPQueue;

// Error codes of failed transfers, as the platform's URL loading reports them.
namespace URLError {
enum : int {
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    HTTPTooManyRedirects = -1007,
    BadServerResponse = -1011,
    DataLengthExceedsMaximum = -1103,
    SecureConnectionFailed = -1200,
    ServerCertificateUntrusted = -1202,
};
}

// Told when a connection completes (exactly once, success or failure alike; the
// response's hasError tells which). Implementations are normally Objects: the
// connection then holds them weakly and skips a delegate that has gone.
class HTTPConnectionDelegate {
public:
    virtual ~HTTPConnectionDelegate() = default;
    virtual void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) = 0;  // connection:getResponse:
    // connection:updateDownloadProgress:, after bytes arrived for an answer of announced length.
    virtual void connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) {}
};

class HTTPQueueDelegate : public HTTPConnectionDelegate {
public:
    virtual void queueWillSendRequest(HTTPQueue* queue, HTTPRequest* request) {}  // queue:willSendRequest:
};

class HTTPRequest : public Object {
    DECLARE_CLASS(HTTPRequest, Object)
public:
    HTTPRequest() = default;
    static Ref<HTTPRequest> requestForGetWithURL(const String& url);
    static Ref<HTTPRequest> requestForPostWithURL(const String& url);
    // init:andUsingGetMethod:
    void init(const String& url, bool usingGetMethod);

    const String& url() const { return url_; }
    const String& httpMethod() const { return method_; }
    int isHttpGet() const { return isHttpGet_; }
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }

    // Header names compare without regard to case; setting a name again replaces it.
    void setHeader(const String& name, const String& value);
    String valueForHeader(std::string_view name) const;
    const std::vector<std::pair<String, String>>& headers() const { return headers_; }
    // Header "range": every byte from the offset on.
    void setRangeHeader(int64_t offset);
    // Body "k1=v1&k2=v2" in the dictionary's order, values URL-encoded.
    void setBodyForm(const Dictionary* form);
    void setBody(Ref<Data> body) { body_ = std::move(body); }
    const Ref<Data>& body() const { return body_; }
    // Seconds without progress after which the transfer fails with URLError::TimedOut.
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
    double timeoutInterval() const { return timeoutInterval_; }
    // Bytes of answer at most; a longer one fails with URLError::DataLengthExceedsMaximum
    // as soon as it passes the limit. 0: no limit.
    void setMaxResponseBytes(uint64_t bytes) { maxResponseBytes_ = bytes; }
    uint64_t maxResponseBytes() const { return maxResponseBytes_; }

    // Values that travel with the request and come back with its response.
    void setReservedData(const String& key, const Value& value);
    Value getReservedData(const String& key) const;
    const Ref<Dictionary>& reservedData() const { return reservedData_; }

    // Outside production, a request to a numeric base host gets a developer "Host" header.
    void setHostHeaderIfNeeded();

private:
    void commonInit(const String& url);
    String url_;
    String method_ = "GET";
    int isHttpGet_ = 1;
    int priority_ = 0;
    std::vector<std::pair<String, String>> headers_;
    Ref<Data> body_;
    double timeoutInterval_ = 60;
    uint64_t maxResponseBytes_ = 0;
    Ref<Dictionary> reservedData_ = Dictionary::mutableDictionary();
};

class HTTPResponse : public Object {
    DECLARE_CLASS(HTTPResponse, Object)
public:
    HTTPResponse() = default;
    explicit HTTPResponse(Ref<HTTPRequest> request) : request_(std::move(request)) {}

    const Ref<HTTPRequest>& request() const { return request_; }
    const Ref<Data>& data() const { return data_; }
    const Ref<Data>& responseData() const { return data_; }
    size_t responseDataSize() const { return data_->length(); }

    bool hasResponse() const { return hasResponse_; }  // an HTTP status line arrived
    // The HTTP status; without one, 400 after an error and 200 otherwise.
    int statusCode() const;
    String valueForHeader(std::string_view name) const;
    const std::vector<std::pair<String, String>>& headers() const { return headers_; }
    int64_t expectedContentLength() const { return expectedLength_; }  // -1 when not announced
    // Received bytes over the announced length; 0 when no length was announced.
    float dataProgress() const;

    bool hasError() const { return errorCode_ != 0; }
    int errorCode() const { return errorCode_; }  // a URLError code; 0 without error
    const String& errorMessage() const { return errorMessage_; }

    // Filled by the transport (and by test doubles).
    void setStatus(int status, std::vector<std::pair<String, String>> headers, int64_t expectedLength);
    void setError(int code, const String& message);

private:
    Ref<HTTPRequest> request_;
    Ref<Data> data_ = Data::mutableData();
    bool hasResponse_ = false;
    int status_ = 0;
    std::vector<std::pair<String, String>> headers_;
    int64_t expectedLength_ = -1;
    int errorCode_ = 0;
    String errorMessage_;
};

// Connection and DNS time-outs, whole seconds; 60 each.
class HTTPTimeout : public Object {
public:
    int connectionTimeout() const { return connectionTimeout_; }
    void setConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }
    int dnsTimeout() const { return dnsTimeout_; }
    void setDnsTimeout(int seconds) { dnsTimeout_ = seconds; }
    void resetConnectionTimeout() { connectionTimeout_ = 60; }
    void resetDnsTimeout() { dnsTimeout_ = 60; }
    void doubleConnectionTimeout() { connectionTimeout_ = 60; }
    void doubleDNSTimeout() { dnsTimeout_ = 60; }

private:
    int connectionTimeout_ = 60;
    int dnsTimeout_ = 60;
};

class HTTPConnection : public Object {
    DECLARE_CLASS(HTTPConnection, Object)
public:
    HTTPConnection() = default;
    // delegate may be nullptr.
    static Ref<HTTPConnection> connectionWithRequest(HTTPRequest* request, HTTPConnectionDelegate* delegate);
    ~HTTPConnection() override;

    const Ref<HTTPResponse>& response() const { return response_; }
    HTTPConnectionDelegate* delegate() const;
    double startTime() const { return startTime_; }
    void setStartTime(double t) { startTime_ = t; }

    // Starts the transfer; the delegate hears of progress and completion on the main
    // run loop. The connection keeps itself alive until it has completed.
    void sendAsynchronously();
    // Transfers on the calling thread and tells the delegate before returning.
    void sendSynchronously();
    void cancelConnectionFailed(bool failed);

    static HTTPTimeout& timeout();

private:
    friend class HTTPTransferEngine;
    void deliverProgress();
    void deliverCompletion();
    Ref<HTTPResponse> response_;
    HTTPConnectionDelegate* delegate_ = nullptr;
    WeakRef<Object> delegateObject_;  // set when the delegate is an Object
    bool delegateIsObject_ = false;
    double startTime_ = 0;
    struct Transfer;
    Transfer* transfer_ = nullptr;  // while an asynchronous transfer runs
};

class HTTPQueue : public Object, public HTTPQueueDelegate {
    DECLARE_CLASS(HTTPQueue, Object)
public:
    explicit HTTPQueue(int limit = 1);
    // The shared queue of three connections, for the life of the process.
    static HTTPQueue& globalQueue();
    static Ref<HTTPQueue> queue() { return make<HTTPQueue>(1); }
    static Ref<HTTPQueue> queueWithConnectionLimit(int limit);

    int requestConnectionLimit() const { return requestConnectionLimit_; }
    int holdingCount() const { return holdingCount_; }

    // The delegate (may be nullptr) travels with the request under "HTTPQueueDelegate".
    void addRequest(HTTPRequest* request, HTTPQueueDelegate* delegate);
    // Starts at most one waiting request, the highest priority first.
    void sendNextRequest();
    void hold();
    void resume();
    // Waiting requests, ascending priority: the last goes next.
    const Ref<Array>& getRequestQueue() const { return requestQueue_; }
    // Connections in flight.
    const Ref<Set>& connectingRequests() const { return connectingRequests_; }
    // Drops the waiting requests without telling anyone; transfers in flight go on.
    void clearQueue();

    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    void connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) override;

private:
    static HTTPQueueDelegate* queueDelegateOf(const HTTPRequest* request);
    int requestConnectionLimit_;
    int holdingCount_ = 0;
    Ref<Array> requestQueue_ = Array::mutableArray();
    Ref<Set> connectingRequests_ = Set::mutableSet();
};
