#pragma once
// The arithmetic of the prize wheel, apart from its drawing: wedge angles and colours, the
// flick that starts a spin (direction, speed, whole turns), the keep-spin and landing
// targets, and the rotation the wheel keeps between spins. The outcome is never chosen
// here: the landing wedge comes from the server.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

namespace spin_wheel {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kFlickWindow = 0.15;      // seconds of samples a flick reads
inline constexpr double kFlickThreshold = 0.9;    // radians a flick must exceed
inline constexpr double kSampleLimit = 1.0;       // a larger single step is a jump, not a move
inline constexpr double kFlickCap = 1.3;

struct Sample {
    float radians;
    double time;
};

struct Flick {
    int direction;    // 0: positive angles, 1: negative
    double speed;     // radians per second
    double distance;  // whole turns, in radians
    int turns;
};

// A flick from the samples since touch-down, released at `now`; none when too slow.
std::optional<Flick> flickFromSamples(const std::vector<Sample>& samples, double now);
int turnsForFlick(double magnitude);

struct Rgb {
    float red, green, blue;
};
// "#RRGGBB" (low 24 bits); text without "#" is black; no text is white.
Rgb wedgeColor(const Value& color);

// The rotation state between spins.
class Rotation {
public:
    explicit Rotation(int32_t wedges);
    int32_t wedges() const { return wedges_; }
    double slice() const { return slice_; }
    // The rotation that brings the middle of wedge 0 under the pointer.
    double startOffset() const { return startOffset_; }
    // The angle (counter-clockwise from +x in drawing space) of list entry i's first edge.
    double edgeAngle(int32_t index) const;
    double current() const { return current_; }
    double transform() const { return transform_; }
    uint32_t currentIndex() const { return currentIndex_; }

    void finishStart();
    void turnByFinger(double radians);
    // The keep-spin target of one whole-turn animation.
    double keepSpinTarget(const Flick& flick) const;
    // Starts the landing on `index`; NO for an index outside the wheel.
    bool beginLanding(uint32_t index, const Flick& flick, double* target);
    // The landing animation ended: the wheel rests with wedge `index` at the top.
    void finishLanding();

private:
    int32_t wedges_;
    double slice_;
    double startOffset_;
    double current_ = 0;
    double transform_ = 0;
    double fingerTotal_ = 0;
    uint32_t currentIndex_ = 0;
    uint32_t previousIndex_ = 0;
};

}  // namespace spin_wheel
