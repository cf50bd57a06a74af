#include "base/PAL/ThreadUtilPal.h"

#include <string>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/RunLoop.h"

bool ThreadUtilPal::isMainThread() { return RunLoop::isMainThread(); }

void performSelectorOnGameThread(Object* target, std::string_view selector, const Value& argument, bool waitUntilDone) {
    if (!target) return;
    auto call = [keep = Ref<Object>(target), name = std::string(selector), argument] {
        performSelector(keep.get(), name, {argument});
    };
    if (waitUntilDone) RunLoop::main().performAndWait(std::move(call));
    else RunLoop::main().perform(target, std::move(call));
}

void performBlock(const std::function<void()>& block) {
    if (block) block();
}

void performBlock(std::function<void()> block, double delay) {
    if (!block) return;
    // Game code runs on the main thread; other threads have no run loop that would ever run it.
    RunLoop::main().perform(nullptr, std::move(block), delay);
}
