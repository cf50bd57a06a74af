#include <gtest/gtest.h>

#include <limits>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/FakeItemServices.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Animation/BillboardAnimation.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"

namespace {

using Label = std::vector<std::pair<int64_t, std::string>>;

class InteractiveRewardTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<ItemServices>::install(items_);
        SingletonSlot<InteractiveReward>::reset();
        DriveModel::setCanRenderItemsHook([] { return true; });
        player_->setCash(100, true);
        player_->setFavorAmount(40, true);
    }
    void TearDown() override {
        SingletonSlot<InteractiveReward>::reset();
        DriveModel::setCanRenderItemsHook(nullptr);
        SingletonSlot<ItemServices>::reset();
        BoardObjectsTest::TearDown();
    }
    InteractiveReward& rewards() { return InteractiveReward::instance(); }
    InteractiveRewardDriveStar& star() { return *rewards().interactiveRewardDriveStar(); }
    size_t shown(int32_t type) {
        const auto* list = star().rewardBillboards(type);
        return list ? list->size() : 0;
    }
    Label label(size_t i) const {
        Label out;
        for (const auto& [amount, icon] : screen_->rewardLabels.at(i).values) out.emplace_back(amount, icon.str());
        return out;
    }

    Ref<FakeItemServices> items_ = make<FakeItemServices>();
};

TEST_F(InteractiveRewardTest, AnEnabledRewardChangesTheRecordAndLeavesTheHeaderToItsBillboards) {
    constants_->setRewardEnableFlags(0x1FFF);
    struct Case {
        int32_t type;
        int64_t value, quantity;
        int64_t (UserInfoBase::*field)() const;
        int64_t expected;
    };
    const Case cases[] = {
        {1, 30, 1, &UserInfoBase::cash, 130},
        {512, 5, 1, &UserInfoBase::cash, 135},
        {2, 7, 1, &UserInfoBase::experience, 2 + 7},
        {64, 3, 1, &UserInfoBase::favorAmount, 43},
        {4096, 4, 1, &UserInfoBase::happiness, 4},
    };
    for (const Case& c : cases) {
        rewards().addReward(c.type, c.value, makeRect(1, 1, 1, 1), c.quantity);
        EXPECT_EQ(((*player_).*c.field)(), c.expected) << c.type;
        EXPECT_EQ(shown(c.type), 1u) << c.type;
    }
    EXPECT_EQ(player_->displayCash(), 100) << "the header waits for the billboards";
    EXPECT_EQ(player_->displayFavor(), 40);
    EXPECT_TRUE(rewards().pendingRewards()->isEmpty());
    EXPECT_TRUE(rewards().hasRemainingAnimatingRewards());
}

TEST_F(InteractiveRewardTest, ShownAndChargedRewardsOfOneActionGiveOneSummaryAtTheChargesSpot) {
    constants_->setRewardEnableFlags(1 | 64);
    rewards().addReward(1, 30, makeRect(2, 3, 1, 1));
    rewards().addReward(1, 20, makeRect(2, 3, 1, 1));
    rewards().addReward(64, -15, makeRect(9, 8, 1, 1));
    EXPECT_EQ(shown(1), 2u);
    EXPECT_EQ(shown(64), 0u) << "a charge never flies";
    EXPECT_EQ(player_->cash(), 150);
    EXPECT_EQ(player_->displayCash(), 100);
    EXPECT_EQ(player_->favorAmount(), 25);
    EXPECT_EQ(player_->displayFavor(), 25) << "the delegate was told of the charge at once";
    EXPECT_TRUE(screen_->rewardLabels.empty());

    RunLoop::main().runOnce();
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
    EXPECT_EQ(label(0), (Label{{-15, "gem_small.png"}}));
    EXPECT_EQ(screen_->rewardLabels[0].at, (Point{900, 800})) << "the charge's rectangle's origin";
    EXPECT_TRUE(rewards().pendingRewards()->isEmpty());
}

TEST_F(InteractiveRewardTest, QueuedRewardsAreSummedByKeyWithTheirIcons) {
    addItem(3001)->setImagePath("shell.png");
    rewards().addReward(32, 3001, makeRect(0, 0, 1, 1), 4, true);
    rewards().addReward(32, 3999, makeRect(0, 0, 1, 1), 2);  // no such item: dropped whole
    rewards().addReward(16, 5, makeRect(0, 0, 1, 1));
    rewards().addReward(16, 6, makeRect(0, 0, 1, 1));
    ASSERT_EQ(items_->stored.size(), 1u);
    EXPECT_EQ(items_->stored[0], std::make_tuple(3001, int64_t{4}, true));
    RunLoop::main().runOnce();
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
    EXPECT_EQ(label(0), (Label{{11, "food_small.png"}, {4, "shell.png"}})) << "item 3001 is key 68537";
}

TEST_F(InteractiveRewardTest, SumsAndRecordsSaturateAtTheLimits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    player_->setCash(kMax - 5, true);
    rewards().addReward(1, 100, makeRect(0, 0, 1, 1));
    rewards().addReward(1, kMax, makeRect(0, 0, 1, 1));
    EXPECT_EQ(player_->cash(), kMax);
    EXPECT_EQ(player_->displayCash(), kMax) << "the shown amount saturates too";
    RunLoop::main().runOnce();
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
    EXPECT_EQ(label(0), (Label{{kMax, "coins_small.png"}}));
}

TEST_F(InteractiveRewardTest, NothingHappensForNothingOrForAMasteryNobodyKeeps) {
    rewards().addReward(1, 0, makeRect(0, 0, 1, 1));
    rewards().addReward(1, 5, makeRect(0, 0, 1, 1), 0);
    rewards().addReward(128, 3001, makeRect(0, 0, 1, 1), 10);
    RunLoop::main().runOnce();
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_TRUE(screen_->rewardLabels.empty());
}

TEST_F(InteractiveRewardTest, ACellsRewardComesFromItsRectangle) {
    addItem(101, 240, 360);
    Ref<CellBase> cell = place(600, 840, 101);
    rewards().addReward(2, 7, cell.get());
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().x, 5) << "the origin of (5, 7, 2, 3)";
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().z, 7);
    RunLoop::main().runOnce();
    config().setC_CAMERA_VIEW(1);
    rewards().addReward(2, 7, cell.get());
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().x, 6) << "its centre";
    EXPECT_FLOAT_EQ(rewards().pendingRewardsPoint().z, 8.5f);
    EXPECT_EQ(services_->sounds, (std::vector<std::string>{"gainExperience", "gainExperience"}));
}

TEST_F(InteractiveRewardTest, WithoutADriveStarAnEnabledRewardTakesTheSummarysRoad) {
    constants_->setRewardEnableFlags(1);
    DriveModel::setCanRenderItemsHook(nullptr);
    rewards().addReward(1, 30, makeRect(0, 0, 1, 1));
    EXPECT_EQ(player_->displayCash(), 130) << "nothing is left waiting for billboards that never come";
    RunLoop::main().runOnce();
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
}

TEST_F(InteractiveRewardTest, TappedBillboardsShowOneLabelAtTheMeanOfTheirTypesMeans) {
    constants_->setRewardEnableFlags(1 | 64);
    rewards().collect({});
    EXPECT_TRUE(screen_->rewardLabels.empty()) << "an empty tap shows nothing";

    rewards().addReward(1, 10, makeRect(1, 1, 0, 0));
    rewards().addReward(1, 20, makeRect(3, 3, 0, 0));
    rewards().addReward(64, 2, makeRect(5, 7, 0, 0));
    RunLoop::main().runOnce();  // the pop-outs are set up, waiting for their delays
    std::vector<Ref<RewardBillboardPrimitive>> all = *star().rewardBillboards(1);
    all.push_back(star().rewardBillboards(64)->front());
    for (const auto& billboard : all) ASSERT_TRUE(billboard->canCollect());
    rewards().collect(all);
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
    EXPECT_EQ(label(0), (Label{{30, "coins_small.png"}, {2, "gem_small.png"}}));
    // Cash means (200, 200), gems (500, 700): the label at the mean of the two.
    EXPECT_EQ(screen_->rewardLabels[0].at, (Point{350, 450}));
    for (const auto& billboard : all) {
        EXPECT_TRUE(billboard->tapped());
        EXPECT_EQ(billboard->animation()->delay(), 0);
    }
}

TEST_F(InteractiveRewardTest, TheCollectListsLeaveGemsAlone) {
    constants_->setRewardEnableFlags(1 | 64 | 256);
    rewards().addReward(1, 7000, makeRect(0, 0, 1, 1));
    rewards().addReward(64, 3, makeRect(0, 0, 1, 1));
    rewards().addReward(256, 4, makeRect(0, 0, 1, 1));
    rewards().instantlyCollectAll();
    EXPECT_EQ(player_->displayCash(), 100 + 7000);
    EXPECT_EQ(shown(1), 0u);
    EXPECT_EQ(shown(256), 0u);
    EXPECT_EQ(shown(64), 1u);
    EXPECT_EQ(player_->displayFavor(), 40);
    rewards().cancelAll();
    EXPECT_EQ(shown(64), 1u);
}

TEST_F(InteractiveRewardTest, TextSummariesRunFromTheLowestKindUpwardsALineApart) {
    constants_->setRewardEnableFlags(1 | 32 | 64);
    config().setC_USE_TEXT_INTERACIVE_REWARDS(true);
    screen_->textLineHeight = 20;
    Ref<TestItem> shell = addItem(3001);
    shell->setName("shell");
    shell->setNamePlural("shells");
    // Screen points are 100 to a grid unit: cash at (100, 500) and (300, 900), mean
    // (200, 700); gems at (500, 700); shells at (300, 690).
    rewards().addReward(1, 10, makeRect(1, 5, 0, 0));
    rewards().addReward(1, 20, makeRect(3, 9, 0, 0));
    rewards().addReward(64, 2, makeRect(5, 7, 0, 0));
    rewards().addReward(32, 3001, makeRect(3, 6.9, 0, 0), 3);
    RunLoop::main().runOnce();
    std::vector<Ref<RewardBillboardPrimitive>> all;
    for (int32_t type : {32, 64, 1})
        for (const auto& billboard : *star().rewardBillboards(type)) all.push_back(billboard);
    rewards().collect(all);
    EXPECT_TRUE(screen_->rewardLabels.empty()) << "no icon label";
    // Cash and gems stand equally low: the smaller key first; each later line at least a
    // line above the one before.
    EXPECT_EQ(screen_->textLines, (std::vector<std::string>{
                                      "+30 type 1 @ 200,700 red 1",
                                      "+2 type 64 @ 500,680 red 64",
                                      "+3 shells @ 300,660 red 32",
                                  }));
}

TEST_F(InteractiveRewardTest, SkillPointsAreSummedPerSkillType) {
    constants_->setRewardEnableFlags(2048);
    rewards().addReward(2048, 3, makeRect(1, 1, 0, 0), 10);
    rewards().addReward(2048, 5, makeRect(1, 1, 0, 0), 4);
    rewards().addReward(2048, 3, makeRect(1, 1, 0, 0), 6);
    RunLoop::main().runOnce();
    const std::vector<Ref<RewardBillboardPrimitive>> skills = *star().rewardBillboards(2048);
    rewards().collect(skills);
    ASSERT_EQ(screen_->rewardLabels.size(), 1u);
    EXPECT_EQ(label(0), (Label{{16, ""}, {4, ""}}));

    config().setC_USE_TEXT_INTERACIVE_REWARDS(true);
    rewards().collect(skills);
    EXPECT_EQ(screen_->textLines, (std::vector<std::string>{"+16 skill 3 @ 100,100 red 2048", "+4 skill 5 @ 100,100 red 2048"}));
    EXPECT_EQ(screen_->skillAnimations, (std::vector<std::string>{"3:16", "5:4"}));
}

}  // namespace
