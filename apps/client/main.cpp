// The game client: registers the classes, hands control to the application object with
// the game's delegate, and runs until asked to quit (SIGINT, SIGTERM, --run-seconds, a
// written --snapshot-after frame, a --play script's quit, or the window closed). With --frame-watchdog a frame that
// takes too long aborts it (the soak's check for hangs).

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "apps/client/EntitySceneOption.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/PAL.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/app/FrameWatchdog.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/window/PlayScript.h"
#include "base/platform/window/WindowGLContext.h"
#include "vannic/framework/Api/Api.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/Content.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/UIToolkit/ScreenCheck.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"

namespace {
constexpr const char* kUsage =
    "usage: lumora_client [--help] [--version] [--base-host [SCHEME://]HOST[:PORT]] [--ca-file PATH] [--log-url URL]\n"
    "                     [--crash-host SCHEME://HOST[:PORT]] [--data-dir PATH] [--run-seconds N]\n"
    "                     [--snapshot-after SECONDS PATH] [--frame-watchdog SECONDS] [--play SCRIPT]\n"
    "                     [--profile-id ID] [--es-scene NAME] [--debug] [--game-time | --real-time]\n"
    "  --help, -h        print this and exit\n"
    "  --version         print the client's version and exit\n"
    "  --base-host       the game server to talk to, in place of the environment's (https,\n"
    "                    or http on this machine, unless http:// or https:// is given)\n"
    "  --ca-file         a PEM file of certificate authorities trusted besides the system's\n"
    "  --log-url         where analytics records are posted, in place of the environment's collector\n"
    "  --crash-host      where crash reports are posted (path /crash.php), in place of the environment's\n"
    "  --data-dir        where saved data and caches are kept (default: the user's data folder)\n"
    "  --run-seconds     quit after N seconds (default: run until SIGINT or SIGTERM)\n"
    "  --snapshot-after  after SECONDS (and any content download), write the next frame to PATH as PNG and quit\n"
    "  --frame-watchdog  abort when one frame (one pass of the main loop) takes longer than SECONDS\n"
    "  --play            play the script's taps, drags, swipes, typing, snapshots and quit, checking what each snapshot\n"
    "                    and check shows (\"screen: CLASS.outlet KIND: detail\" lines) (lines \"at SECONDS tap X Y\",\n"
    "                    \"at SECONDS tap NAME\", \"at SECONDS tap cell NAME\", \"at SECONDS await view NAME\", \"seed N\",\n"
    "                    \"at SECONDS drag X1 Y1 X2 Y2 SECONDS\", \"at SECONDS drag NAME DX DY SECONDS\",\n"
    "                    \"at SECONDS long-press NAME SECONDS\", \"at SECONDS swipe X1 Y1 X2 Y2 DX DY SECONDS\",\n"
    "                    \"at SECONDS type TEXT\", \"at SECONDS snapshot PATH\", \"at SECONDS check\", \"at SECONDS await TEXT\",\n"
    "                    \"at SECONDS quit\"; seconds since launch, window points)\n"
    "  --profile-id      log in as this player (the log-in's profileId) in place of the device's own\n"
    "  --es-scene        once the game data name the content package NAME, run it as the entity scene and\n"
    "                    log its loading and its state machines' states (\"es-scene: ...\")\n"
    "  --debug           a developer build's environment: its debug aids and the test store's purchases\n"
    "  --game-time       run in game time: the main loop moves the clock a frame's step a pass without sleeping,\n"
    "                    holding it while a server call, a download or queued work is outstanding (the default\n"
    "                    with --play when no window is shown)\n"
    "  --real-time       --play on the wall clock\n"
    "LUMORA_SCREEN names the screen, <long>x<short>[@<scale>][:phone|:tablet] in points (default 568x320@2);\n"
    "exit status 2 for a command line or a LUMORA_SCREEN it cannot use.\n";

struct Options {
    std::string_view baseHost;
    std::string_view logUrl;
    std::string_view crashHost;
    std::string_view caFile;
    std::string_view dataDirectory;
    double runSeconds = 0;
    double snapshotSeconds = 0;
    std::string_view snapshotPath;
    double watchdogSeconds = 0;
    std::string_view playScript;
    std::string_view profileId;
    std::string_view esScene;
    bool debug = false;
    bool gameTime = false;
    bool realTime = false;
};

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(value > 0) || value > 1e9) return false;
    out = value;
    return true;
}

// What the command line asks for: a run, or only the help or the version printed.
enum class Asked { Run, Help, Version, Wrong };

// Asked::Wrong, with a message, for anything it does not understand.
Asked parseOptions(int argc, char** argv, Options& options) {
    auto wrong = [](const std::string& message) {
        std::fprintf(stderr, "lumora_client: %s\n", message.c_str());
        return Asked::Wrong;
    };
    // An option's value: the next word, unless there is none or it is another option.
    auto isValue = [&](int at) { return at < argc && !std::string_view(argv[at]).starts_with("--") && std::string_view(argv[at]) != "-h"; };
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") return Asked::Help;
        if (option == "--version") return Asked::Version;
        if (option == "--debug") {
            options.debug = true;
            continue;
        }
        if (option == "--game-time" || option == "--real-time") {
            (option == "--game-time" ? options.gameTime : options.realTime) = true;
            if (options.gameTime && options.realTime) return wrong("--game-time and --real-time exclude each other");
            continue;
        }
        static constexpr std::string_view kTakingValues[] = {"--base-host", "--log-url",  "--crash-host", "--play",     "--profile-id",
                                                             "--es-scene",  "--ca-file",  "--data-dir",   "--run-seconds",
                                                             "--frame-watchdog", "--snapshot-after"};
        if (std::find(std::begin(kTakingValues), std::end(kTakingValues), option) == std::end(kTakingValues))
            return wrong("unknown option " + std::string(option) + " (--help lists them)");
        if (!isValue(i + 1)) return wrong(std::string(option) + " needs a value");
        const char* value = argv[++i];
        if (*value == '\0') return wrong(std::string(option) + " needs a value, not an empty word");
        if (option == "--base-host") {
            options.baseHost = value;
        } else if (option == "--log-url") {
            const std::string_view url = value;
            if (!url.starts_with("http://") && !url.starts_with("https://")) return wrong("--log-url takes an http(s) URL, not \"" + std::string(value) + "\"");
            options.logUrl = url;
        } else if (option == "--crash-host") {
            const std::string_view host = value;
            const size_t hostStart = host.find("://") + 3;
            if ((!host.starts_with("http://") && !host.starts_with("https://")) || host.find('/', hostStart) != std::string_view::npos ||
                host.size() == hostStart)
                return wrong("--crash-host takes http(s)://HOST[:PORT], not \"" + std::string(value) + "\"");
            options.crashHost = host;
        } else if (option == "--play") {
            options.playScript = value;
        } else if (option == "--profile-id") {
            options.profileId = value;
        } else if (option == "--es-scene") {
            options.esScene = value;
        } else if (option == "--ca-file") {
            options.caFile = value;
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else if (option == "--run-seconds") {
            if (!parseSeconds(value, options.runSeconds)) return wrong("--run-seconds takes a positive number of seconds, not \"" + std::string(value) + "\"");
        } else if (option == "--frame-watchdog") {
            if (!parseSeconds(value, options.watchdogSeconds))
                return wrong("--frame-watchdog takes a positive number of seconds, not \"" + std::string(value) + "\"");
        } else {  // --snapshot-after
            if (!parseSeconds(value, options.snapshotSeconds))
                return wrong("--snapshot-after takes a positive number of seconds, not \"" + std::string(value) + "\"");
            if (!isValue(i + 1) || argv[i + 1][0] == '\0') return wrong("--snapshot-after needs the path of the PNG file after the seconds");
            options.snapshotPath = argv[++i];
        }
    }
    return Asked::Run;
}

// Whether a content download is under way. One whose connection failed stays registered,
// unstarted, until the downloads resume: nothing will arrive for it meanwhile.
bool contentDownloadUnderWay() {
    const Ref<Dictionary>& registered = DownloadManager::instance().downloadsInProgress();
    if (!registered) return false;
    for (const auto& entry : *registered)
        if (const Download* download = entry.value.ptr<Download>(); download && download->hasStarted()) return true;
    return false;
}

// Once no content download is under way (a loaded machine may still be fetching the board's
// pictures), the game view writes its next frame to the path (none when it is empty) and
// `seen` looks at it; `done` hears whether it was written, or for no path whether it was drawn.
void takeFrameWhenSettled(const String& path, std::function<void(bool)> done, std::function<void(const EAGLView::FramePixels&)> seen = {},
                          double waitedSeconds = 0) {
    constexpr double kPoll = 0.25, kLongestWait = 20;
    if (waitedSeconds < kLongestWait && contentDownloadUnderWay()) {
        RunLoop::main().scheduleTimer(kPoll, 0, [path, done, seen, waitedSeconds] { takeFrameWhenSettled(path, done, seen, waitedSeconds + kPoll); });
        return;
    }
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    if (!app || !app->glView()) {
        LOG_DIAG("lumora_client: no game view to take a frame from");
        done(false);
        return;
    }
    if (!path.isEmpty()) {
        app->glView()->writeNextFrameToPng(path, done, seen);
        return;
    }
    app->glView()->readNextFrame([done, seen](const EAGLView::FramePixels* frame) {
        if (frame && seen) seen(*frame);
        done(frame != nullptr);
    });
}

// What the player sees in the frame, checked against the window's views: a line for each
// finding.
void checkScreen(const EAGLView::FramePixels& pixels) {
    UIWindow* window = UIWindow::keyWindow();
    if (!window || window->bounds().size.width <= 0) return;
    ScreenCheck::Frame frame;
    frame.width = pixels.width;
    frame.height = pixels.height;
    frame.scale = pixels.width / window->bounds().size.width;
    frame.rgba = pixels.rgba.data();
    const std::vector<ScreenCheck::Finding> findings = ScreenCheck::check(*window, frame);
    for (const ScreenCheck::Finding& finding : findings) LOG_DIAG("%s", finding.line().c_str());
    std::string shown;
    for (const std::string& screen : ScreenCheck::classesShown(*window)) shown += (shown.empty() ? "" : ", ") + screen;
    LOG_DIAG("screen check: %zu findings, showing %s", findings.size(), shown.c_str());
}

// After the delay the next settled frame is written, then the client quits, failing when
// nothing was written.
void scheduleSnapshot(const Options& options, bool& failed) {
    const String path(options.snapshotPath);
    RunLoop::main().scheduleTimer(options.snapshotSeconds, 0, [path, &failed] {
        takeFrameWhenSettled(path, [&failed](bool written) {
            failed = !written;
            Application::sharedApplication().requestQuit();
        });
    });
}

// The script's snapshots are written as it goes, each frame checked as it is, and its checks
// look at a frame without writing it; one not written fails the run. The script
// waits for each before it goes on, so its quit comes after every earlier snapshot.
struct PlayRun {
    int snapshotsPending = 0;  // started, frame not yet written
    bool failed = false;
};

void schedulePlay(const PlayScript& script, PlayRun& run) {
    setCellFinder(&GameControllerBase::cellForScript);  // "tap cell NAME" on the board
    script.schedule(
        ScreenMetrics::scale() > 0 ? ScreenMetrics::scale() : 1,
        [&run](const std::string& path, std::function<void()> taken) {
            ++run.snapshotsPending;
            takeFrameWhenSettled(
                String(path),
                [&run, taken](bool written) {
                    --run.snapshotsPending;
                    if (!written) run.failed = true;
                    taken();
                },
                checkScreen);
        },
        [] {
            LOG_DIAG("lumora_client: the script quits");
            Application::sharedApplication().requestQuit();
        },
        [] {
            auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
            const EAGLView* view = app ? app->glView() : nullptr;
            return view ? Size{static_cast<double>(view->backingWidth()), static_cast<double>(view->backingHeight())} : Size{};
        },
        [&run](const std::string&) {
            // A tap no finger could make: the script stops there, and the run fails.
            run.failed = true;
            Application::sharedApplication().requestQuit();
        });
}
}  // namespace

int main(int argc, char** argv) {
    // A file-size limit fails the write (EFBIG), which is handled, instead of killing the client.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    switch (parseOptions(argc, argv, options)) {
        case Asked::Help: std::fputs(kUsage, stdout); return 0;
        case Asked::Version: std::printf("lumora_client %s\n", ConfigManager::kClientVersion); return 0;
        case Asked::Wrong: std::fputs(kUsage, stderr); return 2;
        case Asked::Run: break;
    }
    // A screen the environment names that no display has is refused here, not run at another size.
    if (const char* screen = std::getenv("LUMORA_SCREEN"); screen && *screen) {
        ScreenProfile profile;
        std::string why;
        if (!ScreenProfile::parse(screen, profile, &why)) {
            std::fprintf(stderr, "lumora_client: LUMORA_SCREEN=\"%s\": %s\n", screen, why.c_str());
            return 2;
        }
    }

    if (!options.dataDirectory.empty()) {
        if (!Files::createDirectories(options.dataDirectory)) {
            std::fprintf(stderr, "lumora_client: cannot use the data folder %.*s\n",
                         static_cast<int>(options.dataDirectory.size()), options.dataDirectory.data());
            return 1;
        }
        // Absolute, as the caches record where they keep each file and accept only paths inside them.
        std::error_code ec;
        const std::string folder = std::filesystem::absolute(std::filesystem::path(options.dataDirectory), ec).lexically_normal().string();
        Files::setUserDataDirectory(folder);
        Files::setCachesDirectory(Files::join(folder, "caches").view());
    }
    if (!options.baseHost.empty()) AppInit::setBaseHostOption(String(options.baseHost));
    if (!options.logUrl.empty()) AppInit::setLogUrlOption(String(options.logUrl));
    if (!options.crashHost.empty()) AppInit::setCrashHostOption(String(options.crashHost));
    if (!options.profileId.empty()) AppInit::setProfileIdOption(String(options.profileId));
    if (options.debug) AppInit::setDebugOption(true);
    if (!options.caFile.empty()) {
        if (!Files::fileExists(options.caFile) || Files::isDirectory(options.caFile)) {
            std::fprintf(stderr, "lumora_client: cannot read the CA file %.*s\n", static_cast<int>(options.caFile.size()),
                         options.caFile.data());
            return 1;
        }
        AppInit::setExtraCaFileOption(String(options.caFile));
    }

    PlayScript script;
    if (!options.playScript.empty()) {
        std::string error;
        if (!PlayScript::load(std::string(options.playScript), script, &error)) {
            std::fprintf(stderr, "lumora_client: %s\n", error.c_str());
            return 2;
        }
    }

    // A scripted player plays in game time unless a window shows it to someone, or it is told
    // to keep the wall clock; its seed fixes the game's own draws.
    const bool gameTime = options.gameTime || (!options.playScript.empty() && !options.realTime && !WindowGLContext::displayPresent());
    if (gameTime) {
        // From the start of the day (UTC): two runs on one day see the same clock, so what
        // grows or counts down from the world's dates is drawn the same.
        const double day = 86400, now = Clock::current()->serverNow();
        Clock::setCurrent(make<GameClock>(std::floor(now / day) * day - kAbsoluteTimeIntervalSince1970));
        fixGameRandomness(script.seed());
        LOG_DIAG("lumora_client: game time, seed %u", script.seed());
        // A run in game time is a check: each frame it writes is also held against the views drawn whole.
        EAGLView::setChecksComposition(true);
    }
    // Headless, only the frames written out are rasterised.
    EAGLView::setRasterisesOnDemand(true);

    registerUIClasses();
    registerGameModelClasses();

    Application& application = Application::sharedApplication();
    application.setDelegate(make<VannicAppDelegate>());
    bool snapshotFailed = !options.snapshotPath.empty();  // until a frame is written
    if (!options.snapshotPath.empty()) scheduleSnapshot(options, snapshotFailed);
    PlayRun play;
    if (!options.playScript.empty()) schedulePlay(script, play);
    if (!options.esScene.empty()) watchEntityScene(String(options.esScene));
    std::unique_ptr<FrameWatchdog> watchdog;
    if (options.watchdogSeconds > 0) {
        // The abort is raised on the main thread, so that its report shows where it is stuck.
        const pthread_t mainThread = pthread_self();
        const double limit = options.watchdogSeconds;
        watchdog = std::make_unique<FrameWatchdog>(limit, [mainThread, limit](double seconds) {
            LOG_DIAG("lumora_client: frame watchdog: one frame has taken %.1f s, over the limit of %.1f s", seconds, limit);
            pthread_kill(mainThread, SIGABRT);
        });
    }
    LOG_DIAG("lumora_client: starting");
    const int status = application.run(nullptr, options.runSeconds, true);
    watchdog.reset();
    LOG_DIAG("lumora_client: stopped");
    return status != 0 ? status : (snapshotFailed || play.failed || play.snapshotsPending > 0 ? 1 : 0);
}
