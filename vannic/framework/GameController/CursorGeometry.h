#pragma once
// What the placement cursor's drive stars draw, as plain geometry: the footprint and the
// guide grid of the grid cursor (one ground quad per grid cell, six vertices each, coloured
// cell by cell), the nine-slice outline of the 3D cursor, and the colour rules of every
// cursor kind. The drive stars put these vertices into their models.
//
// Sizes are server units (120 to a grid unit) where they come from items, grid units
// elsewhere.

#include <cstdint>
#include <span>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Color.h"
#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/SceneGeometry.h"

struct CRInterleavedVertex;

class CursorGeometry {
public:
    CursorGeometry() = delete;

    enum class Kind { k3D, k2D, kGrid, kPlain };
    // 3D with the server's switch, else 2D in the flat camera (C_CAMERA_VIEW 1), else the
    // grid with quick move, else the framework's plain cursor.
    static Kind kindFor(bool useCursor3d, int32_t cameraView, bool quickMove);

    // ---- the grid cursor ----
    struct GridSize {
        int32_t cellWidthCount = 0;
        int32_t cellHeightCount = 0;
        int32_t gridWidth = 0;
        int32_t gridHeight = 0;
    };
    // Whole grid cells of gridSize server units under the item; the guide grid reaches one
    // and a half cells further on every side. A grid size of 0 gives no cells, and so does a
    // side outside 0 to kMaxFootprintCells cells (bad item data: no board holds it).
    static constexpr int32_t kMaxFootprintCells = 64;
    static GridSize gridSizeForItem(int32_t itemWidth, int32_t itemHeight, int32_t gridSize);
    // columns x rows ground quads of cellSize grid units, cell i at column i mod columns and
    // row i div columns, shifted by `shift` cells and nudged by `offset` (towards the
    // camera), texture (0,0) (1,0) (1,1) (0,1), all in one colour.
    static void addGroundCells(std::vector<CRInterleavedVertex>& vertices, int32_t columns, int32_t rows, float shift,
                               float cellSize, const Vertex& offset, const Color& color);
    static constexpr int32_t kVerticesPerQuad = 6;
    // Writes the colour into the six vertices of the cell; nothing outside the model.
    static void setCellColor(std::span<CRInterleavedVertex> vertices, int32_t cellWidthCount, int32_t column, int32_t row,
                             const Color& color);
    // Each footprint cell of the attached cell standing at `point` (grid units): red where
    // it meets one of the overlaps (server-unit rectangles), else green (half transparent
    // for roads, water and rivers).
    static void colorFootprint(std::span<CRInterleavedVertex> vertices, const GridSize& size, int32_t gridSize,
                               const Vertex& point, const std::vector<Rect>& overlaps, bool roadWaterOrRiver);

    // ---- the 3D cursor's outline ----
    // The outline of a width x height (grid units) footprint: four corners, four edges and
    // the centre, with a border of half a grid unit; texture quadrants as the cursor's
    // texture lays them out.
    static void addNineSliceOutline(std::vector<CRInterleavedVertex>& vertices, float width, float height);
    // One ground quad from (xa, za) to (xb, zb), its texture coordinates moved 3/512 inwards.
    static void addGroundQuad(std::vector<CRInterleavedVertex>& vertices, float xa, float za, float xb, float zb, float ua,
                              float va, float ub, float vb);
    // How far the outline starts inside the footprint while it eases in.
    static float easeInInset(float showAnimationProgress, float easeInSize) { return (1 - showAnimationProgress) * easeInSize; }

    // ---- colour rules ----
    struct CursorState {
        bool moveModeBeforeFirstDrag = false;  // move mode and the cursor not moving yet
        bool plowedPhantom = false;            // a phantom of plowed land (item 2)
        bool wallDecorationOffWall = false;    // a wall decoration while walls are not placed
        bool groundTileInMarketTab = false;    // a ground tile while the market tab is open
        bool valid = false;
        bool warning = false;
    };
    // The flat cursor: half transparent green, yellow or red.
    static ColorF tint2D(const CursorState& state);
    // The plain and 3D cursors: white where the colour would mislead, clear for ground tiles
    // in the market tab, else opaque green, yellow or red.
    static ColorF tint3D(const CursorState& state);
};
