// The trading post and the genre's crafts over the game's real object graph: trades and
// their rewards, citizens on adventures, food prices, full storage and collection discounts.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Items/UserItem.h"

namespace {

// A creature (2001), a habitat (4001), a trading post (3020), an adventure building (3013),
// a farm (3002), storable items 900 and 901, the material part 950 (at most 100 stored) and a
// decoration (5001) not marked as storable.
const char* const kTradingItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"]},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 4},
    "3020": {"type": "Item", "id": 3020, "category": 3, "info": {"isTradeShop": 1}},
    "3013": {"type": "Item", "id": 3013, "category": 3, "subcategory": 13, "info": {"craft": 1}},
    "3002": {"type": "Item", "id": 3002, "category": 3, "subcategory": 2},
    "900": {"type": "Item", "id": 900, "flags": 8},
    "901": {"type": "Item", "id": 901, "flags": 8},
    "950": {"type": "Item", "id": 950, "category": 22, "maxAllowed": 100, "flags": 8},
    "5001": {"type": "Item", "id": 5001, "category": 5})";

// Habitat 7 at home to citizens 3 (offered for trade 5) and 4; 5 is away at the post.
const char* const kTradingBoard = R"("serializedCells": "7#0,0,4001,0;15#480,0,3020,0;17#960,0,3013,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7,'tradeId':5},)"
    R"({'id':4,'itemId':2001,'currentCellId':7,'homeCellId':7},)"
    R"({'id':5,'itemId':2001,'currentCellId':15,'homeCellId':7,'tradeId':5}]")";

const char* const kMore = R"("trades": {"5": {"type": "Trade", "id": 5, "maturity": 100, "fertilizeCost": 10,
                                  "reward": {"itemIds": {"900": 2, "950": 3}}}},
    "crafts": {"40": {"type": "Craft", "id": 40, "recipe": {"maturity": 60, "foodCost": 5,
                      "parts": [{"itemId": 2001, "quantity": 1, "unconsumed": 1}, {"itemId": 901, "quantity": 1}]},
                      "products": {"itemId": 900, "quantity": 2}},
               "41": {"type": "Craft", "id": 41, "recipe": {"maturity": 60}, "products": {"itemId": 950, "quantity": 4}},
               "42": {"type": "Craft", "id": 42, "recipe": {"maturity": 60}, "products": {"itemId": 5001}}})";

class CreatureTradingTest : public CreatureActionsTest {
protected:
    Ref<Board> loadBoard(const std::string& constants = "") {
        Ref<Board> board = load(R"("food": 20, "favorAmount": 30)", constants, kTradingItems, kTradingBoard, kMore);
        store(901, 1);
        // As showing the board does.
        manager().refreshTypeToCitizensMap();
        return board;
    }
    void store(int32_t itemId, int64_t count) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        context().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    }
    int64_t stored(int32_t itemId) { return manager().numberOfItemsInStorage(itemId); }
};

TEST_F(CreatureTradingTest, ATradedCitizenLeavesAndThePostYieldsItsRewardWithinTheLimits) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> post = cellById(15);
    Ref<CreatureCell> habitat = cellById(7);
    store(950, 99);
    EXPECT_FALSE(manager().canTradeCitizen(citizen(5).get(), post.get())) << "away from home";
    EXPECT_FALSE(manager().canTradeCitizen(citizen(4).get(), post.get())) << "not offered for a trade";
    ASSERT_TRUE(manager().canTradeCitizen(citizen(3).get(), post.get()));
    ASSERT_EQ(manager().typeToCitizensMap()->arrayForKey("fire")->count(), 3u);
    manager().tradeCitizen(citizen(3).get(), post.get());
    EXPECT_FALSE(citizen(3)) << "gone from the board";
    EXPECT_EQ(manager().typeToCitizensMap()->arrayForKey("fire")->count(), 2u) << "and from the index by type";
    EXPECT_FALSE(habitat->isCurrentCell(3));
    EXPECT_EQ(post->tradeId(), 5);
    EXPECT_EQ(post->startTime(), kNow);
    EXPECT_FALSE(manager().canHarvestTradeCell(post.get())) << "not yet";

    clock_->advance(100);
    ASSERT_TRUE(manager().canHarvestTradeCell(post.get()));
    Ref<Dictionary> yielded = manager().harvestTradeCell(post.get());
    ASSERT_TRUE(yielded);
    EXPECT_EQ(yielded->intForKey("900"), 2);
    EXPECT_EQ(yielded->intForKey("950"), 1) << "99 of 100 stored: room for one";
    EXPECT_EQ(stored(900), 2);
    EXPECT_EQ(stored(950), 100);
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,starttrade,480,0,3020,3",
                                                   "2,100100,harvesttrade,480,0,3020,900:2:950:1"}));
    EXPECT_EQ(post->tradeId(), 0) << "the post is free again";
    EXPECT_EQ(post->startTime(), 0);
    EXPECT_FALSE(manager().harvestTradeCell(post.get()));
}

TEST_F(CreatureTradingTest, DeterministicTradesCountTheirHarvestsWithoutLoot) {
    ASSERT_TRUE(loadBoard(R"("isDeterministicLootEnabled": true)"));
    Ref<CreatureCell> post = cellById(15);
    manager().tradeCitizen(citizen(3).get(), post.get());
    EXPECT_FALSE(manager().canFertilizeTrade(post.get(), kNow + 100)) << "due anyway";
    ASSERT_TRUE(manager().fertilizeTrade(post.get()));
    EXPECT_EQ(player().favorAmount(), 20);
    EXPECT_EQ(player().totalSpentFavorPoints(), 10);
    ASSERT_TRUE(manager().harvestTradeCell(post.get())) << "finished early";
    EXPECT_EQ(post->lootedCount(), 1);
    EXPECT_FALSE(post->isFertilized());
}

TEST_F(CreatureTradingTest, ACitizenOnAnAdventureComesHomeWhenTheCraftIsHarvested) {
    ASSERT_TRUE(loadBoard());
    Ref<FakeCreatureBoardServices> figures = make<FakeCreatureBoardServices>();
    SingletonSlot<CreatureBoardServices>::install(figures);
    struct Uninstalled {
        ~Uninstalled() { SingletonSlot<CreatureBoardServices>::reset(); }
    } uninstalled;
    Ref<CreatureCell> building = cellById(17);
    Ref<CreatureCell> habitat = cellById(7);
    ASSERT_TRUE(manager().canStartCitizenCraftCell(building.get(), 40, 4));
    ASSERT_TRUE(manager().startCitizenCraftCell(building.get(), 40, 4));
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,startcitizencraft,960,0,3013,40,4"}));
    EXPECT_EQ(player().food(), 15);
    EXPECT_EQ(stored(901), 0) << "the consumed part";
    EXPECT_TRUE(building->isCurrentCell(4));
    EXPECT_FALSE(manager().isCitizenHome(4));
    EXPECT_FALSE(manager().canStartCitizenCraftCell(building.get(), 40, 3)) << "the building is taken";
    ASSERT_EQ(figures->placements.size(), 1u);
    EXPECT_EQ(figures->placements[0].cellId, 17) << "placed at the building, which hides it";

    clock_->advance(60);
    ASSERT_TRUE(manager().harvestCraftCell(building.get()));
    EXPECT_TRUE(manager().isCitizenHome(4));
    EXPECT_TRUE(building->citizens()->isEmpty());
    EXPECT_EQ(habitat->storedIncome()->intForKey("time"), kNow + 60) << "booked as the citizen came home";
    ASSERT_EQ(figures->placements.size(), 2u);
    EXPECT_EQ(figures->placements[1].citizenId, 4);
    EXPECT_EQ(figures->placements[1].cellId, 7) << "drawn at home again";
    EXPECT_EQ(stored(900), 2);
    EXPECT_EQ(reports_->sounds.back(), "adventureEnd");
    const auto& reports = reports_->reports;
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "collectCraft 2 900"), 1);
}

TEST_F(CreatureTradingTest, ACraftWithoutItsFoodOffersFood) {
    ASSERT_TRUE(loadBoard(R"("minimumLevelForBuyFood": 5)"));
    Ref<CreatureCell> building = cellById(17);
    player().setFood(4);
    EXPECT_FALSE(manager().canStartCraftCell(building.get(), 40));
    BoardBase::ownBoard()->addCell(CellBase::cellWithX(1440, 0, 3002, kNow, 0));
    EXPECT_FALSE(manager().canStartCraftCell(building.get(), 40));
    EXPECT_EQ(reports_->messages, (std::vector<std::string>{"buy food", "grow food"})) << "a beginner with a free farm grows it";
    EXPECT_FALSE(manager().startCitizenCraftCell(building.get(), 40, 4));
    EXPECT_TRUE(records().empty());
}

TEST_F(CreatureTradingTest, AProductThatWouldOverflowItsStorageWaitsForThePlayer) {
    ASSERT_TRUE(loadBoard(R"("storageTypeMap": {"950": 1})"));
    Ref<CreatureCell> building = cellById(17);
    store(950, 98);
    ASSERT_TRUE(manager().startCraftCell(building.get(), 41));
    clock_->advance(60);
    context().setChangeEvents(Array::mutableArray());
    EXPECT_FALSE(manager().harvestCraftCell(building.get()));
    EXPECT_EQ(reports_->reports.back(), "stashFull 950");
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(building->craftId(), 41) << "nothing changed";

    ASSERT_TRUE(reports_->stashAction);
    reports_->stashAction();  // the player collects all the same
    EXPECT_EQ(building->craftId(), 0);
    EXPECT_EQ(stored(950), 100);
}

TEST_F(CreatureTradingTest, TheStorageCheckSeesTheProductTheHarvestWillRoll) {
    ASSERT_TRUE(loadBoard(R"("storageTypeMap": {"950": 1})"));
    Ref<CreatureCell> building = cellById(17);
    store(950, 98);
    // Table 60: 950 x4 (full storage) or 900 x1, even odds; craft 42 rolls it.
    Ref<Loot> table = make<Loot>();
    table->setId(60);
    table->setInfo(Array::with({Value(Dictionary::with({{"itemId", 950}, {"quantity", 4}, {"frequency", 500}})),
                                Value(Dictionary::with({{"itemId", 900}, {"quantity", 1}, {"frequency", 500}}))}));
    if (!context().loots()) context().setLoots(Dictionary::mutableDictionary());
    context().loots()->setObject(Value(table), Value("60"));
    Ref<CraftBase> craft = make<CraftBase>();
    craft->setId(42);
    craft->setRecipe(Dictionary::mutableWith({{"maturity", 60}}));
    craft->setProducts(Dictionary::mutableWith({{"lootId", 60}}));
    context().crafts()->setObject(Value(craft), Value("42"));
    // A version whose harvest rolls 950 while an event without a version would roll 900.
    auto rollsFullStorage = [](int32_t version) {
        const String text = format("%d%d%d%d%d%d60", version, kNow + 60, 960, 0, 3013, 42);
        return LootManagerBase::rollNumber(text) % 1000 < 500;
    };
    ASSERT_FALSE(rollsFullStorage(0)) << "pick another craft id";
    int32_t version = 1;
    while (!rollsFullStorage(version + 1)) ++version;
    ASSERT_TRUE(manager().startCraftCell(building.get(), 42));
    player().setChangeEventVersion(version);
    clock_->advance(60);
    EXPECT_FALSE(manager().harvestCraftCell(building.get()));
    EXPECT_EQ(reports_->reports.back(), "stashFull 950");
    EXPECT_EQ(stored(950), 98);
}

// A crafted decoration waits on the building; stored from there it is counted in storage,
// though its item is not one a player may put away from the board, as the record tells the
// server it is.
TEST_F(CreatureTradingTest, AStoredCraftedDecorationIsCountedThoughNotMarkedStorable) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> building = cellById(17);
    store(5001, 1);
    ASSERT_TRUE(manager().startCraftCell(building.get(), 42));
    clock_->advance(60);
    ASSERT_TRUE(manager().harvestCraftCell(building.get()));
    EXPECT_EQ(building->secondaryItemId(), 5001) << "waiting to be placed or stored";
    context().setChangeEvents(Array::mutableArray());
    ASSERT_TRUE(manager().storeCraftCell(building.get()));
    EXPECT_EQ(records(), (std::vector<std::string>{"3,100060,storecraftwithq,960,0,3013,1"}));
    EXPECT_EQ(stored(5001), 2);
    EXPECT_EQ(building->secondaryItemId(), 0);
}

TEST_F(CreatureTradingTest, CollectionDiscountsStayWithinTheWholePrice) {
    struct Case {
        const char* discount;
        float price;
    };
    for (const Case& c : {Case{"15", 9}, Case{"0", 10}, Case{"-20", 10}, Case{"150", 0}}) {
        ASSERT_TRUE(loadBoard(std::string(R"("buyCollectionDiscount": )") + c.discount));
        EXPECT_EQ(manager().getDiscountedCollectionPrice(10), c.price) << c.discount;
        const BoardManagerBase& framework = manager();
        EXPECT_EQ(framework.getDiscountedCollectionPrice(10), c.price) << "what the framework's purchase asks";
    }
}

TEST_F(CreatureTradingTest, ShowingTheBoardIndexesItsCitizensByType) {
    Ref<Board> board = load(R"("food": 20)", "", kTradingItems, kTradingBoard, kMore);
    ASSERT_TRUE(board);
    EXPECT_FALSE(manager().typeToCitizensMap()->arrayForKey("fire"));
    GameControllerBase::instance().switchToNewBoard(board);
    Ref<Array> fire = manager().typeToCitizensMap()->arrayForKey("fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->count(), 3u);
}

TEST_F(CreatureTradingTest, ADiscountedCollectionPurchaseIsItsOwnEvent) {
    ASSERT_TRUE(loadBoard());
    Ref<Array> costs = Array::with({Value(9)});
    Ref<Array> quantities = Array::with({Value(1)});
    Ref<Array> ids = Array::with({Value(901)});
    ASSERT_TRUE(manager().addBuyAllPartChangeEvent(BoardManagerBase::kBuyAllCollectionParts, {}, costs, quantities, ids));
    ASSERT_TRUE(manager().addBuyAllPartChangeEvent(BoardManagerBase::kBuyAllCraftParts,
                                                   Dictionary::mutableWith({{"id", 40}}), costs, quantities, ids));
    EXPECT_FALSE(manager().addBuyAllPartChangeEvent(BoardManagerBase::kBuyPart, {}, costs, quantities, ids));
    const std::vector<std::string> events = records();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find(",badcce,"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find(",bacp2ce,"), std::string::npos) << "the framework's craft event: " << events[1];
}

}  // namespace
