// The placement cursor's flat, grid and outline drive stars over a cursor whose state a test
// sets: what each makes, shows and hides as cells are carried, and the colours it hands on.
#include <gtest/gtest.h>

#include <vector>

#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/PAL/ConfigManager.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/Cursor2DDriveStar.h"
#include "vannic/framework/BoardObjects/Cursor3DDriveStar.h"
#include "vannic/framework/BoardObjects/CursorGridDriveStar.h"
#include "vannic/framework/GameController/CursorBase.h"

namespace {

// A cursor whose validity a test sets.
class ScriptedCursor : public CursorBase {
public:
    bool valid = false, warning = false;
    bool cursorValidAtCurrentPoint() override { return valid; }
    bool cursorWarningAtCurrentPoint() override { return warning; }
};

class CursorKindsTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        // Read once per process: every test here uses the same.
        constants_->setCursor3dEaseInSize(0.4f);
        constants_->setCursor3dEaseInSpeed(0.5f);
        config().setC_CURSOR_GRID_SIZE(120);
    }
    template <class T>
    Ref<T> starOfTheCursor() {
        Ref<T> star = make<T>();
        star->initWithModel(cursor_.get());
        return madeStars_.keep(star);
    }
    // A cell carried at the grid point, or none.
    Ref<CellBase> carry(int32_t itemId, int32_t x = 0, int32_t z = 0) {
        services_->cursor = itemId ? CellBase::cellWithX(x * 120, z * 120, itemId, kNow, 0) : Ref<CellBase>();
        return services_->cursor;
    }
    // The colours of the vertices the render core holds for the mesh billboard.
    static std::vector<Color> meshColours(const Billboard3DPrimitive* billboard) {
        std::vector<Color> colours;
        auto* mesh = dynamic_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(billboard->meshKey())));
        if (!mesh || mesh->frames().empty()) return colours;
        const CRVertexBuffer& vertices = *mesh->frames().back()->vertexBuffer;
        for (uint32_t i = 0; i < vertices.vertexCount; ++i) {
            const uint8_t* c = vertices.colors() + static_cast<size_t>(i) * 4;
            colours.emplace_back(c[0], c[1], c[2], c[3]);
        }
        return colours;
    }

    Ref<ScriptedCursor> cursor_ = make<ScriptedCursor>();
};

// ---- the grid ----

TEST_F(CursorKindsTest, TheGridCoversWholeCellsAndIsRemadeOnlyForAnotherFootprint) {
    addItem(1, 240, 120);
    addItem(2, 240, 120);
    addItem(3, 60, 120);
    Ref<CursorGridDriveStar> grid = starOfTheCursor<CursorGridDriveStar>();
    grid->refresh();
    EXPECT_EQ(grid->existingBillboard(), nullptr);
    EXPECT_EQ(grid->existingGridBillboard(), nullptr) << "nothing before the first item";

    carry(1);
    grid->refresh();
    EXPECT_EQ(grid->cellWidthCount(), 2);
    EXPECT_EQ(grid->cellHeightCount(), 1);
    EXPECT_EQ(grid->gridWidth(), 5);
    EXPECT_EQ(grid->gridHeight(), 4);
    BillboardPrimitive* footprint = grid->existingBillboard();
    Billboard3DPrimitive* lines = grid->existingGridBillboard();
    ASSERT_TRUE(footprint && lines);
    EXPECT_EQ(texture(footprint), "cursor.q7i");
    EXPECT_EQ(texture(lines), "gridLines.q7i");
    EXPECT_EQ(footprint->layer(), 699);
    EXPECT_EQ(lines->layer(), 3);
    EXPECT_EQ(grid->billboardModel()->vertexCount(), 2 * 6);
    EXPECT_EQ(meshColours(lines).size(), 5u * 4u * 6u);
    EXPECT_FALSE(footprint->hidden());
    EXPECT_FALSE(lines->hidden());

    carry(2);
    grid->refresh();
    EXPECT_EQ(grid->existingBillboard(), footprint) << "the same footprint keeps its billboards";
    EXPECT_EQ(grid->existingGridBillboard(), lines);

    carry(0);
    grid->refresh();
    EXPECT_TRUE(footprint->hidden());
    EXPECT_TRUE(lines->hidden());

    carry(3);
    grid->refresh();
    EXPECT_EQ(grid->existingBillboard(), nullptr) << "half a cell wide: no whole cell to draw";
    ASSERT_NE(grid->existingGridBillboard(), nullptr);
    EXPECT_FALSE(grid->existingGridBillboard()->hidden());
    EXPECT_EQ(meshColours(grid->existingGridBillboard()).size(), 3u * 4u * 6u);
    Primitive* list[DriveStar::kMaxPrimitives] = {};
    EXPECT_EQ(grid->billboardList(list), 1);
}

TEST_F(CursorKindsTest, EachFootprintCellIsRedWhereItOverlapsAnotherCell) {
    addItem(1, 240, 120);
    addItem(4, 120, 120);
    Ref<TestItem> road = addItem(5, 240, 120);
    road->setFlags(0x10);
    place(360, 0, 4);  // one cell to the right of (2, 0)
    Ref<CursorGridDriveStar> grid = starOfTheCursor<CursorGridDriveStar>();
    carry(1, 2, 0);
    grid->refresh();
    const Color green(0, 255, 0, 255), red(255, 0, 0, 255);
    const std::vector<Color> handed = meshColours(static_cast<Billboard3DPrimitive*>(grid->existingBillboard()));
    ASSERT_EQ(handed.size(), 12u);
    for (size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i], i < 6 ? green : red) << "vertex " << i;

    carry(1, 4, 0);  // clear of it
    grid->refresh();
    for (const Color& c : meshColours(static_cast<Billboard3DPrimitive*>(grid->existingBillboard()))) EXPECT_EQ(c, green);
    carry(5, 4, 0);
    grid->refresh();
    for (const Color& c : meshColours(static_cast<Billboard3DPrimitive*>(grid->existingBillboard())))
        EXPECT_EQ(c, Color(0, 255, 0, 127)) << "roads are marked faintly";
}

// ---- the flat cursor ----

TEST_F(CursorKindsTest, TheFlatCursorCoversTheFootprintHalfTransparently) {
    addItem(1, 240, 360);
    Ref<Cursor2DDriveStar> flat = starOfTheCursor<Cursor2DDriveStar>();
    flat->refresh();
    EXPECT_EQ(texture(flat->existingBillboard()), "empty");

    carry(1);
    const struct {
        int32_t mode;
        bool moving, valid, warning;
        ColorF colour;
    } rows[] = {{11, false, false, false, {0, 1, 0, 0.5f}},  // move mode before the drag, whatever the point
                {11, true, false, false, {1, 0, 0, 0.5f}},
                {0, false, true, true, {1, 1, 0, 0.5f}},
                {0, false, true, false, {0, 1, 0, 0.5f}}};
    for (const auto& row : rows) {
        screen_->modeValue = row.mode;
        cursor_->setCurrentlyMoving(row.moving);
        cursor_->valid = row.valid;
        cursor_->warning = row.warning;
        flat->refresh();
        EXPECT_EQ(flat->existingBillboard()->color(), row.colour) << row.mode << row.moving << row.valid << row.warning;
    }
    BillboardPrimitive* marker = flat->existingBillboard();
    EXPECT_EQ(texture(marker), "select.q7i");
    EXPECT_FLOAT_EQ(marker->width(), 2);
    EXPECT_FLOAT_EQ(marker->height(), 3);
    EXPECT_FALSE(marker->hidden());
    carry(0);
    flat->refresh();
    EXPECT_TRUE(marker->hidden());
}

// ---- the outline ----

TEST_F(CursorKindsTest, TheOutlineEasesOutToTheFootprintWhileACellIsCarried) {
    addItem(1, 240, 120);
    Ref<Cursor3DDriveStar> outline = starOfTheCursor<Cursor3DDriveStar>();
    EXPECT_EQ(outline->refreshFrequency(), 30);
    outline->refresh();
    ASSERT_NE(outline->existingBillboard(), nullptr);
    EXPECT_TRUE(outline->existingBillboard()->hidden());

    carry(1);
    screen_->modeValue = 11;
    outline->refresh();
    Billboard3DPrimitive* billboard = outline->existingBillboard();
    EXPECT_FALSE(billboard->hidden());
    EXPECT_EQ(texture(billboard), "cursor3d.q7i");
    EXPECT_EQ(billboard->layer(), 699);
    EXPECT_EQ(billboard->color(), (ColorF{1, 1, 1, 1})) << "move mode before the drag";
    EXPECT_DOUBLE_EQ(outline->cursorSize().width, 2);
    EXPECT_DOUBLE_EQ(outline->cursorSize().height, 1);
    EXPECT_EQ(meshColours(billboard).size(), 9u * 6u);
    // Each step starts from what is left of the ease-in: 0.4, then 0.2, then 0.1 inside.
    for (float inset : {0.4f, 0.2f, 0.1f}) {
        outline->selfRefresh();
        EXPECT_FLOAT_EQ(billboard->offset().x, inset);
        EXPECT_FLOAT_EQ(billboard->offset().z, inset);
    }
    EXPECT_FLOAT_EQ(outline->showAnimationProgress(), 0.875f);

    screen_->modeValue = 0;
    cursor_->valid = false;
    outline->refresh();
    EXPECT_EQ(billboard->color(), (ColorF{1, 0, 0, 1}));
    carry(0);
    outline->refresh();
    EXPECT_EQ(texture(billboard), "empty");
    EXPECT_TRUE(billboard->hidden());
    EXPECT_FLOAT_EQ(outline->showAnimationProgress(), 0);
    outline->selfRefresh();
    EXPECT_TRUE(billboard->hidden()) << "nothing eases in while the cursor is empty";
}

}  // namespace
