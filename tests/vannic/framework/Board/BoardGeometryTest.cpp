#include <gtest/gtest.h>

#include "base/platform/device/RectOperations.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Citizens/CitizenBase.h"

namespace {

class BoardGeometryTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        addItem(1, 120, 120)->setFlags(0x10);       // road
        addItem(2, 120, 120)->setFlags(0x20);       // river
        addItem(3, 120, 120)->setFlags(0x100000);   // water
        addItem(4, 240, 120)->setFlags(0x200000);   // a wall two tiles long
    }
};

TEST_F(BoardGeometryTest, RoadsMarkTheirNeighbours) {
    Ref<CellBase> a = place(240, 360, 1);
    Ref<CellBase> b = place(360, 360, 1);
    board_->updateRoadCells();
    EXPECT_EQ(a->roadNeighbors(), 2);
    EXPECT_EQ(b->roadNeighbors(), 8);
    Ref<CellBase> c = place(240, 480, 1);
    Ref<CellBase> river = place(120, 360, 2);
    board_->updateRoadCells();
    EXPECT_EQ(a->roadNeighbors(), 3);
    EXPECT_EQ(c->roadNeighbors(), 4);
    EXPECT_EQ(river->riverNeighbors(), 0) << "a road beside a river marks neither";
    EXPECT_EQ(river->roadNeighbors(), 0);
}

// The rule applied directly: the four sides stay, a diagonal only with both sides next to it.
int reducedByRule(int m) {
    int kept = m & 0xAA;
    const int diagonals[4][3] = {{0, 7, 1}, {2, 1, 3}, {4, 3, 5}, {6, 5, 7}};
    for (const auto& d : diagonals)
        if ((m >> d[0] & 1) && (m >> d[1] & 1) && (m >> d[2] & 1)) kept |= 1 << d[0];
    return kept;
}

TEST_F(BoardGeometryTest, WaterKeepsADiagonalOnlyWithBothSides) {
    // Bit i of a mask stands for water at this offset from the cell.
    const int offsets[8][2] = {{-120, -120}, {0, -120}, {120, -120}, {120, 0}, {120, 120}, {0, 120}, {-120, 120}, {-120, 0}};
    for (int m = 0; m < 256; ++m) {
        board_->mutableCells().clear();
        Ref<CellBase> centre = place(600, 600, 3);
        for (int bit = 0; bit < 8; ++bit)
            if (m >> bit & 1) place(600 + offsets[bit][0], 600 + offsets[bit][1], 3);
        board_->updateRoadCells();
        ASSERT_EQ(centre->waterNeighbors(), reducedByRule(m)) << "mask " << m;
    }
    EXPECT_EQ(reducedByRule(255), 255);
    EXPECT_EQ(reducedByRule(131), 131);
    EXPECT_EQ(reducedByRule(3), 2);
}

TEST_F(BoardGeometryTest, AWallMarksEveryTileAroundItsFootprint) {
    Ref<CellBase> wall = place(240, 240, 4);
    struct Neighbour {
        int32_t x, z, bit;
    } around[] = {{120, 240, 1}, {480, 240, 3}, {240, 120, 0}, {360, 120, 3}, {240, 360, 2}, {360, 360, 3}};
    for (const Neighbour& n : around) {
        Ref<CellBase> tile = place(n.x, n.z, 4);
        board_->updateRoadCells();
        EXPECT_EQ(tile->wallNeighbors() & (1 << n.bit), 1 << n.bit) << n.x << "x" << n.z;
        board_->removeCell(tile.get());
    }
}

// Marks stay inside the playable area, measured from its own origin.
TEST_F(BoardGeometryTest, RoadsOnABoardAwayFromTheOriginStillMarkEachOther) {
    board_ = makeBoard<BoardBase>(1200, 1200, 1200, 1200);
    context().setBoard(board_);
    Ref<CellBase> a = place(1320, 1320, 1);
    Ref<CellBase> b = place(1440, 1320, 1);
    Ref<CellBase> edge = place(2280, 1320, 1);
    Ref<CellBase> outside = place(2400, 1320, 1);
    board_->updateRoadCells();
    EXPECT_EQ(a->roadNeighbors(), 2);
    EXPECT_EQ(b->roadNeighbors(), 8);
    EXPECT_EQ(edge->roadNeighbors(), 2);
    EXPECT_EQ(outside->roadNeighbors(), 0) << "no mark beyond the far edge";
}

TEST_F(BoardGeometryTest, DirectionIndexes) {
    Ref<CellBase> cell = place(240, 240, 1);
    EXPECT_EQ(BoardBase::indexForCell(*cell, 240, 240), 2) << "its own position";
    EXPECT_EQ(BoardBase::indexForCell(*cell, 120, 240), 1);
    EXPECT_EQ(BoardBase::indexForCell(*cell, 360, 0), 3);
    EXPECT_EQ(BoardBase::indexForCell(*cell, 240, 120), 0);
    EXPECT_EQ(BoardBase::waterIndexForCell(*cell, 120, 120), 4);
    EXPECT_EQ(BoardBase::waterIndexForCell(*cell, 360, 360), 0);
    EXPECT_EQ(BoardBase::waterIndexForCell(*cell, 240, 240), 7);
    // Positions at the ends of the range keep their side instead of overflowing.
    Ref<CellBase> far = CellBase::cellWithX(INT32_MIN, INT32_MAX, 1, kNow, 0);
    EXPECT_EQ(BoardBase::waterIndexForCell(*far, INT32_MAX, INT32_MIN), 6);
    EXPECT_EQ(BoardBase::waterIndexForCell(*far, INT32_MIN, INT32_MAX), 7);
}

TEST_F(BoardGeometryTest, FootprintsMustStayInsideOpenLand) {
    config().setC_USE_BLOCK_EXPANSION(true);
    Ref<TestItem> item = addItem(101, 240, 240);
    addExpansion(5, 1200, 0, 600, 1200);
    addExpansion(6, 0, 1200, 1200, 600);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, 0));
    board_->addUserExpansion(UserExpansion::userExpansionWithId(6, kNow + 100));
    EXPECT_TRUE(board_->isOnBoard(Vertex{8, 0, 8}, item.get()));
    EXPECT_TRUE(board_->isOnBoard(Vertex{13, 0, 8}, item.get())) << "inside the opened block";
    EXPECT_FALSE(board_->isOnBoard(Vertex{13, 0, 8}, item.get(), kNow, 1)) << "one unit past the box";
    EXPECT_FALSE(board_->isOnBoard(Vertex{14, 0, 8}, item.get())) << "past the box";
    // Block 6 is still being built: the box ends before it.
    EXPECT_FALSE(board_->isOnBoard(Vertex{2, 0, 9}, item.get()));
}

TEST_F(BoardGeometryTest, ABlockUnderWayKeepsFootprintsOutInsideTheBox) {
    config().setC_USE_BLOCK_EXPANSION(true);
    Ref<TestItem> item = addItem(101, 240, 240);
    addExpansion(5, 600, 0, 600, 600);  // a block inside the base rectangle
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + 100));
    EXPECT_FALSE(board_->isOnBoard(Vertex{6, 0, 1}, item.get(), kNow));
    EXPECT_TRUE(board_->isOnBoard(Vertex{6, 0, 1}, item.get(), kNow + 100));
    EXPECT_TRUE(board_->isOnBoard(Vertex{1, 0, 1}, item.get(), kNow));
}

TEST_F(BoardGeometryTest, TheOuterEdgeOfThePlayableArea) {
    addExpansion(5, 1200, 0, 600, 1200);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, 0));
    EXPECT_FALSE(board_->isLineSegmentOnBoardPeripheral(Vertex{10, 0, 2}, Vertex{10, 0, 3})) << "between two regions";
    EXPECT_TRUE(board_->isLineSegmentOnBoardPeripheral(Vertex{0, 0, 2}, Vertex{0, 0, 3}));
    EXPECT_TRUE(board_->isLineSegmentOnBoardPeripheral(Vertex{15, 0, 2}, Vertex{15, 0, 3}));
}

TEST_F(BoardGeometryTest, RectanglesShareAnEdgeOnlyAlongASide) {
    EXPECT_FALSE(boardRectsShareEdge(makeRect(0, 0, 120, 120), makeRect(120, 120, 120, 120)));
    EXPECT_TRUE(boardRectsShareEdge(makeRect(0, 0, 120, 120), makeRect(120, 60, 120, 120)));
    EXPECT_TRUE(boardRectsShareEdge(makeRect(0, 120, 120, 120), makeRect(60, 0, 120, 120)));
    EXPECT_FALSE(boardRectsShareEdge(makeRect(0, 0, 120, 120), makeRect(240, 0, 120, 120)));
}

TEST_F(BoardGeometryTest, LookUpsByPoint) {
    addItem(101, 240, 240);
    Ref<TestItem> fence = addItem(102, 120, 10);
    fence->setFlags(0x1);
    Ref<CellBase> big = place(240, 240, 101);
    Ref<CellBase> post = place(0, 0, 102);
    EXPECT_EQ(board_->cellAtPoint(Vertex{3.9f, 0, 3}), big);
    EXPECT_FALSE(board_->cellAtPoint(Vertex{4, 0, 3})) << "the far edge is outside";
    EXPECT_EQ(board_->cellAtServerPoint(240, 240), big);
    EXPECT_EQ(board_->exactCellAtPoint(Vertex{2, 0, 2}, 101), big);
    EXPECT_FALSE(board_->exactCellAtPoint(Vertex{2, 0, 2}, 102));
    EXPECT_EQ(board_->targetCellAtPoint(Vertex{0, 0, 0}, 102), post);
    EXPECT_FALSE(board_->targetCellAtPoint(Vertex{0.5f, 0, 0}, 102)) << "fences only at their point";
    EXPECT_EQ(board_->approximateCellAtPoint(Vertex{3, 0, 3}), big);
}

TEST_F(BoardGeometryTest, EveryRotationCountsAsTheItem) {
    addItem(101)->setGroup(101);
    addItem(201)->setGroup(101);  // the same item turned once
    addItem(102);
    Ref<CellBase> turned = place(0, 0, 201);
    place(120, 0, 101, kNow, CellBase::kUnderConstruction);
    place(240, 0, 102, kNow, CellBase::kInPreparation);
    EXPECT_EQ(board_->firstCellWithItemId(101), turned);
    EXPECT_EQ(board_->allCellsWithItemId(101).size(), 2u);
    EXPECT_EQ(board_->randomCellWithItemId(201)->itemId() % 100, 1);
    EXPECT_FALSE(board_->randomCellWithItemId(555));
    Ref<Dictionary> counts = board_->itemCounts();
    EXPECT_EQ(counts->intForKey("101"), 1) << "not the one under construction";
    EXPECT_EQ(counts->intForKey("102"), 1);
    EXPECT_FALSE(board_->completedItemCounts()->containsKey("102")) << "in preparation";
}

TEST_F(BoardGeometryTest, CitizensAndFeatures) {
    EXPECT_EQ(board_->nextAvailableCitizenId(), 1);
    Ref<CitizenBase> first = board_->createCitizen(2001);
    Ref<CitizenBase> second = board_->createCitizen(2002);
    EXPECT_EQ(second->citizenId(), 2);
    EXPECT_EQ(board_->findCitizen(2), second);
    board_->removeCitizen(1);
    EXPECT_FALSE(board_->hasCitizen(1));
    EXPECT_EQ(board_->nextAvailableCitizenId(), 3);

    EXPECT_EQ(BoardBase::featureTypeToString(1), "GroundFeature");
    Ref<DriveModel> ground = make<DriveModel>();
    board_->addBoardFeature(ground, 1);
    EXPECT_EQ(board_->boardFeatureForType(1), ground);
    LogCapture log;
    board_->addBoardFeature(ground, 7);
    EXPECT_FALSE(board_->boardFeatureForType(7));
    EXPECT_EQ(board_->boardFeatures()->count(), 1u);
    EXPECT_EQ(log.count(), 2u);
}

}  // namespace
