#pragma once
// Where a new item may stand: square rings of grid steps around a start point inside the
// board's bounding box, the nearest valid position to a source winning, and the scoring of
// the four neighbours of a placed copy. Positions are server units (120 to a grid unit);
// the answers are grid points. The validity test is the caller's, so that one phantom cell
// moved per candidate does the work and nothing is made per candidate.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"

namespace placement {

constexpr int32_t kServerUnits = 120;

// The board's bounding box in whole server units.
struct Box {
    int64_t minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool hasArea() const { return maxX > minX && maxZ > minZ; }
    bool contains(int64_t x, int64_t z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

Box boxOf(const Rect& serverRect);

// The point pulled into the box, each edge in whole grid units (truncated); y unchanged. A
// coordinate that is no number goes to the low edge.
Vertex clamped(const Vertex& point, const Box& box);

// Keeps the candidate when there is no best yet (a negative distance) or when it is strictly
// nearer the source (squared distance, y included) than the best.
bool isBetterPoint(const Vertex& candidate, Vertex& best, float& bestDistance, const Vertex& source);

inline Vertex gridPoint(int64_t x, int64_t z) {
    return Vertex{static_cast<float>(x) / kServerUnits, 0, static_cast<float>(z) / kServerUnits};
}

// The rings around the snapped start (cx, cz): ring r tests its top and bottom edges, and
// only when neither gave a better point its left and right edges row by row, lowest row
// first, stopping at the first row that did; the first ring with a valid position ends the
// search with the nearest of them. Rings grow while one of their sides still lies in the
// box; positions outside the box are never tested. `valid(x, z)` tests one position;
// `fallback` is the answer when nothing is valid.
// The box comes from server data: a board millions of units wide where the item fits
// nowhere would hold the main thread for minutes. The search therefore stops after
// kMaxRings rings (every board the game ships is a few dozen grid units across, well within
// reach) and answers `fallback`, as when nothing fits: the phantom then stands at the
// clamped start, shown invalid, and the player drags it where she wants.
constexpr int64_t kMaxRings = 128;

template <class Valid>
Vertex searchRings(int64_t cx, int64_t cz, const Box& box, const Vertex& source, const Vertex& fallback, Valid&& valid) {
    Vertex best = fallback;
    float bestDistance = -1;
    auto offer = [&](int64_t x, int64_t z) { return box.contains(x, z) && valid(x, z) && isBetterPoint(gridPoint(x, z), best, bestDistance, source); };
    for (int64_t r = 0; r < kMaxRings; ++r) {
        const int64_t step = kServerUnits * r;
        bool improved = false;
        for (int64_t k = -r; k <= r; ++k) {
            const int64_t x = cx + kServerUnits * k;
            if (offer(x, cz + step)) improved = true;
            if (offer(x, cz - step)) improved = true;
        }
        for (int64_t j = -(r - 1); !improved && j <= r - 1; ++j) {
            const int64_t z = cz + kServerUnits * j;
            const bool right = offer(cx + step, z);
            const bool left = offer(cx - step, z);
            improved = right || left;
        }
        if (improved) return best;
        const int64_t next = step + kServerUnits;
        if (!(cx - next >= box.minX || cx + next <= box.maxX || cz - next >= box.minZ || cz + next <= box.maxZ)) return fallback;
    }
    return fallback;
}

// Which neighbour continues a row of copies, from the scores of left, right, front and back
// (each 0 to 3) and of staying (-1 unless the caller scores the point itself): 0 stay,
// 1 left, 2 right, 3 front, 4 back. Ties go left, right, front, back.
int neighbourChoice(int left, int right, int front, int back, int stay);

}  // namespace placement
