#include "vannic/lumora/LumoraGameControllerServices.h"

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/lumora/MasterViewController.h"

DEFINE_CLASS(LumoraGameControllerServices)

MasterViewController* LumoraGameControllerServices::rootController() const {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    return delegate ? dynamic_cast<MasterViewController*>(delegate->mvc().get()) : nullptr;
}

bool LumoraGameControllerServices::rootControllerHasLoaded() {
    MasterViewController* root = rootController();
    return root && root->hasLoaded();
}

bool LumoraGameControllerServices::isNetworkAlive() {
    MasterViewController* root = rootController();
    return root && root->isNetworkAlive();
}

void LumoraGameControllerServices::rootControllerLogin() {
    if (MasterViewController* root = rootController()) root->login();
}

void LumoraGameControllerServices::rootControllerReceiveSaveFarmStateResponse(const Ref<Dictionary>& answer) {
    if (MasterViewController* root = rootController()) root->receiveSaveFarmStateResponse(answer);
}

void LumoraGameControllerServices::setProcessing(bool processing) { MasterViewControllerServices::instance().setProcessing(processing); }

void LumoraGameControllerServices::jumpToPageNamed(const String& pageName) { MasterViewControllerServices::instance().jumpToPageNamed(pageName); }

bool LumoraGameControllerServices::hasRequestedPushNotification() {
    MasterViewController* root = rootController();
    return root && root->hasRequestedPushNotification();
}

void LumoraGameControllerServices::setHasRequestedPushNotification(bool requested) {
    if (MasterViewController* root = rootController()) root->setHasRequestedPushNotification(requested);
}

void LumoraGameControllerServices::showAlert(const String& title, const String& message, const String& cancelButtonTitle,
                                             const std::vector<String>&, int64_t) {
    AppServices::instance().showAlert(title, message, cancelButtonTitle);
}

void LumoraGameControllerServices::authenticateGameCenter() { MasterViewControllerServices::instance().authenticateGameCenter(); }

void LumoraGameControllerServices::setInstanceSceneToSharedScene() { DriveEngine::instance().setInstanceScene(&DriveScene::instance()); }

bool LumoraGameControllerServices::skipRendering() const {
    DriveScene* scene = DriveEngine::currentScene();
    return scene && scene->skipRendering();
}

void LumoraGameControllerServices::setTouchInProgress(bool inProgress) {
    if (DriveScene* scene = DriveEngine::currentScene()) scene->setTouchInProgress(inProgress);
}

void LumoraGameControllerServices::setupNextFrame(double elapsed) { DriveEngine::setupNextFrame(elapsed); }

void LumoraGameControllerServices::drawFrame(double elapsed) { DriveEngine::drawFrame(elapsed); }

void LumoraGameControllerServices::clearRenderList() { CoreRenderApi::clearRenderList(); }

void LumoraGameControllerServices::swapBuffers() { CoreRenderApi::swapBuffers(); }
