#pragma once
// The mining page's arithmetic, apart from its views: where a square lies in the grid's
// frame, which square a point hits, how far and which way the prize is, and what a repair
// costs part-way through a round.

#include <cstdint>
#include <string>

#include "base/platform/device/Geometry.h"

struct MiningGrid {
    static constexpr int32_t kNoSquare = 2147483647;

    Rect frame;  // the grid container's frame in the page's coordinates
    int32_t columns = 0;
    int32_t rows = 0;

    float squareWidth() const { return columns > 0 ? static_cast<float>(frame.size.width) / static_cast<float>(columns) : 0.f; }
    float squareHeight() const { return rows > 0 ? static_cast<float>(frame.size.height) / static_cast<float>(rows) : 0.f; }
    // Column and row.
    Point gamePointFromIndex(int32_t index) const;
    // The square's centre in the grid container's coordinates.
    Point viewPointFromIndex(int32_t index) const;
    // The square under a point of the page; kNoSquare outside the grid.
    int32_t indexFromPoint(const Point& point) const;
};

struct PrizeHint {
    int32_t distance = 0;    // king steps: 0 on the prize, 1 on its eight neighbours
    std::string direction;   // "up", "down", "left" or "right"; ties go to the horizontal
};

PrizeHint prizeHint(const Point& square, const Point& prize);

// The repair's price now: the full price scaled by the share of the moves spent, rounded up.
int32_t proratedRepairCost(int32_t fullPrice, int32_t maxMoves, int32_t movesLeft);
