#pragma once
// The game's answers to what the game controller and the input handlers ask of the parts
// above them: the root controller's load, network and push-notification state, its log-in,
// upload answers, processing indicator, page switching and Game Center log-in, alerts
// (written to the log, as there is no window yet), the scene's frame (the scene engine's
// current scene into the render core's list), the main layer's camera and the particle
// throttle, the motion system, the entity-component engine and its touches, the
// interactive rewards, and the music and sounds of each frame, the quest manager's
// restart, installed list and quests, the crash-report context, and graphics debug mode. Other board
// objects, game screen, frame animations, action queue and image cache are not built yet and
// keep the base's answers.

#include <vector>

#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"

class MasterViewController;

class LumoraGameControllerServices : public GameControllerServices {
    DECLARE_CLASS(LumoraGameControllerServices, GameControllerServices)
public:
    LumoraGameControllerServices() = default;

    bool rootControllerHasLoaded() override;
    bool isNetworkAlive() override;
    void rootControllerLogin() override;
    void rootControllerReceiveSaveFarmStateResponse(const Ref<Dictionary>& answer) override;
    void setProcessing(bool processing) override;
    void showProcessingWithAnimation(const String& animation) override;
    // Cancelled with the platform, reported first; the manager keeps its queue for the next resign.
    void cancelAllLocalNotifications() override;
    void scheduleGameLocalNotifications() override;
    void jumpToPageNamed(const String& pageName) override;
    void jumpToPageNamed(const String& pageName, uint32_t animation, bool grayness) override;
    bool hasRequestedPushNotification() override;
    void setHasRequestedPushNotification(bool requested) override;
    void showAlert(const String& title, const String& message, const String& cancelButtonTitle,
                   const std::vector<String>& otherButtonTitles, int64_t tag) override;
    void authenticateGameCenter() override;
    void openFacebookSession(bool allowLoginUI) override;
    void createFacebookDelegates() override;
    // The game screen's promotions, once that page exists; a new board changes its mode, so
    // the promotion button is offered again.
    void immediatelyHidePromotionMenu() override;
    void updateNoticeButton() override;
    // The game screen's rows: its frame-rate label, mode, market tab, friend menu and info box.
    void updateFPS(double framesPerSecond) override;
    void updatePolyCount() override;
    void setGameScreenMode(int32_t mode) override;
    bool isInMarketTabMode() override;
    void hideMarketTabMode() override;
    void showFriendMenu() override;
    void showNeighborVisitBonus(const String& name, const String& avatar, int64_t cash, int64_t experience) override;
    bool combatCitizenIds(int32_t& playerCitizenId, int32_t& enemyCitizenId) override;
    void setCombatPlayerCitizen(const Ref<Object>& citizen) override;
    // Redraws the combat page from the reloaded fighters.
    void setCombatEnemyCitizen(const Ref<Object>& citizen) override;
    void showInfoMessage(const String& text, int32_t animateFrom, double fadeOutIn) override;
    void instantlyHideInfoMessage() override;
    bool isGameScreenCurrentPage() override;
    // The game screen's answer; NO while there is none.
    bool inModeThatSupportsNotices(const String& pageName) override;
    // The promotion billboard beyond the home board: drawn when due, its dialog on a tap.
    void refreshPromotionBillboard() override;
    bool showAdvertisementIfTapped(const Point& screenPoint) override;
    Ref<Object> makePromoterAvatar(const Value& ad) override;
    // The crash-report context, stored at once for the report of a crash.
    void startCrashReporter(bool production) override;
    void setCrashReporterUserId(int32_t userId) override;
    void setCrashReporterLevel(int64_t level) override;
    void setCrashReporterLocale(const String& locale) override;
    void setCrashReporterDeviceOrientation(int64_t orientation) override;
    void setCrashReporterServerDebugData(const Ref<Dictionary>& data) override;
    // Graphics debug mode: touches select billboards while its billboard screen shows, and
    // a two-finger swipe opens its hub.
    bool debugBillboardSelection() const override;
    void handleDebugTouchDownAtPoint(const Point& point) override;
    void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1, const Point& lastTouch2) override;

    void questManagerEnabledPushNotification() override;
    void restartQuests() override;
    void questsSetStartedInCurrentGameDataUpdate(bool started) override;
    void questsDidReceiveInstalledBinaryList(const Ref<Dictionary>& list) override;
    // Sorted by display priority, so the first is the one the lists show first.
    Ref<Array> currentQuestsWithCustomType(int32_t customType) override;
    Ref<Object> questWithId(int32_t questId) override;
    void questsVisitProfile(const Ref<Object>& profile) override;

    void musicHandleFrame(double elapsed) override;
    void soundUpdateWithTimeElapsed(double elapsed) override;
    void initiateMusic() override;
    void playSoundEffect(const String& name) override;

    void setInstanceSceneToSharedScene() override;
    bool skipRendering() const override;
    void setTouchInProgress(bool inProgress) override;
    void setupNextFrame(double elapsed) override;
    void drawFrame(double elapsed) override;
    void clearRenderList() override;
    void swapBuffers() override;
    void setTimeForThisFrame(double time) override;
    void updateActionRunLoop() override;
    // The motion system's progress sweep and its preloads.
    void updateMotionBillboards() override;
    void updateFrameAnimationBillboards() override;
    // The entity-component engine's frame, and its touch queue.
    void updateEntityEngine() override;
    void queueEntityTouch(const RawTouch& touch) override;
    void preloadComposition(const String& fileName, const String& texAtlasBaseName) override;
    void refreshSelfRefreshingDriveStars() override;
    void recordFrameRateSample(int32_t framesPerSecond) override;
    void unloadUnusedTextures() override;
    void downloadImageToCache(const String& url, const String& key) override;
    // Text textures go too: a new board names new things.
    void unloadAllTextures() override;
    // Requests the item definition's texture files ahead of use.
    void preloadItemTextures(const Object& item) override;
    void updateGlobalParticleThrottle(float framesPerSecond) override;

    void setZoomMinByRatio(float ratio) override;
    void setZoomMaxModifier(float modifier) override;
    void setCameraMinBoundsModifier(float modifier) override;
    void setCameraType(int32_t type) override;
    void setCameraZoom(float zoom) override;
    void setCameraZoomTarget(float zoom) override;
    void setCameraScrollBorder(float border) override;
    void zoomScene(float factor, const Point& at) override;
    void setSceneDrawBorder(bool draw) override;
    void disableAllContextMenuItems() override;
    void enableContextMenuItem(const String& itemId) override;
    void setContextMenuItemAttribute(const String& itemId, const String& key, const String& value) override;
    void setSceneGradientColors(const Color& top, const Color& bottom) override;
    Rect cameraBounds() const override;
    void setCameraBounds(const Rect& bounds) override;
    Vertex cameraPosition() const override;
    void setCameraPosition(const Vertex& position) override;
    Vertex cameraTarget() const override;
    void setCameraTarget(const Vertex& target) override;
    void animateCameraToPosition(const Vertex& position) override;
    void resetCameraZoom(float zoom) override;
    void setCameraFocus(const Vertex& focus, bool touchDown) override;
    void cameraZoomRange(float& minimum, float& maximum) const override;
    float cameraTranslateSpeed() const override;
    void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) override;
    void setSceneInnerCorner(const Size& size) override;
    void updateSceneZoom() override;
    void scrollScene(const Point& from, const Point& to) override;
    void dirtyBillboardSort() override;

    // The item details overlay and the dialog manager are not built yet: what they were
    // last asked is kept for them.
    struct ItemDetailsRequest {
        Ref<CellBase> cell;
        bool onlyDetails = false;
        bool shown = false;
        float delay = 0;
    };
    const ItemDetailsRequest& itemDetailsRequest() const { return itemDetails_; }
    void updateItemDetailsView(const Ref<CellBase>& cell, bool onlyDetails) override;
    void showItemDetailsWithDelay(float delay) override;
    void hideItemDetailsView() override;
    void clearItemDetailsView() override;
    // Through the dialog manager, which shows what the game's resources describe under it.
    void showDialogWithResourceKey(const String& key) override;
    // The market screen's check once it exists, the player record's until then.
    bool checkIfUserCanBuyItem(const ItemBase& item, int32_t count, bool showDialogIfNeeded) override;

    // The action queue, the confirm model and the placement cursor.
    void actionQueueHandleFrame() override;
    bool confirmMarkTappedAt(const Point& screenPoint) override;
    Ref<Array> listOfConfirmTextures() const override;
    void removeConfirmSuggestion() override;
    void resetConfirmModel() override;
    void detachCursor() override;

    // Interactive rewards: the reward billboards' frame, touches and collection at once.
    bool removeCollectedRewards() override;
    void instantlyCollectAllRewards(int32_t rewardType) override;
    void cancelAllInteractiveRewards() override;
    void instantlyCollectAllInteractiveRewards() override;
    void showLevelUpMessage(int64_t level) override;
    int32_t collectInteractiveRewardsNear(const Point& screenPoint, float radius, float& nearestDistance) override;
    std::vector<Point> waitingRewardPoints(int32_t rewardType) override;

private:
    MasterViewController* rootController() const;

    ItemDetailsRequest itemDetails_;
    // The game controller's listeners of the social log-in state, kept while it lives.
    Ref<Object> facebookConnectQuestActionDelegate_;
    Ref<Object> facebookConnectGraphDataDelegate_;
};
