#pragma once
// The game's root screen controller: logs the player in, turns every API result that went
// wrong into the connection-error page, and uploads the recorded change events. It is the
// API client's delegate, and reached as the screen "MasterViewController".
//
// Its views (page container, title screen, rotation) come with the UI toolkit; what it
// asks of parts of the game not built yet goes through MasterViewControllerServices.

#include <cstdint>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/lumora/Shell/MasterViewControllerServices.h"

class UIView;
class UIViewController;

class MasterViewController : public Object, public TavrelApiDelegate {
    DECLARE_CLASS(MasterViewController, Object)
public:
    MasterViewController();
    ~MasterViewController() override;

    // ---- log-in ----
    void login() { loginWithRefId(String()); }
    // Ignored while a log-in is under way.
    void loginWithRefId(const String& refId);
    void onOfflineSystemDataAppliedNotification(const Notification& notification);
    void completedLoginApiCall(const Ref<Dictionary>& result);  // completedLoginApiCall:
    void completedLoginApiCallHelper();
    void processLoginResponse(const Ref<Dictionary>& result);

    // ---- every result ----
    void willReceiveResult(const Ref<Dictionary>& result) override;
    void didReceiveResult(const Ref<Dictionary>& result) override;
    void showConnectionError(const String& error, const String& headerText, const String& messageText);
    void showConnectionError(const String& error) { showConnectionError(error, String(), String()); }

    // ---- change-event upload, every second from the game loop ----
    void saveFarmStateToServer();
    void receiveSaveFarmStateResponse(const Ref<Dictionary>& result);  // receiveSaveFarmStateResponse:

    // ---- pages ----
    // Holds the current page's view; made on first use, the size of the screen.
    UIView* containerView();
    const Ref<UIViewController>& currentViewController() const { return currentViewController_; }
    // jumpToPageNamed:withAnimation:. Ignores a name no page class is registered under, the
    // page already showing and a jump while another one animates. The named page shows at
    // once; its switch animation (the code, 0 for none) ends in finalizeAnimation.
    void jumpToPageNamed(const String& name, uint32_t animation);
    // Ends a switch: the old page (the context) leaves the container, back at alpha 1 and
    // untransformed; the new one takes touches in front; each hears its page event.
    void finalizeAnimation(const String& animationID, bool finished, const Value& context);

    // Toolkit buttons without a touch-down action play the tap sound through this.
    void playTapSound();

    // ---- state ----
    bool isNetworkAlive() const { return isNetworkAlive_; }
    void setIsNetworkAlive(bool alive) { isNetworkAlive_ = alive; }
    bool hasLoaded() const { return hasLoaded_; }
    void setHasLoaded(bool loaded) { hasLoaded_ = loaded; }
    bool shouldAutorotate() const { return shouldAutorotate_; }
    void setShouldAutorotate(bool autorotate) { shouldAutorotate_ = autorotate; }
    bool apiCallbackPending() const { return apiCallbackPending_; }
    void setApiCallbackPending(bool pending) { apiCallbackPending_ = pending; }
    bool hasRequestedPushNotification() const { return hasRequestedPushNotification_; }
    void setHasRequestedPushNotification(bool requested) { hasRequestedPushNotification_ = requested; }
    bool titleScreenShown() const { return titleScreenShown_; }
    void setTitleScreenShown(bool shown) { titleScreenShown_ = shown; }
    bool isLoggingIn() const { return isLoggingIn_; }
    void setIsLoggingIn(bool loggingIn) { isLoggingIn_ = loggingIn; }
    bool offlineCachePopulated() const { return offlineCachePopulated_; }
    double loginTime() const { return loginTime_; }
    const Ref<Dictionary>& connectionErrorMap() const { return connectionErrorMap_; }
    const String& refId() const { return refId_; }
    // Device seconds since 1970 of the last upload check that restarted the interval.
    int64_t lastChangeEventUploadTime() const { return lastChangeEventUploadTime_; }

private:
    void sendLogin();
    void applyWaterMask(const String& waterMask);

    Ref<Dictionary> loginCallResult_;
    bool offlineCachePopulated_ = false;
    bool waitingForOfflineData_ = false;
    bool isNetworkAlive_ = false;
    bool hasLoaded_ = false;
    bool shouldAutorotate_ = true;
    bool apiCallbackPending_ = false;
    bool hasRequestedPushNotification_ = false;
    bool titleScreenShown_ = false;
    bool isLoggingIn_ = false;
    double loginTime_ = 0;
    Ref<Dictionary> connectionErrorMap_ = Dictionary::mutableDictionary();
    String refId_;
    int64_t lastChangeEventUploadTime_ = 0;
    Ref<UIView> containerView_;
    Ref<UIViewController> currentViewController_;
    bool isSwitchingPages_ = false;
    ObserverToken offlineDataObserver_;
};
