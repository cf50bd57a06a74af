#pragma once
// The render core on the recording table, with a content downloader that parks every file
// request (the master manifest is named but never arrives), so tests see what was asked for.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Files.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

// The downloader and effect manager made afresh over a temporary caches folder; dropped again
// at the end.
class ParkedDownloads {
public:
    ParkedDownloads() {
        EXPECT_TRUE(caches_.valid());
        Files::setCachesDirectory(caches_.path());
        Ref<GameContextBase> context = make<GameContextBase>();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setManifestUrl("http://127.0.0.1:9/manifest.sqlite");
        context->setAppConstants(constants);
        SingletonSlot<RootGameContext>::install(context);
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<EffectManager>::reset();
    }
    ~ParkedDownloads() {
        SingletonSlot<EffectManager>::reset();
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<RootGameContext>::reset();
        Files::setCachesDirectory("");
    }
    ParkedDownloads(const ParkedDownloads&) = delete;
    ParkedDownloads& operator=(const ParkedDownloads&) = delete;

    // (file name, delegate) of every request made.
    static std::vector<std::pair<std::string, Object*>> requests() {
        std::vector<std::pair<std::string, Object*>> out;
        for (const Value& request : *DownloadManager::instance().pendingDatabaseDownloads()) {
            const Array& parts = *request.as<Array>();
            out.emplace_back(parts[0].string().str(), parts[1].isNull() ? nullptr : parts[1].object());
        }
        return out;
    }

    TempDirectory caches_;
};

class EffectRequestTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        downloads_ = std::make_unique<ParkedDownloads>();
    }
    void TearDown() override {
        downloads_.reset();
        RenderCoreTest::TearDown();
    }

    static std::vector<std::pair<std::string, Object*>> requests() { return ParkedDownloads::requests(); }
    // Loads each of the core's effects (with its same-named pass) into the key the effect
    // manager hands out for it, as if its file had arrived: proxies are handed over again
    // until their effect has loaded.
    static void loadCoreEffects() {
        const std::string dir = LUMORA_RESOURCES_DIR "/effects/";
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            const std::string name = file.path().filename().string();
            if (!name.ends_with(".efxbin")) continue;
            EffectPB message;
            ASSERT_TRUE(crReadMessageFromFile(dir + name, message)) << name;
            std::string pass = name.substr(0, name.size() - 7) + ".pasbin";
            const std::string path = dir + pass;  // before the hash lowers the name's case
            CRPassFileMap passes{{crHashStringLowercase(pass), path}};
            CoreRenderApi::loadEffect(static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile(String(name))), &message, &passes);
        }
    }

    std::unique_ptr<ParkedDownloads> downloads_;
};
