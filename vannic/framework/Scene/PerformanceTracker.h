#pragma once
// The most recent samples of a measured value (frames per second, memory in mebibytes)
// and their statistics. Main thread only.

#include <cstdint>
#include <deque>

#include "base/platform/foundation/ClassInfo.h"

class PerformanceTracker : public Object {
    DECLARE_CLASS(PerformanceTracker, Object)
public:
    // Keeps as many samples as the server constant "performanceStatsSamples" says (30 when
    // it says 0 or nothing).
    PerformanceTracker();
    explicit PerformanceTracker(int32_t maxSamples);

    // Appends; beyond the maximum the oldest sample is dropped.
    void addSample(float sample);
    uint64_t sampleCount() const { return samples_.size(); }
    int32_t maxSamples() const { return maxSamples_; }

    // Each 0 without samples.
    float last() const;
    float lowest() const;
    float highest() const;
    float average() const;
    // The square root of the mean squared difference from the mean (divided by the count).
    float standardDeviation() const;

private:
    std::deque<float> samples_;  // oldest first
    int32_t maxSamples_;
};
