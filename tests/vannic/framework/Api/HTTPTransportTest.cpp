// The HTTP transport against a fixture server on 127.0.0.1.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FixtureServer.h"
#include "vannic/framework/Api/HTTP.h"

namespace {

class RecordingQueueDelegate : public Object, public HTTPQueueDelegate {
public:
    std::vector<std::string> sent;  // paths, in the order the queue sent them
    std::vector<Ref<HTTPResponse>> completed;
    int progressCalls = 0;
    float lastProgress = 0;

    void queueWillSendRequest(HTTPQueue*, HTTPRequest* request) override {
        const std::string url = request->url().str();
        sent.push_back(url.substr(url.find('/', 7)));
    }
    void connectionGetResponse(HTTPConnection*, HTTPResponse* response) override { completed.push_back(Ref<HTTPResponse>(response)); }
    void connectionUpdateDownloadProgress(HTTPConnection*, HTTPResponse* response) override {
        ++progressCalls;
        lastProgress = response->dataProgress();
    }
};

// Lets a given number of server handlers through; the others wait (bounded).
class Gate {
public:
    void pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(5), [this] { return permits_ > 0; });
        if (permits_ > 0) --permits_;
    }
    void release(int n) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            permits_ += n;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int permits_ = 0;
};

class HTTPTransportTest : public ::testing::Test {
protected:
    void TearDown() override {
        gate_.release(100);
        server_.stop();
        RunLoop::main().cancelAll();
        SingletonSlot<ConfigManager>::reset();
        // Requests own their queue delegate, which here keeps their responses.
        delegate_->completed.clear();
    }
    bool runUntil(const std::function<bool()>& condition, double seconds = 5) {
        return condition() || RunLoop::main().runUntil(condition, seconds);
    }
    Ref<HTTPRequest> get(const std::string& path, int priority = 0) {
        Ref<HTTPRequest> r = HTTPRequest::requestForGetWithURL(String(server_.url(path)));
        r->setPriority(priority);
        r->setTimeoutInterval(5);
        return r;
    }

    FixtureServer server_;
    Gate gate_;
    Ref<RecordingQueueDelegate> delegate_ = make<RecordingQueueDelegate>();
};

TEST_F(HTTPTransportTest, QueueRunsAtMostItsLimitAndStartsOneMorePerCompletion) {
    server_.setHandler([this](const FixtureServer::Request&, httplib::Response& res) {
        gate_.pass();
        res.set_content("ok", "text/plain");
    });
    Ref<HTTPQueue> queue = HTTPQueue::queueWithConnectionLimit(3);
    for (int i = 0; i < 5; ++i) queue->addRequest(get("/file" + std::to_string(i)).get(), delegate_.get());

    EXPECT_EQ(queue->connectingRequests()->count(), 3u);
    EXPECT_EQ(queue->getRequestQueue()->count(), 2u);
    ASSERT_TRUE(server_.waitForRequests(3, 5));

    gate_.release(1);
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 1; }));
    EXPECT_EQ(queue->connectingRequests()->count(), 3u);
    EXPECT_EQ(queue->getRequestQueue()->count(), 1u);

    gate_.release(4);
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 5; }));
    EXPECT_EQ(queue->connectingRequests()->count(), 0u);
    EXPECT_EQ(server_.requestCount(), 5u);
    for (const auto& response : delegate_->completed) {
        EXPECT_FALSE(response->hasError());
        EXPECT_EQ(response->statusCode(), 200);
        EXPECT_EQ(response->responseData()->view(), "ok");
    }
}

TEST_F(HTTPTransportTest, HigherPriorityGoesFirstAndEqualPrioritiesKeepTheirOrder) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    Ref<HTTPQueue> queue = HTTPQueue::queue();
    queue->hold();
    queue->addRequest(get("/first10", 10).get(), delegate_.get());
    queue->addRequest(get("/low1", 1).get(), delegate_.get());
    queue->addRequest(get("/second10", 10).get(), delegate_.get());
    EXPECT_TRUE(delegate_->sent.empty());
    queue->resume();
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 3; }));

    EXPECT_EQ(delegate_->sent, (std::vector<std::string>{"/first10", "/second10", "/low1"}));
    std::vector<std::string> arrived;
    for (const auto& r : server_.requests()) arrived.push_back(r.path);
    EXPECT_EQ(arrived, delegate_->sent);
}

TEST_F(HTTPTransportTest, HoldTwiceNeedsTwoResumes) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    Ref<HTTPQueue> queue = HTTPQueue::queueWithConnectionLimit(3);
    queue->hold();
    queue->hold();
    queue->addRequest(get("/a").get(), delegate_.get());
    queue->resume();
    EXPECT_EQ(queue->holdingCount(), 1);
    EXPECT_EQ(queue->connectingRequests()->count(), 0u);
    queue->resume();
    EXPECT_EQ(queue->holdingCount(), 0);
    EXPECT_EQ(queue->connectingRequests()->count(), 1u);
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 1; }));
    queue->resume();  // below zero stays zero
    EXPECT_EQ(queue->holdingCount(), 0);
}

TEST_F(HTTPTransportTest, ClearQueueDropsWaitingRequestsSilently) {
    Ref<HTTPQueue> queue = HTTPQueue::queue();
    queue->hold();
    queue->addRequest(get("/a").get(), delegate_.get());
    queue->addRequest(get("/b").get(), delegate_.get());
    queue->clearQueue();
    queue->resume();
    EXPECT_EQ(queue->connectingRequests()->count(), 0u);
    EXPECT_TRUE(delegate_->sent.empty());
}

TEST_F(HTTPTransportTest, StatusWithoutAnAnswer) {
    HTTPResponse plain;
    EXPECT_EQ(plain.statusCode(), 200);
    HTTPResponse failed;
    failed.setError(URLError::TimedOut, "timed out");
    EXPECT_TRUE(failed.hasError());
    EXPECT_EQ(failed.statusCode(), 400);
    EXPECT_EQ(failed.errorCode(), URLError::TimedOut);
    EXPECT_EQ(failed.dataProgress(), 0.f);
}

TEST_F(HTTPTransportTest, RangeAsksForTheRestOfAFile) {
    const std::string file(4096, 'x');
    // The server library answers ranged requests with the part asked for.
    server_.setHandler([&](const FixtureServer::Request&, httplib::Response& res) { res.set_content(file, "application/octet-stream"); });
    Ref<HTTPRequest> request = get("/data.zip");
    request->setRangeHeader(1024);
    EXPECT_EQ(request->valueForHeader("Range").str(), "bytes=1024-");
    Ref<HTTPConnection> connection = HTTPConnection::connectionWithRequest(request.get(), delegate_.get());
    connection->sendAsynchronously();
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 1; }));
    EXPECT_EQ(delegate_->completed[0]->statusCode(), 206);
    EXPECT_EQ(delegate_->completed[0]->responseDataSize(), 3072u);
    EXPECT_EQ(server_.requests().at(0).headers.find("range")->second, "bytes=1024-");
}

TEST_F(HTTPTransportTest, FormBodyEscapesItsValues) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    Ref<HTTPRequest> request = HTTPRequest::requestForPostWithURL(String(server_.url("/form")));
    request->setBodyForm(Dictionary::with({{Value("p"), Value("a&b=c d/é")}, {Value("k"), Value("2")}}).get());
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    EXPECT_EQ(request->body()->view(), "p=a%26b%3Dc%20d%2F%C3%A9&k=2");
    Ref<HTTPConnection> connection = HTTPConnection::connectionWithRequest(request.get(), delegate_.get());
    connection->sendSynchronously();
    ASSERT_EQ(delegate_->completed.size(), 1u);  // told before sendSynchronously returned
    const auto received = server_.requests().at(0);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.formValue("p"), "a&b=c d/é");
    EXPECT_EQ(received.formValue("k"), "2");
}

TEST_F(HTTPTransportTest, DeveloperHostHeaderOnlyForNumericHostsOutsideProduction) {
    struct Case {
        bool production;
        const char* baseHost;
        const char* url;
        bool hasHost;
    };
    const Case cases[] = {
        {false, "10.0.0.7:8888", "http://10.0.0.7:8888/api.php", true},
        {false, "dev.example.test:8888", "http://dev.example.test:8888/api.php", false},
        {true, "10.0.0.7:8888", "http://10.0.0.7:8888/api.php", false},
        {false, "10.0.0.7:8080", "http://10.0.0.7:8080/api.php", false},  // no ":8888" in the URL
    };
    for (const Case& c : cases) {
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_ENV_PROD(c.production);
        ConfigManager::instance().setC_BASE_HOST(c.baseHost);
        Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(c.url);
        const String host = request->valueForHeader("Host");
        EXPECT_EQ(!host.isNil(), c.hasHost) << c.baseHost << " " << c.url;
        if (c.hasHost) {
            EXPECT_TRUE(host.hasSuffix(":8888")) << host.str();
        }
    }
}

TEST_F(HTTPTransportTest, FailedTransfersCarryThePlatformErrorCode) {
    server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
        if (r.path == "/slow") {
            server_.wait(3);
            res.set_content("late", "text/plain");
        } else {  // announces more than it sends
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("short", 5);
                return false;
            });
        }
    });
    Ref<HTTPRequest> slow = get("/slow");
    slow->setTimeoutInterval(0.3);
    HTTPConnection::connectionWithRequest(slow.get(), delegate_.get())->sendAsynchronously();
    HTTPConnection::connectionWithRequest(get("/truncated").get(), delegate_.get())->sendAsynchronously();
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 2; }));

    std::map<std::string, Ref<HTTPResponse>> byPath;
    for (const auto& r : delegate_->completed) byPath[r->request()->url().str().substr(server_.url("").size())] = r;
    EXPECT_EQ(byPath["/slow"]->errorCode(), URLError::TimedOut);
    EXPECT_EQ(byPath["/slow"]->statusCode(), 400);
    EXPECT_EQ(byPath["/truncated"]->errorCode(), URLError::NetworkConnectionLost);

    // A server that is gone refuses the connection.
    const std::string url = server_.url("/gone");
    server_.stop();
    Ref<HTTPConnection> refused = HTTPConnection::connectionWithRequest(HTTPRequest::requestForGetWithURL(String(url)).get(), delegate_.get());
    refused->sendSynchronously();
    EXPECT_EQ(refused->response()->errorCode(), URLError::CannotConnectToHost);
    EXPECT_EQ(refused->response()->statusCode(), 400);
}

TEST_F(HTTPTransportTest, ProgressIsReportedForAnswersOfAnnouncedLength) {
    const std::string body(256 * 1024, 'y');
    server_.setHandler([&](const FixtureServer::Request&, httplib::Response& res) { res.set_content(body, "application/octet-stream"); });
    Ref<HTTPQueue> queue = HTTPQueue::queue();
    queue->addRequest(get("/big.bin").get(), delegate_.get());
    ASSERT_TRUE(runUntil([&] { return delegate_->completed.size() == 1; }));
    EXPECT_GE(delegate_->progressCalls, 1);
    EXPECT_GT(delegate_->lastProgress, 0.f);
    EXPECT_EQ(delegate_->completed[0]->responseDataSize(), body.size());
    EXPECT_EQ(delegate_->completed[0]->expectedContentLength(), static_cast<int64_t>(body.size()));
    EXPECT_FLOAT_EQ(delegate_->completed[0]->dataProgress(), 1.f);
}

}  // namespace
