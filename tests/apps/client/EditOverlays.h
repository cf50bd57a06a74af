#pragma once
// Where the board's edit overlays and controls stand in the sample player's first view, for
// journeys that place, turn, move and store: the bottom bar's first item on the right and the
// overlays over a cell; and a drag between two points.

#include <cmath>
#include <string>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {

// The bottom bar's items are 60 points wide from the screen's right edge.
inline const glm::vec2 kFirstRightMenuItem{kWidth - 30, kHeight - 40};

// Where a cell's overlays stand: centred with their bottom edge on the cell's point (the sample
// items have no offsets), as the camera shows it.
inline glm::vec2 overlayAnchor(int x, int z) {
    return BoardCamera(kSampleHome, kWidth, kHeight).pixel(glm::vec3(static_cast<float>(x) / 120, 0, static_cast<float>(z) / 120));
}

// A script line dragging one finger between two points.
inline std::string dragLine(double seconds, glm::vec2 from, glm::vec2 to, double duration) {
    const auto whole = [](float v) { return std::to_string(std::lround(v)); };
    return "at " + std::to_string(seconds) + " drag " + whole(from.x) + " " + whole(from.y) + " " + whole(to.x) + " " + whole(to.y) + " " +
           std::to_string(duration) + "\n";
}

}  // namespace journeys
