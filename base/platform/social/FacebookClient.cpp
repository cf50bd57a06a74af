#include "base/platform/social/FacebookClient.h"

#include "base/platform/foundation/Log.h"

DEFINE_CLASS(FBError)
DEFINE_CLASS(FBSession)
DEFINE_CLASS(FBFrictionlessRecipientCache)
DEFINE_CLASS(FacebookClient)
DEFINE_CLASS(UnavailableFacebookClient)

void FBSession::openWithHandler(StateHandler handler) {
    handler_ = std::move(handler);
    FacebookClient::instance().openSession(*this);
}

void FBSession::closeAndClearTokenInformation() {
    accessToken_ = String();
    FacebookClient::instance().closeSession(*this);
}

void FBSession::requestNewReadPermissions(const Ref<Array>& permissions, Completion completion) {
    FacebookClient::instance().requestNewPermissions(*this, permissions, false, std::move(completion));
}

void FBSession::requestNewPublishPermissions(const Ref<Array>& permissions, Completion completion) {
    FacebookClient::instance().requestNewPermissions(*this, permissions, true, std::move(completion));
}

void FBSession::changeState(int32_t state, const Ref<FBError>& error) {
    state_ = state;
    // Kept alive for the call: the handler may drop the last other reference.
    Ref<FBSession> self(this);
    if (StateHandler handler = handler_) handler(*this, state, error);
}

void FBFrictionlessRecipientCache::prefetchAndCacheForSession(const Ref<FBSession>& session) {
    if (session) FacebookClient::instance().prefetchFrictionlessRecipients(*this, *session);
}

FacebookClient& FacebookClient::instance() {
    static const bool defaultSet = [] {
        SingletonSlot<FacebookClient>::setFactory([] { return Ref<FacebookClient>(make<UnavailableFacebookClient>()); });
        return true;
    }();
    (void)defaultSet;
    return SingletonSlot<FacebookClient>::instance();
}

Ref<FBError> UnavailableFacebookClient::notAvailable() {
    return make<FBError>(FBErrorCategoryInvalid, false, String("Facebook is not available on this system"));
}

Ref<FBSession> UnavailableFacebookClient::createSession(const String& appId, const Ref<Array>& permissions, const String& urlSchemeSuffix) {
    return make<FBSession>(appId, permissions ? permissions->copy() : Array::array(), urlSchemeSuffix, FBSessionStateCreated);
}

void UnavailableFacebookClient::openSession(FBSession& session) {
    LOG_DIAG("FacebookClient: not available on this system; the session stays closed");
    session.changeState(FBSessionStateClosedLoginFailed, notAvailable());
}

void UnavailableFacebookClient::closeSession(FBSession& session) {
    if (session.state() != FBSessionStateClosed) session.changeState(FBSessionStateClosed, nullptr);
}

void UnavailableFacebookClient::requestNewPermissions(FBSession& session, const Ref<Array>&, bool, FBSession::Completion completion) {
    if (completion) completion(session, notAvailable());
}

void UnavailableFacebookClient::requestMyProfile(FBSession&, FBGraphRequest::Completion completion) {
    if (completion) completion(Value(), notAvailable());
}

void UnavailableFacebookClient::startGraphRequest(FBSession&, const FBGraphRequest& request) {
    if (request.completion) request.completion(Value(), notAvailable());
}

void UnavailableFacebookClient::startGroupedRequests(FBSession& session, const std::vector<FBGraphRequest>& requests) {
    for (const FBGraphRequest& request : requests) startGraphRequest(session, request);
}

void UnavailableFacebookClient::uploadPhoto(FBSession&, const Ref<Object>&, FBGraphRequest::Completion completion) {
    if (completion) completion(Value(), notAvailable());
}

void UnavailableFacebookClient::presentFeedDialog(FBSession&, const Ref<Dictionary>&, DialogHandler handler) {
    if (handler) handler(false, String(), notAvailable());
}

void UnavailableFacebookClient::presentRequestsDialog(FBSession&, const String&, const String&, const Ref<Dictionary>&,
                                                      const Ref<FBFrictionlessRecipientCache>&, DialogHandler handler) {
    if (handler) handler(false, String(), notAvailable());
}
