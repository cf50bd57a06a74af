#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

struct TestAsset : CRAsset {
    int unloads = 0;
    int lastLevel = 0;
    void unload(int level) override {
        ++unloads;
        lastLevel = level;
        setUnloaded(true);
    }
    void load() override { setUnloaded(false); }
    uint64_t memorySize() const override { return 100; }
};

// Kind 1 leaves the entry empty, as a mesh of an unknown kind does.
struct TestManager : CRAssetManager<TestAsset> {
    void createAsset(int key, int kind) override {
        if (kind == 1) return;
        auto asset = std::make_unique<TestAsset>();
        asset->setIdleTimes(15.0f, 1.0f);
        setAsset(key, std::move(asset));
    }
};

class AssetManagerTest : public RenderCoreTest {};

}  // namespace

TEST_F(AssetManagerTest, FreedKeysComeBackMostRecentFirstAndTheTableGrowsByTen) {
    TestManager manager;
    EXPECT_EQ(manager.generateKey(0), 1);
    EXPECT_EQ(manager.generateKey(0), 2);
    EXPECT_EQ(manager.generateKey(0), 3);
    manager.remove(2);
    manager.remove(3);
    EXPECT_EQ(manager.generateKey(0), 3);
    EXPECT_EQ(manager.generateKey(0), 2);

    for (int key = 4; key <= 9; ++key) EXPECT_EQ(manager.generateKey(0), key);
    EXPECT_EQ(manager.capacity(), 10);
    EXPECT_EQ(manager.generateKey(0), 10);  // key 10 needs entry 10: the table grows
    EXPECT_EQ(manager.capacity(), 20);

    manager.remove(0);
    manager.remove(500);
    EXPECT_TRUE(manager.freeKeys().empty());
    EXPECT_EQ(manager.lookup(0), nullptr);
    EXPECT_EQ(manager.lookup(20), nullptr);
}

TEST_F(AssetManagerTest, AtMost31999KeysAreInUse) {
    TestManager manager;
    for (int key = 1; key <= 31999; ++key) ASSERT_EQ(manager.generateKey(0), key);
    EXPECT_EQ(manager.capacity(), 32000);
    EXPECT_EQ(manager.generateKey(0), 0);
    manager.remove(1234);
    EXPECT_EQ(manager.generateKey(0), 1234);
    EXPECT_EQ(manager.generateKey(0), 0);
}

TEST_F(AssetManagerTest, AKeyWithoutAnAssetIsHandedOutAndIgnored) {
    TestManager manager;
    const int key = manager.generateKey(1);
    EXPECT_EQ(key, 1);
    EXPECT_EQ(manager.lookup(1), nullptr);
    manager.remove(1);  // nothing there: the key is not freed twice
    EXPECT_EQ(manager.generateKey(0), 2);
}

TEST_F(AssetManagerTest, GarbageCollectionByIdleTimeAndLevel) {
    struct Case { double idle; int level; bool unloaded; } cases[] = {
        {10, 2, true}, {10, 1, false}, {20, 1, true}, {20, 2, true}, {20, 3, false}, {0.5, 2, false}, {20, 0, false}};
    for (const Case& c : cases) {
        TestManager manager;
        const int key = manager.generateKey(0);
        manager.touch(key);
        advance(c.idle);
        manager.garbageCollect(c.level);
        EXPECT_EQ(manager.lookup(key)->unloaded(), c.unloaded) << c.idle << " s at level " << c.level;
        if (c.unloaded) {
            EXPECT_EQ(manager.lookup(key)->lastLevel, c.level);
        }
    }
}

TEST_F(AssetManagerTest, CollectionSkipsWhatItMayNotOrNeedNotUnload) {
    TestManager manager;
    const int pinned = manager.generateKey(0), done = manager.generateKey(0), never = manager.generateKey(0);
    manager.lookup(pinned)->setCollectable(false);
    manager.lookup(done)->setUnloaded(true);
    manager.lookup(never)->setIdleTimes(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    advance(1e9);
    manager.garbageCollect(2);
    EXPECT_EQ(manager.lookup(pinned)->unloads, 0);
    EXPECT_EQ(manager.lookup(done)->unloads, 0);
    EXPECT_EQ(manager.lookup(never)->unloads, 0);

    // The next touch reloads and stamps.
    manager.touch(done);
    EXPECT_FALSE(manager.lookup(done)->unloaded());
    EXPECT_EQ(manager.lookup(done)->lastUseTime(), crCurrentTime());
}

TEST_F(AssetManagerTest, ResetClocksProtectsEverythingFromTheNextCollection) {
    TestManager manager;
    const int key = manager.generateKey(0);
    advance(100);
    manager.resetGarbageCollectClocks();
    manager.garbageCollect(2);
    EXPECT_EQ(manager.lookup(key)->unloads, 0);
}

TEST_F(AssetManagerTest, DeferredRemovalKeepsTheKeyTakenUntilTheFrame) {
    TestManager manager;
    const int key = manager.generateKey(0);
    manager.removeDeferred(key);
    manager.removeDeferred(key);  // at most once
    EXPECT_NE(manager.lookup(key), nullptr);
    EXPECT_EQ(manager.generateKey(0), 2);
    manager.deleteRemovedAssets();
    EXPECT_EQ(manager.lookup(key), nullptr);
    EXPECT_EQ(manager.generateKey(0), key);
    EXPECT_EQ(manager.memoryUsed(), 200u);
}
