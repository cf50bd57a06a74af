#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"

namespace {

class SerializedBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    }
    Ref<BoardBase> parse(const std::string& json) { return JsonParser::parseWithString(String(json)).as<BoardBase>(); }
};

TEST_F(SerializedBoardTest, TheServersBoardLoadsThroughTheModelParser) {
    Ref<BoardBase> board = parse(R"({"type": "BoardBase", "width": 1200, "height": 960, "boardVersion": 0,
        "serializedCells": "7#240,360,101,500,8;9#480,600,202,620,0,305,2;10#0,0,303,0,0,0,0,{'lootedCount':3}",
        "serializedUserExpansions": "3,500;4,980,1", "background": "meadow"})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width(), 1200);
    EXPECT_EQ(board->height(), 960);
    EXPECT_EQ(board->boardVersion(), 1) << "a version of 0 reads 1";
    EXPECT_EQ(board->background(), "meadow");

    struct Expected {
        int32_t cellId, x, z, itemId, startTime, flags, secondaryItemId;
        int64_t state;
        int32_t lootedCount;
    } expected[] = {{7, 240, 360, 101, 500, 8, 0, 0, 0}, {9, 480, 600, 202, 620, 0, 305, 2, 0}, {10, 0, 0, 303, 0, 0, 0, 0, 3}};
    ASSERT_EQ(board->cells().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const CellBase& cell = *board->cells()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(cell.cellId(), e.cellId);
        EXPECT_EQ(cell.x(), e.x);
        EXPECT_EQ(cell.z(), e.z);
        EXPECT_EQ(cell.itemId(), e.itemId);
        EXPECT_EQ(cell.startTime(), e.startTime);
        EXPECT_EQ(cell.flags(), e.flags);
        EXPECT_EQ(cell.secondaryItemId(), e.secondaryItemId);
        EXPECT_EQ(cell.state(), e.state);
        EXPECT_EQ(cell.lootedCount(), e.lootedCount);
        EXPECT_EQ(cell.cellBoardType(), 0);
    }

    ASSERT_EQ(board->userExpansions()->count(), 2u);
    Ref<UserExpansion> three = board->userExpansion(3);
    Ref<UserExpansion> four = board->userExpansion(4);
    ASSERT_TRUE(three && four);
    EXPECT_EQ(three->matureTime(), 500);
    EXPECT_EQ(three->state(), 0);
    EXPECT_EQ(four->matureTime(), 980);
    EXPECT_EQ(four->state(), 1);
}

TEST_F(SerializedBoardTest, RecordsOfEveryLength) {
    struct Case {
        const char* record;
        int32_t cellId, flags, secondaryItemId;
        int64_t state;
        int32_t lootedCount;
    } cases[] = {
        {"240,360,101,500", 0, 0, 0, 0, 0},
        {"240,360,101,500,4,305", 0, 4, 0, 0, 0},            // the sixth field alone is ignored
        {"240,360,101,500,4,305,2", 0, 4, 305, 2, 0},
        {"240,360,101,500,4,305,2,", 0, 4, 305, 2, 0},       // an empty eighth field: no data
        {"5#240,360,101,500#9,9", 5, 0, 0, 0, 0},           // after a second "#" nothing counts
        {"240,360,101,500,0,0,0,{'lootedCount':4,'expansionId':2}", 0, 0, 0, 0, 4},  // commas inside the data
        {"240,360,101,500,0,0,0,{'lootedCount':5\\u003B}", 0, 0, 0, 0, 0},  // not JSON after decoding: no data
    };
    for (const Case& c : cases) {
        LogCapture log;
        board_->setSerializedCells(c.record);
        ASSERT_EQ(board_->cells().size(), 1u) << c.record;
        const CellBase& cell = *board_->cells()[0];
        EXPECT_EQ(cell.cellId(), c.cellId) << c.record;
        EXPECT_EQ(cell.x(), 240) << c.record;
        EXPECT_EQ(cell.startTime(), 500) << c.record;
        EXPECT_EQ(cell.flags(), c.flags) << c.record;
        EXPECT_EQ(cell.secondaryItemId(), c.secondaryItemId) << c.record;
        EXPECT_EQ(cell.state(), c.state) << c.record;
        EXPECT_EQ(cell.lootedCount(), c.lootedCount) << c.record;
    }
}

TEST_F(SerializedBoardTest, DataEscapedForTheRecordIsDecoded) {
    addItem(101);
    addCraft(1, 60, 301);
    board_->setSerializedCells(
        "240,360,101,500,0,0,0,{'craftQueue':[{'craftId':1,'queuedTime':90},{'craftId':1,'queuedTime':95}],"
        "'craftSlots':3}");
    ASSERT_EQ(board_->cells().size(), 1u);
    const CellBase& cell = *board_->cells()[0];
    EXPECT_EQ(cell.craftSlots(), 3);
    ASSERT_EQ(cell.craftQueue()->count(), 2u);
    EXPECT_EQ(cell.craftQueue()->objectAtIndex(1).ptr<CraftQueueItemBase>()->queuedTime(), 95);
}

TEST_F(SerializedBoardTest, MalformedRecordsAreLoggedAndSkipped) {
    LogCapture log;
    board_->setSerializedCells("1#240,360,101,500;240,360,101;x#0,0,1,2;0,0,abc,5;0,0,1,2,,3,4;;2#120,120,102,600");
    ASSERT_EQ(board_->cells().size(), 2u);
    EXPECT_EQ(board_->cells()[0]->cellId(), 1);
    EXPECT_EQ(board_->cells()[1]->cellId(), 2);
    EXPECT_EQ(log.count(), 4u) << "one line per malformed record; the empty one is no record";

    board_->setSerializedUserExpansions("3,500;4;a,9;5,600,1,7;");
    EXPECT_EQ(board_->userExpansions()->count(), 2u);
    EXPECT_TRUE(board_->userExpansion(3));
    EXPECT_EQ(board_->userExpansion(5)->state(), 1);
}

TEST_F(SerializedBoardTest, NewTextsReplaceTheOldWholesale) {
    board_->setSerializedCells("240,360,101,500;0,0,101,500");
    board_->setSerializedCells("");
    EXPECT_TRUE(board_->cells().empty());

    addExpansion(3, 1200, 0, 600, 1200);
    config().setC_USE_BLOCK_EXPANSION(true);
    board_->setSerializedUserExpansions("3,0");
    EXPECT_DOUBLE_EQ(board_->boundingBox().size.width, 1800);
    board_->setSerializedUserExpansions("");
    EXPECT_DOUBLE_EQ(board_->boundingBox().size.width, 1200) << "the box is not kept from the old expansions";
}

}  // namespace
