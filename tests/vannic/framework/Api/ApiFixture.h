#pragma once
// A fresh API client against a fixture server on 127.0.0.1: configuration pointing at
// the server, recording game services, and helpers to read what the server received.

#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/OperationQueue.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Api/Hmac.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

class RecordingApiServices : public ApiServices {
public:
    std::vector<std::string> calls;
    bool showErrorOnApplyChanges = false;
    String apiContext;
    String socialToken;

    void flushPendingStateChanges() override { calls.push_back("flush"); }
    bool shouldShowConnectionErrorOnApplyChanges() override {
        calls.push_back("shouldShowConnectionErrorOnApplyChanges");
        return showErrorOnApplyChanges;
    }
    void resetConnectionErrorCount() override { calls.push_back("resetConnectionErrorCount"); }
    void preUpdateGameData(const Ref<Dictionary>&) override { calls.push_back("preUpdateGameData"); }
    void postUpdateGameData(const Ref<Dictionary>&) override { calls.push_back("postUpdateGameData"); }
    void clearCachedItemsOfBoard() override { calls.push_back("clearCachedItemsOfBoard"); }
    String currentScreenApiContext() const override { return apiContext; }
    String facebookAccessToken() const override { return socialToken; }
    bool isFacebookConnected() const override { return !socialToken.isEmpty(); }
    void showDialogIfNeededWithCallResult(const Ref<Dictionary>& message) override {
        calls.push_back("dialog:" + message->stringForKey("text").str());
    }
    size_t count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }
};

// Collects the results of the calls it is the delegate of.
class ResultCollector : public TavrelApiRequestDelegate {
public:
    std::vector<Ref<Dictionary>> results;
    void apiCalledWithResult(const Ref<Dictionary>& result) override { results.push_back(result); }
};

class RecordingRootDelegate : public Object, public TavrelApiDelegate {
public:
    std::vector<std::string> events;
    std::vector<Ref<Dictionary>> willResults;
    void willReceiveResult(const Ref<Dictionary>& result) override {
        events.push_back("will:" + result->stringForKey("CLIENT_API_CALL_METHOD").str());
        willResults.push_back(result);
    }
    void didReceiveResult(const Ref<Dictionary>&) override { events.push_back("did"); }
};

class ApiTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RunLoop::setMainThread();  // the test's thread plays the main thread, as the launch does
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        SingletonSlot<ConfigManager>::reset();
        ConfigManager& config = ConfigManager::instance();
        config.setC_BASE_HOST(String(server_.hostAndPort()));
        config.setC_CLIENT_VERSION("1.2.3");
        SingletonSlot<ApiServices>::install(apiServices_);
        SingletonSlot<TavrelApi>::install(make<TavrelApi>());
        api().setRequestTimeouts(5, 3);
    }
    void TearDown() override {
        server_.stop();
        // Let answers still travelling finish before the next test's client exists.
        runUntil([this] { return api().connections()->count() == 0; }, 2);
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        RunLoop::main().runOnce();
        SingletonSlot<TavrelApi>::reset();
        SingletonSlot<ApiServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        Bundle::setMainBundlePath("");
        ShellTest::TearDown();
    }

    TavrelApi& api() { return TavrelApi::instance(); }

    // Runs the main loop (real time, bounded) until the condition holds.
    bool runUntil(const std::function<bool()>& condition, double seconds = 5) {
        return condition() || RunLoop::main().runUntil(condition, seconds);
    }
    // Until no call is in flight, being parsed, or waiting to be delivered.
    bool settled() {
        for (int pass = 0; pass < 100; ++pass) {
            if (!runUntil([this] { return !api().isBusy() && api().connections()->count() == 0; })) return false;
            OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
            if (RunLoop::main().runOnce() == 0 && !api().isBusy() && api().connections()->count() == 0) return true;
        }
        return false;
    }

    // Records a change event as a player action would.
    Ref<CounterChangeEvent> record(const char* payload) {
        Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
        event->time = context().now();
        event->payload = payload;
        context().addChangeEvent(*event);
        return event;
    }

    // The parameters text of a request, from its URL (GET) or its form body (POST).
    static std::string parametersText(const FixtureServer::Request& r) {
        return r.method == "GET" ? r.queryValue("p") : r.formValue("p");
    }
    static Ref<Dictionary> parameters(const FixtureServer::Request& r) {
        return JsonParser::JSONValue(parametersText(r)).as<Dictionary>();
    }
    // The change-event records a request carried, in order.
    static std::vector<std::string> carriedRecords(const FixtureServer::Request& r) {
        std::vector<std::string> records;
        Ref<Dictionary> p = parameters(r);
        if (!p || !p->containsKey("piggyBackedInfo")) return records;
        String decoded = StringUtilPal::urlDecode(p->stringForKey("piggyBackedInfo"));
        Ref<Dictionary> info = JsonParser::JSONValue(decoded.view()).as<Dictionary>();
        if (!info) return {"<not JSON>"};
        std::string text = info->stringForKey("changeEvents").str();
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            records.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return records;
    }
    static void answerJson(httplib::Response& res, const std::string& json) { res.set_content(json, "application/json"); }

    FixtureServer server_;
    Ref<RecordingApiServices> apiServices_ = make<RecordingApiServices>();
};
