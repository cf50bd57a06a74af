#pragma once
// The card grid of the shop-style tables: as many whole cards per row as the table is
// wide, the leftover width shared out as equal margins, rows rounded up. A table narrower
// than one card (or a card of no width) still lays one card per row.

#include <algorithm>
#include <cmath>
#include <cstdint>

struct ShopGrid {
    int64_t cardsPerRow = 1;
    double margin = 0;
    int64_t rows = 0;
    double cardWidth = 0;

    static ShopGrid forTable(double tableWidth, double cardWidth, int64_t count) {
        ShopGrid grid;
        grid.cardWidth = cardWidth;
        const double fit = cardWidth > 0 ? std::floor(tableWidth / cardWidth) : 0;
        grid.cardsPerRow = fit >= 1 && fit < 1e9 ? static_cast<int64_t>(fit) : 1;
        grid.margin = (tableWidth - static_cast<double>(grid.cardsPerRow) * cardWidth) / static_cast<double>(grid.cardsPerRow + 1);
        grid.rows = count > 0 ? (count + grid.cardsPerRow - 1) / grid.cardsPerRow : 0;
        return grid;
    }
    // The x of the card at the position within its row (from 0).
    double xForPosition(int64_t position) const {
        return margin * static_cast<double>(position + 1) + static_cast<double>(position) * cardWidth;
    }
    // The record index of the position in the row; past the end of the list for the last
    // row's empty places.
    int64_t recordIndex(int64_t row, int64_t position) const { return position + row * cardsPerRow; }
};

// The shop's grid: each card takes its share of the margin, whole points, and as many such
// places fit a row as the table is wide. A table narrower than one card, or a card of no
// width, has no places: no rows, and scrolling aims at row 0.
struct ShopItemGrid {
    double margin = 0;
    double viewWidth = 0;
    int64_t itemWidth = 0;
    int64_t itemHeight = 0;
    int64_t itemsPerRow = 0;

    static ShopItemGrid forTable(double tableWidth, double viewWidth, double viewHeight) {
        ShopItemGrid grid;
        grid.viewWidth = viewWidth;
        if (!(viewWidth > 0) || !(tableWidth >= viewWidth) || !std::isfinite(tableWidth)) return grid;
        const double columns = std::floor(tableWidth / viewWidth);
        if (columns > 1e6) return grid;
        grid.margin = (tableWidth - columns * viewWidth) / (columns + 1);
        grid.itemWidth = static_cast<int64_t>(std::floor(viewWidth + grid.margin));
        grid.itemHeight = static_cast<int64_t>(std::floor(std::max(viewHeight, 0.0) + grid.margin));
        if (grid.itemWidth > 0) grid.itemsPerRow = static_cast<int64_t>(std::floor(tableWidth / static_cast<double>(grid.itemWidth)));
        return grid;
    }
    int64_t rowsFor(int64_t count) const { return itemsPerRow > 0 && count > 0 ? (count + itemsPerRow - 1) / itemsPerRow : 0; }
    double xForColumn(int64_t column) const { return margin * static_cast<double>(column + 1) + static_cast<double>(column) * viewWidth; }
    // Section and row that show the item at the index of the list; a leading banner takes
    // section 0 and its item.
    struct Place {
        long section;
        long row;
    };
    Place placeOfIndex(int64_t index, bool banner) const {
        const int64_t inGrid = index - (banner ? 1 : 0);
        return {banner ? 1L : 0L, itemsPerRow > 0 && inGrid > 0 ? static_cast<long>(inGrid / itemsPerRow) : 0L};
    }
};
