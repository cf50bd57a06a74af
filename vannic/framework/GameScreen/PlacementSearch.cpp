#include "vannic/framework/GameScreen/PlacementSearch.h"

#include <algorithm>
#include <cmath>

namespace placement {

namespace {
int64_t edge(double value) { return std::isfinite(value) ? static_cast<int64_t>(std::clamp(value, -1e15, 1e15)) : 0; }

float clampedCoordinate(float value, int64_t low, int64_t high) {
    const float lowGrid = static_cast<float>(low / kServerUnits), highGrid = static_cast<float>(high / kServerUnits);
    if (!std::isfinite(value)) return lowGrid;
    return std::min(std::max(value, lowGrid), highGrid);
}
}  // namespace

Box boxOf(const Rect& r) {
    Box box;
    box.minX = edge(r.origin.x);
    box.minZ = edge(r.origin.y);
    box.maxX = edge(r.origin.x + r.size.width);
    box.maxZ = edge(r.origin.y + r.size.height);
    return box;
}

Vertex clamped(const Vertex& point, const Box& box) {
    return Vertex{clampedCoordinate(point.x, box.minX, box.maxX), point.y, clampedCoordinate(point.z, box.minZ, box.maxZ)};
}

bool isBetterPoint(const Vertex& candidate, Vertex& best, float& bestDistance, const Vertex& source) {
    const float dx = candidate.x - source.x, dy = candidate.y - source.y, dz = candidate.z - source.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (bestDistance >= 0 && d >= bestDistance) return false;
    bestDistance = d;
    best = candidate;
    return true;
}

int neighbourChoice(int left, int right, int front, int back, int stay) {
    if (stay >= left && stay >= right && stay >= front && stay >= back) return 0;
    if (left >= right && left >= front && left >= back) return 1;
    if (right >= front && right >= back) return 2;
    if (front >= back) return 3;
    return 4;
}

}  // namespace placement
