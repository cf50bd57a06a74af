#include "base/CoreRender/CoreRender/CRCommand.h"

#include "base/platform/foundation/Clock.h"

namespace {

int pendingLevel = 0;
bool resetPending = false;

}  // namespace

void CRCoreLock::lockContended() {
    while (state_.exchange(2, std::memory_order_acquire) != 0) state_.wait(2, std::memory_order_relaxed);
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
