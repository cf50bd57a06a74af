#pragma once
// The game thread (the main thread) and hand-offs to it.

#include <functional>
#include <string_view>

#include "base/platform/foundation/Value.h"

class ThreadUtilPal {
public:
    ThreadUtilPal() = delete;
    static bool isMainThread();
};

// Calls the target's operation named by the selector text with the argument on the main
// thread: at once when already there and waiting, else queued on the main run loop (the
// target and argument kept alive until then). Waiting blocks until it has run. A
// target that does not answer the operation is logged and left alone.
void performSelectorOnGameThread(Object* target, std::string_view selector, const Value& argument, bool waitUntilDone);

// Runs the block at once.
void performBlock(const std::function<void()>& block);
// Runs the block once on the main run loop after the delay in seconds; it is kept until then.
void performBlock(std::function<void()> block, double delay);
