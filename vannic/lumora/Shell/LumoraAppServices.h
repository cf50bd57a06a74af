#pragma once
// The game's answers to what the application delegate asks: the root controller and its
// log-in, the game view whose frame loop drives the game controller, the API client's synchronous
// upload, the offline cache and package downloads, music and sound effects. Parts of the
// game not built yet (views, textures, social network) keep the base's answers; the log
// core is set up here.

#include "base/PAL/FullScreenMovieViewControllerPal.h"
#include "vannic/framework/Scene/DriveViewDelegate.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Shell/AppServices.h"

class EAGLView;
class Q7Window;
class UIWindow;
class MasterViewController;

class LumoraAppServices : public AppServices {
    DECLARE_CLASS(LumoraAppServices, AppServices)
public:
    LumoraAppServices();
    ~LumoraAppServices() override;

    // ---- launch ----
    void createEarlySingletons() override;
    // The shared social-network helper's, when there is one: this system has none.
    void socialHandleDidBecomeActive() override;
    bool socialHandleOpenURL(const String& url, const String& sourceApplication) override;
    void closeOpeningSocialSession() override;
    void connectSelectionHelper() override;
    void setInterfaceOrientation(long long orientation) override;
    // The handler is made here; the game view hands it its window's touches once it exists.
    void installRawInputHandler() override;
    // The root controller, the game controller's timed work, and the game view with its
    // frame loop running. Until the game has loaded once, each frame runs the game
    // controller's update step only (uploads, timers, input); from then on the whole frame.
    Ref<Object> createRootController() override;
    void loginWithRefId(const String& refId) override;
    // The log core; the purchase tracker, the one tracker the launch registers; the
    // collector of the environment.
    void createLogCore() override;
    void registerLogTracker(const String& category) override;
    void setUpLogCoreEnvironment(int environment) override;

    // The window the root controller's views live in; drawn over the game view's frames.
    void setWindowFrame(const Rect& frame) override;
    void layOutRootViews(const Rect& windowFrame, const Rect& rootViewFrame) override;
    void attachRootView() override;
    void showTitleScreen() override;
    UIWindow* window() const;

    // ---- root controller ----
    void setRootControllerShouldAutorotate(bool autorotate) override;
    void setRootControllerHasRequestedPushNotification(bool requested) override;
    void setRootControllerDebugText(const String& text) override;

    // ---- frame loop and game controller ----
    void stopFrameLoop() override;
    void startFrameLoop() override;
    bool isFrameLoopRunning() const;
    EAGLView* glView() const override { return glView_.get(); }
    // The game view's frames go to the game controller again and are drawn (a connection
    // error or the end of the intro shows the world).
    void showGLViewWithGameController();
    void scheduleLocalNotifications() override;
    // Resigning active: textures idle for a second and every text texture go.
    void unloadTextures() override;
    // The game controller's start-up textures, from the shipped copies.
    void preloadGameTextures() override;
    void unloadFonts() override;
    void cancelLocalNotifications() override;
    void applicationGoingAway() override;
    void gameControllerDidReceiveMemoryWarning() override;

    void saveMusicPlaylist() override;
    void stopMusic() override;
    void syncMusicSettings() override;
    void beginSoundInterruption() override;
    void endSoundInterruption() override;
    void clearSoundEffectCache() override;
    void drainImageCache() override;
    void sceneEngineDidReceiveMemoryWarning() override;
    void flushPendingStateChanges() override;
    void updateActiveTime() override;
    void setGameControllerDeviceToken(const Ref<Data>& token) override;

    // ---- API client, offline cache and package downloads ----
    void applyChangesSynchronously() override;
    void trackRefId(const String& text) override;
    void setApiDeviceToken(const Ref<Data>& token) override;
    String encryptedIdentifiers() const override;
    void savePackageDownloads() override;
    void waitUntilOfflineCacheFinished() override;
    void synchronizeOfflineCache() override;

    // ---- dialogs: no window yet, so the text goes to the log ----
    void showAlert(const String& title, const String& message, const String& buttonTitle) override;

    // ---- the head-up display while the board is touched ----
    // With the fading on, a finger down on the board fades the head-up display (the first
    // view of the window's root view) out after 1 s, and its lifting fades it in after 0.5 s;
    // each cancels the fade the other left pending.
    static void fadeHudForTouch(ViewTouch::Phase phase, bool fading);
    static void fadeOutHUD();
    static void fadeInHUD();

private:
    MasterViewController* rootController() const;

    // Hands each frame of the view to the game controller.
    class FrameDelegate : public DriveViewDelegate {
    public:
        void drawView(const Ref<Object>& sender, double timePassed) override;
    };

    void createGLView();
    void touchWindow(const ViewTouches& touches);
    void pressKey(UIWindow::Key key);
    static void handOnTouches(const ViewTouches& touches, const ViewTouches& allTouches);

    Ref<EAGLView> glView_;
    Ref<Q7Window> window_;
    FrameDelegate frameDelegate_;
};

// The movie screen's music stop; the quit popup waits for the overlays.
class LumoraMovieScreenServices : public MovieScreenServices {
public:
    void stopMusic() override;
};
