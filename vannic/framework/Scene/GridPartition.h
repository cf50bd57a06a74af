#pragma once
// Places rectangles into an area on a coarse grid: one byte per cell of divisor x divisor
// pixels, free (0) or filled. A request takes the first free block found scanning column by
// column from the left; the cell edge trades precision for speed.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"

class GridPartition {
public:
    // A divisor of 0 or below gives a grid of no cells that places nothing.
    GridPartition(int width, int height, int divisor);

    // Marks the cells the rectangle (pixels) covers. A rectangle that starts left of or above
    // the grid, ends beyond it or covers no cell is ignored.
    void fillRect(bool value, const Rect& rect);
    // The first free block of the size (pixels, rounded down to whole cells), placed at a
    // cell corner, with the size asked for.
    bool emptyRectWithW(int width, int height, Rect* rect) const;
    // Percentage of the cells that are free.
    float freeSpace() const;

    int filledWidth() const { return filledWidth_; }
    int filledHeight() const { return filledHeight_; }
    int downSampledWidth() const { return downSampledWidth_; }
    int downSampledHeight() const { return downSampledHeight_; }
    int freeSpaces() const { return freeSpaces_; }

private:
    bool blockIsFree(int column, int row, int columns, int rows) const;

    int divisor_ = 0;
    int downSampledWidth_ = 0, downSampledHeight_ = 0;
    std::vector<uint8_t> grid_;
    int freeSpaces_ = 0;
    int filledWidth_ = 0, filledHeight_ = 0;
};
