#include <gtest/gtest.h>

#include "base/PAL/LRUCache.h"
#include "base/PAL/ObjectMaps.h"
#include "base/PAL/ObjectPool.h"
#include "base/PAL/Q7CXX.h"
#include "base/platform/foundation/Array.h"
#include "tests/test_support/LogCapture.h"

namespace {

// Counts its destructions, to see what a container releases.
class Tracked : public Object {
public:
    explicit Tracked(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Tracked() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_;
};

class Image : public Object, public ByteSized {
public:
    explicit Image(int64_t bytes) : bytes_(bytes) {}
    int64_t byteSize() const override { return bytes_; }

private:
    int64_t bytes_;
};

Ref<Image> image(int64_t bytes) { return make<Image>(bytes); }

}  // namespace

// ---- Q7CXX containers ----

namespace {
template <class Base>
class Flagged : public Base {
public:
    explicit Flagged(bool* destroyed) : destroyed_(destroyed) {}
    ~Flagged() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};
}  // namespace

TEST(Q7CXX, DestroyedThroughTheBasePointer) {
    bool listGone = false, mapGone = false, setGone = false;
    Q7CXXArrayList<float>* list = new Flagged<Q7CXXArrayList<float>>(&listGone);
    Q7CXXHashMap<void*, double>* map = new Flagged<Q7CXXHashMap<void*, double>>(&mapGone);
    Q7CXXHashSet<int*>* set = new Flagged<Q7CXXHashSet<int*>>(&setGone);
    delete list;
    delete map;
    delete set;
    EXPECT_TRUE(listGone);
    EXPECT_TRUE(mapGone);
    EXPECT_TRUE(setGone);
}

TEST(Q7CXX, PointerKeysHashToTheirValueAndClearKeepsTheBuckets) {
    int a = 0;
    EXPECT_EQ(VoidHashFunctor()(&a), reinterpret_cast<uintptr_t>(&a));
    Q7CXXHashMap<void*, double> times;
    EXPECT_EQ(times.hash_function()(&a), reinterpret_cast<uintptr_t>(&a));
    for (int i = 0; i < 100; ++i) times[&a + i] = i;
    size_t buckets = times.bucket_count();
    times.clear();
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(times.bucket_count(), buckets);
}

TEST(Q7CXX, ObjCValueMapReleasesItsValuesOnClearAndDestruction) {
    int destroyed = 0;
    auto* textures = new Q7CXXObjCValueHashMap<unsigned long, Ref<Tracked>>();
    (*textures)[1] = make<Tracked>(&destroyed);
    (*textures)[2] = make<Tracked>(&destroyed);
    Q7CXXHashMap<unsigned long, Ref<Tracked>, std::hash<unsigned long>>* base = textures;
    base->clear();  // the override, through the base
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(textures->empty());
    (*textures)[3] = make<Tracked>(&destroyed);
    delete base;
    EXPECT_EQ(destroyed, 3);
}

namespace {
// Looks at the map that is releasing it, as a texture that unregisters itself would.
class Reentrant : public Object {
public:
    Reentrant(Q7CXXObjCValueHashMap<int, Ref<Reentrant>>* map, size_t* seen) : map_(map), seen_(seen) {}
    ~Reentrant() override { *seen_ = map_->size(); }

private:
    Q7CXXObjCValueHashMap<int, Ref<Reentrant>>* map_;
    size_t* seen_;
};
}  // namespace

TEST(Q7CXX, ObjCValueMapIsEmptyWhenItsValuesGo) {
    Q7CXXObjCValueHashMap<int, Ref<Reentrant>> map;
    size_t seen = 99;
    map[1] = make<Reentrant>(&map, &seen);
    map.clear();
    EXPECT_EQ(seen, 0u);
}

// ---- LRUCache ----

TEST(LRUCache, EvictsTheLeastRecentlyUsed) {
    struct Case { bool readAAfterB; const char* evicted; const char* kept; };
    for (Case c : {Case{false, "a", "b"}, Case{true, "b", "a"}}) {
        auto cache = make<LRUCache>(100);
        auto a = image(40);
        cache->setObject(a, "a");
        cache->setObject(image(50), "b");
        if (c.readAAfterB) {
            EXPECT_EQ(cache->objectForKey("a").get(), a.get());
        }
        cache->setObject(image(30), "c");
        EXPECT_FALSE(cache->objectForKey(c.evicted)) << c.evicted;
        EXPECT_TRUE(cache->objectForKey(c.kept)) << c.kept;
        EXPECT_TRUE(cache->objectForKey("c"));
        EXPECT_LE(cache->cacheSize(), 100);
        EXPECT_EQ(cache->count(), 2u);
    }
}

TEST(LRUCache, ALargerObjectRaisesTheBudgetAndEvictsEverythingElse) {
    auto cache = make<LRUCache>(100);
    cache->setObject(image(40), "a");
    cache->setObject(image(50), "b");
    cache->setObject(image(150), "big");
    EXPECT_EQ(cache->maxCacheSize(), 150);
    EXPECT_EQ(cache->cacheSize(), 150);
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_FALSE(cache->objectForKey("a"));
    EXPECT_FALSE(cache->objectForKey("b"));
}

TEST(LRUCache, AnExistingKeyKeepsItsObject) {
    auto cache = make<LRUCache>(100);
    auto first = image(10);
    cache->setObject(first, "k");
    cache->setObject(image(20), "k");
    EXPECT_EQ(cache->objectForKey("k").get(), first.get());
    EXPECT_EQ(cache->cacheSize(), 10);
}

TEST(LRUCache, OneObjectUnderTwoKeysCostsOnceAndLeavesWithBoth) {
    auto cache = make<LRUCache>(100);
    auto shared = image(60);
    cache->setObject(shared, "first");
    cache->setObject(shared, "second");
    EXPECT_EQ(cache->cacheSize(), 60);
    EXPECT_EQ(cache->count(), 1u);
    cache->setObject(image(50), "other");
    EXPECT_FALSE(cache->objectForKey("first"));
    EXPECT_FALSE(cache->objectForKey("second"));
    EXPECT_EQ(cache->cacheSize(), 50);
}

TEST(LRUCache, RemoveAllObjectsAndRefusals) {
    auto cache = make<LRUCache>(100);
    int destroyed = 0;
    {
        class Counted : public Tracked, public ByteSized {
        public:
            using Tracked::Tracked;
            int64_t byteSize() const override { return -5; }  // a negative size costs nothing
        };
        cache->setObject(make<Counted>(&destroyed), "x");
    }
    EXPECT_EQ(cache->cacheSize(), 0);
    LogCapture log;
    cache->setObject(Ref<Image>(), "nil object");
    cache->setObject(image(1), Value());
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(cache->count(), 1u);
    cache->removeAllObjects();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(cache->cacheSize(), 0);
    EXPECT_FALSE(cache->objectForKey("x"));
}

// ---- small maps ----

TEST(HashMapIntInt, GetEntersAnAbsentKeyWithZero) {
    auto map = make<HashMapIntInt>();
    EXPECT_FALSE(map->containsKey(4));
    EXPECT_EQ(map->get(4), 0);
    EXPECT_TRUE(map->containsKey(4));
    map->putKey(4, 9);
    map->putKey(-1, 2);
    EXPECT_EQ(map->get(4), 9);
    EXPECT_EQ(map->get(-1), 2);
}

TEST(IntPair2ObjectMap, HoldsOneReferencePerObject) {
    int destroyed = 0;
    auto map = make<IntPair2ObjectMap>();
    map->putValue(make<Tracked>(&destroyed), 1, 2);
    auto kept = make<Tracked>(&destroyed);
    map->putValue(kept, 1, 3);
    map->putValue(make<Tracked>(&destroyed), 1, 2);  // replaces and releases the first
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(map->getObjectAtPairFirst(1, 3).get(), kept.get());

    EXPECT_FALSE(map->containsPairFirst(2, 1));
    EXPECT_FALSE(map->getObjectAtPairFirst(2, 1));
    EXPECT_TRUE(map->containsPairFirst(2, 1));  // asking entered the pair

    map->erasePairFirst(1, 2);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(map->containsPairFirst(1, 2));
    map->putValue(make<Tracked>(&destroyed), 5, 5);
    map = nullptr;
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(kept->retainCount(), 1u);
}

namespace {
#define TEST_ITEM_FIELDS(F) F(int64_t, id, setId) F(String, name, setName)
class TestItem : public Object {
    DECLARE_MODEL(TestItem, Object, TEST_ITEM_FIELDS)
};
Ref<TestItem> item(int64_t itemId, const char* name) {
    auto i = make<TestItem>();
    i->setId(itemId);
    i->setName(name);
    return i;
}
}  // namespace
DEFINE_CLASS(TestItem)

TEST(ItemMap, StoresItemsUnderTheirIds) {
    auto map = make<ItemMap>();
    EXPECT_TRUE(map->empty());
    LogCapture log;
    map->setupMap(Array::with({item(1, "one"), item(5000000000LL, "big"), "not an item", item(1, "one again")}).get());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_FALSE(map->empty());
    EXPECT_EQ(cast<TestItem>(map->get(1))->name(), "one again");
    EXPECT_EQ(cast<TestItem>(map->get(5000000000LL))->name(), "big");
    EXPECT_FALSE(map->get(2));
    map->setupMap(Array::with({item(2, "two")}).get());
    EXPECT_FALSE(map->get(1));
    EXPECT_TRUE(map->get(2));
    map->setupMap(nullptr);
    EXPECT_TRUE(map->empty());
}

// ---- object pools ----

namespace {
int gPooledDestroyed = 0;

class Pooled : public PoolingObject {
    DECLARE_CLASS(Pooled, PoolingObject)
public:
    ~Pooled() override { ++gPooledDestroyed; }
    void init() override {
        PoolingObject::init();
        ++inits;
    }
    void willReturnToPool() override { ++returns; }
    int inits = 0;
    int returns = 0;
};

class SmallPooled : public Pooled {
    DECLARE_CLASS(SmallPooled, Pooled)
public:
    static int classPoolSize() { return 2; }
};

class NotPooled : public Object {
    DECLARE_CLASS(NotPooled, Object)
};

Pooled* fresh(ObjectPool& pool) {
    auto* p = dynamic_cast<Pooled*>(pool.nextInstance());
    if (p) p->init();
    return p;
}
}  // namespace
DEFINE_CLASS(Pooled)
BEGIN_METHODS(SmallPooled)
CLASS_METHOD("classPoolSize", &SmallPooled::classPoolSize)
END_METHODS
DEFINE_CLASS(NotPooled)

TEST(ObjectPool, SizeComesFromTheClassOrIs50) {
    EXPECT_EQ(make<ObjectPool>(Pooled::staticClassInfo())->poolSize(), 50);
    EXPECT_EQ(make<ObjectPool>(SmallPooled::staticClassInfo())->poolSize(), 2);
}

TEST(ObjectPool, KeepsAtMostPoolSizePlusOneFreeInstances) {
    auto pool = make<ObjectPool>(Pooled::staticClassInfo());
    std::vector<Pooled*> inUse;
    for (int i = 0; i < 52; ++i) inUse.push_back(fresh(*pool));
    gPooledDestroyed = 0;
    for (Pooled* p : inUse) p->poolRelease();
    EXPECT_EQ(pool->availableCount(), 51u);
    EXPECT_EQ(gPooledDestroyed, 1);  // the 52nd
    pool->releaseAll();
    EXPECT_EQ(pool->availableCount(), 0u);
    EXPECT_EQ(gPooledDestroyed, 52);
}

TEST(ObjectPool, RecyclesTheLastReturnedInstanceOnlyWhenItsCountReachesZero) {
    auto pool = make<ObjectPool>(Pooled::staticClassInfo());
    Pooled* p = fresh(*pool);
    EXPECT_EQ(p->referenceCount(), 1u);
    EXPECT_TRUE(p->recycleable());
    p->poolRetain();
    p->poolRelease();
    EXPECT_EQ(pool->availableCount(), 0u);
    EXPECT_EQ(p->returns, 0);
    p->poolRelease();
    EXPECT_EQ(pool->availableCount(), 1u);
    EXPECT_EQ(p->returns, 1);
    EXPECT_EQ(p->referenceCount(), 1u);  // owned by the pool

    Pooled* again = fresh(*pool);
    EXPECT_EQ(again, p);
    EXPECT_EQ(again->inits, 2);
    EXPECT_EQ(again->referenceCount(), 1u);
    EXPECT_EQ(pool->availableCount(), 0u);
    again->poolRelease();
}

TEST(ObjectPool, InstancesThatCannotGoBackAreDestroyed) {
    auto pool = make<ObjectPool>(Pooled::staticClassInfo());
    gPooledDestroyed = 0;
    auto* uninitialised = dynamic_cast<Pooled*>(pool->nextInstance());  // init() never called: not recycleable
    uninitialised->poolRelease();
    EXPECT_EQ(gPooledDestroyed, 1);

    Pooled* p = fresh(*pool);
    p->setRecycleable(false);
    p->poolRelease();
    EXPECT_EQ(gPooledDestroyed, 2);

    // A pool that has gone no longer takes its instances back.
    Pooled* orphan = fresh(*pool);
    pool = nullptr;
    orphan->poolRelease();
    EXPECT_EQ(gPooledDestroyed, 3);
}

TEST(ObjectPool, OtherHandlesKeepTheMemoryButNotThePlaceInThePool) {
    auto pool = make<ObjectPool>(Pooled::staticClassInfo());
    gPooledDestroyed = 0;
    Pooled* p = fresh(*pool);
    Ref<Object> held(p);
    p->setRecycleable(false);
    p->poolRelease();
    EXPECT_EQ(gPooledDestroyed, 0);
    EXPECT_EQ(held->retainCount(), 1u);
    held = nullptr;
    EXPECT_EQ(gPooledDestroyed, 1);
    EXPECT_EQ(pool->availableCount(), 0u);
}

TEST(ObjectPool, RefusesClassesThatAreNotPooledAndStrayReturns) {
    auto pool = make<ObjectPool>(NotPooled::staticClassInfo());
    LogCapture log;
    EXPECT_EQ(pool->nextInstance(), nullptr);
    auto pooled = make<ObjectPool>(Pooled::staticClassInfo());
    Pooled* p = fresh(*pooled);
    pooled->returnObjectToPool(p);  // still in use
    p->poolRelease();
    p->poolRelease();               // one release too many
    EXPECT_EQ(log.count(), 3u);
    EXPECT_EQ(pooled->availableCount(), 1u);
}

TEST(ObjectPoolManager, OnePoolPerClassThroughAlloc) {
    ObjectPoolManager::resetInstance();
    SmallPooled* a = PoolingObject::alloc<SmallPooled>();
    ASSERT_NE(a, nullptr);
    a->init();
    EXPECT_EQ(PoolingObject::cachedObjectPool<SmallPooled>().get(), ObjectPoolManager::instance().poolWithClass(SmallPooled::staticClassInfo()).get());
    EXPECT_NE(PoolingObject::cachedObjectPool<SmallPooled>().get(), PoolingObject::cachedObjectPool<Pooled>().get());
    a->poolRelease();
    EXPECT_EQ(PoolingObject::alloc<SmallPooled>(), a);
    a->init();
    a->poolRelease();
    gPooledDestroyed = 0;
    ObjectPoolManager::instance().releaseAll();
    EXPECT_EQ(gPooledDestroyed, 1);
    EXPECT_EQ(PoolingObject::cachedObjectPool<SmallPooled>()->availableCount(), 0u);
    ObjectPoolManager::resetInstance();
}
