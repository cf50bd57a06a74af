#include "base/CoreRender/CoreRender/CRCommand.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/platform/foundation/Clock.h"

namespace {

int pendingLevel = 0;
bool resetPending = false;

}  // namespace

namespace {

// A memory barrier on every running thread of the process, the caller's included.
void barrierOnEveryThread() {
    if (syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0) {
        // Registered at favouring, so it cannot fail; exclusion depends on it.
        std::perror("render core: membarrier");
        std::abort();
    }
}

}  // namespace

bool CRCoreLock::favourThisThread() {
    if (syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) != 0) return false;
    // The others' side reads favoured_ under the futex word: none of them holds the lock now
    // without having seen the favour it was taken under.
    acquireOthers();
    const void* none = nullptr;
    const bool made = favoured_.compare_exchange_strong(none, thisThread(), std::memory_order_relaxed);
    releaseOthers();
    return made;
}

void CRCoreLock::releaseFavoured() {
    favouredHolds_.store(0, std::memory_order_release);
    favouredHolds_.notify_all();
}

void CRCoreLock::lockFavouredContended() {
    for (;;) {
        while (otherClaims_.load(std::memory_order_acquire) != 0) otherClaims_.wait(1, std::memory_order_acquire);
        if (tryFavoured()) return;
    }
}

void CRCoreLock::acquireOthers() {
    if (takeOthers()) return;
    while (others_.exchange(2, std::memory_order_acquire) != 0) others_.wait(2, std::memory_order_relaxed);
}

bool CRCoreLock::claimAgainstFavoured() {
    claimed_ = favoured_.load(std::memory_order_relaxed) != nullptr;
    if (!claimed_) return false;
    otherClaims_.store(1, std::memory_order_relaxed);
    barrierOnEveryThread();
    // Claimed: the favoured thread backs off from now on.
    return true;
}

void CRCoreLock::lockOther() {
    acquireOthers();
    if (!claimAgainstFavoured()) return;
    while (favouredHolds_.load(std::memory_order_acquire) != 0) favouredHolds_.wait(1, std::memory_order_acquire);
}

bool CRCoreLock::tryOther() {
    if (!takeOthers()) return false;
    if (!claimAgainstFavoured() || favouredHolds_.load(std::memory_order_acquire) == 0) return true;
    unlockOther();
    return false;
}

void CRCoreLock::unlockOther() {
    if (claimed_) {
        claimed_ = false;
        otherClaims_.store(0, std::memory_order_release);
        otherClaims_.notify_all();
    }
    releaseOthers();
}

void crRunCommand(std::unique_ptr<CRCommand> command) {
    if (!command) return;
    std::lock_guard<CRCoreLock> lock(crCommandMutex());
    command->execute();
    command.reset();
}

void crSubmitCommand(std::unique_ptr<CRCommand> command) { crRunCommand(std::move(command)); }

void crUpdateCurrentTime() { crCoreClock = Clock::current()->serverNow(); }

int crPendingGarbageCollectLevel() { return pendingLevel; }

void crRaisePendingGarbageCollectLevel(int level) {
    if (level > pendingLevel) pendingLevel = level;
}

void crClearPendingGarbageCollectLevel() { pendingLevel = 0; }

bool crResetGarbageCollectClocksPending() { return resetPending; }

void crSetResetGarbageCollectClocksPending(bool pending) { resetPending = pending; }
