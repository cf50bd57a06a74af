#include "vannic/framework/EntityComponent/ESTouch.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/EntityComponent/ESComponent.h"

DEFINE_CLASS(ESTouch)
DEFINE_CLASS(ESTouchHandler)
DEFINE_CLASS(ESTouchResponse)

namespace {
// Truncated toward zero; NaN and values out of range become 0 or the nearest end.
int32_t truncated(double v) {
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}
}  // namespace

Point ESTouch::coord(const Point& p) { return ScreenMetrics::pointInOrientation(p, ScreenMetrics::orientation()); }

Ref<ESTouch> ESTouch::touchAt(const Point& windowPoint, int64_t phase) {
    const Point p = coord(windowPoint);
    return make<ESTouch>(truncated(p.x), truncated(p.y), phase);
}

void ESTouchHandler::queueTouch(const Ref<ESTouch>& touch) {
    if (!touch) return;
    std::lock_guard<std::mutex> lock(mutex_);
    touches_.push_back(touch);
}

void ESTouchHandler::removeTouch(const ESTouch* touch) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(touches_, [touch](const Ref<ESTouch>& t) { return t.get() == touch; });
}

void ESTouchHandler::removeAllTouches() {
    std::lock_guard<std::mutex> lock(mutex_);
    touches_.clear();
}

Ref<ESTouch> ESTouchHandler::touchAtIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= touches_.size()) return {};
    return touches_[static_cast<size_t>(index)];
}

int ESTouchResponse::compare(const ESTouchResponse& other) const {
    if (priority_ > other.priority_) return -1;
    if (priority_ < other.priority_) return 1;
    return 0;
}
