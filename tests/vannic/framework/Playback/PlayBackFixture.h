#pragma once
// The playback tool against a fixture game server: the game's own context and client
// installed as at run time, the server answering "login" (the checkpoint) and "playback"
// with the records a test gives, and a handler chain the test chooses.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Playback/ChangeEventPlayBack.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/framework/Playback/RecordedCallHandlers.h"
#include "vannic/framework/Shell/DebugTools.h"

// Answers with what the test says and keeps the abbreviation (element 2) of each record.
class ScriptedHandler : public PlayBackHandler {
public:
    std::vector<std::string> seen;
    std::function<bool(const Array&)> answer = [](const Array&) { return true; };
    bool playForward(const Array& record) override {
        seen.push_back(PlayBackManager::elementText(record.objectAtIndex(2)).str());
        return answer(record);
    }
};

class PlayBackTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ConfigManager::instance().setC_ENV_PROD(false);
        givePlayer()->setCash(10);
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            answerJson(res, r.queryValue("method") == "login" ? checkpoint_ : events_);
        });
        manager().setPlayBackHandlers({&handler_});
    }
    void TearDown() override {
        manager().stopPlaybackSimulation();
        settled();
        for (void (*reset)() : {&SingletonSlot<PlayBackManager>::reset, &SingletonSlot<ChangeEventPlayBack>::reset,
                                &SingletonSlot<BlockingCallWithGameData>::reset, &SingletonSlot<BlockingCallWithCallResult>::reset,
                                &SingletonSlot<SocailBehaviorHanlder>::reset, &SingletonSlot<ErrorEventHandler>::reset})
            reset();
        ApiTest::TearDown();
    }

    static PlayBackManager& manager() { return PlayBackManager::instance(); }

    // A checkpoint answer with the records (JSON texts of arrays) and its game data.
    static std::string answerWith(const std::vector<std::string>& records, int total = 1000, int startIndex = 0,
                                  const std::string& gameData = R"({"userInfo":{"type":"UserInfoBase","id":7,"cash":100,
                                      "changeEventVersion":3,"serverTime":1700000000}})") {
        std::string list;
        for (const std::string& record : records) {
            Ref<Array> texts = Array::mutableArray();
            texts->addObject(Value(String(record)));
            const std::string quoted = JsonParser::JSONRepresentation(Value(texts)).str();
            list += (list.empty() ? "" : ",") + quoted.substr(1, quoted.size() - 2);
        }
        return R"({"gameData":)" + gameData + R"(,"callResult":{"success":1,"playBackEvents":[)" + list +
               R"(],"total":)" + std::to_string(total) + R"(,"startIndex":)" + std::to_string(startIndex) + "}}";
    }
    void answerCheckpoint(std::string json) {
        std::lock_guard<std::mutex> lock(mutex_);
        checkpoint_ = std::move(json);
    }
    void answerEvents(std::string json) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_ = std::move(json);
    }
    // Starts and waits for the first checkpoint.
    void startWith(const std::vector<std::string>& records, int total = 1000) {
        answerCheckpoint(answerWith(records, total));
        ASSERT_TRUE(manager().startPlaybackSimulation());
        ASSERT_TRUE(settled());
    }
    // The parameters of every request of the method, in order.
    std::vector<Ref<Dictionary>> requestsOf(const std::string& method) const {
        std::vector<Ref<Dictionary>> found;
        for (const auto& r : server_.requests())
            if (r.queryValue("method") == method) found.push_back(parameters(r));
        return found;
    }
    std::vector<std::string> methodsSent() const {
        std::vector<std::string> methods;
        for (const auto& r : server_.requests()) methods.push_back(r.queryValue("method"));
        return methods;
    }

    ScriptedHandler handler_;
    std::mutex mutex_;
    std::string checkpoint_ = answerWith({});
    std::string events_ = R"({"callResult":{"success":1,"playBackEvents":[]}})";
};
