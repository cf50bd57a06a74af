#include "vannic/framework/Mining/MiningGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

Point MiningGrid::gamePointFromIndex(int32_t index) const {
    if (columns <= 0) return {};
    return {static_cast<double>(index % columns), static_cast<double>(index / columns)};
}

Point MiningGrid::viewPointFromIndex(int32_t index) const {
    const Point square = gamePointFromIndex(index);
    const float w = squareWidth(), h = squareHeight();
    return {square.x * w + w / 2, square.y * h + h / 2};
}

int32_t MiningGrid::indexFromPoint(const Point& point) const {
    const double dx = point.x - frame.origin.x, dy = point.y - frame.origin.y;
    if (columns <= 0 || rows <= 0 || dx < 0 || dy < 0 || dx >= frame.size.width || dy >= frame.size.height) return kNoSquare;
    const auto column = static_cast<int32_t>(dx / squareWidth());
    const auto row = static_cast<int32_t>(dy / squareHeight());
    if (column >= columns || row >= rows) return kNoSquare;
    // A grid too large to number by 32 bits has no squares to dig.
    const int64_t index = int64_t{row} * columns + column;
    return index > INT32_MAX ? kNoSquare : static_cast<int32_t>(index);
}

PrizeHint prizeHint(const Point& square, const Point& prize) {
    const auto dx = static_cast<int32_t>(prize.x - square.x);
    const auto dy = static_cast<int32_t>(prize.y - square.y);
    PrizeHint hint;
    hint.distance = std::max(std::abs(dx), std::abs(dy));
    if (std::abs(dy) > std::abs(dx)) hint.direction = dy < 0 ? "up" : "down";
    else hint.direction = dx <= 0 ? "left" : "right";
    return hint;
}

int32_t proratedRepairCost(int32_t fullPrice, int32_t maxMoves, int32_t movesLeft) {
    // A round without moves to spend has nothing to prorate by.
    if (maxMoves <= 0) return fullPrice;
    const float spent = static_cast<float>(fullPrice) * static_cast<float>(int64_t{maxMoves} - movesLeft);
    // Out-of-range records can ask for more than a 32-bit price.
    const double price = std::ceil(spent / static_cast<float>(maxMoves));
    return static_cast<int32_t>(std::clamp(price, double{INT32_MIN}, double{INT32_MAX}));
}
