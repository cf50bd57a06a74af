#include "vannic/framework/GameController/CursorGeometry.h"

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/platform/device/RectOperations.h"

namespace {
constexpr float kCursorServerUnitsPerGridUnit = 120;
constexpr float kBorder = 0.5f;
// Texture coordinates move this far inwards so neighbouring texels do not bleed in.
constexpr float kTexelInset = 3.0f / 512.0f;
const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};
const Color kFaintGreen{0, 255, 0, 127};

void addQuad(std::vector<CRInterleavedVertex>& vertices, const CRInterleavedVertex (&corners)[4]) {
    for (int index : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[index]);
}

float inward(float from, float towards) { return from < towards ? from + kTexelInset : from > towards ? from - kTexelInset : from; }
}  // namespace

CursorGeometry::Kind CursorGeometry::kindFor(bool useCursor3d, int32_t cameraView, bool quickMove) {
    if (useCursor3d) return Kind::k3D;
    if (cameraView == 1) return Kind::k2D;
    return quickMove ? Kind::kGrid : Kind::kPlain;
}

CursorGeometry::GridSize CursorGeometry::gridSizeForItem(int32_t itemWidth, int32_t itemHeight, int32_t gridSize) {
    GridSize size;
    if (gridSize != 0) {
        size.cellWidthCount = itemWidth / gridSize;
        size.cellHeightCount = itemHeight / gridSize;
    }
    auto outside = [](int32_t cells) { return cells < 0 || cells > kMaxFootprintCells; };
    if (outside(size.cellWidthCount) || outside(size.cellHeightCount)) size.cellWidthCount = size.cellHeightCount = 0;
    size.gridWidth = size.cellWidthCount + 3;
    size.gridHeight = size.cellHeightCount + 3;
    return size;
}

void CursorGeometry::addGroundCells(std::vector<CRInterleavedVertex>& vertices, int32_t columns, int32_t rows, float shift,
                                    float cellSize, const Vertex& offset, const Color& color) {
    if (columns <= 0 || rows <= 0) return;
    vertices.reserve(vertices.size() + static_cast<size_t>(columns) * static_cast<size_t>(rows) * kVerticesPerQuad);
    for (int32_t i = 0; i < columns * rows; ++i) {
        const float c = static_cast<float>(i % columns) + shift;
        const float r = static_cast<float>(i / columns) + shift;
        auto corner = [&](float dc, float dr, float u, float v) {
            return CRInterleavedVertex{cellSize * (c + dc + offset.x), offset.y, cellSize * (r + dr + offset.z), u, v,
                                       color.r, color.g, color.b, color.a};
        };
        addQuad(vertices, {corner(0, 0, 0, 0), corner(1, 0, 1, 0), corner(1, 1, 1, 1), corner(0, 1, 0, 1)});
    }
}

void CursorGeometry::setCellColor(std::span<CRInterleavedVertex> vertices, int32_t cellWidthCount, int32_t column, int32_t row,
                                  const Color& color) {
    const int64_t first = (static_cast<int64_t>(cellWidthCount) * row + column) * kVerticesPerQuad;
    if (first < 0 || first + kVerticesPerQuad > static_cast<int64_t>(vertices.size())) return;
    for (int64_t i = first; i < first + kVerticesPerQuad; ++i) {
        CRInterleavedVertex& vertex = vertices[static_cast<size_t>(i)];
        vertex.r = color.r;
        vertex.g = color.g;
        vertex.b = color.b;
        vertex.a = color.a;
    }
}

void CursorGeometry::colorFootprint(std::span<CRInterleavedVertex> vertices, const GridSize& size, int32_t gridSize,
                                    const Vertex& point, const std::vector<Rect>& overlaps, bool roadWaterOrRiver) {
    const float cellSize = static_cast<float>(gridSize) / kCursorServerUnitsPerGridUnit;
    for (int32_t column = 0; column < size.cellWidthCount; ++column) {
        for (int32_t row = 0; row < size.cellHeightCount; ++row) {
            const Rect cell{{(point.x + cellSize * static_cast<float>(column)) * kCursorServerUnitsPerGridUnit,
                             (point.z + cellSize * static_cast<float>(row)) * kCursorServerUnitsPerGridUnit},
                            {static_cast<double>(gridSize), static_cast<double>(gridSize)}};
            bool blocked = false;
            for (const Rect& overlap : overlaps) blocked = blocked || rectIntersectsRect(cell, overlap);
            setCellColor(vertices, size.cellWidthCount, column, row, blocked ? kRed : roadWaterOrRiver ? kFaintGreen : kGreen);
        }
    }
}

void CursorGeometry::addGroundQuad(std::vector<CRInterleavedVertex>& vertices, float xa, float za, float xb, float zb, float ua,
                                   float va, float ub, float vb) {
    const float u0 = inward(ua, ub), u1 = inward(ub, ua), v0 = inward(va, vb), v1 = inward(vb, va);
    addQuad(vertices, {CRInterleavedVertex{xa, 0, za, u0, v0, 1, 1, 1, 1}, CRInterleavedVertex{xb, 0, za, u1, v0, 1, 1, 1, 1},
                       CRInterleavedVertex{xb, 0, zb, u1, v1, 1, 1, 1, 1}, CRInterleavedVertex{xa, 0, zb, u0, v1, 1, 1, 1, 1}});
}

void CursorGeometry::addNineSliceOutline(std::vector<CRInterleavedVertex>& vertices, float width, float height) {
    const float w = width - kBorder, h = height - kBorder, b = kBorder;
    struct Slice {
        float xa, za, xb, zb, ua, va, ub, vb;
    };
    const Slice slices[] = {
        {0, 0, b, b, 0, 1, 0.5f, 0.5f},                // corner
        {b, 0, w, b, 0.5f, 1, 1, 0.5f},                // edge along x
        {w, 0, width, b, 0.5f, 1, 0, 0.5f},            // corner
        {0, b, b, h, 1, 0.5f, 0.5f, 0},                // edge along z
        {0, h, b, height, 0, 0.5f, 0.5f, 1},           // corner
        {b, h, w, height, 0.5f, 0.5f, 1, 1},           // edge along x
        {w, h, width, height, 0.5f, 0.5f, 0, 1},       // corner
        {w, b, width, h, 0.5f, 0.5f, 1, 0},            // edge along z
        {b, b, w, h, 0, 0, 0.5f, 0.5f},                // centre
    };
    for (const Slice& s : slices) addGroundQuad(vertices, s.xa, s.za, s.xb, s.zb, s.ua, s.va, s.ub, s.vb);
}

ColorF CursorGeometry::tint2D(const CursorState& state) {
    if (state.moveModeBeforeFirstDrag) return {0, 1, 0, 0.5f};
    if (!state.valid) return {1, 0, 0, 0.5f};
    return state.warning ? ColorF{1, 1, 0, 0.5f} : ColorF{0, 1, 0, 0.5f};
}

ColorF CursorGeometry::tint3D(const CursorState& state) {
    if (state.moveModeBeforeFirstDrag || (state.plowedPhantom && state.valid) || state.wallDecorationOffWall) return {1, 1, 1, 1};
    if (state.groundTileInMarketTab) return {0, 0, 0, 0};
    if (!state.valid) return {1, 0, 0, 1};
    return state.warning ? ColorF{1, 1, 0, 1} : ColorF{0, 1, 0, 1};
}
