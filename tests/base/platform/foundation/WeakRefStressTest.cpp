#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "base/platform/foundation/Object.h"

namespace {
struct Payload : Object {
    explicit Payload(std::atomic<int>& deaths) : deaths_(deaths) {}
    ~Payload() override {
        alive_.store(false);
        deaths_.fetch_add(1);
    }
    std::atomic<bool> alive_{true};
    std::atomic<int>& deaths_;
};
}  // namespace

// Several threads race: each makes the object's first weak handle at the same moment,
// drops its strong reference, then keeps locking while the main thread drops the last
// strong reference it holds. Whoever wins a lock may end up releasing the object
// itself. A handle must never give out a dying object, and the object dies exactly once.
TEST(WeakRefStress, LockersRaceTheLastReleaseOnOtherThreads) {
    constexpr int kLockers = 4;
    constexpr int kRounds = 3000;
    std::atomic<int> deaths{0};
    std::atomic<int> sawDying{0};
    std::atomic<long> locked{0};
    int wrongDeathCounts = 0;
    std::vector<Ref<Payload>> handOut(kLockers);
    std::barrier<> roundStart(kLockers + 1), roundEnd(kLockers + 1);

    std::vector<std::thread> lockers;
    for (int t = 0; t < kLockers; ++t)
        lockers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                roundStart.arrive_and_wait();
                WeakRef<Payload> weak(handOut[t]);  // first weak handles race to be made
                handOut[t] = nullptr;
                // Bounded: lockers passing the object between them could keep it alive.
                for (int i = 0; i < 200; ++i) {
                    Ref<Payload> strong = weak.lock();
                    if (!strong) break;
                    locked.fetch_add(1, std::memory_order_relaxed);
                    if (!strong->alive_.load()) sawDying.fetch_add(1);
                }
                roundEnd.arrive_and_wait();  // weak goes out of scope on this thread
            }
        });

    for (int round = 0; round < kRounds; ++round) {
        Ref<Payload> object = make<Payload>(deaths);
        for (Ref<Payload>& r : handOut) r = object;
        roundStart.arrive_and_wait();
        object = nullptr;
        roundEnd.arrive_and_wait();
        if (deaths.load() != round + 1) ++wrongDeathCounts;  // every handle is gone by now
    }
    for (std::thread& t : lockers) t.join();
    EXPECT_EQ(wrongDeathCounts, 0);
    EXPECT_EQ(sawDying.load(), 0);
    EXPECT_GT(locked.load(), 0);
}
