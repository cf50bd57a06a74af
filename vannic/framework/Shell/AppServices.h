#pragma once
// What the application delegate asks of the parts of the game above the shell: the root
// screen controller and the GL view, the game controller, textures, fonts, sound and
// music, the API client, the offline cache and package downloads, the social network and
// the log core. The game installs its own object at start-up
// (SingletonSlot<AppServices>::install); until a part exists its operations answer as a
// missing receiver would: nothing happens, and queries answer NO or nil.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Data;
class EAGLView;

class AppServices : public Object {
    DECLARE_CLASS(AppServices, Object)
    DECLARE_SINGLETON(AppServices)
public:
    AppServices() = default;

    // ---- launch ----
    // The font manager, the authentication manager and the social manager, made before
    // anything else.
    virtual void createEarlySingletons() {}
    virtual void setWindowFrame(const Rect& frame) {}
    // The status-bar and raw-input orientation, in the platform's numbering.
    virtual void setInterfaceOrientation(long long orientation) {}
    // The root screen controller, given the GL view and the (hidden) activity indicator;
    // the object itself, or nil.
    virtual Ref<Object> createRootController() { return {}; }
    virtual void loginWithRefId(const String& refId) {}
    // The GL view takes the window's frame; the root controller's view takes the given
    // frame and becomes the window's root view.
    virtual void layOutRootViews(const Rect& windowFrame, const Rect& rootViewFrame) {}
    virtual void installRawInputHandler() {}
    virtual void showTitleScreen() {}
    // Adds the root controller's view to the GL view and makes it the top-level view.
    virtual void attachRootView() {}
    virtual void preloadGameTextures() {}
    virtual void createLogCore() {}
    virtual void registerLogTracker(const String& category) {}
    // 2: production endpoint, 1: test endpoint.
    virtual void setUpLogCoreEnvironment(int environment) {}

    // The selection helper gets the selection manager as its manager delegate.
    virtual void connectSelectionHelper() {}

    // ---- root screen controller ----
    virtual void setRootControllerShouldAutorotate(bool autorotate) {}
    virtual void setRootControllerHasRequestedPushNotification(bool requested) {}
    // The root controller's debug label (the class name of the newest overlay).
    virtual void setRootControllerDebugText(const String& text) {}

    // ---- GL view, textures and fonts ----
    // The game view the world is drawn into; nil until the game makes one.
    virtual EAGLView* glView() const { return nullptr; }
    virtual void stopFrameLoop() {}
    virtual void startFrameLoop() {}
    virtual void unloadTextures() {}
    virtual void unloadFonts() {}
    virtual void drainImageCache() {}
    virtual void sceneEngineDidReceiveMemoryWarning() {}

    // ---- game controller ----
    virtual void scheduleLocalNotifications() {}
    virtual void cancelLocalNotifications() {}
    virtual void applicationGoingAway() {}
    virtual void flushPendingStateChanges() {}
    virtual void gameControllerDidBecomeActive() {}
    virtual void updateActiveTime() {}
    virtual void gameControllerDidReceiveMemoryWarning() {}
    virtual void setGameControllerDeviceToken(const Ref<Data>& token) {}
    virtual void enabledPushNotification() {}

    // ---- sound and music ----
    virtual void saveMusicPlaylist() {}
    virtual void stopMusic() {}
    virtual void syncMusicSettings() {}
    virtual void beginSoundInterruption() {}
    virtual void endSoundInterruption() {}
    virtual void clearSoundEffectCache() {}

    // ---- API client, offline cache and package downloads ----
    // One synchronous "applyChanges" call with the queued change events.
    virtual void applyChangesSynchronously() {}
    virtual void trackRefId(const String& text) {}
    virtual void setApiDeviceToken(const Ref<Data>& token) {}
    virtual String encryptedIdentifiers() const { return {}; }
    virtual void savePackageDownloads() {}
    // Returns once both offline-cache queues have finished their writes.
    virtual void waitUntilOfflineCacheFinished() {}
    virtual void synchronizeOfflineCache() {}

    // ---- social network ----
    virtual void socialHandleDidBecomeActive() {}
    virtual bool socialHandleOpenURL(const String& url, const String& sourceApplication) { return false; }
    // Closes a social-network session still being opened.
    virtual void closeOpeningSocialSession() {}

    // ---- dialogs ----
    virtual void showAlert(const String& title, const String& message, const String& buttonTitle) {}
};
