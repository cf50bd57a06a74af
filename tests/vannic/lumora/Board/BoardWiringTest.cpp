// The game's own object graph, as start-up wires it: the server's board becomes the game's
// classes, and the layers below the board reach it through the ports the game installs.

#include <gtest/gtest.h>

#include "tests/vannic/lumora/Shell/GameGraphFixture.h"

#include <vector>

#include "tests/test_support/FakeBoardObjectVisuals.h"

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"
#include "base/PAL/AppConstants.h"

namespace {

// The game's own answers, noting the displayed cash whenever the header's cash changes.
class HeaderWatch : public LumoraGameContextServices {
public:
    mutable std::vector<int64_t> displayedCash;
    void increaseAchievementRankIfNeeded(int32_t achievementType) const override {
        constexpr int32_t kCash = 70;
        Ref<UserInfoBase> player = GameContext::instance().userInfo();
        if (achievementType == kCash && player) displayedCash.push_back(player->displayCash());
    }
};

class BoardWiringTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        Ref<Dictionary> data = JsonParser::parseWithString(R"({
            "userInfo": {"type": "UserInfo", "id": 12345, "cash": 0},
            "items": {
                "101": {"type": "Item", "id": 101, "width": 240, "height": 240, "category": 3, "subcategory": 2},
                "202": {"type": "Item", "id": 202, "width": 120, "height": 120},
                "305": {"type": "Item", "id": 305, "category": 22, "maxAllowed": 10}},
            "storedItems": {"305": {"type": "UserItem", "itemId": 305, "count": 7}},
            "board": {"type": "Board", "width": 1200, "height": 1200,
                      "serializedCells": "7#240,360,101,500,8;9#480,600,202,620,0,305,2"}})")
                                       .as<Dictionary>();
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
        board_ = BoardBase::ownBoard();
        ASSERT_TRUE(board_);
    }

    Ref<BoardBase> board_;
};

TEST_F(BoardWiringTest, TheServersBoardBecomesTheGamesClasses) {
    EXPECT_STREQ(board_->className(), "Board");
    ASSERT_EQ(board_->cells().size(), 2u);
    EXPECT_STREQ(board_->cells()[0]->className(), "Cell");
    EXPECT_EQ(board_->cells()[0]->item()->width(), 240);
    EXPECT_STREQ(board_->createCitizen(2001)->className(), "Citizen");
    EXPECT_EQ(&BoardManager::instance(), &BoardManagerBase::instance());
    EXPECT_EQ(GameContextServices::instance().boardVersion(*board_), 1);

    GameContext& context = GameContext::instance();
    context.setForeignBoard(board_);
    context.setBoardType(4);
    EXPECT_EQ(board_->cells()[1]->cellBoardType(), 4) << "the context reaches the cells through its port";
}

TEST_F(BoardWiringTest, ChangeEventsAndLootFindCellsAndCitizens) {
    const CellBase& factory = *board_->cells()[0];
    const CellBase& plot = *board_->cells()[1];
    ChangeEventServices& events = ChangeEventServices::instance();
    EXPECT_EQ(events.cellAt(240, 360, 101).get(), &factory);
    EXPECT_FALSE(events.cellAt(240, 360, 202));
    EXPECT_EQ(events.secondaryItemIdOfCell(plot), 305);
    Ref<CitizenBase> citizen = board_->createCitizen(2001);
    Ref<Object> found = events.citizenWithId(citizen->citizenId());
    ASSERT_TRUE(found);
    EXPECT_EQ(events.itemIdOfCitizen(*found), 2001);

    ItemServices& items = ItemServices::instance();
    EXPECT_EQ(items.cellAtServerPoint(480, 600).get(), &plot);
    CellFacts facts;
    ASSERT_TRUE(items.cellFacts(plot, facts));
    EXPECT_EQ(facts.secondaryItemId, 305);
    EXPECT_DOUBLE_EQ(facts.gridX, 4);
    items.setLootedCount(*board_->cells()[1], 6);
    EXPECT_EQ(plot.lootedCount(), 6);
    EXPECT_EQ(items.numItems("isFactory"), 1);
    EXPECT_EQ(items.quantityWithMaterialLimit(5, *Item::loadById(305)), 3) << "10 allowed, 7 held";
    EXPECT_EQ(items.quantityWithMaterialLimit(5, *Item::loadById(202)), 5);
    ApiServices::instance().clearCachedItemsOfBoard();
    EXPECT_EQ(factory.item()->id(), 101);
}

TEST_F(BoardWiringTest, RewardsAreAppliedAndTheHeaderCatchesUp) {
    Ref<UserInfoBase> player = GameContext::instance().userInfo();
    ItemServices::instance().addReward(1, 50, makeRect(2, 3, 1, 1));
    EXPECT_EQ(player->cash(), 50);
    EXPECT_EQ(player->displayCash(), 50) << "the board manager moved the header";
    EXPECT_EQ(InteractiveReward::instance().pendingRewards()->count(), 1u);
    RunLoop::main().runOnce();
    EXPECT_EQ(InteractiveReward::instance().pendingRewards()->count(), 0u) << "summed up on the next turn";
}

TEST_F(BoardWiringTest, AShownRewardPopsOutAndATapBringsItToTheHeader) {
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setRewardEnableFlags(1);
    GameContext::instance().setAppConstants(constants);
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<UserInfoBase> player = GameContext::instance().userInfo();
    LumoraGameControllerServices controller;
    auto frames = [&](int count) {
        bool gone = false;
        for (int i = 0; i < count; ++i) {
            static_cast<ManualClock&>(*Clock::current()).advance(1.0 / 30);
            gone = controller.removeCollectedRewards() || gone;
        }
        return gone;
    };

    // The header as it moves: the player record reports every change of a displayed counter.
    Ref<HeaderWatch> header = make<HeaderWatch>();
    SingletonSlot<GameContextServices>::install(header);
    Ref<FakeGameScreenServices> screen = make<FakeGameScreenServices>();
    SingletonSlot<GameScreenServices>::install(screen);

    ItemServices::instance().addReward(1, 7000, makeRect(2, 3, 1, 1));
    EXPECT_EQ(player->cash(), 7000);
    EXPECT_EQ(player->displayCash(), 0) << "the header waits for the billboards";
    RunLoop::main().runOnce();
    EXPECT_FALSE(frames(90));  // all three piles have popped out and wait
    EXPECT_TRUE(header->displayedCash.empty());
    float nearest = 0;
    EXPECT_EQ(controller.collectInteractiveRewardsNear(Point{0, 0}, 0, nearest), 3);
    EXPECT_TRUE(frames(30));
    EXPECT_EQ(header->displayedCash, (std::vector<int64_t>{2000, 6000, 7000})) << "pile after pile";
    EXPECT_EQ(player->displayCash(), 7000);
    ASSERT_EQ(screen->rewardLabels.size(), 1u) << "one summary for the tap";
    EXPECT_EQ(screen->rewardLabels[0].values.size(), 1u);
    EXPECT_EQ(screen->rewardLabels[0].values[0].first, 7000);
    EXPECT_FALSE(frames(30));
    EXPECT_EQ(header->displayedCash.size(), 3u) << "nothing credited twice";
    SingletonSlot<GameScreenServices>::reset();
    DriveModel::setCanRenderItemsHook(nullptr);
}

}  // namespace
