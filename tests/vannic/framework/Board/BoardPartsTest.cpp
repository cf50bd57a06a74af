#include <gtest/gtest.h>

#include "tests/vannic/framework/Board/BoardActionsFixture.h"

namespace {

class PartsTest : public BoardActionsTest {
protected:
    void SetUp() override {
        BoardActionsTest::SetUp();
        Ref<TestItem> gear = addItem(160);
        gear->setFlags(kStorable);
        gear->setFavorCost(2);
        gear->setCost(5);
        gear->setName("gear");
        addItem(161)->setFlags(kStorable);
        addItem(162);  // not storable
        Ref<TestItem> coins = addItem(163);
        coins->setRewardType(16);
        coins->setRewardValue(1);
    }

    static Ref<Array> partList(std::initializer_list<std::pair<int32_t, int64_t>> parts) {
        Ref<Array> list = Array::mutableArray();
        for (const auto& [id, quantity] : parts)
            list->addObject(Value(Dictionary::mutableWith({{"itemId", id}, {"quantity", static_cast<long long>(quantity)}})));
        return list;
    }
};

TEST_F(PartsTest, ACoinPartIsHeldAsCash) {
    player_->setCash(300, true);
    store(160, 1);
    Ref<Dictionary> missing = manager().missingParts(partList({{163, 500}, {160, 3}, {161, 0}}));
    ASSERT_EQ(missing->count(), 2u);
    EXPECT_EQ(missing->objectForKey("163").as<Dictionary>()->longLongForKey("quantity"), 200);
    EXPECT_EQ(missing->objectForKey("160").as<Dictionary>()->longLongForKey("quantity"), 2);
    EXPECT_EQ(missing->objectForKey("160").as<Dictionary>()->stringForKey("name"), "gear");
    EXPECT_EQ(manager().favorCostForMissingParts(missing), 4) << "only the gears have a favor price";
}

TEST_F(PartsTest, OnePartIsBoughtForFavorAndCoinsAndStored) {
    player_->setFavorAmount(5, true);
    player_->setCash(100, true);
    EXPECT_FALSE(manager().buyPart(ItemBase::loadById(160).get(), 3, 0));
    EXPECT_FALSE(manager().buyPart(ItemBase::loadById(160).get(), 3, 44));
    EXPECT_EQ(records(), (Strings{"57,1400000000,cao,8,fp,6,1,160", "58,1400000000,cao,8,fp,6,1,160,44"}))
        << "the constructable is named only when there is one";

    player_->setFavorAmount(6, true);
    ASSERT_TRUE(manager().buyPart(ItemBase::loadById(160).get(), 3, 44));
    EXPECT_EQ(records().back(), "59,1400000000,bp,160,3,44");
    EXPECT_EQ(manager().numberOfItemsInStorage(160), 3);
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->cash(), 85);
    EXPECT_EQ(services_->reports, (Strings{"itemCountAchievement", "gainItem 3 160", "spendCash 15 160"}));
}

TEST_F(PartsTest, ABuyAllWhoseSecondPartCannotBeStoredStoresNothing) {
    player_->setFavorAmount(100, true);
    addCraft(30, 60, 161);
    context().crafts()->objectForKey("30").as<CraftBase>()->recipe()->setObject(Value(partList({{160, 2}, {162, 1}})), Value("parts"));
    EXPECT_FALSE(manager().buyAllPartsForCraft(30));
    EXPECT_EQ(manager().numberOfItemsInStorage(160), 0);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(player_->favorAmount(), 100);

    context().crafts()->objectForKey("30").as<CraftBase>()->recipe()->setObject(Value(partList({{160, 2}, {161, 1}})), Value("parts"));
    store(161, 1);
    ASSERT_TRUE(manager().buyAllPartsForCraft(30));
    EXPECT_EQ(records(), Strings{"57,1400000000,bacp2ce,30,160#2#4"}) << "only the missing gears";
    EXPECT_EQ(manager().numberOfItemsInStorage(160), 2);
    EXPECT_EQ(player_->favorAmount(), 96);
}

TEST_F(PartsTest, AConstructableIsBuiltFromItsPartsAndThenRunsItsBuildTime) {
    Ref<TestItem> mill = addItem(170);
    mill->setParts(Dictionary::mutableWith({{"160", Dictionary::mutableWith({{"quantity", 2}})}}));
    mill->setBuildMaturity(3600);
    mill->setHappiness(6);
    Ref<CellBase> cell = place(0, 0, 170, 0, CellBase::kUnderConstruction);
    store(160, 1);
    EXPECT_FALSE(manager().buildConstructable(cell.get())) << "a gear short";
    player_->setFavorAmount(2, true);
    ASSERT_TRUE(manager().buyAllPartsForConstructingItem(ItemBase::loadById(170).get()));
    EXPECT_EQ(records(), Strings{"57,1400000000,bacp,170"});
    ASSERT_TRUE(manager().buildConstructable(cell.get()));
    EXPECT_EQ(records().back(), "58,1400000000,bc,0,0,170");
    EXPECT_EQ(manager().numberOfItemsInStorage(160), 0);
    EXPECT_FALSE(cell->isUnderConstruction());
    EXPECT_EQ(cell->startTime(), kClock + 3600);
    EXPECT_EQ(player_->happiness(), 6);
}

TEST_F(PartsTest, ASlotIsUnlockedForFavor) {
    player_->setFavorAmount(10, true);
    EXPECT_FALSE(manager().unlockSlot(11));
    ASSERT_TRUE(manager().unlockSlot(10));
    EXPECT_EQ(records(), (Strings{"57,1400000000,cao,40,fp,11,1,1", "58,1400000000,usce"}));
    EXPECT_EQ(player_->slotsUnlocked(), 1);
    EXPECT_EQ(player_->favorAmount(), 0);
}

class ContractStartTest : public BoardActionsTest {
protected:
    void SetUp() override {
        BoardActionsTest::SetUp();
        constants_->setMasteryPointsForPlantingItem(2);
        factoryItem_ = addItem(120, 120, 120, TestItem::Factory);
        Ref<TestItem> contract = addItem(130, 120, 120, TestItem::Contract);
        contract->setCost(999);
        contract->setMaturity(100);
        contract->setExperience(8);
        factory_ = place(0, 0, 120, kClock - 10);
    }
    Ref<TestItem> factoryItem_;
    Ref<CellBase> factory_;
};

TEST_F(ContractStartTest, AContractStartsAfterTheStoresCheck) {
    player_->setCash(998, true);
    EXPECT_FALSE(manager().startContractCell(factory_.get(), 130));
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,24,ca,999,1,130"});
    player_->setCash(999, true);
    ASSERT_TRUE(manager().startContractCell(factory_.get(), 130));
    EXPECT_EQ(records().back(), "58,1400000000,sfc,0,0,120,130");
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_EQ(factory_->secondaryItemId(), 130);
    EXPECT_EQ(factory_->startTime(), kClock) << "no preparation: the timer runs";
    EXPECT_EQ(grants(), (Strings{"1:-999", "2:8"})) << "no mastery service in this game";
    EXPECT_FALSE(manager().canStartContractCell(factory_.get(), 130)) << "busy";

    constants_->setCancelFactoryContractRefundPercentage(50);
    ASSERT_TRUE(manager().cancelContractCell(factory_.get()));
    EXPECT_EQ(player_->cash(), 499);
}

TEST_F(ContractStartTest, AFactoryThatSkipsPreparationStartsWithEveryStageDone) {
    Ref<TestItem> contract = addItem(131, 120, 120, TestItem::Contract);
    contract->setMaturity(100);
    contract->setExperience(8);
    contract->setPreparationStages(Array::with({Value(Dictionary::with({{"name", "a"}})), Value(Dictionary::with({{"name", "b"}}))}));
    ASSERT_TRUE(manager().startContractCell(factory_.get(), 131));
    EXPECT_EQ(factory_->startTime(), 0) << "waits for its preparation";
    EXPECT_EQ(grants(), (Strings{}));

    Ref<CellBase> quick = place(240, 0, 120, kClock - 10);
    factoryItem_->setFlags(0x200);
    quick->clearCachedItems();
    clearGrants();
    ASSERT_TRUE(manager().startContractCell(quick.get(), 131));
    EXPECT_EQ(quick->state(), 2);
    EXPECT_EQ(quick->startTime(), kClock);
    EXPECT_EQ(grants(), (Strings{"2:8"})) << "the whole experience at once";
}

using GiftTest = BoardActionsTest;

TEST_F(GiftTest, AGiftNamesItsSenderAndAFailedOneChangesNothing) {
    addItem(95)->setFlags(kStorable);
    ASSERT_TRUE(manager().storeItemWithSenderName(95, 2, "Ada"));
    Ref<UserItem> record = context().storedItems()->objectForKey("95").as<UserItem>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->giftName(), "Ada");
    EXPECT_EQ(record->count(), 2);
    EXPECT_FALSE(manager().storeItemWithSenderName(96, 1, "Bo")) << "no such item";
    EXPECT_FALSE(manager().storeItemWithSenderName(95, 0, "Bo")) << "nothing given";
    EXPECT_EQ(record->giftName(), "Ada");
}

TEST_F(GiftTest, TakenFromStorageUntilNoneIsLeftThenBought) {
    Ref<TestItem> lamp = addItem(97);
    lamp->setCost(30);
    player_->setCash(30, true);
    store(97, 1);
    EXPECT_TRUE(manager().canUnstoreOrBuyItemId(97));
    EXPECT_FALSE(manager().unstoreOrBuyItemId(97, Rect{})) << "taken from storage";
    Ref<UserItem> record = context().storedItems()->objectForKey("97").as<UserItem>();
    ASSERT_TRUE(record) << "the entry stays";
    EXPECT_EQ(record->count(), 0);
    EXPECT_TRUE(manager().unstoreOrBuyItemId(97, Rect{})) << "bought";
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_EQ(player_->totalSpentCash(), 30);
    EXPECT_FALSE(manager().canUnstoreOrBuyItemId(97)) << "no coins left";
    EXPECT_TRUE(records().empty()) << "the caller records its own event";
}

}  // namespace
