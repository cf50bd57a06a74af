#pragma once
// The render core on the recording table, with a content downloader that parks every file
// request (the master manifest is named but never arrives), so tests see what was asked for.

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

class EffectRequestTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        ASSERT_TRUE(caches_.valid());
        Files::setCachesDirectory(caches_.path());
        Ref<GameContextBase> context = make<GameContextBase>();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setManifestUrl("http://127.0.0.1:9/manifest.sqlite");
        context->setAppConstants(constants);
        SingletonSlot<RootGameContext>::install(context);
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<EffectManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<EffectManager>::reset();
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<RootGameContext>::reset();
        Files::setCachesDirectory("");
        RenderCoreTest::TearDown();
    }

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
