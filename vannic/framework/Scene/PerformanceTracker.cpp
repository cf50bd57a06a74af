#include "vannic/framework/Scene/PerformanceTracker.h"

#include <algorithm>
#include <cmath>

#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(PerformanceTracker)

namespace {
constexpr int32_t kDefaultMaxSamples = 30;

int32_t maxSamplesFromConstants() {
    const int32_t samples = GameContextBase::instance().appConstantForKey("performanceStatsSamples").intValue();
    return samples == 0 ? kDefaultMaxSamples : samples;
}
}  // namespace

PerformanceTracker::PerformanceTracker() : PerformanceTracker(maxSamplesFromConstants()) {}

PerformanceTracker::PerformanceTracker(int32_t maxSamples) : maxSamples_(maxSamples) {}

void PerformanceTracker::addSample(float sample) {
    samples_.push_back(sample);
    // A maximum below 1 keeps nothing rather than growing without bound.
    while (!samples_.empty() && static_cast<int64_t>(samples_.size()) > std::max<int32_t>(maxSamples_, 0)) samples_.pop_front();
}

float PerformanceTracker::last() const { return samples_.empty() ? 0 : samples_.back(); }

float PerformanceTracker::lowest() const { return samples_.empty() ? 0 : *std::min_element(samples_.begin(), samples_.end()); }

float PerformanceTracker::highest() const { return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end()); }

float PerformanceTracker::average() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += s;
    return static_cast<float>(sum / static_cast<double>(samples_.size()));
}

float PerformanceTracker::standardDeviation() const {
    if (samples_.empty()) return 0;
    const double mean = average();
    double squares = 0;
    for (float s : samples_) squares += (s - mean) * (s - mean);
    return static_cast<float>(std::sqrt(squares / static_cast<double>(samples_.size())));
}
