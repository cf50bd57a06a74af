// The HTTP appender against a loopback collector, on a clock that moves only when the
// test says: when batches leave, what a failed post keeps, how the queue is bounded.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7Layout.h"
#include "tests/base/Q7Log/LogTestSupport.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/test_support/LogCapture.h"

namespace {

constexpr int kAppenderStart = 1000;

class AppenderAgainstCollector : public ::testing::Test {
protected:
    void SetUp() override {
        collector_.setHandler([this](const FixtureServer::Request&, httplib::Response& res) {
            if (duringPost_) duringPost_();
            res.status = status_.load();
        });
    }
    std::unique_ptr<log4cpp::Q7Appender> makeAppender(const std::string& url,
                                                      std::unique_ptr<log4cpp::HttpPostHelper> poster = nullptr) {
        auto appender = std::make_unique<log4cpp::Q7Appender>(
            "network", url, poster ? std::move(poster) : std::make_unique<log4cpp::HttpPostHelperIOS>(), clock_);
        appender->setLayout(new log4cpp::Q7Layout);
        return appender;
    }
    void append(log4cpp::HTTPAppender& appender, int count, const std::string& prefix = "e") {
        for (int i = 0; i < count; ++i) appender.doAppend(makeLogEvent(prefix + std::to_string(i)));
    }
    std::vector<std::string> messagesOf(const std::string& body) {
        std::vector<DecodedItem> items;
        EXPECT_TRUE(decodeGroup(body, items));
        std::vector<std::string> messages;
        for (const DecodedItem& item : items) messages.push_back(item.message);
        return messages;
    }
    // Lets the appender's threads run a little, in real time.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    FixtureServer collector_;
    std::atomic<int> status_{200};
    std::function<void()> duringPost_;
    std::shared_ptr<ManualAppenderClock> clock_ = std::make_shared<ManualAppenderClock>(kAppenderStart);
};

TEST_F(AppenderAgainstCollector, NinetyNineEventsWaitForTheMinuteAndTheHundredthSendsOnlyAfterFiveSeconds) {
    auto appender = makeAppender(collector_.url("/log"));
    append(*appender, 99);
    clock_->set(kAppenderStart + 59);
    settle();
    EXPECT_EQ(collector_.requestCount(), 0u);
    clock_->set(kAppenderStart + 60);
    ASSERT_TRUE(collector_.waitForRequests(1, 10));
    EXPECT_EQ(messagesOf(collector_.requests()[0].body).size(), 99u);
    EXPECT_EQ(collector_.requests()[0].headers.find("Content-Type")->second, "Application/octet-stream");

    // The last send started at +60: the hundredth event 5 s later waits...
    clock_->set(kAppenderStart + 65);
    append(*appender, 100, "f");
    settle();
    EXPECT_EQ(collector_.requestCount(), 1u);
    EXPECT_EQ(appender->queueSize(), 100u);
    // ...and one 6 s later sends them all.
    clock_->set(kAppenderStart + 66);
    append(*appender, 1, "g");
    ASSERT_TRUE(collector_.waitForRequests(2, 10));
    EXPECT_EQ(messagesOf(collector_.requests()[1].body).size(), 101u);
}

TEST_F(AppenderAgainstCollector, TheThousandthEventDropsTheOldestQuarter) {
    auto appender = makeAppender("");
    append(*appender, 999);
    EXPECT_EQ(appender->queueSize(), 999u);
    append(*appender, 1, "last");
    const std::vector<std::string> kept = messagesOf(appender->serializeQueue());
    ASSERT_EQ(kept.size(), 750u);
    EXPECT_EQ(kept.front(), "e250");
    EXPECT_EQ(kept.back(), "last0");
    append(*appender, 1, "again");
    EXPECT_EQ(appender->queueSize(), 751u);
}

TEST_F(AppenderAgainstCollector, ARedirectCountsAsSentWhileAnErrorPutsTheBatchBackBeforeNewerEvents) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {302, {"late0"}},
        {404, {"e0", "e1", "e2", "late0"}},
        {500, {"e0", "e1", "e2", "late0"}},
    };
    for (const auto& [status, left] : cases) {
        auto appender = makeAppender(collector_.url("/log"));
        status_ = status;
        duringPost_ = [&] { append(*appender, 1, "late"); };
        append(*appender, 3);
        appender->flush();
        duringPost_ = nullptr;
        EXPECT_EQ(messagesOf(appender->serializeQueue()), left) << status;
    }
}

TEST_F(AppenderAgainstCollector, NoListenerLogsMinusOneAndKeepsTheBatch) {
    const std::string url = collector_.url("/log");
    collector_.stop();
    auto appender = makeAppender(url);
    append(*appender, 2);
    LogCapture log;
    appender->flush();
    ASSERT_EQ(log.count(), 1u) << url;
    EXPECT_EQ(log.lines()[0], "Failed to connect to server - Error: -1");
    EXPECT_EQ(appender->queueSize(), 2u);
}

TEST_F(AppenderAgainstCollector, AnEmptyUrlHoldsTheEventsUntilOneBatchTakesThemAll) {
    auto appender = makeAppender("");
    append(*appender, 5);
    appender->flush();
    EXPECT_EQ(appender->queueSize(), 5u);
    EXPECT_EQ(collector_.requestCount(), 0u);
    appender->setUrl(collector_.url("/log"));
    appender->flush();
    ASSERT_EQ(collector_.requestCount(), 1u);
    EXPECT_EQ(messagesOf(collector_.requests()[0].body).size(), 5u);
    EXPECT_TRUE(appender->isEmpty());
}

// A collector that accepts the connection and never answers.
TEST(HttpPostHelper, AHungCollectorTimesOutWithMinusOne) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/log";

    log4cpp::HttpPostHelperIOS poster(1, 1);
    auto posted = std::async(std::launch::async, [&] { return poster.post(url.c_str(), "x", 1); });
    ASSERT_EQ(posted.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(posted.get(), -1);
    ::close(listener);
}

// A poster that holds its post until the test lets it go.
class HeldPoster : public log4cpp::HttpPostHelper {
public:
    int32_t post(const char*, const char*, int32_t) override {
        started.set_value();
        release.get_future().wait();
        finished = true;
        return 0;
    }
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> finished{false};
};

TEST_F(AppenderAgainstCollector, ClosingWaitsForASendingThreadInItsPost) {
    auto held = std::make_unique<HeldPoster>();
    HeldPoster& poster = *held;
    auto appender = makeAppender("http://127.0.0.1:9/log", std::move(held));
    clock_->set(kAppenderStart + 6);
    append(*appender, 100);
    poster.started.get_future().wait();
    auto closed = std::async(std::launch::async, [&] { appender->close(); });
    EXPECT_EQ(closed.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    poster.release.set_value();
    closed.wait();
    EXPECT_TRUE(poster.finished);
}

}  // namespace
