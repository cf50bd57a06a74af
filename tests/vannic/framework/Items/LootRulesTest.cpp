#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/foundation/Format.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"

namespace {

using Rolls = std::vector<std::pair<int32_t, std::string>>;

Ref<Dictionary> change(const char* action, const char* itemId, const char* secondaryItemId = "0") {
    return Dictionary::mutableWith({{"version", "57"}, {"time", "1400000000"}, {"action", action}, {"x", "240"}, {"z", "360"},
                                    {"itemId", itemId}, {"secondaryItemId", secondaryItemId}, {"isLootEligible", "1"}});
}

class LootRulesTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        for (int id : {55, 56, 57, 58, 60, 61, 62, 63}) addLootTable(id, {{id, 1, 0}});
    }
    RecordingLootManager<> loot_;
};

TEST_F(LootRulesTest, MatchingRulesRollTheirTablesInOrderEachCountingFromZero) {
    addItem(1234);
    addRule(1234, {55, 404, "56"});  // 404 names no table: skipped, but it keeps its index
    addRule(1234, {58})->setEvent("hh");
    addRule(1234, {57});
    addRule(999, {60});
    loot_.selectLootItems(change("h", "1234"), "H");
    EXPECT_EQ(loot_.rolls, (Rolls{{55, "H12340"}, {56, "H12342"}, {57, "H12340"}}));
}

TEST_F(LootRulesTest, RulesReplaceTheItemsOwnConditions) {
    Ref<ItemBase> item = addItem(70);
    item->setInfo(Dictionary::mutableWith(
        {{"loot", Array::with({Value(Dictionary::with({{"lootIds", Array::with({61})}})),
                               Value(Dictionary::with({{"condition", Dictionary::with({{"action", "h"}})}, {"lootIds", Array::with({62, 63})}})),
                               Value(Dictionary::with({{"condition", Dictionary::with({{"action", "m"}})}, {"lootIds", Array::with({60})}}))})}}));
    loot_.selectLootItems(change("h", "70"), "H");
    EXPECT_EQ(loot_.rolls, (Rolls{{62, "H700"}, {63, "H701"}}));

    // A rule that never matches still hides the item's own conditions.
    loot_.rolls.clear();
    addRule(70, {55})->setEvent("never");
    EXPECT_FALSE(loot_.selectLootItems(change("h", "70"), "H"));
    EXPECT_TRUE(loot_.rolls.empty());
}

TEST_F(LootRulesTest, RuleConditionsOfLevelBoardTimeAndQuests) {
    Ref<ItemLoot> rule = make<ItemLoot>();
    Ref<Dictionary> harvest = change("h", "1");
    auto matches = [&] { return loot_.checkItemLootCondition(*rule, harvest.get()); };
    EXPECT_TRUE(matches());  // no condition at all

    rule->setEvent("h");
    EXPECT_TRUE(matches());
    EXPECT_FALSE(loot_.checkItemLootCondition(*rule, harvest.get(), "m"));
    rule->setEvent("");

    rule->setMinLevel(10);
    rule->setMaxLevel(20);
    for (auto [level, expected] : {std::pair{9, false}, {10, true}, {20, true}, {21, false}}) {
        setLevel(level);
        EXPECT_EQ(matches(), expected) << "level " << level;
    }
    rule->setMinLevel(0);
    rule->setMaxLevel(0);

    boards_->version = 2;
    rule->setBoardVersion(1);
    EXPECT_FALSE(matches());
    rule->setBoardVersion(2);
    EXPECT_TRUE(matches());
    rule->setBoardVersion(0);

    rule->setStartTime(1400000001);
    EXPECT_FALSE(matches());
    rule->setStartTime(1400000000);
    rule->setEndTime(1400000000);
    EXPECT_TRUE(matches());
    clock_->advance(1);
    EXPECT_FALSE(matches());
    rule->setStartTime(0);
    rule->setEndTime(0);

    rule->setActiveQuests(Array::with({"3", 7}));
    EXPECT_FALSE(matches());
    services_->currentQuests = {7};
    EXPECT_TRUE(matches());
    services_->expiredQuests = {7};
    EXPECT_FALSE(matches());
    rule->setActiveQuests(Array::array());
    EXPECT_TRUE(matches());
}

TEST_F(LootRulesTest, ASecondaryItemRuleNeedsTheCellToHoldItOrItsCraft) {
    Ref<ItemLoot> rule = make<ItemLoot>();
    rule->setSecondaryItemId(12);
    struct Case {
        bool cell;
        int32_t secondary, craft;
        bool matches;
    };
    const Case cases[] = {{false, 0, 0, false}, {true, 0, 0, false}, {true, 12, 0, true},
                          {true, 0, 12, true},  {true, 13, 12, false}, {true, 0, 13, false}};
    for (const Case& c : cases) {
        Ref<Dictionary> harvest = change("h", "1");
        if (c.cell) {
            CellFacts facts;
            facts.secondaryItemId = c.secondary;
            facts.craftId = c.craft;
            harvest->setObject(Value(services_->addCell(facts, 240, 360)), "cell");
        }
        EXPECT_EQ(loot_.checkItemLootCondition(*rule, harvest.get()), c.matches) << c.cell << " " << c.secondary << " " << c.craft;
    }
}

TEST_F(LootRulesTest, ConditionKeysOfTheFramework) {
    Ref<Dictionary> harvest = change("h", "1");
    setLevel(10);
    services_->currentQuests = {7};
    services_->expiredQuests = {7};  // expiry is not asked here
    struct Case {
        const char* key;
        Value value;
        bool passes;
    };
    const Case cases[] = {
        {"action", "h", true},        {"action", "m", false},       {"minLevel", 10, true},
        {"minLevel", 11, false},      {"maxLevel", 10, true},       {"maxLevel", 9, false},
        {"activeQuest", "3,7", true}, {"activeQuest", "3", false},  {"color", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loot_.checkLootCondition(Dictionary::with({{c.key, c.value}}).get(), harvest.get()), c.passes) << c.key;
    }
    EXPECT_TRUE(loot_.checkLootCondition(Dictionary::dictionary().get(), harvest.get()));
    EXPECT_FALSE(loot_.checkLootCondition(Dictionary::with({{"action", "h"}, {"minLevel", 11}}).get(), harvest.get()));
}

TEST_F(LootRulesTest, TheSameItemAsMainAndSecondaryDropsTwice) {
    addItem(30);
    addRule(30, {55});
    addLootTable(55, {{812, 2, 1000}});
    Ref<Dictionary> result = loot_.selectLootItems(change("h", "30", "30"), "H");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->intForKey("812"), 4);
    EXPECT_EQ(loot_.rolls, (Rolls{{55, "H300"}, {55, "H300"}}));
}

TEST_F(LootRulesTest, DeterministicLootCountsEveryEligibleActionOnTheCell) {
    constants_->setIsDeterministicLootEnabled(true);
    addItem(1234);
    addRule(1234, {55});
    CellFacts facts;
    facts.itemId = 1234;
    facts.lootedCount = 4;
    Ref<Object> cell = services_->addCell(facts, 240, 360);
    changeEvents_->cells[{240, 360, 1234}] = cell;

    Ref<Dictionary> first = change("h", "1234");
    Ref<Dictionary> second = change("h", "1234");
    second->setObject("58", "version");
    second->setObject("1400000099", "time");
    EXPECT_EQ(loot_.selectLootItems(first), "L");  // eligible: at least the prefix
    EXPECT_EQ(services_->cells[cell.get()].lootedCount, 5);
    services_->cells[cell.get()].lootedCount = 4;
    EXPECT_EQ(loot_.selectLootItems(second), "L");
    ASSERT_EQ(loot_.rolls.size(), 2u);
    EXPECT_EQ(loot_.rolls[0].second, "4h24036012340");
    EXPECT_EQ(loot_.rolls[0], loot_.rolls[1]);  // version and time no longer matter

    Ref<Dictionary> ineligible = change("h", "1234");
    ineligible->setObject("0", "isLootEligible");
    EXPECT_TRUE(loot_.selectLootItems(ineligible).isNil());
    EXPECT_EQ(services_->cells[cell.get()].lootedCount, 5);
}

TEST_F(LootRulesTest, RewardsByTheItemsRewardType) {
    struct Case {
        int32_t rewardType;
        int32_t kind;
    };
    const Case cases[] = {{16, 1}, {17, 256}, {23, 256}, {14, 64}, {19, 16}};
    for (const Case& c : cases) {
        Ref<ItemBase> item = addItem(100 + c.rewardType);
        item->setRewardType(c.rewardType);
        item->setRewardValue(50);
        services_->rewards.clear();
        loot_.rewardLootItem(item->id(), 3, makeRect(0, 0, 0, 0), nullptr);
        ASSERT_EQ(services_->rewards.size(), 1u);
        EXPECT_EQ(services_->rewards[0].kind, c.kind);
        EXPECT_EQ(services_->rewards[0].value, 150);
    }
    EXPECT_TRUE(services_->gained.empty());
    EXPECT_EQ(LootManagerBase::rewardTypeForItemRewardType(0), 0);

    // Other items go to storage as item rewards and count for quests, unless they are
    // buildings still waiting for parts.
    services_->rewards.clear();
    addItem(200);
    Ref<ItemBase> constructable = addItem(201);
    constructable->setParts(Dictionary::mutableWith({{"5", Dictionary::with({{"quantity", 1}})}}));
    loot_.rewardLootItem(200, 2, makeRect(0, 0, 0, 0), nullptr);
    loot_.rewardLootItem(201, 1, makeRect(0, 0, 0, 0), nullptr);
    loot_.rewardLootItem(404, 1, makeRect(0, 0, 0, 0), nullptr);
    ASSERT_EQ(services_->rewards.size(), 3u);
    EXPECT_EQ(services_->rewards[0].kind, 32);
    EXPECT_EQ(services_->rewards[0].value, 200);
    EXPECT_EQ(services_->rewards[0].quantity, 2);
    EXPECT_EQ(services_->gained, (std::vector<std::pair<int32_t, int64_t>>{{200, 2}}));
}

TEST_F(LootRulesTest, RewardsFlyFromTheCellElseTheCitizen) {
    Ref<ItemBase> building = addItem(3001);
    building->setWidth(240);
    building->setHeight(120);
    CellFacts facts;
    facts.itemId = 3001;
    facts.gridX = 2;
    facts.gridZ = 3;
    Ref<Dictionary> harvest = change("h", "3001");
    harvest->setObject(Value(services_->addCell(facts, 240, 360)), "cell");
    Rect rect = LootManagerBase::calculateRectToShowInteractiveRewardForChangeEvent(harvest.get());
    EXPECT_EQ(rect.origin.x, 2);
    EXPECT_EQ(rect.origin.y, 3);
    EXPECT_EQ(rect.size.width, 2);
    EXPECT_EQ(rect.size.height, 1);

    Ref<Object> citizen = make<Object>();
    services_->citizens[citizen.get()] = {5, 6};
    Ref<Dictionary> feed = change("fc", "0");
    feed->setObject(Value(citizen), "citizen");
    rect = LootManagerBase::calculateRectToShowInteractiveRewardForChangeEvent(feed.get());
    EXPECT_EQ(rect.origin.x, 5);
    EXPECT_EQ(rect.origin.y, 6);
    EXPECT_EQ(rect.size.width, 1);
    EXPECT_EQ(rect.size.height, 1);

    rect = LootManagerBase::calculateRectToShowInteractiveRewardForChangeEvent(change("h", "0").get());
    EXPECT_TRUE(std::isinf(rect.origin.x));
    EXPECT_EQ(rect.size.width, 0);
}

TEST_F(LootRulesTest, DropsAreGrantedOnceEachWithTheirQuantity) {
    addItem(1234);
    addItem(812);
    addRule(1234, {55, 56});
    addLootTable(55, {{812, 2, 1000}});
    addLootTable(56, {{812, 1, 1000}});
    Ref<Dictionary> result = loot_.selectLootItems(change("h", "1234"), "H");
    ASSERT_TRUE(result);
    ASSERT_EQ(services_->rewards.size(), 1u);
    EXPECT_EQ(services_->rewards[0].value, 812);
    EXPECT_EQ(services_->rewards[0].quantity, 3);
}

}  // namespace
