#include "vannic/lumora/LumoraAppServices.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/lumora/MasterViewController.h"

DEFINE_CLASS(LumoraAppServices)

namespace {
// The game view's refresh rate.
constexpr double kFrameInterval = 1.0 / 30.0;

}  // namespace

LumoraAppServices::~LumoraAppServices() {
    if (frameTimer_) frameTimer_->invalidate();
}

void LumoraAppServices::createEarlySingletons() { AuthenticationManager::instance(); }

void LumoraAppServices::setInterfaceOrientation(long long orientation) { RawInputHandler::instance().setOrientation(orientation); }

void LumoraAppServices::installRawInputHandler() { RawInputHandler::instance(); }

Ref<Object> LumoraAppServices::createRootController() {
    Ref<MasterViewController> root = make<MasterViewController>();
    // A controller made before the root found no root screen for its timers.
    GameControllerBase& controller = GameControllerBase::instance();
    if (!controller.isInGameLoopTimedSelector("saveFarmStateToServer")) controller.setupGameLoopTimer();
    startFrameLoop();
    return root;
}

MasterViewController* LumoraAppServices::rootController() const {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    return delegate ? dynamic_cast<MasterViewController*>(delegate->mvc().get()) : nullptr;
}

void LumoraAppServices::loginWithRefId(const String& refId) {
    if (MasterViewController* root = rootController()) root->loginWithRefId(refId);
}

void LumoraAppServices::setRootControllerShouldAutorotate(bool autorotate) {
    if (MasterViewController* root = rootController()) root->setShouldAutorotate(autorotate);
}

void LumoraAppServices::setRootControllerHasRequestedPushNotification(bool requested) {
    if (MasterViewController* root = rootController()) root->setHasRequestedPushNotification(requested);
}

void LumoraAppServices::stopFrameLoop() {
    if (frameTimer_) frameTimer_->invalidate();
    frameTimer_ = nullptr;
}

void LumoraAppServices::startFrameLoop() {
    if (isFrameLoopRunning()) return;
    // From the first start on, each frame carries the time since the previous one, so the
    // first frame after a pause carries the whole pause.
    if (lastFrameTime_ == 0) lastFrameTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    frameTimer_ = RunLoop::main().scheduleTimer(0, kFrameInterval, [this] {
        const double now = AppDelegateBase::absoluteTimeGetCurrent();
        const double elapsed = now - lastFrameTime_;
        lastFrameTime_ = now;
        GameControllerBase::instance().updateGameState(elapsed);
    });
}

void LumoraAppServices::scheduleLocalNotifications() { GameControllerBase::instance().scheduleLocalNotifications(); }

void LumoraAppServices::cancelLocalNotifications() { GameControllerBase::instance().cancelLocalNotifications(); }

void LumoraAppServices::applicationGoingAway() { GameControllerBase::applicationGoingAway(); }

void LumoraAppServices::gameControllerDidReceiveMemoryWarning() { GameControllerBase::instance().didReceiveMemoryWarning(); }

void LumoraAppServices::flushPendingStateChanges() { GameControllerBase::instance().flushPendingStateChanges(); }

void LumoraAppServices::updateActiveTime() { GameControllerBase::instance().updateActiveTime(); }

void LumoraAppServices::setGameControllerDeviceToken(const Ref<Data>& token) { GameControllerBase::instance().setDeviceToken(token); }

void LumoraAppServices::applyChangesSynchronously() { TavrelApi::instance().applyChangesSynchronouslyWithDelegate(nullptr); }

void LumoraAppServices::trackRefId(const String& text) { TavrelApi::instance().trackRefId(text, nullptr); }

void LumoraAppServices::setApiDeviceToken(const Ref<Data>& token) { TavrelApi::instance().setDeviceToken(token, nullptr); }

String LumoraAppServices::encryptedIdentifiers() const { return TavrelApi::instance().encryptedIdentifiers(); }

void LumoraAppServices::savePackageDownloads() { PackageDownloadManager::instance().save(); }

void LumoraAppServices::waitUntilOfflineCacheFinished() { OfflineCacheManager::instance().waitUntilCacheFinished(); }

void LumoraAppServices::synchronizeOfflineCache() { OfflineCacheManager::instance().synchronize(); }

void LumoraAppServices::showAlert(const String& title, const String& message, const String&) {
    LOG_DIAG("alert: %@: %@", title, message);
}
