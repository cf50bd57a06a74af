#pragma once
// A social-network client for tests: available, it records what it was asked and answers as
// the test scripts it. Sessions open to the scripted outcome; graph requests and dialogs wait
// until the test answers them (answerGraph, closeDialog), so a test sees the moment between.
// Install with SingletonSlot<FacebookClient>::install(fake).

#include <string>
#include <vector>

#include "base/platform/social/FacebookClient.h"

class FakeFacebookClient : public FacebookClient {
public:
    struct Dialog {
        std::string kind;  // "feed" or "requests"
        String message;
        String title;
        Ref<Dictionary> parameters;
        Ref<FBFrictionlessRecipientCache> frictionlessCache;
        DialogHandler handler;
    };

    FakeFacebookClient() = default;

    // Whether a token is kept for new sessions (their state 1), and the token a log-in gives.
    bool cachedToken = false;
    String token = "fake-token";
    // How the next opening ends: the state and error the handler gets.
    int32_t openOutcome = FBSessionStateOpen;
    Ref<FBError> openError;
    // The profile answered, or the error.
    Ref<Dictionary> profile;
    Ref<FBError> profileError;
    // Whether a permission request is granted (the permissions are added, state 514).
    bool grantPermissions = true;
    bool openedURLAnswer = false;

    // What was asked.
    std::vector<Ref<FBSession>> createdSessions;
    int opened = 0;
    int closed = 0;
    int profileRequests = 0;
    int becameActive = 0;
    std::vector<std::string> openedURLs;
    std::vector<FBGraphRequest> graphRequests;
    std::vector<FBGraphRequest> groupedRequests;
    std::vector<Dialog> dialogs;
    std::vector<std::string> permissionRequests;
    int photoUploads = 0;

    bool isAvailable() const override { return true; }

    Ref<FBSession> createSession(const String& appId, const Ref<Array>& permissions, const String& urlSchemeSuffix) override {
        Ref<FBSession> session = make<FBSession>(appId, permissions ? permissions->copy() : Array::array(), urlSchemeSuffix,
                                                 cachedToken ? FBSessionStateCreatedTokenLoaded : FBSessionStateCreated);
        createdSessions.push_back(session);
        return session;
    }
    void openSession(FBSession& session) override {
        ++opened;
        if (openOutcome == FBSessionStateOpen || openOutcome == FBSessionStateOpenTokenExtended) session.setAccessToken(token);
        session.changeState(openOutcome, openError);
    }
    void closeSession(FBSession& session) override {
        ++closed;
        cachedToken = false;
        session.changeState(FBSessionStateClosed, nullptr);
    }
    void requestNewPermissions(FBSession& session, const Ref<Array>& permissions, bool publish, FBSession::Completion completion) override {
        for (const Value& p : *permissions) permissionRequests.push_back((publish ? "publish:" : "read:") + std::string(p.string().view()));
        if (!grantPermissions) {
            if (completion) completion(session, make<FBError>(FBErrorCategoryServer, false, String("refused")));
            return;
        }
        Ref<Array> granted = session.permissions()->mutableCopy();
        for (const Value& p : *permissions) granted->addObject(p);
        session.setPermissions(granted);
        session.changeState(FBSessionStateOpenTokenExtended, nullptr);
        if (completion) completion(session, nullptr);
    }
    void prefetchFrictionlessRecipients(FBFrictionlessRecipientCache&, FBSession&) override {}
    bool handleOpenURL(const String& url, const String&) override {
        openedURLs.push_back(std::string(url.view()));
        return openedURLAnswer;
    }
    void handleDidBecomeActive() override { ++becameActive; }
    void requestMyProfile(FBSession&, FBGraphRequest::Completion completion) override {
        ++profileRequests;
        if (completion) completion(profileError ? Value() : Value(profile), profileError);
    }
    void startGraphRequest(FBSession&, const FBGraphRequest& request) override { graphRequests.push_back(request); }
    void startGroupedRequests(FBSession&, const std::vector<FBGraphRequest>& requests) override {
        groupedRequests.insert(groupedRequests.end(), requests.begin(), requests.end());
    }
    void uploadPhoto(FBSession&, const Ref<Object>&, FBGraphRequest::Completion completion) override {
        ++photoUploads;
        if (completion) completion(Value(), nullptr);
    }
    void presentFeedDialog(FBSession&, const Ref<Dictionary>& parameters, DialogHandler handler) override {
        dialogs.push_back({"feed", String(), String(), parameters, nullptr, std::move(handler)});
    }
    void presentRequestsDialog(FBSession&, const String& message, const String& title, const Ref<Dictionary>& parameters,
                               const Ref<FBFrictionlessRecipientCache>& cache, DialogHandler handler) override {
        dialogs.push_back({"requests", message, title, parameters, cache, std::move(handler)});
    }

    // Answers the oldest waiting graph request.
    void answerGraph(const Value& result, const Ref<FBError>& error = nullptr) {
        if (graphRequests.empty()) return;
        FBGraphRequest request = graphRequests.front();
        graphRequests.erase(graphRequests.begin());
        if (request.completion) request.completion(result, error);
    }
    // Closes the newest dialog.
    void closeDialog(bool completed, const String& resultURL, const Ref<FBError>& error = nullptr) {
        if (dialogs.empty()) return;
        DialogHandler handler = dialogs.back().handler;
        if (handler) handler(completed, resultURL, error);
    }
};
