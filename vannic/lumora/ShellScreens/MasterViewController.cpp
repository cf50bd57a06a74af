#include "vannic/lumora/ShellScreens/MasterViewController.h"

#include "vannic/lumora/Shell/AppInit.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Debug/XibDebugAids.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Api/UserStateSyncManager.h"
#include "vannic/lumora/Widgets/LumoraUILayer.h"

BEGIN_METHODS(MasterViewController)
METHOD("completedLoginApiCall:", &MasterViewController::completedLoginApiCall)
METHOD("fadeContainer", &MasterViewController::fadeContainer)
METHOD("resetContainer", &MasterViewController::resetContainer)
METHOD("receiveSaveFarmStateResponse:", &MasterViewController::receiveSaveFarmStateResponse)
METHOD("saveFarmStateToServer", &MasterViewController::saveFarmStateToServer)
METHOD("login", &MasterViewController::login)
METHOD("finalizeAnimation:finished:context:", &MasterViewController::finalizeAnimation)
METHOD("completeIntroSequence", &MasterViewController::completeIntroSequence)
METHOD("initializeRandomObjects", &MasterViewController::initializeRandomObjects)
METHOD("requestPushNotification", &MasterViewController::requestPushNotification)
METHOD("checkPNFlag", &MasterViewController::checkPNFlag)
METHOD("displayErrorMandatoryNotices", &MasterViewController::displayErrorMandatoryNotices)
METHOD("hasRequestedPushNotification", &MasterViewController::hasRequestedPushNotification)
METHOD("setShouldAutorotate:", &MasterViewController::setShouldAutorotate)
END_METHODS

DEFINE_CLASS(MasterViewControllerServices)

namespace {
GameContextBase& context() { return GameContextBase::instance(); }
MasterViewControllerServices& services() { return MasterViewControllerServices::instance(); }

String localized(const char* key) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle ? bundle->localizedStringForKey(key, "", String()) : String(key);
}

bool isEmptyList(const Ref<Array>& list) { return !list || list->isEmpty(); }
}  // namespace

MasterViewController::MasterViewController() {
    MasterViewControllerBase::adopt(this);
    TavrelApi::instance().setDelegate(this);
    services().initiateMusic();
    JsonParser::setup();
    offlineCachePopulated_ = !ConfigManager::instance().C_OFFLINE_CACHE();
    offlineDataObserver_ = NotificationCenter::defaultCenter().observe(
        "offlineSystemDataApplied", nullptr, [this](const Notification& n) { onOfflineSystemDataAppliedNotification(n); });
}

MasterViewController::~MasterViewController() {
    if (TavrelApi::instance().delegate() == this) TavrelApi::instance().setDelegate(nullptr);
}

void MasterViewController::viewDidLoad() {
    MasterViewControllerBase::viewDidLoad();
    if (!debugWindow_ || debugAids_) return;
    debugAids_ = make<XibDebugAids>();
    debugAids_->installOnWindow(debugWindow_);
}

void MasterViewController::setDebugText(const String& text) {
    if (debugAids_ && ConfigManager::instance().C_SHOW_FPS()) debugAids_->showClassName(text);
}

// ---------------------------------------------------------------- log-in

void MasterViewController::loginWithRefId(const String& refId) {
    if (isLoggingIn_) return;
    context().pauseNotification();
    isLoggingIn_ = true;
    refId_ = refId;
    services().keepChangeEvents();
    if (ConfigManager::instance().C_OFFLINE_CACHE() && !offlineCachePopulated_) {
        // The cached system data goes in first; answers arriving meanwhile wait for it.
        waitingForOfflineData_ = true;
        TavrelApi::instance().blockApiCallProcessing();
        services().synchronizeOfflineCache();
        services().loadSystemDataCache();
        return;
    }
    loginTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    sendLogin();
}

void MasterViewController::onOfflineSystemDataAppliedNotification(const Notification&) {
    // Only a log-in waiting for the cache goes on; later cache loads send nothing.
    if (!waitingForOfflineData_) return;
    waitingForOfflineData_ = false;
    offlineCachePopulated_ = true;
    loginTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    sendLogin();
    TavrelApi::instance().resumeApiCallProcessing();
}

void MasterViewController::sendLogin() {
    TavrelApi::instance().loginWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "completedLoginApiCall:"), refId_,
                                            AppInit::profileIdOption());
}

void MasterViewController::completedLoginApiCall(const Ref<Dictionary>& result) {
    isLoggingIn_ = false;
    loginCallResult_ = result;
    if (ConfigManager::instance().C_INTRO_CINEMATICS()) {
        apiCallbackPending_ = true;
        services().cleanUpTitleScreen();
        return;
    }
    completedLoginApiCallHelper();
}

void MasterViewController::completedLoginApiCallHelper() {
    const String manifestUrl = context().appConstantForKey("manifestUrl").string();
    if (!manifestUrl.isEmpty()) services().loadMasterManifestFromUrl(manifestUrl);
    apiCallbackPending_ = false;
    context().updateLoginTime();
    Ref<Dictionary> result = loginCallResult_;
    loginCallResult_ = nullptr;
    processLoginResponse(result ? result : Dictionary::dictionary());
    // The updates gathered while logging in go out now, whatever the answer was.
    context().resumeNotification();
    Ref<UserInfoBase> player = context().userInfo();
    if (player && player->isMultiDeviceEnabled() && ConfigManager::instance().C_MULTI_DEVICE_LOGIN())
        services().setAuthenticationIsLoggingIn(false);
}

void MasterViewController::processLoginResponse(const Ref<Dictionary>& result) {
    services().setProcessing(false);
    if (!TavrelApiBase::callSucceeded(result.get())) return;  // willReceiveResult showed it
    if (!result->boolForKey("success")) {
        const String serverError = result->stringForKey("serverErrorCode");
        // The server answered: it refused, which the page says rather than a connection fault.
        showConnectionError(serverError.isEmpty() ? String("Login Failed") : serverError, localized("S_HEADER_FAILURE"),
                            localized("S_LOGIN_REFUSED"));
        return;
    }
    if (!context().items() || !context().categorySlots()) {
        services().deleteSystemDataCache();
        showConnectionError("Prefetch Failed", localized("S_HEADER_FAILURE"), localized("S_BASE_PREFETCH_ERROR"));
        return;
    }
    isNetworkAlive_ = true;
    const bool holdDownloads = ConfigManager::instance().C_NO_DOWNLOAD_DURING_TUTORIAL() &&
                               performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "isUserInTutorial").boolValue();
    if (!holdDownloads) services().startPendingDownloads();
    services().processLoginResponse(result);
    if (services().shouldJumpToGameViewControllerAfterReceiveLoginResult()) services().jumpToPageNamed("GameViewController");
    services().preloadUIViewControllers();
    services().completeIntroSequence();

    if (Ref<ModelObject> loginInfo = context().loginInfo()) {
        if (valueForKey(*loginInfo, "bonusCash").longLongValue() > 0) {
            services().showDailyBonus(loginInfo);
            setValueForKey(*loginInfo, Value(0LL), "bonusCash");
            setValueForKey(*loginInfo, Value(0LL), "baseBonusCash");
        }
    }
    services().updateDailyBonusCount();

    if (!context().optionalNotices()) context().setOptionalNotices(Array::mutableArray());
    bool hasGiftNotice = false;
    for (const Value& notice : *context().optionalNotices()) {
        const Object* o = notice.object();
        if (o && valueForKey(*o, "action").string().hasPrefix("receiveGift:")) hasGiftNotice = true;
    }
    if (!hasGiftNotice) {
        const ClassInfo* cls = ClassRegistry::classNamed("OptionalNotice");
        if (Ref<Object> notice = cls ? cls->createInstance() : Ref<Object>()) {
            setValueForKey(*notice, Value("receiveGift:"), "action");
            context().optionalNotices()->addObject(Value(notice));
        } else {
            LOG_DIAG("MasterViewController: no OptionalNotice class; the gift notice is not added");
        }
    }
    services().updateNoticeButton();
    if (Ref<Data> token = services().deviceToken()) TavrelApi::instance().setDeviceToken(token, nullptr);
    if (context().appConstantForKey("minimumGameCenterLevel").intValue() == 1) services().authenticateGameCenter();

    Ref<PerformActionChangeEvent> event = make<PerformActionChangeEvent>();
    event->time = context().now();
    String action = format("login:callTime=%f:cacheUsed=%d:clientVersion=%@:model=%@:os=%@:osVersion=%@",
                           AppDelegateBase::absoluteTimeGetCurrent() - loginTime_, 0, ConfigManager::instance().C_CLIENT_VERSION(),
                           Device::model(), Device::systemName(), Device::systemVersion());
    event->action = action.stringByReplacingOccurrencesOfString(",", "_").stringByReplacingOccurrencesOfString(" ", "_");
    context().addChangeEvent(*event);
    services().sendCanceledLocalNotificationChangeEvent();
    services().loginCompleteCallback();
}

// ---------------------------------------------------------------- every result

void MasterViewController::willReceiveResult(const Ref<Dictionary>& result) {
    const int code = result->intForKey("requestErrorCode");
    const String method = result->stringForKey("CLIENT_API_CALL_METHOD");
    if (code != 0) {
        const String key = format("%d", code);
        const int32_t last = connectionErrorMap_->intForKey(key.view());
        const int32_t now = context().now();
        const int32_t interval = context().appConstantForKey("connectionErrorRetryInterval").intValue();
        const bool repeat = last != 0 && now - last < interval;
        String header, message;
        if (code == -1999) {
            services().displayErrorMandatoryNotices();
            const Value notice = result->objectForKey("mandatoryNotice");
            if (!notice.isNilOrNull()) {
                header = StringFormats::capitalizedString(result->stringForKey("serverErrorCode"));
                if (auto* d = notice.ptr<Dictionary>()) message = d->stringForKey("text");
                else if (const Object* o = notice.object()) message = valueForKey(*o, "text").string();
            }
        }
        connectionErrorMap_->setObject(Value(now), Value(key));
        showConnectionError(format("Request Error %d|method:%@|flag:%d", code, method, repeat ? 1 : 0), header, message);
        return;
    }
    if (result->stringForKey("serverErrorCode") == "sessionTimeOut") {
        showConnectionError(format("Server Error Session Time Out|method:%@", method), localized("S_HEADER_FAILURE"),
                            localized("S_BASE_SESSION_TIME_OUT"));
    }
}

void MasterViewController::didReceiveResult(const Ref<Dictionary>& result) {
    services().syncMusicSettings();
    services().updateAchievements();
    if (Ref<Dictionary> checkpoint = result->objectForKey("userStateCheckpoint").as<Dictionary>())
        UserStateSyncManager::instance().processUserStateCheckpoint(checkpoint);
}

void MasterViewController::showConnectionError(const String& error, const String& headerText, const String& messageText) {
    services().showGLViewWithGameController();
    isNetworkAlive_ = false;
    services().cleanUpTitleScreen();

    Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
    event->time = context().now();
    event->payload = format("connectionError:%@", error);
    context().addChangeEvent(*event);

    bool show = true;
    std::string_view rest = error.view();
    while (true) {
        const size_t bar = rest.find('|');
        const std::string_view part = rest.substr(0, bar);
        if (part.find("method") != std::string_view::npos) {
            const size_t colon = part.find(':');
            show = services().shouldShowConnectionErrorDialog(String(colon == std::string_view::npos ? std::string_view() : part.substr(colon + 1)));
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    if (show) {
        const std::string_view text = error.view();
        services().showConnectionErrorPage(String(text.substr(0, text.find('|'))), headerText, messageText);
    }
    services().cleanupOnConnectionError();
}

// ---------------------------------------------------------------- upload

void MasterViewController::saveFarmStateToServer() {
    if (!services().shouldSaveFarmStateToServer()) return;
    const int64_t t = static_cast<int64_t>(Clock::current()->serverNow());
    const int32_t interval = context().appConstantForKey("changeEventSyncInterval").intValue();
    // Events sent once and not yet acknowledged count as waiting too.
    if (isEmptyList(context().changeEvents()) && isEmptyList(context().pendingChangeEvents())) {
        lastChangeEventUploadTime_ = t;
        return;
    }
    if (lastChangeEventUploadTime_ + interval >= t) return;
    lastChangeEventUploadTime_ = t;
    TavrelApi& api = TavrelApi::instance();
    if (api.isBusy()) return;  // the call in flight or the next upload takes them
    services().sendDevicePerfDataToServer();
    services().sendMemStatsToServer();
    api.applyChangesWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSaveFarmStateResponse:"));
}

void MasterViewController::receiveSaveFarmStateResponse(const Ref<Dictionary>& result) {
    if (!TavrelApiBase::callSucceeded(result.get())) return;  // willReceiveResult showed it
    if (!result || result->isEmpty()) {
        showConnectionError("Call Error", localized("S_HEADER_FAILURE"), localized("S_XIB_CONNECTION_ERROR"));
        return;
    }
    if (!result->boolForKey("success")) {
        services().setProcessingWithTimeout(3.0);
        performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "complete");
        if (context().isCurrentBoardRival()) services().gotoMyFarm();
        services().resetActionQueue();
        services().handleSyncError();
        return;
    }
    // Values of an answer overtaken by newer actions are left for the next upload.
    if (!isEmptyList(context().changeEvents())) return;
    Ref<UserInfoBase> player = context().userInfo();
    if (!player) return;
    // A value the answer does not carry leaves the player's own: reading it as 0 would wipe
    // the player's currency.
    bool found = false;
    const long long favor = result->longLongForKey("favorAmount", &found);
    if (found) player->setFavorAmount(favor);
    const long long cash = result->longLongForKey("cash", &found);
    const bool hasCash = found;
    const int groupSize = result->intForKey("groupSize", &found);
    const bool hasGroupSize = found;
    if (Ref<Dictionary> checkpoint = result->objectForKey("userStateCheckpoint").as<Dictionary>()) {
        Ref<Dictionary> changes = checkpoint->objectForKey("userStateChanges").as<Dictionary>();
        if (hasCash && (!changes || !changes->containsKey("cash"))) player->setCash(cash);
        if (hasGroupSize && (!changes || !changes->containsKey("groupSize"))) player->setGroupSize(groupSize);
    } else if (hasGroupSize) {
        player->setGroupSize(groupSize);
    }
    applyWaterMask(result->stringForKey("waterMask"));
    bool hasEnergy = false, hasCheckpoint = false;
    const int energy = result->intForKey("energy", &hasEnergy);
    const int checkpoint = result->intForKey("energyLastCheckpoint", &hasCheckpoint);
    if (hasEnergy && hasCheckpoint) {
        setValueForKey(*player, Value(energy), "energy");
        player->setEnergyLastCheckpoint(checkpoint);
    }
}

void MasterViewController::applyWaterMask(const String& waterMask) {
    if (waterMask.isEmpty()) return;
    const bool precise = ConfigManager::instance().C_USE_PRECISE_WATERING();
    std::string_view rest = waterMask.view();
    while (true) {
        const size_t semicolon = rest.find(';');
        std::string_view item = rest.substr(0, semicolon);
        std::vector<String> numbers;
        while (true) {
            const size_t comma = item.find(',');
            numbers.emplace_back(item.substr(0, comma));
            if (comma == std::string_view::npos) break;
            item.remove_prefix(comma + 1);
        }
        if (numbers.size() >= 2) {
            const Vertex point{numbers[0].floatValue(), 0, numbers[1].floatValue()};
            const int32_t itemId = precise && numbers.size() >= 3 ? numbers[2].intValue() : 0;
            services().waterCell(point, itemId);
        }
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
}

// ---------------------------------------------------------------- pages

namespace {
bool opensOver(uint32_t code) { return code == 1 || code == 3 || code == 9 || code == 16; }
bool closesBack(uint32_t code) { return code == 2 || code == 4 || code == 10 || code == 17; }

// A phone layout on a tablet, once per view: the file's frames and texts times the
// scaling factor, so the page is its phone file scaled up before its masks place it.
void scaleUpForTablet(ViewControllerBase& page) {
    if (page.isScaledForTablet() || page.scalesItselfForTablet()) return;
    if (Q7ScalingView::scaleUpPhoneLayoutForTablet(*page.view())) page.setScaledForTablet(true);
}
}  // namespace

void MasterViewController::placePage(ViewControllerBase& page, const Rect& pageRect) {
    UIView* view = page.view();
    scaleUpForTablet(page);
    if (page.isFullScreen()) {
        if (view->frame() != pageRect) view->setFrame(pageRect);
        return;
    }
    // A panel over the dimmed game: its phone size, scaled, in the middle of the screen, so
    // a longer phone or a tablet shows it centred as it shows a dialog, not in a corner.
    const Size size = ViewUtil::scaledSizeMake(480, 320);
    view->setFrame(Rect{{pageRect.origin.x + std::trunc((pageRect.size.width - size.width) / 2),
                         pageRect.origin.y + std::trunc((pageRect.size.height - size.height) / 2)},
                        size});
    view->setAutoresizingMask(0);
}

void MasterViewController::jumpToPageNamed(const String& name, uint32_t animation, bool useGrayness, const Ref<Dictionary>& params) {
    const std::string_view whole = name.view();
    const size_t dot = whole.find('.');
    const String className(whole.substr(0, dot));
    const String section(dot == std::string_view::npos ? std::string_view() : whole.substr(dot + 1));
    Ref<ViewControllerBase> page = cast<ViewControllerBase>(CallCenter::getInstanceOfViewController(className));
    // A switch asked for during an animated one is dropped, not queued.
    if (!page || page == currentViewController_ || !canJump_) return;
    canJump_ = false;
    Ref<ViewControllerBase> old = currentViewController_;
    setCurrentViewController(page.get());
    setDebugText(String(page->className()));

    const long long orientation = RawInputHandler::instance().orientation();
    const Rect pageRect = orientation == 4 || orientation == 3 ? ScreenMetrics::rect() : ScreenMetrics::flippedRect();
    UIView* view = page->view();
    placePage(*page, pageRect);
    if (old) placePage(*old, pageRect);

    if (!section.isEmpty()) page->jumpToSection(section);
    page->refreshPageWithParams(params);

    UIView* dim = grayness();
    if (animation == 0 || !useGrayness) {
        dim->setAlpha(0);
    } else if (opensOver(animation)) {
        if (ConfigManager::instance().C_USE_BLURRED_DIALOG_BACKGROUND()) {
            while (!dim->subviews().empty()) dim->subviews().back()->removeFromSuperview();
            Ref<UIImage> shot = ImageUtil::takeFullApplicationScreenshotLowRes(true);
            Ref<UIImage> blurred = shot ? applyBlurWithRadius(shot.get(), 3, UIColor::colorWithWhite(0, 0.4).get(), 1, nullptr) : Ref<UIImage>();
            if (blurred) {
                Ref<UIImageView> picture = make<UIImageView>(blurred);
                picture->setFrame(ScreenMetrics::orientedRect());
                dim->addSubview(picture.get());
            }
        }
        dim->setAlpha(1);
        AnimUtils::fadeIn(dim, 0.2);
    } else if (closesBack(animation)) {
        AnimUtils::fadeOut(dim, 0.3);
    }

    view->setUserInteractionEnabled(false);
    view->setHidden(false);
    UIView* container = containerView();
    if (old) old->viewWillDisappear(animation != 0);
    page->viewWillAppear(animation != 0);
    container->addSubview(view);
    // The dimming lies over the page left behind and under the new one.
    container->insertSubviewBelowSubview(dim, view);

    ViewUtilOverlays::dismissAllSliderDialogs();
    if (old) old->willJumpOutOfPage();
    page->willJumpIntoPage();
    const bool animating = old && AnimUtils::animateOldViewController(old.get(), page.get(), animation);
    // The title screen covers the pages until it is cleaned up.
    if (titleImage() && !ConfigManager::instance().C_INTRO_CINEMATICS()) {
        view->setHidden(true);
        if (UIView* parent = titleImage()->superview()) parent->bringSubviewToFront(titleImage());
    }
    if (!animating) finalizeAnimation(String(), true, Value(old));
}

void MasterViewController::finalizeAnimation(const String&, bool, const Value& context) {
    Ref<ViewControllerBase> old(context.ptr<ViewControllerBase>());
    if (old && old != currentViewController_) {
        UIView* view = old->view();
        view->removeFromSuperview();
        old->didJumpOutOfPage();
        view->setAlpha(1);
        view->setTransform(AffineTransform::identity());
    }
    if (Ref<ViewControllerBase> page = currentViewController_) {
        page->view()->setUserInteractionEnabled(true);
        containerView()->bringSubviewToFront(page->view());
        // Dialogs shown while the page was on its way (a tutorial step's at log-in) stay over it.
        ViewUtilOverlays::bringOverlaysToFront(containerView());
        containerView()->setEatTouches(page->eatTouches());
        canJump_ = true;
        page->didJumpIntoPage();
    }
    canJump_ = true;
}

Ref<Q7UISceneLayer> MasterViewController::makeLayer(const String& name, int64_t priority) {
    if (name == "q7ui" && priority == LumoraUILayer::kPriority) return Ref<Q7UISceneLayer>(LumoraUILayer::layer());
    return MasterViewControllerBase::makeLayer(name, priority);
}

UIView* MasterViewController::grayness() {
    if (!grayness_) {
        grayness_ = make<UIView>(ScreenMetrics::orientedRect());
        grayness_->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
        grayness_->setBackgroundColor(ConfigManager::instance().C_DIALOG_GRAY_COLOR());
        grayness_->setAlpha(0);
    }
    return grayness_.get();
}

void MasterViewController::fadeContainer() {
    if (!containerView()->backgroundColor()) containerView()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
}

void MasterViewController::resetContainer() {
    if (containerView()->backgroundColor()) containerView()->setBackgroundColor(nullptr);
}
