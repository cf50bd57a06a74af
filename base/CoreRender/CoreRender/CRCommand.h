#pragma once
// Every way into the render core is a command: built with its arguments and pointers to
// where its results go (on the heap, or in place for the per-frame list kinds), run at once on the calling thread under the core's one
// lock, and destroyed. Nothing is queued: when a runner returns, the results are in place.

#include <atomic>
#include <memory>
#include <mutex>

class CRCommand {
public:
    virtual ~CRCommand() = default;
    // Works against the asset managers, the render list or the GL state; never runs another
    // command (the lock is not recursive).
    virtual void execute() = 0;
    // True for the kinds that return nothing.
    virtual bool isAsync() const = 0;
    virtual const char* className() const = 0;
};

// A futex word (0 free, 1 held, 2 held with threads waiting): every drawn object's command
// takes it, so taking it free costs one atomic operation and no call.
class CRCoreLock {
public:
    void lock() {
        if (!try_lock()) lockContended();
    }
    bool try_lock() {
        int expected = 0;
        return state_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void unlock() {
        if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
    }

private:
    void lockContended();
    std::atomic<int> state_{0};
};

// The core's lock: held for every command, and for the whole of a frame's drawing, so a
// command from a background queue never changes a table while the frame walks it.
inline constinit CRCoreLock crTheCoreLock;
inline CRCoreLock& crCommandMutex() { return crTheCoreLock; }

// For kinds whose results the caller reads afterwards.
void crRunCommand(std::unique_ptr<CRCommand> command);
// The same for a command the caller built in place: the kinds issued for every drawn object
// of every frame skip the heap (and, the kind being known here, the virtual call).
template <typename Command>
void crRunCommand(Command& command) {
    std::lock_guard<CRCoreLock> lock(crCommandMutex());
    command.execute();
}
// For kinds that return nothing; the same as crRunCommand.
void crSubmitCommand(std::unique_ptr<CRCommand> command);

// The core clock: seconds since 1970 on the platform clock, read at start-up and after every
// frame, so every command of a frame stamps its assets with the time the previous frame ended.
inline double crCoreClock = 0;  // written by crUpdateCurrentTime only
inline double crCurrentTime() { return crCoreClock; }
void crUpdateCurrentTime();

// Highest garbage-collection level asked since the last frame (0 none), and whether the
// asset clocks are to be reset first; both applied by the next frame.
int crPendingGarbageCollectLevel();
void crRaisePendingGarbageCollectLevel(int level);
void crClearPendingGarbageCollectLevel();
bool crResetGarbageCollectClocksPending();
void crSetResetGarbageCollectClocksPending(bool pending);
