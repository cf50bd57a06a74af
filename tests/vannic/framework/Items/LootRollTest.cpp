#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Format.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"

namespace {

// The normalized change of a harvest at (240, 360) of version 57, time 1400000000.
Ref<Dictionary> harvest(const char* itemId, const char* secondaryItemId = "0", const char* eligible = "1") {
    return Dictionary::mutableWith({{"version", "57"}, {"time", "1400000000"}, {"action", "h"}, {"x", "240"},
                                    {"z", "360"}, {"itemId", itemId}, {"secondaryItemId", secondaryItemId},
                                    {"isLootEligible", eligible}});
}

class LootRollTest : public ItemsTest {
protected:
    // A hash text whose roll on the table leaves a remainder (mod 1000) the test wants.
    static String hashWithRemainder(int32_t tableId, const std::function<bool(int32_t)>& wanted) {
        for (int i = 0; i < 100000; ++i) {
            const String text = format("probe%d", i);
            if (wanted(LootManagerBase::rollNumber(format("%@%d", text, tableId)) % 1000)) return text;
        }
        ADD_FAILURE() << "no hash text found";
        return {};
    }
    Ref<Dictionary> counters(int32_t tableId) {
        Ref<UserLootTracking> tracking = cast<UserLootTracking>(context().userLootTracking());
        return tracking->lootData()->objectForKey(std::to_string(tableId)).as<Dictionary>();
    }
};

// Golden rolls computed with openssl, not with our code:
//   printf %s "<text>" | openssl dgst -sha256 -hmac <player id>
// then the 31-bit fold of digest bytes 7 (low 7 bits), 5, 3 and 2, most significant first.
TEST_F(LootRollTest, RollNumbersMatchTheServersHmac) {
    struct Case {
        int seed;
        const char* text;
        int32_t roll;
    };
    const Case cases[] = {
        {12345, "571400000000h2403601234055", 1122477386},
        {12345, "571400000000h2403601234155", 1689752570},
        {12345, "571400000000h2403601234056", 485728944},
        {12345, "0h2403601234055", 320917149},
        {12345, "571400000000h240360907055", 501334777},
        {0, "abc", 1365199940},
        {987654, "h\xc3\xa9llo", 876015000},
    };
    for (const Case& c : cases) {
        player_->setId(c.seed);
        EXPECT_EQ(LootManagerBase::rollNumber(c.text), c.roll) << c.text;
    }
}

TEST_F(LootRollTest, HashTextJoinsTheEventsFieldsOrTheCellsLootedCount) {
    Ref<Dictionary> change = harvest("1234");
    EXPECT_EQ(LootManagerBase::calculateLootHashString(change), "571400000000h240360");

    // Deterministic loot: the acted-on cell's looted count replaces version and time.
    constants_->setIsDeterministicLootEnabled(true);
    EXPECT_EQ(LootManagerBase::calculateLootHashString(change), "571400000000h240360");  // no cell there
    CellFacts facts;
    facts.itemId = 1234;
    facts.lootedCount = 7;
    changeEvents_->cells[{240, 360, 1234}] = services_->addCell(facts, 240, 360);
    EXPECT_EQ(LootManagerBase::calculateLootHashString(change), "7h240360");
}

TEST_F(LootRollTest, TotalFrequencyIsTheConstantAboveAThousand) {
    LootManagerBase loot;
    for (auto [constant, total] : {std::pair{0, 1000}, {500, 1000}, {1000, 1000}, {1001, 1001}, {2500, 2500}}) {
        constants_->setLootTotalFrequency(constant);
        EXPECT_EQ(loot.lootTotalFrequency(), total) << constant;
    }
}

TEST_F(LootRollTest, TheEndToEndHarvestDropsTheSecondEntry) {
    addItem(1234);
    addRule(1234, {55});
    addLootTable(55, {{812, 2, 300}, {907, 1, 200}});
    RecordingLootManager<> loot;
    EXPECT_EQ(loot.selectLootItems(harvest("1234")), "L907:1");  // roll 1122477386: remainder 386
    ASSERT_EQ(loot.rolls.size(), 1u);
    EXPECT_EQ(loot.rolls[0], std::make_pair(55, std::string("571400000000h24036012340")));
}

TEST_F(LootRollTest, TheWalkTakesEachEntrysShareOfTheTotal) {
    addLootTable(77, {{812, 2, 300}, {907, 1, 200}});
    LootManagerBase loot;
    struct Case {
        int32_t low, high;  // remainders
        const char* drop;   // the loot text
    };
    const Case cases[] = {{0, 0, "L812:2"}, {299, 299, "L812:2"}, {300, 300, "L907:1"}, {499, 499, "L907:1"},
                          {500, 500, "L"}, {999, 999, "L"}};
    for (const Case& c : cases) {
        const String hash = hashWithRemainder(77, [&](int32_t r) { return r >= c.low && r <= c.high; });
        EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("77", hash)), c.drop) << c.low;
    }

    // With a larger total the same remainders fall past both entries more often.
    constants_->setLootTotalFrequency(2500);
    const String past = hashWithRemainder(77, [](int32_t) { return true; });
    const int32_t r = LootManagerBase::rollNumber(format("%@77", past)) % 2500;
    const char* expected = r < 300 ? "L812:2" : (r < 500 ? "L907:1" : "L");
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("77", past)), expected);
}

TEST_F(LootRollTest, ALootResultAddsUpAndTheTextListsItsPairs) {
    LootManagerBase loot;
    EXPECT_EQ(loot.lootStringWithLootItemIds(nullptr), "L");
    EXPECT_EQ(loot.lootStringWithLootItemIds(Dictionary::mutableDictionary()), "L");
    EXPECT_EQ(loot.lootStringWithLootItemIds(Dictionary::with({{"1234", 1}, {"5678", 2}})), "L1234:1:5678:2");

    // Tables that always drop: the same item from two tables sums.
    addLootTable(1, {{5, 2, 1000}});
    addLootTable(2, {{5, 3, 1000}, {6, 1, 0}});
    addItem(40);
    addRule(40, {1, 2});
    Ref<Dictionary> result = loot.selectLootItems(harvest("40"), "x");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->intForKey("5"), 5);
    EXPECT_EQ(result->count(), 1u);
}

TEST_F(LootRollTest, TablesByIdAnswerNilForMissingOrForeignObjects) {
    LootManagerBase loot;
    EXPECT_FALSE(loot.selectLootForLootId("404", "x"));
    context().loots()->setObject(Value(Dictionary::mutableDictionary()), "9");
    EXPECT_FALSE(loot.selectLootForLootId("9", "x"));
    addLootTable(10, {});
    Ref<Dictionary> empty = loot.selectLootForLootId("10", "x");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(LootRollTest, AnEntryIsForcedAfterItsRunOfMisses) {
    // Entry 5 has no weight, so only the counter can make it drop.
    Ref<Loot> table = addLootTable(88, {{5, 1, 0}, {6, 1, 1000}});
    Ref<Dictionary> entry = table->info()->objectAtIndex(0).as<Dictionary>();
    entry->setInt(3, "maxRolls");
    LootManagerBase loot;
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("88", "a")), "L6:1");
    EXPECT_EQ(counters(88)->dictionaryForKey("5-1")->intForKey("nr"), 1);
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("88", "b")), "L6:1");
    EXPECT_EQ(counters(88)->dictionaryForKey("5-1")->intForKey("nr"), 2);
    // Two misses in a row: the third roll is forced, and the counter is cleared.
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("88", "c")), "L5:1");
    EXPECT_FALSE(counters(88));
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("88", "d")), "L6:1");
    EXPECT_EQ(counters(88)->dictionaryForKey("5-1")->intForKey("nr"), 1);
}

TEST_F(LootRollTest, AnEmptyOutcomeResetsItsOwnCounterAndAnEmptyTableCountsNothing) {
    Ref<Loot> table = addLootTable(89, {{0, 0, 1000}});
    table->info()->objectAtIndex(0).as<Dictionary>()->setInt(5, "maxRolls");
    Ref<UserLootTracking> tracking = cast<UserLootTracking>(context().userLootTracking());
    tracking->setLootData(Dictionary::mutableWith(
        {{"89", Dictionary::with({{"0-0", Dictionary::with({{"nr", 3}})}})}, {"90", Dictionary::with({{"1-1", Dictionary::with({{"nr", 1}})}})}}));
    LootManagerBase loot;
    Ref<Dictionary> result = loot.selectLootForLootId("89", "a");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isEmpty());
    EXPECT_FALSE(counters(89));  // rolled, so its counter went and the table's with it

    addLootTable(90, {});
    EXPECT_TRUE(loot.selectLootForLootId("90", "a")->isEmpty());
    EXPECT_EQ(counters(90)->dictionaryForKey("1-1")->intForKey("nr"), 1);

    // Without a tracking record nothing is counted and nothing fails.
    context().setUserLootTracking(nullptr);
    EXPECT_EQ(loot.lootStringWithLootItemIds(loot.selectLootForLootId("89", "a")), "L");
}

TEST_F(LootRollTest, TrackingKeysAndTablesWithoutCounters) {
    EXPECT_EQ(UserLootTracking::keyFromLootEntry(*Dictionary::with({{"itemId", 812}, {"quantity", 2}})), "812-2");
    EXPECT_EQ(UserLootTracking::keyFromLootEntry(*Dictionary::dictionary()), "0-0");
    UserLootTracking tracking;
    Ref<Loot> table = addLootTable(3, {{1, 1, 10}});
    Ref<Dictionary> none = tracking.dictionaryForLootTable(*table);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(tracking.lootData()->isEmpty());  // not stored
    EXPECT_TRUE(tracking.forcedDropItemIfAnyForLootTable(*table)->isEmpty());
    // Entries without "maxRolls" are never counted.
    tracking.updateNumRollsAfterDropping(Array::array().get(), *table);
    EXPECT_TRUE(tracking.lootData()->isEmpty());
}

}  // namespace
