#pragma once
// The entity-component layer's touches: one record per single-finger touch event in
// engine coordinates, the queue the input handler fills and the engine reads once a frame
// (it has a lock of its own), and a component's answer to a touch.

#include <cstdint>
#include <mutex>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class ESComponent;

class ESTouch : public Object {
    DECLARE_CLASS(ESTouch, Object)
public:
    // The platform's touch phases.
    enum Phase : int64_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

    ESTouch() = default;
    ESTouch(int32_t x, int32_t y, int64_t phase) : x_(x), y_(y), phase_(phase) {}

    // A window point converted by coord, each coordinate truncated toward zero.
    static Ref<ESTouch> touchAt(const Point& windowPoint, int64_t phase);
    // Window coordinates to engine coordinates of the current interface orientation, as the
    // board's touches are turned.
    static Point coord(const Point& windowPoint);

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    int64_t phase() const { return phase_; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    int64_t phase_ = Began;
};

class ESTouchHandler : public Object {
    DECLARE_CLASS(ESTouchHandler, Object)
    DECLARE_SINGLETON(ESTouchHandler)
public:
    ESTouchHandler() = default;

    void queueTouch(const Ref<ESTouch>& touch);
    // Every occurrence.
    void removeTouch(const ESTouch* touch);
    void removeAllTouches();
    // Read without the lock, on the main thread; nil past the end.
    int64_t touchCount() const { return static_cast<int64_t>(touches_.size()); }
    Ref<ESTouch> touchAtIndex(int32_t index) const;

private:
    std::mutex mutex_;
    std::vector<Ref<ESTouch>> touches_;
};

class ESTouchResponse : public Object {
    DECLARE_CLASS(ESTouchResponse, Object)
public:
    ESTouchResponse() = default;
    ESTouchResponse(bool touched, float priority) : touched_(touched), priority_(priority) {}

    // Higher priorities sort first; equal ones compare the same.
    int compare(const ESTouchResponse& other) const;

    bool touched() const { return touched_; }
    void setTouched(bool touched) { touched_ = touched; }
    float priority() const { return priority_; }
    void setPriority(float priority) { priority_ = priority; }
    // The responding component, filled in by its entity; held only while routing.
    const Ref<ESComponent>& object() const { return object_; }
    void setObject(const Ref<ESComponent>& component) { object_ = component; }

private:
    bool touched_ = false;
    float priority_ = 0;
    Ref<ESComponent> object_;
};
