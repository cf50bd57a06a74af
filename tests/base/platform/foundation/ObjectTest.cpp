#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/Value.h"

namespace {
struct Tracked : Object {
    explicit Tracked(std::atomic<int>& deaths) : deaths_(deaths) {}
    ~Tracked() override { deaths_.fetch_add(1); }
    std::atomic<int>& deaths_;
};

// Makes and drops handles to itself while dying.
struct SelfReferencing : Object {
    ~SelfReferencing() override {
        Ref<SelfReferencing> again(this);
        WeakRef<SelfReferencing> weak(this);
        (void)weak.lock();
    }
};
// Hands strong and weak handles to itself out of its constructor, as initialisers do.
struct RegistersInConstructor : Object {
    explicit RegistersInConstructor(std::vector<Ref<Object>>& registry) {
        registry.push_back(Ref<Object>(this));
        weakSelf = WeakRef<Object>(this);
        lockedInConstructor = static_cast<bool>(weakSelf.lock());
    }
    WeakRef<Object> weakSelf;
    bool lockedInConstructor = false;
};
// Counts the releases that leave it one reference, when it asks to.
struct FallWatcher : Object {
    explicit FallWatcher(bool watch) {
        if (watch) watchFallToOne();
    }
    void countFellToOne() const override { ++falls; }
    mutable int falls = 0;
};
}  // namespace

TEST(Object, OnlyAWatchedObjectHearsItsCountFallToOne) {
    for (const bool watch : {true, false}) {
        Ref<FallWatcher> object = make<FallWatcher>(watch);
        {
            Ref<FallWatcher> second = object, third = object;  // 3, then back to 2 and to 1
        }
        object->retain(3);
        object->release(2);  // 4 -> 2
        object->release(1);  // 2 -> 1
        object->retain(2);
        object->release(2);  // 3 -> 1 in one step
        WeakRef<FallWatcher> weak(object);
        Ref<FallWatcher> locked = weak.lock();
        locked = nullptr;  // through the counted path of an object with weak handles
        EXPECT_EQ(object->falls, watch ? 4 : 0);
    }
}

TEST(Object, HandlesToSelfInsideTheConstructorAreSafe) {
    std::vector<Ref<Object>> registry;
    Ref<RegistersInConstructor> made = make<RegistersInConstructor>(registry);
    EXPECT_TRUE(made->lockedInConstructor);
    EXPECT_EQ(made->retainCount(), 2u);  // ours and the registry's
    WeakRef<Object> weak = made->weakSelf;
    made = nullptr;
    EXPECT_TRUE(weak.lock());
    registry.clear();
    EXPECT_FALSE(weak.lock());
}

// References taken and dropped several at once count as many single ones; the last drop
// destroys, once, and clears weak handles.
TEST(Object, BatchesOfReferencesCountAsSingleOnes) {
    std::atomic<int> deaths{0};
    Ref<Tracked> a = make<Tracked>(deaths);
    WeakRef<Tracked> weak = a;
    a->retain(1000);
    a->release(0);
    EXPECT_EQ(a->retainCount(), 1001u);
    a->release(999);
    Tracked* raw = a.get();
    a = nullptr;
    EXPECT_EQ(deaths.load(), 0);
    EXPECT_TRUE(weak.lock());
    raw->release(1);
    EXPECT_EQ(deaths.load(), 1);
    EXPECT_FALSE(weak.lock());
}

// A cast from a handle given up moves its reference over; a failed one still drops it.
TEST(Object, CastFromAHandleGivenUpKeepsTheCount) {
    std::atomic<int> deaths{0};
    Ref<Tracked> a = make<Tracked>(deaths);
    Ref<Tracked> moved = cast<Tracked>(Ref<Object>(a));
    EXPECT_EQ(moved, a);
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_FALSE(cast<SelfReferencing>(Ref<Object>(a)));
    EXPECT_EQ(a->retainCount(), 2u);
    moved = nullptr;
    a = nullptr;
    EXPECT_EQ(deaths.load(), 1);
}

TEST(Object, RefCountsAndDestroysOnce) {
    std::atomic<int> deaths{0};
    {
        Ref<Tracked> a = make<Tracked>(deaths);
        Ref<Object> b = a;
        EXPECT_EQ(a->retainCount(), 2u);
        Ref<Object> c = std::move(b);
        EXPECT_EQ(a->retainCount(), 2u);
        EXPECT_EQ(cast<Tracked>(c).get(), a.get());
    }
    EXPECT_EQ(deaths.load(), 1);
    { Ref<SelfReferencing> s = make<SelfReferencing>(); }  // must not delete twice
}

TEST(Object, HandlesDroppedOnTwoThreadsAtOnceDestroyOnce) {
    std::atomic<int> deaths{0};
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        Ref<Tracked> first = make<Tracked>(deaths);
        Ref<Tracked> second = first;
        std::atomic<bool> go{false};
        std::thread other([&] {
            while (!go.load()) {}
            second = nullptr;
        });
        go.store(true);
        first = nullptr;
        other.join();
    }
    EXPECT_EQ(deaths.load(), kRounds);
}

TEST(Object, AValueTakesOverAMovedHandle) {
    std::atomic<int> deaths{0};
    Ref<Tracked> made = make<Tracked>(deaths);
    Tracked* object = made.get();
    Value v(std::move(made));
    EXPECT_FALSE(made);
    EXPECT_EQ(v.object(), object);
    EXPECT_EQ(object->retainCount(), 1u);
    Value copy = v;
    EXPECT_EQ(object->retainCount(), 2u);
    v = Value();
    EXPECT_EQ(deaths.load(), 0);
    copy = Value(Ref<Tracked>());  // a nil handle gives nil
    EXPECT_TRUE(copy.isNil());
    EXPECT_EQ(deaths.load(), 1);
}

TEST(WeakRef, ZeroesWhenTheObjectDies) {
    std::atomic<int> deaths{0};
    WeakRef<Tracked> weak;
    {
        Ref<Tracked> strong = make<Tracked>(deaths);
        weak = WeakRef<Tracked>(strong);
        EXPECT_EQ(weak.lock().get(), strong.get());
        EXPECT_TRUE(weak.refersTo(strong.get()));
    }
    EXPECT_FALSE(weak.lock());
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(deaths.load(), 1);
}

TEST(WeakRef, RacesBetweenLockAndTheLastReleaseOnAnotherThread) {
    std::atomic<int> deaths{0};
    constexpr int kRounds = 2000;
    int observedAlive = 0;
    for (int round = 0; round < kRounds; ++round) {
        Ref<Tracked> strong = make<Tracked>(deaths);
        WeakRef<Tracked> weak(strong);
        std::atomic<bool> go{false};
        std::thread releaser([&] {
            while (!go.load()) {}
            strong = nullptr;  // the last strong reference goes away on this thread
        });
        go.store(true);
        // Whatever lock() returns is either the live object or nil, never a dangling one.
        for (int i = 0; i < 50; ++i) {
            if (Ref<Tracked> r = weak.lock()) {
                ++observedAlive;
                EXPECT_EQ(r->retainCount() >= 1, true);
            }
        }
        releaser.join();
        EXPECT_FALSE(weak.lock());
    }
    EXPECT_EQ(deaths.load(), kRounds);
    EXPECT_GT(observedAlive, 0);
}
