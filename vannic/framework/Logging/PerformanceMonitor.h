#pragma once
// The server-chosen frame-rate sampler of the device level: each full batch of samples
// becomes one "dpm" report, and after the last report the device stops being selected,
// so the device level falls back to its suggested level.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Scene/PerformanceTracker.h"

#define PERFORMANCE_MONITOR_FIELDS(F)                            \
    F(bool, isUserSelected, setIsUserSelected)                   \
    F(int32_t, fpsAmountPerChangeEvent, setFpsAmountPerChangeEvent) \
    F(int32_t, maxChangeEventAmount, setMaxChangeEventAmount)    \
    F(bool, isBenchmarkUser, setIsBenchmarkUser)

class PerformanceMonitor : public ModelObject {
    DECLARE_MODEL(PerformanceMonitor, ModelObject, PERFORMANCE_MONITOR_FIELDS)
public:
    void recordFPS(float rate);

    // The samples of the batch under way; nil before the first.
    const Ref<PerformanceTracker>& tracker() const { return tracker_; }
    void setTracker(Ref<PerformanceTracker> tracker) { tracker_ = std::move(tracker); }

private:
    Ref<PerformanceTracker> tracker_;
    int32_t samples_ = 0;
    int32_t reports_ = 0;
};
