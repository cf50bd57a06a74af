#pragma once
// What the game controller and the input handlers need from the parts of the game above
// them or not built yet: the scene engine and render core, board scene objects, screens,
// sound and music, motion and frame animations, the entity-component engine, the action
// queue, quests, the store, the social network, crash reports, local notifications and
// the debug tools. The game installs its own object at start-up
// (SingletonSlot<GameControllerServices>::install); until a part exists its operations
// answer as a missing receiver would: nothing happens, and queries answer NO, nil or 0.
// Services the game registers by name ("TutorialHelper") and screens reached through
// CallCenter are asked directly, not through here.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/RawTouch.h"

class Array;
class Dictionary;

class GameControllerServices : public Object {
    DECLARE_CLASS(GameControllerServices, Object)
    DECLARE_SINGLETON(GameControllerServices)
public:
    GameControllerServices() = default;

    // ---- scene engine and render core ----
    // The shared scene becomes the engine's instance scene.
    virtual void setInstanceSceneToSharedScene() {}
    // The texture manager's clock for this frame.
    virtual void setTimeForThisFrame(double time) {}
    virtual bool skipRendering() const { return false; }
    virtual void refreshSelfRefreshingDriveStars() {}
    // The current scene's zoom limits and camera.
    virtual void setZoomMinByRatio(float ratio) {}
    virtual void setZoomMaxModifier(float modifier) {}
    virtual void setCameraMinBoundsModifier(float modifier) {}
    virtual void setCameraType(int32_t type) {}
    virtual void setTouchInProgress(bool inProgress) {}
    // The engine's frame, with the seconds since the previous one.
    virtual void setupNextFrame(double elapsed) {}
    virtual void drawFrame(double elapsed) {}
    virtual void clearRenderList() {}
    virtual void swapBuffers() {}
    virtual void recordFrameRateSample(int32_t framesPerSecond) {}
    virtual void updateGlobalParticleThrottle(float framesPerSecond) {}
    virtual void unloadUnusedTextures() {}

    // ---- board scene objects ----
    // Removes the collected reward billboards; YES when some were shown and none is left.
    virtual bool removeCollectedRewards() { return false; }
    // Collects every shown reward of the type at once (2: experience).
    virtual void instantlyCollectAllRewards(int32_t rewardType) {}
    // The texture names of the confirm marks.
    virtual Ref<Array> listOfConfirmTextures() const { return {}; }
    // A new advertising avatar for the advertisement, or nil.
    virtual Ref<Object> makePromoterAvatar(const Value& ad) { return {}; }

    // ---- screens ----
    // The game screen: YES when the page is shown and the screen is not moving, editing,
    // fighting or processing.
    virtual bool inModeThatSupportsNotices(const String& pageName) { return false; }
    virtual void showLevelUpMessage(int64_t level) {}
    virtual void updateFPS(double framesPerSecond) {}
    virtual void updatePolyCount() {}
    // The root screen controller.
    virtual bool rootControllerHasLoaded() { return false; }
    virtual void jumpToPageNamed(const String& pageName) {}
    virtual void requestPushNotification() {}
    virtual bool hasRequestedPushNotification() { return false; }
    virtual void setHasRequestedPushNotification(bool requested) {}
    // The blocking processing indicator is up.
    virtual bool isProcessing() { return false; }
    // An alert with a cancel button and further buttons; its answer comes back to the game
    // controller's alertViewDidDismiss with the tag.
    virtual void showAlert(const String& title, const String& message, const String& cancelButtonTitle,
                           const std::vector<String>& otherButtonTitles, int64_t tag) {}
    // The notification types the player allows, as platform bits; NO when the platform
    // offers no way to read them.
    virtual bool allowedNotificationTypes(int64_t& types) { return false; }

    // ---- sound and music ----
    virtual void musicHandleFrame(double elapsed) {}
    virtual void soundUpdateWithTimeElapsed(double elapsed) {}
    // The music controller loads its playlist and synchronises its settings.
    virtual void initiateMusic() {}

    // ---- animations and engines, once per frame ----
    virtual void updateMotionBillboards() {}
    virtual void updateFrameAnimationBillboards() {}
    virtual void updateEntityEngine() {}
    virtual void updateActionRunLoop() {}
    // The entity-component engine's own queue of single-finger touches.
    virtual void queueEntityTouch(const RawTouch& touch) {}

    // ---- the action queue ----
    // Performs the head action when its time is up and refreshes the queue's view.
    virtual void actionQueueHandleFrame() {}
    virtual void refreshActionQueueView() {}

    // ---- quests, store, social network, notifications ----
    virtual void questManagerEnabledPushNotification() {}
    virtual void requestProductInfo(const Ref<Array>& productIds) {}
    // The two social-network delegates, made and registered for the helper's notifications.
    virtual void createFacebookDelegates() {}
    virtual void authenticateGameCenter() {}
    virtual void cancelAllLocalNotifications() {}

    // ---- crash reports ----
    virtual void startCrashReporter(bool production) {}
    virtual void setCrashReporterUserId(const String& userId) {}
    virtual void setCrashReporterLevel(int64_t level) {}
    virtual void setCrashReporterLocale(const String& locale) {}
    virtual void setCrashReporterDeviceOrientation(int64_t orientation) {}
    virtual void setCrashReporterServerDebugData(const Ref<Dictionary>& data) {}

    // ---- debug tools ----
    virtual bool debugBillboardSelection() const { return false; }
    virtual void handleDebugTouchDownAtPoint(const Point& point) {}
    virtual void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1, const Point& lastTouch2) {}
};
