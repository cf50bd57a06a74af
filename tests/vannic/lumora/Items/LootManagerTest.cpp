#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Format.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Items/Craft.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Items/LootManager.h"

namespace {

Ref<Dictionary> harvest(const char* itemId) {
    return Dictionary::mutableWith({{"version", "57"}, {"time", "1400000000"}, {"action", "h"}, {"x", "240"}, {"z", "360"},
                                    {"itemId", itemId}, {"secondaryItemId", "0"}, {"isLootEligible", "1"}});
}

class LootManagerTest : public ItemsTest {
protected:
    Ref<RootGameContext> makeContext() override { return make<GameContext>(); }

    Ref<Item> item(int32_t id, int32_t category, int32_t subcategory = 0) {
        Ref<Item> made = addItem<Item>(id);
        made->setCategory(category);
        made->setSubcategory(subcategory);
        return made;
    }
    // A cell of the board at (240, 360), found by point and by its item.
    Ref<Object> cell(const CellFacts& facts) {
        Ref<Object> made = services_->addCell(facts, 240, 360);
        changeEvents_->cells[{240, 360, facts.itemId}] = made;
        return made;
    }
    // A hash text whose roll on the table leaves a remainder (mod 1000) the test wants.
    static String hashWithRemainder(int32_t tableId, const std::function<bool(int32_t)>& wanted) {
        for (int i = 0; i < 100000; ++i) {
            const String text = format("probe%d", i);
            if (wanted(LootManagerBase::rollNumber(format("%@%d", text, tableId)) % 1000)) return text;
        }
        ADD_FAILURE() << "no hash text found";
        return {};
    }
    // Items per hour 30, "frequency" 500, half weight for skipped time.
    Ref<Loot> rateTable() {
        Ref<Loot> table = addLootTable(70, {{500, 2, 500}});
        Ref<Dictionary> first = table->info()->objectAtIndex(0).as<Dictionary>();
        first->setDouble(30, "rate");
        first->setDouble(0.5, "fertilizedMultiplier");
        first->setInt(2, "maxRolls");
        return table;
    }
    int64_t rateDrop(const Loot& table, const String& hash, const Dictionary* change) {
        Ref<Dictionary> out = Dictionary::mutableDictionary();
        loot_.selectLoot(table, hash, *out, change);
        return out->longLongForKey("500");
    }

    RecordingLootManager<LootManager> loot_;
};

TEST_F(LootManagerTest, AHarvestUploadsItsLootText) {
    AppInit::setUpClassFactory();
    Ref<Object> service = ClassFactory::instance().objectWithName("LootManagerProtocol");
    ASSERT_TRUE(service);
    EXPECT_EQ(service.get(), &LootManager::instance());

    constants_->setIsLootEnabled(true);
    player_->setChangeEventVersion(56);
    item(1234, 3, 2);
    item(907, 22, 1);
    addRule(1234, {55});
    addLootTable(55, {{812, 2, 300}, {907, 1, 200}});
    Ref<TestGameScreen> screen = make<TestGameScreen>();
    CallCenter::registerViewController(screen, "GameViewController");

    Ref<HarvestCellChangeEvent> event = make<HarvestCellChangeEvent>();
    event->time = 1400000000;
    event->x = 240;
    event->z = 360;
    event->itemId = 1234;
    EXPECT_EQ(context().addChangeEvent(*event), 57);
    EXPECT_EQ(ChangeEvent::apiCsvOfEvents(context().changeEvents().get()), "57,1400000000,h,240,360,1234,0,L907:1");
    EXPECT_EQ(screen->popUps, (std::vector<std::pair<int32_t, int64_t>>{{907, 1}}));
    EXPECT_EQ(services_->stored, (std::vector<std::tuple<int32_t, int64_t, bool>>{{907, 1, true}}));
    EXPECT_EQ(services_->gained, (std::vector<std::pair<int32_t, int64_t>>{{907, 1}}));

    // An event the loot service may not touch ends with its collection item id.
    Ref<HarvestCellChangeEvent> other = make<HarvestCellChangeEvent>();
    other->itemId = 404;
    context().addChangeEvent(*other);
    EXPECT_EQ(other->apiCsv(), "58,0,h,0,0,404,0,L");
    Ref<ReplaceGroundChangeEvent> ground = make<ReplaceGroundChangeEvent>();  // free: not eligible
    ASSERT_FALSE(ground->isLootEligible());
    context().addChangeEvent(*ground);
    EXPECT_TRUE(ground->lootItemIds.isNil());
    EXPECT_EQ(ground->apiCsv(), "59,0,rg,0,0,0,0");
}

TEST_F(LootManagerTest, RateTablesDropInProportionToTheActionsTime) {
    Ref<Loot> table = rateTable();
    item(3001, 3, 2);
    item(600, 12, 1)->setMaturity(7200);
    CellFacts facts;
    facts.itemId = 3001;
    facts.secondaryItemId = 600;
    Ref<Object> farm = cell(facts);
    Ref<Dictionary> change = harvest("3001");

    // K = 30 / 3600 x 7200 + 500 / 1000 = 60.5: sixty always, a sixty-first for half the rolls.
    const String low = hashWithRemainder(70, [](int32_t r) { return r < 500; });
    const String high = hashWithRemainder(70, [](int32_t r) { return r >= 500; });
    EXPECT_EQ(rateDrop(*table, low, change.get()), 61);
    EXPECT_EQ(rateDrop(*table, high, change.get()), 60);
    EXPECT_TRUE(cast<UserLootTracking>(context().userLootTracking())->lootData()->isEmpty());  // never counted

    // Fertilized: the skipped time counts at half weight: 7200 + (7200 + 1000 - 4600) / 2.
    services_->cells[farm.get()].isFertilized = true;
    services_->cells[farm.get()].startTime = 1000;
    services_->cells[farm.get()].fertilizedTime = 4600;
    Ref<Dictionary> first = table->info()->objectAtIndex(0).as<Dictionary>();
    first->setInt(0, "frequency");
    EXPECT_EQ(rateDrop(*table, high, change.get()), 75);
    EXPECT_EQ(rateDrop(*table, low, change.get()), 75);

    // Nothing to measure and nothing extra: no drop.
    first->setDouble(0, "rate");
    EXPECT_EQ(rateDrop(*table, low, change.get()), 0);

    // Without an action the table is rolled like any other.
    first->setDouble(30, "rate");
    first->setInt(500, "frequency");
    EXPECT_EQ(rateDrop(*table, low, nullptr), 2);
    EXPECT_EQ(rateDrop(*table, high, nullptr), 0);
}

TEST_F(LootManagerTest, RateDurationsByWhatTheCellHolds) {
    Ref<Loot> table = rateTable();
    table->info()->objectAtIndex(0).as<Dictionary>()->setInt(0, "frequency");
    item(3100, 3, 6);   // roost
    item(3200, 3, 7);   // metamorphosis cave
    item(3300, 3, 5);   // breeding cave
    item(3400, 3, 1);   // workshop
    Ref<Item> egg = item(2001, 1);
    egg->setBuildMaturity(3600);
    egg->setCreature(Value(Dictionary::with({{"morphingMaturity", 1800}, {"breedingMaturity", 720}})));
    addCraft<Craft>(7, Dictionary::with({{"maturity", 3600}}), Dictionary::with({{"itemId", 40}}));
    struct Case {
        int32_t building, secondary, craft;
        int64_t items;
    };
    const Case cases[] = {{3100, 2001, 0, 30}, {3200, 2001, 0, 15}, {3300, 2001, 0, 6}, {3400, 0, 7, 30}, {3400, 0, 0, 0}};
    for (const Case& c : cases) {
        CellFacts facts;
        facts.itemId = c.building;
        facts.secondaryItemId = c.secondary;
        facts.craftId = c.craft;
        cell(facts);
        EXPECT_EQ(rateDrop(*table, "t", harvest(std::to_string(c.building).c_str()).get()), c.items) << c.building;
    }
}

TEST_F(LootManagerTest, ConditionKeysOfTheGame) {
    Ref<AnswerService> worldEvents = registerService("WorldEventProtocol");
    worldEvents->active = {5};
    Ref<Dictionary> change = harvest("3001");
    auto passes = [&](const char* key, const Value& value) {
        return loot_.checkLootCondition(Dictionary::with({{key, value}}).get(), change.get());
    };
    EXPECT_TRUE(passes("boardVersion", 1));
    EXPECT_FALSE(passes("boardVersion", 2));
    EXPECT_TRUE(passes("activeWorldEventId", 5));
    EXPECT_FALSE(passes("activeWorldEventId", 6));
    EXPECT_FALSE(passes("activeWorldEventId", 0));
    EXPECT_TRUE(passes("action", "h"));  // the framework's keys still apply

    // Without a cell the cell is not fertilized.
    EXPECT_FALSE(passes("isFertilized", 1));
    EXPECT_TRUE(passes("isFertilized", 2));
    CellFacts facts;
    facts.itemId = 3001;
    facts.isFertilized = true;
    Ref<Object> farm = services_->addCell(facts, 240, 360);
    EXPECT_TRUE(passes("isFertilized", 1));
    EXPECT_FALSE(passes("isFertilized", 2));
    EXPECT_FALSE(passes("isFertilized", 3));
}

TEST_F(LootManagerTest, TimeRemainingComparesTheCellsDurationInHours) {
    Ref<Item> crop = item(600, 12, 1);
    CellFacts facts;
    facts.itemId = 3001;
    facts.secondaryItemId = 600;
    Ref<Object> farm = services_->addCell(facts, 240, 360);
    Ref<Dictionary> change = harvest("3001");
    for (auto [maturity, passes] : {std::pair{7199, false}, {7200, true}, {14399, true}, {14400, false}}) {
        crop->setMaturity(maturity);
        EXPECT_EQ(loot_.checkLootCondition(Dictionary::with({{"timeRemaining", "2:4"}}).get(), change.get()), passes) << maturity;
    }
    // Fertilized: the time it ran before it was finished.
    crop->setMaturity(20000);
    services_->cells[farm.get()].isFertilized = true;
    services_->cells[farm.get()].startTime = 1000;
    services_->cells[farm.get()].fertilizedTime = 10000;
    EXPECT_TRUE(loot_.checkLootCondition(Dictionary::with({{"timeRemaining", "2:4"}}).get(), change.get()));  // 11000 s
    // A creature: its breeding time, or its building's time when fertilized.
    crop->setCategory(1);
    crop->setCreature(Value(Dictionary::with({{"breedingMaturity", 3600}})));
    services_->cells[farm.get()].isFertilized = false;
    EXPECT_TRUE(loot_.checkLootCondition(Dictionary::with({{"timeRemaining", "1:2"}}).get(), change.get()));
    EXPECT_FALSE(loot_.checkLootCondition(Dictionary::with({{"timeRemaining", "2"}}).get(), change.get()));
}

TEST_F(LootManagerTest, MovingACitizenCountsOnlyIntoRoostsAndCaves) {
    item(3100, 3, 6);
    item(4000, 4);
    Ref<MoveCitizenFromCellToCellChangeEvent> move = make<MoveCitizenFromCellToCellChangeEvent>();
    Ref<Dictionary> change = harvest("0");
    change->setObject("mcfctcce", "action");
    change->setObject(Value(move), "ce");
    const Ref<Dictionary> condition = Dictionary::with({{"action", "mcfctcce"}});
    move->itemId = 3100;
    EXPECT_TRUE(loot_.checkLootCondition(condition.get(), change.get()));
    move->itemId = 4000;
    EXPECT_FALSE(loot_.checkLootCondition(condition.get(), change.get()));
    // Another kind of event: the plain action test.
    change->setObject(Value(make<HarvestCellChangeEvent>()), "ce");
    EXPECT_TRUE(loot_.checkLootCondition(condition.get(), change.get()));
    change->setObject("h", "action");
    EXPECT_FALSE(loot_.checkLootCondition(condition.get(), change.get()));
}

TEST_F(LootManagerTest, RulesOfAWorldEventNeedItActive) {
    Ref<ItemLoot> rule = make<ItemLoot>();
    rule->setActiveWorldEventId(5);
    Ref<AnswerService> worldEvents = registerService("WorldEventProtocol");
    EXPECT_FALSE(loot_.checkItemLootCondition(*rule, harvest("1").get()));
    worldEvents->active = {5};
    EXPECT_TRUE(loot_.checkItemLootCondition(*rule, harvest("1").get()));
    rule->setMinLevel(3);
    EXPECT_FALSE(loot_.checkItemLootCondition(*rule, harvest("1").get()));
}

TEST_F(LootManagerTest, GrantingIsCutByTheMaterialLimitAndStopsInTheTutorial) {
    item(1234, 3, 2);
    Ref<Item> part = item(907, 22, 1);
    addRule(1234, {55});
    addLootTable(55, {{907, 2, 1000}});
    Ref<TestGameScreen> screen = make<TestGameScreen>();
    CallCenter::registerViewController(screen, "GameViewController");
    Ref<AnswerService> tutorial = registerService("TutorialHelper");

    tutorial->inTutorial = true;
    EXPECT_EQ(loot_.selectLootItems(harvest("1234")), "L907:2");
    tutorial->inTutorial = false;
    services_->materialLimit = 0;
    EXPECT_EQ(loot_.selectLootItems(harvest("1234")), "L907:2");  // the text keeps what was rolled
    EXPECT_TRUE(services_->stored.empty());
    EXPECT_TRUE(screen->popUps.empty());
    EXPECT_TRUE(services_->gained.empty());

    services_->materialLimit = 1;
    EXPECT_EQ(loot_.selectLootItems(harvest("1234")), "L907:2");
    EXPECT_EQ(services_->stored, (std::vector<std::tuple<int32_t, int64_t, bool>>{{907, 1, true}}));
    EXPECT_EQ(screen->popUps, (std::vector<std::pair<int32_t, int64_t>>{{907, 1}}));

    // Reward type 21 is stored too; a coin item pays its value per piece.
    services_->materialLimit.reset();
    part->setRewardType(21);
    loot_.selectLootItems(harvest("1234"));
    EXPECT_EQ(services_->stored.size(), 2u);
    part->setRewardType(16);
    part->setRewardValue(50);
    loot_.selectLootItems(harvest("1234"));
    EXPECT_EQ(services_->stored.size(), 2u);
    ASSERT_EQ(services_->rewards.size(), 1u);
    EXPECT_EQ(services_->rewards[0].kind, 1);
    EXPECT_EQ(services_->rewards[0].value, 100);
}

TEST_F(LootManagerTest, TablesByIdRollInAscendingIdWhateverTheDictionarysOrder) {
    addLootTable(55, {{1, 1, 0}});
    addLootTable(56, {{1, 1, 0}});
    const std::vector<std::pair<int32_t, std::string>> expected = {{55, "T0"}, {56, "T1"}, {56, "T2"}, {100, "T3"}};
    addLootTable(100, {{1, 1, 0}});
    for (Ref<Dictionary> ids : {Dictionary::with({{"56", 2}, {"9", 4}, {"100", 0}, {"55", 1}}),
                                Dictionary::with({{"100", 0}, {"55", 1}, {"9", 4}, {"56", 2}})}) {
        loot_.rolls.clear();
        Ref<Dictionary> out = Dictionary::mutableDictionary();
        loot_.selectLootForIds(ids.get(), "T", *out);
        EXPECT_EQ(loot_.rolls, expected);
    }
}

TEST_F(LootManagerTest, TheGameRegistersItsRecordsAndServices) {
    // The shared services made as the game registered them.
    SingletonSlot<GameContextServices>::reset();
    EXPECT_TRUE(dynamic_cast<LumoraGameContextServices*>(&GameContextServices::instance()));
    SingletonSlot<LootManagerBase>::reset();
    EXPECT_TRUE(dynamic_cast<LootManager*>(&LootManagerBase::instance()));
    context().setUserLootTracking(nullptr);
    EXPECT_TRUE(cast<UserLootTracking>(context().userLootTracking()));

    // The player's store works through the game's definitions.
    addItem<Item>(1305, 1000, 1105);
    Ref<UserItem> stored = make<UserItem>();
    stored->setItemId(1105);
    stored->setCount(3);
    context().storedItems()->setObject(Value(stored), "1105");
    EXPECT_TRUE(player_->unstoreItem(1305, 2));
    EXPECT_EQ(stored->count(), 1);
    EXPECT_FALSE(player_->unstoreItem(1305, 2));
    EXPECT_TRUE(player_->unstoreItem(1305, 1));
    EXPECT_FALSE(UserItem::loadById(1105));

    Ref<Array> data = JsonParser::parseWithString(
        R"([{"type": "Craft", "id": 7, "recipe": {"maturity": 60}}, {"type": "Loot", "id": 55, "info": [{"itemId": 1}]},
            {"type": "ItemLoot", "itemId": 3, "lootIds": [55], "startTime": 1.5e9},
            {"type": "UserLootTracking", "lootData": {"55": {"1-0": {"nr": 2}}}},
            {"type": "UserItem", "itemId": 4, "count": 2}])").as<Array>();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->count(), 5u);
    EXPECT_EQ(data->objectAtIndex(0).as<Craft>()->maturity(), 60);
    EXPECT_EQ(data->objectAtIndex(1).as<Loot>()->info()->count(), 1u);
    EXPECT_EQ(data->objectAtIndex(2).as<ItemLoot>()->startTime(), 1.5e9);
    EXPECT_EQ(data->objectAtIndex(3).as<UserLootTracking>()->lootData()->count(), 1u);
    EXPECT_EQ(data->objectAtIndex(4).as<UserItem>()->count(), 2);
    EXPECT_STREQ(CraftQueueItemBase::craftQueueItemWithCraftId(7, 1)->className(), "CraftQueueItem");
}

}  // namespace
