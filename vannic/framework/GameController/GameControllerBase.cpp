#include "vannic/framework/GameController/GameControllerBase.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/InputWrapper.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/PerformanceTracker.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"

BEGIN_METHODS(GameControllerBase)
METHOD("removeUnusedTextures", &GameControllerBase::removeUnusedTextures)
METHOD("handleActionQueue", &GameControllerBase::handleActionQueue)
METHOD("checkForUpdatedFrame", &GameControllerBase::checkForUpdatedFrame)
METHOD("updateFramePerSec", &GameControllerBase::updateFramePerSec)
METHOD("addAvatarToWorld", &GameControllerBase::addAvatarToWorld)
METHOD("updateMemoryStatistics", &GameControllerBase::updateMemoryStatistics)
METHOD("updateCraftQueuesIfNeeded", &GameControllerBase::updateCraftQueuesIfNeeded)
METHOD("sawPromotionAd", &GameControllerBase::sawPromotionAd)
METHOD("needsPromotionAd", &GameControllerBase::needsPromotionAd)
METHOD("sendMemStatsToServer", &GameControllerBase::sendMemStatsToServer)
METHOD("didReceiveNeighborInfo:", &GameControllerBase::didReceiveNeighborInfo)
METHOD("receiveSaveFarmStateResponse:", &GameControllerBase::receiveSaveFarmStateResponse)
METHOD("receiveForeignBoardResponse:", &GameControllerBase::receiveForeignBoardResponse)
METHOD("receiveSwitchBoardResponse:", &GameControllerBase::receiveSwitchBoardResponse)
METHOD("expansionUpdated", &GameControllerBase::expansionUpdated)
METHOD("setSelectedCell:", &GameControllerBase::setSelectedCell)
METHOD("tryingToReconnect", &GameControllerBase::tryingToReconnect)
END_METHODS

namespace {
constexpr float kInitialZoomMinRatio = 0.255f;
constexpr float kCameraMinBoundsModifier = 3.0f;
constexpr int32_t kFlatCameraView = 1;
constexpr int32_t kExperienceRewardType = 2;
constexpr int32_t kEnergyRefillRewardType = 12;
constexpr double kMebibytesPerByte = 1.0 / (1024.0 * 1024.0);

GameControllerServices& services() { return GameControllerServices::instance(); }
GameContextBase& context() { return GameContextBase::instance(); }
double applicationTime() { return AppDelegateBase::absoluteTimeGetCurrent(); }
Value constant(std::string_view name) { return context().appConstantForKey(name); }
Ref<Object> tutorialHelper() { return ClassFactory::instance().objectWithName("TutorialHelper"); }
bool isUserInTutorial() { return performSelector(tutorialHelper().get(), "isUserInTutorial").boolValue(); }

std::function<void(uint32_t)>& randomSeeder() {
    static std::function<void(uint32_t)> seeder = [](uint32_t seed) { ::srandom(seed); };
    return seeder;
}

// Avatars live above this layer and are asked by name: an operation of that name, or else
// the field.
Value ask(Object* target, std::string_view name) {
    if (!target) return Value();
    return respondsToSelector(target, name) ? performSelector(target, name) : valueForKey(*target, name);
}

void setProperty(Object* target, std::string_view name, const Value& value) {
    if (!target) return;
    std::string setter = "set" + std::string(name) + ":";
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    if (respondsToSelector(target, setter)) performSelector(target, setter, {value});
    else setValueForKey(*target, value, name);
}

// Each cell of the board on screen, by index: a refresh may add or remove cells.
template <class Fn>
void forEachCurrentBoardCell(Fn&& fn) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    const BoardBase::CellList& cells = board->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        Ref<CellBase> cell = cells[i];
        if (cell) fn(*cell);
    }
}

// "updatedKeys" arrives as a set or a list of key texts.
bool keysContain(const Value& keys, std::string_view key) {
    if (Ref<Set> set = keys.as<Set>()) return set->containsObject(Value(String(key)));
    if (Ref<Array> list = keys.as<Array>()) return list->containsObject(Value(String(key)));
    return false;
}
}  // namespace

// ---------------------------------------------------------------- creation

GameControllerBase::GameControllerBase() = default;

GameControllerBase::~GameControllerBase() = default;

GameControllerBase& GameControllerBase::instance() {
    GameControllerBase& controller = SingletonSlot<GameControllerBase>::instance();
    if (!controller.initialized_) controller.init();
    return controller;
}

void GameControllerBase::resetInstance() {
    // Withdrawn first: the timers the controller drops as it goes would reach the hooks.
    GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr);
    DriveModel::setCanRenderItemsHook(nullptr);
    SingletonSlot<GameControllerBase>::reset();
}

void GameControllerBase::setRandomSeeder(std::function<void(uint32_t)> seeder) {
    randomSeeder() = seeder ? std::move(seeder) : [](uint32_t seed) { ::srandom(seed); };
}

void GameControllerBase::init() {
    if (initialized_) return;
    initialized_ = true;
    // Self-refreshing drive stars and casual billboard animations run on the game loop,
    // each with a timer of its own.
    GameLoopTimerSelector::setGameLoopHooks(
        [](const Ref<GameLoopTimerSelector>& timer) { instance().addGameLoopWithTimedSelector(timer, true); },
        [](const Ref<GameLoopTimerSelector>& timer) { instance().removeGameLoopTimedSelector(timer); });
    // Models get their drive stars once the items are known, on the main thread only.
    DriveModel::setCanRenderItemsHook([] {
        const GameControllerBase* controller = SingletonSlot<GameControllerBase>::existing();
        return controller && controller->canRenderItems();
    });
    // A scripted player fixes the game's draws; a player's game seeds them from the time.
    randomSeeder()(gameRandomnessFixed() ? gameRandomUInt32() : static_cast<uint32_t>(static_cast<int64_t>(Clock::current()->serverNow())));
    setCurrentZoomMinRatio(kInitialZoomMinRatio);
    currentZoomMaxModifier_ = 1.0f;
    knownAvatars_ = Array::mutableArray();
    GameControllerServices& scene = services();
    scene.setInstanceSceneToSharedScene();
    resizeToServerRect(BoardManagerBase::instance().allowedBoundingBox(), false);
    scene.setZoomMinByRatio(currentZoomMinRatio_);
    scene.setZoomMaxModifier(currentZoomMaxModifier_);
    scene.setCameraMinBoundsModifier(kCameraMinBoundsModifier);
    if (ConfigManager::instance().C_CAMERA_VIEW() == kFlatCameraView) scene.setCameraType(kFlatCameraView);
    setupGameLoopTimer();
    clearVars();
    lastPromotionClickTime_ = 0;
    scene.createFacebookDelegates();
    messageCenterShownBefore_ = false;
    numOfConnectionErrors_ = 0;
    registerForNotifications();
    if (ConfigManager::instance().C_DISABLE_AUTO_START_PENDING_DOWNLOADS_AT_STARTUP())
        DownloadManager::instance().setDoNotStartPendingDownloads(true);
    observers_.push_back(NotificationCenter::defaultCenter().observe(
        "gameContextUpdatedNotification", nullptr, [this](const Notification& n) { onGameContextUpdatedNotification(n); }));
}

// ---------------------------------------------------------------- the frame

void GameControllerBase::drawView(const Ref<Object>&, double timePassed) {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    if (!delegate || !delegate->hasLoadedBefore()) return;
    updateGameState(timePassed);
    render(timePassed);
}

void GameControllerBase::updateGameState(double timePassed) {
    GameControllerServices& game = services();
    const double frameTime = applicationTime();
    game.setTimeForThisFrame(frameTime);
    GameInputHandler::instance().processInputQueue();
    if (game.removeCollectedRewards()) performSelector(tutorialHelper().get(), "interactiveRewardsCollected");
    if (!game.skipRendering()) {
        ++drawFrames_;
        ++totalDrawFrames_;
    }
    game.musicHandleFrame(timePassed);
    if (shouldUpdateGameLoopTimers()) timedSelectors_.fireAtTime(frameTime);
    game.refreshSelfRefreshingDriveStars();
    checkIfUserLeveledUp();
    checkLoginTimeout();
    checkAdRefresh();
    game.refreshActionQueueView();
    showMessageCenterOnceAfterLogin();
    game.updateMotionBillboards();
    game.updateFrameAnimationBillboards();
    game.updateEntityEngine();
    game.updateActionRunLoop();
    game.soundUpdateWithTimeElapsed(timePassed);
    renderLoopSelectorManager_->fireSelectors();
}

void GameControllerBase::checkLoginTimeout() {
    const int64_t loginTimeout = constant("loginTimeout").longLongValue();
    if (loginTimeout == 0) return;
    const double idle = std::trunc(applicationTime() - activeTime_);
    if (idle > static_cast<double>(constant("activeTimeout").longLongValue()) &&
        context().secondsSinceLastLogin() > static_cast<double>(loginTimeout) && performTimedOutLogin())
        messageCenterShownBefore_ = false;
}

void GameControllerBase::checkAdRefresh() {
    const int64_t refreshSeconds = constant("adRefreshSeconds").longLongValue();
    if (refreshSeconds == 0 || !(context().secondsSinceLastGetAds() > static_cast<double>(refreshSeconds))) return;
    if (!services().inModeThatSupportsNotices("GameViewController")) return;
    context().updateAdsTime();
    performTimedOutAdRequest();
}

void GameControllerBase::performTimedOutAdRequest() { TavrelApi::instance().getAdsWithDelegate(nullptr); }

void GameControllerBase::showMessageCenterOnceAfterLogin() {
    GameControllerServices& screens = services();
    if (messageCenterShownBefore_ || !screens.rootControllerHasLoaded() || screens.isProcessing()) return;
    messageCenterShownBefore_ = true;
    if (!constant("showMessageCenterAtLogin").boolValue()) return;
    Ref<Object> messageCenter = CallCenter::getInstanceOfViewController("MessageCenterViewController");
    performSelector(messageCenter.get(), "refresh");
    if (!performSelector(messageCenter.get(), "hasNewMessages").boolValue()) return;
    performSelector(messageCenter.get(), "setSource:", {Value("LoginInbox")});
    screens.jumpToPageNamed("MessageCenterViewController");
}

void GameControllerBase::render(double timePassed) {
    GameControllerServices& scene = services();
    scene.clearRenderList();
    // Every frame, so a scene made after a change of the limits still gets them.
    scene.setZoomMinByRatio(currentZoomMinRatio_);
    scene.setZoomMaxModifier(currentZoomMaxModifier_);
    scene.setupNextFrame(timePassed);
    scene.drawFrame(timePassed);
    scene.swapBuffers();
}

void GameControllerBase::clearVars() {
    lastFPSCalculationTime_ = applicationTime();
    lastCalculatedFPS_ = 0;
}

void GameControllerBase::updateFramePerSec() {
    const double now = applicationTime();
    const double interval = now - lastFPSCalculationTime_;
    // A measurement at the same instant as the last one has no rate (nor an integer one).
    lastCalculatedFPS_ = interval > 0 ? static_cast<float>(static_cast<double>(drawFrames_) / interval) : 0.0f;
    fpsTracker().addSample(lastCalculatedFPS_);
    GameControllerServices& scene = services();
    scene.recordFrameRateSample(static_cast<int32_t>(lastCalculatedFPS_));
    if (ConfigManager::instance().C_SHOW_FPS()) scene.updateFPS(lastCalculatedFPS_);
    scene.updateGlobalParticleThrottle(lastCalculatedFPS_);
    lastFPSCalculationTime_ = now;
    drawFrames_ = 0;
}

PerformanceTracker& GameControllerBase::fpsTracker() {
    if (!fpsTracker_) fpsTracker_ = make<PerformanceTracker>();
    return *fpsTracker_;
}

void GameControllerBase::setCurrentZoomMinRatio(float ratio) {
    currentZoomMinRatio_ = ratio;
    services().setZoomMinByRatio(ratio);
}

void GameControllerBase::resetCurrentZoomMinRatio() { setCurrentZoomMinRatio(constant("zoomMinRatio").floatValue()); }

void GameControllerBase::resetCurrentZoomMaxModifier() { currentZoomMaxModifier_ = constant("zoomMaxModifier").floatValue(); }

// ---------------------------------------------------------------- game-loop timers

void GameControllerBase::addGameLoopWithTimedSelector(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance) {
    if (!timer) return;
    const String key = uniqueInstance ? format("%@%lu", timer->selector(), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(timer.get())))
                                      : timer->selector();
    Ref<GameLoopTimerSelector> earlier = timedSelectors_.set(key, timer);
    if (earlier && earlier != timer) earlier->setIsValid(false);
}

void GameControllerBase::removeGameLoopTimedSelector(const Ref<GameLoopTimerSelector>& timer) {
    if (timer) timer->setIsValid(false);
}

void GameControllerBase::removeGameLoopTimedSelectorWithTarget(const Ref<Object>&, const String& selector) {
    if (GameLoopTimerSelector* timer = timedSelectors_.find(selector)) timer->setIsValid(false);
}

Ref<GameLoopTimerSelector> GameControllerBase::validTimerNamed(const String& selector) const {
    GameLoopTimerSelector* timer = timedSelectors_.find(selector);
    return timer && timer->isValid() ? Ref<GameLoopTimerSelector>(timer) : Ref<GameLoopTimerSelector>();
}

bool GameControllerBase::isInGameLoopTimedSelector(const String& selector) const { return static_cast<bool>(validTimerNamed(selector)); }

void GameControllerBase::fireGameLoopTimedSelector(const String& selector) {
    Ref<GameLoopTimerSelector> timer = validTimerNamed(selector);
    if (!timer) return;
    timer->fireSelector();
    if (timer->isValid() && timer->isRepeating()) timer->repeatSelectorAtTime(applicationTime());
    else timer->setIsValid(false);
}

void GameControllerBase::resetGameLoopTimedSelector(const String& selector) {
    if (Ref<GameLoopTimerSelector> timer = validTimerNamed(selector)) timer->repeatSelectorAtTime(applicationTime());
}

void GameControllerBase::addStandardTimer(Object* target, const char* selector, double delay, double interval) {
    // A screen the game does not have (or that lacks the operation) gets no timer.
    if (!respondsToSelector(target, selector)) return;
    addGameLoopWithTimedSelector(GameLoopTimerSelector::timerSelectorWithTarget(target, selector, delay, nullptr, interval));
}

void GameControllerBase::setupGameLoopTimer() {
    const Ref<Object> gameScreen = CallCenter::getInstanceOfViewController("GameViewController");
    const Ref<Object> rootScreen = CallCenter::getInstanceOfViewController("MasterViewController");
    if (ConfigManager::instance().C_OPENGL_GC()) addStandardTimer(this, "removeUnusedTextures", 0, 10);
    addStandardTimer(this, "handleActionQueue", 0, 0.2);
    addStandardTimer(this, "checkForUpdatedFrame", 0, 0.95);
    addStandardTimer(gameScreen.get(), "updateDetailsView", 0, 0.25);
    addStandardTimer(gameScreen.get(), "refreshHeader", 0, 0.2);
    addStandardTimer(rootScreen.get(), "saveFarmStateToServer", 0, 1);
    addStandardTimer(this, "updateFramePerSec", 0, 1);
    addStandardTimer(this, "addAvatarToWorld", 1, 1);
    addStandardTimer(rootScreen.get(), "processMandatoryNotices", 0, 1);
    addStandardTimer(this, "updateMemoryStatistics", 0, 1);
    addStandardTimer(this, "updateCraftQueuesIfNeeded", 0, 0.25);
}

void GameControllerBase::startTutorial() { addStandardTimer(tutorialHelper().get(), "tick", 0, 1); }

void GameControllerBase::endTutorial() {
    removeGameLoopTimedSelectorWithTarget(tutorialHelper(), "tick");
    AuthenticationManager::instance().autoDetectPlatforms();
}

void GameControllerBase::removeUnusedTextures() { services().unloadUnusedTextures(); }

void GameControllerBase::handleActionQueue() { services().actionQueueHandleFrame(); }

void GameControllerBase::flushPendingStateChanges() { ActionQueueBase::instance().instantlyCompleteQueue(); }

void GameControllerBase::checkForUpdatedFrame() {
    forEachCurrentBoardCell([](CellBase& cell) {
        if (cell.updatesModel()) cell.refreshModel();
        if (cell.updatesFrame()) cell.refreshView();
    });
}

void GameControllerBase::updateCraftQueuesIfNeeded() {
    if (!updateCraftQueueNeeded_) return;
    updateCraftQueues();
    updateCraftQueueNeeded_ = false;
}

bool GameControllerBase::updateCraftQueues() {
    bool changed = false;
    forEachCurrentBoardCell([&changed](CellBase& cell) {
        if (!cell.isItemQueueableCraftShop() || !cell.modelRefreshNeeded()) return;
        if (cell.updateCraftQueue()) changed = true;
        cell.setModelRefreshNeeded(false);
    });
    return changed;
}

// ---------------------------------------------------------------- level-up

bool GameControllerBase::checkIfUserLeveledUp() {
    Ref<UserInfoBase> player = context().userInfo();
    const int64_t playerLevel = player ? player->level() : 0;
    if (playerLevel > level_ && playerLevel >= minLevelToShowLevelUpMessage() && level_ != 0 &&
        !AuthenticationManager::instance().isLoggingIn()) {
        GameControllerServices& game = services();
        game.instantlyCollectAllRewards(kExperienceRewardType);
        setLevel(playerLevel);
        if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
        updateFarmSize();
        if (Ref<Dictionary> surfacing = constant("flexiblePNSurfacingTimes").as<Dictionary>()) {
            if (surfacing->boolForKey("levelUp")) checkPushNotificationSettings();
        } else {
            game.requestPushNotification();
        }
        game.showLevelUpMessage(level_);
        if (playerLevel >= constant("minimumGameCenterLevel").longLongValue()) game.authenticateGameCenter();
        return true;
    }
    setLevel(playerLevel);
    return false;
}

void GameControllerBase::setLevel(int64_t level) {
    if (level == level_) return;
    level_ = level;
    services().setCrashReporterLevel(level);
}

// ---------------------------------------------------------------- push-notification permission

void GameControllerBase::checkPushNotificationSettings(bool force) {
    if (ConfigManager::instance().C_AUTOMATION_TESTING_ENABLED() || isUserInTutorial() || !isGameNotificationEnabled()) return;
    Ref<UserInfoBase> player = context().userInfo();
    Ref<Dictionary> saved = player ? Ref<Dictionary>(player->savedState()) : Ref<Dictionary>();
    if (!force) {
        Ref<Dictionary> surfacing = constant("flexiblePNSurfacingTimes").as<Dictionary>();
        const int64_t coolDown = surfacing ? surfacing->intForKey("coolDown") : 0;
        const int64_t lastShown = saved ? saved->intForKey("lastPNDialogPopupTime") : 0;
        if (static_cast<int64_t>(context().now()) - lastShown < coolDown) return;
    }
    GameControllerServices& screens = services();
    if (saved && saved->boolForKey("hasRequestedPushNotification")) screens.setHasRequestedPushNotification(true);
    int64_t types = 0;
    if (!screens.allowedNotificationTypes(types)) return;
    handlePushNotificationSetting(types != 0);
}

void GameControllerBase::handlePushNotificationSetting(bool enabled) {
    GameControllerServices& screens = services();
    if (enabled) {
        screens.questManagerEnabledPushNotification();
        return;
    }
    if (screens.hasRequestedPushNotification()) return;
    if (Ref<UserInfoBase> player = context().userInfo())
        player->savedState()->setObject(Value(context().now()), "lastPNDialogPopupTime");
    Ref<Dictionary> texts = context().serverLocalizedStrings();
    auto text = [&](const char* key) { return texts ? texts->stringForKey(key) : String(); };
    screens.showAlert("", text("pushNotificationMessage"), text("PNDialogNo"), {text("PNDialogYes")}, kPushNotificationAlertTag);
}

void GameControllerBase::alertViewDidDismiss(int64_t tag, const String& pressedButtonTitle) {
    if (tag != kPushNotificationAlertTag) return;
    Ref<Dictionary> texts = context().serverLocalizedStrings();
    const bool yes = texts && pressedButtonTitle == texts->stringForKey("PNDialogYes");
    if (yes) services().requestPushNotification();
    trackKey("PushNotificationDialog", yes ? "Clicked_YES" : "Clicked_NO");
}

// ---------------------------------------------------------------- notifications and crash reports

void GameControllerBase::registerForNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto observe = [&](const char* name, void (GameControllerBase::*handler)(const Notification&)) {
        observers_.push_back(center.observe(name, nullptr, [this, handler](const Notification& n) { (this->*handler)(n); }));
    };
    observe("CRASHED_IN_LAST_SESSION_NOTIFICATION", &GameControllerBase::onCrashedInLastSessionNotification);
    observe(Application::kWillEnterForegroundNotification, &GameControllerBase::onUIApplicationWillEnterForegroundNotification);
    observe(Application::kDidEnterBackgroundNotification, &GameControllerBase::onUIApplicationDidEnterBackgroundNotification);
    observe(Application::kDidFinishLaunchingNotification, &GameControllerBase::onUIApplicationDidFinishLaunchingNotification);
}

void GameControllerBase::onCrashedInLastSessionNotification(const Notification& notification) {
    const Ref<Dictionary>& info = notification.userInfo();
    trackKey("crash", info ? info->stringForKey("type") : String());
}

void GameControllerBase::onUIApplicationDidFinishLaunchingNotification(const Notification&) {
    services().startCrashReporter(ConfigManager::instance().C_ENV_PROD());
}

void GameControllerBase::onGameContextUpdatedNotification(const Notification& notification) {
    const Ref<Dictionary>& info = notification.userInfo();
    const Value keys = info ? info->objectForKey("updatedKeys") : Value();
    refreshCrashReportContext(keysContain(keys, "userInfo"), keysContain(keys, "crashDebugData"));
}

void GameControllerBase::refreshCrashReportContext(bool player, bool serverDebugData) {
    GameControllerServices& reporter = services();
    if (player) {
        if (Ref<UserInfoBase> record = context().userInfo()) {
            reporter.setCrashReporterUserId(record->id());
            reporter.setCrashReporterLevel(record->level());
        }
        reporter.setCrashReporterLocale(Device::localeIdentifier());
        reporter.setCrashReporterDeviceOrientation(ScreenMetrics::currentOrientation());
    }
    if (serverDebugData) reporter.setCrashReporterServerDebugData(context().crashDebugData());
}

// ---------------------------------------------------------------- tracking and statistics

void GameControllerBase::trackKey(const String& key, const String& value) {
    Ref<TrackerChangeEvent> event = make<TrackerChangeEvent>();
    event->time = context().now();
    event->key = key;
    event->value = value;
    context().addChangeEvent(*event);
}

void GameControllerBase::trackKey(const String& key, int64_t value) { trackKey(key, format("%lld", static_cast<long long>(value))); }

void GameControllerBase::updateMemoryStatistics() {
    if (!memoryStatistics_) memoryStatistics_ = make<PerformanceTracker>();
    Ref<MemInfo> memory = Device::memoryStats();
    const int64_t used = memory ? memory->usedMemory() : 0;
    memoryStatistics_->addSample(static_cast<float>(static_cast<double>(used) * kMebibytesPerByte));
}

void GameControllerBase::sendMemStatsToServer() {
    const PerformanceTracker* stats = memoryStatistics_.get();
    auto figure = [&](float (PerformanceTracker::*read)() const) { return stats ? static_cast<double>((stats->*read)()) : 0.0; };
    trackKey("memStats", format("%3.2f|%3.2f|%3.2f|%3.2f", figure(&PerformanceTracker::average), figure(&PerformanceTracker::highest),
                                figure(&PerformanceTracker::lowest), figure(&PerformanceTracker::standardDeviation)));
    memoryStatistics_ = nullptr;
}

void GameControllerBase::setMemoryStatistics(const Ref<PerformanceTracker>& tracker) { memoryStatistics_ = tracker; }

void GameControllerBase::updatePolyCount() { services().updatePolyCount(); }

// ---------------------------------------------------------------- promotions and avatars

bool GameControllerBase::needsPromotionAd() {
    return applicationTime() - lastPromotionClickTime_ > static_cast<double>(constant("crossPromoteInterval").longLongValue());
}

void GameControllerBase::sawPromotionAd() { lastPromotionClickTime_ = applicationTime(); }

void GameControllerBase::resetAvatars() {
    if (knownAvatars_->isEmpty() && !promoterAvatar_) return;
    for (const Value& avatar : *knownAvatars_) performSelector(const_cast<Object*>(avatar.object()), "reset");
    hostAvatarAdded_ = false;
    performSelector(promoterAvatar_.get(), "goAway");
    promoterAvatar_ = nullptr;
}

void GameControllerBase::applicationGoingAway() { instance().resetAvatars(); }

void GameControllerBase::refreshAllAvatars() {
    for (const Value& avatar : *knownAvatars_) performSelector(const_cast<Object*>(avatar.object()), "refreshView");
    performSelector(promoterAvatar_.get(), "refreshView");
}

void GameControllerBase::addAvatarToWorld() {
    if (!performSelector(tutorialHelper().get(), "avatarsAllowed").boolValue()) return;
    Ref<Dictionary> ads = context().ads();
    Ref<Dictionary> avatar = ads ? ads->dictionaryForKey("avatar") : Ref<Dictionary>();
    Ref<Array> list = avatar ? avatar->arrayForKey("ads") : Ref<Array>();
    // An avatar that has left through its closed door is gone.
    if (promoterAvatar_ && ask(promoterAvatar_.get(), "state").intValue() == 9 && !ask(promoterAvatar_.get(), "doorIsOpen").boolValue())
        promoterAvatar_ = nullptr;
    if (!promotionAvatarsCanSpawn(list)) return;
    const Value ad = list->objectAtIndex(0);
    if (!ask(const_cast<Object*>(ad.object()), "isReady").boolValue()) return;
    Ref<Object> promoter = services().makePromoterAvatar(ad);
    if (!promoter) return;
    promoterAvatar_ = promoter;
    setProperty(promoter.get(), "associatedBoard", Value(context().currentBoard()));
    setProperty(promoter.get(), "state", Value(0));
    performSelector(promoter.get(), "enter");
}

bool GameControllerBase::promotionAvatarsCanSpawnOnThisBoard() { return context().isCurrentBoardHome(); }

bool GameControllerBase::promotionAvatarsCanSpawn(const Ref<Array>& ads) {
    if (promoterAvatar_ || !ads || ads->isEmpty() || !promotionAvatarsCanSpawnOnThisBoard() || !avatarsCanSpawn()) return false;
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && board->pathFinder() && needsPromotionAd();
}

void GameControllerBase::setupAvatarImage(const Ref<Object>& imageView, const String& avatarBackupName, const String& fbuid,
                                          bool useCached) {
    performSelector(imageView.get(), "setImageByFbuid:avatarBackupName:useCached:", {Value(fbuid), Value(avatarBackupName), Value(useCached)});
}

// ---------------------------------------------------------------- other services

bool GameControllerBase::applyPowerUpWithItem(const ItemBase& item, int32_t count) {
    if (item.rewardType() != kEnergyRefillRewardType || item.rewardValue() != 1) return false;
    Ref<UserInfoBase> player = context().userInfo();
    if (!player || player->energy() == player->maxEnergy()) return false;
    const int64_t amount = item.rewardValue2() != 0 ? static_cast<int64_t>(item.rewardValue2()) * count : player->maxEnergy();
    player->addToEnergy(amount);
    return true;
}

String GameControllerBase::offlineCacheSalt() { return OfflineCacheManager::offlineCacheSalt(); }

void GameControllerBase::cancelLocalNotifications() { services().cancelAllLocalNotifications(); }

void GameControllerBase::initiateMusic() { services().initiateMusic(); }

Ref<Array> GameControllerBase::texturesToPreload() {
    Ref<Array> textures = Array::mutableArray();
    for (const char* name : {"itemLoading.q7i", "itemReady.q7i", "itemWatered3.q7i", "itemWatered2.q7i", "grassloop.q7i",
                             "groundloop.q7i", "coins_small.q7i", "exp_small.q7i"})
        textures->addObject(Value(name));
    if (Ref<Array> confirmMarks = services().listOfConfirmTextures())
        for (const Value& name : *confirmMarks) textures->addObject(name);
    return textures;
}

void GameControllerBase::handleNewProductIds(const Ref<Array>& productIds) { StoreManager::instance().requestProductInfo(productIds); }

// ---------------------------------------------------------------- life cycle and connection errors

void GameControllerBase::updateActiveTime() { activeTime_ = static_cast<int32_t>(applicationTime()); }

bool GameControllerBase::shouldShowConnectionErrorOnApplyChanges() {
    ++numOfConnectionErrors_;
    if (!ConfigManager::instance().C_SHOW_CONNECTION_ERROR_WHEN_OFFLINE()) return false;
    int32_t attempts = constant("maxConnectionAttempt").intValue();
    if (attempts < 2) attempts = 1;
    return numOfConnectionErrors_ >= attempts;
}

void registerGameControllerClasses() {
    registerClass<GameControllerBase>();
    registerClass<GameControllerServices>();
    registerClass<InputWrapper>();
    registerClass<GameInputHandler>();
    registerClass<RawInputHandler>();
}

// ---------------------------------------------------------------- the tutorial's context menu

void GameControllerBase::setAllowedTutorialContextMenuItems(const Ref<Array>& keys) {
    if (keys == allowedTutorialContextMenuItems_) return;
    allowedTutorialContextMenuItems_ = keys;
    disableContextMenuItems();
}

void GameControllerBase::disableContextMenuItems() {
    if (!isUserInTutorial()) return;
    GameControllerServices& menu = services();
    menu.disableAllContextMenuItems();
    if (!allowedTutorialContextMenuItems_) return;
    for (const Value& key : *allowedTutorialContextMenuItems_) {
        menu.enableContextMenuItem(key.string());
        menu.setContextMenuItemAttribute(key.string(), "bounceArrow", "visible");
    }
}
