#include "base/CoreRender/CoreRender/CRCommand.h"

#include "base/platform/foundation/Clock.h"

namespace {

double currentTime = 0;
int pendingLevel = 0;
bool resetPending = false;

}  // namespace

std::mutex& crCommandMutex() {
    static std::mutex mutex;
    return mutex;
}

void crRunCommand(std::unique_ptr<CRCommand> command) {
    if (!command) return;
    std::lock_guard<std::mutex> lock(crCommandMutex());
    command->execute();
    command.reset();
}

void crRunCommand(CRCommand& command) {
    std::lock_guard<std::mutex> lock(crCommandMutex());
    command.execute();
}

void crSubmitCommand(std::unique_ptr<CRCommand> command) { crRunCommand(std::move(command)); }

double crCurrentTime() { return currentTime; }

void crUpdateCurrentTime() { currentTime = Clock::current()->serverNow(); }

int crPendingGarbageCollectLevel() { return pendingLevel; }

void crRaisePendingGarbageCollectLevel(int level) {
    if (level > pendingLevel) pendingLevel = level;
}

void crClearPendingGarbageCollectLevel() { pendingLevel = 0; }

bool crResetGarbageCollectClocksPending() { return resetPending; }

void crSetResetGarbageCollectClocksPending(bool pending) { resetPending = pending; }
