#pragma once
// The game's root screen controller: logs the player in, turns every API result that went
// wrong into the connection-error page, and uploads the recorded change events. It is the
// API client's delegate, and reached as the screen "MasterViewController".
//
// It switches the pages, shows the title screen until the first log-in, drives the intro,
// the mandatory notices and the rotation; what it asks of parts of the game not built yet
// goes through MasterViewControllerServices.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/lumora/ShellScreens/MasterViewControllerServices.h"

class DisplayNotice;
class UIView;
class UIWindow;
class XibDebugAids;
class XibDialogDeck;

class MasterViewController : public MasterViewControllerBase, public TavrelApiDelegate {
    DECLARE_CLASS(MasterViewController, MasterViewControllerBase)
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
    void showConnectionError(const String& error) override { showConnectionError(error, String(), String()); }

    // ---- change-event upload, every second from the game loop ----
    void saveFarmStateToServer();
    void receiveSaveFarmStateResponse(const Ref<Dictionary>& result);  // receiveSaveFarmStateResponse:

    // The developers' class-name label and language swipe go on the window.
    void viewDidLoad() override;
    // The window the views live in; the developers' aids are installed on it.
    void setDebugWindow(UIWindow* window) { debugWindow_ = window; }
    XibDebugAids* debugAids() const { return debugAids_.get(); }
    // The class-name label names the page or overlay (with C_SHOW_FPS).
    void setDebugText(const String& text);

    // ---- pages ----
    // Every switch ends in the four-argument form, with the dimming view unless the caller
    // says otherwise.
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation) override { jumpToPageNamed(name, animation, true); }
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>& params) override {
        jumpToPageNamed(name, animation, true, params);
    }
    void jumpToPageNamed(const String& name, uint32_t animation, bool grayness) { jumpToPageNamed(name, animation, grayness, nullptr); }
    // "Page.section" names the page and a section of it. Ignores a name no page class is
    // registered under, the page already showing and a switch while another one animates.
    void jumpToPageNamed(const String& name, uint32_t animation, bool grayness, const Ref<Dictionary>& params);
    // Where a switch puts a page: a full-screen one over the whole page rect, any other at the
    // size of the small landscape screen, scaled, in the middle of the page rect.
    static void placePage(ViewControllerBase& page, const Rect& pageRect);
    // Ends a switch: the old page (the context) leaves the container, back at alpha 1 and
    // untransformed; the new one takes touches in front; each hears its page event.
    void finalizeAnimation(const String& animationID, bool finished, const Value& context);
    bool canJump() const { return canJump_; }
    // The dimming view behind dialog-like pages, made on first use.
    UIView* grayness();
    void fadeContainer();
    void resetContainer();

    // ---- title screen and intro ----
    void showTitleScreen() override;
    void displayOrientedTitleScreen();
    void initializeRandomObjects();
    // Acts on the third call only: the title screen is up, the delayed start-up step has
    // run and the log-in succeeded, in any order.
    void completeIntroSequence();
    // The log-in's step; the delayed start-up's too when the log-in made the game screen
    // first and the title hides it.
    void completeLoginIntroStep();
    void cleanUpTitleScreen() override;

    // ---- push permission ----
    void requestPushNotification();
    void checkPNFlag();

    // ---- mandatory notices ----
    bool shouldProcessNextMandatoryNotice() override;
    // The first ready notice that shows leaves the queue; one whose dialog this build cannot
    // make stays (logged once) and the walk goes on to the next.
    Ref<XibDialogDeck> buildNoticeDialogDeck() override;
    bool showMandatoryNotice(const Ref<Object>& notice, const Ref<XibDialogDeck>& deck) override;
    void addMandatoryNoticeToDeck(const Ref<XibDialogDeck>& deck, const Ref<Object>& notice, const String& headerText,
                                  const String& headerImage);
    void displayErrorMandatoryNotices();

    // ---- sounds: nothing before the game has loaded ----
    void playSound(const String& name);
    void playSoundForAction(const String& action);
    // Toolkit buttons without a touch-down action play the tap sound through this.
    void playTapSound() override;

    // ---- rotation ----
    bool shouldAutorotate() override;
    bool shouldAutorotateToInterfaceOrientation(long orientation);
    unsigned long supportedInterfaceOrientations() override;
    void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override;
    void didRotateFromInterfaceOrientation(long fromOrientation) override;

    // ---- state ----
    bool isNetworkAlive() const { return isNetworkAlive_; }
    void setIsNetworkAlive(bool alive) { isNetworkAlive_ = alive; }
    bool hasLoaded() const { return hasLoaded_; }
    void setHasLoaded(bool loaded) { hasLoaded_ = loaded; }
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

protected:
    // The main UI layer is the one the game's widget screens draw in.
    Ref<Q7UISceneLayer> makeLayer(const String& name, int64_t priority) override;

private:
    void sendLogin();
    void noteUnmadeNotice(DisplayNotice& notice);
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
    bool canJump_ = true;
    // The intro's steps so far; the process has one root controller, made at launch.
    int introSteps_ = 0;
    Ref<Timer> startUpTimer_;  // the delayed start-up, until it runs
    Ref<UIView> grayness_;
    UIWindow* debugWindow_ = nullptr;  // the application's, which outlives this controller
    Ref<XibDebugAids> debugAids_;
    ObserverToken offlineDataObserver_;
    // Queued notices whose dialog could not be made, each logged once.
    std::vector<WeakRef<Object>> unmadeNotices_;
};
