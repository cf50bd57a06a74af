#pragma once
// The game controller: one per process, made as the game's most derived class. It owns the
// game loop: once per display frame, after the title sequence, it brings the game up to
// date in a fixed order (queued touches among the first steps, due game-loop timers in
// the middle, per-frame callbacks last) and then renders the scene. It also keeps the
// game-loop timers other parts register, notices level-ups, decides when to ask for
// push-notification permission, keeps the advertising avatar, samples the frame rate and
// the used memory, records tracking events, keeps the crash-report context and answers
// the shell's questions about uploads and connection errors. Everything runs on the main
// thread; the application clock (AppDelegateBase::absoluteTimeGetCurrent) is the clock of
// frames and timers.

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "base/PAL/VertexMath.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/ViewFinder.h"
#include "vannic/framework/GameController/GameLoopTimerTable.h"
#include "vannic/framework/Items/DefinitionMap.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

class Array;
class BoardBase;
class CellBase;
class CitizenBase;
class DriveModel;
class Dictionary;
class ItemBase;
class PerformanceTracker;
class VannicCameraBase;

class GameControllerBase : public Object {
    DECLARE_CLASS(GameControllerBase, Object)
public:
    GameControllerBase();
    ~GameControllerBase() override;

    // ---- the shared controller ----
    // Made on first use as the class useClass() named (the framework's own otherwise);
    // its creation steps run once it is installed, so they may reach it themselves.
    static GameControllerBase& instance();
    // Drops it with the hooks its creation installed, so nothing makes a new one unasked.
    static void resetInstance();
    template <class C>
    static void useClass() {
        SingletonSlot<GameControllerBase>::useClass<C>();
    }
    // The creation steps: seeds the random source, sets the zoom limits and the camera,
    // registers the standard timers and the notifications it observes. Runs once.
    virtual void init();
    // What seeds the process-wide random numbers with the wall clock's whole seconds
    // (srandom unless replaced; tests install their own).
    static void setRandomSeeder(std::function<void(uint32_t)> seeder);

    // ---- the frame ----
    // Nothing before the title sequence has completed; then the update and render steps.
    void drawView(const Ref<Object>& sender, double timePassed);
    virtual void updateGameState(double timePassed);
    virtual void render(double timePassed);
    virtual bool shouldUpdateGameLoopTimers() { return true; }
    void clearVars();
    // Frames drawn per second since the last measurement, sampled and handed on.
    void updateFramePerSec();
    PerformanceTracker& fpsTracker();
    // Stored and applied to the current scene at once (and again every frame).
    void setCurrentZoomMinRatio(float ratio);
    void resetCurrentZoomMinRatio();
    virtual void resetCurrentZoomMaxModifier();
    // The context menu of the home board with nothing selected; the game's controller has one.
    virtual void showMainContextMenu() {}
    virtual void didReceiveMemoryWarning() {}

    float currentZoomMinRatio() const { return currentZoomMinRatio_; }
    float currentZoomMaxModifier() const { return currentZoomMaxModifier_; }
    void setCurrentZoomMaxModifier(float modifier) { currentZoomMaxModifier_ = modifier; }
    float lastCalculatedFPS() const { return lastCalculatedFPS_; }
    double lastFPSCalculationTime() const { return lastFPSCalculationTime_; }
    int64_t drawFrames() const { return drawFrames_; }
    int64_t totalDrawFrames() const { return totalDrawFrames_; }
    void setTotalDrawFrames(int64_t frames) { totalDrawFrames_ = frames; }
    bool messageCenterShownBefore() const { return messageCenterShownBefore_; }
    void setMessageCenterShownBefore(bool shown) { messageCenterShownBefore_ = shown; }

    // ---- game-loop timers ----
    // Kept under the operation's name, or with unique the name followed by the timer's
    // identity, so timers of one operation can coexist; an entry under the same key is
    // replaced and never fires again.
    void addGameLoopWithTimedSelector(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance = false);
    // Removal is by invalidation: the entry leaves at the next update step.
    void removeGameLoopTimedSelector(const Ref<GameLoopTimerSelector>& timer);
    // The entry under the operation's name, whatever its target; unique entries are never
    // found this way.
    void removeGameLoopTimedSelectorWithTarget(const Ref<Object>& target, const String& selector);
    bool isInGameLoopTimedSelector(const String& selector) const;
    // Fires the named timer now, whatever its fire time; a one-shot timer retires, a
    // repeating one moves on as after a normal firing.
    void fireGameLoopTimedSelector(const String& selector);
    // Moves the named repeating timer's next firing on by one interval.
    void resetGameLoopTimedSelector(const String& selector);
    // The standard timers: uploads, the action queue, screen refreshes, frame rate,
    // avatars, notices, memory, craft queues and (with C_OPENGL_GC) texture collection.
    virtual void setupGameLoopTimer();
    // Called at the end of every log-in answer.
    virtual void setupPostLoginGameLoopTimer() {}
    // The tutorial's one-second tick, and its end.
    void startTutorial();
    void endTutorial();
    const GameLoopTimerTable& timedSelectors() const { return timedSelectors_; }
    RenderLoopSelectorManager& renderLoopSelectorManager() { return *renderLoopSelectorManager_; }

    // ---- the standard timers' operations ----
    void removeUnusedTextures();
    void handleActionQueue();
    // Cells of the current board that update their model or their frame are refreshed.
    void checkForUpdatedFrame();
    void updateCraftQueuesIfNeeded();
    // The queueable craft shops of the current board needing a model refresh advance their
    // queues; YES when any queue changed.
    bool updateCraftQueues();
    bool updateCraftQueueNeeded() const { return updateCraftQueueNeeded_; }
    void setUpdateCraftQueueNeeded(bool needed) { updateCraftQueueNeeded_ = needed; }

    // ---- level-up ----
    // Every frame: a rise of the player's level announces the new level once; the first
    // check after start, and a rise while logging in, only record it.
    virtual bool checkIfUserLeveledUp();
    void setLevel(int64_t level);
    int64_t level() const { return level_; }
    virtual int32_t minLevelToShowLevelUpMessage() { return 2; }

    // ---- push-notification permission ----
    void checkPushNotificationSettings() { checkPushNotificationSettings(false); }
    // Never during automation tests or the tutorial; unless forced, not within the
    // server's cool-down since the dialog was last shown.
    void checkPushNotificationSettings(bool force);
    virtual bool isGameNotificationEnabled() { return true; }
    void handlePushNotificationSetting(bool enabled);
    // The answer to an alert; only the permission dialog (tag 9999) is handled.
    void alertViewDidDismiss(int64_t tag, const String& pressedButtonTitle);
    static constexpr int64_t kPushNotificationAlertTag = 9999;

    // ---- notifications observed, crash-report context ----
    void registerForNotifications();
    void onCrashedInLastSessionNotification(const Notification& notification);
    void onUIApplicationDidFinishLaunchingNotification(const Notification& notification);
    virtual void onUIApplicationWillEnterForegroundNotification(const Notification& notification) {}
    virtual void onUIApplicationDidEnterBackgroundNotification(const Notification& notification) {}
    void onGameContextUpdatedNotification(const Notification& notification);

    // ---- tracking and statistics ----
    // A tracker change event with the server time, queued for the next upload.
    void trackKey(const String& key, const String& value);
    void trackKey(const String& key, int64_t value);
    void updateMemoryStatistics();
    // "memStats" with the average, highest, lowest and deviation; a new tracker then starts.
    void sendMemStatsToServer();
    PerformanceTracker* memoryStatistics() const { return memoryStatistics_.get(); }
    void setMemoryStatistics(const Ref<PerformanceTracker>& tracker);
    void updatePolyCount();

    // ---- promotions and avatars ----
    bool needsPromotionAd();
    void sawPromotionAd();
    double lastPromotionClickTime() const { return lastPromotionClickTime_; }
    void resetAvatars();
    void updatePlayerAvatar() { resetAvatars(); }
    // The shared controller forgets its avatars.
    static void applicationGoingAway();
    void refreshAllAvatars();
    void addAvatarToWorld();
    virtual bool avatarsCanSpawn() { return false; }
    virtual bool promotionAvatarsCanSpawnOnThisBoard();
    bool promotionAvatarsCanSpawn(const Ref<Array>& ads);
    void setupAvatarImage(const Ref<Object>& imageView, const String& avatarBackupName, const String& fbuid, bool useCached);
    const Ref<Array>& knownAvatars() const { return knownAvatars_; }
    const Ref<Object>& promoterAvatar() const { return promoterAvatar_; }
    bool hostAvatarAdded() const { return hostAvatarAdded_; }

    // ---- other services ----
    // An energy refill item (reward type 12, value 1) adds its second value times the
    // count, or the maximum when that value is 0; NO for other items or a full bar.
    bool applyPowerUpWithItem(const ItemBase& item, int32_t count);
    static String offlineCacheSalt();
    virtual void scheduleLocalNotifications() {}
    void cancelLocalNotifications();
    virtual void sendCanceledLocalNotificationChangeEvent() {}
    // After the server refused a change-event upload.
    virtual void handleSyncError() {}
    // The player retries after a connection error.
    virtual void tryingToReconnect() {}
    static void initiateMusic();
    // The textures preloaded when the game starts.
    virtual Ref<Array> texturesToPreload();
    void handleNewProductIds(const Ref<Array>& productIds);

    // ---- log-in and game data ----
    // After the log-in answer's game data was applied: the id maps, the quests, and (once
    // per process) the zoom limits and texture filtering the server asks for.
    virtual void processLoginResponse(const Ref<Dictionary>& result);
    virtual void didReceiveNeighborInfo(const Ref<Dictionary>& result) {}
    virtual void preloadUIViewControllers() {}
    virtual void applicationDidBecomeActive() {}
    // Around the API client's applying of an answer's game data.
    virtual void preUpdateGameData(const Ref<Dictionary>& gameData);
    virtual void postUpdateGameData(const Ref<Dictionary>& gameData);
    // The dialog for a mandatory notice that the game draws itself; nil leaves the notice
    // to the root controller's own dialogs.
    virtual Ref<Object> viewForMandatoryNotice(const Ref<Object>& notice) { return {}; }
    // Listeners hear gameDataDidUpdate: with the key when an answer's game data holds it;
    // each object is listed once per key and held until it unregisters.
    void registerPostGameDataUpdateDelegate(const String& key, const Ref<Object>& listener);
    void unregisterPostGameDataUpdateDelegate(const String& key, const Ref<Object>& listener);
    // The game context's item and craft definitions by id, rebuilt after every log-in and
    // board switch; a later definition with the same id wins.
    void setupItemMap();
    void setupCraftMap();
    const DefinitionMap& itemMap() const { return itemMap_; }
    const DefinitionMap& craftMap() const { return craftMap_; }
    bool itemsReady() const { return itemsReady_; }
    // Scene models make their views only on the main thread once the item map is built.
    bool canRenderItems() const;
    void setToDefaultState();
    // For the process's first log-in only; tests start a new process with it.
    static void resetFirstLoginProcessed();

    // ---- selection ----
    const Ref<CellBase>& selectedCell() const { return selectedCell_; }
    // Nothing is selected while the player picks an expansion; the tutorial may refuse the
    // cell. A selection fills the item details overlay and shows it, after the camera's pan
    // when the overlay asks for one.
    virtual void setSelectedCell(const Ref<CellBase>& cell);
    // Pans to the selected cell at the configured auto-pan speed; answers the pan's seconds.
    float moveCameraForSelectedCell();
    // The sound of a tapped cell; none in the framework.
    virtual void playTapSoundIfNeeded(const Ref<CellBase>& cell) {}

    // Camera focus, and how long a pan to the point takes at the measured frame rate
    // (0 when the camera could never settle or nothing was measured).
    void focusCameraOnPoint(const Vertex& point) { focusCameraOnPoint(point, 1.0f); }
    virtual void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier);
    float panningTimeToPoint(const Vertex& target, float translateSpeedMultiplier) const;
    // Highlights the cell alone (nil: none) and shows the game screen.
    virtual void highLightCell(const Ref<CellBase>& cell);
    void hideCellsHighLight();
    // A placed cell of the item highlighted, else the market opened at it (or at its
    // upgrade chain's base item); YES when either happened.
    void highLightItem(int64_t itemId) { highLightItem(itemId, true); }
    void highLightItem(int64_t itemId, bool showBaseItem);
    bool highLightItemOnBoard(int64_t itemId) { return highLightItemOnBoard(itemId, true); }
    virtual bool highLightItemOnBoard(int64_t itemId, bool showBaseItem);
    virtual bool highLightItemOffBoard(int64_t itemId, bool showBaseItem);
    // The same for any item of the upgrade chain from the item on.
    void highLightUnderConstructionItem(int64_t itemId) { highLightItem(itemId, true); }
    void highLightUpgradedItem(int64_t itemId) { highLightUpgradedItem(itemId, true); }
    virtual void highLightUpgradedItem(int64_t itemId, bool showBaseItem);
    bool hasHighlightedCell() const { return hasHighlightedCell_; }
    // The player's expansion of that id shown, grown when it borders the board, and the
    // camera on it; nothing for an unknown id.
    void highLightExpansion(int64_t expansionId);
    // How a subclass draws or hides the expansion's highlight.
    virtual void showHighLightExpansion(int64_t expansionId) {}
    virtual void hideExpansionHighLight() {}
    // The context-menu items the tutorial leaves usable; another array applies at once.
    const Ref<Array>& allowedTutorialContextMenuItems() const { return allowedTutorialContextMenuItems_; }
    void setAllowedTutorialContextMenuItems(const Ref<Array>& keys);
    // In the tutorial only: every item disabled, the allowed ones enabled with a bouncing arrow.
    void disableContextMenuItems();
    // A uniformly drawn grid point [x, z] of the player's board and its completed
    // expansions; [0, 0] when they have no area.
    Ref<Array> microTappablePoint() const;
    // Replaces the source of microTappablePoint (nil: the platform's random numbers).
    static void setRandomSource(std::function<uint32_t()> source);
    // The level gate of the server's "features"; unlisted features are open.
    bool checkFeature(const String& name) { return checkFeature(name, false); }
    bool checkFeature(const String& name, bool showInfo);

    // ---- hit tests (screen points in points) ----
    // The tappable model whose view the line through the point from the camera hits: the
    // owner of the primitive drawn on top among every one hit, else the nearest model (the
    // first of equals). Nothing without a camera.
    static Ref<DriveModel> driveModelAtPoint(const Point& screenPoint, const VannicCameraBase* camera,
                                             std::span<DriveModel* const> models);
    // Through the current scene's camera.
    static Ref<DriveModel> driveModelAtPoint(const Point& screenPoint, std::span<DriveModel* const> models);
    // Among the current board's citizens.
    Ref<CitizenBase> citizenAtPoint(const Point& screenPoint);
    // Among the walking avatars and the advertising one.
    Ref<DriveModel> avatarAtPoint(const Point& screenPoint);
    // A scripted player's "cell NAME": the board object whose item has that name (the nth in
    // the board's order), at the first point of its picture where the board's own pick finds
    // it and no view lies over the board; refused with the reason otherwise.
    static FoundView cellForScript(UIWindow& window, const ViewQuery& query);

    // ---- boards ----
    void switchToNewBoard(const Ref<BoardBase>& board) { switchToNewBoard(board, false); }
    virtual void switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera);
    virtual void addBoardToWorld(const Ref<BoardBase>& board);
    virtual void removeBoardFromWorld(const Ref<BoardBase>& board);
    virtual void preloadBoard(const BoardBase& board);
    const Ref<BoardBase>& displayedBoard() const { return displayedBoard_; }
    bool hasIncompleteExpansion() const { return hasIncompleteExpansion_; }
    // The answer of a neighbour's board, and of a switch between the player's own boards.
    virtual void receiveForeignBoardResponse(const Ref<Dictionary>& answer);
    virtual void receiveSwitchBoardResponse(const Ref<Dictionary>& answer);
    virtual bool shouldShowNeighborActionMessage() { return true; }
    // Pays "rewardCash" and "rewardExperience" and shows them, unless both are 0 and
    // "forceToShowDialog" is not set.
    virtual void applyNeighborVisitBonus(const Ref<Dictionary>& bonus);
    // The camera fits the board's expansions; the plain form keeps the camera.
    void updateFarmSize() { updateFarmSizeWithSaveCamera(true); }
    virtual void updateFarmSizeWithSaveCamera(bool saveCamera);
    // Camera bounds in grid units; equal bounds leave the camera alone.
    void resizeToRect(const Rect& rect, bool saveCamera);
    // The same for a rectangle in server units (120 to a grid unit).
    void resizeToServerRect(const Rect& box, bool saveCamera);
    void expansionUpdated();

    // ---- actions and life cycle ----
    // Completes the queued player actions at once.
    virtual void flushPendingStateChanges();
    // Restarts the idle measure of the timed-out log-in.
    void updateActiveTime();
    int32_t activeTime() const { return activeTime_; }
    // Starts a new log-in after a long idle time, uploading waiting change events first;
    // YES when it did.
    virtual bool performTimedOutLogin();
    void receiveSaveFarmStateResponse(const Ref<Dictionary>& answer);
    // Asks the server for advertisements, answered to nobody.
    virtual void performTimedOutAdRequest();
    void setDeviceToken(const Ref<Data>& token) { deviceToken_ = token; }
    const Ref<Data>& deviceToken() const { return deviceToken_; }

    // ---- uploads and connection errors ----
    virtual bool shouldSaveFarmStateToServer() const { return true; }
    virtual bool shouldShowConnectionErrorDialog(const String& method) const { return true; }
    virtual bool shouldJumpToGameViewControllerAfterReceiveLoginResult() const { return true; }
    // Counts one more failed upload; YES once the count reaches "maxConnectionAttempt"
    // (at least 1), and only when errors are shown while offline.
    bool shouldShowConnectionErrorOnApplyChanges();
    void resetConnectionErrorCount() { numOfConnectionErrors_ = 0; }
    int32_t connectionErrorCount() const { return numOfConnectionErrors_; }

protected:
    // The selection without any rule.
    void storeSelectedCell(const Ref<CellBase>& cell);

private:
    void checkLoginTimeout();
    void checkAdRefresh();
    void showMessageCenterOnceAfterLogin();
    Ref<GameLoopTimerSelector> validTimerNamed(const String& selector) const;
    void addStandardTimer(Object* target, const char* selector, double delay, double interval);

    void refreshCrashReportContext(bool player, bool serverDebugData);
    void updateCustomSplashScreen();

    bool initialized_ = false;
    bool itemsReady_ = false;
    bool hasIncompleteExpansion_ = false;
    bool hasHighlightedCell_ = false;
    Ref<Array> allowedTutorialContextMenuItems_;
    DefinitionMap itemMap_;
    DefinitionMap craftMap_;
    Ref<BoardBase> displayedBoard_;
    Ref<CellBase> selectedCell_;
    // Listeners by game-data key, keys in the order first registered.
    std::vector<std::pair<String, std::vector<Ref<Object>>>> postGameDataUpdateDelegates_;
    bool hostAvatarAdded_ = false;
    bool messageCenterShownBefore_ = false;
    bool updateCraftQueueNeeded_ = false;
    float lastCalculatedFPS_ = 0;
    int32_t activeTime_ = 0;
    float currentZoomMinRatio_ = 0;
    float currentZoomMaxModifier_ = 1.0f;
    int32_t numOfConnectionErrors_ = 0;
    Ref<RenderLoopSelectorManager> renderLoopSelectorManager_ = make<RenderLoopSelectorManager>();
    int64_t level_ = 0;
    int64_t drawFrames_ = 0;
    GameLoopTimerTable timedSelectors_;
    int64_t totalDrawFrames_ = 0;
    double lastFPSCalculationTime_ = 0;
    double lastPromotionClickTime_ = 0;
    Ref<Array> knownAvatars_;
    Ref<Data> deviceToken_;
    Ref<PerformanceTracker> fpsTracker_;
    Ref<PerformanceTracker> memoryStatistics_;
    Ref<Object> promoterAvatar_;
    std::vector<ObserverToken> observers_;
};

// Registers the controller's classes; called once at start-up, after the shell's.
void registerGameControllerClasses();
