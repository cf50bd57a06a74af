#pragma once
// The client against the local game server with the sample world: the real executable as a
// child process (ClientAgainstServer), and the game's whole object graph launched in the
// test's own process and logged in (GameAgainstServer). Shared by the client's test files.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "apps/devserver/DevServer.h"
#include "base/platform/app/Application.h"
#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/apps/client/ClientChecks.h"
#include "tests/apps/client/ClientProcess.h"
#include "tests/test_support/MouseButton.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/test_support/TestCertificates.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"

// The larger side of that land with the block offered next, 5 units left of the board.
inline constexpr float kSampleLandSide = 20;
// The middle of the sign of the block offered next, where the world's "expansionSignParam"
// stands it: 3 and 3 units on from the block's corner.
inline const glm::vec3 kNextBlockSign(-2, 0, 3);

// A click, button down and up in the same pass of the queue.
inline void clickAt(glm::vec2 at) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
    pushMouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
}

// A test's own log-in has been answered (an earlier test's player record is there already).
inline bool loggedIn(const DevServer& server) {
    const auto methods = server.calledMethods();
    return std::find(methods.begin(), methods.end(), "getGroupData") != methods.end();
}

class ClientAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        // The server checks signatures with the game's keys.
        Bundle::setMainBundlePath(bundlePath_);
    }
    // A fixture whose pages need their layout files takes the client's whole bundle, which
    // holds the keys too.
    std::string bundlePath_ = LUMORA_SOURCE_DIR "/base/PAL/resources";

    // The sample world, copied so a test can change its upload interval.
    std::string world(int syncInterval) {
        const std::filesystem::path target = temp_ / "world";
        std::filesystem::remove_all(target);
        std::filesystem::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", target, std::filesystem::copy_options::recursive);
        std::string data = readText(target / "gameData.json");
        const std::string from = "\"changeEventSyncInterval\": 2";
        const size_t at = data.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) data.replace(at, from.size(), "\"changeEventSyncInterval\": " + std::to_string(syncInterval));
        for (const auto& [part, replacement] : worldEdits_) {
            const size_t found = data.find(part);
            EXPECT_NE(found, std::string::npos) << part;
            if (found != std::string::npos) data.replace(found, part.size(), replacement);
        }
        std::ofstream(target / "gameData.json") << data;
        return target.string();
    }
    // Text of the world's game data replaced before a test's server starts.
    std::vector<std::pair<std::string, std::string>> worldEdits_;
    // The world's additions the test's server serves with the game data.
    std::vector<std::string> gameDataAdditions_;
    // The test's server takes the test store's purchases.
    bool testStore_ = false;
    // Plain http, or https with the certificates when given.
    std::unique_ptr<DevServer> startServer(const std::string& worldDirectory, int port = 0, const TestCertificates* tls = nullptr) {
        DevServer::Options options;
        options.worldDirectory = worldDirectory;
        options.gameDataAdditions = gameDataAdditions_;
        options.testStore = testStore_;
        options.port = port;
        if (tls) {
            options.certificateFile = tls->certificate;
            options.privateKeyFile = tls->privateKey;
        }
        auto server = std::make_unique<DevServer>(options);
        std::string error;
        EXPECT_TRUE(server->start(error)) << error;
        return server;
    }
    std::unique_ptr<ClientProcess> startClient(const DevServer& server, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"--base-host", server.hostAndPort(), "--log-url", server.logUrl(), "--data-dir", data()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        auto client = std::make_unique<ClientProcess>(arguments, temp_ / "client.log");
        EXPECT_TRUE(client->started());
        return client;
    }
    std::string data() { return temp_ / "data"; }

    TempDirectory temp_;
};

class GameAgainstServer : public ClientAgainstServer {
protected:
    void SetUp() override {
        ClientAgainstServer::SetUp();
        RunLoop::setMainThread();
        Files::createDirectories(data());
        Files::setUserDataDirectory(data());
        Files::setCachesDirectory(Files::join(data(), "caches").view());
        // The platform's notification list and the manager's queue live in this test's folder.
        SingletonSlot<LocalNotificationCenter>::reset();
        SingletonSlot<LocalNotificationManager>::reset();
        LocalNotificationCenter::instance().setPresenter([](const LocalNotification&) {});
        SingletonSlot<QuestManagerBase>::reset();  // a manager of this log-in, told by this controller
        // The menus are read from this test's bundle, not kept from an earlier test's.
        SingletonSlot<ContextMenu>::reset();
        server_ = startServer(world(1));
        beforeLaunch();
        AppInit::setBaseHostOption(String(server_->hostAndPort()));
        AppInit::setLogUrlOption(String(server_->logUrl()));
        Application& application = Application::sharedApplication();
        delegate_ = make<VannicAppDelegate>();
        application.setDelegate(delegate_);
        ASSERT_TRUE(delegate_->applicationDidFinishLaunchingWithOptions(application, nullptr));
        ASSERT_TRUE(runUntil([this] { return launched(); }, 30));
    }
    virtual void beforeLaunch() {}
    virtual bool launched() { return GameContextBase::instance().userInfo() && pending().empty() && queued().empty(); }
    void TearDown() override {
        TavrelApi::instance().setDelegate(nullptr);
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        server_.reset();
        SingletonSlot<ContextMenu>::reset();
        ClientAgainstServer::TearDown();
    }
    static bool runUntil(const std::function<bool()>& condition, double seconds) {
        return condition() || RunLoop::main().runUntil(condition, seconds);
    }
    // The board camera eases to its goal: a second for it to start, then until it has not
    // moved for a third of a second and ten frames, however slowly frames come (sanitizer
    // builds, a loaded machine whose process waits longer than a frame between two looks).
    static void settleCamera() {
        runUntil([] { return false; }, 1);
        DriveScene* scene = DriveEngine::currentScene();
        VannicCameraBase* camera = scene ? scene->camera() : nullptr;
        if (!camera) return;
        Vertex position = camera->position();
        float zoom = camera->zoom();
        auto still = std::chrono::steady_clock::now();
        int64_t stillFrame = scene->frameCount();
        runUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                const Vertex& p = camera->position();
                if (p.x != position.x || p.y != position.y || p.z != position.z || camera->zoom() != zoom) {
                    position = p, zoom = camera->zoom(), still = now, stillFrame = scene->frameCount();
                    return false;
                }
                return now - still > std::chrono::milliseconds(330) && scene->frameCount() - stillFrame >= 10;
            },
            30);
    }
    static std::vector<Value> list(const Ref<Array>& events) {
        std::vector<Value> out;
        if (events)
            for (const Value& e : *events) out.push_back(e);
        return out;
    }
    // The change events the server received that contain the text.
    std::vector<std::string> received(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& record : server_->receivedChangeEvents())
            if (record.find(part) != std::string::npos) out.push_back(record);
        return out;
    }
    static std::vector<Value> pending() { return list(GameContextBase::instance().pendingChangeEvents()); }
    static std::vector<Value> queued() { return list(GameContextBase::instance().changeEvents()); }

    std::unique_ptr<DevServer> server_;
    Ref<VannicAppDelegate> delegate_;
};
