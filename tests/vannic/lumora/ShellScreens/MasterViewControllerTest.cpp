// The root controller's log-in, its handling of failed results and the change-event
// upload, against a fixture game server on 127.0.0.1.

#include "base/PAL/AppConstants.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

constexpr const char* kLoginAnswer = R"({"gameData":{
    "userInfo":{"type":"UserInfoBase","id":42,"cash":500,"favorAmount":9,"changeEventVersion":0,"serverTime":1700000000},
    "appConstants":{"type":"AppConstants","changeEventSyncInterval":5,"connectionErrorRetryInterval":60},
    "items":{"1201":{"id":1201}},"categorySlots":{"1":{}},"session":{"token":"sess-1"}},
  "callResult":{"success":1}})";

class RecordingControllerServices : public MasterViewControllerServices {
public:
    std::vector<std::string> calls;
    bool saveFarmState = true;
    bool showDialog = true;

    bool shouldSaveFarmStateToServer() override { return saveFarmState; }
    bool shouldShowConnectionErrorDialog(const String& method) override {
        calls.push_back("shouldShowConnectionErrorDialog:" + method.str());
        return showDialog;
    }
    void processLoginResponse(const Ref<Dictionary>&) override { calls.push_back("processLoginResponse"); }
    void startPendingDownloads() override { calls.push_back("startPendingDownloads"); }
    void completeIntroSequence() override { calls.push_back("completeIntroSequence"); }
    void loginCompleteCallback() override { calls.push_back("loginCompleteCallback"); }
    void showConnectionErrorPage(const String& code, const String& header, const String& message) override {
        calls.push_back("page:" + code.str() + "|" + header.str() + "|" + message.str());
    }
    void displayErrorMandatoryNotices() override { calls.push_back("displayErrorMandatoryNotices"); }
    void deleteSystemDataCache() override { calls.push_back("deleteSystemDataCache"); }
    void synchronizeOfflineCache() override { calls.push_back("synchronizeOfflineCache"); }
    void loadSystemDataCache() override { calls.push_back("loadSystemDataCache"); }
    void handleSyncError() override { calls.push_back("handleSyncError"); }
    void waterCell(const Vertex& p, int32_t itemId) override {
        calls.push_back("water:" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z)) + ":" +
                        std::to_string(itemId));
    }
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

class MasterViewControllerTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        SingletonSlot<MasterViewControllerServices>::install(controllerServices_);
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            const std::string method = r.queryValue("method");
            std::string answer;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                answer = answers_.count(method) ? answers_[method] : "";
            }
            if (answer == "500") res.status = 500;
            else answerJson(res, !answer.empty() ? answer : method == "login" ? kLoginAnswer : R"({"callResult":{"success":1}})");
        });
        mvc_ = make<MasterViewController>();
    }
    void TearDown() override {
        mvc_ = nullptr;
        SingletonSlot<MasterViewControllerServices>::reset();
        ApiTest::TearDown();
    }
    void answerWith(const std::string& method, const std::string& answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[method] = answer;
    }
    void giveSyncInterval(int32_t seconds) {
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setChangeEventSyncInterval(seconds);
        constants->setConnectionErrorRetryInterval(60);
        context().setAppConstants(constants);
    }
    std::vector<std::string> uploads() {
        std::vector<std::string> methods;
        for (const auto& r : server_.requests())
            if (r.queryValue("method") == "applyChanges") methods.push_back(r.target);
        return methods;
    }
    static std::string text(const char* key) { return Bundle::mainBundle()->localizedStringForKey(key, "", String()).str(); }

    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    Ref<RecordingControllerServices> controllerServices_ = make<RecordingControllerServices>();
    Ref<MasterViewController> mvc_;
};

TEST_F(MasterViewControllerTest, LogsInAndTheUploadDeliversEveryRecordedEventOnceInOrder) {
    mvc_->login();
    EXPECT_TRUE(mvc_->isLoggingIn());
    mvc_->login();  // ignored while one is under way
    ASSERT_TRUE(runUntil([&] { return !mvc_->isLoggingIn(); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requestCount(), 1u);
    EXPECT_TRUE(mvc_->isNetworkAlive());
    EXPECT_FALSE(context().isNotificationPaused());
    for (const char* step : {"startPendingDownloads", "processLoginResponse", "completeIntroSequence", "loginCompleteCallback"})
        EXPECT_TRUE(controllerServices_->called(step)) << step;
    ASSERT_EQ(context().changeEvents()->count(), 1u);
    auto* loginEvent = context().changeEvents()->firstObject().ptr<PerformActionChangeEvent>();
    ASSERT_TRUE(loginEvent);
    EXPECT_TRUE(loginEvent->action.hasPrefix("login:callTime=")) << loginEvent->action.str();
    EXPECT_FALSE(loginEvent->action.contains(" ") || loginEvent->action.contains(","));

    Ref<CounterChangeEvent> first = record("harvest:1");
    Ref<CounterChangeEvent> second = record("harvest:2");
    const std::vector<std::string> expected = {loginEvent->apiCsv().str(), first->apiCsv().str(), second->apiCsv().str()};
    mvc_->saveFarmStateToServer();
    ASSERT_TRUE(settled());
    clock_->advance(60);
    mvc_->saveFarmStateToServer();  // nothing waits: nothing goes
    ASSERT_TRUE(settled());

    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].queryValue("method"), "applyChanges");
    EXPECT_EQ(carriedRecords(requests[1]), expected);
    EXPECT_TRUE(context().changeEvents()->isEmpty());
    EXPECT_TRUE(context().pendingChangeEvents()->isEmpty());
}

TEST_F(MasterViewControllerTest, UploadWaitsForTheSyncIntervalAndForTheCallInFlight) {
    giveSyncInterval(5);
    mvc_->saveFarmStateToServer();  // nothing waiting: the interval starts now
    const int64_t t0 = mvc_->lastChangeEventUploadTime();
    record("a");
    clock_->advance(5);
    mvc_->saveFarmStateToServer();
    EXPECT_TRUE(uploads().empty());
    clock_->advance(1);
    mvc_->saveFarmStateToServer();
    ASSERT_TRUE(settled());
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_EQ(mvc_->lastChangeEventUploadTime(), t0 + 6);

    // A check that finds a blocking call in flight sends nothing and restarts the interval.
    std::atomic<bool> release{false};
    server_.setHandler([&](const FixtureServer::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) server_.wait(0.01);
        answerJson(res, R"({"callResult":{"success":1}})");
    });
    record("b");
    TavrelApi::instance().switchToBoard(1, nullptr);  // takes "b" along
    record("c");
    clock_->advance(10);
    mvc_->saveFarmStateToServer();
    EXPECT_EQ(mvc_->lastChangeEventUploadTime(), t0 + 16);
    release = true;
    ASSERT_TRUE(settled());
    EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(MasterViewControllerTest, EventsOfAFailedUploadAreUploadedAgain) {
    giveSyncInterval(5);
    answerWith("applyChanges", "500");
    Ref<CounterChangeEvent> event = record("a");
    mvc_->saveFarmStateToServer();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(context().changeEvents()->isEmpty());
    ASSERT_EQ(context().pendingChangeEvents()->count(), 1u);

    answerWith("applyChanges", "");
    clock_->advance(6);
    mvc_->saveFarmStateToServer();  // only unacknowledged events wait
    ASSERT_TRUE(settled());
    ASSERT_EQ(uploads().size(), 2u);
    EXPECT_EQ(carriedRecords(server_.requests().back()), (std::vector<std::string>{event->apiCsv().str()}));
    EXPECT_TRUE(context().pendingChangeEvents()->isEmpty());
}

TEST_F(MasterViewControllerTest, RequestErrorsShowTheConnectionErrorPage) {
    giveSyncInterval(5);
    auto result = [](const char* json) { return JsonParser::JSONValue(json).as<Dictionary>(); };
    mvc_->willReceiveResult(result(R"({"requestErrorCode":-1001,"CLIENT_API_CALL_METHOD":"getAds"})"));
    clock_->advance(10);
    mvc_->willReceiveResult(result(R"({"requestErrorCode":-1001,"CLIENT_API_CALL_METHOD":"getAds"})"));
    mvc_->willReceiveResult(result(R"({"requestErrorCode":-1999,"serverErrorCode":"server maintenance",
                                       "mandatoryNotice":{"text":"Back soon"},"CLIENT_API_CALL_METHOD":"login"})"));
    mvc_->willReceiveResult(result(R"({"serverErrorCode":"sessionTimeOut","CLIENT_API_CALL_METHOD":"buyItem"})"));
    mvc_->willReceiveResult(result(R"({"success":1})"));

    EXPECT_EQ(controllerServices_->startingWith("page:"),
              (std::vector<std::string>{"page:Request Error -1001||", "page:Request Error -1001||",
                                        "page:Request Error -1999|Server Maintenance|Back soon",
                                        "page:Server Error Session Time Out|" + text("S_HEADER_FAILURE") + "|" +
                                            text("S_BASE_SESSION_TIME_OUT")}));
    EXPECT_EQ(controllerServices_->startingWith("shouldShow"),
              (std::vector<std::string>{"shouldShowConnectionErrorDialog:getAds", "shouldShowConnectionErrorDialog:getAds",
                                        "shouldShowConnectionErrorDialog:login", "shouldShowConnectionErrorDialog:buyItem"}));
    EXPECT_LT(std::find(controllerServices_->calls.begin(), controllerServices_->calls.end(), "displayErrorMandatoryNotices"),
              std::find(controllerServices_->calls.begin(), controllerServices_->calls.end(), "page:Request Error -1999|Server Maintenance|Back soon"));
    std::vector<std::string> recorded;
    for (const Value& e : *context().changeEvents()) recorded.push_back(e.ptr<CounterChangeEvent>()->payload.str());
    EXPECT_EQ(recorded, (std::vector<std::string>{"connectionError:Request Error -1001|method:getAds|flag:0",
                                                  "connectionError:Request Error -1001|method:getAds|flag:1",
                                                  "connectionError:Request Error -1999|method:login|flag:0",
                                                  "connectionError:Server Error Session Time Out|method:buyItem"}));
    EXPECT_FALSE(mvc_->isNetworkAlive());

    controllerServices_->showDialog = false;  // the game controller declines the page for the method
    mvc_->showConnectionError("Request Error -1|method:getAds|flag:0");
    EXPECT_EQ(controllerServices_->startingWith("page:").size(), 4u);
}

TEST_F(MasterViewControllerTest, FailedLogInsEndOnTheConnectionErrorPage) {
    givePlayer();
    struct Case {
        const char* result;
        bool withCategorySlots;
        std::string page;  // "" when no page
    };
    const Case cases[] = {
        {R"({"success":0,"serverErrorCode":"accountBanned"})", true, "page:accountBanned|"},
        {R"({"success":0})", true, "page:Login Failed|"},
        {R"({"success":1})", false, "page:Prefetch Failed|"},
        {R"({"success":0,"requestErrorCode":-1004})", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        controllerServices_->calls.clear();
        context().setItems(Dictionary::mutableDictionary());
        context().setCategorySlots(c.withCategorySlots ? Dictionary::mutableDictionary() : Mutable<Dictionary>());
        mvc_->processLoginResponse(JsonParser::JSONValue(c.result).as<Dictionary>());
        const auto pages = controllerServices_->startingWith("page:");
        if (c.page.empty()) {
            EXPECT_TRUE(pages.empty());
        } else {
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0].rfind(c.page, 0), 0u) << pages[0];
        }
        EXPECT_EQ(controllerServices_->called("deleteSystemDataCache"), !c.withCategorySlots);
        EXPECT_FALSE(controllerServices_->called("processLoginResponse"));
    }
}

TEST_F(MasterViewControllerTest, UploadAnswersUpdateThePlayerOnlyWhenNothingNewWaits) {
    ConfigManager::instance().setC_USE_PRECISE_WATERING(true);
    Ref<UserInfoBase> player = givePlayer();
    player->setCash(100);
    player->setGroupSize(2);
    auto result = [](const char* json) { return JsonParser::JSONValue(json).as<Dictionary>(); };

    record("newer action");
    mvc_->receiveSaveFarmStateResponse(result(R"({"success":1,"favorAmount":30,"groupSize":7})"));
    EXPECT_EQ(player->groupSize(), 2);

    context().removeAllChangeEvents();
    mvc_->receiveSaveFarmStateResponse(
        result(R"({"success":1,"favorAmount":30,"groupSize":7,"cash":900,"waterMask":"3,4;5,6,0;7;8,9,1201","energy":11,"energyLastCheckpoint":123})"));
    EXPECT_EQ(player->favorAmount(), 30);
    EXPECT_EQ(player->groupSize(), 7);
    EXPECT_EQ(player->cash(), 100);  // without a checkpoint the coins stay
    EXPECT_EQ(player->energyLastCheckpoint(), 123);
    EXPECT_EQ(controllerServices_->startingWith("water:"), (std::vector<std::string>{"water:3,0,4:0", "water:5,0,6:0", "water:8,0,9:1201"}));

    mvc_->receiveSaveFarmStateResponse(result(R"({"success":1,"cash":900,"groupSize":8,"userStateCheckpoint":{"userStateChanges":{"groupSize":1}}})"));
    EXPECT_EQ(player->cash(), 900);
    EXPECT_EQ(player->groupSize(), 7);

    mvc_->receiveSaveFarmStateResponse(result(R"({"success":0})"));
    EXPECT_TRUE(controllerServices_->called("handleSyncError"));
    mvc_->receiveSaveFarmStateResponse(Dictionary::dictionary());
    EXPECT_EQ(controllerServices_->startingWith("page:Call Error").size(), 1u);
}

TEST_F(MasterViewControllerTest, WithTheOfflineCacheTheLogInWaitsForTheCachedData) {
    SingletonSlot<ConfigManager>::reset();
    ConfigManager::instance().setC_BASE_HOST(String(server_.hostAndPort()));
    ConfigManager::instance().setC_OFFLINE_CACHE(true);
    mvc_ = make<MasterViewController>();
    mvc_->loginWithRefId("ref-1");
    EXPECT_EQ(TavrelApi::instance().apiCallProcessingBlockCounter(), 1);
    EXPECT_TRUE(controllerServices_->called("synchronizeOfflineCache"));
    EXPECT_TRUE(controllerServices_->called("loadSystemDataCache"));
    EXPECT_EQ(server_.requestCount(), 0u);

    NotificationCenter::defaultCenter().post("offlineSystemDataApplied");
    EXPECT_TRUE(mvc_->offlineCachePopulated());
    EXPECT_EQ(TavrelApi::instance().apiCallProcessingBlockCounter(), 0);
    ASSERT_TRUE(runUntil([&] { return !mvc_->isLoggingIn(); }));
    ASSERT_TRUE(settled());
    ASSERT_EQ(server_.requestCount(), 1u);
    EXPECT_EQ(parameters(server_.requests()[0])->stringForKey("refId").str(), "ref-1");

    NotificationCenter::defaultCenter().post("offlineSystemDataApplied");  // a later cache load sends nothing
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(MasterViewControllerTest, CheckpointsOfResultsReachTheSyncManager) {
    Ref<UserInfoBase> player = givePlayer();
    player->setCash(10);
    mvc_->didReceiveResult(JsonParser::JSONValue(R"({"userStateCheckpoint":{"userStateChanges":{"cash":5}}})").as<Dictionary>());
    EXPECT_EQ(player->cash(), 15);
}

}  // namespace
