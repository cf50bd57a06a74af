#pragma once
// The framework's client of the game server. Every call is one named server method with
// a dictionary of parameters, sent as one signed HTTP request and answered with one JSON
// document. At most one asynchronous blocking call is in flight; the others wait in
// order, and a failed one fails every call waiting behind it. Answers are parsed on the
// shared operation queue and applied and delivered on the main thread.
//
// The request: "<scheme>://<C_BASE_HOST>/api.php?cv=..&method=..&ctx=..&nflrt=..&st=..&sh=..
// &rf=..&ct=..&vsdrf=.." (https unless the host is loopback, ServerAddress.h) with the
// parameters as JSON in "p" (in the URL below 100 characters unless the call carries a
// secret, else in a form body), the device identifiers public-key encrypted in "q".

#include <atomic>
#include <mutex>
#include <vector>

#include "base/platform/foundation/Files.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Api/ApiCallTable.h"
#include "vannic/framework/Api/HTTP.h"

class TavrelApiBase : public Object, public HTTPConnectionDelegate {
    DECLARE_CLASS(TavrelApiBase, Object)
public:
    TavrelApiBase();
    ~TavrelApiBase() override;

    // ---- state ----
    // Parameters of the call being prepared; issuing a call takes a copy and empties it.
    const Ref<Dictionary>& parameters() const { return parameters_; }
    // The root screen controller, not owned (held weakly when it is an Object).
    TavrelApiDelegate* delegate() const;
    void setDelegate(TavrelApiDelegate* delegate);
    // Blocking calls waiting for the one in flight: newest at index 0.
    const Ref<Array>& queue() const { return queue_; }
    bool isBusy() const { return isBusy_; }
    bool isOnline() const { return isOnline_.load(); }
    // Back online in casual offline mode resumes the held downloads.
    void setIsOnline(bool online);
    const String& lastCalledMethod() const { return lastCalledMethod_; }
    void setLastCalledMethod(const String& method) { lastCalledMethod_ = method; }
    const Ref<Set>& connections() const { return connections_; }
    int apiCallProcessingBlockCounter() const;

    // Seconds without progress before a call fails with a time-out: 20 for asynchronous
    // calls, 3 for synchronous ones (60 for both with C_LEVEL_EDITOR).
    void setRequestTimeouts(double asynchronous, double synchronous);
    // Bytes of one answer at most (64 MB, as a cache file): a longer one fails the call, so
    // its change events go with the next one.
    void setMaxAnswerBytes(uint64_t bytes) { maxAnswerBytes_ = bytes; }
    uint64_t maxAnswerBytes() const { return maxAnswerBytes_; }

    // ---- issuing calls ----
    void asyncCallMethod(const String& method, const Ref<TavrelApiRequestDelegate>& delegate);
    // Sends at once on the calling thread; the result is delivered before it returns.
    void syncCallMethod(const String& method, const Ref<TavrelApiRequestDelegate>& delegate);
    virtual void executeApiCall(const Ref<ApiCall>& call);
    Ref<HTTPRequest> getHTTPRequestFromApiCall(ApiCall& call);
    bool isBlockingCall(const String& method) const { return !isNonBlockingCall(method); }
    virtual bool isNonBlockingCall(const String& method) const;
    // YES for a call that carries a password, a receipt or a token: its parameters always
    // travel in a form body.
    virtual bool isPostOnlyCall(const String& method) const;
    // Whether calls to the configured game server travel over https.
    static bool isTransportEncrypted();
    // The social network's tokens (the API's and the change events'), when set.
    static std::vector<String> socialTokens();
    // The text with every social token replaced, for log lines.
    static String withoutSocialTokens(const String& text);
    virtual void addPiggyBackedParameters(ApiCall& call) {}
    virtual String getApiContext() const { return "No context"; }
    virtual String responseFormat() const { return "json"; }
    virtual String versionedSystemDataResponseFormat() const { return ""; }

    // ---- device identifiers ----
    // Moves the identifier keys into the encrypted "q", when any has a value.
    void encryptSensitiveParameters(Dictionary& parameters);
    // "key=value&key=value" of the identifier keys holding non-empty text (each removed
    // from the dictionary), encrypted; nil when none had a value or encryption failed.
    static String makeQ(Dictionary& parameters);
    String idfv() const;
    Ref<Dictionary> advertisingIdentifiers() const;
    String idfa() const;
    String encryptedIdentifiers() const;

    // ---- the base's calls ----
    TAVREL_API_BASE_CALLS(API_DECLARE_CALL)
    void facebookLogin(const String& fbuid, const String& facebookProfile, const String& facebookAccessToken,
                       const Ref<Dictionary>& appRequests, const Ref<TavrelApiRequestDelegate>& delegate);
    void facebookLogin(const String& fbuid, const String& facebookProfile, const String& facebookAccessToken,
                       const Ref<TavrelApiRequestDelegate>& delegate) {
        facebookLogin(fbuid, facebookProfile, facebookAccessToken, nullptr, delegate);
    }

    // ---- answers ----
    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    void processHTTPResponseInBackgroundThread(const Ref<HTTPResponse>& response);
    void processHTTPResponse(const Ref<HTTPResponse>& response);
    void processHTTPResponseInGameThread(const Ref<ApiCall>& call);
    void processApiCall(const Ref<ApiCall>& call);
    // The document's "callResult" (any value), after applying its "gameData".
    Value postProcess(const Ref<Dictionary>& document);
    virtual void updateGameData(const Ref<Dictionary>& gameData);
    // While raised, processed answers are held back in arrival order.
    void blockApiCallProcessing();
    void resumeApiCallProcessing();
    // NO when "requestErrorCode" is non-zero or "serverErrorCode" is "sessionTimeOut".
    static bool callSucceeded(const Dictionary* result);
    // Merges a system-data patch into the dictionary's value of the key, in place.
    static void applyGameDataPatch(const Value& patch, const String& key, Dictionary& gameData);

protected:
    // Empties the parameters of a call that is not sent after all.
    void discardParameters() { parameters_->removeAllObjects(); }
    void setIsBusy(bool busy) { isBusy_ = busy; }
    // Called on the main thread with each answer before it is applied; `answered` is YES
    // when the server sent a well-formed answer (a JSON document with a "callResult").
    virtual void answerArrived(ApiCall& call, bool answered) {}
    void releaseConnection(HTTPConnection* connection);

private:
    void issue(const String& method, const Ref<TavrelApiRequestDelegate>& delegate, bool synchronously);
    void deliver(const Ref<ApiCall>& call, const Ref<Dictionary>& result);
    void finishBlockingCall(const Ref<Dictionary>& result);

    Ref<Dictionary> parameters_ = Dictionary::mutableDictionary();
    TavrelApiDelegate* delegate_ = nullptr;
    WeakRef<Object> delegateObject_;
    bool delegateIsObject_ = false;
    Ref<Array> queue_ = Array::mutableArray();
    bool isBusy_ = false;
    std::atomic<bool> isOnline_{true};
    String lastCalledMethod_;
    Ref<Set> connections_ = Set::mutableSet();
    double requestTimeout_ = 20;
    double synchronousRequestTimeout_ = 3;
    uint64_t maxAnswerBytes_ = Files::kMaxCacheFileLength;

    mutable std::mutex processingMutex_;  // guards the two below
    int apiCallProcessingBlockCounter_ = 0;
    std::vector<Ref<ApiCall>> processingBlockedApiCalls_;
};
