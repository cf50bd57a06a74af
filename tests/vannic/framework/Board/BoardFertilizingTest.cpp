#include <gtest/gtest.h>

#include "tests/vannic/framework/Board/BoardActionsFixture.h"

namespace {

class FertilizingTest : public BoardActionsTest {
protected:
    void SetUp() override {
        BoardActionsTest::SetUp();
        Ref<TestItem> crop = addItem(101, 120, 120, TestItem::Crop);
        crop->setMaturity(100);
        crop->setLifespan(1000);
        crop->setCompleteFp(7);
        crop->setRestoreFp(12);
        crop->setBuildFertilizeCost(1);
        addItem(120, 120, 120, TestItem::Factory);
        Ref<TestItem> contract = addItem(130, 120, 120, TestItem::Contract);
        contract->setMaturity(100);
        contract->setLifespan(1000);
        contract->setCompleteFp(4);
    }

    Ref<CellBase> factory(int32_t x, int32_t startTime) {
        Ref<CellBase> cell = place(x, 0, 120, startTime);
        cell->setSecondaryItemId(130);
        return cell;
    }
};

TEST_F(FertilizingTest, ACellIsFinishedForThePriceItIsCharged) {
    Ref<CellBase> crop = place(0, 0, 101, kClock - 10);
    player_->setFavorAmount(6, true);
    EXPECT_FALSE(manager().fertilizeCell(crop.get())) << "7 charged; the building price of 1 does not count";
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,30,fp,7,1,101"});
    EXPECT_FALSE(crop->isFertilized());

    player_->setFavorAmount(7, true);
    clearGrants();
    ASSERT_TRUE(manager().fertilizeCell(crop.get()));
    EXPECT_EQ(records().back(), "58,1400000000,f,0,0,101,0") << "no cost without prorated prices";
    EXPECT_EQ(grants(), Strings{"64:-7"});
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 7);
    EXPECT_TRUE(crop->isFertilized());
    EXPECT_TRUE(crop->canHarvest());
    EXPECT_EQ(services_->reports.back(), "fertilizeItem 101");
    EXPECT_EQ(services_->sounds.back(), "fertilizeCell");
    EXPECT_FALSE(manager().canFertilizeCell(crop.get())) << "already finished";
}

TEST_F(FertilizingTest, ProratedPricesFallWithTheTimeSpentAndAreRecorded) {
    constants_->setIsProratedFertilizeCost(true);
    Ref<TestItem> crop = addItem(102, 120, 120, TestItem::Crop);
    crop->setMaturity(100);
    crop->setCompleteFp(10);
    Ref<CellBase> cell = place(0, 0, 102, kClock - 50);
    player_->setFavorAmount(100, true);
    ASSERT_TRUE(manager().fertilizeCell(cell.get()));
    EXPECT_EQ(records(), Strings{"57,1400000000,f,0,0,102,5"}) << "half the time left: half of 10";
    EXPECT_EQ(player_->favorAmount(), 95);
}

TEST_F(FertilizingTest, ADeadCropIsRevivedForItsRestorePriceWithoutAQuestReport) {
    Ref<CellBase> dead = place(0, 0, 101, kClock - 2000);
    ASSERT_TRUE(dead->isDead());
    player_->setFavorAmount(12, true);
    ASSERT_TRUE(manager().fertilizeCell(dead.get()));
    EXPECT_TRUE(dead->isFertilized());
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_TRUE(services_->reports.empty() || services_->reports.back().rfind("fertilizeItem", 0) != 0);
}

TEST_F(FertilizingTest, FactoriesOnOneContractAreOneObjectWithTheirCountAndSummedPrice) {
    Ref<CellBase> first = factory(0, kClock - 10);
    Ref<CellBase> second = factory(240, kClock - 20);
    Ref<CellBase> done = factory(480, kClock - 20);
    done->setFlags(CellBase::kFertilized);
    const std::vector<Ref<CellBase>> listed{first, second, done};

    player_->setFavorAmount(7, true);
    EXPECT_EQ(manager().fertilizeAll(&listed), BoardManagerBase::kCannotPay);
    EXPECT_EQ(records(), Strings{"57,1400000000,camo,30,fp,8#2#130"}) << "the finished third is not priced";
    EXPECT_FALSE(first->isFertilized());

    player_->setFavorAmount(8, true);
    EXPECT_EQ(manager().fertilizeAll(&listed), BoardManagerBase::kFertilized);
    EXPECT_EQ(records().back(), "58,1400000000,favc,2,0,0,120,240,0,120,8") << "only the finished cells are listed";
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_TRUE(first->isFertilized());
    EXPECT_TRUE(second->isFertilized());
    EXPECT_EQ(services_->reports, (Strings{"fertilizeItem 130", "fertilizeItem 130"}));

    const std::vector<Ref<CellBase>> finished{first, second};
    EXPECT_EQ(manager().fertilizeAll(&finished), BoardManagerBase::kNothingToFertilize);
    const std::vector<Ref<CellBase>> none;
    EXPECT_EQ(manager().fertilizeAll(&none), BoardManagerBase::kNothingToPay);
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(FertilizingTest, TheWholeBoardForTheFertilizeAllPrice) {
    constants_->setFertilizeAllItemId(900);
    Ref<TestItem> service = addItem(900);
    player_->setFavorAmount(50, true);
    Ref<CellBase> crop = place(0, 0, 101, kClock - 10);
    EXPECT_EQ(manager().fertilizeAll(), BoardManagerBase::kNothingToPay) << "a free fertilize-all item";

    service->setFavorCost(5);
    crop->setFlags(CellBase::kFertilized);
    EXPECT_EQ(manager().fertilizeAll(), BoardManagerBase::kNothingToFertilize);
    EXPECT_EQ(player_->favorAmount(), 50);
    EXPECT_TRUE(records().empty());

    crop->setFlags(0);
    Ref<CellBase> running = factory(240, kClock - 10);
    EXPECT_EQ(manager().fertilizeAll(), BoardManagerBase::kFertilized);
    EXPECT_EQ(records(), Strings{"57,1400000000,fa"});
    EXPECT_EQ(player_->favorAmount(), 45);
    EXPECT_TRUE(crop->isFertilized());
    EXPECT_TRUE(running->isFertilized());
    EXPECT_EQ(services_->reports, (Strings{"fertilizeItem 101", "fertilizeItem 130"}));
}

TEST_F(FertilizingTest, FactoriesToFinishTogether) {
    Ref<CellBase> shown = factory(0, kClock - 10);
    Ref<CellBase> running = factory(240, kClock - 50);
    factory(480, kClock - 100);   // complete
    factory(720, 0);              // not started
    Ref<CellBase> dead = factory(960, kClock - 5000);
    place(1080, 0, 101, kClock - 10);  // not a factory
    const std::vector<Ref<CellBase>> alive = manager().cellsToFertilize(false, shown);
    ASSERT_EQ(alive.size(), 2u);
    EXPECT_EQ(alive[0], shown);
    EXPECT_EQ(alive[1], running);
    const std::vector<Ref<CellBase>> revive = manager().cellsToFertilize(true, {});
    ASSERT_EQ(revive.size(), 1u);
    EXPECT_EQ(revive[0], dead);
}

TEST_F(FertilizingTest, ABuildingUnderWayIsFinishedForFavorOrSocialPoints) {
    Ref<TestItem> building = addItem(140);
    building->setBuildMaturity(3600);
    building->setBuildFertilizeCost(10);
    Ref<CellBase> cell = place(0, 0, 140, kClock + 1800);
    player_->setFavorAmount(4, true);
    EXPECT_FALSE(manager().fertilizeBuilding(cell.get())) << "half of 10 is 5";
    player_->setFavorAmount(5, true);
    ASSERT_TRUE(manager().fertilizeBuilding(cell.get()));
    EXPECT_EQ(records().back(), "58,1400000000,fb,0,0,140,5");
    EXPECT_EQ(cell->startTime(), kClock);
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(services_->sounds.back(), "fertilizeBuilding");
    EXPECT_FALSE(manager().canFertilizeBuilding(cell.get())) << "built";
}

}  // namespace
