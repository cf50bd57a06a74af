#pragma once
// Ties the player's game account to the platform identities (the Game Center player, the
// Facebook user) and to the maker's own account (name, e-mail, password), and switches to
// another game account when the server says this device belongs to one. Requests go
// through the API client; each answer is reported by a notification (object: the
// manager, user information: the answer):
//   "AMReceivedLoginResponseNotification"           every authentication answer
//   "AMReceivedSetCredentialsResponseNotification"  every "setCredentials" answer
//   "AMReceivedResetPasswordResponseNotification"   every "sendPasswordReset" answer
//   "Q7RefreshAccountInfo" (no object)              a platform match with linked accounts
//   "Q7AccountInfoChangedNotification"              the start of an account switch
// The platform sign-ins and the account overlays belong to the social layer
// (SocialServices). Main thread only.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class AuthenticationManager : public Object {
    DECLARE_CLASS(AuthenticationManager, Object)
    DECLARE_SINGLETON(AuthenticationManager)
public:
    // Observes "applicationDidBecomeActive" from now on.
    AuthenticationManager();

    // After the tutorial, once per player record: a silent Game Center sign-in, then the
    // platform authentication.
    void autoDetectPlatforms();
    void GCAuthenticationComplete();
    void authenticateWithPlatforms() { authenticateWithPlatforms(false); }
    // One platform authentication per run unless forced.
    void authenticateWithPlatforms(bool force);
    void authenticateResponse(const Ref<Dictionary>& answer);
    Ref<Dictionary> getOriginalInfo() const { return originalAccountInfo_; }

    // authenticateWithUsername:password:. The password travels encrypted with the
    // server's public key.
    void authenticateWithUsername(const String& username, const String& password);
    void setPassword(const String& password) { setAccountName(String(), String(), password); }
    void setEmail(const String& email) { setAccountName(String(), email, String()); }
    // setAccountName:email:password:. Empty values are not sent.
    void setAccountName(const String& accountName, const String& email, const String& password);
    void setCredentialsResponse(const Ref<Dictionary>& answer);
    void askForPasswordReset(const String& email);
    void resetPasswordResponse(const Ref<Dictionary>& answer);

    // Drops the unsent change events and logs in to the account of the profile id; the
    // root controller takes the answer.
    void loginToAccount(const String& profileId);
    void cleanupState();
    void applicationDidBecomeActive();
    void pollForUpdates();
    void pollForUpdatesResponse(const Ref<Dictionary>& answer);
    void linkToGameCenter();
    void linkToPlatformResponse(const Ref<Dictionary>& answer);
    void showOfflineErrorMessage();
    // authenticateWithPlatforms for a level-1 player.
    void authenticationCompleted();
    void authenticationChanged() {}

    bool isLoggingIn() const { return isLoggingIn_; }
    void setIsLoggingIn(bool loggingIn) { isLoggingIn_ = loggingIn; }
    bool alreadyAuthenticated() const { return alreadyAuthenticated_; }
    void setAlreadyAuthenticated(bool authenticated) { alreadyAuthenticated_ = authenticated; }
    const Ref<Dictionary>& originalAccountInfo() const { return originalAccountInfo_; }
    void setOriginalAccountInfo(const Ref<Dictionary>& info) { originalAccountInfo_ = info; }

private:
    void hideProcessing();
    bool isLoggingIn_ = false;
    bool alreadyAuthenticated_ = false;
    Ref<Dictionary> originalAccountInfo_;
    ObserverToken gameCenterObserver_;
};
