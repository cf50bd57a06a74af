// The cursor's drawn geometry as numbers: grid sizes, the footprint's quads and their
// per-cell colours, the 3D outline's nine slices and the colour rules of each kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "vannic/framework/GameController/CursorGeometry.h"

namespace {
using Vertices = std::vector<CRInterleavedVertex>;
using State = CursorGeometry::CursorState;

Color colorOfCell(const Vertices& v, int32_t cellWidthCount, int32_t column, int32_t row) {
    const CRInterleavedVertex& first = v[static_cast<size_t>((cellWidthCount * row + column) * 6)];
    return Color{first.r, first.g, first.b, first.a};
}
}  // namespace

TEST(CursorGeometryTest, GridSizesCountWholeCellsUnderTheItem) {
    struct Case {
        int32_t width, height, gridSize;
        CursorGeometry::GridSize size;
    };
    const Case cases[] = {
        {240, 120, 120, {2, 1, 5, 4}},
        {60, 240, 120, {0, 2, 3, 5}},  // narrower than a grid cell: no cursor cells, the grid is still built
        {240, 240, 60, {4, 4, 7, 7}},
        {240, 120, 0, {0, 0, 3, 3}},
        // Sizes no board holds: nothing to allocate for them.
        {INT32_MAX, INT32_MAX, 120, {0, 0, 3, 3}},
        {-240, 120, 120, {0, 0, 3, 3}},
        {64 * 120, 120, 120, {64, 1, 67, 4}},
    };
    for (const Case& c : cases) {
        const CursorGeometry::GridSize size = CursorGeometry::gridSizeForItem(c.width, c.height, c.gridSize);
        EXPECT_EQ((std::vector<int32_t>{size.cellWidthCount, size.cellHeightCount, size.gridWidth, size.gridHeight}),
                  (std::vector<int32_t>{c.size.cellWidthCount, c.size.cellHeightCount, c.size.gridWidth, c.size.gridHeight}))
            << c.width << "x" << c.height << " on " << c.gridSize;
    }
}

TEST(CursorGeometryTest, CellsBecomeTwoTrianglesEachInRowOrder) {
    Vertices v;
    CursorGeometry::addGroundCells(v, 2, 1, 0, 1, Vertex{}, Color{0, 0, 0, 0});
    ASSERT_EQ(v.size(), 12u);
    // Cell 1 (column 1, row 0): corners (1,0) (2,0) (2,1) (1,1) as triangles 0-1-2 and 0-2-3.
    const float expected[6][4] = {{1, 0, 0, 0}, {2, 0, 1, 0}, {2, 1, 1, 1}, {1, 0, 0, 0}, {2, 1, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        const CRInterleavedVertex& vertex = v[static_cast<size_t>(6 + i)];
        EXPECT_EQ((std::vector<float>{vertex.x, vertex.z, vertex.u, vertex.v}),
                  (std::vector<float>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}))
            << "vertex " << i;
        EXPECT_EQ(vertex.a, 0) << "invisible until coloured";
    }

    Vertices grid;
    CursorGeometry::addGroundCells(grid, 5, 4, -1.5f, 0.5f, Vertex{0.01f, 0, 0}, Color{255, 255, 255, 255});
    ASSERT_EQ(grid.size(), 5u * 4u * 6u);
    EXPECT_FLOAT_EQ(grid[0].x, 0.5f * (-1.5f + 0.01f)) << "half-unit cells shifted a cell and a half";
    EXPECT_FLOAT_EQ(grid.back().z, 0.5f * (3 - 1.5f + 1));
}

TEST(CursorGeometryTest, OnlyTheOverlappedFootprintCellTurnsRed) {
    const CursorGeometry::GridSize size = CursorGeometry::gridSizeForItem(240, 240, 120);
    Vertices v;
    CursorGeometry::addGroundCells(v, size.cellWidthCount, size.cellHeightCount, 0, 1, Vertex{}, Color{0, 0, 0, 0});
    // Standing at (3, 4) with another cell overlapping the grid cell at (4, 5).
    CursorGeometry::colorFootprint(v, size, 120, Vertex{3, 0, 4}, {Rect{{480, 600}, {120, 120}}}, false);
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(colorOfCell(v, 2, 1, 1), red);
    for (auto [column, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}})
        EXPECT_EQ(colorOfCell(v, 2, column, row), green) << column << "," << row;
    for (size_t i = 18; i < 24; ++i) EXPECT_EQ(v[i].r, 255) << "all six vertices of the quad";

    CursorGeometry::colorFootprint(v, size, 120, Vertex{3, 0, 4}, {}, true);
    EXPECT_EQ(colorOfCell(v, 2, 1, 1), (Color{0, 255, 0, 127})) << "roads, water and rivers show half transparent";
    CursorGeometry::setCellColor(v, 2, 5, 5, red);  // outside the model: nothing happens
    Vertices empty;
    CursorGeometry::setCellColor(empty, 2, 0, 0, red);
    EXPECT_TRUE(empty.empty());
}

TEST(CursorGeometryTest, TheOutlineOfAOneCellItemHasZeroWidthEdges) {
    Vertices v;
    CursorGeometry::addNineSliceOutline(v, 1, 1);
    ASSERT_EQ(v.size(), 9u * 6u);
    auto width = [&](int quad) { return v[static_cast<size_t>(quad * 6 + 1)].x - v[static_cast<size_t>(quad * 6)].x; };
    auto depth = [&](int quad) { return v[static_cast<size_t>(quad * 6 + 2)].z - v[static_cast<size_t>(quad * 6)].z; };
    for (int corner : {0, 2, 4, 6}) EXPECT_FLOAT_EQ(width(corner) * depth(corner), 0.25f) << "corner " << corner;
    for (int edge : {1, 3, 5, 7, 8}) EXPECT_FLOAT_EQ(width(edge) * depth(edge), 0.0f) << "slice " << edge;
    // The first corner's texture runs (0, 1) to (0.5, 0.5), each moved 3/512 inwards.
    const float inset = 3.0f / 512.0f;
    EXPECT_FLOAT_EQ(v[0].u, inset);
    EXPECT_FLOAT_EQ(v[0].v, 1 - inset);
    EXPECT_FLOAT_EQ(v[2].u, 0.5f - inset);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f + inset);
    EXPECT_EQ(v[0].r, 1) << "colour bytes of 1: the billboard's colour tints them";
    EXPECT_FLOAT_EQ(CursorGeometry::easeInInset(0.25f, 0.4f), 0.3f);
}

TEST(CursorGeometryTest, ColourRules) {
    struct Case {
        State state;
        ColorF flat, solid;
    };
    const ColorF green2{0, 1, 0, 0.5f}, yellow2{1, 1, 0, 0.5f}, red2{1, 0, 0, 0.5f};
    const ColorF white{1, 1, 1, 1}, clear{0, 0, 0, 0}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
    const Case cases[] = {
        {State{.valid = true}, green2, green},
        {State{.valid = true, .warning = true}, yellow2, yellow},
        {State{}, red2, red},
        {State{.moveModeBeforeFirstDrag = true}, green2, white},  // whatever the point
        {State{.plowedPhantom = true, .valid = true}, green2, white},
        {State{.plowedPhantom = true}, red2, red},
        {State{.wallDecorationOffWall = true}, red2, white},
        {State{.groundTileInMarketTab = true, .valid = true}, green2, clear},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(CursorGeometry::tint2D(cases[i].state), cases[i].flat) << "case " << i;
        EXPECT_EQ(CursorGeometry::tint3D(cases[i].state), cases[i].solid) << "case " << i;
    }
    using Kind = CursorGeometry::Kind;
    EXPECT_EQ(CursorGeometry::kindFor(true, 1, true), Kind::k3D);
    EXPECT_EQ(CursorGeometry::kindFor(false, 1, true), Kind::k2D);
    EXPECT_EQ(CursorGeometry::kindFor(false, 2, true), Kind::kGrid);
    EXPECT_EQ(CursorGeometry::kindFor(false, 2, false), Kind::kPlain);
}
