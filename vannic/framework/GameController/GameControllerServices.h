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

#include "base/CoreRender/FileFormats/Texture/Color.h"
#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/RawTouch.h"

class Array;
class CellBase;
class Dictionary;
class ItemBase;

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
    // The camera's zoom and its goal at once.
    virtual void setCameraZoom(float zoom) {}
    // Only the goal: the camera zooms there as it moves.
    virtual void setCameraZoomTarget(float zoom) {}
    virtual void setCameraScrollBorder(float border) {}
    // A pinch by the factor at a screen point (points).
    virtual void zoomScene(float factor, const Point& at) {}
    virtual void setSceneDrawBorder(bool draw) {}
    virtual void setSceneGradientColors(const Color& top, const Color& bottom) {}
    virtual void setTouchInProgress(bool inProgress) {}
    // The shared context menu, for the tutorial's limit.
    virtual void disableAllContextMenuItems() {}
    virtual void enableContextMenuItem(const String& itemId) {}
    virtual void setContextMenuItemAttribute(const String& itemId, const String& key, const String& value) {}
    // The engine's frame, with the seconds since the previous one.
    virtual void setupNextFrame(double elapsed) {}
    virtual void drawFrame(double elapsed) {}
    virtual void clearRenderList() {}
    virtual void swapBuffers() {}
    virtual void recordFrameRateSample(int32_t framesPerSecond) {}
    virtual void updateGlobalParticleThrottle(float framesPerSecond) {}
    virtual void unloadUnusedTextures() {}
    // Board switches: every texture goes, and the item's textures are loaded ahead.
    virtual void unloadAllTextures() {}
    virtual void preloadItemTextures(const Object& item) {}
    // Texture filtering of the render core (1: linear with the nearest mip-map level).
    virtual void setDefaultTextureFilter(int32_t filter) {}
    // The current scene's camera; a missing scene answers zero bounds and points.
    virtual Rect cameraBounds() const { return {}; }
    virtual void setCameraBounds(const Rect& bounds) {}
    virtual Vertex cameraPosition() const { return {}; }
    virtual void setCameraPosition(const Vertex& position) {}
    virtual Vertex cameraTarget() const { return {}; }
    virtual void setCameraTarget(const Vertex& target) {}
    virtual void animateCameraToPosition(const Vertex& position) {}
    // The camera's zoom, its goal and the content zoom become the value at once.
    virtual void resetCameraZoom(float zoom) {}
    // Where the camera heads, as a finger on the board (touchDown) or a pan places it.
    virtual void setCameraFocus(const Vertex& focus, bool touchDown) {}
    // The camera's zoom limits; zero without a scene.
    virtual void cameraZoomRange(float& minimum, float& maximum) const { minimum = maximum = 0; }
    // How far the camera moves toward its target each frame, as a share of the distance.
    virtual float cameraTranslateSpeed() const { return 0; }
    virtual void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {}
    // The scene's inner corner (grid units) and a zoom update after a board switch.
    virtual void setSceneInnerCorner(const Size& size) {}
    virtual void updateSceneZoom() {}
    // A finger's drag over the board moves the camera from one screen point to the other.
    virtual void scrollScene(const Point& from, const Point& to) {}
    virtual void dirtyBillboardSort() {}

    // ---- board scene objects ----
    // Removes the collected reward billboards; YES when some were shown and none is left.
    virtual bool removeCollectedRewards() { return false; }
    // Collects every shown reward of the type at once (2: experience).
    virtual void instantlyCollectAllRewards(int32_t rewardType) {}
    // The texture names of the confirm marks.
    virtual Ref<Array> listOfConfirmTextures() const { return {}; }
    // A new advertising avatar for the advertisement, or nil.
    virtual Ref<Object> makePromoterAvatar(const Value& ad) { return {}; }
    // Every pending interactive reward: dropped, or collected at once.
    virtual void cancelAllInteractiveRewards() {}
    virtual void instantlyCollectAllInteractiveRewards() {}
    // The confirm model: its suggestion removed, or the whole model reset.
    virtual void removeConfirmSuggestion() {}
    virtual void resetConfirmModel() {}
    // Whether the confirm mark is shown under the screen point (points).
    virtual bool confirmMarkTappedAt(const Point& screenPoint) { return false; }
    // The placement cursor lets go of its cell.
    virtual void detachCursor() {}
    virtual void refreshPromotionBillboard() {}
    // The interactive rewards within the radius (points) of a screen point are collected;
    // answers how many, with the distance to the nearest.
    virtual int32_t collectInteractiveRewardsNear(const Point& screenPoint, float radius, float& nearestDistance) { return 0; }
    // Where the rewards of the type waiting on the board for a tap lie (screen points), in the
    // order they were shown.
    virtual std::vector<Point> waitingRewardPoints(int32_t rewardType) { return {}; }
    // The advertisement billboard under the screen point shows its next advertisement; NO
    // when it was not tapped.
    virtual bool showAdvertisementIfTapped(const Point& screenPoint) { return false; }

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
    // With the root controller's page-switch animation code; grayness dims the old page.
    virtual void jumpToPageNamed(const String& pageName, uint32_t animation, bool grayness) {}
    virtual void requestPushNotification() {}
    virtual bool hasRequestedPushNotification() { return false; }
    virtual void setHasRequestedPushNotification(bool requested) {}
    // The blocking processing indicator is up.
    virtual bool isProcessing() { return false; }
    virtual void setProcessing(bool processing) {}
    // The indicator up with the named animation in its middle.
    virtual void showProcessingWithAnimation(const String& animation) {}
    virtual bool isNetworkAlive() { return false; }
    // The root controller's current page is the game screen.
    virtual bool isGameScreenCurrentPage() { return false; }
    virtual void rootControllerLogin() {}
    // The root controller's own handling of an upload answer.
    virtual void rootControllerReceiveSaveFarmStateResponse(const Ref<Dictionary>& answer) {}
    // The game screen ("GameViewController").
    virtual void resetQueueProgressBar() {}
    virtual void instantlyHideInfoMessage() {}
    virtual void showInfoMessage(const String& text, int32_t animateFrom, double fadeOutIn) {}
    virtual void clearItemDetailsView() {}
    // The item details overlay over the selected cell: filled with the cell (only its
    // details on a visited board), then shown after a delay in seconds, or hidden. Until it
    // exists it neither shows nor asks for a pan, and sits on the cell's point.
    virtual void updateItemDetailsView(const Ref<CellBase>& cell, bool onlyDetails) {}
    virtual bool itemDetailsShouldShow() { return false; }
    virtual bool itemDetailsPanBeforeShow() { return false; }
    virtual Vertex itemDetailsOffset() { return {}; }
    virtual void showItemDetailsWithDelay(float delay) {}
    virtual void hideItemDetailsView() {}
    virtual void refreshHeader() {}
    virtual void immediatelyHidePromotionMenu() {}
    virtual void updateNoticeButton() {}
    virtual void updateNeighborGiftingButton() {}
    virtual void showFriendMenu() {}
    virtual void showInfoMessageDialog(const String& text) {}
    // A message dialog ("title", "headerImage", "description").
    virtual void showMessageDialog(const Ref<Dictionary>& content) {}
    virtual void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) {}
    // The market screen's purchase check of count pieces of the item; with the flag set a
    // refusal shows its dialog. Until the market exists the check runs on the player record.
    virtual bool checkIfUserCanBuyItem(const ItemBase& item, int32_t count, bool showDialogIfNeeded);
    // A dialog of the dialog manager by its resource key.
    virtual void showDialogWithResourceKey(const String& key) {}
    virtual void setGameScreenMode(int32_t mode) {}
    virtual bool isInMarketTabMode() { return false; }
    virtual void hideMarketTabMode() {}
    virtual void showNeighborVisitBonus(const String& name, const String& avatar, int64_t cash, int64_t experience) {}
    // The combat screen, when it is the root controller's current page: the citizen ids of
    // its player and enemy creatures; NO when it is not up.
    virtual bool combatCitizenIds(int32_t& playerCitizenId, int32_t& enemyCitizenId) { return false; }
    // The combat screen's creatures take these citizens; a new enemy redraws the screen.
    virtual void setCombatPlayerCitizen(const Ref<Object>& citizen) {}
    virtual void setCombatEnemyCitizen(const Ref<Object>& citizen) {}
    // YES for a notice telling of a completed quest.
    virtual bool isQuestCompletionNotice(const Object& notice) { return false; }
    // Closes every open dialog of the view class.
    virtual void dismissDialogs(const String& viewClassName) {}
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
    // A sound effect by its file name.
    virtual void playSoundEffect(const String& name) {}

    // ---- animations and engines, once per frame ----
    virtual void updateMotionBillboards() {}
    virtual void updateFrameAnimationBillboards() {}
    virtual void updateEntityEngine() {}
    virtual void updateActionRunLoop() {}
    // The motion system loads a composition and its texture atlas ahead of use.
    virtual void preloadComposition(const String& fileName, const String& texAtlasBaseName) {}
    // The entity-component engine's own queue of single-finger touches.
    virtual void queueEntityTouch(const RawTouch& touch) {}

    // ---- the action queue ----
    // Performs the head action when its time is up and refreshes the queue's view.
    virtual void actionQueueHandleFrame() {}
    virtual void refreshActionQueueView() {}

    // ---- quests, store, social network, notifications ----
    virtual void questManagerEnabledPushNotification() {}
    // The quest manager clears and starts again after a log-in.
    virtual void restartQuests() {}
    virtual void questsSetStartedInCurrentGameDataUpdate(bool started) {}
    virtual void questsDidReceiveInstalledBinaryList(const Ref<Dictionary>& list) {}
    virtual void questsVisitProfile(const Ref<Object>& profile) {}
    // The current quests of a custom type (8: the collection album), in the manager's order.
    virtual Ref<Array> currentQuestsWithCustomType(int32_t customType) { return {}; }
    // The quest manager's quest of that id, loaded when needed; nil when there is none.
    virtual Ref<Object> questWithId(int32_t questId) { return {}; }
    // The social network's session, opened without its log-in dialog.
    virtual void openFacebookSession(bool allowLoginUI) {}
    // Downloads an image into the image cache under the key.
    virtual void downloadImageToCache(const String& url, const String& key) {}
    // The two social-network delegates, made and registered for the helper's notifications.
    virtual void createFacebookDelegates() {}
    virtual void authenticateGameCenter() {}
    virtual void cancelAllLocalNotifications() {}
    // The local-notification manager's scheduler schedules the game's notifications.
    virtual void scheduleGameLocalNotifications() {}

    // ---- crash reports ----
    virtual void startCrashReporter(bool production) {}
    virtual void setCrashReporterUserId(int32_t userId) {}
    virtual void setCrashReporterLevel(int64_t level) {}
    virtual void setCrashReporterLocale(const String& locale) {}
    virtual void setCrashReporterDeviceOrientation(int64_t orientation) {}
    virtual void setCrashReporterServerDebugData(const Ref<Dictionary>& data) {}

    // ---- debug tools ----
    virtual bool debugBillboardSelection() const { return false; }
    virtual void handleDebugTouchDownAtPoint(const Point& point) {}
    virtual void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1, const Point& lastTouch2) {}
};
