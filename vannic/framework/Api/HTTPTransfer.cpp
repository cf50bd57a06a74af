#include "vannic/framework/Api/HTTPTransfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Api/ServerAddress.h"

namespace {
// How often the worker looks at idle time-outs, in milliseconds.
constexpr int kPollMilliseconds = 20;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int urlErrorForCurl(CURLcode code) {
    switch (code) {
        case CURLE_OK: return 0;
        case CURLE_OPERATION_TIMEDOUT: return URLError::TimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return URLError::CannotFindHost;
        case CURLE_COULDNT_CONNECT: return URLError::CannotConnectToHost;
        case CURLE_URL_MALFORMAT: return URLError::BadURL;
        case CURLE_UNSUPPORTED_PROTOCOL: return URLError::UnsupportedURL;
        case CURLE_TOO_MANY_REDIRECTS: return URLError::HTTPTooManyRedirects;
        case CURLE_WEIRD_SERVER_REPLY: return URLError::BadServerResponse;
        case CURLE_ABORTED_BY_CALLBACK: return URLError::Cancelled;
        case CURLE_FILESIZE_EXCEEDED: return URLError::DataLengthExceedsMaximum;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return URLError::NetworkConnectionLost;
        case CURLE_PEER_FAILED_VERIFICATION: return URLError::ServerCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE: return URLError::SecureConnectionFailed;
        default: return URLError::Unknown;
    }
}

// Adds the configured CA file to the system's store of this connection.
CURLcode addExtraCertificateAuthority(CURL*, void* sslContext, void* path) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    return SSL_CTX_load_verify_locations(context, static_cast<const char*>(path), nullptr) == 1 ? CURLE_OK
                                                                                              : CURLE_SSL_CACERT_BADFILE;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}
}  // namespace

// One transfer. The worker (or the synchronous caller) writes the fields under `mutex`;
// the main thread moves them into the response.
struct HTTPConnection::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    double timeout = 60;
    std::atomic<double> lastActivity{0};
    Ref<HTTPConnection> owner;  // asynchronous transfers: alive until completion is delivered

    std::mutex mutex;
    std::string received;  // bytes not yet moved into the response
    int status = 0;
    std::vector<std::pair<String, String>> headers;
    int64_t expectedLength = -1;
    uint64_t maxBytes = 0;  // 0: no limit
    uint64_t receivedTotal = 0;
    bool progressPosted = false;
    int errorCode = 0;
    std::string errorMessage;
    char curlError[CURL_ERROR_SIZE] = {0};
    std::string extraCaFile;  // kept for the TLS set-up, which runs on the worker

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    void touch() { lastActivity.store(Clock::monotonicNow(), std::memory_order_relaxed); }
    bool idleTooLong() const { return Clock::monotonicNow() - lastActivity.load(std::memory_order_relaxed) > timeout; }

    // Copies what arrived into the response (main thread, or the synchronous caller).
    void moveInto(HTTPResponse& response, bool final) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!received.empty()) {
            response.data()->appendBytes(received.data(), received.size());
            received.clear();
        }
        if (status > 0 || final) response.setStatus(status, headers, expectedLength);
        progressPosted = false;
        if (final && errorCode != 0) response.setError(errorCode, String(errorMessage));
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        t->touch();
        std::lock_guard<std::mutex> lock(t->mutex);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim answer): start over.
            t->headers.clear();
            t->expectedLength = -1;
        } else if (trimmed(line).empty()) {
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            curl_off_t length = -1;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            t->status = static_cast<int>(code);
            t->expectedLength = length;
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->headers.emplace_back(String(trimmed(line.substr(0, colon))), String(trimmed(line.substr(colon + 1))));
        }
        return n;
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->touch();
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(t->mutex);
            t->receivedTotal += n;
            if (t->maxBytes != 0 && t->receivedTotal > t->maxBytes) {
                // Refused rather than held whole; 0 makes libcurl stop the transfer.
                t->received.clear();
                if (t->errorCode == 0) {
                    t->errorCode = URLError::DataLengthExceedsMaximum;
                    t->errorMessage = t->tooLargeMessage();
                }
                return 0;
            }
            t->received.append(data, n);
            if (t->owner && !t->progressPosted && t->expectedLength > 0) {
                t->progressPosted = true;
                post = true;
            }
        }
        if (post) {
            Ref<HTTPConnection> connection = t->owner;
            RunLoop::main().perform([connection] {
                if (Transfer* tr = connection->transfer_) tr->moveInto(*connection->response(), false);
                connection->deliverProgress();
            });
        }
        return n;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
        auto* t = static_cast<Transfer*>(user);
        if (dlnow != t->lastDown || ulnow != t->lastUp) {
            t->lastDown = dlnow;
            t->lastUp = ulnow;
            t->touch();
        }
        return 0;
    }
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;

    bool prepare(const HTTPRequest& request) {
        globalInit();
        easy = curl_easy_init();
        if (!easy) {
            fail(URLError::Unknown, "cannot create a transfer");
            return false;
        }
        timeout = request.timeoutInterval() > 0 ? request.timeoutInterval() : 60;
        maxBytes = request.maxResponseBytes();
        // An announced length over the limit fails before any byte is read.
        if (maxBytes != 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
        // The loop-back interface is never reached through a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // Stated, not left to the library's defaults: the peer and its name are checked.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        const String caFile = ConfigManager::instance().C_EXTRA_CA_FILE();
        if (!caFile.isEmpty()) {
            extraCaFile = caFile.str();
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &addExtraCertificateAuthority);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, extraCaFile.c_str());
            // A shared cached store would keep the extra CA for transfers made without it.
            curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        }

        const String& method = request.httpMethod();
        const Ref<Data>& body = request.body();
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            if (method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
            else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->length() : 0));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body && body->length() ? reinterpret_cast<const char*>(body->bytes()) : "");
        }
        for (const auto& [name, value] : request.headers())
            headerList = curl_slist_append(headerList, (name.str() + ": " + value.str()).c_str());
        headerList = curl_slist_append(headerList, "Expect:");  // no wait for "100 Continue"
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        touch();
        return true;
    }

    void fail(int code, std::string message) {
        std::lock_guard<std::mutex> lock(mutex);
        if (errorCode != 0) return;
        errorCode = code;
        errorMessage = std::move(message);
    }

    void finish(CURLcode result) {
        if (result == CURLE_OK) {
            std::lock_guard<std::mutex> lock(mutex);
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            if (code > 0) status = static_cast<int>(code);
            return;
        }
        const std::string message = curlError[0] ? curlError : curl_easy_strerror(result);
        if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
            char* url = nullptr;
            curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
            LOG_DIAG("HTTPConnection: certificate error from %@: %s", ServerAddress::loggable(String(url)), message.c_str());
        }
        if (result == CURLE_FILESIZE_EXCEEDED) fail(URLError::DataLengthExceedsMaximum, tooLargeMessage());
        else fail(urlErrorForCurl(result), message);
    }

    std::string tooLargeMessage() const { return "the answer is larger than " + std::to_string(maxBytes) + " bytes"; }
};

struct HTTPTransferEngine::State {
    std::mutex mutex;
    std::vector<HTTPConnection::Transfer*> incoming;
    std::vector<HTTPConnection::Transfer*> dropped;  // at exit, for the main thread to release
    bool running = false;
    bool stopping = false;  // the process is exiting
    std::condition_variable stopped;
    // The last worker. It is joined before the next one starts and at exit: a worker still
    // leaving when the TLS library's exit handler runs would miss its thread clean-up.
    std::thread worker;
    CURLM* multi = nullptr;
};

HTTPTransferEngine::HTTPTransferEngine() : state_(*new State) {
    globalInit();
    state_.multi = curl_multi_init();
    // Registered after the TLS library's own exit handler, so it runs first: a transfer
    // still shaking hands must not use the library while the exit tears it down.
    std::atexit([] { instance().stopForExit(); });
}

void HTTPTransferEngine::stopForExit() {
    std::unique_lock<std::mutex> lock(state_.mutex);
    state_.stopping = true;
    if (state_.running) {
        curl_multi_wakeup(state_.multi);
        state_.stopped.wait_for(lock, std::chrono::seconds(2), [this] { return !state_.running; });
        // Dropped transfers never complete: their connections forget them and are let go.
        for (auto* t : state_.dropped) {
            t->owner->transfer_ = nullptr;
            delete t;
        }
        state_.dropped.clear();
    }
    // A worker still busy after the wait is left to the process's end.
    if (!state_.running && state_.worker.joinable()) state_.worker.join();
}

HTTPTransferEngine& HTTPTransferEngine::instance() {
    static HTTPTransferEngine* engine = new HTTPTransferEngine();  // for the life of the process
    return *engine;
}

// On the main thread: the transfer's answer to its connection. Game time held from the
// start until the answer has been handled there.
void HTTPTransferEngine::deliver(const Ref<HTTPConnection>& connection) {
    HTTPConnection::Transfer* tr = connection->transfer_;
    connection->transfer_ = nullptr;
    tr->moveInto(*connection->response(), true);
    delete tr;
    connection->deliverCompletion();
    ClockHold::end();
}

void HTTPTransferEngine::start(HTTPConnection* connection) {
    auto* t = new HTTPConnection::Transfer();
    ClockHold::begin();
    if (!t->prepare(*connection->response()->request())) {
        // Complete on the next pass, as a transfer that failed at once would.
        t->owner = Ref<HTTPConnection>(connection);
        connection->transfer_ = t;
        RunLoop::main().perform([connection = t->owner] { deliver(connection); });
        return;
    }
    t->owner = Ref<HTTPConnection>(connection);
    connection->transfer_ = t;
    std::lock_guard<std::mutex> lock(state_.mutex);
    if (state_.stopping) {  // exiting: it never completes
        connection->transfer_ = nullptr;
        delete t;
        ClockHold::end();
        return;
    }
    state_.incoming.push_back(t);
    if (!state_.running) {
        // A worker ends on its own once it has nothing to do; the one before has ended its
        // loop, so joining it waits only for its thread to finish.
        state_.running = true;
        if (state_.worker.joinable()) state_.worker.join();
        state_.worker = std::thread([this] { loop(); });
    } else {
        curl_multi_wakeup(state_.multi);
    }
}

void HTTPTransferEngine::loop() {
    std::vector<HTTPConnection::Transfer*> active;
    auto complete = [&](HTTPConnection::Transfer* t) {
        curl_multi_remove_handle(state_.multi, t->easy);
        active.erase(std::find(active.begin(), active.end(), t));
        RunLoop::main().perform([connection = t->owner] { deliver(connection); });
    };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(state_.mutex);
            for (auto* t : state_.incoming) {
                t->touch();
                curl_multi_add_handle(state_.multi, t->easy);
                active.push_back(t);
            }
            state_.incoming.clear();
            if (state_.stopping) {
                // Never completed: the process ends.
                for (auto* t : active) curl_multi_remove_handle(state_.multi, t->easy);
                state_.dropped.insert(state_.dropped.end(), active.begin(), active.end());
                active.clear();
            }
            if (active.empty()) {
                state_.running = false;
                state_.stopped.notify_all();
                return;
            }
        }
        int stillRunning = 0;
        curl_multi_perform(state_.multi, &stillRunning);
        int pending = 0;
        while (CURLMsg* msg = curl_multi_info_read(state_.multi, &pending)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [&](auto* t) { return t->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            HTTPConnection::Transfer* t = *it;
            t->finish(msg->data.result);
            complete(t);
        }
        for (size_t i = active.size(); i-- > 0;) {
            HTTPConnection::Transfer* t = active[i];
            if (t->idleTooLong()) {
                t->fail(URLError::TimedOut, "The request timed out.");
                complete(t);
            }
        }
        curl_multi_poll(state_.multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HTTPTransferEngine::runSynchronously(HTTPResponse& response) {
    HTTPConnection::Transfer t;
    if (t.prepare(*response.request())) {
        CURLM* multi = curl_multi_init();
        curl_multi_add_handle(multi, t.easy);
        for (bool done = false; !done;) {
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int pending = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &pending)) {
                if (msg->msg != CURLMSG_DONE) continue;
                t.finish(msg->data.result);
                done = true;
            }
            if (!done && t.idleTooLong()) {
                t.fail(URLError::TimedOut, "The request timed out.");
                done = true;
            }
            if (!done) curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        curl_multi_remove_handle(multi, t.easy);
        curl_multi_cleanup(multi);
    }
    t.moveInto(response, true);
}
