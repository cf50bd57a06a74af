// The game against the local game server, listened to: after the log-in the default tune
// plays, and a board action's sound (its file fetched after the log-in) is heard once.
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/devserver/DevServer.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/AudioTones.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"

namespace fs = std::filesystem;

namespace {

// Before OpenAL is first used in this process.
const bool kCapturingGameOutput = (captureAudioOutput(), true);

// The sample world's tones: the tune's first note and the harvest's sound.
constexpr double kTuneNote = 523.25;
constexpr double kHarvestTone = 1500;

bool runGameUntil(const std::function<bool()>& condition, double seconds) {
    return condition() || RunLoop::main().runUntil(condition, seconds);
}

class GameHeard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kCapturingGameOutput && temp_.valid());
        // The main bundle: the game's keys and the client's own files, the tune among them.
        const fs::path bundle = fs::path(temp_.path()) / "bundle";
        fs::copy(LUMORA_SOURCE_DIR "/base/PAL/resources", bundle, fs::copy_options::recursive);
        fs::copy(LUMORA_SOURCE_DIR "/apps/client/resources/Farm_2r1.ogg", bundle / "Farm_2r1.ogg");
        Bundle::setMainBundlePath(bundle.string());
        RunLoop::setMainThread();
        const std::string data = temp_ / "data";
        Files::createDirectories(data);
        Files::setUserDataDirectory(data);
        Files::setCachesDirectory(Files::join(data, "caches").view());
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
        AppInit::setBaseHostOption(String(server_->hostAndPort()));
        Application& application = Application::sharedApplication();
        delegate_ = make<VannicAppDelegate>();
        application.setDelegate(delegate_);
        ASSERT_TRUE(delegate_->applicationDidFinishLaunchingWithOptions(application, nullptr));
    }
    void TearDown() override {
        TavrelApi::instance().setDelegate(nullptr);
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        server_.reset();
    }

    TempDirectory temp_;
    std::unique_ptr<DevServer> server_;
    Ref<VannicAppDelegate> delegate_;
};

TEST_F(GameHeard, TheTunePlaysAfterTheLogInAndAHarvestSoundsOnce) {
    GameContextBase& context = GameContextBase::instance();
    ASSERT_TRUE(runGameUntil([&] { return context.userInfo() && DownloadManager::instance().isFileCached("harvesting_vegetables.caf"); }, 30));
    runGameUntil([] { return false; }, 1);
    Ref<CellBase> crop;
    for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
        if (cell->x() == 480 && cell->z() == 480) crop = cell;
    ASSERT_TRUE(crop && crop->canHarvestContract());
    ActionQueueBase::instance().enqueueWrapper(ActionWrapper::wrapperWithAction(3, Vertex{4, 0, 4}, crop->itemId()));
    ASSERT_TRUE(runGameUntil([&] { return !crop->canHarvestContract(); }, 10));
    runGameUntil([] { return false; }, 1.5);

    const std::vector<float> out = readWaveSamples(audioOutputPath());
    ASSERT_GT(out.size(), 22050u * 2);
    EXPECT_GE(toneStretches(out, kTuneNote, 0.15), 1) << "the tune";
    EXPECT_EQ(toneStretches(out, kHarvestTone, 0.15), 1) << "the harvest";
}

}  // namespace
