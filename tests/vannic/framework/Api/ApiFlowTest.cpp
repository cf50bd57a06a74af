// Calls against a fixture game server: log-in, game data, change events delivered once,
// the blocking-call queue, refused patches, time-outs and bad answers.

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Api/ApiFixture.h"

namespace {

constexpr const char* kLoginAnswer = R"({"gameData":{
    "userInfo":{"type":"UserInfoBase","id":42,"cash":500,"changeEventVersion":0,"serverTime":1700000000},
    "items":{"1201":{"id":1201}},"categorySlots":{},"session":{"token":"sess-1"},
    "systemDataVersion":"v7","systemDataPatchId":"p7"},
  "callResult":{"success":1}})";
constexpr const char* kSuccess = R"({"callResult":{"success":1}})";

// Records its name in a shared list when its result arrives.
class NamedCollector : public ResultCollector {
public:
    NamedCollector(std::string name, std::vector<std::string>& order) : name_(std::move(name)), order_(order) {}
    void apiCalledWithResult(const Ref<Dictionary>& result) override {
        ResultCollector::apiCalledWithResult(result);
        order_.push_back(name_);
    }

private:
    std::string name_;
    std::vector<std::string>& order_;
};

class ApiFlowTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // Answers by method; the default is a plain success.
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            const std::string method = r.queryValue("method");
            std::function<void(httplib::Response&)> answer;
            {
                std::lock_guard<std::mutex> lock(answersMutex_);
                auto it = answers_.find(method);
                if (it != answers_.end()) answer = it->second;
            }
            if (answer) answer(res);
            else answerJson(res, method == "login" ? kLoginAnswer : kSuccess);
        });
    }
    void answer(const std::string& method, std::function<void(httplib::Response&)> fn) {
        std::lock_guard<std::mutex> lock(answersMutex_);
        answers_[method] = std::move(fn);
    }
    void answerWith(const std::string& method, std::string json) {
        answer(method, [json](httplib::Response& res) { answerJson(res, json); });
    }
    // Every record the server received, in arrival order.
    std::vector<std::string> allCarried() const {
        std::vector<std::string> all;
        for (const auto& r : server_.requests())
            for (auto& rec : carriedRecords(r)) all.push_back(rec);
        return all;
    }
    static std::string csv(const Ref<CounterChangeEvent>& e) { return e->apiCsv().str(); }
    size_t pendingCount() { return context().pendingChangeEvents() ? context().pendingChangeEvents()->count() : 0; }
    size_t queuedCount() { return context().changeEvents() ? context().changeEvents()->count() : 0; }

    std::mutex answersMutex_;
    std::map<std::string, std::function<void(httplib::Response&)>> answers_;
};

TEST_F(ApiFlowTest, LogsInAppliesGameDataAndDeliversRecordedEventsOnceInOrder) {
    NotificationLog received("gameDataReceivedNotification");
    Ref<RecordingRootDelegate> root = make<RecordingRootDelegate>();
    api().setDelegate(root.get());
    Ref<ResultCollector> login = make<ResultCollector>();
    api().loginWithDelegate(login);
    ASSERT_TRUE(settled());

    ASSERT_EQ(login->results.size(), 1u);
    EXPECT_TRUE(login->results[0]->boolForKey("success"));
    EXPECT_EQ(login->results[0]->intForKey("userInfoIncluded"), 1);
    Ref<UserInfoBase> player = context().userInfo();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id(), 42);
    EXPECT_EQ(player->cash(), 500);
    EXPECT_DOUBLE_EQ(player->timeSkew(), 1700000000.0 - clock_->now());
    EXPECT_EQ(context().session()->stringForKey("token").str(), "sess-1");
    EXPECT_EQ(context().systemDataPatchId().str(), "p7");
    ASSERT_EQ(received.posts.size(), 1u);
    EXPECT_EQ(received.posts[0].userInfo()->stringForKey("callMethod").str(), "login");
    EXPECT_EQ(received.posts[0].userInfo()->stringForKey("oldSystemDataPatchId").str(), "null");
    EXPECT_EQ(root->events, (std::vector<std::string>{"will:login", "did"}));
    EXPECT_EQ(apiServices_->count("preUpdateGameData"), 1u);  // after the first player record arrived
    EXPECT_EQ(apiServices_->count("postUpdateGameData"), 1u);

    Ref<CounterChangeEvent> first = record("harvest:1");
    Ref<CounterChangeEvent> second = record("harvest:2");
    EXPECT_EQ(first->version, 1);
    EXPECT_EQ(second->version, 2);
    api().applyChangesWithDelegate(nullptr);
    ASSERT_TRUE(settled());
    api().getBoardForProfileId("7", nullptr);
    ASSERT_TRUE(settled());

    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(carriedRecords(requests[0]).empty());
    EXPECT_EQ(carriedRecords(requests[1]), (std::vector<std::string>{csv(first), csv(second)}));
    EXPECT_EQ(requests[1].queryValue("st"), "sess-1");
    Ref<Dictionary> info = JsonParser::JSONValue(StringUtilPal::urlDecode(parameters(requests[1])->stringForKey("piggyBackedInfo")).view())
                               .as<Dictionary>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->count(), 1u);
    EXPECT_EQ(allCarried(), (std::vector<std::string>{csv(first), csv(second)}));
    EXPECT_EQ(queuedCount(), 0u);
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(ApiFlowTest, BlockingCallsWaitTheirTurnAndAFailureFailsEveryCallQueuedBehindIt) {
    // In production results reach their delegates in the pass that processes them.
    ConfigManager::instance().setC_ENV_PROD(true);
    std::vector<std::string> order;
    // The first call is held at the server until the others have queued up.
    std::atomic<bool> release{false};
    answer("getBoardForProfileId", [&](httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) server_.wait(0.01);
        answerJson(res, R"({"callResult":{"success":0,"serverErrorCode":"boardLocked"}})");
    });
    Ref<NamedCollector> a = make<NamedCollector>("a", order), b = make<NamedCollector>("b", order),
                        c = make<NamedCollector>("c", order), d = make<NamedCollector>("d", order);
    api().getBoardForProfileId("1", a);
    api().switchToBoard(1, b);
    api().switchToBoard(2, c);
    api().switchToBoard(3, d);
    EXPECT_TRUE(api().isBusy());
    EXPECT_EQ(api().queue()->count(), 3u);
    release = true;
    ASSERT_TRUE(settled());

    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    for (const auto& collector : {b, c, d}) {
        ASSERT_EQ(collector->results.size(), 1u);
        EXPECT_EQ(collector->results[0]->objectForKey("success").string().str(), "0");
        EXPECT_EQ(collector->results[0]->stringForKey("DebugInfo").str(), "FailedDueToPriorFailuresInQueue");
    }
    EXPECT_EQ(api().queue()->count(), 0u);
    EXPECT_EQ(server_.requestCount(), 1u);  // the failed-behind calls were never sent

    // Calls issued afterwards are sent as usual, one after the other.
    order.clear();
    Ref<NamedCollector> e = make<NamedCollector>("e", order), f = make<NamedCollector>("f", order);
    api().switchToBoard(4, e);
    api().switchToBoard(5, f);
    ASSERT_TRUE(settled());
    EXPECT_EQ(order, (std::vector<std::string>{"e", "f"}));
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(parameters(requests[1])->intForKey("boardVersion"), 4);
    EXPECT_EQ(parameters(requests[2])->intForKey("boardVersion"), 5);
}

TEST_F(ApiFlowTest, SystemDataPatchesMustFollowTheHeldVersion) {
    struct Case {
        const char* held;
        const char* ids;  // the patch-id members of the answer's game data
        bool applied;
    };
    const Case cases[] = {
        {"p7", R"("oldSystemDataPatchId":"p7","systemDataPatchId":"p8")", true},
        {"p7", R"("oldSystemDataPatchId":"p6","systemDataPatchId":"p8")", false},
        {"p7", R"("systemDataPatchId":"p8")", true},
        {"", R"("oldSystemDataPatchId":"p7","systemDataPatchId":"p8")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        context().setSystemDataPatchId(c.held);
        context().setGroupMarker("before");
        answerWith("getBoardForProfileId", std::string(R"({"gameData":{"groupMarker":"after",)") + c.ids +
                                                R"(},"callResult":{"success":1}})");
        NotificationLog received("gameDataReceivedNotification");
        Ref<RecordingRootDelegate> root = make<RecordingRootDelegate>();
        api().setDelegate(root.get());
        Ref<ResultCollector> collector = make<ResultCollector>();
        api().getBoardForProfileId("1", collector);
        ASSERT_TRUE(settled());
        ASSERT_EQ(collector->results.size(), 1u);
        const Ref<Dictionary>& result = collector->results[0];
        if (c.applied) {
            EXPECT_EQ(context().groupMarker().str(), "after");
            EXPECT_EQ(context().systemDataPatchId().str(), "p8");
            EXPECT_EQ(received.posts.size(), 1u);
            EXPECT_TRUE(result->boolForKey("success"));
        } else {
            EXPECT_EQ(context().groupMarker().str(), "before");
            EXPECT_EQ(context().systemDataPatchId().str(), c.held);
            EXPECT_TRUE(received.posts.empty());
            EXPECT_EQ(result->objectForKey("success").string().str(), "0");
            EXPECT_EQ(result->intForKey("requestErrorCode"), -1900);
            ASSERT_EQ(root->willResults.size(), 1u);
            EXPECT_EQ(root->willResults[0]->intForKey("requestErrorCode"), -1900);
        }
    }
}

TEST_F(ApiFlowTest, ASlowServerTimesOutAndTheEventsWait) {
    api().setRequestTimeouts(0.3, 0.3);
    answer("getBoardForProfileId", [this](httplib::Response& res) {
        server_.wait(3);
        answerJson(res, kSuccess);
    });
    Ref<CounterChangeEvent> event = record("slow:1");
    Ref<ResultCollector> collector = make<ResultCollector>();
    api().getBoardForProfileId("1", collector);
    ASSERT_TRUE(settled());
    ASSERT_EQ(collector->results.size(), 1u);
    EXPECT_EQ(collector->results[0]->intForKey("requestErrorCode"), -1001);
    EXPECT_FALSE(collector->results[0]->boolForKey("success"));
    EXPECT_FALSE(api().isOnline());
    EXPECT_EQ(pendingCount(), 1u);
}

TEST_F(ApiFlowTest, BadAnswersFailTheCallAndLoseNoChangeEvent) {
    FixtureServer gone;
    const std::string goneHost = gone.hostAndPort();
    gone.stop();
    // Answers over 200 bytes are refused: the good ones here are shorter.
    api().setMaxAnswerBytes(200);
    const std::string large = R"({"callResult":{"success":1}})" + std::string(200, ' ');
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> answer;  // nil: the connection is refused
        const char* logged = "";                         // in the failure's line
    };
    const std::vector<Case> cases = {
        {"over the limit", [large](httplib::Response& res) { answerJson(res, large); },
         "error -1103 (the answer is larger than 200 bytes)"},
        {"over the limit, length not announced", [large](httplib::Response& res) {
             res.set_chunked_content_provider("application/json", [large](size_t offset, httplib::DataSink& sink) {
                 if (offset == 0) sink.write(large.data(), large.size());
                 else sink.done();
                 return true;
             });
         }, "error -1103 (the answer is larger than 200 bytes)"},
        {"not JSON", [](httplib::Response& res) { res.set_content("<html>oops</html>", "text/html"); }},
        {"no callResult", [](httplib::Response& res) { answerJson(res, R"({"gameData":{"groupMarker":"x"}})"); }},
        {"truncated", [](httplib::Response& res) {
             res.set_content_provider(200, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                 sink.write(R"({"callResult":{"succ)", 20);
                 return false;
             });
         }},
        {"HTTP 500", [](httplib::Response& res) {
             res.status = 500;
             res.set_content("Internal Server Error", "text/plain");
         }},
        {"refused", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server_.requestCount();
        Ref<CounterChangeEvent> event = record(c.name);
        if (c.answer) answer("getBoardForProfileId", c.answer);
        else ConfigManager::instance().setC_BASE_HOST(String(goneHost));
        LogCapture log;
        Ref<ResultCollector> failed = make<ResultCollector>();
        api().getBoardForProfileId("1", failed);
        ASSERT_TRUE(settled());
        ASSERT_EQ(failed->results.size(), 1u);
        EXPECT_FALSE(failed->results[0]->boolForKey("success"));
        bool logged = false;
        for (const auto& line : log.lines())
            logged = logged || (line.find("getBoardForProfileId") != std::string::npos && line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(logged) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(pendingCount(), 1u);

        // The next call carries the event again, and a good answer acknowledges it.
        ConfigManager::instance().setC_BASE_HOST(String(server_.hostAndPort()));
        answerWith("getBoardForProfileId", kSuccess);
        api().getBoardForProfileId("1", nullptr);
        ASSERT_TRUE(settled());
        const auto last = server_.requests().back();
        EXPECT_EQ(carriedRecords(last), (std::vector<std::string>{csv(event)}));
        EXPECT_EQ(pendingCount(), 0u);
        EXPECT_EQ(server_.requestCount(), before + (c.answer ? 2 : 1));
    }
}

TEST_F(ApiFlowTest, EventsLeftByAFailedCallGoFirstWithTheNewOnes) {
    answer("getBoardForProfileId", [](httplib::Response& res) { res.status = 503; });
    Ref<CounterChangeEvent> a = record("a"), b = record("b");
    api().getBoardForProfileId("1", nullptr);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pendingCount(), 2u);
    Ref<CounterChangeEvent> c = record("c");
    api().switchToBoard(1, nullptr);
    ASSERT_TRUE(settled());
    EXPECT_EQ(carriedRecords(server_.requests().back()), (std::vector<std::string>{csv(a), csv(b), csv(c)}));
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(ApiFlowTest, AnAnswerSayingNoStillAcknowledgesTheEvents) {
    answerWith("applyChanges", R"({"callResult":{"success":0}})");
    record("x");
    api().applyChangesWithDelegate(nullptr);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_EQ(queuedCount(), 0u);
}

TEST_F(ApiFlowTest, FailedUploadKeepsItsEventsWhetherOrNotTheErrorIsShown) {
    FixtureServer gone;
    const std::string goneHost = gone.hostAndPort();
    gone.stop();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "error shown" : "error not shown");
        apiServices_->showErrorOnApplyChanges = shown;
        ConfigManager::instance().setC_BASE_HOST(String(goneHost));
        Ref<RecordingRootDelegate> root = make<RecordingRootDelegate>();
        api().setDelegate(root.get());
        Ref<CounterChangeEvent> event = record(shown ? "shown" : "silent");
        Ref<ResultCollector> collector = make<ResultCollector>();
        api().applyChangesWithDelegate(collector);
        ASSERT_TRUE(settled());
        EXPECT_FALSE(api().isBusy());
        EXPECT_EQ(pendingCount(), 1u);
        if (shown) {
            ASSERT_EQ(collector->results.size(), 1u);
            EXPECT_NE(collector->results[0]->intForKey("requestErrorCode"), 0);
            EXPECT_EQ(root->events.size(), 2u);
        } else {
            EXPECT_TRUE(collector->results.empty());
            EXPECT_TRUE(root->events.empty());
        }
        ConfigManager::instance().setC_BASE_HOST(String(server_.hostAndPort()));
        api().applyChangesWithDelegate(nullptr);
        ASSERT_TRUE(settled());
        EXPECT_EQ(carriedRecords(server_.requests().back()), (std::vector<std::string>{csv(event)}));
        EXPECT_EQ(pendingCount(), 0u);
    }
}

TEST_F(ApiFlowTest, NonBlockingCallsNeitherCarryNorClearEvents) {
    record("queued");
    context().populatePendingChangeEvents();  // one sent earlier, not yet acknowledged
    context().removeAllChangeEvents();
    record("new");
    api().getAdsWithDelegate(nullptr);
    api().getAdsWithDelegate(nullptr);
    EXPECT_FALSE(api().isBusy());
    ASSERT_TRUE(runUntil([&] { return server_.requestCount() == 2 && api().connections()->count() == 0; }));
    ASSERT_TRUE(settled());
    for (const auto& r : server_.requests()) {
        EXPECT_TRUE(carriedRecords(r).empty());
        EXPECT_EQ(r.queryValue("ct"), "");
    }
    EXPECT_EQ(pendingCount(), 1u);
    EXPECT_EQ(queuedCount(), 1u);
}

TEST_F(ApiFlowTest, HeldAnswersWaitForTheLastResume) {
    Ref<ResultCollector> collector = make<ResultCollector>();
    api().blockApiCallProcessing();
    api().blockApiCallProcessing();
    api().getBoardForProfileId("1", collector);
    api().commentsForProfileId("1", 0, collector);
    ASSERT_TRUE(runUntil([&] { return api().connections()->count() == 0; }));
    OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
    RunLoop::main().runOnce();
    EXPECT_TRUE(collector->results.empty());
    api().resumeApiCallProcessing();
    RunLoop::main().runOnce();
    EXPECT_TRUE(collector->results.empty());
    api().resumeApiCallProcessing();
    ASSERT_TRUE(runUntil([&] { return collector->results.size() == 2; }));
    EXPECT_EQ(api().apiCallProcessingBlockCounter(), 0);
    api().resumeApiCallProcessing();  // never below zero
    EXPECT_EQ(api().apiCallProcessingBlockCounter(), 0);
}

TEST_F(ApiFlowTest, ASynchronousCallGoesAtOnceBesideABlockingCallInFlight) {
    std::atomic<bool> release{false};
    answer("getBoardForProfileId", [&](httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) server_.wait(0.01);
        answerJson(res, kSuccess);
    });
    ConfigManager::instance().setC_ENV_PROD(true);
    Ref<ResultCollector> slow = make<ResultCollector>();
    api().getBoardForProfileId("1", slow);
    ASSERT_TRUE(api().isBusy());
    record("background");
    Ref<ResultCollector> sync = make<ResultCollector>();
    api().applyChangesSynchronouslyWithDelegate(sync);
    ASSERT_EQ(sync->results.size(), 1u);  // delivered before the call returned
    EXPECT_FALSE(api().isBusy());
    EXPECT_TRUE(slow->results.empty());
    release = true;
    ASSERT_TRUE(runUntil([&] { return slow->results.size() == 1 && api().connections()->count() == 0; }));
}

TEST_F(ApiFlowTest, PlayerRecordDropsTheEventsItCoversAndABoardDropsTheUnsentOnes) {
    auto eventOfVersion = [](int32_t version) {
        Ref<CounterChangeEvent> e = make<CounterChangeEvent>();
        e->version = version;
        return Value(e);
    };
    auto versions = [](const Ref<Array>& list) {
        std::vector<int32_t> out;
        for (const Value& v : *list) out.push_back(v.ptr<ChangeEvent>()->version);
        return out;
    };
    Ref<UserInfoBase> player = make<UserInfoBase>();
    player->setChangeEventVersion(12);
    player->setCash(70);

    context().setChangeEvents(Array::mutableWith({eventOfVersion(11), eventOfVersion(12), eventOfVersion(13), eventOfVersion(0)}));
    context().setPendingChangeEvents(Array::mutableWith({eventOfVersion(10), eventOfVersion(14)}));
    api().updateGameData(Dictionary::mutableWith({{Value("userInfo"), Value(player)}}));
    EXPECT_EQ(versions(context().changeEvents()), (std::vector<int32_t>{13, 0}));
    EXPECT_EQ(versions(context().pendingChangeEvents()), (std::vector<int32_t>{14}));
    EXPECT_EQ(context().userInfo()->displayCash(), 70);

    Ref<UserInfoBase> next = make<UserInfoBase>();
    next->setCash(90);
    next->setDisplayCash(5);
    api().updateGameData(Dictionary::mutableWith({{Value("board"), Value::null()}, {Value("userInfo"), Value(next)}}));
    EXPECT_TRUE(context().changeEvents()->isEmpty());
    EXPECT_EQ(context().userInfo()->displayCash(), 5);  // left as it was
}

TEST_F(ApiFlowTest, ClockSkewIsTakenAtTheMiddleOfTheExchange) {
    Ref<UserInfoBase> record = make<UserInfoBase>();
    record->setServerTime(1000);
    Ref<ApiCall> call = ApiCall::apiCallWithMethod("getBoardForProfileId", nullptr, "json", nullptr);
    call->setStartTime(400);
    call->setEndTime(600);
    call->setDict(Dictionary::mutableWith({{Value("gameData"), Value(Dictionary::mutableWith({{Value("userInfo"), Value(record)}}))},
                                           {Value("callResult"), Value(Dictionary::mutableWith({{Value("success"), Value(1)}}))}}));
    api().processApiCall(call);
    ASSERT_TRUE(context().userInfo());
    EXPECT_DOUBLE_EQ(context().userInfo()->timeSkew(), 500);

    // A later answer whose player record carries no time (a whole record or a patch of it)
    // keeps the clock: the skew and the server's time stay those of the last answer that had one.
    Ref<UserInfoBase> untimed = make<UserInfoBase>();
    untimed->setCash(90);
    Ref<Dictionary> patch = Dictionary::mutableWith({{Value("cash"), Value(91)}});
    for (const Value& next : {Value(untimed), Value(patch)}) {
        Ref<ApiCall> purchase = ApiCall::apiCallWithMethod("buyCash", nullptr, "json", nullptr);
        purchase->setStartTime(5000);
        purchase->setEndTime(5002);
        Ref<Dictionary> data = Dictionary::mutableWith({{Value("userInfo"), next}});
        if (next.ptr<Dictionary>()) data->setObject(Value(Dictionary::mutableWith({{Value("userInfo"), Value(1)}})), "[patchedKeys]");
        purchase->setDict(Dictionary::mutableWith({{Value("gameData"), Value(data)},
                                                   {Value("callResult"), Value(Dictionary::mutableWith({{Value("success"), Value(1)}}))}}));
        api().processApiCall(purchase);
        ASSERT_TRUE(context().userInfo());
        EXPECT_GE(context().userInfo()->cash(), 90) << "the new record was taken";
        EXPECT_DOUBLE_EQ(context().userInfo()->timeSkew(), 500);
        EXPECT_EQ(context().userInfo()->serverTime(), 1000);
    }
}

TEST_F(ApiFlowTest, SuccessfulResultsArriveOnePassLaterOutsideProduction) {
    for (bool production : {false, true}) {
        ConfigManager::instance().setC_ENV_PROD(production);
        Ref<ResultCollector> collector = make<ResultCollector>();
        Ref<ApiCall> call = ApiCall::apiCallWithMethod("getAdsWithDelegate", nullptr, "json", collector);
        call->setMethod("getAds");
        call->setDict(Dictionary::mutableWith({{Value("callResult"), Value(Dictionary::mutableWith({{Value("success"), Value(1)}}))}}));
        api().processApiCall(call);
        EXPECT_EQ(collector->results.size(), production ? 1u : 0u);
        RunLoop::main().runOnce();
        EXPECT_EQ(collector->results.size(), 1u);
    }
}

}  // namespace
