#include "vannic/framework/Api/HTTP.h"

#include <algorithm>
#include <cctype>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/HTTPTransfer.h"
#include "vannic/framework/Api/ServerAddress.h"

namespace {
bool sameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

String headerValue(const std::vector<std::pair<String, String>>& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (sameHeaderName(key.view(), name)) return value;
    return String();
}

// The game's short name, from which the developer server's host name is formed.
constexpr const char* kShortName = "lumora";
}  // namespace

// ---------------------------------------------------------------- HTTPRequest

DEFINE_CLASS(HTTPRequest)

Ref<HTTPRequest> HTTPRequest::requestForGetWithURL(const String& url) {
    Ref<HTTPRequest> r = make<HTTPRequest>();
    r->init(url, true);
    return r;
}

Ref<HTTPRequest> HTTPRequest::requestForPostWithURL(const String& url) {
    Ref<HTTPRequest> r = make<HTTPRequest>();
    r->init(url, false);
    return r;
}

void HTTPRequest::init(const String& url, bool usingGetMethod) {
    isHttpGet_ = usingGetMethod ? 1 : 0;
    method_ = usingGetMethod ? "GET" : "POST";
    commonInit(url);
}

void HTTPRequest::commonInit(const String& url) {
    url_ = url;
    if (url.contains(":8888")) setHostHeaderIfNeeded();
    reservedData_ = Dictionary::mutableDictionary();
    priority_ = 0;
}

void HTTPRequest::setHostHeaderIfNeeded() {
    ConfigManager& config = ConfigManager::instance();
    if (config.C_ENV_PROD()) return;
    String host = config.C_BASE_HOST();
    if (host.isEmpty()) return;
    for (char c : host.view())
        if (!((c >= '0' && c <= '9') || c == '.' || c == ':')) return;
    setHeader("Host", StringUtilPal::createLocalBaseHostStringWithAppName(kShortName));
}

void HTTPRequest::setHeader(const String& name, const String& value) {
    for (auto& entry : headers_)
        if (sameHeaderName(entry.first.view(), name.view())) {
            entry.second = value;
            return;
        }
    headers_.emplace_back(name, value);
}

String HTTPRequest::valueForHeader(std::string_view name) const { return headerValue(headers_, name); }

void HTTPRequest::setRangeHeader(int64_t offset) { setHeader("range", format("bytes=%ld-", static_cast<long>(offset))); }

void HTTPRequest::setBodyForm(const Dictionary* form) {
    std::string body;
    if (form) {
        bool first = true;
        for (const auto& entry : *form) {
            if (!first) body += '&';
            first = false;
            body += entry.key.stringValue().view();
            body += '=';
            body += StringUtilPal::urlEncode(entry.value.stringValue()).view();
        }
    }
    body_ = Data::withString(body);
}

void HTTPRequest::setReservedData(const String& key, const Value& value) { reservedData_->setValue(value, Value(key)); }

Value HTTPRequest::getReservedData(const String& key) const { return reservedData_->objectForKey(key.view()); }

// ---------------------------------------------------------------- HTTPResponse

DEFINE_CLASS(HTTPResponse)

int HTTPResponse::statusCode() const {
    if (hasResponse_ && status_ > 0) return status_;
    return hasError() ? 400 : 200;
}

String HTTPResponse::valueForHeader(std::string_view name) const { return headerValue(headers_, name); }

float HTTPResponse::dataProgress() const {
    if (expectedLength_ <= 0) return 0;
    return static_cast<float>(static_cast<double>(data_->length()) / static_cast<double>(expectedLength_));
}

void HTTPResponse::setStatus(int status, std::vector<std::pair<String, String>> headers, int64_t expectedLength) {
    hasResponse_ = status > 0;
    status_ = status;
    headers_ = std::move(headers);
    expectedLength_ = expectedLength;
}

void HTTPResponse::setError(int code, const String& message) {
    errorCode_ = code;
    errorMessage_ = message;
}

// ---------------------------------------------------------------- HTTPConnection

DEFINE_CLASS(HTTPConnection)

Ref<HTTPConnection> HTTPConnection::connectionWithRequest(HTTPRequest* request, HTTPConnectionDelegate* delegate) {
    Ref<HTTPConnection> c = make<HTTPConnection>();
    c->response_ = make<HTTPResponse>(Ref<HTTPRequest>(request));
    c->delegate_ = delegate;
    if (auto* object = dynamic_cast<Object*>(delegate)) {
        c->delegateObject_ = WeakRef<Object>(object);
        c->delegateIsObject_ = true;
    }
    return c;
}

HTTPConnection::~HTTPConnection() = default;

HTTPConnectionDelegate* HTTPConnection::delegate() const {
    if (delegateIsObject_ && delegateObject_.expired()) return nullptr;
    return delegate_;
}

HTTPTimeout& HTTPConnection::timeout() {
    static HTTPTimeout* shared = new HTTPTimeout();  // for the life of the process
    return *shared;
}

void HTTPConnection::cancelConnectionFailed(bool failed) {
    if (!failed) timeout().resetConnectionTimeout();
}

void HTTPConnection::sendAsynchronously() {
    if (!response_ || !response_->request()) {
        LOG_DIAG("HTTPConnection: nothing to send");
        return;
    }
    if (transfer_) {
        LOG_DIAG("HTTPConnection: already sending %@", ServerAddress::loggable(response_->request()->url()));
        return;
    }
    HTTPTransferEngine::instance().start(this);
}

void HTTPConnection::sendSynchronously() {
    if (!response_ || !response_->request()) {
        LOG_DIAG("HTTPConnection: nothing to send");
        return;
    }
    HTTPTransferEngine::runSynchronously(*response_);
    Ref<HTTPConnection> keep(this);
    Ref<Object> delegateKeep = delegateObject_.lock();
    if (HTTPConnectionDelegate* d = delegate()) d->connectionGetResponse(this, response_.get());
}

void HTTPConnection::deliverProgress() {
    Ref<Object> delegateKeep = delegateObject_.lock();
    HTTPConnectionDelegate* d = delegate();
    if (d && response_->expectedContentLength() > 0 && response_->responseDataSize() > 0)
        d->connectionUpdateDownloadProgress(this, response_.get());
}

void HTTPConnection::deliverCompletion() {
    Ref<Object> delegateKeep = delegateObject_.lock();
    if (HTTPConnectionDelegate* d = delegate()) d->connectionGetResponse(this, response_.get());
}

// ---------------------------------------------------------------- HTTPQueue

DEFINE_CLASS(HTTPQueue)

HTTPQueue::HTTPQueue(int limit) : requestConnectionLimit_(std::max(1, limit)) {}

HTTPQueue& HTTPQueue::globalQueue() {
    static HTTPQueue* shared = Ref<HTTPQueue>(make<HTTPQueue>(3)).detach();  // never destroyed
    return *shared;
}

Ref<HTTPQueue> HTTPQueue::queueWithConnectionLimit(int limit) { return make<HTTPQueue>(limit); }

HTTPQueueDelegate* HTTPQueue::queueDelegateOf(const HTTPRequest* request) {
    if (!request) return nullptr;
    return dynamic_cast<HTTPQueueDelegate*>(request->getReservedData("HTTPQueueDelegate").object());
}

void HTTPQueue::addRequest(HTTPRequest* request, HTTPQueueDelegate* delegate) {
    if (!request) {
        LOG_DIAG("HTTPQueue: addRequest without a request");
        return;
    }
    if (delegate) {
        if (auto* object = dynamic_cast<Object*>(delegate))
            request->setReservedData("HTTPQueueDelegate", Value(object));
        else
            LOG_DIAG("HTTPQueue: a queue delegate must be an object; %@ goes without one", ServerAddress::loggable(request->url()));
    }
    size_t index = 0;
    const size_t count = requestQueue_->count();
    while (index < count) {
        auto* waiting = (*requestQueue_)[index].ptr<HTTPRequest>();
        if (waiting && waiting->priority() >= request->priority()) break;
        ++index;
    }
    requestQueue_->insertObject(Value(request), index);
    sendNextRequest();
}

void HTTPQueue::sendNextRequest() {
    if (holdingCount_ > 0 || requestQueue_->isEmpty()) return;
    if (static_cast<int>(connectingRequests_->count()) >= requestConnectionLimit_) return;
    Ref<HTTPRequest> request = requestQueue_->lastObject().as<HTTPRequest>();
    Ref<HTTPQueue> keep(this);
    if (HTTPQueueDelegate* d = queueDelegateOf(request.get())) d->queueWillSendRequest(this, request.get());
    // The delegate may have changed the list; send the request it was told about.
    Ref<HTTPConnection> connection = HTTPConnection::connectionWithRequest(request.get(), this);
    connectingRequests_->addObject(Value(connection));
    size_t index = requestQueue_->indexOfObject(Value(request));
    if (index != Array::NotFound) requestQueue_->removeObjectAtIndex(index);
    connection->sendAsynchronously();
}

void HTTPQueue::hold() { ++holdingCount_; }

void HTTPQueue::resume() {
    if (holdingCount_ <= 1) {
        holdingCount_ = 0;
        sendNextRequest();
    } else {
        --holdingCount_;
    }
}

void HTTPQueue::clearQueue() { requestQueue_->removeAllObjects(); }

void HTTPQueue::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    Ref<HTTPQueue> keep(this);
    Ref<HTTPConnection> connectionKeep(connection);
    if (HTTPQueueDelegate* d = queueDelegateOf(response ? response->request().get() : nullptr))
        d->connectionGetResponse(connection, response);
    connectingRequests_->removeObject(Value(connection));
    sendNextRequest();
}

void HTTPQueue::connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) {
    if (HTTPQueueDelegate* d = queueDelegateOf(response ? response->request().get() : nullptr))
        d->connectionUpdateDownloadProgress(connection, response);
}
