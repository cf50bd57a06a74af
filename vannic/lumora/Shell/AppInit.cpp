#include "vannic/lumora/Shell/AppInit.h"

#include <atomic>
#include <cstring>
#include <filesystem>

#include "vannic/framework/Debug/Debug.h"
#include "vannic/framework/Promotions/OfferViewController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"
#include "vannic/framework/ShellScreens/HelpViewController.h"
#include "vannic/framework/ShellScreens/ScreenShotViewController.h"
#include "vannic/framework/ShellScreens/SettingsViewController.h"
#include "vannic/lumora/ShellScreens/MainMenuController.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ViewUtil.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Scene/TextureServices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/ChangeEvents/LumoraChangeEventServices.h"

namespace {
String& baseHostOption() {
    static String host;
    return host;
}

String& logUrlOption() {
    static String url;
    return url;
}

String& crashHostOption() {
    static String host;
    return host;
}

String& profileId() {
    static String option;
    return option;
}

bool& debugOption() {
    static bool debug = false;
    return debug;
}

String& extraCaFileOption() {
    static String path;
    return path;
}

struct ServiceRow {
    const char* name;       // the name the framework asks for
    const char* className;  // the class that provides it
    bool shared;            // its shared instance, else a new object kept by the registry
};

// A service whose class is not part of the program is not registered, and asking for it
// answers nil.
constexpr ServiceRow kServices[] = {
    {"TutorialHelper", "TutorialParse", true},
    {"WorldEventProtocol", "WorldEventManager", true},
    {"LocalNotificationSchedulerProtocol", "LocalNotificationScheduler", false},
    {"StageEventProtocol", "LumoraStageEventManager", true},
    {"MiniTutorialProtocol", "MiniTutorialManager", true},
    {"LootManagerProtocol", "LootManager", true},
};
}  // namespace

void AppInit::setUpAppConfig() {
    ConfigManager& config = ConfigManager::instance();
    config.setUpAppConfig(ViewUtil::isTablet());
    if (debugOption()) {
        // No environment key: the debug aids and, at launch, the test store.
        config.setupEnvironment(String(""), String(""));
        config.setC_ENV_PROD(false);
    }
    if (!baseHostOption().isEmpty()) config.setC_BASE_HOST(baseHostOption());
    DebugTools::loadGraphicsDebugSetting();
    Q7LogCore::setCollectionHosts(ConfigManager::environmentSetting("logCollectionHost"),
                                  ConfigManager::environmentSetting("logCollectionTestHost"));
    Q7LogCore::setCollectionUrlOverride(logUrlOption());
    Q7CrashReporter::setDeployment(ConfigManager::environmentSetting("crashReportHost"),
                                   ConfigManager::environmentSetting("crashReportTestHost"), "lumora",
                                   ConfigManager::environmentSetting("bundleIdentifier"));
    Q7CrashReporter::setSubmissionHostOverride(crashHostOption());
    if (!extraCaFileOption().isEmpty()) config.setC_EXTRA_CA_FILE(extraCaFileOption());
}

void AppInit::setUpClassFactory() {
    // The pages the root controller switches to by name.
    CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(ConnectionErrorViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(MainMenuController::staticClassInfo());
    CallCenter::registerViewControllerClass(SettingsViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(HelpViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(ScreenShotViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(OfferViewController::staticClassInfo());
    registerDebugPages();
    ClassFactory& factory = ClassFactory::instance();
    for (const ServiceRow& row : kServices) {
        Ref<Object> service;
        if (row.shared) {
            service = sharedInstanceOfClassNamed(row.className);
        } else if (const ClassInfo* cls = ClassRegistry::classNamed(row.className)) {
            service = cls->createInstance();
        }
        if (service) factory.setObject(service, row.name);
    }
    SingletonSlot<ChangeEventServices>::install(make<LumoraChangeEventServices>());
    // Textures come through the content layer's download manager.
    SingletonSlot<TextureServices>::install(make<ContentTextureServices>());
}

void AppInit::setUpDelegates() { AppServices::instance().connectSelectionHelper(); }

void AppInit::watchWriteFailures() {
    static std::atomic<bool> told{false};
    told = false;
    Files::setWriteFailureObserver([](const std::string& path, int error) {
        if (told.exchange(true)) return;
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const String message = format("The game cannot save in %s: %s. You can play on and nothing is lost: what you do still reaches the game server, and what the game downloads stays until you close it.",
                                      folder.c_str(), std::strerror(error));
        LOG_DIAG("lumora: saving has stopped: %@", message);
        RunLoop::main().perform(nullptr, [message] { AppServices::instance().showAlert("Cannot save", message, "OK"); });
    });
}

void AppInit::setBaseHostOption(const String& host) { baseHostOption() = host; }

void AppInit::setLogUrlOption(const String& url) { logUrlOption() = url; }
void AppInit::setCrashHostOption(const String& host) { crashHostOption() = host; }
void AppInit::setExtraCaFileOption(const String& path) { extraCaFileOption() = path; }
void AppInit::setDebugOption(bool debug) { debugOption() = debug; }
void AppInit::setProfileIdOption(const String& id) { profileId() = id; }
const String& AppInit::profileIdOption() { return profileId(); }
