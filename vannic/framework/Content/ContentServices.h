#pragma once
// What the content and account layer asks of the parts of the game above it: content
// URLs of images (the image layer), the processing indicator and alerts (the UI toolkit),
// and the platform sign-ins and account overlays (the social layer). The game installs
// its own objects at start-up (SingletonSlot<...>::install). Until then the defaults
// answer as the platform does without those services: a file name is its own URL, no
// indicator or alert is shown, and Game Center and Facebook are not available.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class Dictionary;

class ContentServices : public Object {
    DECLARE_CLASS(ContentServices, Object)
    DECLARE_SINGLETON(ContentServices)
public:
    ContentServices() = default;

    // The content URL of a file unpacked from an archive of the package; for names the
    // image layer has no URL rule for, the name itself. Called from queue threads too.
    virtual String imageUrlWithFileName(const String& fileName, const String& package) const { return fileName; }

    // The modal processing indicator, and whether it is showing.
    virtual void setProcessing(bool processing) {}
    virtual bool processing() const { return false; }
    // An alert with the dictionary's "title" and "message" and an OK button.
    virtual void showAlert(const Ref<Dictionary>& alert) {}
};

class SocialServices : public Object {
    DECLARE_CLASS(SocialServices, Object)
    DECLARE_SINGLETON(SocialServices)
public:
    SocialServices() = default;

    // ---- Game Center ----
    // Whether sign-in can run without a log-in prompt.
    virtual bool gameCenterSupportsNoLogin() const { return false; }
    virtual bool gameCenterIsAuthenticated() const { return false; }
    // The signed-in local player's id, else nil.
    virtual String gameCenterLocalPlayerId() const { return {}; }
    // Starts sign-in when Game Center is available; a change of the signed-in state posts
    // "GCAuthenticationCompleteNotification".
    virtual void gameCenterAuthenticate(bool showProcessing, bool askToLogin) {}

    // ---- Facebook ----
    virtual bool facebookIsConnected() const { return false; }
    virtual void facebookLogout() {}
    // Logs in to Facebook when needed, with an error dialog when it cannot.
    virtual void loginIfNeededWithErrorDialog() {}
    // Posts the text to the player's feed.
    virtual void postToFeed(const String& text) {}
    // The observer's "facebookLoginStateChanged:" hears every change of the log-in state.
    virtual void registerForFacebookNotifications(Object* observer) {}

    // ---- the social screen ----
    virtual Ref<Object> socialViewController() const { return {}; }
    // Switches the root controller to the social screen: "socialManagerJumpToSocialVCSectionArg"
    // names the section, "socialManagerJumpToSocialVCAnimationArg" the page-switch code.
    virtual void jumpToSocialViewController(const Ref<Dictionary>& arguments) {}

    // ---- account overlays ----
    virtual void showAccountGCConfirmationView(const Ref<Dictionary>& originalAccountInfo) {}
    virtual void showAccountSelectionView(const Ref<Array>& linkedAccounts) {}
};
