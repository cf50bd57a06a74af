// The motion system: names, shared compositions, waiting owners, conversion failures reported
// once, and the throttled progress sweep.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/framework/Motion/MotionTestSupport.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/base/MotionLib/proto/cachedComposition.pb.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

class WaitingOwner : public DriveStar, public MotionLoadDelegate {
public:
    bool valid = true;
    std::vector<std::string> told;
    bool isValidDelegate() override { return valid; }
    void motionFileLoadComplete(const Ref<Dictionary>& info) override { told.push_back("loaded " + info->stringForKey("file").str()); }
    void motionFileLoadError(const Ref<Dictionary>& info) override {
        told.push_back("failed " + info->stringForKey("file").str() + " " + info->stringForKey("reason").str());
    }
};

class MotionSystemTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        content_ = make<RecordingMotionContent>();
        SingletonSlot<TextureServices>::install(content_);
        SingletonSlot<MotionSystem>::reset();
        ASSERT_TRUE(dir_.valid());
    }
    void TearDown() override {
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        drain();
        SingletonSlot<MotionSystem>::reset();
        SingletonSlot<TextureServices>::reset();
        EffectRequestTest::TearDown();
    }
    static void drain() {
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    MotionSystem& system() { return MotionSystem::instance(); }

    Ref<RecordingMotionContent> content_;
    TempDirectory dir_;
};

TEST_F(MotionSystemTest, NamesTakeThePbinExtension) {
    const std::pair<const char*, const char*> rows[] = {
        {"walk.json", "walk.pbin"},
        {"walk", "walk.pbin"},
        {"dir.v2/walk.json", "dir.v2/walk.pbin"},
        {"dir.v2/walk", "dir.v2/walk.pbin"},
        {"https://host.example/a/walk.json?v=3", "https://host.example/a/walk.pbin"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(MotionSystem::motionFileNameFromFile(in).str(), out) << in;
}

TEST_F(MotionSystemTest, TwoRequestersShareOneDownloadAndConversionAndAreEachToldOnce) {
    Ref<WaitingOwner> first = make<WaitingOwner>(), second = make<WaitingOwner>();
    EXPECT_EQ(system().compInfoFromFile("dragon.json", "dragon", "dragon", first.get(), Ref<Dictionary>(), String()), nullptr);
    ASSERT_EQ(content_->requests.size(), 1u);
    content_->started.push_back(content_->requests[0].url);
    EXPECT_EQ(system().compInfoFromFile("dragon.json", "dragon", "dragon", second.get(), Ref<Dictionary>(), String()), nullptr);
    EXPECT_EQ(system().compInfoFromFile("dragon.json", "dragon", "dragon", second.get(), Ref<Dictionary>(), String()), nullptr);
    EXPECT_EQ(content_->requests.size(), 1u);

    std::string bytes;
    ASSERT_TRUE(quadComposition(2).SerializeToString(&bytes));
    const std::string path = writeFile("dragon.pbin", bytes);
    Ref<Download> download = finishedDownload("dragon.pbin", path, &system(), {});
    system().downloadComplete(download.get());
    system().downloadComplete(download.get());  // a second completion queues nothing new
    OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
    drain();
    CRCachedCompInfo* shared = system().cachedCompInfoForFile("dragon.pbin");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(system().compInfoFromFile("dragon.json", "dragon", "dragon", nullptr, Ref<Dictionary>(), String()), shared);
    EXPECT_EQ(first->told, (std::vector<std::string>{"loaded dragon.pbin"}));
    EXPECT_EQ(second->told, (std::vector<std::string>{"loaded dragon.pbin"}));
    EXPECT_TRUE(system().compositionLoaded("dragon.json"));
}

TEST_F(MotionSystemTest, AQueuedConversionAskedForAgainRaisesItsOperationsPriority) {
    std::string bytes;
    ASSERT_TRUE(quadComposition(2).SerializeToString(&bytes));
    const std::string path = writeFile("dragon.pbin", bytes);
    Ref<Download> download = finishedDownload("dragon.pbin", path, &system(), {});
    const std::function<void()> askAgain[] = {
        [&] { system().compInfoFromFile("dragon.json", "dragon", "dragon", nullptr, Ref<Dictionary>(), String()); },
        [&] { system().downloadComplete(download.get()); },
    };
    for (const auto& ask : askAgain) {
        system().downloadComplete(download.get());
        const Operation* queued = system().queuedOperationForFile("dragon.pbin");
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->queuePriority(), Operation::Normal);
        ask();
        EXPECT_EQ(queued->queuePriority(), Operation::VeryHigh);
        EXPECT_EQ(system().queuedOperationForFile("dragon.pbin"), queued);
        OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
        drain();
        EXPECT_NE(system().cachedCompInfoForFile("dragon.pbin"), nullptr);
        SingletonSlot<MotionSystem>::reset();
    }
}

TEST_F(MotionSystemTest, ABadFileIsReportedOnceAndNeverFetchedAgain) {
    const std::string path = writeFile("broken.pbin", "\x08\x01\x10\x01\x1A\x00");
    Ref<WaitingOwner> owner = make<WaitingOwner>();
    system().compInfoFromFile("broken.json", "broken", "broken", owner.get(), Ref<Dictionary>(), String());
    Ref<Dictionary> immediate = Dictionary::mutableDictionary();
    immediate->setBOOL(true, "motionFile_loadImmediate");
    Ref<Download> download = finishedDownload("broken.pbin", path, &system(), {Value(immediate)});
    for (int i = 0; i < 3; ++i) {
        system().downloadComplete(download.get());
        drain();
        system().compInfoFromFile("broken.json", "broken", "broken", nullptr, Ref<Dictionary>(), String());
    }
    EXPECT_EQ(content_->requests.size(), 1u);
    EXPECT_EQ(system().reportedLoadingFailedFiles().size(), 1u);
    EXPECT_TRUE(system().reportedLoadingFailedFiles().count("broken.pbin"));
    int reports = 0;
    const Ref<Array> pending = GameContextBase::instance().changeEvents();
    if (pending)
        for (const Value& event : *pending) reports += event.ptr<AnimationLoadingErrorChangeEvent>() != nullptr;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(owner->told.empty());
    // A failed download tells the owner, and the next request fetches again.
    Ref<Download> failed = finishedDownload("lost.pbin", "", &system(), {});
    system().compInfoFromFile("lost.json", "lost", "lost", owner.get(), Ref<Dictionary>(), String());
    system().downloadErrorNotification(failed.get(), "DownloadError404");
    drain();
    EXPECT_EQ(owner->told, (std::vector<std::string>{"failed lost.pbin DownloadError404"}));
}

TEST_F(MotionSystemTest, InvalidOwnersAreNotKeptAndJsonDownloadsAreIgnored) {
    Ref<WaitingOwner> owner = make<WaitingOwner>();
    owner->valid = false;
    system().compInfoFromFile("x.json", "x", "x", owner.get(), Ref<Dictionary>(), String());
    Ref<Download> json = finishedDownload("x.json", "/nonexistent", &system(), {});
    system().downloadComplete(json.get());
    system().addComposition(std::make_unique<CRCachedCompInfo>(), "x.pbin");
    drain();
    EXPECT_TRUE(owner->told.empty());
    EXPECT_EQ(system().cachedCompInfoForFile("x.pbin"), nullptr);  // an empty composition is not loaded
}

TEST_F(MotionSystemTest, AConversionForARegisteredNameKeepsTheRegisteredComposition) {
    const CRCachedComposition composition = quadComposition(2);
    system().addComposition(std::make_unique<CRCachedCompInfo>(&composition), "kept.pbin");
    CRCachedCompInfo* registered = system().cachedCompInfoForFile("kept.pbin");
    ASSERT_NE(registered, nullptr);
    system().addComposition(std::make_unique<CRCachedCompInfo>(&composition), "kept.pbin");
    EXPECT_EQ(system().cachedCompInfoForFile("kept.pbin"), registered);
}

TEST_F(MotionSystemTest, BoundsOfAFrameAndBothSchemasRegistered) {
    CRCachedComposition composition = quadComposition(2);
    composition.mutable_cachedframes(0)->mutable_vertices(0)->set_x(-2);
    composition.mutable_cachedframes(0)->mutable_vertices(2)->set_y(6);
    composition.mutable_cachedframes(0)->mutable_vertices(2)->set_x(4);
    MotionSystem::computeBoundsForComposition(composition);
    const CRMetaInfoPB& meta = composition.cachedframes(0).metainfo();
    EXPECT_FLOAT_EQ(meta.center().x(), 1);
    EXPECT_FLOAT_EQ(meta.center().y(), 2.5f);
    EXPECT_FLOAT_EQ(meta.radius(), std::sqrt(3.0f * 3.0f + 3.5f * 3.5f));
    EXPECT_TRUE(composition.cachedframes(1).has_metainfo());
    // The same bytes read with either copy of the schema.
    std::string bytes;
    ASSERT_TRUE(composition.SerializeToString(&bytes));
    CachedComposition unprefixed;
    ASSERT_TRUE(unprefixed.ParseFromString(bytes));
    EXPECT_FLOAT_EQ(unprefixed.cachedframes(0).metainfo().radius(), meta.radius());
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    EXPECT_NE(pool->FindMessageTypeByName("CachedComposition"), nullptr);
    EXPECT_NE(pool->FindMessageTypeByName("CRCachedComposition"), nullptr);
}

// At 30 (high-end) or 15 sweeps a second, a 60 fps loop sweeps at most every second or fourth
// frame; dropped billboards leave the list at the next sweep.
TEST_F(MotionSystemTest, TheSweepIsThrottledAndCompactsDroppedBillboards) {
    SceneInstalled installed;
    const float frequency = system().motionDelegateUpdateFrequency();
    ASSERT_TRUE(frequency == 15.0f || frequency == 30.0f);
    const int gap = static_cast<int>(60 / frequency);
    Ref<MotionBillboardPrimitive> kept = make<MotionBillboardPrimitive>();
    {
        Ref<MotionBillboardPrimitive> dropped = make<MotionBillboardPrimitive>();
        EXPECT_EQ(system().motionBillboardSlots(), 2u);
    }
    struct Counter : MotionDelegate {
        int calls = 0;
        void animated(float, AnimationPrimitive*) override { ++calls; }
        void animationStopped(AnimationPrimitive*) override {}
    } counter;
    const CRCachedComposition composition = quadComposition(4);
    kept->loadMotionFile("sweep", "sweep", "sweep", composition);
    kept->setDelegate(&counter);
    int sweeps = 0, lastSweep = -100;
    for (int frame = 0; frame < 60; ++frame) {
        clock_->advance(1.0 / 60);
        installed.scene->setupNextFrame(1.0 / 60);
        installed.scene->drawFrame(1.0 / 60);
        const int before = counter.calls;
        system().updateMotionBillboardDelegates();
        if (counter.calls == before) continue;
        EXPECT_GE(frame - lastSweep, gap) << frame;
        lastSweep = frame;
        ++sweeps;
    }
    EXPECT_GE(sweeps, 60 / (gap + 1) - 1);  // a step may fall a rounding short of the gap
    EXPECT_EQ(system().motionBillboardSlots(), 1u);
}

}  // namespace
