#include "vannic/lumora/Shell/VannicAppDelegate.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/ServerAddress.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Debug/DebugFunctions.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Shell/AppInit.h"

DEFINE_CLASS(VannicAppDelegate)

namespace {
constexpr long long kOrientationPortrait = ScreenMetrics::kOrientationPortrait;
constexpr long long kOrientationLandscapeRight = ScreenMetrics::kOrientationLandscapeRight;
constexpr double kMusicResyncDelay = 0.1;
constexpr double kBytesPerMegabyte = 1048576.0;

Ref<Object> tutorialHelper() { return ClassFactory::instance().objectWithName("TutorialHelper"); }

void post(const char* name) { NotificationCenter::defaultCenter().post(name); }
}  // namespace

// Launch, in this order: later steps rely on the earlier ones. Steps whose part of the
// game is not built yet go through AppServices or a service looked up by name and do
// nothing: the font and social singletons, the window and its orientation, the raw input
// handler, the title screen and the tutorial's intro, texture preloading, the log core
// and its purchase tracker.
bool VannicAppDelegate::applicationDidFinishLaunchingWithOptions(Application& application,
                                                                const Ref<Dictionary>& launchOptions) {
    AppServices& services = AppServices::instance();
    services.createEarlySingletons();
    setCfAbsoluteTimeRefDateInvalid(Clock::current()->now() < 0);

    ModelObjectManager& models = ModelObjectManager::instance();
    JsonParser::setup(&ModelObject::staticClassInfo(), models.registeredClasses(), "type");

    setUpDefaultConfig();
    AppInit::setUpAppConfig();
    AppInit::setUpClassFactory();
    AppInit::setUpDelegates();
    AppInit::watchWriteFailures();

    application.setApplicationIconBadgeNumber(0);
    services.setWindowFrame(ScreenMetrics::rect());
    services.setInterfaceOrientation(ViewUtil::isTablet() ? kOrientationPortrait : kOrientationLandscapeRight);

    setMvc(services.createRootController());
    Ref<Dictionary> notification = launchOptions
                                       ? launchOptions->objectForKey(Application::kLaunchOptionsRemoteNotificationKey).as<Dictionary>()
                                       : Ref<Dictionary>();
    services.loginWithRefId(notification ? notification->stringForKey("refId") : String());
    services.layOutRootViews(ScreenMetrics::rect(), ScreenMetrics::rect());
    services.installRawInputHandler();

    if (ConfigManager::instance().C_INTRO_CINEMATICS()) {
        services.showTitleScreen();
        services.attachRootView();
        Ref<Object> tutorial = tutorialHelper();
        if (respondsToSelector(tutorial.get(), "showTutorialIntro")) {
            performSelector(tutorial.get(), "showTutorialIntro");
        } else {
            // No tutorial, no intro: the log-in answer must not wait for one to end.
            ConfigManager::instance().setC_INTRO_CINEMATICS(false);
        }
    } else {
        services.attachRootView();
        services.showTitleScreen();
    }

    services.preloadGameTextures();
    processPushNotificationPayload(notification);
    // The developers' script menu, before the promotion menu can ask for it; debug gate only.
    DebugFunctions::startShared();

    services.createLogCore();
    setUpQ7LogTrackers();
    if (ConfigManager::instance().C_ENV_PROD()) {
        services.setUpLogCoreEnvironment(2);
    } else {
        ConfigManager::instance().setC_USE_QA_IAP(true);
        services.setUpLogCoreEnvironment(1);
    }
    return true;
}

void VannicAppDelegate::setUpDefaultScreenOrientation() { ScreenMetrics::setBaseOrientationLandscape(true); }

void VannicAppDelegate::applicationWillResignActive(Application&) {
    AppServices& services = AppServices::instance();
    post("applicationWillResignActive");
    services.scheduleLocalNotifications();
    services.stopFrameLoop();
    services.saveMusicPlaylist();
    services.applicationGoingAway();
    services.flushPendingStateChanges();
    services.unloadTextures();
    services.unloadFonts();
    services.beginSoundInterruption();
    services.stopMusic();
}

void VannicAppDelegate::applicationDidEnterBackground(Application&) {
    AppServices& services = AppServices::instance();
    services.stopFrameLoop();
    services.saveMusicPlaylist();
    services.stopMusic();
    services.savePackageDownloads();
    services.applicationGoingAway();
    services.flushPendingStateChanges();
    sendQueuedChangeEvents();
    passivate();
}

void VannicAppDelegate::applicationWillTerminate(Application&) {
    AppServices& services = AppServices::instance();
    services.stopFrameLoop();
    services.saveMusicPlaylist();
    services.stopMusic();
    services.savePackageDownloads();
    services.flushPendingStateChanges();
    sendQueuedChangeEvents();
    passivate();
}

// Events a failed call left pending count too: leaving them behind would strand them
// until the next launch.
void VannicAppDelegate::sendQueuedChangeEvents() {
    GameContextBase& context = GameContextBase::instance();
    Ref<Array> events = context.changeEvents();
    Ref<Array> pending = context.pendingChangeEvents();
    if ((events && !events->isEmpty()) || (pending && !pending->isEmpty())) AppServices::instance().applyChangesSynchronously();
}

void VannicAppDelegate::passivate() { AppServices::instance().waitUntilOfflineCacheFinished(); }

void VannicAppDelegate::applicationWillEnterForeground(Application& application) {
    application.setApplicationIconBadgeNumber(0);
    if (hasLoadedBefore()) {
        AppServices& services = AppServices::instance();
        services.setRootControllerShouldAutorotate(true);
        RunLoop::main().perform(this, [] { AppServices::instance().syncMusicSettings(); }, kMusicResyncDelay);
        services.synchronizeOfflineCache();
    }
    post("applicationWillEnterForeground");
}

void VannicAppDelegate::applicationDidBecomeActive(Application& application) {
    AppDelegateBase::applicationDidBecomeActive(application);
    AppServices& services = AppServices::instance();
    if (hasLoadedBefore()) {
        services.setRootControllerShouldAutorotate(true);
        services.startFrameLoop();
        Ref<Object> tutorial = tutorialHelper();
        if (performSelector(tutorial.get(), "isUserInTutorial").boolValue()) {
            performSelector(tutorial.get(), "appCameBackToForeground");
        } else if (!GameContextBase::instance().isCurrentBoardForeign()) {
            services.gameControllerDidBecomeActive();
        }
    }
    services.updateActiveTime();
    services.closeOpeningSocialSession();
    services.cancelLocalNotifications();
    post("applicationDidBecomeActive");
    services.endSoundInterruption();
}

void VannicAppDelegate::applicationDidReceiveMemoryWarning(Application&) {
    AppServices& services = AppServices::instance();
    services.clearSoundEffectCache();
    services.gameControllerDidReceiveMemoryWarning();
    services.drainImageCache();
    services.sceneEngineDidReceiveMemoryWarning();
    // Only a market screen that exists frees its cells; none is made for this.
    performSelector(CallCenter::currentInstanceOfViewController("MarketViewController").get(), "drainCellCache");
    sendMemoryWarningChangeEvent();
    if (ConfigManager::instance().C_ENV_QA()) {
        Ref<MemInfo> memory = Device::memoryStats();
        services.showAlert("MEMORY WARNING",
                           format("Used:%0.1fM Free:%0.1fM", memory->usedMemory() / kBytesPerMegabyte,
                                  memory->freeMemory() / kBytesPerMegabyte),
                           "OK");
    }
}

void VannicAppDelegate::sendMemoryWarningChangeEvent() {
    GameContextBase& context = GameContextBase::instance();
    if (!context.appConstantForKey("shouldSendMemoryWarningChangeEvent").boolValue()) return;
    Ref<MemoryWarningChangeEvent> event = make<MemoryWarningChangeEvent>();
    event->time = context.now();
    event->isApplicationActive = isApplicationActive();
    context.addChangeEvent(*event);
}

void VannicAppDelegate::applicationDidRegisterUserNotificationSettings(Application& application, long long types) {
    if (types != 0) application.registerForRemoteNotifications();
}

void VannicAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Ref<Data>& token) {
    AppServices& services = AppServices::instance();
    services.setApiDeviceToken(token);
    services.setGameControllerDeviceToken(token);
    services.enabledPushNotification();
}

void VannicAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const String&) {
    // Asked again later, when the constants time the permission question.
    if (!GameContextBase::instance().appConstantForKey("flexiblePNSurfacingTimes").isNil())
        AppServices::instance().setRootControllerHasRequestedPushNotification(false);
}

void VannicAppDelegate::applicationDidReceiveRemoteNotification(Application& application, const Ref<Dictionary>& payload) {
    const String refId = payload ? payload->stringForKey("refId") : String();
    AppServices& services = AppServices::instance();
    if (application.applicationState() == Application::State::Active) {
        if (!refId.isEmpty()) services.trackRefId(format("%@:engaged:active", refId));
        return;
    }
    if (!refId.isEmpty()) services.trackRefId(format("%@:engaged:inactive", refId));
    processPushNotificationPayload(payload);
}

void VannicAppDelegate::processPushNotificationPayload(const Ref<Dictionary>& payload) {
    if (!payload) return;
    const String actions = payload->stringForKey("b");
    if (actions.isNil()) return;
    std::string_view rest = actions.view();
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const size_t equals = item.find('=');
        if (equals != std::string_view::npos && item.find('=', equals + 1) == std::string_view::npos) {
            if (trimWhitespace(item.substr(0, equals)) == "r") {
                const String link = format("%@/t.php?q=%@&redirect=%@", ServerAddress::baseUrl(ConfigManager::instance().C_BASE_HOST()),
                                           AppServices::instance().encryptedIdentifiers(),
                                           String(trimWhitespace(item.substr(equals + 1))));
                Application::sharedApplication().openURL(link);
                return;
            }
        }
        if (comma == std::string_view::npos) return;
        rest.remove_prefix(comma + 1);
    }
}
