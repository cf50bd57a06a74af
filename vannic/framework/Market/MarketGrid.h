#pragma once
// The arithmetic of the market's paged grid, free of views: entries in columns of R rows,
// K columns to a page of width W, positions counted in virtual pages of half a column so
// that the grid can rest between two columns. Every answer depends only on the fields.

#include <cstdint>
#include <utility>

#include "base/platform/device/Geometry.h"

struct MarketGrid {
    int64_t rows = 1;          // R
    int64_t perRow = 3;        // K
    int64_t count = 0;         // listed entries
    int64_t maxVirtualPage = 0;

    int64_t perPage() const { return rows * perRow; }
    // The last virtual page of count entries: max(0, 2 (n - P) / R), n rounded up to R.
    static int64_t maxVirtualPageFor(int64_t count, int64_t rows, int64_t perRow);
    // The width of the content for the page width.
    double contentWidth(double pageWidth) const;

    float virtualPageForStartingX(double offset, double pageWidth) const;
    double startingXForVirtualPage(int64_t virtualPage, double pageWidth) const;
    // From a 1-based position.
    int64_t virtualPageForStartingItemOffset(int64_t position) const;
    // The 0-based position of the first entry of the virtual page's first column.
    int64_t startingItemOffsetForVirtualPage(int64_t virtualPage) const;
    // First position and number of entries of the virtual page; {0, 0} outside the grid.
    std::pair<int64_t, int64_t> itemsInVirtualPage(int64_t virtualPage) const;
    int64_t numberOfPages() const;
    // The page number the label shows at the virtual page.
    int64_t pageNumberForVirtualPage(float virtualPage) const;
    // Where an arrow takes the grid from the virtual page (left: the arrow of tag 1).
    float arrowTarget(float virtualPage, bool left) const;
    // The inset that centres a view of that width in its column.
    int64_t uniformSpacePerIndexForItemWidth(double viewWidth, double pageWidth) const;
    // The frame of the view at position i, s the window's first position.
    Rect calcFrameForViewIndex(int64_t index, int64_t start, const Rect& frame, double pageWidth) const;
};
