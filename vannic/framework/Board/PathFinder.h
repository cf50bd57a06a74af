#pragma once
// A grid path finder for walking figures: a best-first search over a rectangular map of
// cells (column, row), stepping to the four orthogonal neighbours and, when allowed, to
// the four diagonal ones past no blocked corner. A path runs from the start point to the
// end point in board grid units: the exact end points, whole cells between them.
//
// Subclasses decide what blocks a cell (isCellBlocked) and how a node is scored and
// placed in the open list (openNode); the search expands the open node of the smallest
// score, the one nearer the front on a tie. A search may stop at its expansion limit and
// be resumed. Not shared between threads.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Object.h"

// One point of a path. A new point is all zero.
struct PathPoint {
    float x = 0;
    float z = 0;
    PathPoint* prev = nullptr;
    PathPoint* next = nullptr;
};

// One search node: its cell, its parent's cell (-1, -1 for none), the score that orders
// the open list and two values of the subclass's choosing.
struct PathNode {
    int32_t x = 0;
    int32_t z = 0;
    int32_t parentX = -1;
    int32_t parentZ = -1;
    uint64_t score = 0;
    int64_t cost = 0;
    int64_t estimate = 0;
    PathNode* prev = nullptr;
    PathNode* next = nullptr;
};

// A doubly linked list that owns its elements, behind a root sentinel whose next link is
// the first element.
template <class T>
class DLList {
public:
    DLList() = default;
    DLList(const DLList&) = delete;
    DLList& operator=(const DLList&) = delete;
    ~DLList() { clear(); }

    T root;
    uint64_t num = 0;

    T* first() const { return root.next; }
    // A copy of the value inserted right after the root.
    T* pushFront(const T& value) {
        T* element = new T(value);
        element->prev = &root;
        element->next = root.next;
        if (root.next) root.next->prev = element;
        root.next = element;
        ++num;
        return element;
    }
    // Takes the element out and frees it.
    void erase(T* element) {
        element->prev->next = element->next;
        if (element->next) element->next->prev = element->prev;
        delete element;
        --num;
    }
    void clear() {
        for (T* element = root.next; element;) {
            T* next = element->next;
            delete element;
            element = next;
        }
        root.next = nullptr;
        num = 0;
    }
    // A copy of the element at the index from the first, links cleared; all zero past
    // the end.
    T at(uint64_t index) const {
        T* element = root.next;
        for (uint64_t i = 0; element && i < index; ++i) element = element->next;
        T copy = element ? *element : T();
        copy.prev = copy.next = nullptr;
        return copy;
    }
};

struct Path {
    DLList<PathPoint> points;
    void pushFront(float x, float z) { points.pushFront(PathPoint{x, z}); }
};

class PathFinder : public Object {
public:
    // Both maps of width x height cells, every cost 0.
    PathFinder(int32_t width, int32_t height, float scale = 1.0f, bool allowDiagonals = false);
    ~PathFinder() override;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    float scale() const { return scale_; }
    bool allowDiagonals() const { return allowDiagonals_; }
    void setAllowDiagonals(bool allow) { allowDiagonals_ = allow; }
    // Cells off the map are ignored.
    void setCost(int32_t column, int32_t row, uint32_t value);
    // 0 off the map.
    uint32_t cost(int32_t column, int32_t row) const;
    bool isInsideMap(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }

    // Points in finder cells; the path gets them divided by the scale. A fresh search with
    // the map's cell count as its expansion limit.
    bool findPath(Path& path, float startX, float startZ, float endX, float endZ);
    // With restart NO, a search that ran out of expansions goes on from where it stopped.
    bool search(Path& path, int64_t expansionLimit, bool restart, float startX, float startZ, float endX, float endZ);

    // ---- the search's state, for subclasses and inspection ----
    const DLList<PathNode>& openList() const { return openList_; }
    const DLList<PathNode>& closedList() const { return closedList_; }
    const PathNode* currentNode() const { return currentNode_; }
    int32_t goalX() const { return goalX_; }
    int32_t goalZ() const { return goalZ_; }
    // The closed node of a cell in the current search, or nullptr (also off the map).
    const PathNode* closedNode(int32_t column, int32_t row) const;

    // A cell that cannot be entered: off the map or of a cost other than 0.
    virtual bool isCellBlocked(int32_t column, int32_t row) const;
    // Opens a node for the cell with the parent (nullptr for none) and answers it; the
    // node stays in the open list. Here: steps from the start plus the distance left to
    // the goal (along x plus along z; the larger of the two with diagonals, where a
    // diagonal step counts as one), at the front of the open list; a cell already open
    // keeps its node, given the parent when that is shorter; a closed cell is not opened
    // again (nullptr).
    virtual PathNode* openNode(int32_t column, int32_t row, const PathNode* parent);
    // Told of every search before it starts.
    virtual void willSearch(Path& path, int64_t expansionLimit, bool restart, float startX, float startZ, float endX, float endZ) {}

protected:
    // Puts a node for the cell at the front of the open list.
    PathNode* pushOpenNode(int32_t column, int32_t row, const PathNode* parent, uint64_t score, int64_t cost, int64_t estimate);
    // The open node of a cell, or nullptr.
    PathNode* openNodeAt(int32_t column, int32_t row) const;

private:
    size_t indexOf(int32_t column, int32_t row) const {
        return static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(width_);
    }
    void expand(PathNode& node);
    bool buildPath(Path& path, const PathNode& goal, float startX, float startZ, float endX, float endZ);
    void eraseOpen(PathNode* node);

    std::vector<uint32_t> pathMap_;
    std::vector<PathNode*> nodeMap_;
    // The open node of each cell, kept with the open list.
    std::vector<PathNode*> openMap_;
    DLList<PathNode> openList_;
    DLList<PathNode> closedList_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t goalX_ = 0;
    int32_t goalZ_ = 0;
    PathNode* currentNode_ = nullptr;
    float scale_ = 1.0f;
    bool allowDiagonals_ = false;
};
