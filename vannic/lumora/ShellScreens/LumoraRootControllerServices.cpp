#include "vannic/lumora/ShellScreens/LumoraRootControllerServices.h"

#include "base/PAL/AppConstantsBase.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/framework/Social/GameCenterManager.h"

DEFINE_CLASS(LumoraRootControllerServices)

void LumoraRootControllerServices::initiateMusic() { GameControllerBase::initiateMusic(); }

void LumoraRootControllerServices::syncMusicSettings() { MusicController::instance().syncMusicSettings(); }

bool LumoraRootControllerServices::shouldSaveFarmStateToServer() { return GameControllerBase::instance().shouldSaveFarmStateToServer(); }

bool LumoraRootControllerServices::shouldShowConnectionErrorDialog(const String& method) {
    return GameControllerBase::instance().shouldShowConnectionErrorDialog(method);
}

void LumoraRootControllerServices::processLoginResponse(const Ref<Dictionary>& result) {
    GameControllerBase::instance().processLoginResponse(result);
}

void LumoraRootControllerServices::preloadUIViewControllers() { GameControllerBase::instance().preloadUIViewControllers(); }

bool LumoraRootControllerServices::shouldJumpToGameViewControllerAfterReceiveLoginResult() {
    return GameControllerBase::instance().shouldJumpToGameViewControllerAfterReceiveLoginResult();
}

Ref<Data> LumoraRootControllerServices::deviceToken() { return GameControllerBase::instance().deviceToken(); }

void LumoraRootControllerServices::sendCanceledLocalNotificationChangeEvent() {
    GameControllerBase::instance().sendCanceledLocalNotificationChangeEvent();
}

void LumoraRootControllerServices::sendMemStatsToServer() { GameControllerBase::instance().sendMemStatsToServer(); }

void LumoraRootControllerServices::handleSyncError() { GameControllerBase::instance().handleSyncError(); }

void LumoraRootControllerServices::resetActionQueue() { ActionQueueBase::instance().reset(); }

void LumoraRootControllerServices::setSceneOrientation(long orientation, double duration) { DriveScene::instance().setOrientation(orientation, duration); }

namespace {
Ref<MasterViewController> rootController() {
    return cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
}
}  // namespace

void LumoraRootControllerServices::showConnectionErrorPage(const String& errorCode, const String& headerText,
                                                           const String& messageText) {
    LOG_DIAG("connection error: %@", errorCode);
    Ref<ConnectionErrorViewController> page =
        cast<ConnectionErrorViewController>(CallCenter::getInstanceOfViewController("ConnectionErrorViewController"));
    Ref<MasterViewController> root = rootController();
    if (!page || !root) return;
    page->setErrorCode(errorCode);
    page->setHeaderText(headerText);
    page->setMessageText(messageText);
    // A page already on show takes the new texts at once.
    if (root->currentViewController() == page.get()) page->willJumpIntoPage();
    else root->jumpToPageNamed("ConnectionErrorViewController", 0);
}

void LumoraRootControllerServices::showDailyBonus(const Ref<Object>& loginInfo) {
    Ref<DailyBonusView> bonus = make<DailyBonusView>();
    bonus->initWithLoginInfo(loginInfo);
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    deck->addDialog(bonus);
    DialogDeckTracker::instance().addDeck(deck);
    deck->show();
}

void LumoraRootControllerServices::updateDailyBonusCount() { QuestManagerBase::instance().updateDailyBonusCount(); }

void LumoraRootControllerServices::sendDevicePerfDataToServer() {
    if (Ref<GameViewController> screen = cast<GameViewController>(CallCenter::currentInstanceOfViewController("GameViewController")))
        screen->sendDevicePerfDataToServer();
}

void LumoraRootControllerServices::showGLViewWithGameController() {
    if (auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance())) app->showGLViewWithGameController();
}

void LumoraRootControllerServices::completeIntroSequence() {
    if (Ref<MasterViewController> root = rootController()) root->completeLoginIntroStep();
}

void LumoraRootControllerServices::cleanUpTitleScreen() {
    if (Ref<MasterViewController> root = rootController()) root->cleanUpTitleScreen();
}

void LumoraRootControllerServices::displayErrorMandatoryNotices() {
    if (Ref<MasterViewController> root = rootController()) root->displayErrorMandatoryNotices();
}

void LumoraRootControllerServices::synchronizeOfflineCache() { OfflineCacheManager::instance().synchronize(); }

void LumoraRootControllerServices::keepChangeEvents() { OfflineCacheManager::instance().keepChangeEvents(); }

void LumoraRootControllerServices::loadSystemDataCache() { OfflineCacheManager::instance().loadSystemDataCache(); }

void LumoraRootControllerServices::deleteSystemDataCache() { OfflineCacheManager::instance().deleteSystemDataCache(); }

void LumoraRootControllerServices::loadMasterManifestFromUrl(const String& url) {
    DownloadManager::instance().loadMasterManifestFromUrl(url);
}

void LumoraRootControllerServices::startPendingDownloads() { DownloadManager::instance().startPendingDownloads(); }

void LumoraRootControllerServices::setAuthenticationIsLoggingIn(bool loggingIn) {
    AuthenticationManager::instance().setIsLoggingIn(loggingIn);
}

void LumoraRootControllerServices::jumpToPageNamed(const String& name) { jumpToPageNamed(name, 0, false); }

void LumoraRootControllerServices::jumpToPageNamed(const String& name, uint32_t animation, bool grayness) {
    if (name == "GameViewController") loadGameScreen();
    if (Ref<MasterViewController> root = rootController()) root->jumpToPageNamed(name, animation, grayness);
}

void LumoraRootControllerServices::gotoMyFarm() {
    GameContextBase::instance().setBoardType(0);
    GameControllerBase::instance().switchToNewBoard(BoardBase::ownBoard());
}

// The mask names cells of the player's own board that neighbours watered; the board on show
// may be someone else's, whose cells must not take the flag.
void LumoraRootControllerServices::waterCell(const Vertex& point, int32_t itemId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return;
    Ref<CellBase> cell = itemId != 0 ? board->exactCellAtPoint(point, itemId) : board->cellAtPoint(point);
    if (!cell) return;
    cell->setFlags(cell->flags() | CellBase::kWatered);
    if (GameContextBase::instance().boardType() == 0) cell->refreshView();
}

void LumoraRootControllerServices::loadGameScreen() {
    const auto* constants = dynamic_cast<const AppConstantsBase*>(GameContextBase::instance().appConstants().get());
    if (gameScreenLoaded_ || !constants) return;
    gameScreenLoaded_ = true;
    PerformanceController& performance = PerformanceController::instance();
    performance.setFrameRateFloor(constants->performanceControllerFloor());
    performance.setFrameRateCeiling(constants->performanceControllerCeiling());
}

void LumoraRootControllerServices::loginCompleteCallback() { Q7LogCore::loginCompleteCallback(); }

void LumoraRootControllerServices::setProcessing(bool processing) { ViewUtilOverlays::setProcessing(processing); }

void LumoraRootControllerServices::setProcessingWithTimeout(double seconds) { ViewUtilOverlays::setProcessingWithTimeout(seconds); }

bool LumoraRootControllerServices::showAdDialogs() { return PromotionManager::instance().showAdDialogs(); }

void LumoraRootControllerServices::updateNoticeButton() {
    performSelector(CallCenter::currentInstanceOfViewController("GameViewController").get(), "updateNoticeButton");
}

void LumoraRootControllerServices::authenticateGameCenter() { GameCenterManager::instance().authenticate(); }

void LumoraRootControllerServices::updateAchievements() { GameCenterAchievementManager::instance().updateAchievements(); }
