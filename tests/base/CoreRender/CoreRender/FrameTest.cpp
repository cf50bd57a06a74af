#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/CoreRender/CoreRender/CRCommands.h"
#include "base/CoreRender/CoreRender/CRDrawable.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

struct LoggingDrawable : CRDrawable {
    explicit LoggingDrawable(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void update() override { log_.push_back("update " + name_); }
    void draw() override {
        log_.push_back("draw " + name_);
        if (onDraw) onDraw();
    }
    uint64_t memorySize() const override { return 0; }
    std::function<void()> onDraw;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class FrameTest : public RenderCoreTest {
protected:
    CRRenderList& list = CRRenderList::instance();
    std::vector<std::string> log;
};

}  // namespace

TEST_F(FrameTest, QueuesDrawTheirDrawablesInOrderAndOnlyAfterACamera) {
    LoggingDrawable a(log, "a"), b(log, "b"), early(log, "early");
    EXPECT_FALSE(list.addDrawable(&early));
    const uint32_t camera = CoreRenderApi::generateCamera();
    CoreRenderApi::addCameraToRenderList(camera);
    list.addDrawable(&a);
    list.addDrawable(&a);
    CoreRenderApi::addCameraToRenderList(camera);
    list.addDrawable(&b);
    ASSERT_EQ(list.queues().size(), 2u);
    CoreRenderApi::render();
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "draw a", "update a", "draw a", "update b", "draw b"}));

    // The list stays until cleared; removal takes every occurrence.
    list.removeDrawable(&a);
    log.clear();
    CoreRenderApi::render();
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "draw b"}));
    CoreRenderApi::clearRenderList();
    EXPECT_TRUE(list.queues().empty());
    EXPECT_FALSE(list.hasCurrentQueue());
}

TEST_F(FrameTest, GarbageCollectionAskedDuringAFrameIsAppliedOnceAfterDrawing) {
    // A file-backed texture, idle long enough for level 2 only.
    const uint32_t key = CoreRenderApi::generateTexture();
    CRTexture* texture = CRTextureManager::instance().lookup(key);
    texture->loadFromFile(LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/pvrtc4-8x8-chain.pvr");
    ASSERT_FALSE(texture->loadFailed());
    advance(10);

    LoggingDrawable d(log, "d");
    d.onDraw = [&] { log.push_back(texture->unloaded() ? "unloaded while drawing" : "loaded while drawing"); };
    CoreRenderApi::addCameraToRenderList(CoreRenderApi::generateCamera());
    list.addDrawable(&d);
    CoreRenderApi::garbageCollect(1);
    CoreRenderApi::garbageCollect(2);
    CoreRenderApi::garbageCollect(1);
    CoreRenderApi::garbageCollect(0);
    EXPECT_EQ(crPendingGarbageCollectLevel(), 2);
    CoreRenderApi::render();
    EXPECT_EQ(log.back(), "loaded while drawing");
    EXPECT_TRUE(texture->unloaded());
    EXPECT_EQ(texture->glName(), 0u);
    EXPECT_EQ(crPendingGarbageCollectLevel(), 0);

    // Touching reloads it.
    unsigned width = 0, height = 0;
    CoreRenderApi::getTextureDimensions(key, &width, &height);
    EXPECT_FALSE(texture->unloaded());
    EXPECT_NE(texture->glName(), 0u);
    EXPECT_EQ(width, 8u);
}

TEST_F(FrameTest, ResetClocksBeforeCollectionKeepsEverything) {
    const uint32_t key = CoreRenderApi::generateTexture();
    CRTexture* texture = CRTextureManager::instance().lookup(key);
    texture->loadFromFile(LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/pvrtc4-8x8-chain.pvr");
    advance(100);
    CoreRenderApi::resetGarbageCollectClocks();
    CoreRenderApi::garbageCollect(2);
    CoreRenderApi::render();
    EXPECT_FALSE(texture->unloaded());
    EXPECT_FALSE(crResetGarbageCollectClocksPending());
}

TEST_F(FrameTest, CommandsOfAFrameShareTheTimeThePreviousFrameEnded) {
    const uint32_t first = CoreRenderApi::generateTexture();
    clock_->advance(3);  // the platform clock moves, the core clock waits for the frame
    const uint32_t second = CoreRenderApi::generateTexture();
    CoreRenderApi::changeTexture(first, false);
    auto& textures = CRTextureManager::instance();
    EXPECT_EQ(textures.lookup(first)->lastUseTime(), textures.lookup(second)->lastUseTime());
    CoreRenderApi::render();
    EXPECT_EQ(crCurrentTime(), clock_->serverNow());
    EXPECT_FALSE(textures.lookup(first)->collectable());
}

TEST_F(FrameTest, ClearDrawablesAreDrawnOnceAndFreedAfterTheirQueue) {
    CoreRenderApi::addGLClearToRenderList(GL_COLOR_BUFFER_BIT);  // no queue yet: dropped
    CoreRenderApi::addCameraToRenderList(CoreRenderApi::generateCamera());
    CoreRenderApi::addGLClearToRenderList(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    LoggingDrawable after(log, "after");
    list.addDrawable(&after);
    ASSERT_EQ(list.queues()[0].drawables.size(), 2u);
    CoreRenderApi::render();
    EXPECT_EQ(gl_.transcript(), "depthMask(1)\nclear(1280)\n");  // the stencil mask is already 255
    EXPECT_EQ(list.queues()[0].drawables.size(), 1u);
    gl_.clear();
    CoreRenderApi::render();
    EXPECT_EQ(gl_.count("clear"), 0u);
}

TEST_F(FrameTest, ClearFrameBufferClearsWhatTheSettingsSay) {
    CRGLStateCache::instance().setDepthWrite(false);
    gl_.clear();
    CoreRenderApi::clearFrameBuffer();
    EXPECT_EQ(gl_.transcript(), "depthMask(1)\nclear(17664)\n");
    CRRenderSettings::instance().clearColorBuffer = false;
    CRRenderSettings::instance().clearDepthBuffer = false;
    CRRenderSettings::instance().clearStencilBuffer = false;
    gl_.clear();
    CoreRenderApi::clearFrameBuffer();
    EXPECT_TRUE(gl_.calls().empty());
    CoreRenderApi::setClearColor(0, 0, 0, 1);
    CoreRenderApi::setClearColor(0.5f, 0, 0, 1);
    EXPECT_EQ(gl_.transcript(), "clearColor(0.5, 0, 0, 1)\n");
}

// Adds one to the counter under the lock, turns times.
static void incrementUnder(CRCoreLock& lock, long& counter, int turns) {
    for (int i = 0; i < turns; ++i) {
        std::lock_guard<CRCoreLock> held(lock);
        counter = counter + 1;
    }
}

// Threads that find the lock taken wait for it: no increment made under it is lost.
TEST(CoreLockTest, HoldersExcludeEachOther) {
    CRCoreLock lock;
    long counter = 0;
    constexpr int kThreads = 4, kTurns = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([&] { incrementUnder(lock, counter, kTurns); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, long{kThreads} * kTurns);
    EXPECT_TRUE(lock.try_lock());
    EXPECT_FALSE(lock.try_lock());
    lock.unlock();
}

// The favoured thread takes the lock by its own path: still no increment is lost between it
// and the others, and each side finds the lock taken while the other holds it.
TEST(CoreLockTest, AFavouredThreadAndTheOthersExcludeEachOther) {
    CRCoreLock lock;
    if (!lock.favourThisThread()) GTEST_SKIP() << "no process-wide memory barrier here";
    EXPECT_FALSE(std::async(std::launch::async, [&] { return lock.favourThisThread(); }).get()) << "one favoured thread";
    long counter = 0;
    constexpr int kOthers = 3, kTurns = 5000, kFavouredTurns = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kOthers; ++t) threads.emplace_back([&] { incrementUnder(lock, counter, kTurns); });
    incrementUnder(lock, counter, kFavouredTurns);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, long{kOthers} * kTurns + kFavouredTurns);

    auto otherTries = [&] {
        return std::async(std::launch::async, [&] {
                   const bool taken = lock.try_lock();
                   if (taken) lock.unlock();
                   return taken;
               }).get();
    };
    ASSERT_TRUE(lock.try_lock());
    EXPECT_FALSE(otherTries());
    lock.unlock();
    EXPECT_TRUE(otherTries());

    // Another thread holds it: the favoured thread's try fails and its lock waits for the release.
    std::promise<void> holding, release;
    std::thread other([&] {
        std::lock_guard<CRCoreLock> held(lock);
        holding.set_value();
        release.get_future().wait();
        counter = -1;
    });
    holding.get_future().wait();
    EXPECT_FALSE(lock.try_lock());
    release.set_value();
    lock.lock();
    EXPECT_EQ(counter, -1);
    lock.unlock();
    other.join();
}

TEST_F(FrameTest, RenderHoldsTheCoreLockWhileDrawing) {
    LoggingDrawable d(log, "d");
    bool lockedDuringDraw = false;
    d.onDraw = [&] {
        lockedDuringDraw = !std::async(std::launch::async, [] {
                               const bool free = crCommandMutex().try_lock();
                               if (free) crCommandMutex().unlock();
                               return free;
                           }).get();
    };
    CoreRenderApi::addCameraToRenderList(CoreRenderApi::generateCamera());
    list.addDrawable(&d);
    CoreRenderApi::render();
    EXPECT_TRUE(lockedDuringDraw);
}

TEST_F(FrameTest, KeysThatNameNothingLeaveResultsAlone) {
    unsigned width = 7, height = 9;
    CoreRenderApi::getTextureDimensions(0, &width, &height);
    CoreRenderApi::getTextureDimensions(12345, &width, &height);
    EXPECT_EQ(width, 7u);
    const uint32_t key = CoreRenderApi::generateTexture();
    CoreRenderApi::getTextureDimensions(key, nullptr, &height);
    EXPECT_EQ(height, 9u);
    bool success = true;
    CoreRenderApi::loadTexture(0, "x.pvr", &success);
    EXPECT_FALSE(success);
    CoreRenderApi::loadTexture(key, static_cast<const char*>(nullptr), nullptr);
    EXPECT_TRUE(CRTextureManager::instance().lookup(key)->loadFailed());
    CoreRenderApi::removeTexture(key);
    CoreRenderApi::removeTexture(key);
    EXPECT_EQ(CRTextureManager::instance().freeKeys().size(), 1u);
    CoreRenderApi::swapBuffers();
    CoreRenderApi::removeCamera(1);
}

TEST_F(FrameTest, EveryCommandKindNamesItself) {
    bool flag = false;
    unsigned u = 0;
    uint32_t key = 0;
    std::unique_ptr<CRCommand> commands[] = {
        std::make_unique<CRClearRenderList>(), std::make_unique<CRClearFrameBuffer>(),
        std::make_unique<CRClearColor>(0, 0, 0, 0), std::make_unique<CRAddGLClearToRenderList>(0),
        std::make_unique<CRGenerateCamera>(&key), std::make_unique<CRAddCameraToRenderList>(0),
        std::make_unique<CRGenerateTexture>(&key), std::make_unique<CRLoadTexture>(0, "", &flag),
        std::make_unique<CRLoadTextureUsingQ7i>(0, nullptr), std::make_unique<CRGetTextureDimensions>(0, &u, &u),
        std::make_unique<CRRemoveTexture>(0), std::make_unique<CRChangeTextureGCSetting>(0, false)};
    std::set<std::string> names;
    for (const auto& command : commands) names.insert(command->className());
    EXPECT_EQ(names.size(), std::size(commands));
    EXPECT_STREQ(commands[7]->className(), "CRLoadTexture");
    EXPECT_FALSE(commands[7]->isAsync());
    EXPECT_TRUE(commands[10]->isAsync());
}
