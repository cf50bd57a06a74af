#pragma once
// The shared social-network helper where the system has a client: the session (read
// permissions kept across launches, opening with or without the log-in screen, every state
// change), the profile and the game server's log-in, log-out, the state notification,
// the friends permission, opened URLs; and the requests, dialogs and posts made over the
// open session. The access token is read from the session when asked and never logged.

#include "vannic/framework/Social/FacebookHelper.h"

class FBFrictionlessRecipientCache;
class FBSession;

class FacebookHelperIOS : public FacebookHelper {
    DECLARE_CLASS(FacebookHelperIOS, FacebookHelper)
public:
    FacebookHelperIOS();

    // ---- permissions ----
    Ref<Array> permissions();
    void setPermissions(const Ref<Array>& permissions);
    void savePermissionsToUserDefaults();
    void updatePermissions(const Ref<Array>& permissions) override;
    void updateUserPermissionsWithDeclined(const Ref<Array>& declined);

    // ---- session ----
    bool isConnected() const override;
    bool isConnectedWithoutUserFriends() const override;
    int32_t sessionState() const override;
    String accessToken() const override;
    void openSessionWithAllowLoginUI(bool allowLoginUI) override;
    void sessionStateChanged(FBSession& session, int32_t state, const Ref<FBError>& error, bool showProcessing);
    void postStateChangedNotificationWithState(int32_t state, const Ref<FBError>& error);
    void requestMyProfileWithProcessing(bool showProcessing) override;
    void getAllRequests(const Ref<Object>& target, const String& selector);
    void didGetAllRequests(const Ref<Array>& requests);
    void didLoginToFacebook(const Ref<Dictionary>& result) override;
    void logout() override;
    void didLogoutOfFacebook(const Ref<Dictionary>& result) override;
    void requestWithUpdatedUserFriendsPermissions() override;
    bool handleOpenURL(const String& url, const String& sourceApplication) override;
    void handleDidBecomeActive() override;
    // "points" and C_POINTS spelt out in English, without "-" and " ".
    static String getURLSchemeSuffix();
    static String getFacebookAppID();

    // ---- requests, dialogs and posts ----
    void requestPublishActionsWithBlock(ActionBlock block);
    void postScreenShotWithImage(const Ref<Object>& image, const Ref<Object>& delegate, const String& selector) override;
    void postToFeedWithAttachment(const String& attachment, const Ref<Object>& delegate, const String& selector) override;
    void postToFeedWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) override;
    void sendAppRequestWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) override;
    void sendAppRequestWithMessage(const String& message, const String& title, const Ref<Array>& friendIds, const Ref<Object>& delegate,
                                   const String& selector) override;
    void sendAppRequestWithMessage(const String& message, const String& title, const String& data, const Ref<Array>& friendIds,
                                   const Ref<Object>& delegate, const String& selector) override;
    void sendAppRequestWithMessage(const String& message, const String& title, const Ref<Dictionary>& params, const Ref<Object>& delegate,
                                   const String& selector) override;
    void getInvitableFriendsWithParams(const Ref<Dictionary>& params, int32_t width, int32_t height, const Ref<Object>& delegate,
                                       const String& selector, bool refresh = false) override;
    void getFacebookFriendsPlayingGameWithParams(const Ref<Dictionary>& params, int32_t width, int32_t height, const Ref<Object>& delegate,
                                                 const String& selector, bool refresh = false) override;
    void sendMessageWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) override;
    void deleteRequests(const Ref<Array>& requestIds) override;
    void deleteRequestsFromFacebookUserId(const String& facebookId) override;
    void requestIdDataCallback(const Value& result, const Value& data) override;

    // Outside text: the query of a dialog's result address, and a feed attachment.
    static Ref<Dictionary> parseURLParams(const String& query);
    static Ref<Array> getIdsFromURLParams(const Dictionary& params);
    static Ref<Dictionary> feedParamsWithAttachment(const String& attachment);

    const Ref<FBSession>& session() const { return session_; }
    const String& profileJson() const { return profileJson_; }
    const Ref<Array>& requestsToDelete() const { return requestsToDelete_; }

private:
    void storeDelegate(const Ref<Object>& delegate, const String& selector);
    void fetchFriends(Dictionary& cache, const String& path, const Ref<Dictionary>& params, int32_t width, int32_t height,
                      const Ref<Object>& delegate, const String& selector, bool refresh);

    Ref<FBSession> session_;
    Ref<FBFrictionlessRecipientCache> frictionlessCache_;
    Ref<Array> requestsToDelete_;
    String profileJson_;
};
