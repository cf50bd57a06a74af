#include "vannic/framework/Content/AuthenticationManager.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(AuthenticationManager)
METHOD("authenticateResponse:", &AuthenticationManager::authenticateResponse)
METHOD("setCredentialsResponse:", &AuthenticationManager::setCredentialsResponse)
METHOD("resetPasswordResponse:", &AuthenticationManager::resetPasswordResponse)
METHOD("pollForUpdatesResponse:", &AuthenticationManager::pollForUpdatesResponse)
METHOD("linkToPlatformResponse:", &AuthenticationManager::linkToPlatformResponse)
END_METHODS

namespace {

bool multiDeviceLogin() { return ConfigManager::instance().C_MULTI_DEVICE_LOGIN(); }

bool hasLoadedBefore() {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    return delegate && delegate->hasLoadedBefore();
}

int64_t playerLevel() {
    UserInfoBase* player = ContentContext::player();
    return player ? player->level() : 0;
}

String localized(const char* key) {
    Ref<Bundle> bundle = currentBundle();
    return bundle ? bundle->localizedStringForKey(key, String(), String()) : String(key);
}

// A nil password stays nil, and is then not sent.
String encryptedPassword(const String& password) { return password.isNil() ? String() : StringUtilPal::encrypt(password); }

}  // namespace

AuthenticationManager::AuthenticationManager() {
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { applicationDidBecomeActive(); }, "applicationDidBecomeActive");
}

void AuthenticationManager::hideProcessing() {
    ContentServices& ui = ContentServices::instance();
    if (ui.processing()) ui.setProcessing(false);
}

// ---- platforms ----

void AuthenticationManager::autoDetectPlatforms() {
    UserInfoBase* player = ContentContext::player();
    SocialServices& social = SocialServices::instance();
    if (!multiDeviceLogin() || !player || !player->shouldAutoDetectPlatforms() || !social.gameCenterSupportsNoLogin()) return;
    gameCenterObserver_ = NotificationCenter::defaultCenter().observe("GCAuthenticationCompleteNotification", nullptr,
                                                                     [this](const Notification&) { GCAuthenticationComplete(); });
    social.gameCenterAuthenticate(false, true);
    player->setShouldAutoDetectPlatforms(false);
}

void AuthenticationManager::GCAuthenticationComplete() {
    gameCenterObserver_.reset();
    AuthenticationManager::instance().authenticateWithPlatforms();
}

void AuthenticationManager::authenticateWithPlatforms(bool force) {
    SocialServices& social = SocialServices::instance();
    bool gameCenter = social.gameCenterIsAuthenticated();
    bool facebook = social.facebookIsConnected();
    if (!multiDeviceLogin() || !(gameCenter || facebook) || !hasLoadedBefore()) return;
    if (alreadyAuthenticated_ && !force) return;
    alreadyAuthenticated_ = true;
    if (playerLevel() > 1) ContentServices::instance().setProcessing(true);
    String gcPlayerId = gameCenter ? social.gameCenterLocalPlayerId() : String();
    UserInfoBase* player = ContentContext::player();
    String fbuid = facebook && player ? player->facebookId() : String();
    TavrelApi::instance().authenticateWithGCPlayerId(gcPlayerId, fbuid, TavrelApi::delegateWithTarget(Ref<Object>(this), "authenticateResponse:"));
}

void AuthenticationManager::authenticateResponse(const Ref<Dictionary>& answer) {
    hideProcessing();
    bool success = answer && answer->boolForKey("success");
    if (!answer || !TavrelApiBase::callSucceeded(answer.get()) || !success) alreadyAuthenticated_ = false;
    originalAccountInfo_ = answer ? answer->objectForKey("originalAccount").as<Dictionary>() : nullptr;
    NotificationCenter::defaultCenter().post("AMReceivedLoginResponseNotification", Value(this), answer);
    if (!success || answer->stringForKey("authType") != "platforms") return;

    Ref<Array> linked = answer->objectForKey("linkedAccounts").as<Array>();
    SocialServices& social = SocialServices::instance();
    if (!linked || linked->count() == 0) {
        social.showAccountGCConfirmationView(originalAccountInfo_);
        return;
    }
    UserInfoBase* player = ContentContext::player();
    if (player) player->setShouldAutoDetectPlatforms(false);
    NotificationCenter::defaultCenter().post("Q7RefreshAccountInfo");
    String localPlayer = social.gameCenterLocalPlayerId();
    if (!(player && localPlayer == player->gcid())) social.showAccountSelectionView(linked);
}

void AuthenticationManager::authenticationCompleted() {
    if (playerLevel() == 1) authenticateWithPlatforms();
}

// ---- credentials ----

void AuthenticationManager::authenticateWithUsername(const String& username, const String& password) {
    const String encrypted = encryptedPassword(password);
    if (!password.isEmpty() && encrypted.isEmpty()) {
        // Without its password the log-in could only fail: nothing goes out, and the log-in
        // screen hears why, as it would hear a refusal.
        Ref<Dictionary> refusal = Dictionary::with({{"success", false}, {"errorMessage", localized("S_BASE_PASSWORD_NOT_ENCRYPTED")}});
        RunLoop::main().perform(this, [this, refusal] { authenticateResponse(refusal); });
        return;
    }
    TavrelApi::instance().authenticateWithUsername(username, encrypted,
                                                   TavrelApi::delegateWithTarget(Ref<Object>(this), "authenticateResponse:"));
}

void AuthenticationManager::setAccountName(const String& accountName, const String& email, const String& password) {
    ContentServices::instance().setProcessing(true);
    const String encrypted = encryptedPassword(password);
    if (!password.isEmpty() && encrypted.isEmpty()) {
        // Sent without it, the account would be saved with no password: nothing goes out, and
        // the refusal arrives as a server answer would, after the caller is done asking.
        Ref<Dictionary> refusal = Dictionary::with(
            {{"success", false}, {"title", localized("S_HEADER_FAILURE")}, {"message", localized("S_BASE_PASSWORD_NOT_ENCRYPTED")}});
        RunLoop::main().perform(this, [this, refusal] { setCredentialsResponse(refusal); });
        return;
    }
    TavrelApi::instance().setAccountName(accountName, email, encrypted,
                                         TavrelApi::delegateWithTarget(Ref<Object>(this), "setCredentialsResponse:"));
}

void AuthenticationManager::setCredentialsResponse(const Ref<Dictionary>& answer) {
    hideProcessing();
    NotificationCenter::defaultCenter().post("AMReceivedSetCredentialsResponseNotification", Value(this), answer);
}

void AuthenticationManager::askForPasswordReset(const String& email) {
    ContentServices::instance().setProcessing(true);
    TavrelApi::instance().askForPasswordReset(email, TavrelApi::delegateWithTarget(Ref<Object>(this), "resetPasswordResponse:"));
}

void AuthenticationManager::resetPasswordResponse(const Ref<Dictionary>& answer) {
    hideProcessing();
    NotificationCenter::defaultCenter().post("AMReceivedResetPasswordResponseNotification", Value(this), answer);
}

// ---- switching accounts ----

void AuthenticationManager::loginToAccount(const String& profileId) {
    ContentServices::instance().setProcessing(true);
    isLoggingIn_ = true;
    NotificationCenter::defaultCenter().post("Q7AccountInfoChangedNotification", Value(this));
    cleanupState();
    Ref<Object> rootController = CallCenter::getInstanceOfViewController("MasterViewController");
    TavrelApi::instance().loginWithDelegate(TavrelApi::delegateWithTarget(rootController, "completedLoginApiCall:"), String(), profileId);
}

void AuthenticationManager::cleanupState() {
    if (GameContextBase* context = ContentContext::game()) {
        context->removeAllChangeEvents();
        context->clearPendingChangeEvents();
    }
    SocialServices& social = SocialServices::instance();
    if (social.facebookIsConnected()) social.facebookLogout();
}

void AuthenticationManager::applicationDidBecomeActive() {
    if (hasLoadedBefore() && multiDeviceLogin()) pollForUpdates();
}

void AuthenticationManager::pollForUpdates() {
    UserInfoBase* player = ContentContext::player();
    if (!player || !player->isMultiDeviceEnabled() || !multiDeviceLogin()) return;
    TavrelApi::instance().pollForUpdatesWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "pollForUpdatesResponse:"));
}

void AuthenticationManager::pollForUpdatesResponse(const Ref<Dictionary>& answer) {
    if (answer && answer->boolForKey("hasUpdate")) loginToAccount(answer->stringForKey("accountProfileId"));
}

// ---- Game Center link and messages ----

void AuthenticationManager::linkToGameCenter() {
    SocialServices& social = SocialServices::instance();
    if (!social.gameCenterIsAuthenticated()) return;
    ContentServices::instance().setProcessing(true);
    TavrelApi::instance().linkToGC(social.gameCenterLocalPlayerId(), String(),
                                   TavrelApi::delegateWithTarget(Ref<Object>(this), "linkToPlatformResponse:"));
}

void AuthenticationManager::linkToPlatformResponse(const Ref<Dictionary>& answer) {
    hideProcessing();
    ContentServices::instance().showAlert(answer);
}

void AuthenticationManager::showOfflineErrorMessage() {
    ContentServices::instance().showAlert(
        Dictionary::with({{"title", localized("S_BASE_OFFLINE_ERROR_TITLE")}, {"message", localized("S_BASE_OFFLINE_ERROR_MESSAGE")}}));
}
