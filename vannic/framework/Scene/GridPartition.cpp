#include "vannic/framework/Scene/GridPartition.h"

#include <algorithm>
#include <cmath>

GridPartition::GridPartition(int width, int height, int divisor) : divisor_(divisor) {
    if (divisor <= 0 || width <= 0 || height <= 0) return;
    downSampledWidth_ = width / divisor;
    downSampledHeight_ = height / divisor;
    grid_.assign(static_cast<size_t>(downSampledWidth_) * static_cast<size_t>(downSampledHeight_), 0);
    freeSpaces_ = static_cast<int>(grid_.size());
}

void GridPartition::fillRect(bool value, const Rect& rect) {
    if (grid_.empty()) return;
    const double d = divisor_;
    const double c0 = std::trunc(rect.origin.x / d), r0 = std::trunc(rect.origin.y / d);
    const double c1 = std::trunc((rect.origin.x + rect.size.width) / d);
    const double r1 = std::trunc((rect.origin.y + rect.size.height) / d);
    // Also refuses NaN, which fails every comparison.
    if (!(c0 >= 0 && r0 >= 0 && c1 <= downSampledWidth_ && r1 <= downSampledHeight_ && c0 < c1 && r0 < r1)) return;
    const uint8_t mark = value ? 1 : 0;
    for (int r = static_cast<int>(r0); r < static_cast<int>(r1); ++r)
        for (int c = static_cast<int>(c0); c < static_cast<int>(c1); ++c) {
            uint8_t& cell = grid_[static_cast<size_t>(c + r * downSampledWidth_)];
            // Only cells whose state changes count, so filling twice cannot overdraw the count.
            if ((cell != 0) != value) freeSpaces_ += value ? -1 : 1;
            cell = mark;
        }
    filledWidth_ = std::max(filledWidth_, static_cast<int>(c1) * divisor_);
    filledHeight_ = std::max(filledHeight_, static_cast<int>(r1) * divisor_);
}

bool GridPartition::blockIsFree(int column, int row, int columns, int rows) const {
    for (int c = column; c < column + columns; ++c)
        for (int r = row; r < row + rows; ++r)
            if (grid_[static_cast<size_t>(c + r * downSampledWidth_)] != 0) return false;
    return true;
}

bool GridPartition::emptyRectWithW(int width, int height, Rect* rect) const {
    if (grid_.empty() || width < 0 || height < 0) return false;
    const int columns = width / divisor_, rows = height / divisor_;
    if (static_cast<int64_t>(freeSpaces_) < static_cast<int64_t>(columns) * rows) return false;
    if (columns > downSampledWidth_ || rows > downSampledHeight_) return false;
    // A block under one cell wide or high still needs one free cell.
    const int spanColumns = std::max(columns, 1), spanRows = std::max(rows, 1);
    for (int c = 0; c <= downSampledWidth_ - spanColumns; ++c)
        for (int r = 0; r <= downSampledHeight_ - spanRows; ++r) {
            if (!blockIsFree(c, r, spanColumns, spanRows)) continue;
            if (rect) *rect = makeRect(c * divisor_, r * divisor_, width, height);
            return true;
        }
    return false;
}

float GridPartition::freeSpace() const {
    if (grid_.empty()) return 0;
    return static_cast<float>(static_cast<double>(freeSpaces_) / static_cast<double>(grid_.size()) * 100);
}
