// The game controller's log-in, game-data and board-switch steps.

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/Api/ApiCallTable.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"

namespace {
constexpr double kServerUnitsPerGridUnit = 120.0;
constexpr int32_t kMipMapNearestTextureFilter = 1;
// Assets idle for more than a second go with the old board.
constexpr int kBoardSwitchGarbageCollectLevel = 2;
constexpr int32_t kVisitedBoardType = 1;
constexpr int32_t kGameScreenDefaultMode = 0;
constexpr int64_t kFramesBeforeTimedOutLogin = 299;

GameControllerServices& gameServices() { return GameControllerServices::instance(); }
GameContextBase& gameContext() { return GameContextBase::instance(); }
Value serverConstant(std::string_view name) { return gameContext().appConstantForKey(name); }
Value askTutorial(std::string_view selector) {
    return performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), selector);
}
bool succeeded(const Ref<Dictionary>& answer) { return answer && answer->boolForKey("success"); }

// The first log-in answer of the process takes the zoom limits and texture filtering.
bool& firstLoginProcessed() {
    static bool processed = false;
    return processed;
}

template <class Definition>
void rebuild(DefinitionMap& map, const Ref<Dictionary>& definitions) {
    map.refill([&](DefinitionMap::Entries& entries) {
        if (!definitions) return;
        for (const auto& entry : *definitions)
            if (Definition* definition = entry.value.ptr<Definition>()) entries[definition->id()] = Ref<Object>(definition);
    });
}
}  // namespace

// ---------------------------------------------------------------- log-in

void GameControllerBase::resetFirstLoginProcessed() { firstLoginProcessed() = false; }

void GameControllerBase::processLoginResponse(const Ref<Dictionary>&) {
    setupItemMap();
    setupCraftMap();
    GameControllerServices& game = gameServices();
    game.resetConfirmModel();
    updateFarmSize();
    game.restartQuests();
    if (!firstLoginProcessed()) {
        resetCurrentZoomMinRatio();
        resetCurrentZoomMaxModifier();
        if (serverConstant("openglMipMapping").boolValue()) game.setDefaultTextureFilter(kMipMapNearestTextureFilter);
        firstLoginProcessed() = true;
    }
    game.openFacebookSession(false);
    if (ConfigManager::instance().C_USE_FACEBOOK_GRAPH_API())
        TavrelApi::instance().groupDataWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveNeighborInfo:"));
    setupPostLoginGameLoopTimer();
}

bool GameControllerBase::performTimedOutLogin() {
    GameControllerServices& game = gameServices();
    if (!game.isNetworkAlive() || TavrelApi::instance().isBusy() || gameContext().isCurrentBoardForeign() ||
        !game.isGameScreenCurrentPage() || askTutorial("isUserInTutorial").boolValue() || totalDrawFrames() <= kFramesBeforeTimedOutLogin)
        return false;
    game.setProcessing(true);
    flushPendingStateChanges();
    gameContext().updateLoginTime();
    Mutable<Array> pending = gameContext().changeEvents();
    if (pending && pending->count() > 0)
        TavrelApi::instance().applyChangesWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSaveFarmStateResponse:"));
    else
        game.rootControllerLogin();
    return true;
}

void GameControllerBase::receiveSaveFarmStateResponse(const Ref<Dictionary>& answer) {
    GameControllerServices& game = gameServices();
    if (TavrelApiBase::callSucceeded(answer.get()) && succeeded(answer)) {
        game.rootControllerLogin();  // the processing indicator stays until the log-in ends
        return;
    }
    game.rootControllerReceiveSaveFarmStateResponse(answer);
    game.setProcessing(false);
}

// ---------------------------------------------------------------- game data

void GameControllerBase::setupItemMap() {
    rebuild<ItemBase>(itemMap_, gameContext().items());
    itemsReady_ = true;
}

void GameControllerBase::setupCraftMap() { rebuild<CraftBase>(craftMap_, gameContext().crafts()); }

bool GameControllerBase::canRenderItems() const { return RunLoop::isMainThread() && itemsReady_; }

void GameControllerBase::setToDefaultState() {
    setupItemMap();
    setupCraftMap();
    gameServices().resetQueueProgressBar();
    gameServices().resetConfirmModel();
}

void GameControllerBase::registerPostGameDataUpdateDelegate(const String& key, const Ref<Object>& listener) {
    if (!listener) return;
    auto list = std::find_if(postGameDataUpdateDelegates_.begin(), postGameDataUpdateDelegates_.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (list == postGameDataUpdateDelegates_.end()) {
        postGameDataUpdateDelegates_.push_back({key, {listener}});
        return;
    }
    if (std::find(list->second.begin(), list->second.end(), listener) == list->second.end()) list->second.push_back(listener);
}

void GameControllerBase::unregisterPostGameDataUpdateDelegate(const String& key, const Ref<Object>& listener) {
    for (auto& [listKey, listeners] : postGameDataUpdateDelegates_)
        if (listKey == key) std::erase(listeners, listener);
}

void GameControllerBase::preUpdateGameData(const Ref<Dictionary>& gameData) {
    if (!gameData) return;
    GameControllerServices& game = gameServices();
    if (gameData->containsKey("userInfo")) game.cancelAllInteractiveRewards();
    if (gameData->containsKey("board")) {
        setSelectedCell(Ref<CellBase>());
        game.removeConfirmSuggestion();
    }
}

void GameControllerBase::postUpdateGameData(const Ref<Dictionary>& gameData) {
    if (!gameData) return;
    GameControllerServices& game = gameServices();
    GameContextBase& game_context = gameContext();
    updateCustomSplashScreen();
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    const double expiry = serverConstant("customSplashExpiryTime").doubleValue();
    Ref<UserInfoBase> player = game_context.userInfo();
    if (expiry != 0)
        defaults->setObject(Value(static_cast<long long>(std::trunc(expiry + (player ? player->timeSkew() : 0.0)))), "customSplashExpiryTime");
    else
        defaults->removeObjectForKey("customSplashExpiryTime");
    // The store manager is made once the game data first carries the catalogue.
    if (gameData->containsKey("storeProductInfos")) StoreManager::instance().refreshWithNewGameData(gameData);
    if (Ref<Dictionary> installed = game_context.installedBinaryList()) game.questsDidReceiveInstalledBinaryList(installed);
    if (player) player->setExperience(player->experience());

    // Listeners: "userInfo" first, then the other keys in the order they were registered.
    // Copies, so a listener may unregister itself while it is told.
    const bool hasUserInfo = gameData->containsKey("userInfo");
    auto tell = [](std::vector<Ref<Object>> listeners, const String& key) {
        for (const Ref<Object>& listener : listeners) performSelector(listener.get(), "gameDataDidUpdate:", {Value(key)});
    };
    const auto snapshot = postGameDataUpdateDelegates_;
    if (hasUserInfo)
        for (const auto& [key, listeners] : snapshot)
            if (key == "userInfo") tell(listeners, key);
    for (const auto& [key, listeners] : snapshot)
        if (key != "userInfo" && gameData->containsKey(key)) tell(listeners, key);

    refreshCrashReportContext(hasUserInfo, gameData->containsKey("crashDebugData"));
    game.questsSetStartedInCurrentGameDataUpdate(false);
    // The context sets up its particle schemes once they exist.
    performSelector(&game_context, "setUpParticleSystem");

    Ref<BoardBase> current = BoardBase::currentBoard();
    Mutable<Dictionary> items = game_context.items();
    if (current != displayedBoard_ && items && items->count() > 0) switchToNewBoard(current, game.rootControllerHasLoaded());
}

void GameControllerBase::updateCustomSplashScreen() {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    GameControllerServices& game = gameServices();
    if (ViewUtil::isTablet()) {
        const String landscape = serverConstant("customSplashScreenHDLandscape").string();
        if (landscape.isEmpty()) {
            defaults->removeObjectForKey("customSplashScreenHDLandscape");
            defaults->removeObjectForKey("customSplashScreenHDPortrait");
        } else {
            game.downloadImageToCache(landscape, "customSplashScreenHDLandscape");
            game.downloadImageToCache(serverConstant("customSplashScreenHDPortrait").string(), "customSplashScreenHDPortrait");
        }
        return;
    }
    const String splash = serverConstant("customSplashScreen").string();
    if (splash.isEmpty()) defaults->removeObjectForKey("customSplashScreen");
    else game.downloadImageToCache(splash, "customSplashScreen");
}

// ---------------------------------------------------------------- boards

void GameControllerBase::switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera) {
    GameControllerServices& game = gameServices();
    game.unloadAllTextures();
    CoreRenderApi::garbageCollect(kBoardSwitchGarbageCollectLevel);
    totalDrawFrames_ = 0;
    game.instantlyCollectAllInteractiveRewards();
    game.instantlyHideInfoMessage();
    resetAvatars();
    if (displayedBoard_) removeBoardFromWorld(displayedBoard_);
    clearVars();
    setToDefaultState();
    GameInputHandler::instance().cancelTouch();
    game.detachCursor();
    setSelectedCell(Ref<CellBase>());
    game.removeConfirmSuggestion();
    game.clearItemDetailsView();
    if (board) {
        board->prepare();
        board->updateRoadCells();
    }
    displayedBoard_ = board;
    if (board) addBoardToWorld(board);
    updateFarmSizeWithSaveCamera(saveCamera);
    hasIncompleteExpansion_ = displayedBoard_ && displayedBoard_->incompleteUserExpansion();
    game.refreshHeader();
    game.immediatelyHidePromotionMenu();
    askTutorial("farmVisited");
    game.updateNoticeButton();
    game.updateNeighborGiftingButton();
    updateFarmSize();
    game.refreshPromotionBillboard();
    if (Ref<BoardBase> current = BoardBase::currentBoard()) current->initOnBoardExpansions();
    game.updateSceneZoom();
    askTutorial("resumeTutorialIfNeeded");
    performSelector(ClassFactory::instance().objectWithName("WorldEventProtocol").get(), "checkRewards");
}

void GameControllerBase::addBoardToWorld(const Ref<BoardBase>& board) {
    Mutable<Dictionary> items = gameContext().items();
    if (!board || !items || items->count() == 0) return;
    preloadBoard(*board);
    for (const Ref<CellBase>& cell : board->cells()) cell->refreshView();
    board->refreshView();
    BoardManagerBase::instance().updateBoardRatingStar();
    if (BoardBase::currentBoard() != BoardBase::ownBoard()) return;
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isQueueableCraftShop()) cell->setModelRefreshNeeded(true);
    }
}

void GameControllerBase::removeBoardFromWorld(const Ref<BoardBase>& board) {
    if (board) board->clearAssociatedView();
}

void GameControllerBase::preloadBoard(const BoardBase& board) {
    GameControllerServices& game = gameServices();
    for (const Ref<CellBase>& cell : board.cells())
        if (Ref<ItemBase> item = cell->item()) game.preloadItemTextures(*item);
}

void GameControllerBase::receiveForeignBoardResponse(const Ref<Dictionary>& answer) {
    GameControllerServices& game = gameServices();
    game.setProcessing(false);
    if (!succeeded(answer)) {
        askTutorial("complete");
        return;
    }
    flushPendingStateChanges();
    if (game.isInMarketTabMode()) game.hideMarketTabMode();
    gameContext().setBoardType(kVisitedBoardType);
    switchToNewBoard(BoardBase::currentBoard());
    game.showFriendMenu();
    game.setGameScreenMode(kGameScreenDefaultMode);
    game.questsVisitProfile(gameContext().foreignProfileInfo());
    if (Ref<Dictionary> bonus = answer->dictionaryForKey("neighborVisitBonus")) applyNeighborVisitBonus(bonus);
    if (shouldShowNeighborActionMessage()) game.showInfoMessage(StringFormats::localizedString("S_WATERING_BUTTON_TAPPED"), 0, 3);
}

void GameControllerBase::receiveSwitchBoardResponse(const Ref<Dictionary>& answer) {
    GameControllerServices& game = gameServices();
    game.setProcessing(false);
    if (!succeeded(answer)) return;
    flushPendingStateChanges();
    if (game.isInMarketTabMode()) game.hideMarketTabMode();
    switchToNewBoard(BoardBase::currentBoard());
    resetCurrentZoomMaxModifier();
    game.setGameScreenMode(kGameScreenDefaultMode);
}

void GameControllerBase::applyNeighborVisitBonus(const Ref<Dictionary>& bonus) {
    if (!bonus) return;
    const int64_t cash = bonus->longLongForKey("rewardCash");
    const int64_t experience = bonus->longLongForKey("rewardExperience");
    if (Ref<UserInfoBase> player = gameContext().userInfo()) {
        player->setCash(player->cash() + cash);
        player->setExperience(player->experience() + experience);
    }
    if (cash == 0 && experience == 0 && !bonus->boolForKey("forceToShowDialog")) return;
    Ref<ModelObject> neighbour = gameContext().foreignProfileInfo();
    const String name = neighbour ? valueForKey(*neighbour, "name").string() : String();
    const String avatar = neighbour ? valueForKey(*neighbour, "avatar").string() : String();
    gameServices().showNeighborVisitBonus(name, avatar, cash, experience);
}

void GameControllerBase::updateFarmSizeWithSaveCamera(bool saveCamera) {
    BoardManagerBase& manager = BoardManagerBase::instance();
    const Rect box = manager.expansionBoundingBox();
    const Size corner = manager.innerCornerSize();
    GameControllerServices& game = gameServices();
    game.setSceneInnerCorner(Size{corner.width / kServerUnitsPerGridUnit, corner.height / kServerUnitsPerGridUnit});
    resizeToServerRect(box, saveCamera);
    game.refreshPromotionBillboard();
}

void GameControllerBase::resizeToServerRect(const Rect& box, bool saveCamera) {
    resizeToRect(makeRect(box.origin.x / kServerUnitsPerGridUnit, box.origin.y / kServerUnitsPerGridUnit,
                          box.size.width / kServerUnitsPerGridUnit, box.size.height / kServerUnitsPerGridUnit),
                 saveCamera);
}

void GameControllerBase::resizeToRect(const Rect& rect, bool saveCamera) {
    GameControllerServices& camera = gameServices();
    const Rect bounds = camera.cameraBounds();
    if (bounds == rect) return;
    Vertex position = camera.cameraPosition();
    position.x += static_cast<float>((rect.size.width - bounds.size.width) / 2);
    position.z += static_cast<float>((rect.size.height - bounds.size.height) / 2);
    camera.setCameraBounds(rect);
    if (saveCamera) return;
    camera.setCameraPosition(position);
    Vertex target = camera.cameraTarget();
    target.x = 1;
    target.z = 1;
    camera.setCameraTarget(target);
    camera.animateCameraToPosition(Vertex{1, 0, 1});
}

void GameControllerBase::expansionUpdated() {
    updateFarmSize();
    BoardManagerBase::instance().updateBoardRatingStar();
}
