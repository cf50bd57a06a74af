#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"

namespace {

class CraftQueueTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        addItem(101, 120, 120, TestItem::CraftShop);
        addItem(301);
        addItem(302);
        addCraft(1, 60, 301, 5);
        addCraft(2, 60, 302, 5);
        shop_ = place(0, 0, 101, 50);
        shop_->setCraftSlots(2);
    }

    CraftQueueItemBase& entry(size_t i) { return *shop_->craftQueue()->objectAtIndex(i).ptr<CraftQueueItemBase>(); }

    Ref<CellBase> shop_;
};

TEST_F(CraftQueueTest, QueuedCraftsRunOneAfterAnother) {
    ASSERT_TRUE(shop_->enqueueCraftId(1, 100));
    ASSERT_TRUE(shop_->enqueueCraftId(2, 110));
    EXPECT_FALSE(shop_->enqueueCraftId(1, 120)) << "both slots hold unfinished crafts";

    setNow(170);
    EXPECT_TRUE(shop_->updateCraftQueue());
    EXPECT_EQ(entry(0).productItemId(), 301) << "the first ended at 160";
    EXPECT_EQ(entry(1).startTime(), 160) << "the second runs from the end of the first";
    EXPECT_EQ(shop_->craftId(), 2);
    EXPECT_EQ(shop_->craftStartTime(), 160);
    EXPECT_EQ(shop_->craftSlotsUsed(), 1);
    EXPECT_EQ(shop_->craftsReadyForHarvest()->count(), 1u);
    EXPECT_TRUE(shop_->enqueueCraftId(1, 170)) << "a finished craft frees its slot before it is harvested";

    setNow(230);
    shop_->updateCraftQueue();
    EXPECT_EQ(entry(1).productItemId(), 302) << "the second ended at 220";
    EXPECT_EQ(entry(2).startTime(), 220);
    CraftQueueItemBase* head = &entry(0);
    ASSERT_EQ(shop_->dequeueCraftQueueItem().get(), head);
    EXPECT_EQ(shop_->craftQueue()->count(), 2u);
}

TEST_F(CraftQueueTest, AQueueThatRanOutLeavesNoCraftInProgress) {
    shop_->enqueueCraftId(1, 100);
    shop_->enqueueCraftId(2, 110);
    setNow(230);
    shop_->updateCraftQueue();
    EXPECT_EQ(shop_->craftId(), 0);
    EXPECT_EQ(shop_->craftStartTime(), 0);
    EXPECT_EQ(shop_->craftsReadyForHarvest()->count(), 2u);
    EXPECT_EQ(shop_->craftsNotReady()->count(), 0u);
}

TEST_F(CraftQueueTest, ACraftStartsNoEarlierThanItWasQueued) {
    shop_->enqueueCraftId(1, 200);
    shop_->enqueueCraftId(2, 500);
    setNow(510);
    shop_->updateCraftQueue();
    EXPECT_EQ(entry(1).startTime(), 500) << "the first ended at 260; the second was queued at 500";
}

TEST_F(CraftQueueTest, FinishingEarlyFinishesOneCraft) {
    shop_->enqueueCraftId(1, 100);
    shop_->enqueueCraftId(2, 100);
    setNow(120);
    shop_->setFlags(shop_->flags() | CellBase::kFertilized);
    shop_->updateCraftQueue();
    EXPECT_EQ(entry(0).fertilizedTime(), 120);
    EXPECT_EQ(entry(0).productItemId(), 301);
    EXPECT_EQ(entry(1).startTime(), 120);
    EXPECT_EQ(entry(1).productItemId(), 0);
    EXPECT_FALSE(shop_->isFertilized());
}

TEST_F(CraftQueueTest, ACellUnderConstructionIsLeftAlone) {
    shop_->enqueueCraftId(1, 100);
    shop_->setFlags(CellBase::kUnderConstruction);
    setNow(500);
    EXPECT_FALSE(shop_->updateCraftQueue());
    EXPECT_EQ(entry(0).productItemId(), 0);
}

TEST_F(CraftQueueTest, EnqueueingAsksForACraftQueuePass) {
    shop_->enqueueCraftId(1, 100);
    EXPECT_TRUE(shop_->modelRefreshNeeded());
    EXPECT_EQ(services_->craftQueuePasses, 1);
}

TEST_F(CraftQueueTest, APlainShopHarvestsItsRecipeWhenItsTimeIsUp) {
    shop_->setCraftId(1);
    shop_->setStartTime(100);
    setNow(159);
    EXPECT_FALSE(shop_->canHarvestCraft());
    EXPECT_TRUE(shop_->canFertilizeCraft());
    EXPECT_EQ(shop_->fertilizeCraftCost(159), 5);
    setNow(160);
    EXPECT_TRUE(shop_->canHarvestCraft());
    EXPECT_FALSE(shop_->canFertilizeCraft());
    EXPECT_EQ(shop_->getProductForCraft()->id(), 301);
    shop_->setCraftId(9);  // no such recipe
    EXPECT_FALSE(shop_->canHarvestCraft());
    EXPECT_EQ(shop_->fertilizeCraftCost(160), 0);
}

}  // namespace
