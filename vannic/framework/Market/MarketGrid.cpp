#include "vannic/framework/Market/MarketGrid.h"

#include <algorithm>
#include <cmath>

int64_t MarketGrid::maxVirtualPageFor(int64_t count, int64_t rows, int64_t perRow) {
    if (rows < 1 || perRow < 1) return 0;
    const int64_t n = (count + rows - 1) / rows * rows;
    return std::max<int64_t>(0, 2 * (n - rows * perRow) / rows);
}

double MarketGrid::contentWidth(double pageWidth) const {
    if (rows < 1 || perRow < 1) return 0;
    const int64_t n = (count + rows - 1) / rows * rows;
    return n * pageWidth / perPage();
}

float MarketGrid::virtualPageForStartingX(double offset, double pageWidth) const {
    const double half = perRow > 0 ? pageWidth / perRow * 0.5 : 0;
    if (!(half > 0)) return 0;
    return static_cast<float>(std::clamp(offset / half, 0.0, static_cast<double>(maxVirtualPage)));
}

double MarketGrid::startingXForVirtualPage(int64_t virtualPage, double pageWidth) const {
    return perRow > 0 ? virtualPage * (pageWidth / perRow * 0.5) : 0;
}

int64_t MarketGrid::virtualPageForStartingItemOffset(int64_t position) const {
    if (rows < 1) return 0;
    return std::min(maxVirtualPage, (position - 1) / rows * 2);
}

int64_t MarketGrid::startingItemOffsetForVirtualPage(int64_t virtualPage) const { return virtualPage / 2 * rows; }

std::pair<int64_t, int64_t> MarketGrid::itemsInVirtualPage(int64_t virtualPage) const {
    if (virtualPage < 0 || virtualPage > maxVirtualPage) return {0, 0};
    const int64_t first = startingItemOffsetForVirtualPage(virtualPage);
    const int64_t wanted = perPage() + (virtualPage % 2 != 0 ? 1 : 0);
    return {first, std::clamp<int64_t>(count - first, 0, wanted)};
}

int64_t MarketGrid::numberOfPages() const {
    if (count < 1 || perPage() < 1) return 1;
    return (count - 1) / perPage() + 1;
}

int64_t MarketGrid::pageNumberForVirtualPage(float virtualPage) const {
    const int64_t p = perPage();
    if (maxVirtualPage == 0 || p < 1) return 1;
    const int64_t n = std::max(count, p);
    const auto k = static_cast<int64_t>((n - p) * (static_cast<double>(virtualPage) / maxVirtualPage));
    const int64_t page = (k + p - 1) / p + 1;
    return std::min(page, numberOfPages());
}

float MarketGrid::arrowTarget(float virtualPage, bool left) const {
    double v = virtualPage;
    // Within 0.1 of an even virtual page counts as resting on a column boundary.
    const bool aligned = static_cast<int64_t>(std::round(5 * v)) % 10 == 0;
    if (!aligned) v = left ? 2 * std::floor(v / 2) : 2 * std::ceil(v / 2);
    const int64_t column = static_cast<int64_t>(std::round(v)) / 2;
    const int64_t target = column + (left ? -perRow : perRow);
    return static_cast<float>(std::clamp<int64_t>(2 * target, 0, maxVirtualPage));
}

int64_t MarketGrid::uniformSpacePerIndexForItemWidth(double viewWidth, double pageWidth) const {
    if (perRow < 1) return 0;
    return static_cast<int64_t>((pageWidth / perRow - viewWidth) * 0.5);
}

Rect MarketGrid::calcFrameForViewIndex(int64_t index, int64_t start, const Rect& frame, double pageWidth) const {
    Rect placed = frame;
    if (rows < 1 || perRow < 1) return placed;
    placed.origin.x = static_cast<double>(static_cast<int64_t>((index / rows) * pageWidth / perRow)) +
                      static_cast<double>(uniformSpacePerIndexForItemWidth(frame.size.width, pageWidth));
    placed.origin.y = ((index - start) % rows) * frame.size.height;
    return placed;
}
