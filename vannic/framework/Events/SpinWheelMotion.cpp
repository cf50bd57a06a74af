#include "vannic/framework/Events/SpinWheelMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spin_wheel {

int turnsForFlick(double magnitude) {
    // ceil(log base 1.2 of the flick, plus 1) over flicks of 0.9 to 1.3 rad.
    if (magnitude <= 1.0) return 1;
    return magnitude <= 1.2 ? 2 : 3;
}

std::optional<Flick> flickFromSamples(const std::vector<Sample>& samples, double now) {
    const double since = now - kFlickWindow;
    double sum = 0;
    for (const Sample& sample : samples)
        if (sample.time >= since && std::fabs(sample.radians) <= kSampleLimit) sum += sample.radians;
    if (!(std::fabs(sum) > kFlickThreshold)) return std::nullopt;
    Flick flick{};
    flick.direction = sum > 0 ? 0 : 1;
    const double a = std::min(std::fabs(sum), kFlickCap);
    const size_t m = samples.size();
    const float last = static_cast<float>(samples[m - 1].time);
    const double w = m - 1 >= 3 ? last - static_cast<float>(samples[m - 4].time) : last - static_cast<float>(since);
    double speed = w > 0 ? a / w : 5.5 * a * a;
    if (speed <= 5.25 * a) speed = 5.25 * a;
    else if (speed / a >= 5.5 * a) speed = 5.5 * a;
    flick.speed = speed;
    flick.turns = turnsForFlick(a);
    flick.distance = flick.turns * 2 * kPi;
    return flick;
}

Rgb wedgeColor(const Value& color) {
    if (color.isNilOrNull()) return {1, 1, 1};
    const String text = color.stringValue();
    if (text.isNil() || text.isEmpty() || text.view()[0] != '#') return {0, 0, 0};
    const std::string digits(text.view().substr(1));
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, 16) & 0xFFFFFFul;
    return {static_cast<float>((value >> 16) & 0xFF) / 255.f, static_cast<float>((value >> 8) & 0xFF) / 255.f,
            static_cast<float>(value & 0xFF) / 255.f};
}

Rotation::Rotation(int32_t wedges)
    : wedges_(std::max(wedges, 0)),
      slice_(wedges_ > 0 ? 2 * kPi / wedges_ : 0),
      startOffset_(-(slice_ / 2 + kPi / 2) - slice_) {
    current_ = startOffset_;
}

double Rotation::edgeAngle(int32_t index) const { return (wedges_ - 1 - index) * slice_; }

void Rotation::finishStart() {
    currentIndex_ = 0;
    current_ = startOffset_;
    transform_ += startOffset_;
}

void Rotation::turnByFinger(double radians) {
    transform_ += radians;
    fingerTotal_ += radians;
    current_ += radians;
}

double Rotation::keepSpinTarget(const Flick& flick) const {
    return flick.direction == 0 ? current_ + flick.distance : current_ - flick.distance;
}

bool Rotation::beginLanding(uint32_t index, const Flick& flick, double* target) {
    if (wedges_ == 0 || index >= static_cast<uint32_t>(wedges_)) return false;
    current_ -= fingerTotal_ - std::fmod(fingerTotal_, 2 * kPi);
    previousIndex_ = currentIndex_;
    currentIndex_ = index;
    double landing = flick.distance - (1.5 * slice_ + kPi / 2) - index * slice_;
    if (flick.direction == 1) landing -= 2 * flick.distance;
    if (target) *target = landing;
    return true;
}

void Rotation::finishLanding() {
    const double step = slice_ * (static_cast<double>(previousIndex_) - static_cast<double>(currentIndex_));
    transform_ += step - fingerTotal_;
    current_ = startOffset_ + step;
    fingerTotal_ = 0;
}

}  // namespace spin_wheel
