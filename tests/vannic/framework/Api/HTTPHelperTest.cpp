// The transport's companions: the one-off helper transfer against a fixture server on
// 127.0.0.1, the call holder, and the socket stream pair against a local echo listener.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FixtureServer.h"
#include "vannic/framework/Api/HTTPHelper.h"
#include "vannic/framework/Api/SocketStreams.h"

namespace {

class HelperRecorder : public Object, public HTTPHelperDelegate {
public:
    std::vector<std::string> events;  // "response", "data:<n>", "done"
    std::string bytes;                // every reported piece, in order
    Ref<HTTPResponse> final;
    Ref<Data> finalData;
    Value userInfo;

    void httpHelperGotResponse(HTTPHelper*, HTTPResponse* response, Data* data, const Value& info) override {
        events.push_back("done");
        final = Ref<HTTPResponse>(response);
        finalData = Ref<Data>(data);
        userInfo = info;
    }
    void httpHelperReceivedResponse(HTTPResponse*, const Value&) override { events.push_back("response"); }
    void httpHelperReceivedData(Data* data, const Value&) override {
        events.push_back("data");
        bytes.append(data->view());
    }
};

class HTTPHelperTest : public ::testing::Test {
protected:
    void TearDown() override {
        server_.stop();
        RunLoop::main().cancelAll();
    }
    static bool runUntil(const std::function<bool()>& condition, double seconds = 5) {
        return condition() || RunLoop::main().runUntil(condition, seconds);
    }
    FixtureServer server_;
};

TEST_F(HTTPHelperTest, AskingFromAByteGetsTheRestTheAnswerFirstThenTheBytes) {
    std::string file;
    for (int i = 0; i < 200 * 1024; ++i) file += static_cast<char>('a' + i % 26);
    server_.setHandler([&](const FixtureServer::Request&, httplib::Response& res) { res.set_content(file, "application/octet-stream"); });
    for (int startAt : {0, 1024}) {
        SCOPED_TRACE(startAt);
        auto recorder = make<HelperRecorder>();
        Ref<HTTPHelper> helper = HTTPHelper::helperWithUrlString(String(server_.url("/pack.zip")), Value(String("ticket")),
                                                                 recorder.get(), startAt);
        ASSERT_TRUE(runUntil([&] { return recorder->final != nullptr; }));
        EXPECT_EQ(server_.requests().back().headers.find("range")->second, "bytes=" + std::to_string(startAt) + "-");
        EXPECT_EQ(recorder->final->statusCode(), 206);
        EXPECT_EQ(recorder->finalData->view(), std::string_view(file).substr(startAt));
        EXPECT_EQ(recorder->bytes, file.substr(startAt));
        EXPECT_EQ(recorder->userInfo.string().str(), "ticket");
        ASSERT_GE(recorder->events.size(), 3u);
        EXPECT_EQ(recorder->events.front(), "response");
        EXPECT_EQ(recorder->events.back(), "done");
        EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "response"), 1);
    }
}

TEST_F(HTTPHelperTest, AFailedTransferReportsItsErrorWithTheUserInfoOnce) {
    const std::string address = server_.url("/gone");
    server_.stop();
    auto recorder = make<HelperRecorder>();
    HTTPHelper::helperWithUrlString(String(address), Value(7), recorder.get());
    // Nobody holds the helper: its transfer keeps it until it has reported.
    ASSERT_TRUE(runUntil([&] { return recorder->final != nullptr; }));
    EXPECT_TRUE(recorder->final->hasError());
    EXPECT_EQ(recorder->final->errorCode(), URLError::CannotConnectToHost);
    EXPECT_EQ(recorder->userInfo.intValue(), 7);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"done"});
}

TEST_F(HTTPHelperTest, ADelegateThatWentAwayIsNotTold) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    auto recorder = make<HelperRecorder>();
    Ref<HTTPHelper> helper = HTTPHelper::helperWithUrlString(String(server_.url("/x")), Value(), recorder.get());
    WeakRef<Object> watch(recorder.get());
    recorder = nullptr;
    ASSERT_TRUE(watch.expired());
    ASSERT_TRUE(runUntil([&] { return helper->dataSoFar()->length() == 2; }));
    EXPECT_EQ(helper->delegate(), nullptr);
}

TEST(CallWrapperTest, HoldsItsTargetAndObjectWithoutKeepingThem) {
    auto wrapper = make<CallWrapper>();
    auto target = make<CallWrapper>();
    auto obj = make<CallWrapper>();
    wrapper->setTarget(target.get());
    wrapper->setSelector("fire:");
    wrapper->setObj(obj.get());
    EXPECT_EQ(wrapper->target().get(), target.get());
    EXPECT_EQ(wrapper->obj().get(), obj.get());
    EXPECT_EQ(wrapper->selector().str(), "fire:");
    target = nullptr;
    obj = nullptr;
    EXPECT_FALSE(wrapper->target());
    EXPECT_FALSE(wrapper->obj());
}

// Accepts one connection on 127.0.0.1 and answers each piece it reads in upper case.
class UpperCaseEcho {
public:
    UpperCaseEcho() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0) return;
            char buffer[256];
            ssize_t n;
            while ((n = ::recv(peer, buffer, sizeof buffer, 0)) > 0) {
                for (ssize_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[i])));
                ::send(peer, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
            }
            ::close(peer);
        });
    }
    ~UpperCaseEcho() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    unsigned port() const { return port_; }

private:
    int listener_ = -1;
    unsigned port_ = 0;
    std::thread thread_;
};

TEST(SocketStreamsTest, ThePairSharesOneConnectionThatEndsWhenBothAreClosed) {
    UpperCaseEcho echo;
    Ref<InputStream> in;
    Ref<OutputStream> out;
    ASSERT_TRUE(StreamUtil::getStreamsToHostNamed("localhost", echo.port(), &in, &out));
    EXPECT_EQ(out->write(reinterpret_cast<const uint8_t*>("hello"), 5), -1);  // not open yet
    ASSERT_TRUE(out->open());
    ASSERT_TRUE(in->open());
    ASSERT_EQ(out->write(reinterpret_cast<const uint8_t*>("hello"), 5), 5);
    std::string got;
    uint8_t buffer[16];
    while (got.size() < 5) {
        const long n = in->read(buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        got.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
    EXPECT_EQ(got, "HELLO");
    out->close();
    EXPECT_EQ(in->streamStatus(), SocketStream::Status::Open);
    in->close();  // the last holder: the echo sees the end and the listener can stop
    EXPECT_EQ(in->read(buffer, sizeof buffer), -1);
    EXPECT_EQ(in->streamStatus(), SocketStream::Status::Closed);
}

TEST(SocketStreamsTest, AnUnreachablePeerIsAnErrorOfTheStream) {
    for (const char* host : {"127.0.0.1", "no-such-host.invalid"}) {
        SCOPED_TRACE(host);
        Ref<InputStream> in;
        // Port 1 on the loopback refuses at once.
        ASSERT_TRUE(StreamUtil::getStreamsToHostNamed(host, 1, &in, nullptr));
        EXPECT_FALSE(in->open());
        EXPECT_EQ(in->streamStatus(), SocketStream::Status::Error);
        EXPECT_FALSE(in->streamError().isEmpty());
        uint8_t byte;
        EXPECT_EQ(in->read(&byte, 1), -1);
    }
}

TEST(SocketStreamsTest, ACallerMistakeFillsNothing) {
    struct Case {
        const char* host;
        unsigned port;
        bool slots;
    };
    for (const Case& c : {Case{"", 80, true}, Case{"localhost", 0, true}, Case{"localhost", 65536, true}, Case{"localhost", 80, false}}) {
        Ref<InputStream> in;
        Ref<OutputStream> out;
        EXPECT_DEBUG_DEATH(
            {
                EXPECT_FALSE(StreamUtil::getStreamsToHostNamed(c.host, c.port, c.slots ? &in : nullptr, c.slots ? &out : nullptr));
            },
            "result slot");
        EXPECT_FALSE(in);
        EXPECT_FALSE(out);
    }
}

}  // namespace
