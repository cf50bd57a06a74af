#pragma once
// The card grid of the shop-style tables: as many whole cards per row as the table is
// wide, the leftover width shared out as equal margins, rows rounded up. A table narrower
// than one card (or a card of no width) still lays one card per row.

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
