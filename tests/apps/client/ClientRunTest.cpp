// The client against the local game server with the sample world: the real executable
// (log-in, caches, uploads, an offline start, SIGTERM, a crash reported by the next start,
// https with a test CA and refused certificates, a frame written to PNG), and the real
// object graph in this process (an action's event acknowledged; a wrongly signed call
// refused without loss; the player's board in the board manager and drawn through the
// scene; the window's mouse in the input queue; a placement's cursor under the carried
// item; clicks on a creature, on empty land, on expansion blocks and on the confirm mark,
// and a cancelled touch on a micro-tappable).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <thread>

#include "apps/client/BundleArt.h"
#include "apps/devserver/DevServer.h"
#include "apps/devserver/SampleArt.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/QuestScreens/QuestScreens.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringUtilPal.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UISwitch.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/HelpViewController.h"
#include "vannic/framework/ShellScreens/SaveScreenShotDialogView.h"
#include "vannic/framework/ShellScreens/ScreenShotViewController.h"
#include "vannic/framework/ShellScreens/SettingsViewController.h"
#include "vannic/lumora/ShellScreens/CreatureLevelUpView.h"
#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/AnimatedTextViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Widgets/drawing/Layer.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"
#include "vannic/framework/UIToolkit/ProgressBars.h"
#include "vannic/framework/UIToolkit/SwitchView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TextInputs.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/GLLayout.h"
#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"
#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/ClientChecks.h"
#include "tests/apps/client/ClientProcess.h"
#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/test_support/TestCertificates.h"
#include "vannic/framework/Api/Hmac.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/BuildingUpgradeViewControllerBase.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/framework/GameController/InputWrapper.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/ViewDump.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Tutorial/TutorialParseBase.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/SceneAnimation/FrameAnimatedBillboardPrimitive.h"
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/BoardObjects/CursorDriveStar.h"
#include "vannic/framework/BoardObjects/CursorGridDriveStar.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "tests/test_support/RecordingSoundEffect.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "tests/test_support/RecordingContextMenu.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameController/GameInputEventHandler.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/lumora/Achievements/AchievementViewController.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Widgets/LumoraUILayer.h"
#include "base/platform/ui/Snapshot.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Promotions/OfferViewController.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/ShellScreens/MasterViewControllerServices.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/scene/CoreRenderLayers.h"
#include "base/platform/gl/PngWriter.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/ProductionViewController.h"

namespace fs = std::filesystem;

namespace {

// The sample world's block below the board still being built (state 1): its marker outlines
// it, and no block is offered meanwhile.
const std::pair<std::string, std::string> kBlockBelowBeingBuilt{R"("serializedUserExpansions": "1,0;2,0,0")",
                                                                 R"("serializedUserExpansions": "1,0;2,0,1")"};

size_t countOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The screens' interface files ship in the client's own bundle: its bundle for a test's length.
struct ClientBundle {
    ClientBundle() { Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources"); }
    ~ClientBundle() { Bundle::setMainBundlePath(""); }
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Polls in real time, bounded.
template <class Condition>
bool eventually(Condition condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST_F(ClientAgainstServer, FirstStartLogsInKeepsTheDataAndUploadsItsEventOnce) {
    auto server = startServer(world(1));
    auto client = startClient(*server, {"--run-seconds", "5"});
    ASSERT_EQ(client->waitForExit(60), 0) << client->log();

    const auto methods = server->calledMethods();
    EXPECT_EQ(methods.front(), "login");
    // The neighbour list is asked right after the log-in.
    EXPECT_TRUE(contains(methods, "getGroupData"));
    EXPECT_EQ(server->refusedCalls(), 0u);
    // The log-in's own record, sent once (with the first call after the log-in) and acknowledged.
    const auto records = server->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",login:callTime="), 1u) << client->log();

    // The system data and the settings are kept under the data folder.
    Ref<Dictionary> cached = JsonParser::JSONValue(readText(fs::path(data()) / "caches" / "systemData")).as<Dictionary>();
    ASSERT_TRUE(cached) << client->log();
    EXPECT_TRUE(cached->objectForKey("items").ptr<Dictionary>());
    EXPECT_TRUE(fs::exists(fs::path(data()) / "caches" / "systemData.md5"));
    EXPECT_TRUE(fs::exists(fs::path(data()) / "UserDefaults.archive"));

    // The session the server handed out never reaches the log.
    EXPECT_EQ(client->log().find("dev-session-"), std::string::npos) << client->log();
}

TEST_F(ClientAgainstServer, OverHttpsWithTheTestCaTheClientLogsInAndUploadsItsEventOnce) {
    TestCertificates tls;
    ASSERT_TRUE(TestCertificates::make(temp_ / "tls", "server", {"127.0.0.1"}, tls));
    auto server = startServer(world(1), 0, &tls);
    ASSERT_EQ(server->baseUrl().rfind("https://", 0), 0u);
    auto client = startClient(*server, {"--base-host", server->baseUrl(), "--ca-file", tls.caFile, "--run-seconds", "5"});
    ASSERT_EQ(client->waitForExit(60), 0) << client->log();

    const auto methods = server->calledMethods();
    ASSERT_FALSE(methods.empty()) << client->log();
    EXPECT_EQ(methods.front(), "login");
    EXPECT_EQ(server->refusedCalls(), 0u);
    EXPECT_EQ(countContaining(server->receivedChangeEvents(), ",login:callTime="), 1u) << client->log();
    // The pictures came over https too: the manifest and the content are the server's.
    EXPECT_TRUE(fs::exists(fs::path(data()) / "caches" / "manifest" / "manifest.sqlite")) << client->log();
    EXPECT_EQ(client->log().find("certificate error"), std::string::npos) << client->log();
    EXPECT_EQ(client->log().find("dev-session-"), std::string::npos) << client->log();
}

TEST_F(ClientAgainstServer, WithoutTheCaTheCertificateIsRefusedAndTheCallFails) {
    TestCertificates tls;
    ASSERT_TRUE(TestCertificates::make(temp_ / "tls", "server", {"127.0.0.1"}, tls));
    auto server = startServer(world(1), 0, &tls);
    auto client = startClient(*server, {"--base-host", server->baseUrl()});
    ASSERT_TRUE(eventually([&] { return client->log().find("certificate error") != std::string::npos; }, 30)) << client->log();
    ASSERT_TRUE(eventually([&] { return client->log().find("connection error: Request Error -1202") != std::string::npos; }, 30))
        << client->log();
    EXPECT_TRUE(server->calledMethods().empty());
    client->signal(SIGTERM);
    EXPECT_EQ(client->waitForExit(30), 0) << client->log();
}

TEST_F(ClientAgainstServer, ACertificateForAnotherNameFailsTheCallsAndTheEventsGoOnceAGoodServerAnswers) {
    TestCertificates good, otherName;
    ASSERT_TRUE(TestCertificates::make(temp_ / "tls", "good", {"127.0.0.1"}, good));
    ASSERT_TRUE(TestCertificates::make(temp_ / "tls", "other", {"other.example"}, otherName));
    const std::string sampleWorld = world(1);
    auto server = startServer(sampleWorld, 0, &good);
    const int port = server->port();
    const std::string address = server->baseUrl();
    {
        auto first = startClient(*server, {"--base-host", address, "--ca-file", good.caFile, "--run-seconds", "2"});
        ASSERT_EQ(first->waitForExit(60), 0) << first->log();
    }
    server.reset();

    // The same address with a certificate for another host, signed by the same trusted CA.
    auto impostor = startServer(sampleWorld, port, &otherName);
    ClientProcess client({"--base-host", address, "--ca-file", good.caFile, "--data-dir", data()}, temp_ / "impostor.log");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(eventually([&] { return client.log().find("certificate error") != std::string::npos; }, 30)) << client.log();
    ASSERT_TRUE(eventually([&] { return client.log().find("applyChanges failed") != std::string::npos; }, 30)) << client.log();
    EXPECT_TRUE(impostor->calledMethods().empty());
    impostor.reset();

    // The right certificate again: the next upload carries what was recorded meanwhile, once.
    auto back = startServer(sampleWorld, port, &good);
    ASSERT_TRUE(eventually([&] { return countContaining(back->receivedChangeEvents(), "connectionError:Request Error -1202") > 0; }, 30))
        << client.log();
    client.signal(SIGTERM);
    EXPECT_EQ(client.waitForExit(30), 0) << client.log();
    EXPECT_EQ(countContaining(back->receivedChangeEvents(), "connectionError:Request Error -1202"), 1u) << client.log();
    EXPECT_EQ(client.log().find("dev-session-"), std::string::npos) << client.log();
}

TEST_F(ClientAgainstServer, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
    ScopedEnv noDevice("ALSOFT_DRIVERS", "bogus");
    auto server = startServer(world(1));
    auto client = startClient(*server);
    EXPECT_TRUE(eventually([&] { return contains(server->calledMethods(), "getGroupData"); }, 60)) << "it plays on after the log-in";
    client->signal(SIGTERM);
    ASSERT_EQ(client->waitForExit(60), 0) << client->log();
    EXPECT_EQ(countOccurrences(client->log(), "No audio output"), 1u) << client->log();
}

TEST_F(ClientAgainstServer, AStartWithTheServerDownUsesTheCacheAndKeepsItsEventsUntilTheServerIsBack) {
    const std::string sampleWorld = world(1);
    auto server = startServer(sampleWorld);
    const int port = server->port();
    ASSERT_EQ(startClient(*server, {"--run-seconds", "2"})->waitForExit(60), 0);
    server.reset();

    // The same address, nobody answering: the cache fills the game, the log-in fails.
    DevServer::Options gone;
    gone.port = port;
    DevServer address(gone);
    std::vector<std::string> arguments{"--base-host", "127.0.0.1:" + std::to_string(port), "--data-dir", data()};
    ClientProcess client(arguments, temp_ / "offline.log");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(eventually([&] { return client.log().find("connection error: Request Error -1004") != std::string::npos; }, 30))
        << client.log();
    EXPECT_NE(client.log().find("applying the cached system data, version sample-1"), std::string::npos) << client.log();
    ASSERT_TRUE(eventually([&] { return client.log().find("applyChanges failed") != std::string::npos; }, 30)) << client.log();

    // Back again: the next upload carries what was recorded meanwhile.
    auto back = startServer(sampleWorld, port);
    ASSERT_TRUE(eventually([&] { return countContaining(back->receivedChangeEvents(), "connectionError:Request Error -1004") > 0; }, 30))
        << client.log();
    EXPECT_EQ(back->calledMethods().front(), "applyChanges");
    client.signal(SIGTERM);
    EXPECT_EQ(client.waitForExit(30), 0) << client.log();
}

TEST_F(ClientAgainstServer, AMutatingServerStopsNeitherTheClientNorTheEventsLeftPendingBeforeIt) {
    const std::string sampleWorld = world(1);
    auto server = startServer(sampleWorld);
    const int port = server->port();
    ASSERT_EQ(startClient(*server, {"--run-seconds", "2"})->waitForExit(60), 0);
    server.reset();

    // Nobody answering: the connection errors are recorded and stay pending.
    ClientProcess client({"--base-host", "127.0.0.1:" + std::to_string(port), "--data-dir", data(), "--frame-watchdog", "10"},
                         temp_ / "client.log");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(eventually([&] { return client.log().find("applyChanges failed") != std::string::npos; }, 30)) << client.log();

    // Then every answer and content file damaged for a while.
    DevServer::Options damaging;
    damaging.worldDirectory = sampleWorld;
    damaging.port = port;
    damaging.mutateSeed = 1;
    DevServer mutating(damaging);
    std::string error;
    ASSERT_TRUE(mutating.start(error)) << error;
    std::this_thread::sleep_for(std::chrono::seconds(6));
    mutating.stop();

    // Clean again: what was left pending arrives (at the damaging server already, or now).
    auto back = startServer(sampleWorld, port);
    const auto delivered = [&] {
        return countContaining(mutating.receivedChangeEvents(), "connectionError:Request Error -1004") +
               countContaining(back->receivedChangeEvents(), "connectionError:Request Error -1004");
    };
    EXPECT_TRUE(eventually([&] { return delivered() > 0; }, 30)) << client.log();
    EXPECT_GT(mutating.calledMethods().size(), 0u) << "the damaging server was asked";
    client.signal(SIGTERM);
    EXPECT_EQ(client.waitForExit(30), 0) << client.log();
}

TEST_F(ClientAgainstServer, ACrashLeavesAReportThatTheNextStartSendsWithThePlayersContext) {
    // A sanitizer's crash handler, which the client's hands over to, would end the client its
    // own way (exit status 1): without it the signal ends the process.
    auto withoutSanitizerHandler = [](const char* name) {
        const char* old = std::getenv(name);
        return (old && *old ? std::string(old) + ":" : std::string()) + "handle_segv=0";
    };
    const std::string asan = withoutSanitizerHandler("ASAN_OPTIONS"), tsan = withoutSanitizerHandler("TSAN_OPTIONS");
    ScopedEnv asanOptions("ASAN_OPTIONS", asan.c_str());
    ScopedEnv tsanOptions("TSAN_OPTIONS", tsan.c_str());
    auto server = startServer(world(1));
    const fs::path reports = fs::path(data()) / "CrashReports";
    auto reportCount = [&] {
        std::error_code ec;
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(reports, ec)) count += entry.path().extension() == ".report";
        return count;
    };
    {
        auto client = startClient(*server, {"--crash-host", server->baseUrl()});
        // Logged in and uploading: the player's context is stored by now.
        ASSERT_TRUE(eventually([&] { return countContaining(server->receivedChangeEvents(), ",login:callTime=") > 0; }, 60))
            << client->log();
        ASSERT_TRUE(client->crashWhileWaiting(SIGSEGV, 30)) << client->log();
        EXPECT_EQ(client->waitForExit(30), 128 + SIGSEGV) << client->log();
    }
    ASSERT_EQ(reportCount(), 1u);
    EXPECT_TRUE(server->receivedCrashReports().empty());

    auto client = startClient(*server, {"--crash-host", server->baseUrl(), "--run-seconds", "8"});
    ASSERT_EQ(client->waitForExit(60), 0) << client->log();
    const auto crashes = server->receivedCrashReports();
    ASSERT_EQ(crashes.size(), 1u) << client->log();
    const auto field = [&](const char* name) { return crashes[0].count(name) ? crashes[0].at(name) : std::string("<missing>"); };
    EXPECT_EQ(field("userid"), "1001");
    EXPECT_EQ(field("applicationname"), "lumora");
    EXPECT_EQ(field("bundleidentifier"), "com.tavrel.lumora");
    EXPECT_NE(field("level"), "0");
    for (const char* name : {"contact", "description", "locale", "currentViewController", "deviceOrientation", "serverDebugData",
                             "systemversion", "platform", "senderversion"})
        EXPECT_NE(field(name), "<missing>") << name;
    EXPECT_NE(field("crashlog").find("Signal: SIGSEGV (11)"), std::string::npos) << field("crashlog");
    EXPECT_EQ(reportCount(), 0u);
}

TEST_F(ClientAgainstServer, SigtermAfterTheLogInSendsNoRecordTwice) {
    // No timed upload during the run: the log-in's record travels with the neighbour request.
    auto server = startServer(world(3600));
    auto client = startClient(*server);
    ASSERT_TRUE(eventually([&] { return contains(server->calledMethods(), "getGroupData"); }, 30)) << client->log();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the answer is processed
    client->signal(SIGTERM);
    ASSERT_EQ(client->waitForExit(30), 0) << client->log();
    EXPECT_EQ(countContaining(server->receivedChangeEvents(), ",login:callTime="), 1u) << client->log();
}

TEST_F(ClientAgainstServer, SigtermDeliversWhatAFailedCallLeftPending) {
    // The call that would carry the log-in's record fails, and no timed upload runs: only
    // the exit can deliver it.
    DevServer::Options options;
    options.worldDirectory = world(3600);
    options.failingMethods = {"getGroupData"};
    DevServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    auto client = startClient(server);
    ASSERT_TRUE(eventually([&] { return contains(server.calledMethods(), "getGroupData"); }, 30)) << client->log();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the failure is processed
    EXPECT_EQ(countContaining(server.receivedChangeEvents(), ",login:callTime="), 0u);
    client->signal(SIGTERM);
    ASSERT_EQ(client->waitForExit(30), 0) << client->log();
    EXPECT_EQ(server.calledMethods().back(), "applyChanges");
    EXPECT_EQ(countContaining(server.receivedChangeEvents(), ",login:callTime="), 1u) << client->log();
}

// The server's HTTP library, loaded with this program, set up the TLS library's exit handler
// before the client's code could ask it not to (as the client alone does): here the queues'
// exit wait is what keeps a digest under way, on a queue its owner never lets go as the
// content cache's, from meeting that teardown, which the sanitizers see at once.
TEST(ClientExitDeathTest, ADigestUnderWayOnABackgroundQueueEndsBeforeTheTlsLibraryIsTornDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::atomic<bool> digesting{false};
            make<OperationQueue>(1).detach()->addOperation([] {
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
                while (std::chrono::steady_clock::now() < end) {
                    StringUtilPal::md5("abc");
                    digesting = true;
                }
            });
            while (!digesting) std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// ---- frames to PNG ----

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The client writes a frame after start-up and quits by itself: the board as the game's
// camera shows it, each item in its own picture, the same picture on every run.
class SnapshotAfterStartUp : public ClientAgainstServer {
protected:
    // The block below the board still being built, so the frame shows its marker.
    SnapshotAfterStartUp() { worldEdits_.push_back(kBlockBelowBeingBuilt); }
    // A small screen keeps the frames quick to read back; no display unless a test names one.
    ScopedEnv screen_{"LUMORA_SCREEN", "480x320"};
    ScopedEnv driver_{"SDL_VIDEODRIVER", nullptr};
    ScopedEnv gles_{"MESA_GLES_VERSION_OVERRIDE", "2.0"};

    // The PNG's bytes, or empty when the run failed (the log says why). In game time, so the
    // frame after four seconds is the same frame on any machine.
    std::string snapshot(const DevServer& server, const std::string& name, std::string* log = nullptr) {
        const std::string dataFolder = temp_ / ("data-" + name);
        const std::string png = temp_ / (name + ".png");
        ClientProcess client({"--base-host", server.hostAndPort(), "--data-dir", dataFolder, "--game-time", "--snapshot-after", "4", png},
                             temp_ / (name + ".log"));
        EXPECT_TRUE(client.started());
        const int status = client.waitForExit(60);
        if (log) *log = client.log();
        EXPECT_EQ(status, 0) << client.log();
        return status == 0 ? readBytes(png) : std::string();
    }
};


bool near(Color a, Color b) { return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6; }

Color keyColourOf(const std::string& picture) {
    for (const SampleArt& art : sampleArt())
        if (art.fileName == picture) return art.keyColour;
    ADD_FAILURE() << "no sample picture " << picture;
    return Color(0, 0, 0, 0);
}

// The sample world's forge, being built until 2033 (server units).
const struct {
    int x, z;
} kForge{240, 600};

// Half the width and height, in pixels of the 480 x 320 frame, of the box around a cell's
// picture where a bar would show: the bar is 2 units wide, about 90 pixels.
const glm::vec2 kBarBox(60, 30);

// The box of the text over a selected building's bar (the game's buildings draw it 0.8
// above the bar, in glyphs 0.44 high): its middle above the bar's, and its half size.
const glm::vec2 kTextAboveBar(0, 15), kTextBox(90, 12);

// Whether a pixel of the colour lies in the box of the given half size around a point.
bool colourInBox(const PngPicture& picture, glm::vec2 centre, glm::vec2 half, Color colour) {
    for (float y = centre.y - half.y; y <= centre.y + half.y; ++y)
        for (float x = centre.x - half.x; x <= centre.x + half.x; ++x)
            if (near(pixelAt(picture, {x, y}), colour)) return true;
    return false;
}

// The land's pictures where the camera puts them: the background's ground tile in the middle
// of free grid units of the board, and the marker around the expansion being built (grid x
// 0 to 15, z 10 to 15) in the middle of its near band: the marker's frame (from 0.92 to 1 of
// its half-size, apps/client/resources/expansionMarker.obj) spans the half-height plus 0.1,
// probed left of the HUD's bottom buttons.
void expectLandDrawn(const PngPicture& picture) {
    const BoardCamera camera(kSampleHome, picture.width, picture.height);
    const float markerBand = 12.5f - 0.96f * (2.5f + 0.1f);
    const struct {
        glm::vec3 at;
        const char* picture;
    } probes[] = {{{7.5f, 0, 6.5f}, "land_ground.q7i"}, {{8.5f, 0, 5.5f}, "land_ground.q7i"}, {{2.5f, 0.01f, markerBand}, "yellow.q7i"}};
    for (const auto& probe : probes) {
        const glm::vec2 at = camera.pixel(probe.at);
        const Color seen = pixelAt(picture, at), expected = keyColourOf(probe.picture);
        EXPECT_TRUE(near(seen, expected)) << probe.picture << " at " << at.x << "," << at.y << ": " << describe(seen) << ", not "
                                          << describe(expected);
    }
}

// Not blank; the middle of three cells' pictures (of the two orbs the left one: the HUD's
// notices cover the other), a ground tile, a road and a wall show their pictures' key colours
// where the camera puts them; the forge being built carries its bar, the idle workshop none.
void expectBoardDrawn(const PngPicture& picture) {
    ASSERT_TRUE(BoardCamera::keepsFocus(kSampleHome, 15));
    const BoardCamera camera(kSampleHome, picture.width, picture.height);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        colours.insert(static_cast<uint32_t>(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]));
    EXPECT_GE(colours.size(), 6u) << "a blank frame";
    const struct {
        int x, z;
        const char* picture;
    } cells[] = {{480, 0, "sample_habitat.q7i"}, {0, 480, "sample_building.q7i"}, {840, 120, "sample_decoration.q7i"}};
    for (const auto& cell : cells) {
        const glm::vec2 at = camera.cellPicture(cell.x, cell.z);
        const Color seen = pixelAt(picture, at), expected = keyColourOf(cell.picture);
        EXPECT_TRUE(near(seen, expected)) << cell.picture << " at " << at.x << "," << at.y << ": " << describe(seen) << ", not "
                                          << describe(expected);
    }
    // Points of the world (grid units) and the picture each shows: the sand tile's model
    // flat at its cell (3, 3), between the ready signs of the garden plots beyond it, a road's
    // flat at its cell (2, 3), and the middle of the wall piece at (3, 0) (a wall along x
    // stands 0.56 behind its cell and 0.8 high).
    const struct {
        glm::vec3 world;
        const char* picture;
    } probes[] = {{{3.25f, 0.01f, 3.75f}, "sample_ground.q7i"},
                  {{2.5f, 0.01f, 3.5f}, "sample_road.q7i"},
                  {{3, 0.2f, -0.56f}, "sample_wall_face.q7i"}};
    for (const auto& probe : probes) {
        const glm::vec2 at = camera.pixel(probe.world);
        const Color seen = pixelAt(picture, at), expected = keyColourOf(probe.picture);
        EXPECT_TRUE(near(seen, expected)) << probe.picture << " at " << at.x << "," << at.y << ": " << describe(seen) << ", not "
                                          << describe(expected);
    }
    // The forge being built carries its bar over its picture; the idle workshop none.
    const Color frame = bundleBarColours().back();
    EXPECT_TRUE(colourInBox(picture, camera.cellPicture(kForge.x, kForge.z), kBarBox, frame)) << "no bar over the forge";
    EXPECT_FALSE(colourInBox(picture, camera.cellPicture(0, 480), kBarBox, frame)) << "a bar over the idle workshop";
    EXPECT_FALSE(colourInBox(picture, camera.cellPicture(kForge.x, kForge.z) - kTextAboveBar, kTextBox, bundleTextColour()))
        << "a time over a bar whose cell is not selected";
}

// The sample creature, standing on its habitat's one-point path (grid (1, 0, 1) from the
// cell at (4, 0, 0)), drawn from its motion file: the middle of its atlas shows where its
// figure stands, 0.65 along x and z and 0.5 up from that point.
void expectCitizenDrawn(const PngPicture& picture) {
    const BoardCamera camera(kSampleHome, picture.width, picture.height);
    const glm::vec2 at = camera.pixel({5.65f, 0.5f, 1.65f});
    const Color seen = pixelAt(picture, at), expected = keyColourOf("sample_sprite_1.q7i");
    EXPECT_TRUE(near(seen, expected)) << "the creature at " << at.x << "," << at.y << ": " << describe(seen) << ", not "
                                      << describe(expected);
}

// Two PNG files with the same pixels, within the tolerance per channel, but for the forge's
// bar, whose fill scrolls with time, and the quest list's flashing arrow.
bool samePictureOutsideTheForgesBar(const std::string& pngBytes, const std::string& firstBytes, const PngPicture& first,
                                    int tolerance = 0) {
    if (pngBytes == firstBytes) return true;
    const TempDirectory folder;
    const std::string path = folder / "other.png";
    std::ofstream(path, std::ios::binary) << pngBytes;
    PngPicture other;
    if (!readPng(path, other) || other.width != first.width || other.height != first.height) return false;
    const glm::vec2 bar = BoardCamera(kSampleHome, first.width, first.height).cellPicture(kForge.x, kForge.z);
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            if (std::abs(x - bar.x) <= kBarBox.x && std::abs(y - bar.y) <= kBarBox.y) continue;
            // The quest list's arrow flashes while the world's quests are new.
            if (x >= 50 && x <= 94 && y >= 76 && y <= 112) continue;
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(first.width) + static_cast<size_t>(x)) * 4;
            for (size_t k = at; k < at + 4; ++k)
                if (std::abs(first.rgba[k] - other.rgba[k]) > tolerance) return false;
        }
    return true;
}

TEST_F(SnapshotAfterStartUp, TheFrameHasTheViewsSizeAndASecondRunWritesTheSamePicture) {
    auto server = startServer(world(1));
    std::string log;
    const std::string first = snapshot(*server, "first", &log);
    ASSERT_FALSE(first.empty());
    if (log.find("drawing 480x320 pixels headless") == std::string::npos) GTEST_SKIP() << "EGL cannot start here:\n" << log;
    // The log-in came first: the frame is the game's, not the launch screen's.
    EXPECT_EQ(server->calledMethods().front(), "login");
    PngPicture picture;
    ASSERT_TRUE(readPng(temp_ / "first.png", picture));
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 320);
    expectBoardDrawn(picture);
    expectLandDrawn(picture);
    expectCitizenDrawn(picture);
    EXPECT_TRUE(samePictureOutsideTheForgesBar(snapshot(*server, "second"), first, picture)) << "a second run drew another picture";

    // Where a display exists the same frame comes from a window (SDL's offscreen driver
    // stands in for one here). Mesa may round a filtered texel one step apart on the window's
    // surface, where the ground's repeated pictures are shrunk.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const std::string windowed = snapshot(*server, "window", &log);
    if (log.find("pixels in a window") == std::string::npos) GTEST_SKIP() << "no GL window here:\n" << log;
    EXPECT_TRUE(samePictureOutsideTheForgesBar(windowed, first, picture, 1)) << "the window drew another picture";
}

// The launch image, as the game ships it, covers the screen from the first frame: portrait,
// turned a quarter to the left, so its upper half is on the left.
TEST_F(SnapshotAfterStartUp, TheFirstFrameShowsTheLaunchImageTurnedAQuarterLeft) {
    auto server = startServer(world(1));
    server->holdLogins(true);  // the title stays until the log-in has come back
    const std::string png = temp_ / "launch.png";
    ClientProcess client({"--base-host", server->hostAndPort(), "--data-dir", temp_ / "data-launch", "--snapshot-after", "0.05", png},
                         temp_ / "launch.log");
    ASSERT_TRUE(client.started());
    const int status = client.waitForExit(60);
    server->holdLogins(false);
    if (client.log().find("drawing 480x320 pixels headless") == std::string::npos) GTEST_SKIP() << "EGL cannot start here:\n" << client.log();
    ASSERT_EQ(status, 0) << client.log();
    PngPicture picture;
    ASSERT_TRUE(readPng(png, picture));
    // The launch image's own colours: its upper half and its lower half.
    const Color top(230, 30, 200, 255), bottom(30, 200, 230, 255);
    for (glm::vec2 at : {glm::vec2(20, 20), glm::vec2(20, 300), glm::vec2(200, 160)})
        EXPECT_TRUE(near(pixelAt(picture, at), top)) << at.x << "," << at.y << ": " << describe(pixelAt(picture, at));
    for (glm::vec2 at : {glm::vec2(460, 20), glm::vec2(460, 300), glm::vec2(280, 160)})
        EXPECT_TRUE(near(pixelAt(picture, at), bottom)) << at.x << "," << at.y << ": " << describe(pixelAt(picture, at));
}

// A refused log-in ends on the connection-error page: its panel in the middle of the frame.
TEST_F(SnapshotAfterStartUp, ARefusedLogInShowsTheConnectionErrorPanel) {
    auto server = startServer(world(1));
    server->refuseNextLogins(100);
    std::string log;
    const std::string bytes = snapshot(*server, "refused", &log);
    ASSERT_FALSE(bytes.empty());
    if (log.find("drawing 480x320 pixels headless") == std::string::npos) GTEST_SKIP() << "EGL cannot start here:\n" << log;
    PngPicture picture;
    ASSERT_TRUE(readPng(temp_ / "refused.png", picture));
    // The body of the dialog panel drawn under the page (the interface files' dialog colour,
    // 0.96, 0.9, 0.75), below the guide picture and left of the message.
    const Color panel(245, 230, 191, 255);
    EXPECT_TRUE(near(pixelAt(picture, {110, 190}), panel)) << describe(pixelAt(picture, {110, 190}));
}

TEST_F(SnapshotAfterStartUp, ARequestThatCannotBeServedFails) {
    auto server = startServer(world(1));
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"--snapshot-after", "2"}, 2},                         // no path
        {{"--snapshot-after", "0", "frame.png"}, 2},            // no time
        {{"--snapshot-after", "soon", "frame.png"}, 2},
        {{"--snapshot-after", "1", temp_ / "no-such-folder/frame.png"}, 1},  // nothing written
        {{"--snapshot-after", "30", temp_ / "late.png", "--run-seconds", "1"}, 1},  // quit before the frame
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--base-host", server->hostAndPort(), "--data-dir", data()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ClientProcess client(arguments, temp_ / "bad.log");
        ASSERT_TRUE(client.started());
        EXPECT_EQ(client.waitForExit(60), c.status) << c.arguments[1] << "\n" << client.log();
    }
    EXPECT_FALSE(fs::exists(temp_ / "late.png"));
}

// ---- the real object graph in this process ----

TEST_F(GameAgainstServer, AnUnlockAndAStoredItemReachTheServerOnceAndStayLocal) {
    // The game view's frame loop is what runs the uploads, and the shared scene is current.
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    EXPECT_TRUE(app->glView()->isAnimating());
    EXPECT_EQ(DriveEngine::currentScene(), &DriveScene::instance());

    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    ASSERT_EQ(player->favorAmount(), 40);
    ASSERT_EQ(countContaining(server_->receivedChangeEvents(), ",login:callTime="), 1u);

    Ref<ItemBase> lamp = ItemBase::loadById(1105);
    ASSERT_TRUE(lamp);
    ASSERT_TRUE(lamp->tryUnlock());
    EXPECT_EQ(player->favorAmount(), 15);
    ItemServices& storage = ItemServices::instance();
    EXPECT_EQ(storage.numberOfItemsInStorage(1201), 2);
    EXPECT_TRUE(storage.storeItem(1201, 3, true));
    EXPECT_FALSE(storage.storeItem(1201, -1, true));
    EXPECT_EQ(storage.numberOfItemsInStorage(1201), 5);
    const int32_t unlockVersion = queued().back().ptr<ChangeEvent>()->version;

    ASSERT_TRUE(runUntil([&] { return server_->changeEventVersion() >= unlockVersion && pending().empty() && queued().empty(); }, 30));
    // Let a few more uploads pass: nothing goes twice, and the answers keep local values.
    runUntil([] { return false; }, 3);
    const auto records = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",1105"), 1u);
    // Each upload also carries the game controller's memory statistics since the last one and
    // the game screen's frame-rate report.
    const size_t memoryReports = countContaining(records, ",trackerce,memStats,");
    EXPECT_GE(memoryReports, 1u);
    const size_t frameRateReports = countContaining(records, ",dps,");
    EXPECT_EQ(frameRateReports, memoryReports);
    // The log-in's report, the starts of the auto-start quest, the achievement quest and the
    // album's three quests, and the unlock.
    for (const char* start : {",sq,9201", ",sq,9501", ",sq,9901", ",sq,9911", ",sq,9912"}) EXPECT_EQ(countContaining(records, start), 1u) << start;
    EXPECT_EQ(records.size() - memoryReports - frameRateReports, 7u);
    EXPECT_EQ(player->favorAmount(), 15);
    EXPECT_EQ(storage.numberOfItemsInStorage(1201), 5);
}

TEST_F(GameAgainstServer, ResigningLeavesTheLapsedNotificationAndComingBackCancelsAndReportsIt) {
    const auto names = [] {
        std::vector<std::string> out;
        const Ref<Array> scheduled = LocalNotificationCenter::instance().scheduledLocalNotifications();
        for (const Value& n : *scheduled)
            out.push_back(n.ptr<LocalNotification>()->userInfo()->objectForKey("name").string().str());
        return out;
    };
    ASSERT_TRUE(GameContextBase::instance().lapsedLocalNotifications());
    ASSERT_TRUE(LocalNotificationManager::instance().localNotificationScheduler());
    // Coming back reaches the game only once it has loaded (the title screen's fade ended).
    ASSERT_TRUE(runUntil([] { return AppDelegateBase::instance() && AppDelegateBase::instance()->hasLoadedBefore(); }, 10));
    Application& application = Application::sharedApplication();
    delegate_->applicationWillResignActive(application);
    // The world's stage event, open but not yet started, adds its reminder to start it.
    const std::vector<std::string> scheduled{"remindActivateStageEvent", "lapsed2"};
    ASSERT_EQ(names(), scheduled);
    SingletonSlot<LocalNotificationCenter>::reset();  // what the next process finds
    LocalNotificationCenter::instance().setPresenter([](const LocalNotification&) {});
    EXPECT_EQ(names(), scheduled);

    delegate_->applicationDidBecomeActive(application);
    EXPECT_TRUE(names().empty());
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",clnce,2,") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",lapsed2"), 2u);  // scheduled, then cancelled
}

TEST_F(GameAgainstServer, ThePurchaseSchemaAndThenAPurchaseWithThePlayersTrackIdReachTheCollector) {
    // The launch registered the purchase tracker; the log-in applied the world's "root" 600.
    Ref<Q7LogIAPTrackData> purchase = Q7LogCore::trackDatawithCategory<Q7LogIAPTrackData>("com.tavrel.prod.iapv2");
    ASSERT_TRUE(purchase);
    purchase->setViewName("StoreManager");
    purchase->setAction("ResponseReceived");
    purchase->setStatus("Success");
    purchase->setPackageName("gems_small");
    purchase->send();
    // Leaving saves the unsent records to a file; coming back posts the file.
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    NotificationCenter::defaultCenter().post(Application::kWillEnterForegroundNotification);

    const std::vector<DevServer::LogRecord> records = server_->receivedLogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].category, "com.tavrel.sys.schema");
    EXPECT_EQ(records[0].schemaMd5, "c478306a8ab552bf3b0e0fb23cb74656");
    EXPECT_EQ(records[0].values.size(), 28u);
    EXPECT_EQ(records[1].category, "com.tavrel.prod.iapv2");
    EXPECT_EQ(records[1].priority, 600);
    EXPECT_EQ(records[1].schemaMd5, records[0].schemaMd5);
    ASSERT_EQ(records[1].values.size(), 14u);
    EXPECT_EQ(records[1].values[3], "ResponseReceived");
    EXPECT_EQ(records[1].values[8], "gems_small");
    EXPECT_EQ(records[1].values[10], "40");  // the player's gems
    // The extended track id: its sixth field is the player's id.
    std::vector<std::string> fields;
    std::stringstream trackId(records[1].trackId);
    for (std::string field; std::getline(trackId, field, '|');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 12u) << records[1].trackId;
    EXPECT_EQ(fields[5], "1001");
    EXPECT_EQ(fields[2], "1.5");
    EXPECT_TRUE(Files::contentsOfDirectory(Q7LogCore::offlineDirectory().view())->isEmpty());
}

TEST_F(GameAgainstServer, AWronglySignedCallIsRefusedAndItsEventsGoWithTheNextOne) {
    Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
    event->time = GameContextBase::instance().now();
    event->payload = "sampleCounter";
    GameContextBase::instance().addChangeEvent(*event);

    Hmac::setSigningKey("not the game's key");
    TavrelApi::instance().applyChangesWithDelegate(nullptr);
    ASSERT_TRUE(runUntil([&] { return server_->refusedCalls() == 1 && !TavrelApi::instance().isBusy(); }, 30));
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), "sampleCounter"), 0u);
    // The refused upload keeps the event (the controller's memory statistics may join it).
    size_t kept = 0;
    for (const std::vector<Value>& list : {pending(), queued()})
        for (const Value& entry : list)
            if (auto* counter = entry.ptr<CounterChangeEvent>()) kept += counter->payload.str() == "sampleCounter";
    EXPECT_EQ(kept, 1u);

    Hmac::setSigningKey(String());
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), "sampleCounter") == 1; }, 30));
    ASSERT_TRUE(runUntil([] { return pending().empty() && queued().empty(); }, 10));
}

// A record that makes the next timed upload go out.
void queueCounter(const char* payload) {
    Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
    event->time = GameContextBase::instance().now();
    event->payload = payload;
    GameContextBase::instance().addChangeEvent(*event);
}

Ref<CellBase> ownCellAt(int x, int z) {
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == x && cell->z() == z) return cell;
    return {};
}

TEST_F(GameAgainstServer, AnUploadAnswersWaterMaskWatersThoseCellsOfThePlayersBoard) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Ref<CellBase> forge = ownCellAt(kForge.x, kForge.z);
    Ref<CellBase> decoration = ownCellAt(960, 120);
    ASSERT_TRUE(forge && decoration);
    ASSERT_FALSE(forge->isWatered() || decoration->isWatered());
    const size_t wateredBefore = static_cast<size_t>(std::count_if(BoardBase::ownBoard()->cells().begin(), BoardBase::ownBoard()->cells().end(),
                                                                   [](const Ref<CellBase>& c) { return c->isWatered(); }));

    // Grid points; a third number of 0 names no item, an item of one number names no cell.
    server_->setUploadAnswer(R"({"success":1,"waterMask":"2,5;8,1,0;7"})");
    queueCounter("waterMaskUpload");
    ASSERT_TRUE(runUntil([&] { return forge->isWatered() && decoration->isWatered(); }, 30));
    const size_t watered = static_cast<size_t>(std::count_if(BoardBase::ownBoard()->cells().begin(), BoardBase::ownBoard()->cells().end(),
                                                             [](const Ref<CellBase>& c) { return c->isWatered(); }));
    EXPECT_EQ(watered, wateredBefore + 2);
}

// Each upload takes the game screen's frame-rate report along, and a connection error hands
// the game view's frames back to the game controller and draws the world again.
TEST_F(GameAgainstServer, EachUploadCarriesTheFrameRateReportAndAConnectionErrorDrawsTheWorld) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const size_t reports = countContaining(server_->receivedChangeEvents(), ",dps,");
    queueCounter("frameRateUpload");
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",dps,") > reports; }, 30));

    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    app->glView()->stopDrawing();
    Ref<MasterViewController> root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    root->showConnectionError("Request Error -1|method:test|flag:0");
    EXPECT_TRUE(app->glView()->drawing());
}

// The game loop redraws the cells whose items ask for it, about once a second: a habitat
// whose drive star is due to be made anew gets a new one with nothing else asking for it,
// while a wall, whose item does not ask, keeps its own.
TEST_F(GameAgainstServer, TheGameLoopRedrawsTheCellsWhoseItemsAskForIt) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Ref<CellBase> habitat = ownCellAt(0, 0), wall = ownCellAt(240, 0);
    ASSERT_TRUE(habitat && wall);
    ASSERT_TRUE(habitat->updatesFrame());
    ASSERT_FALSE(wall->updatesFrame());
    const Ref<DriveStar> habitatStar = habitat->associatedView(), wallStar = wall->associatedView();
    ASSERT_TRUE(habitatStar && wallStar);
    habitat->setAssociatedViewDirty(true);
    wall->setAssociatedViewDirty(true);
    EXPECT_TRUE(runUntil([&] { return habitat->existingAssociatedView() != habitatStar.get(); }, 3));
    EXPECT_TRUE(habitat->existingAssociatedView());
    EXPECT_EQ(wall->existingAssociatedView(), wallStar.get());
}

TEST_F(GameAgainstServer, ARefusedUploadEmptiesTheActionQueueAndReturnsHomeFromARivalsBoard) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    GameContextBase& context = GameContextBase::instance();
    GameControllerBase& controller = GameControllerBase::instance();
    // A rival's board on show, and an action that would wait a minute.
    const ClassInfo* boardClass = ClassRegistry::classNamed("Board");
    ASSERT_TRUE(boardClass);
    Ref<BoardBase> rivals = cast<BoardBase>(boardClass->createInstance());
    ASSERT_TRUE(rivals);
    context.setForeignBoard(rivals);
    context.setBoardType(4);
    controller.switchToNewBoard(rivals);
    ActionQueueBase& queue = ActionQueueBase::instance();
    queue.enqueueWrapper(ActionWrapper::wrapperWithAction(1, Vertex{6, 0, 7}, 0, String(), 60));
    ASSERT_EQ(queue.queue().size(), 1u);

    server_->setUploadAnswer(R"({"success":0})");
    queueCounter("refusedUpload");
    ASSERT_TRUE(runUntil([&] { return queue.queue().empty(); }, 30));
    EXPECT_EQ(context.boardType(), 0);
    EXPECT_EQ(BoardBase::currentBoard(), BoardBase::ownBoard());
    EXPECT_EQ(controller.displayedBoard(), BoardBase::ownBoard());
}

TEST_F(GameAgainstServer, ARefusedUploadBlocksInputForThreeSecondsAndTheContentLayersAlertShows) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    // Each notification with when it came: the block is timed from them, not from polls a
    // loaded machine may make late.
    std::vector<std::string> posted;
    std::vector<std::chrono::steady_clock::time_point> postedAt;
    std::vector<ObserverToken> observers;
    for (const char* name : {ViewUtilOverlays::kBlockingViewDidShowNotification, ViewUtilOverlays::kBlockingViewDidHideNotification})
        observers.push_back(NotificationCenter::defaultCenter().observe(name, nullptr, [&posted, &postedAt, name](const Notification&) {
            posted.push_back(name);
            postedAt.push_back(std::chrono::steady_clock::now());
        }));

    server_->setUploadAnswer(R"({"success":0})");
    queueCounter("refusedUpload");
    ASSERT_TRUE(runUntil([] { return ViewUtilOverlays::processing(); }, 30));
    UIView* blocking = ViewUtilOverlays::instance().blockingView();
    ASSERT_TRUE(blocking);
    EXPECT_EQ(blocking->superview(), ViewUtilOverlays::topLevelView());
    EXPECT_FALSE(blocking->isHidden());
    ASSERT_TRUE(runUntil([] { return !ViewUtilOverlays::processing(); }, 10));
    ASSERT_GE(postedAt.size(), 2u);
    EXPECT_GE(std::chrono::duration<double>(postedAt.back() - postedAt.front()).count(), 2.5);
    // The game's own waiting panel took over from the blocking view meanwhile and is hidden again.
    auto* panel = dynamic_cast<ProcessingView*>(ViewUtilOverlays::instance().processingView());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(posted, (std::vector<std::string>{ViewUtilOverlays::kBlockingViewDidShowNotification,
                                                ViewUtilOverlays::kBlockingViewDidHideNotification,
                                                ViewUtilOverlays::kBlockingViewDidHideNotification}));

    ContentServices::instance().showAlert(Dictionary::mutableWith({{"title", "Storage"}, {"message", "The device is full"}}));
    const auto alerts = UIAlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->title(), "Storage");
    EXPECT_EQ(alerts.back()->message(), "The device is full");
    for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(GameAgainstServer, AWateringTapOnAVisitedNeighboursHabitatRoarsAndReachesTheServer) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    // A visit's game data as the server sends it: the neighbour's board (the sample world's)
    // and profile, mapped by their "type".
    Ref<Dictionary> world = JsonParser::parseWithString(String(readText(LUMORA_SOURCE_DIR "/apps/devserver/world/gameData.json"))).as<Dictionary>();
    ASSERT_TRUE(world);
    const Value profile = JsonParser::parseWithString(R"({"type":"ProfileInfo","profileId":"neighbour-7","water":1,"name":"Ada"})");
    RootGameContext::instance().update(Dictionary::with({{"foreignBoard", world->objectForKey("board")}, {"foreignProfileInfo", profile}}));
    GameContextBase& context = GameContextBase::instance();
    Ref<BoardBase> neighbours = cast<BoardBase>(context.foreignBoard());
    ASSERT_TRUE(neighbours && neighbours != BoardBase::ownBoard());
    context.setBoardType(1);
    GameControllerBase::instance().switchToNewBoard(neighbours);

    Ref<CellBase> habitat;
    for (const Ref<CellBase>& cell : neighbours->cells())
        if (cell->cellId() == 2) habitat = cell;
    ASSERT_TRUE(habitat && habitat->canWater());
    // The neighbour's creature has a voice; the audio port records what plays.
    auto sprite = cast<CreatureItem>(ItemBase::loadById(7001));
    ASSERT_TRUE(sprite);
    sprite->setCreature(Value(Dictionary::with({{"animalSoundFileName", "file"}})));
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    struct Silence {
        ~Silence() { SoundEffect::resetInstance(); }
    } silence;

    // A tap in watering mode on the habitat.
    ActionQueueBase::instance().enqueueWrapper(
        ActionWrapper::wrapperWithAction(12, Vertex{habitat->x() / 120.0f, 0, habitat->z() / 120.0f}, habitat->itemId()));
    ASSERT_TRUE(runUntil([&] { return habitat->isWatered(); }, 10));
    EXPECT_TRUE(contains(sounds->played, "file_adult_roar")) << sounds->played.size();
    BoardManagerBase& manager = BoardManagerBase::instance();
    EXPECT_FALSE(manager.canWaterCell(habitat.get())) << "watered already, and no water left";

    const std::string watered = ",w," + std::to_string(habitat->x()) + "," + std::to_string(habitat->z());
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), watered) > 0; }, 30));
    for (const std::string& record : server_->receivedChangeEvents())
        if (record.find(watered) != std::string::npos) EXPECT_NE(record.find("neighbour-7"), std::string::npos) << record;
    context.setBoardType(0);
    GameControllerBase::instance().switchToNewBoard(BoardBase::ownBoard());
}

TEST_F(GameAgainstServer, NewIncomeIncreasersInAGameDataUpdateChangeTheNextHabitatIncome) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    auto* manager = dynamic_cast<CreatureBoardManager*>(&BoardManagerBase::instance());
    ASSERT_TRUE(manager);
    const int32_t habitat = 2001, decoration = 5001;  // two of the decorations stand on the board
    EXPECT_EQ(manager->itemSpecificIncomeStorageIncreaseWithItemId(habitat).income, 1.0f);

    // The server's constants again, now with each decoration adding half to the habitat's income.
    std::string data = readText(LUMORA_SOURCE_DIR "/apps/devserver/world/gameData.json");
    const std::string from = R"("itemSpecificIncomeStorageIncreasers": {})";
    const size_t at = data.find(from);
    ASSERT_NE(at, std::string::npos);
    data.replace(at, from.size(), R"("itemSpecificIncomeStorageIncreasers": {")" + std::to_string(decoration) +
                                      R"(": {"affectedHabitats": {")" + std::to_string(habitat) + R"(": {"incomeEffect": 0.5}}}})");
    Ref<Dictionary> world = JsonParser::parseWithString(String(data)).as<Dictionary>();
    ASSERT_TRUE(world);
    TavrelApi::instance().updateGameData(Dictionary::with({{"appConstants", world->objectForKey("appConstants")}}));
    EXPECT_EQ(manager->itemSpecificIncomeStorageIncreaseWithItemId(habitat).income, 2.0f);
    EXPECT_TRUE(manager->isHabitatIncomeBoosted(ItemBase::loadById(habitat).get()));
}

TEST_F(GameAgainstServer, TheBoardManagerHoldsThePlayersBoardWithItsExpansions) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->cells().size(), 32u);
    // The controller switched to it once the items were there.
    EXPECT_EQ(GameControllerBase::instance().displayedBoard(), board);

    BoardManagerBase& manager = BoardManagerBase::instance();
    const struct {
        int32_t category, subcategory;
        size_t cells;
    } kinds[] = {{4, 0, 2}, {3, 1, 1}, {3, 2, 3}, {5, 0, 2}};  // habitats, workshop, garden plots, decorations
    // The forge being built counts as its base item, which it has none of.
    for (const auto& kind : kinds) EXPECT_EQ(manager.cellsWithCategory(kind.category, kind.subcategory).size(), kind.cells) << kind.category;
    // Roads, walls and ground tiles by their flags; each garden plot carries its crop.
    size_t roads = 0, walls = 0, groundTiles = 0, crops = 0;
    for (const Ref<CellBase>& cell : board->cells()) {
        roads += cell->item()->isRoad();
        walls += cell->item()->isWall();
        groundTiles += cell->item()->isGroundTile();
        crops += cell->secondaryItemId() == 4001;
    }
    EXPECT_EQ(roads, 3u);
    EXPECT_EQ(walls, 2u);
    EXPECT_EQ(groundTiles, 4u);  // the roads lie in the ground layer too
    EXPECT_EQ(crops, 3u);

    // The 10 x 10 board, both bought blocks, 600 to the right and 600 below, the block
    // offered next, 600 to the left, and the permit block in the corner between those two.
    EXPECT_EQ(board->getExpansions()->count(), 4u);
    const Rect box = manager.expansionBoundingBox();
    EXPECT_EQ(box.origin.x, -600);
    EXPECT_EQ(box.origin.y, 0);
    EXPECT_EQ(box.size.width, 2400);
    EXPECT_EQ(box.size.height, 1800);
}

TEST_F(GameAgainstServer, TheOfferedBlockBoughtWithCoinsSendsOneExpansionAndFinishingItEarlySendsOneFinish) {
    // The block below is done: the block left of the board (1500 coins, 600 s to build, a
    // reward) is offered next.
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board && board->userExpansion(2) && board->userExpansion(2)->isComplete());
    // The dialogs' interface files ship in the client's own bundle.
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    BoardServices::instance().showBlockExpansionDialog(3);
    // Held while the loop runs: a dialog that closes must not leave the test a dangling pointer.
    Ref<BlockExpansionDialogView> purchase(dynamic_cast<BlockExpansionDialogView*>(ViewUtilOverlays::overlayOfClass("BlockExpansionDialogView")));
    ASSERT_TRUE(purchase && purchase->buyButton());
    purchase->buyButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    purchase->buyButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(board->userExpansion(3));

    Ref<ExpansionRewardDialogView> reward(dynamic_cast<ExpansionRewardDialogView*>(ViewUtilOverlays::overlayOfClass("ExpansionRewardDialogView")));
    ASSERT_TRUE(reward && reward->expansionRewardCashLabel());
    EXPECT_EQ(reward->expansionRewardCashLabel()->text(), "100");
    reward->accepted(nullptr);
    Ref<FertilizeBlockExpansionDialogView> finish(
        dynamic_cast<FertilizeBlockExpansionDialogView*>(ViewUtilOverlays::overlayOfClass("FertilizeBlockExpansionDialogView")));
    ASSERT_TRUE(finish && finish->timingLabel() && finish->buyWithGemsButton());
    const String first = finish->timingLabel()->text();
    EXPECT_TRUE(runUntil([&] { return finish->timingLabel()->text() != first; }, 5)) << "the countdown runs on the run loop";
    finish->buyWithGemsButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    finish->buyWithGemsButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(board->userExpansion(3)->isComplete());

    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",fe,3,") > 0 && pending().empty() && queued().empty(); }, 30));
    runUntil([] { return false; }, 3);  // a few more uploads: nothing goes twice
    const auto records = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",ae,3,"), 1u);
    EXPECT_EQ(countContaining(records, ",fe,3,"), 1u);
}

TEST_F(GameAgainstServer, TheServersTextsReachAToolkitLabelAndATextFieldOfAnInterfaceFile) {
    // The log-in brought the sample world's texts; the client registered the toolkit's
    // classes, so the interface file makes its label and field by name.
    Ref<UINib> nib = UINib::nibWithNibName("Welcome", Bundle::bundleWithPath(LUMORA_SOURCE_DIR "/tests/apps/client/data"));
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count() == 1);
    Ref<UIView> panel = objects->objectAtIndex(0).as<UIView>();
    auto* greeting = dynamic_cast<Q7Label*>(panel->viewWithTag(1));
    auto* name = dynamic_cast<Q7TextField*>(panel->viewWithTag(2));
    ASSERT_TRUE(greeting && name);
    EXPECT_EQ(greeting->text(), "Welcome to the valley");
    EXPECT_EQ(greeting->strokeWidth(), 1);
    EXPECT_EQ(name->placeholder(), "Name your creature");
}

TEST_F(GameAgainstServer, ASettingsSwitchAndAnAchievementBarOfAnInterfaceFileRunOnTheGamesLoop) {
    Ref<UINib> nib = UINib::nibWithNibName("Settings", Bundle::bundleWithPath(LUMORA_SOURCE_DIR "/tests/apps/client/data"));
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count() == 1);
    Ref<UIView> row = objects->objectAtIndex(0).as<UIView>();
    auto* sound = dynamic_cast<Q7SwitchView*>(row->viewWithTag(1));
    auto* bar = dynamic_cast<ProgressBarComponentView*>(row->viewWithTag(2));
    ASSERT_TRUE(sound && bar);
    sound->setOn(true, true);
    EXPECT_TRUE(sound->isOn());
    ASSERT_TRUE(runUntil([&] { return !sound->isSwitching(); }, 5)) << "the knob's slide ends on the game's loop";
    sound->setOn(false, true);
    EXPECT_FALSE(sound->isOn());
    bar->fillBar(0.456f, true);
    EXPECT_EQ(bar->label()->text(), "45%");
    ASSERT_TRUE(runUntil([&] { return bar->mask()->layer()->animationKeys().empty(); }, 5));
    EXPECT_NEAR(bar->mask()->frame().size.width, 72.96, 1e-3);
}

// The start-up registered the key-frame operations under AnimUtils: a file found by name runs
// its scene's objects on the widget views of their outlets. A prize pop-up takes its item's
// thumbnail through the game's image addresses.
TEST_F(GameAgainstServer, AKeyFrameFileRunsByNameOnWidgetViewsAndAPrizeShowsItsThumbnail) {
    const ClassInfo* utils = ClassRegistry::classNamed("AnimUtils");
    ASSERT_NE(utils, nullptr);
    const Drawing::LayerMaker plainLayers = Drawing::LayerFactory;
    struct Restore {
        Drawing::LayerMaker layers;
        ~Restore() {
            Drawing::LayerFactory = layers;
            Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        }
    } restore{plainLayers};
    if (!Drawing::LayerFactory) Drawing::LayerFactory = [] { return Core::create<Drawing::Layer>(); };
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/tests/apps/client/data");
    Ref<GLView> doors = GLView::create();
    for (const char* name : {"doorLeft", "doorRight"}) {
        Ref<GLView> door = GLView::create();
        door->handle()->name = name;
        doors->addSubview(door.get());
    }
    utils->invokeClassMethod("animateKeyFramesGroupFromJson:targetGLView:sceneName:withParams:",
                             {Value("ClientDoors.json"), Value(doors), Value("doors"), Value()});
    EXPECT_EQ(doors->viewWithName("doorLeft")->layer()->animations().size(), 1u);  // not the other scene's glow
    EXPECT_EQ(doors->viewWithName("doorRight")->layer()->animations().size(), 1u);
    EXPECT_FLOAT_EQ(utils->invokeClassMethod("animationTotalDurationFromJson:animationKey:", {Value("ClientDoors.json"), Value("right")})
                        .floatValue(),
                    0.5f);
    for (const char* name : {"doorLeft", "doorRight"}) doors->viewWithName(name)->removeAllAnimations();

    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/UIToolkit/resources");
    Ref<ItemBase> path = ItemBase::loadById(1201);
    ASSERT_TRUE(path);
    Ref<AnimatedRewardItemView> prize = AnimatedRewardItemView::showViewWithItem(path.get(), 3);
    ASSERT_TRUE(prize->quantityLabel() && prize->rewardItemImageView());
    EXPECT_EQ(prize->quantityLabel()->text(), "x3");
    EXPECT_EQ(prize->rewardItemImageView()->holder()->fullURL(), ImageUtil::itemThumbnailImageUrlWithFileName("stone_path.png"));
}

// The particle helper's clean-up timer joins the game controller's loop: an effect whose
// life span has passed leaves its view at the loop's next pass.
TEST_F(GameAgainstServer, AnExpiredParticleEffectIsRemovedByTheGamesLoop) {
    CAEmitterLayerHelper::resetInstance();
    Ref<UIView> host = make<UIView>(makeRect(0, 0, 200, 100));
    Ref<Dictionary> sparkle = Dictionary::with({{"duration", 0.001}, {"lifeSpan", 0.001}, {"birthRate", 1}, {"lifetime", 1}, {"scale", 1}});
    Ref<CAEmitterLayer> layer = CAEmitterLayerHelper::instance().emitterWithDictionary(sparkle.get(), host.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->superlayer(), host->layer());
    EXPECT_TRUE(runUntil([&] { return layer->superlayer() == nullptr; }, 15)) << "the clean-up runs on the game's loop";
    EXPECT_EQ(CAEmitterLayerHelper::instance().activeEmitterCount(), 0u);
    CAEmitterLayerHelper::resetInstance();
}

// The mine's doors close over the running game: the change behind them runs while they are
// shut, and the doors leave the screen by themselves.
TEST_F(GameAgainstServer, TheMineDoorsRunTheChangeBehindThemAndLeave) {
    struct Restore {
        ~Restore() { Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources"); }
    } restore;
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/UIToolkit/resources");
    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->initWithJsonFileName("MineTransitionDoor.json");
    WeakRef<FullScreenTransitionView> watched(doors);
    bool changed = false;
    doors->showWithTransitionBlock([&] { changed = true; });
    ASSERT_TRUE(doors->leftDoor() && doors->leftDoor()->image());
    EXPECT_NE(doors->superview(), nullptr);
    doors = nullptr;
    EXPECT_FALSE(changed);
    ASSERT_TRUE(runUntil([&] { return changed; }, 5));
    EXPECT_TRUE(runUntil([&] { return !watched.lock() || !watched.lock()->superview(); }, 5)) << "dismissed after 1.2 s";
}

TEST_F(GameAgainstServer, AToolkitButtonsDisabledBackgroundComesFromTheServerAndATapPlaysTheTapSound) {
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    struct Silence {
        ~Silence() { SoundEffect::resetInstance(); }
    } silence;
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 120, 40));
    button->setBackgroundImageUrl(ImageUtil::defaultImageUrlWithFileName("button_bg_blue.png"), UIControl::StateDisabled);
    ASSERT_TRUE(runUntil([&] { return button->backgroundImageForState(UIControl::StateDisabled) != nullptr; }, 30));
    const Ref<UIImage> background = button->backgroundImageForState(UIControl::StateDisabled);
    EXPECT_EQ(background->size(), (Size{31, 21}));
    // The served file's pixel, read with libpng: the blue button face.
    PngPicture served;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png", served));
    ASSERT_EQ(served.width, 31);
    const uint8_t* middle = &served.rgba[(10 * 31 + 15) * 4];
    EXPECT_EQ(background->pixel(15, 10), (Rgba8{middle[0], middle[1], middle[2], middle[3]}));
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateNormal), nullptr);

    // The sound attaches itself to the root screen once the code making the button is done;
    // the game plays no sound before it has loaded.
    ASSERT_TRUE(runUntil([&] { return !button->actionsForTarget(nullptr, UIControl::TouchDown).empty(); }, 5));
    auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance());
    ASSERT_TRUE(root);
    ASSERT_TRUE(runUntil([&] { return root->hasLoaded(); }, 10));
    button->sendActionsForControlEvents(UIControl::TouchDown);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"tap"});
}

TEST_F(GameAgainstServer, AnItemPictureAskedForAfterTheLogInIsFetchedIntoItsRenderCoreTexture) {
    const uint64_t key = TextureManager::texKeyForTexFile("sample_habitat.q7i");
    ASSERT_NE(key, 0u);
    // Asked again until it is there, as a billboard does each time it sets its texture.
    ASSERT_TRUE(runUntil([&] { return TextureManager::texKeyForTexFile("sample_habitat.q7i") == key && TextureManager::isTextureLoaded("sample_habitat.q7i"); }, 30));
    const Texture* texture = TextureManager::textureForTexKey(key);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64u);
    EXPECT_EQ(texture->height(), 64u);
    const CRTexture* pixels = CRTextureManager::instance().lookup(texture->crTexKey());
    ASSERT_NE(pixels, nullptr);
    EXPECT_FALSE(pixels->loadFailed());
    EXPECT_EQ(pixels->width(), 64u);
}

TEST_F(GameAgainstServer, TheCreatureOfAHabitatCastsItsShadowInsideTheHabitat) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board);
    Ref<CitizenBase> creature = board->findCitizen(1);
    ASSERT_TRUE(creature);
    Ref<CreatureCitizenDriveStar> view = cast<CreatureCitizenDriveStar>(creature->associatedView());
    ASSERT_TRUE(view) << "the board's creatures are drawn";
    BillboardPrimitive* shadow = view->shadowBillboard();
    EXPECT_EQ(shadow->currentTexture().str(), "sample_shadow.q7i");
    // Its habitat (cell 2, at grid (4, 0)) covers 2 x 2 cells; a cell's point is the middle
    // of its first grid cell, as ground and wall models take it.
    Ref<CellBase> habitat;
    for (const Ref<CellBase>& cell : board->cells())
        if (cell->cellId() == 2) habitat = cell;
    ASSERT_TRUE(habitat);
    const Vertex at = vertexAdd(shadow->worldPosition(), shadow->originalOffset());
    const Vertex low = vertexAdd(habitat->point(), Vertex{-0.5f, 0, -0.5f});
    const float width = static_cast<float>(habitat->item()->width()) / 120, depth = static_cast<float>(habitat->item()->height()) / 120;
    EXPECT_TRUE(at.x >= low.x && at.x < low.x + width && at.z >= low.z && at.z < low.z + depth)
        << "shadow at " << at.x << "," << at.z;
}

// What one frame of the game hands the render core to draw.
size_t drawablesOfAFrame() {
    GameControllerBase::instance().render(1.0 / 30);
    CoreRenderApi::render();  // what the view does when it swaps
    size_t count = 0;
    for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) count += queue.drawables.size();
    return count;
}

TEST_F(GameAgainstServer, EveryCellOfTheBoardDrawsThroughTheScenesMainLayer) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->cells().size(), 32u);
    SceneLayer* main = DriveEngine::layerFromName("main");
    ASSERT_TRUE(main);
    std::map<const DriveModel*, size_t> registered;
    for (Primitive* primitive : main->billboardsToDraw())
        if (primitive && primitive->owner()) ++registered[primitive->owner()->model()];
    // Walls and ground tiles are drawn flat or upright through their pictures' model groups.
    const auto drawnAsModel = [](const CellBase& cell) { return cell.item()->isWall() || cell.item()->isGroundTile(); };
    for (const Ref<CellBase>& cell : board->cells())
        if (!drawnAsModel(*cell)) EXPECT_GT(registered[cell.get()], 0u) << "cell of item " << cell->itemId();

    // Each cell's picture is one drawable of the frame once it is loaded, unless the camera
    // does not see it: without the pictures (whether or not the game has fetched them yet),
    // then with them loaded from the content server's files.
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content"))
        if (file.path().extension() == ".q7i") files.push_back(file.path());
    std::vector<String> pictures;
    for (const fs::path& file : files) {
        pictures.push_back(String(file.filename().string()));
        TextureManager::removeTexture(pictures.back());
    }
    const size_t unloaded = drawablesOfAFrame();
    for (const fs::path& file : files)
        ASSERT_NE(TextureManager::loadImageFromDisk(String(file.filename().string()), String(file.string())), 0u);
    const size_t loaded = drawablesOfAFrame();
    VannicCameraBase* camera = main->camera();
    ASSERT_TRUE(camera);
    size_t seen = 0;
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<FarmDriveStar> star = cast<FarmDriveStar>(cell->associatedView());
        ASSERT_TRUE(star);
        if (drawnAsModel(*cell)) continue;
        BillboardPrimitive* picture = star->billboard();
        EXPECT_TRUE(picture->currentTexture().hasPrefix("sample_")) << picture->currentTexture().view();
        // The sphere the billboard itself is culled by.
        const float radius = std::sqrt(picture->width() * picture->scale().x * picture->height() * picture->scale().y * std::sqrt(2.0f));
        const bool inView = camera->sphereInFrustumAtPosition(vertexAdd(picture->offset(), picture->worldPosition()), radius);
        seen += inView;
        picture->setHidden(true);
        EXPECT_EQ(loaded - drawablesOfAFrame(), inView ? 1u : 0u) << "cell of item " << cell->itemId() << " at " << cell->x() << "," << cell->z();
        picture->setHidden(false);
    }
    // Besides the cells' pictures, the two creatures' shadows, the two signs of the block
    // offered next, the land's and the block's, one over the other (model groups draw either
    // way), and the ready signs over the three ripe garden plots.
    EXPECT_EQ(loaded - unloaded, seen + 4 + 3);
    EXPECT_GE(seen, 8u) << "the board is in view";
    for (const String& picture : pictures) TextureManager::removeTexture(picture);
}

// ---- the tutorial of a new player ----

class FreshPlayerAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        worldEdits_.emplace_back("\"tutorialState\": 65536", "\"tutorialState\": 0");
        GameAgainstServer::SetUp();
    }
    static void tapThroughTheInputQueue() {
        GameInputHandler::instance().enqueueInput(InputWrapper::kTouchDown, {200, 150}, {}, 0);
        GameInputHandler::instance().enqueueInput(InputWrapper::kTouchUp, {200, 150}, {}, 0);
    }
};

TEST_F(FreshPlayerAgainstServer, TapsLeadThroughTheHomeTutorialAndTheServerGetsEveryStepOnce) {
    ASSERT_TRUE(runUntil([] { return TutorialHelper::service()->isUserInTutorial(); }, 10));
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    tapThroughTheInputQueue();
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",user,tutorialState,1") > 0; }, 30));
    EXPECT_TRUE(TutorialHelper::service()->isUserInTutorial());
    tapThroughTheInputQueue();
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",user,tutorialState,256") > 0; }, 30));
    EXPECT_FALSE(TutorialHelper::service()->isUserInTutorial());
    EXPECT_EQ(player->tutorialState(), 256);
    runUntil([] { return false; }, 2.5);  // the next uploads carry nothing twice
    const auto records = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",user,tutorialState,1"), 1u);
    EXPECT_EQ(countContaining(records, ",user,tutorialState,256"), 1u);
    // The tutorial no longer gates the board.
    EXPECT_TRUE(TutorialHelper::service()->canMoveCamera());
}

// The same graph drawing headless on a small screen.
class GameDrawnAgainstServer : public GameAgainstServer {
protected:
    ScopedEnv screen_{"LUMORA_SCREEN", "480x320"};
    ScopedEnv driver_{"SDL_VIDEODRIVER", nullptr};
};

TEST_F(GameDrawnAgainstServer, TheSelectedForgeShowsItsRemainingTimeAboveItsBar) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    // The font's atlas ships in the client's own bundle.
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<CellBase> forge;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == kForge.x && cell->z() == kForge.z) forge = cell;
    ASSERT_TRUE(forge && forge->isBeingBuilt());
    GameControllerBase::instance().setSelectedCell(forge);
    Ref<FarmDriveStar> star = cast<FarmDriveStar>(forge->associatedView());
    ASSERT_TRUE(star);
    star->refresh();
    ASSERT_TRUE(star->existingProgressBillboard());
    EXPECT_FALSE(star->existingProgressBillboard()->text().isEmpty()) << "one-tap purchase is on in the sample world";
    // The camera settles and the pictures arrive.
    runUntil([] { return false; }, 3);

    const std::string png = temp_ / "selected.png";
    bool done = false, written = false;
    app->glView()->writeNextFrameToPng(String(png), [&](bool ok) {
        done = true;
        written = ok;
    });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    if (!written) GTEST_SKIP() << "no GL to draw with here";
    PngPicture picture;
    ASSERT_TRUE(readPng(png, picture));
    const BoardCamera camera(kSampleHome, picture.width, picture.height);
    EXPECT_TRUE(colourInBox(picture, camera.cellPicture(kForge.x, kForge.z) - kTextAboveBar, kTextBox, bundleTextColour()));
}

// A new player's first home step stands an arrow over grid (4, 4) of the drawn board.
class FreshPlayerDrawnAgainstServer : public GameDrawnAgainstServer {
protected:
    void SetUp() override {
        worldEdits_.emplace_back("\"tutorialState\": 65536", "\"tutorialState\": 0");
        bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources";
        GameDrawnAgainstServer::SetUp();
    }
};

TEST_F(FreshPlayerDrawnAgainstServer, TheFirstStepsArrowIsDrawnWhereTheCameraPutsIt) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    ASSERT_TRUE(runUntil([] { return TutorialHelper::service()->isUserInTutorial(); }, 10));
    auto* tutorial = dynamic_cast<TutorialParseBase*>(TutorialHelper::service().get());
    ASSERT_TRUE(tutorial);
    ASSERT_EQ(tutorial->arrowsInPlay().size(), 1u);
    Ref<TutorialArrowModel> arrow = tutorial->arrowsInPlay()[0];
    ASSERT_TRUE(arrow->existingAssociatedView()) << "the arrow is drawn";
    // The step's HUD on the game screen: its navigation allows the main menu button, and the
    // missing tools and done button hide the navigation view again.
    Ref<GameViewController> game = cast<GameViewController>(CallCenter::currentInstanceOfViewController("GameViewController"));
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->mainMenuButton() && game->navigationView() && game->utilityMenuView()) << "the layout file's views";
    EXPECT_FALSE(game->mainMenuButton()->isHidden());
    EXPECT_TRUE(game->navigationView()->isHidden());
    EXPECT_TRUE(game->utilityMenuView()->isHidden());
    const fs::path file = fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content/tutorialArrow.q7i";
    ASSERT_NE(TextureManager::loadImageFromDisk(String("tutorialArrow.q7i"), String(file.string())), 0u);
    // The camera settles and the arrow's bounce takes its place.
    runUntil([] { return false; }, 3);

    const std::string png = temp_ / "arrow.png";
    bool done = false, written = false;
    app->glView()->writeNextFrameToPng(String(png), [&](bool ok) {
        done = true;
        written = ok;
    });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    if (!written) GTEST_SKIP() << "no GL to draw with here";
    PngPicture picture;
    ASSERT_TRUE(readPng(png, picture));
    const BoardCamera camera(kSampleHome, picture.width, picture.height);
    // The step's point (480 + 100, 480 + 120 server units), the bounce's rest (0.14, 1.7 + 0.1
    // at phase 0, 0: the sample has no bounce speed) and the farm billboards' base offset;
    // the picture stands on that point, so its middle is half its height (0.8 across a grid
    // cell's diagonal) further along the camera's up direction.
    const Vertex at = arrow->position();
    const glm::vec3 forward = -glm::normalize(glm::vec3(BoardCamera::kSlope, 1 - BoardCamera::kSlope, BoardCamera::kSlope));
    const glm::vec3 up = glm::cross(BoardCamera::right(), forward);
    const glm::vec3 foot(at.x + 0.14f + 0.65f, 1.8f + 0.5f, at.z + 0.65f);
    const glm::vec2 middle = camera.pixel(foot + up * (0.8f * BoardCamera::kBillboardSpan / 2));
    const Color seen = pixelAt(picture, middle), expected = keyColourOf("tutorialArrow.q7i");
    EXPECT_TRUE(near(seen, expected)) << "the arrow at " << middle.x << "," << middle.y << ": " << describe(seen) << ", not "
                                      << describe(expected);
    TextureManager::removeTexture(String("tutorialArrow.q7i"));
}

// The same graph with a window: SDL's offscreen driver stands in for a display.
class GameInWindowAgainstServer : public GameAgainstServer {
protected:
    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

class BlockBelowBeingBuiltInWindow : public GameInWindowAgainstServer {
protected:
    BlockBelowBeingBuiltInWindow() { worldEdits_.push_back(kBlockBelowBeingBuilt); }
};

TEST_F(GameInWindowAgainstServer, AClickInTheWindowReachesTheInputQueueAsOneTap) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    std::vector<std::string> names;
    std::vector<Point> points;
    std::vector<ObserverToken> tokens;
    for (const char* name : {"didReceiveTouchDown", "didReceiveTouchUp", "didReceiveDragFromTo"})
        tokens.push_back(NotificationCenter::defaultCenter().observe(name, nullptr, [&](const Notification& n) {
            names.push_back(n.name().str());
            if (Ref<InputWrapper> input = n.object().as<InputWrapper>()) points.push_back(input->point1());
        }));

    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 200);
    pushMouseButton(SDL_MOUSEBUTTONUP, 300, 200);
    ASSERT_TRUE(runUntil([&] { return names.size() >= 2; }, 10));
    runUntil([] { return false; }, 0.2);  // a few more frames: nothing else arrives
    EXPECT_EQ(names, (std::vector<std::string>{"didReceiveTouchDown", "didReceiveTouchUp"}));
    const double scale = ScreenMetrics::scale();
    const Point expected = RawInputHandler::instance().coord({300 / scale, 200 / scale});
    for (const Point& point : points) EXPECT_EQ(point, expected);
}

TEST_F(GameInWindowAgainstServer, AClickOnARipeCropHarvestsItOnceAtTheServerButNotWhileTheGameIsBusy) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    Ref<CellBase> crop;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == 480 && cell->z() == 480) crop = cell;
    ASSERT_TRUE(crop && crop->canHarvestContract());
    // The camera settles on the world's home point.
    runUntil([] { return false; }, 1);
    const double scale = ScreenMetrics::scale();
    const int width = static_cast<int>(ScreenMetrics::orientedWidth() * scale), height = static_cast<int>(ScreenMetrics::orientedHeight() * scale);
    const glm::vec2 at = BoardCamera(kSampleHome, width, height).cellPicture(crop->x(), crop->z());
    // The crop's record: its plot's corner and item.
    const std::string harvest = ",hfc,480,480,3002";

    // A refused save or a download holds the input.
    ViewUtilOverlays::setProcessingWithNoVisibleEffect();
    clickAt(at);
    runUntil([] { return false; }, 2.5);  // an upload would have carried it
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), harvest), 0u);
    EXPECT_TRUE(crop->canHarvestContract());

    ViewUtilOverlays::setProcessing(false);
    clickAt(at);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), harvest) > 0; }, 15)) << [&] {
        std::string all;
        for (const std::string& r : server_->receivedChangeEvents()) all += r + "\n";
        return all;
    }();
    runUntil([] { return false; }, 2.5);  // the next uploads carry nothing twice
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), harvest), 1u);
    EXPECT_FALSE(crop->canHarvestContract());
}

// ---- the placement cursor ----

// The same graph drawing headless into a small frame.
class GameDrawingAgainstServer : public GameAgainstServer {
protected:
    ScopedEnv screen_{"LUMORA_SCREEN", "480x320"};
    ScopedEnv driver_{"SDL_VIDEODRIVER", nullptr};

    static EAGLView* view() {
        auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
        return app ? app->glView() : nullptr;
    }
    // The game view's next frame; empty when none was written.
    PngPicture nextFrame() {
        PngPicture picture;
        bool done = false, written = false;
        const std::string path = temp_ / "frame.png";
        view()->writeNextFrameToPng(String(path), [&](bool ok) { done = true, written = ok; });
        if (runUntil([&] { return done; }, 10) && written) readPng(path, picture);
        return picture;
    }
    // A habitat bought from the market carried at the grid point, as the game screen starts
    // a placement: the cursor may stand outside the allowed area until it enters it.
    static Ref<CellBase> startPlacingHabitatAt(const Vertex& point) {
        Ref<CellBase> habitat = CellBase::cellWithPoint(point, kHabitat);
        habitat->setPhantom(true);
        CursorBase& cursor = CursorBase::instance();
        cursor.setAllowedOutside(true);
        cursor.setAttachedCell(habitat);
        return habitat;
    }
    static constexpr int32_t kHabitat = 2001;
};

// The marker's middle for a 2 x 2 item at the grid point: the board billboards' base offset
// plus the "2x2" row's offset.
glm::vec3 markerMiddle(float x, float z) { return {x + 0.03f + 0.65f, 0.5f, z + 0.03f + 0.65f}; }

TEST_F(GameDrawingAgainstServer, APlacementShowsTheMarkersColourUnderTheCarriedItem) {
    ASSERT_TRUE(view());
    if (!view()->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    // The plain marker (a board billboard) instead of the game's grid of mesh quads.
    ConfigManager::instance().setC_ITEM_QUICK_MOVE(false);
    CursorBase& cursor = CursorBase::instance();
    cursor.clearAssociatedView();
    settleCamera();

    // Free land right of the hospital (grid 7, 6 to 9, 8).
    Ref<CellBase> habitat = startPlacingHabitatAt({7, 0, 6});
    ASSERT_EQ(cursor.attachedCell(), habitat);
    Ref<CursorDriveStar> star = cast<CursorDriveStar>(cursor.associatedView());
    ASSERT_TRUE(star);
    ASSERT_EQ(star->existingBillboard()->currentTexture().view(), "select2x2.q7i");
    ASSERT_TRUE(runUntil([] { return TextureManager::isTextureLoaded("select2x2.q7i") && TextureManager::isTextureLoaded("sample_habitat.q7i"); }, 30));

    // The marker is 2.2 units wide, its diamond's white rim the outer fifth of its half-width
    // along the middle row; the habitat's picture, a unit wide, is drawn over its middle.
    const Color green(0, 255, 0, 255), red(255, 0, 0, 255);
    auto expectMarker = [&](const PngPicture& frame, glm::vec3 middle, Color colour, glm::vec2 picture) {
        ASSERT_EQ(frame.width, 480);
        const BoardCamera camera(kSampleHome, frame.width, frame.height);
        const float rimDistance = 0.9f * 1.1f * BoardCamera::kBillboardSpan;
        for (float side : {-rimDistance, rimDistance}) {
            const glm::vec2 rim = camera.pixel(middle + BoardCamera::right() * side);
            const Color seen = pixelAt(frame, rim);
            EXPECT_TRUE(near(seen, colour)) << "rim at " << rim.x << "," << rim.y << ": " << describe(seen);
        }
        const Color seen = pixelAt(frame, picture), expected = keyColourOf("sample_habitat.q7i");
        EXPECT_TRUE(near(seen, expected)) << "carried habitat: " << describe(seen);
    };
    const BoardCamera camera(kSampleHome, 480, 320);
    expectMarker(nextFrame(), markerMiddle(7, 6), green, camera.cellPicture(840, 720));

    // Dragged onto the workshop (grid 0, 4 to 2, 6): inside the allowed area the habitat follows
    // the finger, and the marker turns red.
    const double scale = ScreenMetrics::scale();
    auto screenPoint = [&](glm::vec3 ground) {
        const glm::vec2 at = camera.pixel(ground);
        return Point{at.x / scale, at.y / scale};
    };
    cursor.touchDownAt(screenPoint({7.3f, 0, 6.3f}));
    cursor.moveCursorTo(screenPoint({1.3f, 0, 4.3f}));
    ASSERT_EQ(habitat->point().x, 1);
    ASSERT_EQ(habitat->point().z, 4);
    EXPECT_FALSE(cursor.cursorValidAtCurrentPoint());
    expectMarker(nextFrame(), markerMiddle(1, 4), red, camera.cellPicture(120, 480));
    cursor.setAttachedCell({});
}

TEST_F(GameDrawingAgainstServer, TheGamesGridCursorHandsTheRenderCoreAGreenFootprintUnderTheCarriedItem) {
    // Quick move is the game's setting: the footprint is one mesh quad per grid cell, which the
    // render core is handed to draw.
    ASSERT_TRUE(ConfigManager::instance().C_ITEM_QUICK_MOVE());
    startPlacingHabitatAt({7, 0, 6});  // on free land
    Ref<CursorGridDriveStar> star = cast<CursorGridDriveStar>(CursorBase::instance().associatedView());
    ASSERT_TRUE(star);
    auto* footprint = dynamic_cast<Billboard3DPrimitive*>(star->existingBillboard());
    ASSERT_TRUE(footprint && star->existingGridBillboard());
    EXPECT_FALSE(footprint->hidden());
    EXPECT_EQ(footprint->layer(), 699);
    EXPECT_EQ(star->existingGridBillboard()->layer(), 3);
    drawablesOfAFrame();

    auto* mesh = dynamic_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(footprint->meshKey())));
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->frames().size(), 1u);
    const CRVertexBuffer& vertices = *mesh->frames()[0]->vertexBuffer;
    ASSERT_EQ(vertices.vertexCount, 4u * 6u) << "two triangles for each of the habitat's four cells";
    // On the ground from the habitat's corner to the far one, all green.
    glm::vec2 low(1e9f), high(-1e9f);
    for (uint32_t i = 0; i < vertices.vertexCount; ++i) {
        const CRVertex p = vertices.vertexPosition(i);
        const Vertex world = vertexAdd(footprint->worldPosition(), Vertex{p.x, p.y, p.z});
        EXPECT_NEAR(world.y, 0, 0.02f);
        low = glm::min(low, glm::vec2(world.x, world.z));
        high = glm::max(high, glm::vec2(world.x, world.z));
        const uint8_t* c = vertices.colors() + static_cast<size_t>(i) * 4;
        EXPECT_EQ((std::vector<int>{c[0], c[1], c[2], c[3]}), (std::vector<int>{0, 255, 0, 255})) << "vertex " << i;
    }
    EXPECT_NEAR(low.x, 7, 0.02f);
    EXPECT_NEAR(low.y, 6, 0.02f);
    EXPECT_NEAR(high.x, 9, 0.02f);
    EXPECT_NEAR(high.y, 8, 0.02f);
    // Drawn: the cells' green rims lie within the footprint's corners on the screen, and
    // nowhere else.
    if (view() && view()->hasContext()) {
        runUntil([] { return false; }, 2);  // the camera settles and the pictures arrive
        const PngPicture frame = nextFrame();
        ASSERT_EQ(frame.width, 480);
        const BoardCamera camera(kSampleHome, frame.width, frame.height);
        glm::vec2 from(1e9f), to(-1e9f);
        for (glm::vec3 corner : {glm::vec3(7, 0, 6), glm::vec3(9, 0, 8), glm::vec3(7, 0, 8), glm::vec3(9, 0, 6)}) {
            from = glm::min(from, camera.pixel(corner));
            to = glm::max(to, camera.pixel(corner));
        }
        size_t inside = 0, outside = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const Color c = pixelAt(frame, {x + 0.5f, y + 0.5f});
                if (!(c.g > 200 && c.r < 60 && c.b < 60)) continue;
                const bool within = x >= from.x - 2 && x <= to.x + 2 && y >= from.y - 2 && y <= to.y + 2;
                ++(within ? inside : outside);
            }
        EXPECT_GT(inside, 100u);
        EXPECT_EQ(outside, 0u);
    }
    CursorBase::instance().setAttachedCell({});
}

// ---- taps on what the player sees ----

// The game screen while the player lays ground tiles: the one flag the board input asks of
// it here (the screen itself is not built yet).
class TilePlacingGameScreen : public Object {
    DECLARE_CLASS(TilePlacingGameScreen, Object)
public:
    bool placing = false;
    bool placingGroundTile() { return placing; }
    // What the real page also answers, as it does in its first mode.
    bool no() { return false; }
    bool noOnPage(const String&) { return false; }
    int32_t zero() { return 0; }
    void ignore() {}
};

// Two pages the game switches between, counting their page events.
class ClientRunPage : public ViewControllerBase {
    DECLARE_CLASS(ClientRunPage, ViewControllerBase)
public:
    void didJumpIntoPage() override { ++into; }
    void didJumpOutOfPage() override { ++outOf; }
    int into = 0;
    int outOf = 0;
};
class ClientRunOtherPage : public ClientRunPage {
    DECLARE_CLASS(ClientRunOtherPage, ClientRunPage)
};

}  // namespace

DEFINE_CLASS(ClientRunPage)
DEFINE_CLASS(ClientRunOtherPage)

BEGIN_METHODS(TilePlacingGameScreen)
METHOD("placingGroundTile", &TilePlacingGameScreen::placingGroundTile)
METHOD("placingCitizen", &TilePlacingGameScreen::no)
METHOD("selectExpansionMode", &TilePlacingGameScreen::no)
METHOD("mode", &TilePlacingGameScreen::zero)
METHOD("currentItemId", &TilePlacingGameScreen::zero)
METHOD("updateNoticeButton", &TilePlacingGameScreen::ignore)
METHOD("updateNeighborGiftingButton", &TilePlacingGameScreen::ignore)
METHOD("inModeThatSupportsNotices:", &TilePlacingGameScreen::noOnPage)
METHOD("isFightInProgress", &TilePlacingGameScreen::no)
METHOD("disableUserInteraction", &TilePlacingGameScreen::no)
METHOD("placingWallItems", &TilePlacingGameScreen::no)
METHOD("movingItem", &TilePlacingGameScreen::no)
METHOD("marketTabMode", &TilePlacingGameScreen::no)
METHOD("marketTabVisible", &TilePlacingGameScreen::no)
END_METHODS

namespace {

// The dialogs the game's port was asked to open, as "<dialog> <expansion id>".
LumoraBoardServices* expansionPort() { return dynamic_cast<LumoraBoardServices*>(&BoardServices::instance()); }
std::vector<std::string> expansionDialogsAsked() {
    std::vector<std::string> asked;
    if (LumoraBoardServices* port = expansionPort())
        for (const LumoraBoardServices::DialogRequest& r : port->dialogRequests())
            asked.push_back(r.dialog.str() + " " + std::to_string(r.expansionId));
    return asked;
}

// The window pixel showing a world point once the camera has settled on the home point, at
// the zoom.
glm::vec2 windowPixel(glm::vec3 ground, float zoom = BoardCamera::kZoom) {
    const double scale = ScreenMetrics::scale();
    const int width = static_cast<int>(ScreenMetrics::orientedWidth() * scale), height = static_cast<int>(ScreenMetrics::orientedHeight() * scale);
    return BoardCamera(kSampleHome, width, height, zoom).pixel(ground);
}

// Clicks at the point three times: at once, again at once, and again once 2 s have passed
// since the first was taken; answers the dialogs asked after each. The player closes each
// dialog shown, which would take the next click.
std::vector<std::vector<std::string>> clickThriceAt(glm::vec2 at) {
    std::vector<std::vector<std::string>> seen;
    clickAt(at);
    EXPECT_TRUE(RunLoop::main().runUntil([] { return !expansionDialogsAsked().empty(); }, 10));
    seen.push_back(expansionDialogsAsked());
    ViewUtilOverlays::dismissAllDialogs();
    clickAt(at);
    RunLoop::main().runUntil([] { return false; }, 0.5);  // well within the 2 s
    seen.push_back(expansionDialogsAsked());
    ViewUtilOverlays::dismissAllDialogs();
    RunLoop::main().runUntil([] { return false; }, 2);
    clickAt(at);
    RunLoop::main().runUntil([&] { return expansionDialogsAsked().size() > seen.back().size(); }, 10);
    seen.push_back(expansionDialogsAsked());
    return seen;
}

TEST_F(BlockBelowBeingBuiltInWindow, AClickOnTheBlockBeingBuiltOffersToFinishItAtMostOnceEveryTwoSeconds) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    ASSERT_TRUE(expansionPort());
    expansionPort()->clearDialogRequests();
    settleCamera();

    // Inside the block below the board (grid z 10 to 15), where its marker runs.
    const std::vector<std::string> finish{"FertilizeBlockExpansionDialogView 2"};
    const auto seen = clickThriceAt(windowPixel({4.5f, 0, 10.5f}));
    EXPECT_EQ(seen[0], finish);
    EXPECT_EQ(seen[1], finish) << "the second click came within 2 s";
    EXPECT_EQ(seen[2], (std::vector<std::string>{finish[0], finish[0]}));
}

TEST_F(GameInWindowAgainstServer, AClickOnTheNextBlockWhileChoosingAsksForItsPurchaseAtMostOnceEveryTwoSeconds) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    ASSERT_TRUE(expansionPort());
    expansionPort()->clearDialogRequests();
    // The block below is done: the block left of the board is the next one.
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_TRUE(board && board->onBoardExpansions()->objectForKey(Value("3")).object()) << "block 3 is offered";
    settleCamera();

    // Its sign lets the player choose; the camera then takes in the whole land.
    auto screen = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
    ASSERT_TRUE(screen);
    clickAt(windowPixel(kNextBlockSign));
    ASSERT_TRUE(runUntil([&] { return screen->selectExpansionMode(); }, 10));
    EXPECT_TRUE(expansionDialogsAsked().empty()) << "the sign asks for no purchase yet";
    runUntil([] { return false; }, 1);

    // Inside the block left of the board (grid x -5 to 0, z 0 to 10).
    const std::vector<std::string> purchase{"BlockExpansionDialogView 3"};
    const auto seen = clickThriceAt(windowPixel({-2.5f, 0, 5}, BoardCamera::farthestZoom(kSampleLandSide)));
    EXPECT_EQ(seen[0], purchase);
    EXPECT_EQ(seen[1], purchase) << "the second click came within 2 s";
    EXPECT_EQ(seen[2], (std::vector<std::string>{purchase[0], purchase[0]}));
}

// The screen point (points) the game sees for a window pixel.
Point gamePoint(glm::vec2 pixel) {
    const double scale = ScreenMetrics::scale();
    return RawInputHandler::instance().coord({static_cast<int>(pixel.x) / scale, static_cast<int>(pixel.y) / scale});
}

// Whether the menu on screen is one of the name (or a variant of it) with the item.
// The process's bundle holds no menu file: the shipped menus stand in with a view that notes
// the items shown.
bool menuShownWithItem(const std::string& menu, const std::string& item) {
    ContextMenu& shown = ContextMenu::menu();
    return shown.currentMenu().str().rfind(menu, 0) == 0 && shown.objectForAttribute("itemData", String(item));
}

TEST_F(GameInWindowAgainstServer, AClickOnTheCreatureSelectsItsHabitatWithItsRowAndOneOnEmptyLandDeselects) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<CitizenBase> creature = board->findCitizen(1);
    ASSERT_TRUE(creature);
    Ref<CellBase> habitat;
    for (const Ref<CellBase>& cell : board->cells())
        if (cell->cellId() == 2) habitat = cell;
    ASSERT_TRUE(habitat);
    Ref<CreatureCitizenDriveStar> view = cast<CreatureCitizenDriveStar>(creature->associatedView());
    ASSERT_TRUE(view);
    settleCamera();
    // Where the creature stands once the frames have run: the middle of its shadow on the ground.
    const Vertex stands = vertexAdd(view->shadowBillboard()->worldPosition(), view->shadowBillboard()->originalOffset());
    const glm::vec2 at = windowPixel({stands.x, stands.y, stands.z});

    GameControllerBase& controller = GameControllerBase::instance();
    auto* genre = dynamic_cast<CreatureGameController*>(&controller);
    ASSERT_TRUE(genre);
    EXPECT_FALSE(controller.citizenAtPoint(gamePoint(at))) << "a creature answers taps only while it carries the advertisement";
    genre->setAdShowingCitizenId(creature->citizenId());
    EXPECT_EQ(controller.citizenAtPoint(gamePoint(at)), creature);
    installRecordingContextMenu();

    clickAt(at);
    ASSERT_TRUE(runUntil([&] { return controller.selectedCell() == habitat; }, 10)) << "a tap on a creature is a tap on its cell";
    EXPECT_TRUE(menuShownWithItem("habitat-menu", "dragon" + std::to_string(creature->citizenId())));
    // The creature carried the advertisement, so its tap also showed the ad; closed, the board takes taps again.
    EXPECT_TRUE(runUntil([] { return ViewUtilOverlays::showingOverlay("PromotionAdDialogView"); }, 10)) << "the creature's ad";
    ViewUtilOverlays::dismissAllDialogs();
    ASSERT_TRUE(runUntil([] { return !ViewUtilOverlays::showingOverlay("PromotionAdDialogView"); }, 10));

    clickAt(windowPixel({7.5f, 0, 6.5f}));
    EXPECT_TRUE(runUntil([&] { return !controller.selectedCell(); }, 10)) << "a tap on empty land clears the selection";
}

TEST_F(GameInWindowAgainstServer, ATouchCancelledOnAMicroTappableLeavesItToTheNextTilePlacementTap) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    // The board's input is the shown game screen's, which the stand-in takes the place of.
    auto game = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
    ASSERT_TRUE(game && game->eventHandler());
    Ref<GameInputEventHandler> boardInput = cast<GameInputEventHandler>(game->eventHandler());
    Ref<TilePlacingGameScreen> screen = make<TilePlacingGameScreen>();
    CallCenter::registerViewController(screen, "GameViewController");
    // A kind of micro-tappable with a picture (the sample world has none), one on free ground.
    GameContextBase::instance().driveStarData()->setObject(
        Value(Array::with({Value(Dictionary::with({{"texture", "sample_shadow.q7i"}, {"width", 1}, {"height", 1}}))})),
        Value("microTappableTextures"));
    MicroTappableManagerBase& tappables = MicroTappableManagerBase::instance();
    Ref<MicroTappableBase> tappable = tappables.addMicroTappable(0, 6, 7);
    settleCamera();
    const glm::vec2 at = windowPixel({6, 0, 7});
    ASSERT_EQ(tappables.tappedAtScreenPoint(gamePoint(at)), tappable);

    pushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_TRUE(runUntil([&] { return boardInput->lastTouchDownMicroTappable() == tappable; }, 10));
    GameInputHandler::instance().cancelTouch();
    pushMouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
    runUntil([] { return false; }, 0.3);

    // Laying tiles, the board input looks nothing up at touch-down.
    screen->placing = true;
    clickAt(windowPixel({8.5f, 0, 5.5f}));
    runUntil([] { return false; }, 0.5);
    const auto& left = tappables.microTappables();
    EXPECT_NE(std::find(left.begin(), left.end(), tappable), left.end()) << "nothing was collected";
    EXPECT_FALSE(boardInput->lastTouchDownMicroTappable());
}

// ---- the confirm mark ----

// Half the width of the confirm mark on the screen, in grid units: it keeps one size on the
// screen, 1.6 times its scale at the camera's distance (the zoom) and 1-degree view.
float confirmMarkHalfWidth() {
    const float scale = BoardCamera::kZoom / (static_cast<float>(ScreenMetrics::largestDimension()) * 1.05f) * 2.828427f;
    return 1.6f * scale / 2;
}

TEST_F(GameInWindowAgainstServer, AClickOnTheConfirmMarkConfirmsThePreparationOnce) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    ConfigManager::instance().setC_USE_CONFIRM_CLICKABLE(true);
    // The sample world has no confirm pictures: the decoration's stands in for the mark's,
    // with a hit mask that takes taps on every pixel (the decoration's own takes them only on
    // its figure).
    std::string picture = readBytes(LUMORA_SOURCE_DIR "/apps/devserver/world/content/sample_decoration.q7i");
    const size_t maskAt = 32 + 64 * 64 * 4 + 12;
    ASSERT_GT(picture.size(), maskAt);
    std::fill(picture.begin() + static_cast<std::ptrdiff_t>(maskAt), picture.end(), '\xff');
    const std::string markFile = temp_ / "mark.q7i";
    std::ofstream(markFile, std::ios::binary) << picture;
    const String markPicture("confirmActionBuyAnimal.q7i");
    ASSERT_NE(TextureManager::loadImageFromDisk(markPicture, String(markFile)), 0u);
    struct Restore {
        String picture;
        ~Restore() {
            ConfigManager::instance().setC_USE_CONFIRM_CLICKABLE(false);
            ConfirmModel::instance().removeSuggestion();
            TextureManager::removeTexture(picture);
        }
    } restore{markPicture};
    // The decoration at grid (8, 1) still waits for its last preparation step.
    Ref<CellBase> decoration;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == 960 && cell->z() == 120) decoration = cell;
    ASSERT_TRUE(decoration);
    decoration->setFlags(decoration->flags() | CellBase::kInPreparation);
    settleCamera();

    // A click on it suggests finishing the preparation: the mark shows over its corner.
    ConfirmModel& confirm = ConfirmModel::instance();
    clickAt(windowPixel({8.5f, 0, 1.5f}));
    ASSERT_TRUE(runUntil([&] { return confirm.suggestedMode() == 5; }, 10));
    ASSERT_EQ(confirm.attachedCell(), decoration);
    runUntil([] { return false; }, 0.3);  // the mark is drawn

    // Left of the mark's middle, on the mark but beside the decoration's picture (0.71 to
    // each side) and over the ground beside it, inside the window: were the mark not
    // clickable, this click would only drop the suggestion.
    const float along = 0.85f * confirmMarkHalfWidth();
    ASSERT_GT(along, 0.75f) << "the mark reaches past the decoration's picture";
    const glm::vec2 onMark = windowPixel(glm::vec3(8, 0, 1) - BoardCamera::right() * along);
    const std::string prepared = ",pc,960,120,5001";
    auto prepares = [&] { return countContaining(server_->receivedChangeEvents(), prepared); };
    clickAt(onMark);
    ASSERT_TRUE(runUntil([&] { return prepares() > 0; }, 15)) << [&] {
        std::string all;
        for (const std::string& r : server_->receivedChangeEvents()) all += r + "\n";
        return all;
    }();
    EXPECT_FALSE(decoration->isInPreparation());
    EXPECT_EQ(confirm.suggestedMode(), 0);

    // The mark is gone: the same click again prepares nothing more and offers no preparation
    // (on a small screen the mark reaches over empty ground, where a click offers plowing).
    clickAt(onMark);
    runUntil([] { return false; }, 2.5);  // the next uploads carry nothing twice
    EXPECT_EQ(prepares(), 1u);
    EXPECT_NE(confirm.suggestedMode(), 5);
    EXPECT_NE(confirm.attachedCell(), decoration);
}

// The world with food, a creature that earns, and an expansion under way (the block below the
// board) that brings foliage (grid 0, 10) and an empty habitat (grid 4, 12).
class ExpansionGameAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        worldEdits_ = {
            kBlockBelowBeingBuilt,
            {R"("food": 200)", R"("food": 50)"},
            {R"("defaultMaturityTime": 3600,)", R"("defaultMaturityTime": 60,)"},
            {R"("citizenIncomeSchedules": {},)", R"("citizenIncomeSchedules": {"1": {"1": 1.0, "2": 1.0}},)"},
            {R"("numberOfFeedingPerLevel": 4,)", R"("numberOfFeedingPerLevel": 1,)"},
            {R"("maxCitizenLevel": 10,)", R"("maxCitizenLevel": 5,)"},
            {R"("name": "Meadow Habitat", "imagePath": "meadow_habitat.png", "category": 4,)",
             R"("name": "Meadow Habitat", "imagePath": "meadow_habitat.png", "category": 4, "income": 100, "population": 4, "types": ["Meadow"],)"},
            {R"("name": "Meadow Sprite", "imagePath": "meadow_sprite.png", "category": 1, "cost": 100,)",
             R"("name": "Meadow Sprite", "imagePath": "meadow_sprite.png", "category": 1, "cost": 100, "income": 10, "sellingPrice": 25,)"},
            {R"("types": ["Meadow"], "boardVersion": 1, "creature": {)",
             R"("types": ["Meadow"], "boardVersion": 1, "creature": {"incomeScheduleIdString": "1",)"},
            {R"("items": {)", R"("items": {
                "8001": {"type": "Item", "id": 8001, "name": "Thicket", "category": 8, "width": 120, "height": 120,
                         "cost": 30, "maturity": 100, "buildFertilizeCost": 10, "experience": 12},)"},
            {R"("cost": 2000, "boardVersion": 1})",
             R"("cost": 2000, "boardVersion": 1, "reward": {"foliage": [[0, 0, 8001]], "aspirationalObjects": [[480, 240, 2001]]}})"},
            {R"("expansions": {)", R"("schedules": {"foodSchedule": {"0": 2, "1": 2, "2": 2, "3": 2}}, "expansions": {)"}};
        GameAgainstServer::SetUp();
    }
    static Ref<CreatureCell> cellAt(const BoardBase& board, int32_t x, int32_t z, int32_t itemId) {
        for (const Ref<CellBase>& cell : board.cells())
            if (cell->x() == x && cell->z() == z && cell->itemId() == itemId) return cast<CreatureCell>(cell);
        return {};
    }
    static int64_t stat(const char* number, const char* subKey) {
        Ref<Dictionary> stats = GameContextBase::instance().userInfo()->savedState()->dictionaryForKey("stats");
        Ref<Dictionary> counts = stats ? stats->dictionaryForKey(number) : Ref<Dictionary>();
        return counts ? counts->intForKey(subKey) : 0;
    }
};

TEST_F(ExpansionGameAgainstServer, AnExpansionsFoliageWaitsForItAndItsHabitatServesACitizenAtOnce) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
    ASSERT_TRUE(board && manager);
    Ref<UserExpansion> below = board->userExpansion(2);
    ASSERT_TRUE(below && !below->isComplete());
    // What the purchase of the block did: its reward's cells are placed.
    manager->userExpansionAdded(below, GameContextBase::instance().now());
    Ref<CreatureCell> foliage = cellAt(*board, 0, 1200, 8001), habitat = cellAt(*board, 480, 1440, 2001);
    ASSERT_TRUE(foliage && habitat);
    EXPECT_EQ(foliage->startTime(), 0);

    // While the block is being built the foliage stays.
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    ASSERT_EQ(player.cash(), 1500);
    EXPECT_FALSE(manager->canStartFoliageRemovalAtCell(foliage.get()));
    EXPECT_FALSE(manager->startFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(player.cash(), 1500) << "nothing paid";

    below->setState(0);  // the block is done
    ASSERT_TRUE(below->isComplete());
    board->refreshOnBoardExpansions();
    // Its menu names the price of clearing it first.
    installRecordingContextMenu();
    GameControllerBase::instance().setSelectedCell(foliage);
    EXPECT_TRUE(menuShownWithItem("foliage-menu", "startRemoval"));
    ASSERT_TRUE(manager->startFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(player.cash(), 1470);
    EXPECT_EQ(foliage->expansionId(), 0);
    ASSERT_TRUE(manager->fertilizeFoliageRemovalAtCell(foliage.get()));
    ASSERT_TRUE(manager->completeFoliageRemovalAtCell(foliage.get()));
    EXPECT_FALSE(cellAt(*board, 0, 1200, 8001));
    EXPECT_EQ(stat("803", "8001"), 1);

    // The board's creature moves into the new habitat, which the cell map now knows.
    Ref<CreatureCitizen> sprite = cast<CreatureCitizen>(board->findCitizen(1));
    ASSERT_TRUE(sprite);
    sprite->setExperience(1);
    manager->moveCitizenFromHabitatToHabitat(sprite.get(), habitat.get());
    ASSERT_EQ(manager->habitatOfCitizen(sprite.get()), habitat);
    const int64_t nowMs = GameContextBase::instance().nowInMilliseconds();
    EXPECT_EQ(manager->incomeFromCell(habitat.get(), nowMs + 60000), 10) << "a minute's income of a level-1 sprite";
    ASSERT_TRUE(manager->feedCitizen(sprite.get()));
    EXPECT_EQ(stat("806", "7001"), 1);
    ASSERT_TRUE(manager->sellCitizen(sprite.get()));
    EXPECT_FALSE(board->findCitizen(1));

    const int32_t last = queued().back().ptr<ChangeEvent>()->version;
    ASSERT_TRUE(runUntil([&] { return server_->changeEventVersion() >= last; }, 30));
    const auto records = server_->receivedChangeEvents();
    for (const char* abbreviation : {",fsrce,0,1200,8001", ",ffrce,0,1200,8001", ",fcrce,0,1200,8001", ",fcc,1"})
        EXPECT_EQ(countContaining(records, abbreviation), 1u) << abbreviation;
}

TEST_F(GameAgainstServer, TheGamesPageSwitchSlidesTheOldPageOutThroughTheRootControllerAndEffectsRunOnThePage) {
    CallCenter::registerViewControllerClass(ClientRunPage::staticClassInfo());
    CallCenter::registerViewControllerClass(ClientRunOtherPage::staticClassInfo());
    auto root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    GameControllerServices& game = GameControllerServices::instance();
    game.jumpToPageNamed("ClientRunPage", 19, false);
    auto first = cast<ClientRunPage>(CallCenter::currentInstanceOfViewController("ClientRunPage"));
    ASSERT_TRUE(first);
    EXPECT_EQ(root->currentViewController(), first.get());
    // The game screen slides away first; a switch asked for meanwhile would be dropped.
    ASSERT_TRUE(runUntil([&] { return first->into == 1; }, 5));

    game.jumpToPageNamed("ClientRunOtherPage", 19, false);
    auto second = cast<ClientRunPage>(CallCenter::currentInstanceOfViewController("ClientRunOtherPage"));
    ASSERT_TRUE(second);
    EXPECT_EQ(first->view()->superview(), static_cast<UIView*>(root->containerView()));
    ASSERT_TRUE(runUntil([&] { return first->view()->superview() == nullptr; }, 5));
    EXPECT_EQ(first->view()->transform(), AffineTransform::identity());
    EXPECT_EQ(first->outOf, 1);
    EXPECT_EQ(second->into, 1);
    EXPECT_EQ(root->containerView()->subviews().back().get(), second->view());

    // A named effect on the page's real view, on the game's own clock.
    AnimUtils::pulse(second->view());
    ASSERT_TRUE(second->view()->layer()->animationForKey("pulse"));
    const double start = CACurrentMediaTime();
    ASSERT_TRUE(runUntil([&] { return CACurrentMediaTime() - start > 0.4; }, 5));
    const double scale = second->view()->layer()->presentationValueForKeyPath("transform.scale").doubleValue();
    EXPECT_GT(scale, 1.0);
    EXPECT_LE(scale, 1.25);
    CallCenter::instance().viewControllers()->removeObjectForKey(Value("ClientRunPage"));
    CallCenter::instance().viewControllers()->removeObjectForKey(Value("ClientRunOtherPage"));
}

// A widget screen as the client's registry builds it: a view naming "GLButton" gets a button
// wrapper, found by name, whose click reaches its target by selector.
class ClientWidgetTarget : public Object {
    DECLARE_CLASS(ClientWidgetTarget, Object)
public:
    void okTapped(GLView* sender) { tappedBy = sender; }
    GLView* tappedBy = nullptr;
};
BEGIN_METHODS(ClientWidgetTarget)
METHOD("okTapped:", &ClientWidgetTarget::okTapped)
END_METHODS

TEST(ClientWidgets, AViewNamingTheButtonClassClicksThroughItsWrapper) {
    // The plain layer the UI scene layer installs.
    Drawing::LayerFactory = [] { return Core::create<Drawing::Layer>(); };
    Ref<GLView> screen = GLView::create();
    screen->setFrame(makeRect(0, 0, 480, 320));
    {
        Core::AutoreleaseScope scope;
        Views::View* ok = Widgets::ButtonView::create();
        ok->className = "GLButton";
        ok->name = "ok";
        screen->handle()->addSubview(ok);
    }
    Ref<ClientWidgetTarget> target = make<ClientWidgetTarget>();
    screen->setClickedTarget(target.get(), "okTapped:", "ok");
    Ref<GLView> ok = screen->viewWithName("ok", GLButton::staticClassInfo());
    ASSERT_TRUE(ok);
    ok->setFrame(makeRect(100, 100, 80, 40));
    for (auto phase : {&Views::View::touchBegan, &Views::View::touchEnded}) {
        Events::TouchEvent touch(phase, {120, 110});
        screen->handle()->dispatchEvent(touch);
    }
    EXPECT_EQ(target->tappedBy, ok.get());
    Drawing::LayerFactory = nullptr;
}

TEST_F(GameDrawnAgainstServer, TheSampleFrameAnimationIsFetchedOnceAndItsBillboardShowsEachFrameInTurn) {
    FrameAnimationSystem& frames = FrameAnimationSystem::instance();
    frames.preloadCompositionFromFile("sample_sparkle.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = make<FrameAnimatedBillboardPrimitive>();
    billboard->loadMotionFile("sample_sparkle.json");
    ASSERT_TRUE(runUntil([&] { return billboard->composition() != nullptr; }, 30));
    EXPECT_EQ(server_->contentRequests("sample_sparkle.json"), 1u);
    EXPECT_EQ(frames.cachedAnimationCompForFile("sample_sparkle.json"), billboard->composition());
    // 0.15 s in is the crop rows' frame; the billboard reaches it as the game's frames draw it.
    const uint64_t crop = TextureManager::texKeyForTexFile("sample_crop.q7i");
    EXPECT_EQ(billboard->composition()->textureKeySequence().valueAtTime(0.15f), crop);
    EXPECT_TRUE(billboard->looping());
    ASSERT_TRUE(runUntil([&] { return billboard->texKey() == crop && TextureManager::crTexKeyForTexKey(crop) != 0; }, 30));
    EXPECT_EQ(server_->contentRequests("sample_sparkle.json"), 1u);
}

}  // namespace

TEST_F(GameAgainstServer, TheAutoStartQuestStartsOnceAtLogInAndTheInstalledListCompletesItsTask) {
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",sq,9201") == 1 && queued().empty() && pending().empty(); }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    QuestManagerBase& quests = QuestManagerBase::instance();
    Ref<QuestBase> promoted = QuestBase::loadById(9201), root = QuestBase::loadById(9001), second = QuestBase::loadById(9102);
    ASSERT_TRUE(promoted && root && second);
    EXPECT_TRUE(quests.isCurrentQuest(*promoted));
    EXPECT_TRUE(quests.isQuestStarted(*promoted));
    EXPECT_TRUE(quests.isCurrentQuest(*root));
    EXPECT_FALSE(quests.isCurrentQuest(*second)) << "its chain's first part is not done";
    EXPECT_EQ(second->chainPart(), 1);
    EXPECT_EQ(QuestBase::loadById(9401)->finalChainQuest()->questId(), 9107);
    EXPECT_TRUE(ItemServices::instance().isCurrentQuest(9001, true));

    // The server names the promoted application: its task completes and is reported.
    quests.getInstalledBinaryList();
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",qc,9201") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 2);
    const auto records = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",qt,150,4242,9201,1"), 1u);
    EXPECT_EQ(countContaining(records, ",sq,9201"), 1u) << "the log-in update's restarts start it once";
    EXPECT_TRUE(quests.isCompletedQuest(*promoted));
}

namespace {

UIView* clientRunShownDialog() {
    const auto& overlays = ViewUtilOverlays::instance().overlays();
    return overlays.empty() || overlays.back()->subviews().empty() ? nullptr : overlays.back()->subviews().back().get();
}
}  // namespace

TEST_F(GameAgainstServer, ACheckpointMessageNamingAResourceShowsTheWorldsDialogThroughTheGamesDialogManager) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    DialogManagerBase& dialogs = DialogManagerBase::instance();
    ASSERT_TRUE(dynamic_cast<DialogManager*>(&dialogs));

    // The toolkit's message dialog from the client's own interface file.
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    server_->setUploadAnswer(R"({"success":1,"userStateCheckpoint":{"messages":[{"dialogMessageResourceKey":"dialogWelcomeBack"}]}})");
    queueCounter("dialogMessage");
    ASSERT_TRUE(runUntil([] { return clientRunShownDialog() != nullptr; }, 30));
    auto* message = dynamic_cast<MessageDialogView*>(clientRunShownDialog());
    ASSERT_TRUE(message) << clientRunShownDialog()->className();
    ASSERT_TRUE(message->headerLabelView());
    EXPECT_EQ(message->headerLabelView()->text(), "Welcome back");
    EXPECT_EQ(message->action(), "showMarket:1");

    // The world's coin offer: one point per 10 coins, at most the constants' 50.
    ASSERT_TRUE(dialogs.showInsufficientCashDialogWithCashNeeded(25));
    auto* offer = dynamic_cast<RedeemDialogView*>(clientRunShownDialog());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->action(), "TavrelApi:buyCash:3");
    EXPECT_EQ(offer->offerTitleLabel()->text(), "30 Coins");
}

TEST_F(GameAgainstServer, AHarvestThroughTheActionQueueCompletesTheHarvestQuestAfterItsEvent) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Ref<QuestBase> harvest = QuestBase::loadById(9401);
    ASSERT_TRUE(harvest && QuestManagerBase::instance().isCurrentQuest(*harvest));
    Ref<CellBase> crop;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == 600 && cell->z() == 480) crop = cell;
    ASSERT_TRUE(crop && crop->canHarvestContract());
    ActionQueueBase::instance().enqueueWrapper(ActionWrapper::wrapperWithAction(3, Vertex{600 / 120.0f, 0, 480 / 120.0f}, crop->itemId()));
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",qc,9401") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    const auto records = server_->receivedChangeEvents();
    const auto harvested = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",hfc,600,480,3002") != std::string::npos; });
    const auto completed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qc,9401") != std::string::npos; });
    ASSERT_NE(harvested, records.end());
    EXPECT_LT(harvested - records.begin(), completed - records.begin()) << "the harvest, then the quest's completion";
    EXPECT_TRUE(QuestManagerBase::instance().isCompletedQuest(*harvest));
}

TEST_F(GameAgainstServer, TheWorldsAchievementQuestIsCollectableAndCollectingCompletesItOnTheServer) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Ref<QuestBase> surveyor = QuestBase::loadById(9501);
    ASSERT_TRUE(surveyor && QuestManagerBase::instance().isCurrentQuest(*surveyor));
    EXPECT_EQ(AchievementUtil::numberOfAchievementsCollectable(), 1);
    // Collecting writes the computed progress; the task's event goes only once it is complete.
    QuestTaskBase& task = *surveyor->taskList().front();
    QuestManagerBase::instance().setProgress(AchievementUtil::achievementProgressForTask(task), task, true, 2);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",qc,9501") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    const auto records = server_->receivedChangeEvents();
    const auto progressed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qt,802,1,9501,1") != std::string::npos; });
    const auto completed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qc,9501") != std::string::npos; });
    ASSERT_NE(progressed, records.end()) << ::testing::PrintToString(records);
    EXPECT_LT(progressed - records.begin(), completed - records.begin());
    EXPECT_EQ(AchievementUtil::numberOfAchievementsCollectable(), 0);
}

TEST_F(GameAgainstServer, TheAchievementScreenOpensOnTheWorldsCollectableQuestAndATapOnItsRowCollectsIt) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const ClientBundle bundle;
    auto root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    root->jumpToPageNamed("AchievementViewController", 0);
    auto page = cast<AchievementViewController>(CallCenter::currentInstanceOfViewController("AchievementViewController"));
    ASSERT_TRUE(page);
    EXPECT_EQ(root->currentViewController(), Ref<UIViewController>(page));
    Ref<LumoraAchievementRowView> row;
    for (const Value& view : *page->achievementItemViews())
        if (Ref<LumoraAchievementRowView> shown = view.as<LumoraAchievementRowView>(); shown && shown->achievement()->questId() == 9501) row = shown;
    ASSERT_TRUE(row) << "the world's achievement quest is listed";
    EXPECT_EQ(page->page(), 0);
    ASSERT_FALSE(row->getRewardButton()->isHidden());
    ASSERT_TRUE(row->getRewardButton()->isEnabled());

    row->getRewardButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(page->closeButton()->isEnabled());
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",qc,9501") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    const auto records = server_->receivedChangeEvents();
    const auto progressed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qt,802,1,9501,1") != std::string::npos; });
    const auto completed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qc,9501") != std::string::npos; });
    ASSERT_NE(progressed, records.end()) << ::testing::PrintToString(records);
    EXPECT_LT(progressed - records.begin(), completed - records.begin());
    // The quest is done (the row hears of it once the game screen lets the manager's
    // notifications through), and the screen unlocks again.
    EXPECT_TRUE(QuestManagerBase::instance().isCompletedQuest(*row->achievement()));
    EXPECT_TRUE(runUntil([&] { return page->closeButton()->isEnabled(); }, 5));
    EXPECT_EQ(AchievementUtil::numberOfAchievementsCollectable(), 0);
    CallCenter::instance().viewControllers()->removeObjectForKey(Value("AchievementViewController"));
}

// What a sale confirmation calls when the player answers.
class ClientSaleCounter : public Object {
    DECLARE_CLASS(ClientSaleCounter, Object)
public:
    void sell(Object*) { ++sales; }
    int sales = 0;
};
BEGIN_METHODS(ClientSaleCounter)
    METHOD("sell:", &ClientSaleCounter::sell)
END_METHODS

TEST_F(GameAgainstServer, ASaleConfirmationFromTheClientsFileShowsAGameCellsExperienceAndSellsOnce) {
    // The dialogs' interface files ship in the client's own bundle.
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<ItemBase> sprite = ItemBase::loadById(7001);
    ASSERT_TRUE(sprite);
    sprite->setExperience(30);
    Ref<Cell> cell = make<Cell>();
    cell->initWithX(480, 1440, 2001, 7001, 0, 0, 0, 0, nullptr);
    Ref<CreatureCell> genreCell = make<CreatureCell>();
    genreCell->initWithX(480, 1440, 2001, 7001, 0, 0, 0, 0, nullptr);
    Ref<ClientSaleCounter> counter = make<ClientSaleCounter>();

    Ref<CreatureConfirmDialogView> other = make<CreatureConfirmDialogView>();
    other->initWithItemName("Meadow Sprite", 1500, "sprite.png", counter.get(), "sell:", genreCell.get());
    ASSERT_TRUE(other->costViewWithXP());
    EXPECT_TRUE(other->costViewWithXP()->isHidden()) << "only exactly the game's cell shows experience";

    Ref<CreatureConfirmDialogView> dialog = make<CreatureConfirmDialogView>();
    dialog->initWithItemName("Meadow Sprite", 1500, "sprite.png", counter.get(), "sell:", cell.get());
    EXPECT_FALSE(dialog->costViewWithXP()->isHidden());
    EXPECT_EQ(dialog->xpSellAmountLabel()->text(), "30");
    EXPECT_TRUE(dialog->itemImageView()->holder()->fullURL().str().find("sprite.png") != std::string::npos);

    // Over the root screen, locked while it pops in; the game's timers end the lock.
    dialog->display();
    ASSERT_TRUE(dialog->superview());
    EXPECT_EQ(dialog->superview()->superview(), ViewUtilOverlays::topLevelView());
    EXPECT_FALSE(dialog->isUserInteractionEnabled());
    ASSERT_TRUE(runUntil([&] { return dialog->isUserInteractionEnabled(); }, 5));
    dialog->yesButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    dialog->yesButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(counter->sales, 1);
    ASSERT_TRUE(runUntil([] { return ViewUtilOverlays::instance().overlays().empty(); }, 5));
}

// The game's widget layer: in the scene over the board, and a click on a widget button in
// the window goes to the button, not to the board.
TEST_F(GameInWindowAgainstServer, TheWidgetLayerDrawsOverTheBoardAndAClickOnItsButtonNeverReachesTheBoard) {
    Q7UISceneLayer* ui = LumoraUILayer::current();
    ASSERT_TRUE(ui);
    DriveScene* scene = DriveEngine::currentScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->layerFromName("q7ui"), ui);
    EXPECT_TRUE(ui->isUILayer());
    EXPECT_EQ(ui->scenePriority(), LumoraUILayer::kPriority);
    ASSERT_TRUE(runUntil([&] { return scene->frameCount() > 2; }, 10));
    const std::vector<SceneLayer*>& order = scene->layerArray();
    const auto at = [&](SceneLayer* layer) { return std::find(order.begin(), order.end(), layer) - order.begin(); };
    EXPECT_GT(at(ui), at(scene->mainLayer()));

    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    const double scale = ScreenMetrics::scale(), s = Views::scalingFactor();
    Ref<GLButton> button = GLView::create<GLButton>();
    button->setLayoutMargin({static_cast<int>((300 / scale - 20) / s), static_cast<int>((200 / scale - 20) / s), 0, 0});
    button->setLayoutSize(Size{40 / s, 40 / s});
    ui->glRootView()->addSubview(button.get());
    Ref<ClientWidgetTarget> target = make<ClientWidgetTarget>();
    button->setClickedTarget(target.get(), "okTapped:");
    std::vector<std::string> boardTouches;
    std::vector<ObserverToken> tokens;
    for (const char* name : {"didReceiveTouchDown", "didReceiveTouchUp"})
        tokens.push_back(NotificationCenter::defaultCenter().observe(name, nullptr, [&](const Notification& n) { boardTouches.push_back(n.name().str()); }));

    // Laid out by the next frames.
    runUntil([] { return false; }, 0.2);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 200);
    pushMouseButton(SDL_MOUSEBUTTONUP, 300, 200);
    EXPECT_TRUE(runUntil([&] { return target->tappedBy != nullptr; }, 10));
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(target->tappedBy, button.get());
    EXPECT_TRUE(boardTouches.empty()) << ::testing::PrintToString(boardTouches);
    button->removeFromSuperview();
}

// A screen from a layout file: its button, wired by name to the screen's object, clicks on a
// tap in the window; a creation hook saw the button before the file's keys were applied.
class ClientWidgetScreenHook : public Object {
    DECLARE_CLASS(ClientWidgetScreenHook, Object)
public:
    void created(Widgets::ButtonView* view) { titlesAtCreation.push_back(view->titleLabel->textLayer()->text); }
    std::vector<std::string> titlesAtCreation;
};
BEGIN_METHODS(ClientWidgetScreenHook)
METHOD("created:", &ClientWidgetScreenHook::created)
END_METHODS

TEST_F(GameInWindowAgainstServer, ALayoutFilesButtonWiredByNameClicksOnATap) {
    Q7UISceneLayer* ui = LumoraUILayer::current();
    ASSERT_TRUE(ui);
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    Q7UISceneLayer::installHooks();
    Ref<ClientWidgetScreenHook> hook = make<ClientWidgetScreenHook>();
    GLButton::addClassCreationTarget(hook.get(), "created:");
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/tests/apps/client/widget_layouts");
    Ref<GLLayout> screen = GLLayout::layoutWithName("clientWidgetScreen");
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    EXPECT_EQ(hook->titlesAtCreation, std::vector<std::string>{""});
    Ref<ClientWidgetTarget> target = make<ClientWidgetTarget>();
    screen->setClickedTarget(target.get(), "okTapped:", "buy");
    Ref<GLButton> buy = cast<GLButton>(screen->viewWithName("buy", GLButton::staticClassInfo()));
    ASSERT_TRUE(buy && buy->titleLabel());
    EXPECT_EQ(buy->titleLabel()->text(), "Buy");
    Ref<GLLabel> caption = cast<GLLabel>(screen->viewWithName("caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "Seeds");
    const double scale = ScreenMetrics::scale(), s = Views::scalingFactor();
    buy->setLayoutMargin({static_cast<int>((300 / scale - 20) / s), static_cast<int>((200 / scale - 20) / s), 0, 0});
    buy->setLayoutSize(Size{40 / s, 40 / s});
    ui->glRootView()->addSubview(screen.get());
    runUntil([] { return false; }, 0.2);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 200);
    pushMouseButton(SDL_MOUSEBUTTONUP, 300, 200);
    EXPECT_TRUE(runUntil([&] { return target->tappedBy != nullptr; }, 10));
    EXPECT_EQ(target->tappedBy, buy.get());
    screen->removeFromSuperview();
}

// Pictures from the server land in the state and kind each request named, once.
TEST_F(GameAgainstServer, AWidgetButtonsUrlImagesLandInTheirOwnStatesFromTheServer) {
    Q7UISceneLayer::installHooks();
    Ref<GLButton> button = GLView::create<GLButton>();
    const String url = ImageUtil::defaultImageUrlWithFileName("button_bg_blue.png");
    button->setBackgroundImageUrl(url, 2);
    button->setImageUrl(url, 1);
    Widgets::Mode& mode = button->button()->modeWithName("default");
    ASSERT_TRUE(runUntil([&] { return mode.backgroundImages[2].get() && mode.foregroundImages[1].get(); }, 30));
    runUntil([] { return false; }, 0.2);
    EXPECT_NE(mode.backgroundImages[2].get(), Drawing::Image::defaultInstance());
    EXPECT_EQ(mode.backgroundImages[1].get(), nullptr);
    EXPECT_EQ(mode.foregroundImages[2].get(), nullptr);
    button->button()->setEnabled(false);
    EXPECT_EQ(button->button()->backgroundImageView->imageLayer()->image.get(), mode.backgroundImages[2].get());
}

// A toolkit dialog with a widget view, shown through the game's dialog services: around the
// dialog the board shows at half its brightness under the black grey layer, and after the
// dismissal the frame is the board again.
TEST_F(GameDrawingAgainstServer, AToolkitDialogWithAWidgetViewDimsTheBoardUnderTheWidgetGrey) {
    ASSERT_TRUE(view());
    if (!view()->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    Q7UISceneLayer* ui = LumoraUILayer::current();
    ASSERT_TRUE(ui);
    Q7UISceneLayer::installHooks();
    // The view manager takes the layer's root once a frame has laid it out.
    ASSERT_TRUE(runUntil([&] { return ui->existingGlRootView() && GLViewManager::instance().rootView().get() == ui->existingGlRootView(); }, 10));
    ASSERT_TRUE(runUntil([] {
        const auto key = static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("Q7UI_Default.efxbin"));
        const CREffect* effect = CREffectManager::instance().lookup(key);
        return effect && effect->loaded();
    }, 30));
    settleCamera();
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    const PngPicture board = nextFrame();

    Ref<MessageDialogView> dialog = MessageDialogView::quitDialog();
    ASSERT_TRUE(dialog);
    Ref<GLView> widget = GLView::create();
    dialog->setGlView(widget);
    dialog->show();
    // Only the widget side is measured here: the dialog's own toolkit view is drawn over
    // the frame as well.
    dialog->setHidden(true);
    EXPECT_TRUE(GLViewManager::instance().isViewAttached(widget.get()));
    EXPECT_TRUE(GLViewManager::instance().isViewAttached(GLViewManagerHelper::dialogGraynessView()));
    runUntil([] { return false; }, 0.4);  // the grey fades in over a tenth of a second
    const PngPicture dimmed = nextFrame();
    dialog->dismissed(nullptr);
    runUntil([] { return false; }, 0.4);
    EXPECT_FALSE(GLViewManager::instance().isViewAttached(GLViewManagerHelper::dialogGraynessView()));
    EXPECT_EQ(GLViewManager::instance().indexOfView(widget.get()), GLViewManager::kNotFound);
    const PngPicture after = nextFrame();
    ASSERT_EQ(board.width, 480);
    ASSERT_EQ(dimmed.width, 480);
    ASSERT_EQ(after.width, 480);

    // A band 40 pixels wide around the frame, clear of the dialog in the middle.
    int dimWrong = 0, afterWrong = 0, samples = 0;
    std::string firstDim, firstAfter;
    for (int y = 2; y < 318; y += 4)
        for (int x = 2; x < 478; x += 4) {
            if (x >= 40 && x < 440 && y >= 40 && y < 280) continue;
            ++samples;
            const glm::vec2 at(x + 0.5f, y + 0.5f);
            const Color under = pixelAt(board, at), seen = pixelAt(dimmed, at), again = pixelAt(after, at);
            const bool half = std::abs(seen.r - under.r / 2.0) <= 2 && std::abs(seen.g - under.g / 2.0) <= 2 && std::abs(seen.b - under.b / 2.0) <= 2;
            if (!half && dimWrong++ == 0) firstDim = std::to_string(x) + "," + std::to_string(y) + ": " + describe(seen) + " over " + describe(under);
            const bool same = std::abs(again.r - under.r) <= 2 && std::abs(again.g - under.g) <= 2 && std::abs(again.b - under.b) <= 2;
            if (!same && afterWrong++ == 0) firstAfter = std::to_string(x) + "," + std::to_string(y) + ": " + describe(again) + ", not " + describe(under);
        }
    EXPECT_GT(samples, 1000);
    EXPECT_EQ(dimWrong, 0) << "first at " << firstDim;
    EXPECT_EQ(afterWrong, 0) << "first at " << firstAfter;
}

// A widget screen over the board on Mesa: a clipped list, a pressed nine-slice button beside
// an unpressed one, a faded picture and a label, against the composite of the same quads
// that data/widget_quads.py computes.
Drawing::Layer* clientImageLayer() { return Drawing::ImageLayerFactory(); }
Drawing::Layer* clientTextLayer() { return Drawing::TextLayerFactory(); }

Views::View* addWidget(Views::View* parent, Drawing::LayerMaker maker, int x, int y, int w, int h) {
    Core::AutoreleaseScope scope;
    Views::View* view = Core::create<Views::View>(Views::Margin{x, y, 0, 0}, Views::Size{w, h}, maker);
    parent->addSubview(view);
    return view;
}

TEST_F(GameDrawingAgainstServer, AWidgetScreenOverTheBoardMatchesTheCompositeOfItsQuads) {
    ASSERT_TRUE(view());
    Q7UISceneLayer* ui = LumoraUILayer::current();
    ASSERT_TRUE(ui);
    ASSERT_EQ(Views::scalingFactor(), 1.0f) << "the quads are placed in layout units of one pixel";
    // Another test of this process may have replaced the hooks the layer installs.
    Q7UISceneLayer::installHooks();
    // Pictures of one colour, 20 x 20: each quad shows its colour wherever it is cut.
    auto picture = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
        const std::string path = temp_ / (std::string(name) + ".png");
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 20 * 20; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        EXPECT_TRUE(writePng(path, 20, 20, rgba.data(), false));
        Core::AutoreleaseScope scope;
        return Ref<Drawing::Image>(Drawing::ImageFileLoader(path, 1));
    };
    const Ref<Drawing::Image> red = picture("red", 220, 40, 40), yellow = picture("yellow", 230, 200, 30),
                              blue = picture("blue", 40, 80, 200), green = picture("green", 40, 200, 40);
    ASSERT_TRUE(red && yellow && blue && green);
    auto image = [](Views::View* view, const Ref<Drawing::Image>& picture, bool nineSlice) {
        auto* layer = static_cast<Drawing::ImageLayer*>(view->layer());
        layer->image = picture.get();
        layer->contentMode = nineSlice ? Drawing::ImageLayer::NineSlice : Drawing::ImageLayer::Stretch;
        return layer;
    };
    Views::View* root = ui->glRootView()->handle();
    Ref<Views::View> screen;
    {
        Core::AutoreleaseScope scope;
        screen = Views::View::create();
    }
    screen->size = {480, 320};
    root->addSubview(screen.get());
    Views::View* panel = addWidget(screen.get(), Drawing::LayerFactory, 40, 40, 200, 100);
    panel->layer()->clipsToBounds = true;
    image(addWidget(panel, &clientImageLayer, 10, 10, 100, 30), red, false);
    image(addWidget(panel, &clientImageLayer, 150, 60, 100, 60), yellow, false);
    image(addWidget(screen.get(), &clientImageLayer, 300, 40, 120, 60), blue, true)->level = -0.5f;
    image(addWidget(screen.get(), &clientImageLayer, 300, 120, 120, 40), blue, true);
    image(addWidget(screen.get(), &clientImageLayer, 40, 200, 100, 50), green, false)->alpha = 0.5f;
    auto* label = static_cast<CoreRenderTextLayer*>(addWidget(screen.get(), &clientTextLayer, 300, 200, 120, 100)->layer());
    {
        Core::AutoreleaseScope scope;
        label->font = Drawing::FontLoader("Helvetica", 60);
    }
    label->text = "T";
    label->textColor = {1, 1, 1, 1};
    label->alignment = 0;
    ASSERT_TRUE(runUntil([&] { return label->uploaded(); }, 10));
    // The widget drawing's effect comes from the server like the board's.
    ASSERT_TRUE(runUntil([] {
        const auto key = static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("Q7UI_Default.efxbin"));
        const CREffect* effect = CREffectManager::instance().lookup(key);
        return effect && effect->loaded();
    }, 30));

    // The board drawn alone before and after: where it moved in between (its figures walk in
    // real time here), a pixel says nothing of the widgets over it.
    screen->layer()->visible = false;
    const PngPicture board = nextFrame();
    screen->layer()->visible = true;
    const PngPicture drawn = nextFrame();
    screen->layer()->visible = false;
    const PngPicture boardAfter = nextFrame();
    root->removeSubview(screen.get());
    ASSERT_EQ(board.width, 480);
    ASSERT_EQ(drawn.width, 480);
    ASSERT_EQ(boardAfter.width, 480);

    // From data/widget_quads.py: x0, y0, x1, y1 (excluded), r, g, b, a over the board.
    const int regions[][8] = {
        {50, 50, 150, 80, 220, 40, 40, 255},     // first item
        {190, 100, 240, 140, 230, 200, 30, 255},  // second item
        {240, 100, 290, 140, 0, 0, 0, 0},         // second item cut right
        {190, 140, 240, 160, 0, 0, 0, 0},         // second item cut below
        {300, 40, 420, 100, 20, 40, 100, 255},    // pressed button
        {300, 120, 420, 160, 40, 80, 200, 255},   // button
        {40, 200, 140, 250, 40, 200, 40, 128},    // faded
    };
    for (const auto& r : regions) {
        int wrong = 0;
        std::string first;
        // Edges blend with the texels around a picture: two pixels in from them.
        for (int y = r[1] + 2; y < r[3] - 2; ++y)
            for (int x = r[0] + 2; x < r[2] - 2; ++x) {
                const Color under = pixelAt(board, {x + 0.5f, y + 0.5f}), seen = pixelAt(drawn, {x + 0.5f, y + 0.5f});
                const Color after = pixelAt(boardAfter, {x + 0.5f, y + 0.5f});
                if (under.r != after.r || under.g != after.g || under.b != after.b) continue;
                const float a = r[7] / 255.0f;
                const int expected[3] = {static_cast<int>(std::lround(r[4] * a + under.r * (1 - a))),
                                         static_cast<int>(std::lround(r[5] * a + under.g * (1 - a))),
                                         static_cast<int>(std::lround(r[6] * a + under.b * (1 - a)))};
                if (std::abs(seen.r - expected[0]) > 2 || std::abs(seen.g - expected[1]) > 2 || std::abs(seen.b - expected[2]) > 2) {
                    if (wrong++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y) + ": " + describe(seen) + ", not " +
                                std::to_string(expected[0]) + "," + std::to_string(expected[1]) + "," + std::to_string(expected[2]);
                }
            }
        EXPECT_EQ(wrong, 0) << "region " << r[0] << "," << r[1] << " first at " << first;
    }

    // The label reads upright: the bar of its "T" (the widest white row) lies above its stem.
    int widest = 0, widestRow = -1, firstRow = -1, lastRow = -1;
    for (int y = 200; y < 300; ++y) {
        int white = 0;
        for (int x = 300; x < 420; ++x) {
            const Color c = pixelAt(drawn, {x + 0.5f, y + 0.5f});
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
        if (white == 0) continue;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        if (white > widest) widest = white, widestRow = y;
    }
    ASSERT_GE(firstRow, 0) << "no label drawn";
    EXPECT_GT(lastRow - firstRow, 20);
    EXPECT_LT(widestRow - firstRow, (lastRow - firstRow) / 4) << "the bar is not at the top: " << firstRow << " " << widestRow << " " << lastRow;
}

// The first log-in is refused: the connection-error page shows, and its try-again button
// logs in; the game screen follows the title screen's fade.
class RefusedLogInAgainstServer : public GameAgainstServer {
protected:
    void beforeLaunch() override {
        server_->refuseNextLogins(1);
        // The client's own bundle: the page's interface file and the game's texts.
        Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    }
    bool launched() override { return currentPageIs("ConnectionErrorViewController"); }
    static bool currentPageIs(const char* name) {
        MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
        return root && root->currentViewController() && std::string_view(root->currentViewController()->className()) == name;
    }
};

TEST_F(RefusedLogInAgainstServer, TheErrorPageShowsAndItsTryAgainButtonLogsInOnce) {
    auto* services = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(services && services->window());
    UIWindow* window = services->window();
    auto page = cast<ConnectionErrorViewController>(CallCenter::currentInstanceOfViewController("ConnectionErrorViewController"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->errorCode(), "Login Failed");
    const String dump = dumpViewTree(window);
    for (UILabel* label : {static_cast<UILabel*>(page->errorHeaderLabel().get()), page->errorMessageLabel().get()}) {
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_NE(dump.str().find(label->text().str()), std::string::npos) << dump.str();
    }
    EXPECT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), "cc,connectionError:Login Failed") == 1; }, 30));

    // The try-again button of the page's interface file, tapped where it shows.
    Q7Button* button = nullptr;
    std::function<void(UIView*)> find = [&](UIView* view) {
        if (auto* b = dynamic_cast<Q7Button*>(view)) button = b;
        for (const Ref<UIView>& sub : view->subviews()) find(sub.get());
    };
    find(page->view());
    ASSERT_TRUE(button);
    const Rect frame = button->convertRectToView(button->bounds(), window);
    EventInjector(*window).tap(Point{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
    ASSERT_TRUE(runUntil([] { return currentPageIs("GameViewController"); }, 30));
    auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance());
    ASSERT_TRUE(runUntil([&] { return root->hasLoaded() && !root->titleImage(); }, 10));
    EXPECT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",pace,login:callTime=") == 1; }, 30));
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ":cacheUsed=0:"), 1u);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), "cc,connectionError:Login Failed"), 1u);
    EXPECT_EQ(countContaining(server_->calledMethods(), "login"), 2u);
}

// Which of the cells drawn along a touch's ray the scene hits, by the cells' own ray tests.
std::vector<int32_t> cellsDrawnAlongTheTouch(const Point& gamePoint) {
    const double scale = ScreenMetrics::scale();
    const Line ray = DriveEngine::currentScene()->camera()->getRay(Point{gamePoint.x * scale, gamePoint.y * scale});
    std::vector<int32_t> drawn;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells()) {
        std::vector<Primitive*> hits;
        if (Ref<DriveStar> star = cell->associatedView()) star->intersectsWithRay(ray, &hits);
        if (!hits.empty()) drawn.push_back(cell->cellId());
    }
    return drawn;
}

TEST_F(GameInWindowAgainstServer, ATouchAtACellsProjectedCentreSelectsItAndWhereTwoOverlapTheOneInFront) {
    auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(app && app->glView());
    if (!app->glView()->isWindowed()) GTEST_SKIP() << "no GL window: SDL cannot open one here, or an earlier test of this process made the game view";
    settleCamera();
    Ref<BoardBase> board = BoardBase::ownBoard();
    const auto cellWithId = [&](int32_t id) {
        for (const Ref<CellBase>& cell : board->cells())
            if (cell->cellId() == id) return cell;
        return Ref<CellBase>();
    };
    const auto centre = [](const CellBase& cell) {
        const Vertex p = cell.point();
        return windowPixel({p.x + cell.item()->width() / 240.0f, 0, p.z + cell.item()->height() / 240.0f});
    };
    // A habitat, a garden plot and a road (a ground model, drawn in no billboard).
    for (int32_t id : {1, 4, 9}) {
        Ref<CellBase> cell = cellWithId(id);
        ASSERT_TRUE(cell) << id;
        EXPECT_EQ(BoardManagerBase::selectAtScreenPoint(gamePoint(centre(*cell))), cell) << id;
    }

    // A decoration just in front of the garden plot: where their drawings overlap, the one
    // drawn later (in front) is picked.
    Ref<CellBase> back = cellWithId(4);
    Ref<CellBase> front = CellBase::cellWithX(5 * 120, 5 * 120, 5001, static_cast<int32_t>(Clock::current()->now()), 0);
    board->addCell(front);
    ASSERT_TRUE(front->associatedView());
    runUntil([] { return false; }, 1);  // its picture arrives
    const glm::vec2 frontCentre = centre(*front);
    std::optional<Point> overlap;
    for (float up = 0; up < 150 && !overlap; up += 2) {
        const Point at = gamePoint({frontCentre.x, frontCentre.y - up});
        const std::vector<int32_t> drawn = cellsDrawnAlongTheTouch(at);
        if (std::find(drawn.begin(), drawn.end(), back->cellId()) != drawn.end() &&
            std::find(drawn.begin(), drawn.end(), front->cellId()) != drawn.end())
            overlap = at;
    }
    ASSERT_TRUE(overlap) << "the two drawings overlap somewhere above the front cell";
    EXPECT_EQ(BoardManagerBase::instance().selectCellAtScreenPoint(*overlap), front);
    BoardManagerBase::instance().removeCellFromBoard(front);
}

// ---- notices from the game data ----

namespace {

class NoticesAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        gameDataAdditions_ = {"additions/notices.json"};
        // The root screen's queue stays still: this test alone decides when a notice shows.
        ConfigManager::instance().setC_AUTOMATION_TESTING_ENABLED(true);
        worldEdits_.emplace_back("\"contentCdnVersion\": \"1020\"",
                                 "\"loginInfo\": {\"type\": \"LoginInfo\", \"baseBonusCash\": 100, \"bonusCash\": 300, "
                                 "\"dailyBonusCount\": 3},\n  \"contentCdnVersion\": \"1020\"");
        GameAgainstServer::SetUp();
    }
    void TearDown() override {
        GameAgainstServer::TearDown();
        ConfigManager::instance().setC_AUTOMATION_TESTING_ENABLED(false);
    }
    template <class T>
    static Ref<T> firstOf(const Ref<Array>& list) {
        if (list)
            for (const Value& v : *list)
                if (Ref<T> found = v.as<T>()) return found;
        return {};
    }
};

TEST_F(NoticesAgainstServer, TheDailyBonusShowsOnceAndTheAnnouncementOpensWhenItsPictureIsCached) {
    GameContextBase& context = GameContextBase::instance();
    // The log-in answer's bonus went into a deck of its own and is spent.
    bool bonusShown = false;
    for (const Ref<XibDialogDeck>& deck : DialogDeckTracker::instance().decks())
        for (const Ref<Object>& dialog : deck->dialogs()) bonusShown |= dialog->isKindOfClass(DailyBonusView::staticClassInfo());
    EXPECT_TRUE(bonusShown);
    EXPECT_EQ(valueForKey(*context.loginInfo(), "bonusCash").longLongValue(), 0);

    // The notices of the game data arrive as their records.
    Ref<Array> mandatory = context.mandatoryNotices();
    ASSERT_TRUE(mandatory);
    Ref<MandatoryNotice> message = firstOf<MandatoryNotice>(mandatory);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text().str(), "The spring festival starts today.");
    EXPECT_TRUE(firstOf<DynamicItemNotice>(mandatory));
    EXPECT_TRUE(firstOf<ActiveNotice>(context.activeNotices()));
    Ref<AnnouncementNotice> announcement = firstOf<AnnouncementNotice>(mandatory);
    ASSERT_TRUE(announcement);

    EXPECT_FALSE(announcement->readyToShow()) << "the picture is not on the device yet";
    ASSERT_TRUE(runUntil([&] { return announcement->readyToShow(); }, 30));

    // Made and shown as the root screen's notice queue does, from the client's own layout.
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/Notices/resources");
    const ClassInfo* cls = ClassRegistry::classNamed("AnnouncementDialogView");
    ASSERT_TRUE(cls);
    Ref<Object> made = cls->createInstance();
    Ref<AnnouncementDialogView> dialog =
        performSelector(made.get(), "initWithAnnouncementNotice:", {Value(announcement)}).as<AnnouncementDialogView>();
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    ASSERT_TRUE(dialog && dialog->imageView());
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    deck->addDialog(dialog);
    DialogDeckTracker::instance().show(deck);
    ASSERT_TRUE(runUntil([&] { return dialog->imageView()->image() != nullptr; }, 30));
    runUntil([] { return false; }, 0.5);  // the pop-in settles

    // The picture fills (0, 0, 31, 21); the text rectangle shows letters in the notice's colour.
    Ref<UIImage> shot = snapshotView(dialog->dynamicPositionView().get(), 1);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->size(), (Size{31, 21}));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png");
    ASSERT_TRUE(picture);
    const Rect text = makeRect(4, 5, 23, 11);
    long inTextColour = 0, offPicture = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 31; ++x) {
            const Rgba8 seen = shot->pixel(x, y);
            const bool inText = x >= text.origin.x && x < text.origin.x + text.size.width && y >= text.origin.y &&
                                y < text.origin.y + text.size.height;
            if (inText) {
                inTextColour += std::abs(seen.r - 254) <= 2 && std::abs(seen.g - 254) <= 2 && std::abs(seen.b - 254) <= 2;
                continue;
            }
            const Rgba8 expected = picture->pixel(x, y);
            offPicture += std::abs(seen.r - expected.r) > 2 || std::abs(seen.g - expected.g) > 2 || std::abs(seen.b - expected.b) > 2;
        }
    EXPECT_EQ(offPicture, 0);
    EXPECT_GE(inTextColour, 6) << "the letters of \"SALE\"";
    dialog->closeButtonTapped(nullptr);
    EXPECT_FALSE(announcement->showingNotice());
}

}  // namespace

namespace {
// The first button of the view's subtree.
UIButton* clientRunFirstButton(UIView* view) {
    if (auto* button = dynamic_cast<UIButton*>(view)) return button;
    for (const Ref<UIView>& child : view->subviews())
        if (UIButton* found = clientRunFirstButton(child.get())) return found;
    return nullptr;
}
}  // namespace

TEST_F(GameAgainstServer, TheQuestMenusRowOpensANewQuestOnceAndSkippingItsTaskCompletesIt) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<QuestBase> meadow = QuestBase::loadById(9601);
    ASSERT_TRUE(meadow && QuestManagerBase::instance().isCurrentQuest(*meadow) && meadow->isNew());
    Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController");
    performSelector(root.get(), "jumpToPageNamed:withAnimation:", {Value(String("QuestMenuViewController")), Value(1)});
    auto current = [&] { return String(performSelector(root.get(), "currentViewController").as<Object>()->className()); };
    ASSERT_EQ(current(), "QuestMenuViewController");
    auto* menu = dynamic_cast<QuestMenuViewController*>(performSelector(root.get(), "currentViewController").as<Object>().get());
    ASSERT_TRUE(menu && menu->questTableView());
    // The menu may reload while it comes in, handing its cells to other quests: find the row after.
    ASSERT_TRUE(runUntil([&] { return menu->view()->isUserInteractionEnabled(); }, 5));
    menu->questTableView()->layoutSubviews();
    QuestMenuRowView* row = nullptr;
    for (const Ref<UITableViewCell>& cell : menu->questTableView()->visibleCells())
        if (auto* held = dynamic_cast<XibViewTableCell*>(cell.get()))
            if (auto* view = dynamic_cast<QuestMenuRowView*>(held->xibView()); view && view->getQuest()->questId() == 9601) row = view;
    ASSERT_TRUE(row) << "the world's new quest has its row";
    UIButton* tap = clientRunFirstButton(row->loadedView());
    ASSERT_TRUE(tap);
    tap->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return current() == "QuestPartViewController"; }, 5));
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",sq,9601") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());

    // The page's only task: skipped for its 5 gems, then the quest completes.
    auto* page = dynamic_cast<QuestPartViewController*>(performSelector(root.get(), "currentViewController").as<Object>().get());
    ASSERT_TRUE(page && page->questPartTableView());
    page->questPartTableView()->layoutSubviews();
    QuestPartRowView* taskRow = nullptr;
    for (const Ref<UITableViewCell>& cell : page->questPartTableView()->visibleCells())
        if (auto* held = dynamic_cast<XibViewTableCell*>(cell.get()))
            if (auto* view = dynamic_cast<QuestPartRowView*>(held->xibView())) taskRow = view;
    ASSERT_TRUE(taskRow && taskRow->inProgressSkipButton());
    EXPECT_EQ(taskRow->inProgressSkipCostLabel()->text(), "5");
    taskRow->inProgressSkipButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",qc,9601") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    const auto records = server_->receivedChangeEvents();
    const auto skipped = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",sqt,9601,1,5") != std::string::npos; });
    const auto completed = std::find_if(records.begin(), records.end(), [](const std::string& r) { return r.find(",qc,9601") != std::string::npos; });
    ASSERT_NE(skipped, records.end()) << ::testing::PrintToString(records);
    EXPECT_LT(skipped - records.begin(), completed - records.begin());
    EXPECT_EQ(countContaining(records, ",sq,9601"), 1u);
}

// A screen larger than the 480 x 320 pages, so the board shows around an opened page.
class GameDrawingOnALargeScreen : public GameDrawingAgainstServer {
protected:
    ScopedEnv largeScreen_{"LUMORA_SCREEN", "960x640"};
};

TEST_F(GameDrawingOnALargeScreen, APageOpenedOverTheGameWithGraynessDimsTheBoardAroundIt) {
    ASSERT_TRUE(view());
    if (!view()->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    auto* services = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
    ASSERT_TRUE(services && services->window());
    auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance());
    ASSERT_TRUE(root);
    ASSERT_TRUE(runUntil([&] { return root->hasLoaded() && !root->titleImage(); }, 30));
    settleCamera();
    const PngPicture board = nextFrame(), boardAgain = nextFrame();
    ASSERT_EQ(board.width, 960);

    CallCenter::registerViewControllerClass(ClientRunPage::staticClassInfo());
    struct Unregister {
        ~Unregister() { CallCenter::instance().viewControllers()->removeObjectForKey(Value("ClientRunPage")); }
    } unregister;
    GameControllerServices::instance().jumpToPageNamed("ClientRunPage", 3, true);
    auto page = cast<ClientRunPage>(CallCenter::currentInstanceOfViewController("ClientRunPage"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runUntil([&] { return page->into == 1; }, 5));
    runUntil([] { return false; }, 0.5);  // the grey fades in over 0.2 s
    // The page in the middle of the screen.
    const Rect shown = page->view()->convertRectToView(page->view()->bounds(), services->window());
    EXPECT_EQ(shown, (Rect{240, 160, 480, 320}));
    const PngPicture dimmed = nextFrame();
    ASSERT_EQ(dimmed.width, 960);

    // Pixels outside the page in regions of one colour, in two frames before, as wide as the
    // blur of the grey reaches.
    const auto near = [](const Color& a, const Color& b, double tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    int samples = 0, wrong = 0;
    std::string first;
    for (int y = 3; y < 637; y += 5)
        for (int x = 3; x < 957; x += 5) {
            if (x >= shown.origin.x - 4 && x < shown.origin.x + shown.size.width + 4 && y >= shown.origin.y - 4 &&
                y < shown.origin.y + shown.size.height + 4)
                continue;
            const Color under = pixelAt(board, {x + 0.5f, y + 0.5f});
            bool uniform = true;
            for (int dy = -24; dy <= 24 && uniform; dy += 4)
                for (int dx = -24; dx <= 24 && uniform; dx += 4) {
                    const glm::vec2 at(x + dx + 0.5f, y + dy + 0.5f);
                    uniform = near(pixelAt(board, at), under, 0) && near(pixelAt(boardAgain, at), under, 0);
                }
            if (!uniform) continue;
            ++samples;
            const Color seen = pixelAt(dimmed, {x + 0.5f, y + 0.5f});
            const Color expected(under.r * 0.6, under.g * 0.6, under.b * 0.6, 255);
            if (!near(seen, expected, 3) && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " + describe(seen) + " over " + describe(under);
        }
    EXPECT_GT(samples, 1000);
    EXPECT_EQ(wrong, 0) << "first at " << first << " (" << samples << " samples)";
}

// ---- promotions from the game data ----

namespace {

class PromotionsAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        // Into the sample world's ads, for this test only: the queued dialog would come over
        // every other test's screens.
        worldEdits_.emplace_back(
            "\"ads\": {",
            "\"ads\": {\"dialog\": {\"ads\": [{\"type\": \"PromotionAdDialog\", \"appleAppId\": 4242, "
            "\"appHandler\": \"otherapp://open\", \"installUrl\": \"https://store.invalid/app4242\", "
            "\"backgroundImageUrl\": \"{{server}}/content/button_bg_blue.png\", \"width\": 31, \"height\": 21, "
            "\"buttonX\": 0, \"buttonY\": 0, \"buttonW\": 31, \"buttonH\": 21, \"text\": \"PLAY\"}]},");
        GameAgainstServer::SetUp();
    }
};

TEST_F(PromotionsAgainstServer, TheRootScreensAdStepShowsTheQueuedAdAndTheServerHearsItsImpressionAndClick) {
    // The root screen's timer takes the same step once a second: it waits here until the
    // dialog's interface files are in the bundle, so this test alone decides when.
    ConfigManager::instance().setC_AUTOMATION_TESTING_ENABLED(true);
    struct Restore {
        ~Restore() { ConfigManager::instance().setC_AUTOMATION_TESTING_ENABLED(false); }
    } restore;
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    PromotionManager& manager = PromotionManager::instance();
    ASSERT_TRUE(manager.hasAdDialogs()) << "the game data's dialog ads arrive as their records";
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/Promotions/resources");
    // The first pass asks for the picture; a later pass shows the ad.
    ASSERT_TRUE(runUntil([&] { return MasterViewControllerServices::instance().showAdDialogs(); }, 30));
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    auto* dialog = dynamic_cast<PromotionAdDialogView*>(manager.currentlyShowingDialog());
    ASSERT_TRUE(dialog && dialog->mainButton());
    EXPECT_FALSE(manager.hasAdDialogs());
    EXPECT_FALSE(MasterViewControllerServices::instance().showAdDialogs()) << "one at a time";
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",trackerce,xi,3|4242") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());

    runUntil([] { return false; }, 0.5);  // the pop-in settles
    dialog->mainButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",trackerce,PromotionAdInstallClicked,4242") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    // The app is not on this device: its install address is handed to the platform, which keeps it.
    const std::vector<String>& opened = Application::sharedApplication().openedURLs();
    EXPECT_NE(std::find(opened.begin(), opened.end(), String("https://store.invalid/app4242")), opened.end());
    EXPECT_FALSE(manager.currentlyShowingDialog()) << "closing frees the queue";
}

// The game screen carries the news icon and the cross-promotion button of the game data.
class GameScreenPromotionsAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        const std::string dialog =
            "{\"type\": \"PromotionAdDialog\", \"appleAppId\": 5151, \"appHandler\": \"otherapp://open\", "
            "\"installUrl\": \"https://store.invalid/app5151\", \"backgroundImageUrl\": \"{{server}}/content/button_bg_blue.png\", "
            "\"width\": 31, \"height\": 21, \"closeW\": 10, \"closeH\": 10}";
        // Into the sample world's ads, for this test only: the icon and the button would sit
        // over every other test's game screen.
        worldEdits_.emplace_back(
            "\"ads\": {",
            "\"ads\": {\"newsIcon\": {\"ads\": [{\"type\": \"PromotionAdNewsIcon\", \"imageUrl\": \"{{server}}/content/button_bg_blue.png\", "
            "\"dialogAd\": " + dialog + "}]},\n"
            "  \"menu\": {\"ads\": [{\"type\": \"PromotionAdMenuItem\", \"appleAppId\": 6161, \"title\": \"Other Valley\", "
            "\"installButtonText\": \"GET\", \"playButtonText\": \"PLAY\", \"notificationBubble\": 2}]},");
        GameAgainstServer::SetUp();
    }
    // The game's own bundle, so the screen's views find their interface files.
    void beforeLaunch() override { Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources"); }
    void TearDown() override {
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        GameAgainstServer::TearDown();
    }
    static GameViewController* gameScreen() {
        MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
        return root ? dynamic_cast<GameViewController*>(root->currentViewController()) : nullptr;
    }
    static Point middleOf(UIView& view) {
        const Rect frame = view.convertRectToView(view.bounds(), view.window());
        return Point{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
    }
};

TEST_F(GameScreenPromotionsAgainstServer, TheNewsIconShowsOnceItsPictureIsHereAndTheMenuButtonOpensItsMenu) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    ASSERT_TRUE(runUntil([] { return gameScreen() != nullptr; }, 30));
    GameViewController* screen = gameScreen();
    ASSERT_TRUE(screen->promotionNewsIconView() && screen->promotionNewsIconView()->promotionButton());
    ASSERT_TRUE(screen->promotionButtonView() && screen->promotionButtonView()->promotionButton());
    // Hidden until the picture and the dialog's pictures have arrived, then shown by the
    // icon's own call.
    ASSERT_TRUE(runUntil([&] { return !screen->promotionNewsIconView()->isHidden(); }, 30));
    EXPECT_FALSE(screen->promotionButtonView()->isHidden()) << "the menu has an app";
    EXPECT_EQ(screen->promotionButtonView()->notificationCount(), 0) << "its app is not on this device";

    // The icon's tap and its dialog are a scripted player's journey (HudJourneyTest).
    UIWindow* window = screen->view()->window();
    ASSERT_TRUE(window);
    EventInjector(*window).tap(middleOf(*screen->promotionButtonView()->promotionButton()));
    PromotionMenuView* menu = screen->promotionButtonView()->promotionMenuView().get();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(screen->promotionButtonView()->promotionMenuShown());
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 1);
    // The slide-in ends on a timer; a slow machine may fire it late.
    ASSERT_TRUE(runUntil([&] { return !screen->promotionButtonView()->animationInProgress(); }, 10));
    // A new board closes it at once.
    GameControllerServices::instance().immediatelyHidePromotionMenu();
    EXPECT_FALSE(screen->promotionButtonView()->promotionMenuShown());
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(GameAgainstServer, TheOffersPageIsReachedByNameShowsTheServersOffersAndLeadsBackToTheGame) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ASSERT_TRUE(root);
    const auto currentPage = [root] { return root->currentViewController() ? std::string(root->currentViewController()->className()) : std::string(); };
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    NotificationCenter::defaultCenter().post("jumpToPage", Value(String("OfferViewController")));
    ASSERT_TRUE(runUntil([&] { return currentPage() == "OfferViewController"; }, 10)) << currentPage();
    auto* page = dynamic_cast<OfferViewController*>(root->currentViewController());
    ASSERT_TRUE(page && page->webView());
    page->refresh();
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    ASSERT_FALSE(page->webView()->loads().empty());
    EXPECT_EQ(page->webView()->loads().back().html.str(), "<html><body><p>Earn gems: try the valley's sister games.</p></body></html>");
    EXPECT_EQ(page->headerLabel()->text().str(), "Earn Free Gems!!");
    page->goBack();
    EXPECT_TRUE(runUntil([&] { return currentPage() == "GameViewController"; }, 10)) << currentPage();
}

// The sample world's billboard made due at once and stood, drawn over the board, at the
// home point the camera settles on; it is seen and tapped above the ready sign of the garden
// plot whose corner the home point is.
class PromotionBillboardDrawing : public GameDrawingAgainstServer {
protected:
    void SetUp() override {
        worldEdits_.emplace_back("\"crossPromoteInterval\": 2000000000", "\"crossPromoteInterval\": 0");
        worldEdits_.emplace_back("\"offsetX\": 5, \"offsetY\": 0, \"offsetZ\": 30, \"billboardOffsetX\": 5, \"billboardOffsetY\": 1, \"billboardOffsetZ\": 30.5",
                                 "\"offsetX\": 4, \"offsetY\": 0.5, \"offsetZ\": 4, \"billboardOffsetX\": 4, \"billboardOffsetY\": 0.5, \"billboardOffsetZ\": 4");
        worldEdits_.emplace_back("\"zWrite\": true, \"zTest\": true", "\"zWrite\": false, \"zTest\": false");
        GameDrawingAgainstServer::SetUp();
    }
};

TEST_F(PromotionBillboardDrawing, TheDueBillboardShowsItsPictureWhereTheCameraPutsItAndATapShowsItsAd) {
    ASSERT_TRUE(view());
    if (!view()->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    PromotionAdBillboardModel& billboard = PromotionAdBillboardModel::instance();
    // The board's refreshes ask again until the textures and the dialog's picture are here.
    ASSERT_TRUE(runUntil([&] {
        GameControllerServices::instance().refreshPromotionBillboard();
        return billboard.shouldShow() && TextureManager::isTextureLoaded(billboard.ad()->billboardAdTexture());
    }, 30));
    auto* star = dynamic_cast<PromotionAdBillboardDriveStar*>(billboard.existingAssociatedView());
    ASSERT_TRUE(star && star->adBillboard());
    EXPECT_FALSE(star->adBillboard()->hidden());
    settleCamera();

    const PngPicture frame = nextFrame();
    ASSERT_EQ(frame.width, 480);
    const glm::vec2 middle = BoardCamera(kSampleHome, frame.width, frame.height).pixel(glm::vec3(4, 1.5f, 4));
    const Color seen = pixelAt(frame, middle);
    EXPECT_TRUE(near(seen, keyColourOf("yellow.q7i"))) << middle.x << "," << middle.y << ": " << describe(seen);

    const double scale = ScreenMetrics::scale();
    ASSERT_TRUE(GameControllerServices::instance().showAdvertisementIfTapped(Point{middle.x / scale, middle.y / scale}));
    EXPECT_FALSE(billboard.ad()) << "used up; the next waits for the interval";
    EXPECT_TRUE(star->adBillboard()->hidden());
}

// A promotion due at once, with the sample world's ready avatar ad: this game still lets
// no promoter onto the board.
class PromoterStaysOff : public GameAgainstServer {
protected:
    void SetUp() override {
        worldEdits_.emplace_back("\"crossPromoteInterval\": 2000000000", "\"crossPromoteInterval\": 0");
        GameAgainstServer::SetUp();
    }
};

TEST_F(PromoterStaysOff, NoPromoterComesWhateverTheAvatarListHolds) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const auto firstAvatarAd = [] {
        Ref<Dictionary> ads = GameContextBase::instance().ads();
        Ref<Dictionary> section = ads ? ads->dictionaryForKey("avatar") : Ref<Dictionary>();
        Ref<Array> list = section ? section->arrayForKey("ads") : Ref<Array>();
        return list && !list->isEmpty() ? list->objectAtIndex(0).as<PromotionAdAvatar>() : Ref<PromotionAdAvatar>();
    };
    ASSERT_TRUE(firstAvatarAd());
    ASSERT_TRUE(runUntil([&] { return firstAvatarAd()->isReady(); }, 30)) << "its dialog's picture arrives";
    GameControllerBase& controller = GameControllerBase::instance();
    ASSERT_TRUE(controller.isInGameLoopTimedSelector("addAvatarToWorld"));
    runUntil([] { return false; }, 3);  // the spawning step runs every second
    EXPECT_TRUE(controller.needsPromotionAd());
    EXPECT_FALSE(controller.promoterAvatar());
}

}  // namespace

// ---- the main menu and the settings page ----

TEST_F(GameAgainstServer, TheSettingsPageShowsTheSamplePlayersSwitchesAndAMusicTapReachesTheServerOnce) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/ShellScreens/resources");
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ASSERT_TRUE(root);
    const auto currentPage = [root] { return root->currentViewController() ? std::string(root->currentViewController()->className()) : std::string(); };
    NotificationCenter::defaultCenter().post("jumpToPage", Value(String("MainMenuController")));
    ASSERT_TRUE(runUntil([&] { return currentPage() == "MainMenuController"; }, 10)) << currentPage();
    performSelector(root->currentViewController(), "showSettingsView");
    ASSERT_TRUE(runUntil([&] { return currentPage() == "SettingsViewController"; }, 10)) << currentPage();

    auto* settings = dynamic_cast<SettingsViewController*>(root->currentViewController());
    ASSERT_TRUE(settings && settings->isViewLoaded());
    // The sample player's switches, written out by hand from the sample world.
    const std::vector<std::string> golden = {
        "musicSwitch on",        "effectsSwitch on",      "notifyCropSwitch on",  "notifyWaterSwitch off",
        "notifyCommentsSwitch on", "notifyEnergySwitch off", "notifyTradingSwitch on", "notifyExloringSwitch off",
        "acceptInviteSwitch on", "fbConnectSwitch hidden"};
    std::vector<std::string> dump;
    for (const SettingRow& row : SettingsViewController::rows()) {
        auto* control = valueForKey(*settings, row.control).ptr<UIControl>();
        ASSERT_TRUE(control) << row.control;
        auto* platformSwitch = dynamic_cast<UISwitch*>(control);
        dump.push_back(std::string(row.control) + (control->isHidden() ? " hidden" : platformSwitch && platformSwitch->isOn() ? " on" : " off"));
    }
    EXPECT_EQ(dump, golden);
    EXPECT_FALSE(settings->fbLoginButton()) << "Facebook is off in the sample world";

    auto* music = dynamic_cast<UISwitch*>(settings->musicSwitch().get());
    music->setOn(false);
    music->sendActionsForControlEvents(UIControl::ValueChanged);
    EXPECT_FALSE(GameContextBase::instance().userInfo()->isMusicSoundEnabled());
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",user,isMusicSoundEnabled,0") == 1; }, 30));
    runUntil([] { return false; }, 2);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",user,isMusicSoundEnabled,0"), 1u);
}

TEST_F(GameAgainstServer, TheHelpPageFromTheSettingsShowsThePlayersHelpPageAndTheTransferNotesHideItUntilClosed) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ASSERT_TRUE(root);
    const auto currentPage = [root] { return root->currentViewController() ? std::string(root->currentViewController()->className()) : std::string(); };
    NotificationCenter::defaultCenter().post("jumpToPage", Value(String("SettingsViewController")));
    ASSERT_TRUE(runUntil([&] { return currentPage() == "SettingsViewController"; }, 10)) << currentPage();
    performSelector(root->currentViewController(), "showHelpFAQ");
    ASSERT_TRUE(runUntil([&] { return currentPage() == "HelpViewController"; }, 10)) << currentPage();
    auto* help = dynamic_cast<HelpViewController*>(root->currentViewController());
    ASSERT_TRUE(help && help->webView() && help->versionLabel());
    EXPECT_EQ(help->webView()->url(), "http://help.lumora.test/faq") << "the sample player's helpUrl";
    ASSERT_TRUE(help->helpAddressLabel());
    EXPECT_EQ(help->helpAddressLabel()->text(), "The help pages open in a web browser at\nhttp://help.lumora.test/faq");
    EXPECT_TRUE(help->versionLabel()->text().hasPrefix("Arven "));

    help->showTransferInfo();
    EXPECT_TRUE(help->webView()->isHidden());
    auto* notes = dynamic_cast<MessageDialogView*>(clientRunShownDialog());
    ASSERT_TRUE(notes && notes->descriptionLabel());
    EXPECT_EQ(notes->descriptionLabel()->text(), HelpViewController::transferInfoText());
    notes->dismissed(nullptr);
    EXPECT_FALSE(help->webView()->isHidden());
}

TEST_F(GameAgainstServer, TheMiniTutorialServiceShowsAFlaggedCellsTutorialOnceAndTellsTheServerOnce) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    ASSERT_FALSE(BoardBase::ownBoard()->cells().empty());
    Ref<CellBase> cell = BoardBase::ownBoard()->cells().front();
    cell->setShowMiniTutorial(true);
    Ref<Object> tutorials = ClassFactory::instance().objectWithName("MiniTutorialProtocol");
    ASSERT_TRUE(tutorials) << "the game registers its mini tutorial service";
    for (int tap = 0; tap < 2; ++tap) performSelector(tutorials.get(), "showMiniTutorialForCellFirstTap:", {Value(cell)});
    EXPECT_FALSE(cell->showMiniTutorial());
    const std::string record = ",sccip," + std::to_string(cell->x()) + "," + std::to_string(cell->z()) + "," +
                               std::to_string(cell->itemId()) + ",showMiniTutorial,0";
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), record) == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",sccip,"), 1u);
}

TEST_F(GameAgainstServer, ACompletedQuestsNoticeBringsTheCreatureDialogWhichPaysOnceOnCollect) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<QuestBase> meadow = QuestBase::loadById(9601);
    ASSERT_TRUE(meadow);
    QuestManagerBase& quests = QuestManagerBase::instance();
    ASSERT_TRUE(meadow->taskAtIndex(1));
    quests.setProgress(1, *meadow->taskAtIndex(1));
    ASSERT_TRUE(runUntil([&] { return quests.isCompletedQuest(*meadow); }, 10));
    Ref<QuestCompletionNotice> notice = make<QuestCompletionNotice>();
    notice->initWithQuest(meadow);
    Ref<CreatureQuestCompleteDialogView> dialog = cast<CreatureQuestCompleteDialogView>(GameControllerBase::instance().viewForMandatoryNotice(notice));
    ASSERT_TRUE(dialog) << "the game answers a completion with its creature dialog";
    dialog->show();
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    const int64_t before = player.cash();
    ASSERT_TRUE(dialog->completionButton());
    dialog->completionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    dialog->dismissed(nullptr);
    EXPECT_EQ(player.cash(), before + meadow->rewardCash());
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(player.cash(), before + 40);
}

TEST_F(GameAgainstServer, TheGameScreensOpenersFinishABuildingUpgradeAMillAndCollectAGemTreeOnceEach) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<Object> screen = CallCenter::getInstanceOfViewController("GameViewController");
    const auto tapTwice = [](UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    };

    // A tap on the watch tower being built offers to finish it.
    Ref<CellBase> tower = ownCellAt(1560, 0);
    ASSERT_TRUE(tower && tower->isBeingBuilt());
    ASSERT_TRUE(performSelector(screen.get(), "showBuildActionsIfNeeded:", {Value(tower)}).boolValue());
    auto* finish = dynamic_cast<FertilizeBuildingDialogView*>(ViewUtilOverlays::overlayOfClass("FertilizeBuildingDialogView"));
    ASSERT_TRUE(finish && finish->gemsLabel());
    const std::string price = finish->gemsLabel()->text().str();
    tapTwice(finish->buyWithGemsButton().get());
    EXPECT_FALSE(tower->isBeingBuilt());

    // The upgrade menu of the lumber mill opens the upgrade page: two planks of three count.
    Ref<CellBase> mill = ownCellAt(1680, 240);
    ASSERT_TRUE(mill);
    performSelector(screen.get(), "upgradeMenuSelected:", {Value(mill)});
    auto* page = dynamic_cast<BuildingUpgradeViewControllerBase*>(
        CallCenter::currentInstanceOfViewController("BuildingUpgradeViewController").get());
    ASSERT_TRUE(page && page->view() && page->partLabel());
    EXPECT_EQ(page->partLabel()->text(), "2 / 2");
    EXPECT_EQ(page->nextNameLabel()->text(), "Grand Lumber Mill");
    tapTwice(page->upgradeButton().get());
    EXPECT_EQ(mill->itemId(), 3014);

    // The ripe gem tree's dialog collects it.
    Ref<CellBase> tree = ownCellAt(1560, 240);
    ASSERT_TRUE(tree && tree->canHarvest());
    performSelector(screen.get(), "showGemTreeProgress:", {Value(tree)});
    auto* gems = dynamic_cast<GemTreeDialogView*>(ViewUtilOverlays::overlayOfClass("GemTreeDialogView"));
    ASSERT_TRUE(gems && gems->collectButton());
    EXPECT_FALSE(gems->collectButton()->isHidden());
    tapTwice(gems->collectButton().get());

    ASSERT_TRUE(runUntil([&] {
        const auto records = server_->receivedChangeEvents();
        return countContaining(records, ",fb,") > 0 && countContaining(records, ",u,") > 0 && countContaining(records, ",h,") > 0 &&
               pending().empty() && queued().empty();
    }, 30)) << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 2);  // a few more uploads: nothing goes twice
    const auto records = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(records, ",fb,"), 1u);
    EXPECT_EQ(countContaining(records, ",fb,1560,0,3010," + price + ","), 1u) << "the price shown is the price paid";
    EXPECT_EQ(countContaining(records, ",u,1680,240,3013,3014,"), 1u);
    EXPECT_EQ(countContaining(records, ",u,"), 1u);
    EXPECT_EQ(countContaining(records, ",h,"), 1u);
}

// ---- level-up and camera ----

// The sample player two experience points short of level 2: one harvest (5 points) crosses it.
class GameOneHarvestBeforeALevel : public GameAgainstServer {
protected:
    GameOneHarvestBeforeALevel() { worldEdits_ = {{"\"experience\": 0", "\"experience\": 48"}}; }
};

namespace {
// What a level unlocks is what the market lists: while the game has no market page of its
// own, one that lists every item that is not loot.
class LevelUpTestMarket : public VannicViewController {
    DECLARE_CLASS(LevelUpTestMarket, VannicViewController)
public:
    bool isItemVisible(Object* item) const {
        auto* definition = dynamic_cast<ItemBase*>(item);
        return definition && !definition->isLoot();
    }
};
}  // namespace

BEGIN_METHODS(LevelUpTestMarket)
METHOD("isItemVisible:", &LevelUpTestMarket::isItemVisible)
END_METHODS

TEST_F(GameOneHarvestBeforeALevel, AHarvestCrossingALevelShowsTheGamesLevelUpDialogWithTheSampleItems) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    ASSERT_EQ(player.level(), 1);
    const bool standIn = !CallCenter::getInstanceOfViewController("MarketViewController");
    if (standIn) CallCenter::registerViewController(make<LevelUpTestMarket>(), "MarketViewController");
    struct Unregister {
        bool standIn;
        ~Unregister() {
            if (standIn) CallCenter::instance().viewControllers()->removeObjectForKey(Value("MarketViewController"));
        }
    } unregister{standIn};
    Ref<CreatureLevelUpView> shown;
    ObserverToken watch = NotificationCenter::defaultCenter().observe(ViewUtilOverlays::kShownNotification, nullptr, [&](const Notification& n) {
        if (Ref<CreatureLevelUpView> dialog = n.object().as<CreatureLevelUpView>()) shown = dialog;
    });
    Ref<CellBase> crop;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == 600 && cell->z() == 480) crop = cell;
    ASSERT_TRUE(crop && crop->canHarvestContract());
    ActionQueueBase::instance().enqueueWrapper(ActionWrapper::wrapperWithAction(3, Vertex{600 / 120.0f, 0, 480 / 120.0f}, crop->itemId()));
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",hfc,600,480,3002") == 1; }, 30));
    // The player picks up the harvest's coins and experience.
    GameControllerServices::instance().instantlyCollectAllInteractiveRewards();
    ASSERT_TRUE(runUntil([&] { return shown != nullptr; }, 30)) << "experience " << player.experience();
    EXPECT_EQ(player.level(), 2);

    // The world's two level-2 items by name, in either order; its one level-3 item previewed.
    ASSERT_TRUE(shown->levelLabel() && shown->unlockedItem1Label() && shown->unlockedItem2Label());
    EXPECT_EQ(shown->levelLabel()->text(), "2");
    std::set<std::string> names{shown->unlockedItem1Label()->text().str(), shown->unlockedItem2Label()->text().str()};
    EXPECT_EQ(names, (std::set<std::string>{"Moss Bench", "Glow Lantern"}));
    EXPECT_FALSE(shown->unlockedItem1View()->isHidden());
    EXPECT_TRUE(shown->unlockedItem3View()->isHidden());
    EXPECT_FALSE(shown->unlockedNextItem1View()->isHidden());
    EXPECT_TRUE(shown->unlockedNextItem2View()->isHidden());
    EXPECT_FALSE(shown->advancedLevelUpView()->isHidden());
    EXPECT_FALSE(shown->okay()->isHidden()) << "Facebook is off in the sample world";
}

// How many colour means of the r x r blocks of a GL frame differ by more than the tolerance
// from the pixels of a picture r times smaller, leaving out the forge's bar, whose fill
// scrolls with every drawing. The GL frame keeps its alpha; the saved picture is opaque:
// alpha is left out.
size_t blockMeansDifferingOutsideTheForgesBar(const PngPicture& expected, const PngPicture& picture, int r, double tolerance) {
    const glm::vec2 bar = BoardCamera(kSampleHome, expected.width, expected.height).cellPicture(kForge.x, kForge.z);
    // The box is given for a 320-pixel-high frame; the view may be drawing a larger one.
    const glm::vec2 box = kBarBox * (static_cast<float>(expected.height) / 320);
    size_t differing = 0;
    for (int by = 0; by + r <= expected.height; by += r)
        for (int bx = 0; bx + r <= expected.width; bx += r) {
            if (std::abs(bx + r / 2.0f - bar.x) <= box.x + r && std::abs(by + r / 2.0f - bar.y) <= box.y + r) continue;
            for (int c = 0; c < 3; ++c) {
                double want = 0, got = 0;
                for (int y = by; y < by + r; ++y)
                    for (int x = bx; x < bx + r; ++x) {
                        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(expected.width) + static_cast<size_t>(x)) * 4 + c;
                        want += expected.rgba[at];
                        got += picture.rgba[(static_cast<size_t>(y / r) * static_cast<size_t>(picture.width) + static_cast<size_t>(x / r)) * 4 + c];
                    }
                if (std::abs(want - got) / (r * r) > tolerance) ++differing;
            }
        }
    return differing;
}

TEST_F(GameDrawingAgainstServer, TheCamerasSavedPictureIsTheBoardsGLFrame) {
    ASSERT_TRUE(view());
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ASSERT_TRUE(root);
    const auto currentPage = [root] { return root->currentViewController() ? std::string(root->currentViewController()->className()) : std::string(); };
    NotificationCenter::defaultCenter().post("jumpToPage", Value(String("MainMenuController")));
    ASSERT_TRUE(runUntil([&] { return currentPage() == "MainMenuController"; }, 10)) << currentPage();
    performSelector(root->currentViewController(), "cameraButtonPressed");
    ASSERT_TRUE(runUntil([&] { return currentPage() == "ScreenShotViewController"; }, 10)) << currentPage();
    auto* camera = dynamic_cast<ScreenShotViewController*>(root->currentViewController());
    ASSERT_TRUE(camera && camera->cameraButton());
    EXPECT_TRUE(BoardServices::instance().isInScreenShotMode()) << "the board's views ask while they redraw";
    // The camera settles and the pictures arrive.
    runUntil([] { return false; }, 3);

    Ref<SaveScreenShotDialogView> offered;
    ObserverToken watch = NotificationCenter::defaultCenter().observe(ViewUtilOverlays::kShownNotification, nullptr, [&](const Notification& n) {
        if (Ref<SaveScreenShotDialogView> dialog = n.object().as<SaveScreenShotDialogView>()) offered = dialog;
    });
    // The last frame, as GL holds it, then the tap in the same turn of the loop.
    const std::string frame = temp_ / "gl-frame.png";
    const double scale = ScreenMetrics::scale();
    if (!ImageUtil::writeGLFrameToPng(String(frame), static_cast<int>(ScreenMetrics::width() * scale), static_cast<int>(ScreenMetrics::height() * scale)))
        GTEST_SKIP() << "no GL to draw with here";
    camera->cameraButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(camera->cameraButton()->isEnabled());
    ASSERT_TRUE(runUntil([&] { return offered != nullptr; }, 10));
    EXPECT_TRUE(camera->cameraButton()->isEnabled());
    EXPECT_EQ(currentPage(), "GameViewController");
    EXPECT_FALSE(BoardServices::instance().isInScreenShotMode());
    ASSERT_TRUE(offered->saveToPhotosButton() && offered->publishToFacebookButton());
    EXPECT_TRUE(offered->publishToFacebookButton()->isHidden());
    EXPECT_DOUBLE_EQ(offered->saveToPhotosButton()->center().x, offered->screenShotImageView()->center().x);

    offered->saveToPhotosButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    std::vector<std::string> saved;
    for (const auto& entry : fs::directory_iterator(fs::path(data()) / "screenshots")) saved.push_back(entry.path().string());
    ASSERT_EQ(saved.size(), 1u);
    PngPicture expected, picture;
    ASSERT_TRUE(readPng(frame, expected));
    ASSERT_TRUE(readPng(saved[0], picture));
    const int rate = 1;  // the camera's capture: the screenshot's default down-sampling
    ASSERT_EQ(picture.width, expected.width / rate);
    ASSERT_EQ(picture.height, expected.height / rate);
    EXPECT_EQ(blockMeansDifferingOutsideTheForgesBar(expected, picture, rate, 2), 0u);
    EXPECT_FALSE(camera->screenShotImage()) << "saving leaves camera mode";
}

// ---- the storage screens ----

TEST_F(GameAgainstServer, AStashedEggGoesIntoTheOnlyFreeNestOnceAndTheSilosMarkerShowsItsFill) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/Items/resources");
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ASSERT_TRUE(root);
    const auto currentPage = [root] { return root->currentViewController() ? std::string(root->currentViewController()->className()) : std::string(); };
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    ASSERT_TRUE(game && respondsToSelector(game.get(), "showStorage"));
    performSelector(game.get(), "showStorage");
    ASSERT_TRUE(runUntil([&] { return currentPage() == "StashViewController"; }, 10)) << currentPage();
    auto* stash = dynamic_cast<StashViewController*>(root->currentViewController());
    ASSERT_TRUE(stash && stash->itemTableView());

    // The sample player's egg: its card, as the table lays it out.
    stash->itemTableView()->layoutSubviews();
    Ref<StashItemView> eggCard;
    for (const Ref<UITableViewCell>& cell : stash->itemTableView()->visibleCells())
        for (const Ref<UIView>& view : cell->contentView()->subviews())
            if (auto* card = dynamic_cast<StashItemView*>(view.get()); card && card->userItem() && card->userItem()->itemId() == 7001)
                eggCard = card;
    ASSERT_TRUE(eggCard) << "the stored egg has a card";
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<CellBase> nest = board->exactCellAtPoint(Vertex{3, 0, 8}, 3006);
    ASSERT_TRUE(nest);
    eggCard->itemButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(nest->secondaryItemId(), 7001) << "the only free nest took the egg";
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",unstoreSecondary,") == 1; }, 30));
    runUntil([] { return false; }, 2);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",unstoreSecondary,"), 1u);

    // The stash's silo tab ("22-2") opens the silo screen on the sample silo.
    performSelector(game.get(), "showStorage");
    ASSERT_TRUE(runUntil([&] { return currentPage() == "StashViewController"; }, 10)) << currentPage();
    const int32_t categoryBefore = stash->currentCategory();
    Ref<UIButton> siloTab;
    for (const Ref<UIButton>& button : stash->categoryButtons())
        if (button->tag() == 2) siloTab = button;
    ASSERT_TRUE(siloTab);
    siloTab->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(stash->currentCategory(), categoryBefore) << "the link keeps the stash's tab";
    ASSERT_TRUE(runUntil([&] { return currentPage() == "SiloViewController"; }, 10)) << currentPage();
    auto* silo = dynamic_cast<SiloViewController*>(root->currentViewController());
    ASSERT_TRUE(silo && silo->cell());
    EXPECT_EQ(silo->cell()->itemId(), 3070);
    // 30 timber of storage type 2 against the silo's 120.
    EXPECT_EQ(silo->totalSiloItemCount(), 30);
    UIView* marker = silo->capacityIndicator().get();
    ASSERT_TRUE(marker && marker->superview());
    runUntil([] { return false; }, SiloViewController::kMarkerSeconds + 0.5);
    const double expected = SiloViewController::markerY(SiloViewController::fillFraction(30, 120),
                                                        marker->superview()->bounds().size.height, marker->frame().size.height);
    EXPECT_DOUBLE_EQ(marker->frame().origin.y, expected);
    EXPECT_DOUBLE_EQ(expected, 140) << "the bar of the interface file is 200 high, the marker 20";
}

TEST_F(GameAgainstServer, AHabitatHarvestOverTheSilosRoomShowsTheStorageFullDialogAndHarvestsNothing) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/Items/resources");
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    // The sample habitat yields timber (storage type 2); the silo's 120 are all taken.
    Ref<ItemBase> habitatKind = ItemBase::loadById(2001);
    ASSERT_TRUE(habitatKind && habitatKind->info());
    habitatKind->info()->setObject(Value(2201), Value("part"));
    Ref<UserItem> timber = UserItem::loadById(2201);
    ASSERT_TRUE(timber);
    timber->setCount(120);
    Ref<CreatureCell> habitat = cast<CreatureCell>(ownCellAt(0, 0));
    ASSERT_TRUE(habitat);
    habitat->setStoredIncome(Dictionary::mutableWith({{"amount", 50}, {"time", 0}}));

    EXPECT_FALSE(CreatureBoardManager::instance().harvestHabitatCell(habitat.get()));
    Ref<CreatureConfirmStashDialogView> shown;
    for (const Ref<UIView>& wrapper : ViewUtilOverlays::topLevelView()->subviews())
        for (const Ref<UIView>& view : wrapper->subviews())
            if (auto* dialog = dynamic_cast<CreatureConfirmStashDialogView*>(view.get())) shown = dialog;
    ASSERT_TRUE(shown) << "the storage-full dialog is over the game";
    EXPECT_EQ(shown->headerLabel()->text(), StringFormats::localizedString("S_XIB_SILO_IS_FULL"));
    EXPECT_EQ(timber->count(), 120) << "nothing harvested";
    runUntil([] { return false; }, 3);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",0,0,2001"), 0u) << "no harvest reached the server";
    shown->actionRight(nullptr);
    EXPECT_TRUE(shown->alreadyDismissed());
}

TEST_F(GameDrawingAgainstServer, TheStorageFullDialogOfAHarvestOverTheSilosRoomIsDrawnOverTheBoard) {
    ASSERT_TRUE(view());
    if (!view()->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    settleCamera();
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    // The sample habitat yields timber; the silo's 120 are all taken.
    ItemBase::loadById(2001)->info()->setObject(Value(2201), Value("part"));
    UserItem::loadById(2201)->setCount(120);
    Ref<CreatureCell> habitat = cast<CreatureCell>(ownCellAt(0, 0));
    ASSERT_TRUE(habitat);
    habitat->setStoredIncome(Dictionary::mutableWith({{"amount", 50}, {"time", 0}}));
    // The dialog (320 x 220, its backdrop written in its interface file) is centred on the
    // 480 x 320 frame; this point of it lies between the item's picture and the buttons.
    const glm::vec2 inDialog(80 + 40, 50 + 145);
    const Color backdrop(245, 230, 191, 255);
    const PngPicture before = nextFrame();
    ASSERT_EQ(before.width, 480);
    EXPECT_FALSE(near(pixelAt(before, inDialog), backdrop)) << describe(pixelAt(before, inDialog));

    EXPECT_FALSE(CreatureBoardManager::instance().harvestHabitatCell(habitat.get()));
    runUntil([] { return false; }, 0.6);  // the dialog pops in
    const PngPicture shown = nextFrame();
    EXPECT_TRUE(near(pixelAt(shown, inDialog), backdrop)) << describe(pixelAt(shown, inDialog));
}

// ---- the item screens ----

namespace {

Ref<CellBase> sampleCellWithId(int32_t cellId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (board)
        for (const Ref<CellBase>& cell : board->cells())
            if (cell->cellId() == cellId) return cell;
    return {};
}

// The button of the view (or of its subviews) wired to the selector.
UIButton* itemScreensButtonFor(UIView* root, const char* selector) {
    for (const Ref<UIView>& view : root->subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(view.get()))
            for (const String& action : button->actionsForTarget(nullptr, UIControl::TouchUpInside))
                if (action == selector) return button;
        if (UIButton* inner = itemScreensButtonFor(view.get(), selector)) return inner;
    }
    return nullptr;
}

}  // namespace

TEST_F(GameAgainstServer, TheSelectedSampleWorkshopsRecipesShowInOrderAndAStartSendsOneCraft) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const ClientBundle bundle;
    auto root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    Ref<CellBase> workshop = sampleCellWithId(3);
    ASSERT_TRUE(workshop && workshop->itemId() == 3001);

    GameControllerBase::instance().setSelectedCell(workshop);
    ASSERT_EQ(GameControllerBase::instance().selectedCell(), workshop);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "showCraftMarket");
    Ref<CraftViewController> page;
    ASSERT_TRUE(runUntil([&] {
        page = cast<CraftViewController>(CallCenter::currentInstanceOfViewController("CraftViewController"));
        return page && root->currentViewController() == Ref<UIViewController>(page);
    }, 10));
    ASSERT_TRUE(page->craftListView());
    UITableView& table = *page->craftListView()->craftsListTable();
    ASSERT_EQ(page->craftListView()->tableViewNumberOfRowsInSection(table, 0), 3);
    std::vector<int32_t> shown;
    Ref<CraftRowView> open;
    for (long row = 0; row < 3; ++row) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(page->craftListView()->tableViewCellForRowAtIndexPath(table, {0, row}));
        auto* view = cell ? dynamic_cast<CraftRowView*>(cell->xibView()) : nullptr;
        ASSERT_TRUE(view && view->craft());
        shown.push_back(view->craft()->id());
        if (row == 0) open = Ref<CraftRowView>(view);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{102, 104, 101})) << "the open recipes by id before the one of level 2";
    EXPECT_TRUE(open->lockedOverlay()->isHidden());
    ASSERT_TRUE(open->startButton()->isEnabled());

    open->startButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",startcraft,0,480,3001,102,") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",startcraft,"), 1u);
    EXPECT_EQ(workshop->craftId(), 102);
}

TEST_F(GameAgainstServer, TwoTapsOnTheSalesYesSellTheDecorationOnce) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const ClientBundle bundle;
    Ref<CellBase> orb = sampleCellWithId(6);
    ASSERT_TRUE(orb && orb->itemId() == 5001);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "sellCell:", {Value(orb)});
    Ref<ConfirmSellDialogView> dialog;
    for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
        for (const Ref<UIView>& view : wrapper->subviews())
            if (Ref<ConfirmSellDialogView> found = cast<ConfirmSellDialogView>(view)) dialog = found;
    ASSERT_TRUE(dialog) << "the sale confirmation is over the screen";
    ASSERT_TRUE(runUntil([&] { return dialog->isUserInteractionEnabled(); }, 5));
    UIButton* yes = itemScreensButtonFor(dialog.get(), "confirmYesButtonTapped");
    ASSERT_TRUE(yes);
    yes->sendActionsForControlEvents(UIControl::TouchUpInside);
    yes->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",s,840,120,5001") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",s,"), 1u);
    EXPECT_FALSE(sampleCellWithId(6));
}

TEST_F(GameAgainstServer, ACropPickedOnTheHarvestedGardenPlotStartsThereOnce) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const ClientBundle bundle;
    auto root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    Ref<CellBase> plot = sampleCellWithId(4);
    ASSERT_TRUE(plot && plot->itemId() == 3002);
    ASSERT_TRUE(BoardManagerBase::instance().harvestContractCell(plot.get()));
    ASSERT_EQ(plot->secondaryItemId(), 0);

    GameControllerBase::instance().setSelectedCell(plot);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "startContract:", {Value(plot)});
    auto page = cast<ProductionViewController>(CallCenter::currentInstanceOfViewController("ProductionViewController"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runUntil([&] { return root->currentViewController() == Ref<UIViewController>(page); }, 10));
    ASSERT_EQ(page->shownItemViews().size(), 1u) << "the plot grows its own crop, not the greenhouse's";
    MarketItemViewBase* sunberry = page->shownItemViews().front().get();
    EXPECT_EQ(sunberry->itemId(), 4001);
    sunberry->itemButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    sunberry->itemButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",sfc,480,480,3002") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",sfc,"), 1u);
    EXPECT_EQ(plot->secondaryItemId(), 4001);
}

// The plot's sunberries still growing (additions/growingCrop.json); the plot grows moonmelons
// too (8 coins) and a golden sunberry of 5,000 coins, beyond the player's 1,500.
class GrowingPlotAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        gameDataAdditions_ = {"additions/growingCrop.json"};
        worldEdits_.emplace_back("\"cost\": 8, \"requirementItemId\": 3005", "\"cost\": 8, \"requirementItemId\": 3002");
        worldEdits_.emplace_back("\"4002\": {",
                                 "\"4003\": {\"type\": \"Item\", \"id\": 4003, \"name\": \"Golden Sunberry\", \"imagePath\": \"sunberry.png\", "
                                 "\"category\": 12, \"subcategory\": 1, \"maturity\": 600, \"cost\": 5000, \"requirementItemId\": 3002, "
                                 "\"displayOrder\": 3, \"itemView\": {\"textures\": [\"sample_crop.q7i\"]}},\n    \"4002\": {");
        GameAgainstServer::SetUp();
    }
    // Some label under the view reads the text.
    static bool showsText(const UIView* view, const String& text) {
        if (!view) return false;
        if (const auto* label = dynamic_cast<const UILabel*>(view); label && label->text() == text) return true;
        for (const Ref<UIView>& child : view->subviews())
            if (showsText(child.get(), text)) return true;
        return false;
    }
};

// On the growing plot the production page refuses a crop beyond the purse with the coin
// shortage and the growing crop again with its message, both leaving the crop growing and
// telling the server nothing; a different crop the player can pay cancels it and starts once.
TEST_F(GrowingPlotAgainstServer, AGrowingCropGivesWayOnlyToADifferentCropThePlayerCanPay) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    const ClientBundle bundle;
    auto root = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
    ASSERT_TRUE(root);
    Ref<CellBase> plot = sampleCellWithId(4);
    ASSERT_TRUE(plot && plot->itemId() == 3002);
    ASSERT_EQ(plot->secondaryItemId(), 4001);
    ASSERT_FALSE(plot->canHarvestContract()) << "the sunberries still grow";
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const int64_t cash = player->cash();

    GameControllerBase::instance().setSelectedCell(plot);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "startContract:", {Value(plot)});
    auto page = cast<ProductionViewController>(CallCenter::currentInstanceOfViewController("ProductionViewController"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runUntil([&] { return root->currentViewController() == Ref<UIViewController>(page); }, 10));
    auto pick = [&](int32_t itemId) {
        for (const Ref<MarketItemViewBase>& view : page->shownItemViews())
            if (view->itemId() == itemId && view->itemButton()) {
                view->itemButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
                return true;
            }
        return false;
    };

    ASSERT_TRUE(pick(4003));
    ASSERT_TRUE(runUntil([] { return clientRunShownDialog() != nullptr; }, 10));
    EXPECT_TRUE(dynamic_cast<RedeemDialogView*>(clientRunShownDialog())) << clientRunShownDialog()->className();
    EXPECT_EQ(root->currentViewController(), Ref<UIViewController>(page));
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    ASSERT_TRUE(runUntil([] { return clientRunShownDialog() == nullptr; }, 10));

    ASSERT_TRUE(pick(4001));
    ASSERT_TRUE(runUntil([] { return clientRunShownDialog() != nullptr; }, 10));
    EXPECT_TRUE(showsText(clientRunShownDialog(), "This contract is already running."));
    EXPECT_EQ(root->currentViewController(), Ref<UIViewController>(page));
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    runUntil([] { return false; }, 3);
    EXPECT_EQ(plot->secondaryItemId(), 4001);
    EXPECT_EQ(player->cash(), cash);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",cfc,"), 0u);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",sfc,"), 0u);

    ASSERT_TRUE(pick(4002));
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",sfc,480,480,3002") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",cfc,480,480,3002"), 1u);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",cfc,"), 1u);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",sfc,"), 1u);
    EXPECT_EQ(plot->secondaryItemId(), 4002);
}

TEST_F(GameAgainstServer, AQuestStoryShowsItsTowerWithTheBoardCameraAndGoesBackFromTheGameScreensBottomEdge) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    VannicCameraBase* camera = DriveEngine::currentScene() ? DriveEngine::currentScene()->camera() : nullptr;
    ASSERT_TRUE(camera);
    Ref<CellBase> tower;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->itemId() == 6201) tower = cell;
    ASSERT_TRUE(tower) << "the sample world's tower";
    const Vertex start = camera->target();
    auto distance = [](const Vertex& a, const Vertex& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    Ref<QuestBase> story = JsonParser::parseWithString(
                               R"({"type": "Quest", "questId": 9990, "customType": 6, "introView": {"backToOrigin": true},
                                   "illustrationViews": [{"text": "See the tower", "highlightItem": 6201}]})")
                               .as<QuestBase>();
    ASSERT_TRUE(story);
    Ref<QuestIllustrationDialogView> dialog = QuestIllustrationDialogView::viewWithQuest(story);
    EXPECT_LT(distance(camera->animateToPosition(), tower->point()), distance(start, tower->point())) << "the page shows the tower";

    dialog->display();
    Ref<Object> game = CallCenter::currentInstanceOfViewController("GameViewController");
    UIView* gameView = performSelector(game.get(), "questIllustrationDialogUnderView").ptr<UIView>();
    ASSERT_TRUE(gameView) << "the game screen is up after the log-in";
    bool underGame = false;
    for (UIView* v = dialog->superview(); v; v = v->superview()) underGame = underGame || v == gameView;
    EXPECT_TRUE(underGame);
    ASSERT_TRUE(dialog->superview());
    EXPECT_DOUBLE_EQ(dialog->frame().origin.y + dialog->frame().size.height, dialog->superview()->frame().size.height);

    dialog->skipButtonClicked(nullptr);
    EXPECT_NEAR(camera->animateToPosition().x, start.x, 0.01) << "back where the story began";
    EXPECT_NEAR(camera->animateToPosition().z, start.z, 0.01);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(GameAgainstServer, AQuestCompletedOnTheSampleWorldBringsTheCreatureDialogOfTheGameScreenWhichPaysOnce) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
    Ref<QuestBase> meadow = QuestBase::loadById(9601);
    ASSERT_TRUE(meadow && meadow->taskAtIndex(1));
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    const int64_t before = player.cash();
    QuestManagerBase::instance().setProgress(1, *meadow->taskAtIndex(1));
    Ref<CreatureQuestCompleteDialogView> dialog;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const Ref<UIView>& view : ViewUtilOverlays::instance().floatingOverlays())
                if (Ref<CreatureQuestCompleteDialogView> shown = cast<CreatureQuestCompleteDialogView>(view)) dialog = shown;
            return static_cast<bool>(dialog);
        },
        30))
        << "the root controller shows the completion the game screen queued";
    EXPECT_EQ(dialog->questId(), 9601);
    EXPECT_EQ(player.cash(), before) << "paid on collect, not on completion";
    ASSERT_TRUE(dialog->completionButton());
    dialog->completionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    dialog->completionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(player.cash(), before + meadow->rewardCash());
}

// The market's purchases against the local server: each call carries its parameters, the
// answer's game data reach the player, a purchase the player cannot afford sends nothing,
// and an item bought into storage is one change event.
TEST_F(GameAgainstServer, TheMarketsPurchasesReachTheServerWithTheirParametersAndABuyIntoStorageIsOneRecord) {
    ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
    auto market = cast<MarketViewControllerBase>(CallCenter::getInstanceOfViewController("MarketViewController"));
    ASSERT_TRUE(market);
    // An answer's game data bring a new player record.
    const auto player = [] { return GameContextBase::instance().userInfo(); };
    ASSERT_TRUE(player());
    ASSERT_EQ(player()->cash(), 1500);
    ASSERT_EQ(player()->favorAmount(), 40);
    const auto answered = [&](size_t calls) {
        return runUntil([&] { return server_->purchaseCalls().size() == calls && !ViewUtilOverlays::processing(); }, 30);
    };
    const auto storedCount = [](const char* itemId) {
        Ref<Dictionary> stored = GameContextBase::instance().storedItems();
        Ref<Object> record = stored ? stored->objectForKey(itemId).as<Object>() : Ref<Object>();
        return record ? valueForKey(*record, "count").intValue() : 0;
    };

    const int64_t storedPaths = storedCount("1201");
    market->buyItem(1201, 1);  // Stone Path, 10 coins
    ASSERT_TRUE(answered(1));
    market->buyCash(2);  // ten coins a premium point
    ASSERT_TRUE(answered(2));
    market->buyCrate(5001);  // Violet Orb, 50 coins
    ASSERT_TRUE(answered(3));
    market->buyBundle(5101);  // Garden Lantern, 40 coins
    ASSERT_TRUE(answered(4));
    const std::vector<std::string> calls = server_->purchaseCalls();
    const struct {
        const char* method;
        std::vector<std::string> carries;
    } expected[] = {{"buyItem ", {"\"itemId\":1201", "\"count\":1"}},
                    {"buyCash ", {"\"fp\":2"}},
                    {"buyCrate ", {"\"itemId\":5001"}},
                    {"buyBundle ", {"\"itemId\":5101"}}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(calls[i].rfind(expected[i].method, 0), 0u) << calls[i];
        for (const std::string& part : expected[i].carries) EXPECT_NE(calls[i].find(part), std::string::npos) << calls[i];
    }
    EXPECT_EQ(player()->cash(), 1500 - 10 + 20 - 50 - 40) << "the answers' player records";
    EXPECT_EQ(player()->favorAmount(), 38);
    EXPECT_EQ(storedCount("1201"), storedPaths + 1) << "the answer's stored items";

    market->buyCash(1000);
    runUntil([] { return false; }, 1);
    EXPECT_EQ(server_->purchaseCalls().size(), 4u) << "a coin purchase the player cannot afford is not sent";

    market->buyAndStoreItem(1201);
    EXPECT_EQ(storedCount("1201"), storedPaths + 2);
    ASSERT_TRUE(runUntil([&] { return countContaining(server_->receivedChangeEvents(), ",buyAndStoreItem,1201,") == 1; }, 30))
        << ::testing::PrintToString(server_->receivedChangeEvents());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",buyAndStoreItem,"), 1u);
    EXPECT_EQ(player()->cash(), 1420 - 10);
}
