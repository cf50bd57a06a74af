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

// The core's lock. Nearly every command comes from one thread (the main thread, which
// favours itself at start-up); it takes the lock with no atomic read-modify-write: it marks
// itself holding and checks that no other thread has claimed the lock. Another thread first
// queues on a futex word among the others (0 free, 1 held, 2 held with threads waiting), then
// claims the lock and makes every thread of the process pass a memory barrier (membarrier)
// before it reads the favoured thread's mark, so the two never both find the other absent.
// Where the system offers no such barrier, no thread is favoured and all take the futex word.
class CRCoreLock {
public:
    void lock() {
        if (favoured()) {
            if (!tryFavoured()) lockFavouredContended();
        } else {
            lockOther();
        }
    }
    bool try_lock() { return favoured() ? tryFavoured() : tryOther(); }
    void unlock() {
        if (heldByFavoured_) unlockFavoured();
        else unlockOther();
    }
    // The calling thread becomes the favoured one, once per lock and where the system allows
    // it; false otherwise. Not while the calling thread holds the lock.
    bool favourThisThread();

private:
    static const void* thisThread() {
        static thread_local const char marker = 0;
        return &marker;
    }
    bool favoured() const { return favoured_.load(std::memory_order_relaxed) == thisThread(); }
    bool tryFavoured() {
        favouredHolds_.store(1, std::memory_order_relaxed);
        // The other side's barrier orders this store before the read below.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (otherClaims_.load(std::memory_order_acquire) == 0) {
            heldByFavoured_ = true;
            return true;
        }
        releaseFavoured();
        return false;
    }
    void unlockFavoured() {
        heldByFavoured_ = false;
        favouredHolds_.store(0, std::memory_order_release);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (otherClaims_.load(std::memory_order_relaxed) != 0) favouredHolds_.notify_all();
    }
    void releaseFavoured();
    void lockFavouredContended();
    // Under the others' futex word: with a thread favoured, claims the lock and makes the
    // claim seen (true); false when no thread is favoured.
    bool claimAgainstFavoured();
    void lockOther();
    bool tryOther();
    void unlockOther();
    void acquireOthers();
    bool takeOthers() {
        int expected = 0;
        return others_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void releaseOthers() {
        if (others_.exchange(0, std::memory_order_release) == 2) others_.notify_one();
    }

    std::atomic<const void*> favoured_{nullptr};
    std::atomic<int> favouredHolds_{0};  // 1 while the favoured thread holds or tries the lock
    std::atomic<int> otherClaims_{0};    // 1 while another thread holds or waits for it
    std::atomic<int> others_{0};         // the futex word the other threads queue on
    bool heldByFavoured_ = false;        // written by the holder only
    bool claimed_ = false;               // the holder among the others claimed (a thread is favoured)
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
