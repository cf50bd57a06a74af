#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/FakeItemServices.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"

namespace {

class InteractiveRewardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<ItemServices>::install(items_);
        SingletonSlot<InteractiveReward>::reset();
        player_->setCash(100, true);
        player_->setFavorAmount(40, true);
    }
    void TearDown() override {
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<ItemServices>::reset();
        BoardTest::TearDown();
    }
    InteractiveReward& rewards() { return InteractiveReward::instance(); }

    Ref<FakeItemServices> items_ = make<FakeItemServices>();
};

TEST_F(InteractiveRewardTest, OneActionsRewardsAreAppliedAtOnceAndSummedUpOnce) {
    rewards().addReward(1, 30, makeRect(2, 3, 1, 1));
    rewards().addReward(1, 20, makeRect(9, 9, 1, 1));
    rewards().addReward(64, -15, makeRect(9, 9, 1, 1));
    EXPECT_EQ(player_->cash(), 150);
    EXPECT_EQ(player_->displayCash(), 150) << "the board manager moved the header for each";
    EXPECT_EQ(player_->favorAmount(), 25);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 15);
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().x, 2) << "the first reward of the action fixes the spot";
    EXPECT_TRUE(services_->summaries.empty());

    RunLoop::main().runOnce();
    ASSERT_EQ(services_->summaries.size(), 1u);
    const Ref<Dictionary>& summary = services_->summaries[0];
    EXPECT_EQ(summary->longLongForKey(Value(1)), 50);
    EXPECT_EQ(summary->longLongForKey(Value(64)), -15) << "a charge keeps its sign";
    EXPECT_TRUE(rewards().pendingRewards()->isEmpty());
}

TEST_F(InteractiveRewardTest, ItemRewardsAreStoredAndSummedByItem) {
    addItem(3001);
    rewards().addReward(32, 3001, makeRect(0, 0, 1, 1), 4, true);
    rewards().addReward(32, 3999, makeRect(0, 0, 1, 1), 2);  // no such item: dropped whole
    ASSERT_EQ(items_->stored.size(), 1u);
    EXPECT_EQ(items_->stored[0], std::make_tuple(3001, int64_t{4}, true));
    RunLoop::main().runOnce();
    ASSERT_EQ(services_->summaries.size(), 1u);
    EXPECT_EQ(services_->summaries[0]->longLongForKey(Value(68537)), 4);
    EXPECT_EQ(services_->summaries[0]->count(), 1u);
}

TEST_F(InteractiveRewardTest, NothingHappensForNothingOrForAMasteryNobodyKeeps) {
    rewards().addReward(1, 0, makeRect(0, 0, 1, 1));
    rewards().addReward(1, 5, makeRect(0, 0, 1, 1), 0);
    rewards().addReward(128, 3001, makeRect(0, 0, 1, 1), 10);
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_TRUE(rewards().pendingRewards()->isEmpty());
}

TEST_F(InteractiveRewardTest, ACellsRewardComesFromItsRectangle) {
    addItem(101, 240, 360);
    Ref<CellBase> cell = place(600, 840, 101);
    config().setC_CAMERA_VIEW(1);
    rewards().addReward(2, 7, cell.get());
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().x, 6) << "the centre of (5, 7, 2, 3)";
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().z, 8.5f);
    EXPECT_EQ(player_->experience(), 2 + 7) << "level 3 is 2 points of experience";
    EXPECT_EQ(services_->sounds, std::vector<std::string>{"gainExperience"});
}

}  // namespace
