#pragma once
// The platform's social-network client: sessions with read and publish permissions and an
// access token, the player's profile, graph requests, the request and feed dialogs, photo
// uploads and the hand-over of opened URLs. A backend serves it; this system has no such
// client, so the backend is UnavailableFacebookClient unless another is installed
// (SingletonSlot<FacebookClient>::install). Completions run on the main thread.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

// Error categories of the client; only the cancelled one is told apart by the game.
enum FBErrorCategory : int64_t {
    FBErrorCategoryInvalid = 0,
    FBErrorCategoryServer = 2,
    FBErrorCategoryUserCancelled = 6,
};

class FBError : public Object {
    DECLARE_CLASS(FBError, Object)
public:
    FBError() = default;
    FBError(int64_t category, bool shouldNotifyUser, String userMessage)
        : category_(category), shouldNotifyUser_(shouldNotifyUser), userMessage_(std::move(userMessage)) {}
    int64_t category() const { return category_; }
    bool shouldNotifyUser() const { return shouldNotifyUser_; }
    const String& userMessage() const { return userMessage_; }

private:
    int64_t category_ = FBErrorCategoryInvalid;
    bool shouldNotifyUser_ = false;
    String userMessage_;
};

enum FBSessionState : int32_t {
    FBSessionStateCreated = 0,
    FBSessionStateCreatedTokenLoaded = 1,
    FBSessionStateCreatedOpening = 2,
    FBSessionStateOpen = 513,
    FBSessionStateOpenTokenExtended = 514,
    FBSessionStateClosedLoginFailed = 257,
    FBSessionStateClosed = 258,
};

class FBSession : public Object {
    DECLARE_CLASS(FBSession, Object)
public:
    using StateHandler = std::function<void(FBSession& session, int32_t state, const Ref<FBError>& error)>;
    using Completion = std::function<void(FBSession& session, const Ref<FBError>& error)>;

    FBSession() = default;
    FBSession(String appId, Ref<Array> permissions, String urlSchemeSuffix, int32_t state)
        : appId_(std::move(appId)), permissions_(std::move(permissions)), urlSchemeSuffix_(std::move(urlSchemeSuffix)), state_(state) {}

    const String& appId() const { return appId_; }
    const String& urlSchemeSuffix() const { return urlSchemeSuffix_; }
    int32_t state() const { return state_; }
    bool isOpen() const { return state_ == FBSessionStateOpen || state_ == FBSessionStateOpenTokenExtended; }
    // Texts: the permissions granted, and those the player declined.
    const Ref<Array>& permissions() const { return permissions_; }
    const Ref<Array>& declinedPermissions() const { return declinedPermissions_; }
    // The token text; nil while no log-in holds one.
    const String& accessToken() const { return accessToken_; }

    // Opens the session through the client; the handler hears every later state change.
    void openWithHandler(StateHandler handler);
    void setStateChangeHandler(StateHandler handler) { handler_ = std::move(handler); }
    void closeAndClearTokenInformation();
    void requestNewReadPermissions(const Ref<Array>& permissions, Completion completion);
    // The publish permissions with the friends audience as default.
    void requestNewPublishPermissions(const Ref<Array>& permissions, Completion completion);

    // ---- for the backend ----
    void setPermissions(const Ref<Array>& granted) { permissions_ = granted ? granted : Array::array(); }
    void setDeclinedPermissions(const Ref<Array>& declined) { declinedPermissions_ = declined ? declined : Array::array(); }
    void setAccessToken(const String& token) { accessToken_ = token; }
    // Moves to the state and tells the handler.
    void changeState(int32_t state, const Ref<FBError>& error);

private:
    String appId_;
    Ref<Array> permissions_ = Array::array();
    Ref<Array> declinedPermissions_ = Array::array();
    String urlSchemeSuffix_;
    String accessToken_;
    int32_t state_ = FBSessionStateCreated;
    StateHandler handler_;
};

// Recipients to whom requests go without a confirmation step, fetched for a session.
class FBFrictionlessRecipientCache : public Object {
    DECLARE_CLASS(FBFrictionlessRecipientCache, Object)
public:
    FBFrictionlessRecipientCache() = default;
    void prefetchAndCacheForSession(const Ref<FBSession>& session);
    // Texts: the recipient ids last fetched.
    const Ref<Array>& recipientIDs() const { return recipientIDs_; }
    void setRecipientIDs(const Ref<Array>& ids) { recipientIDs_ = ids ? ids : Array::array(); }

private:
    Ref<Array> recipientIDs_ = Array::array();
};

// One graph request: a path, its parameters and the HTTP method ("GET", "DELETE").
struct FBGraphRequest {
    using Completion = std::function<void(const Value& result, const Ref<FBError>& error)>;
    String path;
    Ref<Dictionary> parameters;
    String httpMethod = "GET";
    Completion completion;
};

class FacebookClient : public Object {
    DECLARE_CLASS(FacebookClient, Object)
public:
    static FacebookClient& instance();

    // Whether the system has a client at all.
    virtual bool isAvailable() const = 0;

    // A new session; its state is 1 when a token for these permissions is kept on the device.
    virtual Ref<FBSession> createSession(const String& appId, const Ref<Array>& permissions, const String& urlSchemeSuffix) = 0;
    const Ref<FBSession>& activeSession() const { return activeSession_; }
    void setActiveSession(const Ref<FBSession>& session) { activeSession_ = session; }

    // Session work behind FBSession's operations.
    virtual void openSession(FBSession& session) = 0;
    virtual void closeSession(FBSession& session) = 0;
    virtual void requestNewPermissions(FBSession& session, const Ref<Array>& permissions, bool publish, FBSession::Completion completion) = 0;
    virtual void prefetchFrictionlessRecipients(FBFrictionlessRecipientCache& cache, FBSession& session) = 0;

    virtual bool handleOpenURL(const String& url, const String& sourceApplication) = 0;
    virtual void handleDidBecomeActive() = 0;

    // The player's profile: a dictionary with "id", "name" and "first_name".
    virtual void requestMyProfile(FBSession& session, FBGraphRequest::Completion completion) = 0;
    virtual void startGraphRequest(FBSession& session, const FBGraphRequest& request) = 0;
    // Several requests in one connection.
    virtual void startGroupedRequests(FBSession& session, const std::vector<FBGraphRequest>& requests) = 0;
    // Uploads image bytes (PNG) as a photo of the player.
    virtual void uploadPhoto(FBSession& session, const Ref<Object>& image, FBGraphRequest::Completion completion) = 0;

    // A dialog's end: whether it completed, its result address ("fbconnect://success?request=...")
    // and any error.
    using DialogHandler = std::function<void(bool completed, const String& resultURL, const Ref<FBError>& error)>;
    virtual void presentFeedDialog(FBSession& session, const Ref<Dictionary>& parameters, DialogHandler handler) = 0;
    virtual void presentRequestsDialog(FBSession& session, const String& message, const String& title, const Ref<Dictionary>& parameters,
                                       const Ref<FBFrictionlessRecipientCache>& frictionlessCache, DialogHandler handler) = 0;

protected:
    FacebookClient() = default;

private:
    Ref<FBSession> activeSession_;
};

// The client of a system without one: not available; sessions never open and every
// request ends with a "not available" error, without anything leaving the process.
class UnavailableFacebookClient : public FacebookClient {
    DECLARE_CLASS(UnavailableFacebookClient, FacebookClient)
public:
    UnavailableFacebookClient() = default;
    bool isAvailable() const override { return false; }
    Ref<FBSession> createSession(const String& appId, const Ref<Array>& permissions, const String& urlSchemeSuffix) override;
    void openSession(FBSession& session) override;
    void closeSession(FBSession& session) override;
    void requestNewPermissions(FBSession& session, const Ref<Array>& permissions, bool publish, FBSession::Completion completion) override;
    void prefetchFrictionlessRecipients(FBFrictionlessRecipientCache&, FBSession&) override {}
    bool handleOpenURL(const String&, const String&) override { return false; }
    void handleDidBecomeActive() override {}
    void requestMyProfile(FBSession& session, FBGraphRequest::Completion completion) override;
    void startGraphRequest(FBSession& session, const FBGraphRequest& request) override;
    void startGroupedRequests(FBSession& session, const std::vector<FBGraphRequest>& requests) override;
    void uploadPhoto(FBSession& session, const Ref<Object>& image, FBGraphRequest::Completion completion) override;
    void presentFeedDialog(FBSession& session, const Ref<Dictionary>& parameters, DialogHandler handler) override;
    void presentRequestsDialog(FBSession& session, const String& message, const String& title, const Ref<Dictionary>& parameters,
                               const Ref<FBFrictionlessRecipientCache>& frictionlessCache, DialogHandler handler) override;

    // The error every request ends with.
    static Ref<FBError> notAvailable();
};
