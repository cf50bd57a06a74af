#include "vannic/framework/Board/PathFinder.h"

#include <algorithm>
#include <cstdlib>

#include "base/platform/foundation/Log.h"

PathFinder::PathFinder(int32_t width, int32_t height, float scale, bool allowDiagonals)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0), scale_(scale),
      allowDiagonals_(allowDiagonals) {
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    pathMap_.assign(cells, 0);
    nodeMap_.assign(cells, nullptr);
    openMap_.assign(cells, nullptr);
}

PathFinder::~PathFinder() = default;

void PathFinder::setCost(int32_t column, int32_t row, uint32_t value) {
    if (!pathMap_.empty() && isInsideMap(column, row)) pathMap_[indexOf(column, row)] = value;
}

uint32_t PathFinder::cost(int32_t column, int32_t row) const {
    return !pathMap_.empty() && isInsideMap(column, row) ? pathMap_[indexOf(column, row)] : 0;
}

const PathNode* PathFinder::closedNode(int32_t column, int32_t row) const {
    return !nodeMap_.empty() && isInsideMap(column, row) ? nodeMap_[indexOf(column, row)] : nullptr;
}

PathNode* PathFinder::openNodeAt(int32_t column, int32_t row) const {
    return isInsideMap(column, row) ? openMap_[indexOf(column, row)] : nullptr;
}

bool PathFinder::isCellBlocked(int32_t column, int32_t row) const {
    return !isInsideMap(column, row) || pathMap_.empty() || pathMap_[indexOf(column, row)] != 0;
}

PathNode* PathFinder::pushOpenNode(int32_t column, int32_t row, const PathNode* parent, uint64_t score, int64_t cost,
                                   int64_t estimate) {
    PathNode node;
    node.x = column;
    node.z = row;
    if (parent) {
        node.parentX = parent->x;
        node.parentZ = parent->z;
    }
    node.score = score;
    node.cost = cost;
    node.estimate = estimate;
    PathNode* opened = openList_.pushFront(node);
    if (isInsideMap(column, row)) openMap_[indexOf(column, row)] = opened;
    return opened;
}

PathNode* PathFinder::openNode(int32_t column, int32_t row, const PathNode* parent) {
    if (closedNode(column, row)) return nullptr;
    const int64_t steps = parent ? parent->cost + 1 : 0;
    const int64_t dx = std::llabs(static_cast<int64_t>(goalX_) - column);
    const int64_t dz = std::llabs(static_cast<int64_t>(goalZ_) - row);
    const int64_t left = allowDiagonals_ ? std::max(dx, dz) : dx + dz;
    if (PathNode* open = openNodeAt(column, row)) {
        if (parent && steps < open->cost) {
            open->parentX = parent->x;
            open->parentZ = parent->z;
            open->cost = steps;
            open->score = static_cast<uint64_t>(steps + open->estimate);
        }
        return open;
    }
    return pushOpenNode(column, row, parent, static_cast<uint64_t>(steps + left), steps, left);
}

void PathFinder::eraseOpen(PathNode* node) {
    if (isInsideMap(node->x, node->z) && openMap_[indexOf(node->x, node->z)] == node) openMap_[indexOf(node->x, node->z)] = nullptr;
    openList_.erase(node);
}

bool PathFinder::findPath(Path& path, float startX, float startZ, float endX, float endZ) {
    return search(path, static_cast<int64_t>(width_) * height_, true, startX, startZ, endX, endZ);
}

bool PathFinder::search(Path& path, int64_t expansionLimit, bool restart, float startX, float startZ, float endX,
                        float endZ) {
    willSearch(path, expansionLimit, restart, startX, startZ, endX, endZ);
    path.points.clear();
    if (pathMap_.empty()) {
        LOG_DIAG("PathMap has not been created!");
        return false;
    }
    if (nodeMap_.empty()) {
        LOG_DIAG("NodeMap has not been created!");
        return false;
    }
    const auto startColumn = static_cast<int32_t>(startX), startRow = static_cast<int32_t>(startZ);
    const auto endColumn = static_cast<int32_t>(endX), endRow = static_cast<int32_t>(endZ);
    const bool resume = !restart && currentNode_ && openList_.num > 0;
    if (!resume) {
        if ((startX == endX && startZ == endZ) || isCellBlocked(startColumn, startRow) || isCellBlocked(endColumn, endRow)) {
            currentNode_ = nullptr;
            return false;
        }
        goalX_ = endColumn;
        goalZ_ = endRow;
        openList_.clear();
        closedList_.clear();
        std::fill(nodeMap_.begin(), nodeMap_.end(), nullptr);
        std::fill(openMap_.begin(), openMap_.end(), nullptr);
        currentNode_ = openNode(startColumn, startRow, nullptr);
    }
    for (int64_t expansion = 0; expansion <= expansionLimit; ++expansion) {
        if (!currentNode_) return false;
        PathNode* closed = closedList_.pushFront(*currentNode_);
        eraseOpen(currentNode_);
        currentNode_ = nullptr;
        if (isInsideMap(closed->x, closed->z)) nodeMap_[indexOf(closed->x, closed->z)] = closed;
        expand(*closed);
        if (openList_.num == 0) return false;
        PathNode* best = openList_.first();
        for (PathNode* node = best->next; node; node = node->next)
            if (node->score < best->score) best = node;
        currentNode_ = best;
        if (best->x == goalX_ && best->z == goalZ_) return buildPath(path, *best, startX, startZ, endX, endZ);
    }
    return false;
}

void PathFinder::expand(PathNode& node) {
    const int32_t x = node.x, z = node.z;
    if (allowDiagonals_) {
        static constexpr int32_t kDiagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& d : kDiagonals) {
            const int32_t nx = x + d[0], nz = z + d[1];
            // No corner of a blocked cell is cut.
            if (!isCellBlocked(nx, nz) && !isCellBlocked(nx, z) && !isCellBlocked(x, nz)) openNode(nx, nz, &node);
        }
    }
    static constexpr int32_t kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& d : kSides)
        if (!isCellBlocked(x + d[0], z + d[1])) openNode(x + d[0], z + d[1], &node);
}

bool PathFinder::buildPath(Path& path, const PathNode& goal, float startX, float startZ, float endX, float endZ) {
    const auto startColumn = static_cast<int32_t>(startX), startRow = static_cast<int32_t>(startZ);
    path.points.clear();
    path.pushFront(endX / scale_, endZ / scale_);
    std::vector<bool> visited(nodeMap_.size(), false);
    const PathNode* node = &goal;
    for (;;) {
        const int32_t px = node->parentX, pz = node->parentZ;
        // A node without a parent, or one off the map, ends no path.
        if (!isInsideMap(px, pz)) return false;
        const size_t index = indexOf(px, pz);
        if (visited[index]) return false;
        visited[index] = true;
        if (px == startColumn && pz == startRow) {
            path.pushFront(startX / scale_, startZ / scale_);
            currentNode_ = nullptr;
            return true;
        }
        path.pushFront(static_cast<float>(px) / scale_, static_cast<float>(pz) / scale_);
        node = nodeMap_[index];
        if (!node) return false;
    }
}
