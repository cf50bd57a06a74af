#include "vannic/lumora/GameController/LumoraGameControllerServices.h"

#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/ShellScreens/CreatureLevelUpView.h"

#include "vannic/framework/Social/NeighborVisitBonusView.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Audio/SoundController.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/BoardObjects/ConfirmDriveStar.h"
#include "vannic/framework/Debug/GraphicsDebugManager.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/Animation/Q7Action.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESTouchComponent.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/Motion/MotionSystem.h"
#include "vannic/framework/Promotions/PromoterAvatar.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Scene/SelfRefreshDriveStarManager.h"
#include "vannic/framework/Scene/ParticleSystem.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "base/platform/app/LocalNotificationCenter.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/lumora/Widgets/LumoraUILayer.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Social/FBLoginButton.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Combat/CombatViewController.h"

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

void LumoraGameControllerServices::showProcessingWithAnimation(const String& animation) { ViewUtilOverlays::setProcessing(true, animation); }

void LumoraGameControllerServices::jumpToPageNamed(const String& pageName) { MasterViewControllerServices::instance().jumpToPageNamed(pageName); }

void LumoraGameControllerServices::jumpToPageNamed(const String& pageName, uint32_t animation, bool grayness) {
    MasterViewControllerServices::instance().jumpToPageNamed(pageName, animation, grayness);
}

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

void LumoraGameControllerServices::immediatelyHidePromotionMenu() {
    performSelector(CallCenter::currentInstanceOfViewController("GameViewController").get(), "immediatelyHidePromotionMenu");
}

void LumoraGameControllerServices::updateNoticeButton() {
    Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    performSelector(screen.get(), "updateNoticeButton");
    performSelector(screen.get(), "showYarrowbyButton:", {Value(true)});
}

namespace {
// The game screen once made; nothing asks it to be made from here.
Ref<Object> madeGameScreen() { return CallCenter::currentInstanceOfViewController("GameViewController"); }
}  // namespace

void LumoraGameControllerServices::updateFPS(double framesPerSecond) { performSelector(madeGameScreen().get(), "updateFPS:", {Value(framesPerSecond)}); }

void LumoraGameControllerServices::updatePolyCount() { performSelector(madeGameScreen().get(), "updatePolyCount"); }

void LumoraGameControllerServices::setGameScreenMode(int32_t mode) { performSelector(madeGameScreen().get(), "setMode:", {Value(mode)}); }

bool LumoraGameControllerServices::isInMarketTabMode() { return performSelector(madeGameScreen().get(), "marketTabMode").boolValue(); }

void LumoraGameControllerServices::hideMarketTabMode() { performSelector(madeGameScreen().get(), "hideMarketTabMode"); }

void LumoraGameControllerServices::showNeighborVisitBonus(const String& name, const String& avatar, int64_t cash, int64_t experience) {
    NeighborVisitBonusView::viewWithName(name, static_cast<int32_t>(cash), static_cast<int32_t>(experience), avatar)->show();
}

void LumoraGameControllerServices::showFriendMenu() { performSelector(madeGameScreen().get(), "showFriendMenu"); }

void LumoraGameControllerServices::showInfoMessage(const String& text, int32_t animateFrom, double fadeOutIn) {
    performSelector(madeGameScreen().get(), "showInfoMessage:animateFrom:fadeOutIn:",
                    {Value(text), Value(animateFrom), Value(static_cast<int32_t>(fadeOutIn))});
}

void LumoraGameControllerServices::instantlyHideInfoMessage() { performSelector(madeGameScreen().get(), "instantlyHideInfoMessage"); }

bool LumoraGameControllerServices::isGameScreenCurrentPage() {
    MasterViewController* root = rootController();
    Ref<Object> screen = madeGameScreen();
    return root && screen && root->currentViewController() == screen.get();
}

bool LumoraGameControllerServices::inModeThatSupportsNotices(const String& pageName) {
    Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    return performSelector(screen.get(), "inModeThatSupportsNotices:", {Value(pageName)}).boolValue();
}

void LumoraGameControllerServices::refreshPromotionBillboard() { PromotionAdBillboardModel::instance().refreshView(); }

bool LumoraGameControllerServices::showAdvertisementIfTapped(const Point& screenPoint) {
    PromotionAdBillboardModel& billboard = PromotionAdBillboardModel::instance();
    if (!billboard.wasTapped(screenPoint)) return false;
    if (Ref<PromotionAdDialogView> dialog = billboard.popAd()) dialog->showWithDelegate(&billboard);
    return true;
}

Ref<Object> LumoraGameControllerServices::makePromoterAvatar(const Value& ad) {
    Ref<PromotionAdAvatar> carried = ad.as<PromotionAdAvatar>();
    if (!carried) return {};
    Ref<PromoterAvatar> promoter = make<PromoterAvatar>();
    promoter->initWithAd(carried);
    return promoter;
}

void LumoraGameControllerServices::authenticateGameCenter() { MasterViewControllerServices::instance().authenticateGameCenter(); }

void LumoraGameControllerServices::startCrashReporter(bool production) { Q7CrashReporter::startReporterInProd(production); }
void LumoraGameControllerServices::setCrashReporterUserId(int32_t userId) { Q7CrashReporter::setUserId(userId); }
void LumoraGameControllerServices::setCrashReporterLevel(int64_t level) { Q7CrashReporter::setLevel(level); }
void LumoraGameControllerServices::setCrashReporterLocale(const String& locale) { Q7CrashReporter::setLocale(locale); }
void LumoraGameControllerServices::setCrashReporterDeviceOrientation(int64_t orientation) {
    Q7CrashReporter::setDeviceOrientation(orientation);
}
void LumoraGameControllerServices::setCrashReporterServerDebugData(const Ref<Dictionary>& data) { Q7CrashReporter::setServerDebugData(data); }

bool LumoraGameControllerServices::debugBillboardSelection() const { return GraphicsDebugManager::instance().debugBillboardSelection(); }

void LumoraGameControllerServices::handleDebugTouchDownAtPoint(const Point& point) {
    GraphicsDebugManager::instance().handleTouchDownAtPoint(point);
}

void LumoraGameControllerServices::testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1,
                                                            const Point& lastTouch2) {
    GraphicsDebugManager::instance().testShouldEnterDebugMode(touches, lastTouch1, lastTouch2);
}

void LumoraGameControllerServices::setInstanceSceneToSharedScene() {
    DriveEngine::instance().setInstanceScene(&DriveScene::instance());
    // Until the root controller makes its UI layers by name, the game's one joins here.
    LumoraUILayer::install();
}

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

void LumoraGameControllerServices::setTimeForThisFrame(double time) { TextureManager::setTimeForThisFrame(time); }

void LumoraGameControllerServices::updateActionRunLoop() { Q7ActionRunLoop::mainLoop().update(); }

void LumoraGameControllerServices::updateMotionBillboards() { MotionSystem::instance().updateMotionBillboardDelegates(); }

void LumoraGameControllerServices::updateEntityEngine() { ESEngine::instance().update(); }

void LumoraGameControllerServices::queueEntityTouch(const RawTouch& touch) {
    const Ref<ESTouch> record = ESTouch::touchAt(touch.location, touch.phase);
    ESTouchHandler::instance().queueTouch(record);
    // A touch the scene takes is not the board's too: it must not harvest what lies under the scene.
    if (record->phase() != ESTouch::Began) return;
    ESTouchSystem* touchSystem = SingletonSlot<ESTouchSystem>::existing();
    ESEngine* engine = SingletonSlot<ESEngine>::existing();
    if ((touchSystem && touchSystem->takesTouch(*record)) || (engine && engine->takesTouch(*record))) GameInputHandler::instance().giveAwayTouch();
}

void LumoraGameControllerServices::updateFrameAnimationBillboards() {
    FrameAnimationSystem::instance().updateFrameAnimationBillboardDelegates();
}

void LumoraGameControllerServices::preloadComposition(const String& fileName, const String& texAtlasBaseName) {
    MotionSystem::instance().preloadCompositionFromFile(fileName, texAtlasBaseName);
}

void LumoraGameControllerServices::refreshSelfRefreshingDriveStars() { SelfRefreshDriveStarManager::instance().refreshAll(); }

void LumoraGameControllerServices::recordFrameRateSample(int32_t framesPerSecond) {
    PerformanceController::instance().recordFrameRateSample(framesPerSecond);
}

void LumoraGameControllerServices::unloadUnusedTextures() { TextureManager::unloadUnusedTextures(); }
void LumoraGameControllerServices::downloadImageToCache(const String& url, const String& key) {
    ImageUtil::downloadImageToCache(url, key);
}

void LumoraGameControllerServices::unloadAllTextures() {
    LocalizableFontManager::instance().unloadAll();
    TextureManager::unloadAll();
}

void LumoraGameControllerServices::preloadItemTextures(const Object& item) {
    if (const auto* definition = dynamic_cast<const ItemBase*>(&item)) TextureManager::preloadItem(definition->textureNames().get());
}

void LumoraGameControllerServices::updateGlobalParticleThrottle(float framesPerSecond) {
    ParticleSystem::instance().updateGlobalParticleThrottle(framesPerSecond);
}

namespace {
DriveScene* scene() { return DriveEngine::currentScene(); }
VannicCameraBase* camera() { return scene() ? scene()->camera() : nullptr; }
}  // namespace

void LumoraGameControllerServices::setZoomMinByRatio(float ratio) {
    if (DriveScene* s = scene()) s->setZoomMinByRatio(ratio);
}

void LumoraGameControllerServices::setZoomMaxModifier(float modifier) {
    if (DriveScene* s = scene()) s->setZoomMaxModifier(modifier);
}

void LumoraGameControllerServices::setCameraMinBoundsModifier(float modifier) {
    if (VannicCameraBase* c = camera()) c->setMinBoundsModifier(modifier);
}

void LumoraGameControllerServices::setCameraType(int32_t type) {
    if (VannicCameraBase* c = camera()) c->setCameraType(type);
}

void LumoraGameControllerServices::setCameraZoom(float zoom) {
    if (VannicCameraBase* c = camera()) {
        c->setZoom(zoom);
        c->setAnimateToZoom(zoom);
    }
}

void LumoraGameControllerServices::setCameraScrollBorder(float border) {
    if (VannicCameraBase* c = camera()) c->setScrollBorder(border);
}

void LumoraGameControllerServices::zoomScene(float factor, const Point& at) {
    if (DriveScene* s = scene()) s->zoom(factor, at);
}

void LumoraGameControllerServices::disableAllContextMenuItems() { ContextMenu::instance().disableAllMenuItems(); }

void LumoraGameControllerServices::enableContextMenuItem(const String& itemId) { ContextMenu::instance().enableMenuItemKey(itemId); }

void LumoraGameControllerServices::setContextMenuItemAttribute(const String& itemId, const String& key, const String& value) {
    ContextMenu::instance().setAttribute(key, Value(value), itemId);
}

void LumoraGameControllerServices::setSceneDrawBorder(bool draw) {
    if (DriveScene* s = scene()) s->setDrawBorder(draw);
}

void LumoraGameControllerServices::setSceneGradientColors(const Color& top, const Color& bottom) {
    if (DriveScene* s = scene()) {
        s->setTopGradientColor(top);
        s->setBottomGradientColor(bottom);
    }
}

Rect LumoraGameControllerServices::cameraBounds() const { return camera() ? camera()->bounds() : Rect{}; }

void LumoraGameControllerServices::setCameraBounds(const Rect& bounds) {
    if (VannicCameraBase* c = camera()) c->setBounds(bounds);
}

Vertex LumoraGameControllerServices::cameraPosition() const { return camera() ? camera()->position() : Vertex{}; }

void LumoraGameControllerServices::setCameraPosition(const Vertex& position) {
    if (VannicCameraBase* c = camera()) c->setPosition(position);
}

Vertex LumoraGameControllerServices::cameraTarget() const { return camera() ? camera()->target() : Vertex{}; }

void LumoraGameControllerServices::setCameraTarget(const Vertex& target) {
    if (VannicCameraBase* c = camera()) c->setTarget(target);
}

void LumoraGameControllerServices::animateCameraToPosition(const Vertex& position) {
    if (VannicCameraBase* c = camera()) c->setAnimateToPosition(position);
}

void LumoraGameControllerServices::setCameraZoomTarget(float zoom) {
    if (VannicCameraBase* c = camera()) c->setAnimateToZoom(zoom);
}

void LumoraGameControllerServices::resetCameraZoom(float zoom) {
    VannicCameraBase* c = camera();
    if (!c) return;
    c->setAnimateToZoom(zoom);
    c->setZoom(zoom);
    c->updateTargetZoom();
    c->setContentZoom(zoom);
}

void LumoraGameControllerServices::setCameraFocus(const Vertex& focus, bool touchDown) {
    if (VannicCameraBase* c = camera()) c->setFocus(focus, touchDown);
}

void LumoraGameControllerServices::cameraZoomRange(float& minimum, float& maximum) const {
    VannicCameraBase* c = camera();
    minimum = c ? c->zoomMin() : 0;
    maximum = c ? c->zoomMax() : 0;
}

float LumoraGameControllerServices::cameraTranslateSpeed() const { return camera() ? camera()->translateSpeed() : 0.0f; }

void LumoraGameControllerServices::focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {
    if (DriveScene* s = scene()) s->focusCameraOnPoint(point, translateSpeedMultiplier);
}

void LumoraGameControllerServices::setSceneInnerCorner(const Size& size) {
    if (DriveScene* s = scene()) s->setInnerCorner(size);
}

void LumoraGameControllerServices::updateSceneZoom() {
    if (DriveScene* s = scene()) s->updateZoom();
}

void LumoraGameControllerServices::scrollScene(const Point& from, const Point& to) {
    if (DriveScene* s = scene()) s->scrollFromScreenPoint(from, to);
}

void LumoraGameControllerServices::dirtyBillboardSort() {
    if (DriveScene* s = scene()) s->dirtyBillboardSort();
}

void LumoraGameControllerServices::actionQueueHandleFrame() { ActionQueueBase::instance().handleFrame(); }

bool LumoraGameControllerServices::confirmMarkTappedAt(const Point& screenPoint) {
    auto* star = dynamic_cast<ConfirmDriveStarBase*>(ConfirmModel::instance().associatedView().get());
    return star && star->tappedAtBillboard(screenPoint);
}

Ref<Array> LumoraGameControllerServices::listOfConfirmTextures() const {
    Ref<Array> names = Array::mutableArray();
    for (const String& name : ConfirmDriveStar::listOfConfirmTextures()) names->addObject(Value(name));
    return names;
}

void LumoraGameControllerServices::updateItemDetailsView(const Ref<CellBase>& cell, bool onlyDetails) {
    itemDetails_.cell = cell;
    itemDetails_.onlyDetails = onlyDetails;
    ItemDetailsViewBase::instance()->updateWithCell(cell, onlyDetails);
}

void LumoraGameControllerServices::showItemDetailsWithDelay(float delay) {
    itemDetails_.shown = true;
    itemDetails_.delay = delay;
    ItemDetailsViewBase::instance()->showWithDelay(delay);
}

void LumoraGameControllerServices::hideItemDetailsView() {
    itemDetails_.shown = false;
    ItemDetailsViewBase::instance()->hide();
}

void LumoraGameControllerServices::clearItemDetailsView() {
    itemDetails_ = {};
    ItemDetailsViewBase::instance()->updateWithCell({});
}

void LumoraGameControllerServices::showDialogWithResourceKey(const String& key) { DialogManagerBase::instance().showDialogWithResourceKey(key); }

bool LumoraGameControllerServices::checkIfUserCanBuyItem(const ItemBase& item, int32_t count, bool showDialogIfNeeded) {
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    constexpr std::string_view kCheck = "checkIfUserCanBuyItem:count:showDialogIfNeeded:";
    if (respondsToSelector(market.get(), kCheck))
        return performSelector(market.get(), kCheck, {Value(Ref<ItemBase>(const_cast<ItemBase*>(&item))), Value(count), Value(showDialogIfNeeded)})
            .boolValue();
    return GameControllerServices::checkIfUserCanBuyItem(item, count, showDialogIfNeeded);
}

void LumoraGameControllerServices::removeConfirmSuggestion() { ConfirmModel::instance().removeSuggestion(); }

void LumoraGameControllerServices::resetConfirmModel() { ConfirmModel::instance().reset(); }

void LumoraGameControllerServices::detachCursor() { CursorBase::instance().setAttachedCell({}); }

bool LumoraGameControllerServices::removeCollectedRewards() {
    auto* star = dynamic_cast<InteractiveRewardDriveStar*>(InteractiveReward::instance().existingAssociatedView());
    return star && star->removeCollectedRewards();
}

void LumoraGameControllerServices::instantlyCollectAllRewards(int32_t rewardType) {
    InteractiveReward::instance().instantlyCollectAll(rewardType);
}

void LumoraGameControllerServices::cancelAllInteractiveRewards() { InteractiveReward::instance().cancelAll(); }

void LumoraGameControllerServices::instantlyCollectAllInteractiveRewards() { InteractiveReward::instance().instantlyCollectAll(); }

int32_t LumoraGameControllerServices::collectInteractiveRewardsNear(const Point& screenPoint, float radius, float& nearestDistance) {
    InteractiveReward& rewards = InteractiveReward::instance();
    auto* star = dynamic_cast<InteractiveRewardDriveStar*>(rewards.existingAssociatedView());
    if (!star) return 0;
    constexpr float kDefaultRadius = 120;
    const auto near = star->selectRewardsNearScreenPoint(screenPoint, static_cast<int32_t>(radius > 0 ? radius : kDefaultRadius), &nearestDistance);
    if (!near.empty()) rewards.collect(near);
    return static_cast<int32_t>(near.size());
}

std::vector<Point> LumoraGameControllerServices::waitingRewardPoints(int32_t rewardType) {
    std::vector<Point> points;
    auto* star = dynamic_cast<InteractiveRewardDriveStar*>(InteractiveReward::instance().existingAssociatedView());
    if (const InteractiveRewardDriveStar::Billboards* list = star ? star->rewardBillboards(rewardType) : nullptr)
        for (const Ref<RewardBillboardPrimitive>& billboard : *list)
            if (billboard->visible() && billboard->canCollect()) points.push_back(star->screenPointOf(*billboard));
    return points;
}

void LumoraGameControllerServices::musicHandleFrame(double elapsed) { MusicController::instance().handleFrame(elapsed); }

void LumoraGameControllerServices::soundUpdateWithTimeElapsed(double elapsed) {
    if (SoundController* sounds = SoundController::instance()) sounds->updateWithTimeElapsed(elapsed);
}

void LumoraGameControllerServices::initiateMusic() {
    MusicController& music = MusicController::instance();
    music.loadPlaylistFromDisk();
    music.syncMusicSettings();
}

void LumoraGameControllerServices::playSoundEffect(const String& name) { SoundEffect::play(name); }

void LumoraGameControllerServices::cancelAllLocalNotifications() {
    LocalNotificationManager::instance().checkToSendLocalNotificationTrackingChangeEvent();
    LocalNotificationCenter::instance().cancelAllLocalNotifications();
}

void LumoraGameControllerServices::scheduleGameLocalNotifications() {
    if (LocalNotificationSchedulerProtocol* scheduler = LocalNotificationManager::instance().localNotificationScheduler())
        scheduler->scheduleLocalNotifications();
}

// ---------------------------------------------------------------- quests

void LumoraGameControllerServices::questManagerEnabledPushNotification() { QuestManagerBase::instance().enabledPushNotification(); }

void LumoraGameControllerServices::restartQuests() {
    QuestManagerBase& quests = QuestManagerBase::instance();
    quests.clear();
    quests.start();
}

void LumoraGameControllerServices::questsSetStartedInCurrentGameDataUpdate(bool started) {
    // Nothing to reset before the manager exists.
    if (QuestManagerBase* quests = SingletonSlot<QuestManagerBase>::existing()) quests->setStartedInCurrentGameDataUpdate(started);
}

void LumoraGameControllerServices::questsDidReceiveInstalledBinaryList(const Ref<Dictionary>& list) {
    QuestManagerBase::instance().didReceiveInstalledBinaryList(list);
}

Ref<Array> LumoraGameControllerServices::currentQuestsWithCustomType(int32_t customType) {
    Ref<Array> quests = QuestManagerBase::instance().currentQuestsWithCustomType(customType)->allObjects()->mutableCopy();
    quests->sortUsingComparator([](const Value& a, const Value& b) { return a.ptr<QuestBase>()->compareByDisplayPriority(*b.ptr<QuestBase>()); });
    return quests;
}

Ref<Object> LumoraGameControllerServices::questWithId(int32_t questId) { return QuestBase::loadById(questId); }

void LumoraGameControllerServices::questsVisitProfile(const Ref<Object>& profile) { VannicQuestManager::shared().visitProfile(profile.get()); }

void LumoraGameControllerServices::showLevelUpMessage(int64_t level) {
    Ref<CreatureLevelUpView> dialog = CreatureLevelUpView::viewForNewLevel();
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) tutorial->leveledUpTo(static_cast<int32_t>(level));
    // Quests gated by the new level are offered now, not at the next log-in.
    QuestManagerBase::instance().levelUp();
    dialog->show();
}

void LumoraGameControllerServices::openFacebookSession(bool allowLoginUI) { FacebookHelper::shared().openSessionWithAllowLoginUI(allowLoginUI); }

void LumoraGameControllerServices::createFacebookDelegates() {
    facebookConnectQuestActionDelegate_ = make<FacebookConnectQuestActionDelegate>();
    facebookConnectGraphDataDelegate_ = make<FacebookConnectGraphDataDelegate>();
    FacebookHelper::shared().registerForNotifications(facebookConnectQuestActionDelegate_.get());
    FacebookHelper::shared().registerForNotifications(facebookConnectGraphDataDelegate_.get());
}

namespace {
// The combat page while it is the current page and holds a fight.
CreatureCombatViewController* currentCombatPage() {
    auto* page = dynamic_cast<CreatureCombatViewController*>(
        CallCenter::currentInstanceOfViewController(CreatureCombatViewController::kPageName).get());
    return page && page->isCurrentViewController() && page->model() ? page : nullptr;
}
}  // namespace

bool LumoraGameControllerServices::combatCitizenIds(int32_t& playerCitizenId, int32_t& enemyCitizenId) {
    CreatureCombatViewController* page = currentCombatPage();
    if (!page || !page->model()->selectedCitizen() || !page->model()->enemyCitizen()) return false;
    playerCitizenId = page->model()->selectedCitizen()->citizenId();
    enemyCitizenId = page->model()->enemyCitizen()->citizenId();
    return true;
}

void LumoraGameControllerServices::setCombatPlayerCitizen(const Ref<Object>& citizen) {
    if (CreatureCombatViewController* page = currentCombatPage()) page->model()->setSelectedCitizen(cast<CreatureCitizen>(citizen));
}

void LumoraGameControllerServices::setCombatEnemyCitizen(const Ref<Object>& citizen) {
    CreatureCombatViewController* page = currentCombatPage();
    if (!page) return;
    page->model()->setEnemyCitizen(cast<CreatureCitizen>(citizen));
    page->revertView();
}
