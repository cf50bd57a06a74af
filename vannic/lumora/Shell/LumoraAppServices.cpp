#include "vannic/lumora/Shell/LumoraAppServices.h"

#include "base/PAL/ConfigManager.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Audio/SoundController.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/GameController/CreatureSelectionManager.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/lumora/Widgets/LumoraUILayer.h"
#include "base/platform/social/FacebookClient.h"
#include "vannic/framework/Social/FacebookHelper.h"

DEFINE_CLASS(LumoraAppServices)

namespace {
// Display refreshes per frame: 30 frames a second.
constexpr int64_t kAnimationFrameInterval = 2;
}  // namespace

LumoraAppServices::LumoraAppServices() = default;

LumoraAppServices::~LumoraAppServices() {
    if (glView_) glView_->stopAnimation();
}

void LumoraAppServices::createEarlySingletons() { AuthenticationManager::instance(); }

void LumoraAppServices::setInterfaceOrientation(long long orientation) {
    RawInputHandler::instance().setOrientation(orientation);
    Q7CrashReporter::setDeviceOrientation(orientation);
}

void LumoraAppServices::installRawInputHandler() { RawInputHandler::instance(); }

Ref<Object> LumoraAppServices::createRootController() {
    // Each launch has a root controller of its own, the shared one from then on.
    Ref<MasterViewController> root = make<MasterViewController>();
    // The developers' aids go on the window when the controller's view loads.
    root->setDebugWindow(window_.get());
    // Overlays, the blocking view and the processing view go above the pages.
    ViewUtilOverlays::setTopLevelView(root->containerView());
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

UIWindow* LumoraAppServices::window() const { return window_.get(); }

void LumoraAppServices::setWindowFrame(const Rect& frame) {
    if (window_) {
        window_->setFrame(frame);
        return;
    }
    window_ = make<Q7Window>(frame);
    // Touches no view takes go on to the widget layer and the board.
    window_->setTouchesBeneath([](const TouchSet& touches, const TouchSet& allTouches, UITouch::Phase phase) {
        const ViewTouch::Phase beneath = phase == UITouch::Phase::Began   ? ViewTouch::Phase::Began
                                         : phase == UITouch::Phase::Moved ? ViewTouch::Phase::Moved
                                                                          : ViewTouch::Phase::Ended;
        auto viewTouches = [beneath](const TouchSet& set) {
            ViewTouches out;
            for (const Ref<UITouch>& touch : set)
                out.push_back(ViewTouch{0, beneath, touch->locationInView(nullptr), touch->previousLocationInView(nullptr),
                                        static_cast<int>(touch->tapCount())});
            return out;
        };
        handOnTouches(viewTouches(touches), viewTouches(allTouches));
    });
    if (glView_) glView_->setViewTree(window_.get());
}

void LumoraAppServices::layOutRootViews(const Rect& windowFrame, const Rect& rootViewFrame) {
    setWindowFrame(windowFrame);
    if (MasterViewController* root = rootController()) root->view()->setFrame(rootViewFrame);
}

void LumoraAppServices::attachRootView() {
    MasterViewController* root = rootController();
    if (!root || !window_) return;
    window_->setRootViewController(Ref<UIViewController>(root));
    window_->makeKeyAndVisible();
}

void LumoraAppServices::showTitleScreen() {
    if (MasterViewController* root = rootController()) root->showTitleScreen();
}

void LumoraAppServices::loginWithRefId(const String& refId) {
    if (MasterViewController* root = rootController()) root->loginWithRefId(refId);
}

void LumoraAppServices::createLogCore() { Q7LogCore::instance(); }

void LumoraAppServices::registerLogTracker(const String& category) { Q7LogCore::registerTracker(make<Q7LogIAPTracker>(), category); }

void LumoraAppServices::setUpLogCoreEnvironment(int environment) { Q7LogCore::setupWithEnvironment(environment); }

void LumoraAppServices::setRootControllerShouldAutorotate(bool autorotate) {
    if (MasterViewController* root = rootController()) root->setShouldAutorotate(autorotate);
}

void LumoraAppServices::setRootControllerDebugText(const String& text) {
    if (MasterViewController* root = rootController()) root->setDebugText(text);
}

void LumoraAppServices::setRootControllerHasRequestedPushNotification(bool requested) {
    if (MasterViewController* root = rootController()) root->setHasRequestedPushNotification(requested);
}

void LumoraAppServices::createGLView() {
    glView_ = make<EAGLView>();
    glView_->create();
    glView_->layoutSubviews();
    glView_->setAnimationFrameInterval(kAnimationFrameInterval);
    glView_->setDelegate(&frameDelegate_);
    glView_->setTouchHandler([this](const ViewTouches& touches) { touchWindow(touches); });
    glView_->setTextHandler([this](const std::string& text) {
        if (window_) window_->typeText(String(text));
    });
    glView_->setKeyHandler([this](UIWindow::Key key) { pressKey(key); });
    if (window_) glView_->setViewTree(window_.get());
}

// Backspace and Enter edit the text being typed. Escape ends the typing and is the back
// button: the top dialog's, else the page's (the game screen's asks whether to quit); nothing
// while an overlay without a dialog (the processing view) holds the screen.
void LumoraAppServices::pressKey(UIWindow::Key key) {
    if (window_ && window_->pressKey(key)) return;
    if (key != UIWindow::Key::Escape) return;
    if (UIView* dialog = ViewUtilOverlays::topDialog()) {
        performSelector(dialog, "backPressed");
        return;
    }
    if (ViewUtilOverlays::showingOverlay()) return;
    MasterViewController* root = rootController();
    if (ViewControllerBase* page = root ? root->currentViewController() : nullptr) page->backPressed();
}

// The window's views take each touch first, as the platform's window does.
void LumoraAppServices::touchWindow(const ViewTouches& touches) {
    if (!window_) {
        // Before the window exists each finger goes on alone.
        for (const ViewTouch& touch : touches) handOnTouches({touch}, {touch});
        return;
    }
    std::vector<UIWindow::TouchInput> changes;
    for (const ViewTouch& touch : touches) {
        const UITouch::Phase phase = touch.phase == ViewTouch::Phase::Began   ? UITouch::Phase::Began
                                     : touch.phase == ViewTouch::Phase::Moved ? UITouch::Phase::Moved
                                                                              : UITouch::Phase::Ended;
        changes.push_back({touch.finger, phase, touch.location, static_cast<long>(touch.tapCount)});
    }
    window_->handleTouches(changes);
}

// The touches of one phase, among every finger down. The widget layer, which lies over
// the board, takes a lone finger. A touch that began while the game was busy (a refused
// save, a download) reaches neither, up to the end of the last finger.
void LumoraAppServices::handOnTouches(const ViewTouches& touches, const ViewTouches& allTouches) {
    if (touches.empty()) return;
    static bool dropping = false;
    const ViewTouch::Phase phase = touches.front().phase;
    if (phase == ViewTouch::Phase::Began && touches.size() == allTouches.size()) dropping = ViewUtilOverlays::processing();
    if (dropping) {
        if (phase == ViewTouch::Phase::Ended && touches.size() == allTouches.size()) dropping = false;
        return;
    }
    if (allTouches.size() == 1 && LumoraUILayer::offerTouch(touches.front())) return;
    auto raw = [](const ViewTouches& from) {
        std::vector<RawTouch> out;
        for (const ViewTouch& t : from) out.push_back(RawTouch{t.location, t.previousLocation, t.tapCount});
        return out;
    };
    const std::vector<RawTouch> changed = raw(touches), all = raw(allTouches);
    // The switch is read once for a finger down and once for one lifted.
    static const bool fadesOnDown = ConfigManager::instance().C_FADEOUT_HUD_SCROLLING();
    if (phase == ViewTouch::Phase::Began) fadeHudForTouch(phase, fadesOnDown);
    if (phase == ViewTouch::Phase::Ended) {
        static const bool fadesOnUp = ConfigManager::instance().C_FADEOUT_HUD_SCROLLING();
        fadeHudForTouch(phase, fadesOnUp);
    }
    RawInputHandler& input = RawInputHandler::instance();
    switch (phase) {
        case ViewTouch::Phase::Began: input.touchesBegan(changed, all); break;
        case ViewTouch::Phase::Moved: input.touchesMoved(changed, all); break;
        case ViewTouch::Phase::Ended: input.touchesEnded(changed, all); break;
    }
}

namespace {
Ref<Timer>& pendingHudFade() {
    static Ref<Timer> pending;
    return pending;
}

UIView* headUpDisplay() {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    UIWindow* window = app ? app->window() : nullptr;
    if (!window || window->subviews().empty()) return nullptr;
    UIView* root = window->subviews().front().get();
    return root->subviews().empty() ? nullptr : root->subviews().front().get();
}

void fadeHud(float alpha, double seconds) {
    Ref<UIView> hud(headUpDisplay());
    if (!hud) return;
    UIView::animateWithDuration(seconds, 0, UIView::AnimationOptionBeginFromCurrentState, [hud, alpha] { hud->setAlpha(alpha); }, {});
}
}  // namespace

void LumoraAppServices::fadeHudForTouch(ViewTouch::Phase phase, bool fading) {
    if (!fading || phase == ViewTouch::Phase::Moved) return;
    Ref<Timer>& pending = pendingHudFade();
    if (pending) pending->invalidate();
    const bool down = phase == ViewTouch::Phase::Began;
    pending = RunLoop::main().scheduleTimer(down ? 1.0 : 0.5, 0, [down] { down ? fadeOutHUD() : fadeInHUD(); });
}

void LumoraAppServices::fadeOutHUD() { fadeHud(0, 0.5); }

void LumoraAppServices::fadeInHUD() { fadeHud(1, 0.25); }

void LumoraAppServices::FrameDelegate::drawView(const Ref<Object>& sender, double timePassed) {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    if (delegate && delegate->hasLoadedBefore())
        GameControllerBase::instance().drawView(sender, timePassed);
    else
        GameControllerBase::instance().updateGameState(timePassed);
}

bool LumoraAppServices::isFrameLoopRunning() const { return glView_ && glView_->isAnimating(); }

void LumoraAppServices::stopFrameLoop() {
    if (glView_) glView_->stopAnimation();
}

void LumoraAppServices::showGLViewWithGameController() {
    if (!glView_) return;
    glView_->setDelegate(&frameDelegate_);
    glView_->startDrawing();
}

void LumoraAppServices::startFrameLoop() {
    if (!glView_) createGLView();
    glView_->startAnimation();
}

void LumoraAppServices::scheduleLocalNotifications() { GameControllerBase::instance().scheduleLocalNotifications(); }

void LumoraAppServices::cancelLocalNotifications() { GameControllerBase::instance().cancelLocalNotifications(); }

void LumoraAppServices::applicationGoingAway() { GameControllerBase::applicationGoingAway(); }

void LumoraAppServices::gameControllerDidReceiveMemoryWarning() { GameControllerBase::instance().didReceiveMemoryWarning(); }

void LumoraAppServices::saveMusicPlaylist() { MusicController::instance().savePlaylistToDisk(); }
void LumoraAppServices::stopMusic() { MusicController::instance().stop(); }

void LumoraMovieScreenServices::stopMusic() { MusicController::instance().stop(); }
void LumoraAppServices::syncMusicSettings() { MusicController::instance().syncMusicSettings(); }

void LumoraAppServices::beginSoundInterruption() {
    if (SoundController* sounds = SoundController::instance()) sounds->beginInterruption();
}

void LumoraAppServices::endSoundInterruption() {
    if (SoundController* sounds = SoundController::instance()) sounds->endInterruption();
}

void LumoraAppServices::clearSoundEffectCache() { SoundEffect::clearCache(); }

void LumoraAppServices::drainImageCache() { ImageUtil::drainImageCache(); }
void LumoraAppServices::sceneEngineDidReceiveMemoryWarning() { DriveEngine::didReceiveMemoryWarning(); }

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
    Ref<Dictionary> alert = Dictionary::mutableWith({{"title", Value(title)}, {"message", Value(message)}});
    ViewUtilOverlays::showAlert(alert.get());
}

void LumoraAppServices::unloadTextures() { TextureManager::unloadAll(); }

void LumoraAppServices::preloadGameTextures() { TextureManager::preloadGame(GameControllerBase::instance().texturesToPreload().get()); }

void LumoraAppServices::unloadFonts() { LocalizableFontManager::instance().unloadAll(); }

void LumoraAppServices::connectSelectionHelper() {
    SelectionHelper::instance().setManagerDelegate(Ref<SelectionManagerDelegate>(&CreatureSelectionManager::instance()));
}

void LumoraAppServices::socialHandleDidBecomeActive() { FacebookHelper::shared().handleDidBecomeActive(); }

bool LumoraAppServices::socialHandleOpenURL(const String& url, const String& sourceApplication) {
    return FacebookHelper::shared().handleOpenURL(url, sourceApplication);
}

void LumoraAppServices::closeOpeningSocialSession() {
    if (!FacebookHelper::instance()) return;
    if (Ref<FBSession> session = FacebookClient::instance().activeSession(); session && session->state() == FBSessionStateCreatedOpening)
        session->closeAndClearTokenInformation();
}
