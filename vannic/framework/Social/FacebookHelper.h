#pragma once
// The game's one door to the social network: whether it can be used at all, the shared
// helper, log-in before an action and log-out (telling the game server), the answer of a
// request delivered to the screen that asked, the per-log-in friend-list caches, whom the
// player invited and when, suggested friends in turns, profile-picture addresses and the
// player's names in message templates. This class answers "not connected" to everything
// that needs the client; FacebookHelperIOS does the work where a client exists.
//
// Where the system has no client there is no shared helper: instance() is nil, and
// shared() answers the nil object, which does nothing and answers NO, 0 or nil as a
// message to nil would. Main thread only.

#include <functional>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

class FBError;

// Where the answer of one request goes: the delegate and the operation, which takes the
// result code (a number) and the data.
class DelegatePair : public Object {
    DECLARE_CLASS(DelegatePair, Object)
public:
    DelegatePair() = default;
    static Ref<DelegatePair> delegatePairWithDelegate(const Ref<Object>& delegate, const String& selector);
    const Ref<Object>& delegate() const { return delegate_; }
    const String& selector() const { return selector_; }

private:
    Ref<Object> delegate_;
    String selector_;
};

class FacebookHelper : public Object {
    DECLARE_CLASS(FacebookHelper, Object)
public:
    // Result codes of the answer.
    static constexpr int32_t kResultSuccess = 0;
    static constexpr int32_t kResultError = 2;
    static constexpr int32_t kResultNotSent = 4;
    static constexpr const char* kStateChangedNotification = "FacebookStateChangedNotification";

    using ActionBlock = std::function<void()>;
    using StateBlock = std::function<void(const Ref<Dictionary>&)>;

    FacebookHelper();
    ~FacebookHelper() override;

    // ---- class operations ----
    // YES where the system has a social-network client.
    static bool isFacebookSupported();
    // As above; NO also shows the "facebookUpgradeToIos6" failure message.
    static bool isFacebookSupportedWithErrorDialog();
    static bool loginIfNeededWithErrorDialog();
    // The shared helper, made on first use where supported; nil elsewhere (asked every time).
    static Ref<FacebookHelper> instance();
    // The shared helper, or the nil object where there is none.
    static FacebookHelper& shared();
    // Forgets the shared helper (tests, and a client installed later).
    static void resetInstance();
    // "https://" and the graph host.
    static String graphHost();
    static String profilePictureUrlForFacebookUserId(const String& facebookId, bool isLarge);
    static String profilePictureUrlForFacebookUserId(const String& facebookId, int32_t width, int32_t height);
    static Ref<Dictionary> populateParamsWithFacebookName(const Ref<Dictionary>& params);

    // ---- log-in ----
    virtual void loginIfNeeded();
    virtual void loginIfNeededWithPostLoginActionBlock(ActionBlock block);
    virtual void loginIfNeededWithPostLoginStateBlock(StateBlock block);
    virtual void doPostActionLoginBlock();
    virtual void logout();
    virtual void didLoginToFacebook(const Ref<Dictionary>& result);
    virtual void didLogoutOfFacebook(const Ref<Dictionary>& result);

    // ---- answers ----
    virtual void performCallBackWithError(const Ref<FBError>& error, const Value& data);
    virtual void performCallbackWithResult(int32_t result, const Value& data);
    void setDelegatePair(const Ref<DelegatePair>& pair) { delegatePair_ = pair; }
    const Ref<DelegatePair>& delegatePair() const { return delegatePair_; }

    // ---- friends ----
    static String getKeyWithWidth(int32_t width, int32_t height);
    virtual Ref<Array> getFacebookFriendsPlayingGameIfAvailableWithWidth(int32_t width, int32_t height) const;
    virtual Ref<Array> getInvitableFriendsIfAvailableWithWidth(int32_t width, int32_t height) const;
    virtual void addInvitedFbuid(const String& facebookId);
    virtual bool fbuidIsInCooldown(const String& facebookId, int32_t cooldown) const;
    virtual bool canSendAppRequestToRecipient(const String& recipientId) const;
    virtual Ref<Array> suggestedFacebookFriends(int32_t count, bool filterRequestedFriends);
    virtual int32_t countOfFacebookFriendsNotSentRequests() const;

    // ---- listeners of the log-in state ----
    // The observer's "facebookLoginStateChanged:" hears every state notification.
    virtual void registerForNotifications(Object* observer);
    virtual void unregisterForNotifications(Object* observer);

    // ---- the client's side: not connected here ----
    virtual bool isConnected() const { return false; }
    virtual bool isConnectedWithoutUserFriends() const { return false; }
    virtual int32_t sessionState() const { return 258; }
    virtual String accessToken() const { return {}; }
    virtual bool handleOpenURL(const String& url, const String& sourceApplication) { return false; }
    virtual void openSessionWithAllowLoginUI(bool allowLoginUI) {}
    virtual void handleDidBecomeActive() {}
    virtual void updatePermissions(const Ref<Array>& permissions) {}
    virtual void requestWithUpdatedUserFriendsPermissions() {}
    virtual void requestMyProfileWithProcessing(bool showProcessing) {}
    virtual void postScreenShotWithImage(const Ref<Object>& image, const Ref<Object>& delegate, const String& selector) {}
    virtual void postToFeedWithAttachment(const String& attachment, const Ref<Object>& delegate, const String& selector) {}
    virtual void postToFeedWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) {}
    virtual void sendAppRequestWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) {}
    virtual void sendAppRequestWithMessage(const String& message, const String& title, const Ref<Array>& friendIds,
                                           const Ref<Object>& delegate, const String& selector) {}
    virtual void sendAppRequestWithMessage(const String& message, const String& title, const String& data, const Ref<Array>& friendIds,
                                           const Ref<Object>& delegate, const String& selector) {}
    virtual void sendAppRequestWithMessage(const String& message, const String& title, const Ref<Dictionary>& params,
                                           const Ref<Object>& delegate, const String& selector) {}
    virtual void getInvitableFriendsWithParams(const Ref<Dictionary>& params, int32_t width, int32_t height, const Ref<Object>& delegate,
                                               const String& selector, bool refresh = false) {}
    virtual void getFacebookFriendsPlayingGameWithParams(const Ref<Dictionary>& params, int32_t width, int32_t height,
                                                         const Ref<Object>& delegate, const String& selector, bool refresh = false) {}
    virtual void sendMessageWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) {}
    virtual void deleteRequests(const Ref<Array>& requestIds) {}
    virtual void deleteRequestsFromFacebookUserId(const String& facebookId) {}
    virtual void requestIdDataCallback(const Value& result, const Value& data) {}

    // ---- state ----
    const String& myName() const { return myName_; }
    const String& myFirstName() const { return myFirstName_; }
    int32_t suggestedFacebookFriendsIndex() const { return suggestedFacebookFriendsIndex_; }
    void setSuggestedFacebookFriendsIndex(int32_t index) { suggestedFacebookFriendsIndex_ = index; }
    const Ref<Dictionary>& lastInviteMap() const { return lastInviteMap_; }
    const Ref<Dictionary>& invitableFriends() const { return invitableFriends_; }
    const Ref<Dictionary>& facebookFriendsPlayingGame() const { return facebookFriendsPlayingGame_; }
    const Ref<Dictionary>& requestDataArray() const { return requestDataArray_; }
    void setRequestIdCount(int32_t count) { requestIdCount_ = count; }
    bool hasPostLoginAction() const { return static_cast<bool>(postLoginActionBlock_); }

protected:
    String myName_;
    String myFirstName_;
    Ref<DelegatePair> delegatePair_;
    int32_t requestIdCount_ = 0;
    Ref<Dictionary> requestDataArray_ = Dictionary::mutableDictionary();
    int32_t suggestedFacebookFriendsIndex_ = 0;
    Ref<Array> permissions_ = Array::mutableArray();
    ActionBlock postLoginActionBlock_;
    StateBlock postLoginStateBlock_;
    Ref<Dictionary> lastInviteMap_ = Dictionary::mutableDictionary();
    Ref<Dictionary> invitedFbuids_;
    Ref<Dictionary> invitableFriends_ = Dictionary::mutableDictionary();
    Ref<Dictionary> facebookFriendsPlayingGame_ = Dictionary::mutableDictionary();
};
