#pragma once
// A scriptable stand-in for what the game controller and the input handlers ask of the
// parts above them. Every call is written to `calls` in order ("name" or "name:argument"),
// so a test can check the steps of a frame; answers come from the public fields.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/GameController/GameControllerServices.h"

class FakeGameControllerServices : public GameControllerServices {
public:
    // ---- answers ----
    bool skipsRendering = false;
    bool rewardsCollected = false;
    bool rootHasLoaded = false;
    bool processing = false;
    bool supportsNotices = false;
    bool requestedPushNotification = false;
    bool offersNotificationTypes = true;
    int64_t notificationTypes = 0;
    bool debugSelection = false;
    Ref<Array> confirmTextures;
    Ref<Object> promoterAvatar;  // what makePromoterAvatar answers
    std::function<void()> onDrawFrame;  // runs inside the render step
    bool networkAlive = false;
    bool gameScreenIsCurrentPage = false;
    bool marketTabMode = false;
    // The item details overlay's answers.
    bool detailsShouldShow = false, detailsPanBeforeShow = false;
    Vertex detailsOffset;
    bool confirmMarkHit = false;  // what confirmMarkTappedAt answers
    float zoomMin = 0, zoomMax = 0;  // the scene camera's
    Rect bounds;           // the scene camera's
    Vertex position;       // the scene camera's
    Vertex target;         // the scene camera's
    float translateSpeed = 0;  // the scene camera's
    Ref<Dictionary> lastRootUploadAnswer;
    Ref<Array> questsOfCustomType8;  // what currentQuestsWithCustomType(8) answers
    std::map<int32_t, Ref<Object>> questsById;  // what questWithId answers
    bool combatScreenUp = false;
    int32_t combatPlayerId = 0, combatEnemyId = 0;
    struct InfoMessage {
        String text;
        int32_t animateFrom;
        double fadeOutIn;
    };
    std::vector<InfoMessage> infoMessages;
    struct VisitBonus {
        String name, avatar;
        int64_t cash, experience;
    };
    std::vector<VisitBonus> visitBonuses;

    // ---- records ----
    mutable std::vector<std::string> calls;
    struct Alert {
        String title, message, cancel;
        std::vector<String> others;
        int64_t tag;
    };
    std::vector<Alert> alerts;
    std::vector<RawTouch> entityTouches;

    // The calls whose name starts with the prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    // ---- scene engine and render core ----
    void setInstanceSceneToSharedScene() override { log("setInstanceScene"); }
    void setTimeForThisFrame(double time) override { log("setTimeForThisFrame"); }
    bool skipRendering() const override {
        log("skipRendering");
        return skipsRendering;
    }
    void refreshSelfRefreshingDriveStars() override { log("refreshAll"); }
    void setZoomMinByRatio(float ratio) override { log("setZoomMinByRatio:" + number(ratio)); }
    void setZoomMaxModifier(float modifier) override { log("setZoomMaxModifier:" + number(modifier)); }
    void setCameraMinBoundsModifier(float modifier) override { log("setMinBoundsModifier:" + number(modifier)); }
    void setCameraType(int32_t type) override { log("setCameraType:" + std::to_string(type)); }
    void setCameraZoom(float zoom) override { log("setCameraZoom:" + number(zoom)); }
    void setCameraScrollBorder(float border) override { log("setCameraScrollBorder:" + number(border)); }
    void zoomScene(float factor, const Point& at) override { log("zoomScene:" + number(factor) + "@" + number(at.x) + "," + number(at.y)); }
    void disableAllContextMenuItems() override { log("disableAllContextMenuItems"); }
    void enableContextMenuItem(const String& itemId) override { log("enableContextMenuItem:" + itemId.str()); }
    void setContextMenuItemAttribute(const String& itemId, const String& key, const String& value) override {
        log("setContextMenuItemAttribute:" + itemId.str() + "." + key.str() + "=" + value.str());
    }
    void setSceneDrawBorder(bool draw) override { log(draw ? "setSceneDrawBorder:YES" : "setSceneDrawBorder:NO"); }
    void setSceneGradientColors(const Color& top, const Color& bottom) override {
        const auto rgba = [](const Color& c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a); };
        log("setSceneGradientColors:" + rgba(top) + "/" + rgba(bottom));
    }
    void setTouchInProgress(bool inProgress) override { log(inProgress ? "touchInProgress:YES" : "touchInProgress:NO"); }
    void setupNextFrame(double elapsed) override { log("setupNextFrame:" + number(elapsed)); }
    void drawFrame(double elapsed) override {
        log("drawFrame:" + number(elapsed));
        if (onDrawFrame) onDrawFrame();
    }
    void clearRenderList() override { log("clearRenderList"); }
    void swapBuffers() override { log("swapBuffers"); }
    void recordFrameRateSample(int32_t fps) override { log("recordFrameRateSample:" + std::to_string(fps)); }
    void updateGlobalParticleThrottle(float fps) override { log("particleThrottle:" + number(fps)); }
    void unloadUnusedTextures() override { log("unloadUnusedTextures"); }
    void unloadAllTextures() override { log("unloadAllTextures"); }
    void preloadItemTextures(const Object&) override { log("preloadItem"); }
    void setDefaultTextureFilter(int32_t filter) override { log("defaultTextureFilter:" + std::to_string(filter)); }
    Rect cameraBounds() const override { return bounds; }
    void setCameraBounds(const Rect& rect) override {
        log("setCameraBounds:" + number(rect.origin.x) + "," + number(rect.origin.y) + "," + number(rect.size.width) + "," +
            number(rect.size.height));
        bounds = rect;
    }
    Vertex cameraPosition() const override { return position; }
    void setCameraPosition(const Vertex& p) override {
        log("setCameraPosition:" + number(p.x) + "," + number(p.y) + "," + number(p.z));
        position = p;
    }
    Vertex cameraTarget() const override { return target; }
    void setCameraTarget(const Vertex& t) override {
        log("setCameraTarget:" + number(t.x) + "," + number(t.y) + "," + number(t.z));
        target = t;
    }
    void resetCameraZoom(float zoom) override { log("resetCameraZoom:" + number(zoom)); }
    void setCameraFocus(const Vertex& p, bool touchDown) override {
        log("setCameraFocus:" + number(p.x) + "," + number(p.y) + "," + number(p.z) + (touchDown ? ",YES" : ",NO"));
    }
    void cameraZoomRange(float& minimum, float& maximum) const override {
        minimum = zoomMin;
        maximum = zoomMax;
    }
    void animateCameraToPosition(const Vertex& p) override { log("animateCamera:" + number(p.x) + "," + number(p.y) + "," + number(p.z)); }
    float cameraTranslateSpeed() const override { return translateSpeed; }
    void focusCameraOnPoint(const Vertex& p, float multiplier) override {
        log("focusCamera:" + number(p.x) + "," + number(p.y) + "," + number(p.z) + "x" + number(multiplier));
    }
    void setSceneInnerCorner(const Size& s) override { log("setInnerCorner:" + number(s.width) + "," + number(s.height)); }
    void updateSceneZoom() override { log("updateZoom"); }

    // ---- board scene objects ----
    bool removeCollectedRewards() override {
        log("removeCollectedRewards");
        return rewardsCollected;
    }
    void instantlyCollectAllRewards(int32_t type) override { log("instantlyCollectAll:" + std::to_string(type)); }
    void cancelAllInteractiveRewards() override { log("cancelAllRewards"); }
    void instantlyCollectAllInteractiveRewards() override { log("instantlyCollectAllRewards"); }
    void removeConfirmSuggestion() override { log("removeConfirmSuggestion"); }
    void resetConfirmModel() override { log("resetConfirmModel"); }
    void detachCursor() override { log("detachCursor"); }
    bool confirmMarkTappedAt(const Point&) override { return confirmMarkHit; }
    void refreshPromotionBillboard() override { log("refreshPromotionBillboard"); }
    Ref<Array> listOfConfirmTextures() const override { return confirmTextures; }
    Ref<Object> makePromoterAvatar(const Value& ad) override {
        log("makePromoterAvatar");
        return promoterAvatar;
    }

    // ---- screens ----
    bool inModeThatSupportsNotices(const String& page) override {
        log("inModeThatSupportsNotices:" + page.str());
        return supportsNotices;
    }
    void showLevelUpMessage(int64_t level) override { log("showLevelUpMessage:" + std::to_string(level)); }
    void updateFPS(double fps) override { log("updateFPS:" + number(fps)); }
    void updatePolyCount() override { log("updatePolyCount"); }
    bool rootControllerHasLoaded() override {
        log("rootHasLoaded");
        return rootHasLoaded;
    }
    void jumpToPageNamed(const String& page) override { log("jumpToPageNamed:" + page.str()); }
    bool combatCitizenIds(int32_t& player, int32_t& enemy) override {
        player = combatPlayerId;
        enemy = combatEnemyId;
        return combatScreenUp;
    }
    void setCombatPlayerCitizen(const Ref<Object>& citizen) override { log("setCombatPlayerCitizen:" + citizenText(citizen)); }
    void setCombatEnemyCitizen(const Ref<Object>& citizen) override { log("setCombatEnemyCitizen:" + citizenText(citizen)); }
    // Notices whose "kind" field is "questCompletion" tell of completed quests.
    bool isQuestCompletionNotice(const Object& notice) override { return valueForKey(notice, "kind").string() == "questCompletion"; }
    void dismissDialogs(const String& viewClassName) override { log("dismissDialogs:" + viewClassName.str()); }
    void jumpToPageNamed(const String& page, uint32_t animation, bool grayness) override {
        log("jumpToPageNamed:" + page.str() + "," + std::to_string(animation) + (grayness ? ",YES" : ",NO"));
    }
    void requestPushNotification() override { log("requestPushNotification"); }
    bool hasRequestedPushNotification() override { return requestedPushNotification; }
    void setHasRequestedPushNotification(bool requested) override {
        log("setHasRequestedPushNotification");
        requestedPushNotification = requested;
    }
    bool isProcessing() override { return processing; }
    void setProcessing(bool on) override {
        log(on ? "setProcessing:YES" : "setProcessing:NO");
        processing = on;
    }
    void showProcessingWithAnimation(const String& animation) override {
        log("setProcessing:YES," + animation.str());
        processing = true;
    }
    bool isNetworkAlive() override { return networkAlive; }
    bool isGameScreenCurrentPage() override { return gameScreenIsCurrentPage; }
    void rootControllerLogin() override { log("rootLogin"); }
    void rootControllerReceiveSaveFarmStateResponse(const Ref<Dictionary>& answer) override {
        log("rootReceiveSaveFarmStateResponse");
        lastRootUploadAnswer = answer;
    }
    void resetQueueProgressBar() override { log("resetQueueProgressBar"); }
    void instantlyHideInfoMessage() override { log("instantlyHideInfoMessage"); }
    void showInfoMessage(const String& text, int32_t from, double fade) override {
        log("showInfoMessage");
        infoMessages.push_back({text, from, fade});
    }
    void clearItemDetailsView() override { log("clearItemDetailsView"); }
    void updateItemDetailsView(const Ref<CellBase>& cell, bool onlyDetails) override {
        log(std::string("updateItemDetails:") + (cell ? "cell" : "nil") + (onlyDetails ? ",onlyDetails" : ""));
    }
    bool itemDetailsShouldShow() override { return detailsShouldShow; }
    bool itemDetailsPanBeforeShow() override { return detailsPanBeforeShow; }
    Vertex itemDetailsOffset() override { return detailsOffset; }
    void showItemDetailsWithDelay(float delay) override { log("showItemDetails:" + number(delay)); }
    void hideItemDetailsView() override { log("hideItemDetailsView"); }
    void showDialogWithResourceKey(const String& key) override { log("showDialog:" + key.str()); }
    void refreshHeader() override { log("refreshHeader"); }
    void immediatelyHidePromotionMenu() override { log("immediatelyHidePromotionMenu"); }
    void updateNoticeButton() override { log("updateNoticeButton"); }
    void updateNeighborGiftingButton() override { log("updateNeighborGiftingButton"); }
    void showFriendMenu() override { log("showFriendMenu"); }
    void showInfoMessageDialog(const String& text) override { log("showInfoMessageDialog:" + text.str()); }
    void showMessageDialog(const Ref<Dictionary>& content) override {
        log("showMessageDialog:" + (content ? content->stringForKey("description").str() : std::string()));
    }
    void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) override {
        log("goToMarket:" + std::to_string(category) + "," + std::to_string(subcategory) + "," + std::to_string(itemId));
    }
    void setGameScreenMode(int32_t mode) override { log("setMode:" + std::to_string(mode)); }
    bool isInMarketTabMode() override { return marketTabMode; }
    void hideMarketTabMode() override { log("hideMarketTabMode"); }
    void showNeighborVisitBonus(const String& name, const String& avatar, int64_t cash, int64_t experience) override {
        log("showNeighborVisitBonus");
        visitBonuses.push_back({name, avatar, cash, experience});
    }
    void showAlert(const String& title, const String& message, const String& cancel, const std::vector<String>& others,
                   int64_t tag) override {
        log("showAlert:" + std::to_string(tag));
        alerts.push_back({title, message, cancel, others, tag});
    }
    bool allowedNotificationTypes(int64_t& types) override {
        types = notificationTypes;
        return offersNotificationTypes;
    }

    // ---- sound, music, animations, engines ----
    void musicHandleFrame(double elapsed) override { log("musicHandleFrame:" + number(elapsed)); }
    void soundUpdateWithTimeElapsed(double elapsed) override { log("soundUpdate:" + number(elapsed)); }
    void initiateMusic() override { log("initiateMusic"); }
    void playSoundEffect(const String& name) override { log("playSound:" + name.str()); }
    void updateMotionBillboards() override { log("updateMotionBillboards"); }
    void updateFrameAnimationBillboards() override { log("updateFrameAnimationBillboards"); }
    void updateEntityEngine() override { log("updateEntityEngine"); }
    void updateActionRunLoop() override { log("updateActionRunLoop"); }
    void preloadComposition(const String& file, const String& atlas) override { log("preloadComposition:" + file.str() + "," + atlas.str()); }
    void queueEntityTouch(const RawTouch& touch) override { entityTouches.push_back(touch); }

    // ---- action queue, quests, store, social, notifications ----
    void actionQueueHandleFrame() override { log("actionQueueHandleFrame"); }
    void refreshActionQueueView() override { log("refreshActionQueueView"); }
    void questManagerEnabledPushNotification() override { log("questManagerEnabledPushNotification"); }
    void restartQuests() override { log("restartQuests"); }
    void questsSetStartedInCurrentGameDataUpdate(bool started) override { log(started ? "questsStarted:YES" : "questsStarted:NO"); }
    void questsDidReceiveInstalledBinaryList(const Ref<Dictionary>&) override { log("questsInstalledBinaryList"); }
    void questsVisitProfile(const Ref<Object>&) override { log("questsVisitProfile"); }
    Ref<Array> currentQuestsWithCustomType(int32_t type) override {
        log("currentQuestsWithCustomType:" + std::to_string(type));
        return type == 8 ? questsOfCustomType8 : Ref<Array>();
    }
    Ref<Object> questWithId(int32_t questId) override {
        auto found = questsById.find(questId);
        return found == questsById.end() ? Ref<Object>() : found->second;
    }
    void openFacebookSession(bool allowLoginUI) override { log(allowLoginUI ? "openFacebookSession:YES" : "openFacebookSession:NO"); }
    void downloadImageToCache(const String& url, const String& key) override { log("downloadImage:" + key.str() + "=" + url.str()); }
    void createFacebookDelegates() override { log("createFacebookDelegates"); }
    void authenticateGameCenter() override { log("authenticateGameCenter"); }
    void cancelAllLocalNotifications() override { log("cancelAllLocalNotifications"); }
    void scheduleGameLocalNotifications() override { log("scheduleGameLocalNotifications"); }

    // ---- crash reports ----
    void startCrashReporter(bool production) override { log(production ? "startCrashReporter:YES" : "startCrashReporter:NO"); }
    void setCrashReporterUserId(int32_t id) override { log("crashUserId:" + std::to_string(id)); }
    void setCrashReporterLevel(int64_t level) override { log("crashLevel:" + std::to_string(level)); }
    void setCrashReporterLocale(const String& locale) override { log("crashLocale"); }
    void setCrashReporterDeviceOrientation(int64_t orientation) override { log("crashOrientation:" + std::to_string(orientation)); }
    void setCrashReporterServerDebugData(const Ref<Dictionary>& data) override {
        log("crashDebugData:" + std::to_string(data ? data->count() : 0));
    }

    // ---- debug tools ----
    bool debugBillboardSelection() const override { return debugSelection; }
    void handleDebugTouchDownAtPoint(const Point& p) override { log("debugTouchDown:" + number(p.x) + "," + number(p.y)); }
    void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point&, const Point&) override {
        log("testShouldEnterDebugMode:" + std::to_string(touches.size()));
    }

private:
    void log(std::string call) const { calls.push_back(std::move(call)); }
    static std::string number(double value) { return format("%g", value).str(); }
    static std::string citizenText(const Ref<Object>& citizen) {
        return citizen ? std::to_string(valueForKey(*citizen, "citizenId").intValue()) : "nil";
    }
};
