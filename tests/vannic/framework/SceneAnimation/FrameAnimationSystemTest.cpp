// The frame-animation system (downloads, parse off the main thread, the cache by file name)
// and the frame-animated billboard on the manual clock.
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/RecordingContent.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/SceneAnimation/FrameAnimatedBillboardPrimitive.h"

namespace {

const char* const kFramesPQR = R"({"type": "FrameAnimationCompJSON", "version": 1, "repeat": false,
    "frameTextureNames": ["P.png", "Q.png", "R.png"], "numKeyFrames": 3,
    "durationForKeyFrames": [0.1, 0.1, 0.1], "textureIndexForKeyFrames": [0, 1, 2],
    "skippableForKeyFrames": [false, false, false], "sizeXForKeyFrames": [1, 1, 1],
    "sizeYForKeyFrames": [1, 1, 1], "offsetXForKeyFrames": [0, 0, 0], "offsetYForKeyFrames": [0, 0, 0]})";

struct FramePlayRecorder : MotionDelegate {
    std::vector<float> progress;
    int stopped = 0;
    void animated(float p, AnimationPrimitive*) override { progress.push_back(p); }
    void animationStopped(AnimationPrimitive*) override { ++stopped; }
};

class FrameAnimationSystemTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        content_ = make<RecordingContent>();
        SingletonSlot<TextureServices>::install(content_);
        SingletonSlot<FrameAnimationSystem>::reset();
        installed_ = std::make_unique<SceneInstalled>();
        ASSERT_TRUE(dir_.valid());
    }
    void TearDown() override {
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        drain();
        installed_.reset();
        SingletonSlot<FrameAnimationSystem>::reset();
        SingletonSlot<TextureServices>::reset();
        EffectRequestTest::TearDown();
    }
    static void drain() {
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    // The file as if downloaded and built.
    static void addPQR(const char* file) {
        system().addComposition(JsonParser::parseWithString(kFramesPQR).as<FrameAnimationCompJSON>(), file);
    }
    // One scene frame after the seconds, then the system's delegate pass.
    void frameAfter(double seconds) {
        clock_->advance(seconds);
        installed_->scene->setupNextFrame(seconds);
        installed_->scene->drawFrame(seconds);
        system().updateFrameAnimationBillboardDelegates();
    }
    Ref<FrameAnimatedBillboardPrimitive> playing(const char* file) {
        Ref<FrameAnimatedBillboardPrimitive> billboard = make<FrameAnimatedBillboardPrimitive>();
        billboard->setDelegate(&recorder_);
        billboard->loadMotionFile(file);
        return billboard;
    }
    static FrameAnimationSystem& system() { return FrameAnimationSystem::instance(); }
    static Object* system_ptr() { return &system(); }

    Ref<RecordingContent> content_;
    std::unique_ptr<SceneInstalled> installed_;
    TempDirectory dir_;
    FramePlayRecorder recorder_;
};

TEST_F(FrameAnimationSystemTest, TwoRequestsStartOneDownloadWhoseFileIsParsedOffTheMainThread) {
    EXPECT_EQ(system().compositionFromFile("sparkle.json"), nullptr);
    ASSERT_EQ(content_->requests.size(), 1u);
    content_->started.push_back(content_->requests[0].url);
    EXPECT_EQ(system().compositionFromFile("sparkle.json"), nullptr);
    EXPECT_EQ(content_->requests.size(), 1u);

    const std::string path = dir_.path() + "/sparkle.json";
    std::ofstream(path) << kFramesPQR;
    const Ref<Download> download = finishedDownload("sparkle.json", path, system_ptr(), {});
    system().downloadComplete(download.get());
    system().downloadComplete(download.get());  // still processing: nothing more
    EXPECT_TRUE(system().isQueuedForProcess("sparkle.json"));
    OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
    drain();
    FrameAnimationComp* comp = system().compositionFromFile("sparkle.json");
    ASSERT_NE(comp, nullptr);
    EXPECT_FLOAT_EQ(comp->duration(), 0.3f);
    EXPECT_FALSE(system().isQueuedForProcess("sparkle.json"));
    // Names are compared whole: another file is fetched on its own.
    EXPECT_EQ(system().compositionFromFile("sparkle2.json"), nullptr);
    EXPECT_NE(content_->requests.back().url.find("sparkle2.json"), std::string::npos);
}

TEST_F(FrameAnimationSystemTest, AQueuedFileAskedForAgainRaisesItsOperationsPriority) {
    const std::string path = dir_.path() + "/sparkle.json";
    std::ofstream(path) << kFramesPQR;
    const Ref<Download> download = finishedDownload("sparkle.json", path, system_ptr(), {});
    const std::function<void()> askAgain[] = {
        [&] { system().compositionFromFile("sparkle.json"); },
        [&] { system().downloadComplete(download.get()); },
    };
    for (const auto& ask : askAgain) {
        system().downloadComplete(download.get());
        const Operation* queued = system().queuedOperationForFile("sparkle.json");
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->queuePriority(), Operation::Normal);
        ask();
        EXPECT_EQ(queued->queuePriority(), Operation::VeryHigh);
        EXPECT_EQ(system().queuedOperationForFile("sparkle.json"), queued);
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        drain();
        EXPECT_EQ(system().queuedOperationForFile("sparkle.json"), nullptr);
        SingletonSlot<FrameAnimationSystem>::reset();
    }
}

TEST_F(FrameAnimationSystemTest, AFileThatDoesNotParseIsNotFetchedAgainAndOneThatDoesNotBuildIs) {
    Log::setSink([](std::string_view) {});
    const std::string path = dir_.path() + "/broken.json";
    std::ofstream(path) << "{ not json";
    system().downloadComplete(finishedDownload("broken.json", path, system_ptr(), {}).get());
    OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
    drain();
    EXPECT_EQ(system().compositionFromFile("broken.json"), nullptr);
    EXPECT_TRUE(content_->requests.empty());

    system().addComposition(
        JsonParser::parseWithString(R"({"type": "FrameAnimationCompJSON", "numKeyFrames": 0})").as<FrameAnimationCompJSON>(),
        "empty.json");
    EXPECT_EQ(system().compositionFromFile("empty.json"), nullptr);
    EXPECT_EQ(content_->requests.size(), 1u);
    Log::setSink(nullptr);
}

TEST_F(FrameAnimationSystemTest, TheFrameInForceFollowsTheSceneClock) {
    addPQR("pqr.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("pqr.json");
    frameAfter(0);
    ASSERT_NE(billboard->composition(), nullptr);
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("P.png"));
    frameAfter(0.15);
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("Q.png"));
    frameAfter(0.1);
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("R.png"));
}

TEST_F(FrameAnimationSystemTest, TwoPlaysHoldTheLastFrameAndStopTheDelegateOnce) {
    addPQR("pqr.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("pqr.json");
    billboard->setNumberOfPlays(2);
    frameAfter(0);
    for (int i = 0; i < 20; ++i) frameAfter(0.05);
    EXPECT_DOUBLE_EQ(billboard->curFrame(), billboard->duration());
    // The count steps back each time it would pass the last play.
    EXPECT_EQ(billboard->curPlay(), 1);
    EXPECT_FLOAT_EQ(billboard->progress(), 2);
    EXPECT_EQ(recorder_.stopped, 1);
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("R.png"));
}

// A delegate that starts the next play as the last one ends: each new play is reported up
// to its own end, though it reaches the same progress as the one before.
TEST_F(FrameAnimationSystemTest, APlayStartedByTheDelegateAtTheEndOfTheLastIsReportedToItsEnd) {
    struct Chain : MotionDelegate {
        FrameAnimatedBillboardPrimitive* billboard = nullptr;
        int ended = 0, stopped = 0;
        void animated(float p, AnimationPrimitive*) override {
            if (p < 1) return;
            ++ended;
            billboard->loadMotionFile("pqr.json");
            billboard->setNumberOfPlays(1);
        }
        void animationStopped(AnimationPrimitive*) override { ++stopped; }
    } chain;
    addPQR("pqr.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("pqr.json");
    chain.billboard = billboard.get();
    billboard->setDelegate(&chain);
    billboard->setNumberOfPlays(1);
    frameAfter(0);
    for (int i = 0; i < 40; ++i) frameAfter(0.05);
    EXPECT_GE(chain.ended, 2);
    // The ended play's stop would be taken for the new one's.
    EXPECT_EQ(chain.stopped, 0);
}

TEST_F(FrameAnimationSystemTest, APauseAdvancesNothingAndALongFrameAtMostHalfASecond) {
    addPQR("pqr.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("pqr.json");
    frameAfter(0);
    frameAfter(0.05);
    billboard->setIsPaused(true);
    frameAfter(10);
    billboard->setIsPaused(false);
    frameAfter(0);
    EXPECT_NEAR(billboard->curFrame(), 0.05, 1e-9);
    frameAfter(2);  // 0.5 s: one whole play and 0.25 s of the next
    EXPECT_NEAR(billboard->curFrame(), 0.25, 1e-6);
    EXPECT_EQ(billboard->curPlay(), 1);
}

TEST_F(FrameAnimationSystemTest, ARandomStartingFrameComesFromTheInjectedSource) {
    addPQR("pqr.json");
    FrameAnimationSystem::setRandomSource([] { return 0x80000000u; });  // half of the range
    Ref<FrameAnimatedBillboardPrimitive> billboard = make<FrameAnimatedBillboardPrimitive>();
    billboard->loadMotionFile("pqr.json");
    billboard->setRandomizeStartingFrame(true);
    frameAfter(0);
    FrameAnimationSystem::setRandomSource(nullptr);
    EXPECT_NEAR(billboard->curFrame(), 0.15, 1e-6);
}

TEST_F(FrameAnimationSystemTest, TheFrameInForceScalesTheBillboard) {
    std::string text = kFramesPQR;
    text.replace(text.find(R"("sizeXForKeyFrames": [1, 1, 1])"), 30, R"("sizeXForKeyFrames": [1, 2, 1])");
    system().addComposition(JsonParser::parseWithString(String(text)).as<FrameAnimationCompJSON>(), "wide.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("wide.json");
    frameAfter(0);
    const Size first = billboard->billBoardSize(Vertex{});
    frameAfter(0.15);
    const Size second = billboard->billBoardSize(Vertex{});
    EXPECT_DOUBLE_EQ(second.width, 2 * first.width);
    EXPECT_DOUBLE_EQ(second.height, first.height);
}

TEST_F(FrameAnimationSystemTest, TheFrameInForceMovesTheCentreAcrossTheView) {
    std::string text = kFramesPQR;
    text.replace(text.find(R"("offsetXForKeyFrames": [0, 0, 0])"), 32, R"("offsetXForKeyFrames": [0, 0.5, 0])");
    text.replace(text.find(R"("offsetYForKeyFrames": [0, 0, 0])"), 32, R"("offsetYForKeyFrames": [0, 0.25, 0])");
    system().addComposition(JsonParser::parseWithString(String(text)).as<FrameAnimationCompJSON>(), "shifting.json");
    Ref<FrameAnimatedBillboardPrimitive> billboard = playing("shifting.json");
    billboard->setWidth(2);
    billboard->setHeight(4);
    VannicCameraBase* camera = billboard->sceneLayerPtr() ? billboard->sceneLayerPtr()->camera() : nullptr;
    ASSERT_NE(camera, nullptr);
    frameAfter(0);
    const Vertex still = billboard->billBoardCenter();
    frameAfter(0.15);
    // Half of the width 2 along the view's right, a quarter of the height 4 along its up.
    const Vertex right = camera->axis().xAxis, up = camera->axis().yAxis;
    const Vertex moved = billboard->billBoardCenter();
    EXPECT_NEAR(moved.x, still.x + right.x + up.x, 1e-5);
    EXPECT_NEAR(moved.y, still.y + right.y + up.y, 1e-5);
    EXPECT_NEAR(moved.z, still.z + right.z + up.z, 1e-5);
    billboard->setHorizontalFlip(true);
    const Vertex mirrored = billboard->billBoardCenter();
    EXPECT_NEAR(mirrored.x, still.x - right.x + up.x, 1e-5);
    EXPECT_NEAR(mirrored.z, still.z - right.z + up.z, 1e-5);
    frameAfter(0.1);
    billboard->setHorizontalFlip(false);
    EXPECT_EQ(xyz(billboard->billBoardCenter()), xyz(still)) << "the third frame has no offset";
}

}  // namespace
