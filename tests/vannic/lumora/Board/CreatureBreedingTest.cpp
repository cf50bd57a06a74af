// Eggs bought or unstored into roosts, and breeding asked of a fixture game server on
// 127.0.0.1 through the game's real API client and board manager.

#include <gtest/gtest.h>

#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Items/UserItem.h"

namespace {

// A creature (2001) and its child egg (2002), a habitat (4001), a breeding cave (3005) and
// a roost (3006).
const char* const kBreedingItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "cost": 50, "favorCost": 2, "creature": {"breedingMaturity": 60}},
    "2002": {"type": "Item", "id": 2002, "category": 1, "creature": {"breedingMaturity": 60}},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 4},
    "3005": {"type": "Item", "id": 3005, "category": 3, "subcategory": 5},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6})";

// Habitat 7 at home to citizens 3 and 4; cave 9 at (480, 0); roost 11 at (960, 0).
const char* const kBreedingBoard = R"("serializedCells": "7#0,0,4001,0;9#480,0,3005,0;11#960,0,3006,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7},{'id':4,'itemId':2001,'currentCellId':7,'homeCellId':7}]")";

class CreatureBreedingTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            answerJson(res, r.queryValue("method") == "breedCitizen" ? breedAnswer_ : R"({"callResult":{"success":1}})");
        });
    }
    Ref<Board> loadBoard(const std::string& constants = "") {
        return load(R"("cash": 1000, "favorAmount": 10, "food": 20)", constants, kBreedingItems, kBreedingBoard,
                     R"("schedules": {"breedingCostScheduleMap": {"0": 100, "1": 100}})");
    }
    void answerBreedingWith(const std::string& callResult) {
        std::lock_guard<std::mutex> lock(mutex_);
        breedAnswer_ = R"({"callResult":)" + callResult + "}";
    }
    // The parameters of the breeding requests the server received.
    std::vector<Ref<Dictionary>> breedingRequests() {
        std::vector<Ref<Dictionary>> out;
        for (const auto& r : server_.requests())
            if (r.queryValue("method") == "breedCitizen") out.push_back(parameters(r));
        return out;
    }

    std::mutex mutex_;
    std::string breedAnswer_;
};

TEST_F(CreatureBreedingTest, TheServersChildGoesIntoTheCaveFromItsTime) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> cave = cellById(9);
    Ref<CreatureCell> habitat = cellById(7);
    ASSERT_TRUE(cave && habitat);
    answerBreedingWith(R"({"success":1,"childItemId":2002,"x":480,"z":0,"itemId":3005,"now":100030})");

    ASSERT_TRUE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, false));
    ASSERT_TRUE(manager().breedCitizenAtCell(cave.get(), 3, 4, false));
    EXPECT_EQ(player().cash(), 900) << "the level's price, taken at once";
    EXPECT_EQ(citizen(3)->currentCellId(), 9);
    EXPECT_EQ(citizen(4)->location(), 3005);
    EXPECT_EQ(cave->citizens()->count(), 2u);
    EXPECT_EQ(habitat->storedIncome()->intForKey("time"), kNow) << "the habitat booked before its citizens left";
    EXPECT_FALSE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, false)) << "the parents wait for the answer";

    ASSERT_TRUE(settled());
    const auto requests = breedingRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::pair<const char*, int> sent[] = {{"parent1Id", 3}, {"parent2Id", 4}, {"x", 480}, {"z", 0},
                                                {"itemId", 3005}, {"now", kNow}, {"isBoosted", 0}};
    for (const auto& [key, value] : sent) EXPECT_EQ(requests[0]->intForKey(key), value) << key;

    EXPECT_EQ(cave->secondaryItemId(), 2002);
    EXPECT_EQ(cave->startTime(), 100030) << "the server's time";
    EXPECT_EQ(cave->flags(), 0);
    EXPECT_EQ(player().cash(), 900);
    EXPECT_TRUE(records().empty()) << "the server call is the record";
    EXPECT_EQ(reports_->reports, (std::vector<std::string>{"crossBreed 2001 2001", "startBreeding 2002", "spendCash 100 2002"}));
}

TEST_F(CreatureBreedingTest, ARefusalSendsTheParentsHomeAndGivesThePriceBack) {
    ASSERT_TRUE(loadBoard(R"("boostedBreedingEnabled": true, "boostedBreedingCostType": "food", "boostedBreedingCost": 7)"));
    Ref<FakeCreatureBoardServices> figures = make<FakeCreatureBoardServices>();
    SingletonSlot<CreatureBoardServices>::install(figures);
    struct Uninstalled {
        ~Uninstalled() { SingletonSlot<CreatureBoardServices>::reset(); }
    } uninstalled;
    Ref<CreatureCell> cave = cellById(9);
    Ref<CreatureCell> habitat = cellById(7);
    answerBreedingWith(R"({"success":0,"x":480,"z":0,"itemId":3005})");

    ASSERT_TRUE(manager().breedCitizenAtCell(cave.get(), 3, 4, true));
    auto placed = [&] {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& p : figures->placements) out.emplace_back(p.citizenId, p.cellId);
        return out;
    };
    EXPECT_EQ(placed(), (std::vector<std::pair<int32_t, int32_t>>{{3, 9}, {4, 9}})) << "both parents drawn at the cave";
    EXPECT_EQ(player().food(), 13);
    EXPECT_EQ(player().cash(), 1000);
    EXPECT_TRUE(cave->isBoostedBreed());
    clock_->advance(40);
    ASSERT_TRUE(settled());
    EXPECT_EQ(breedingRequests().at(0)->intForKey("isBoosted"), 1);

    EXPECT_EQ(player().food(), 20) << "the boost's food comes back";
    EXPECT_TRUE(cave->citizens()->isEmpty());
    EXPECT_EQ(cave->secondaryItemId(), 0);
    for (int32_t id : {3, 4}) {
        EXPECT_EQ(citizen(id)->currentCellId(), 7) << id;
        EXPECT_EQ(citizen(id)->location(), 4001) << id;
    }
    EXPECT_EQ(habitat->storedIncome()->intForKey("time"), kNow + 40) << "booked once the parents were home";
    EXPECT_EQ(placed(), (std::vector<std::pair<int32_t, int32_t>>{{3, 9}, {4, 9}, {3, 7}, {4, 7}})) << "and drawn at home again";
    EXPECT_TRUE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, true)) << "the cave is free again";
}

TEST_F(CreatureBreedingTest, BoostsNeedTheServersSwitchAndPlainBreedingTheCoins) {
    ASSERT_TRUE(loadBoard(R"("boostedBreedingCostType": "favor", "boostedBreedingCost": 5)"));
    Ref<CreatureCell> cave = cellById(9);
    EXPECT_FALSE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, true)) << "boosts are off";
    player().setCash(99, false);
    EXPECT_FALSE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, false)) << "one coin short";
    player().setCash(100, false);
    EXPECT_FALSE(manager().canBreedCitizenAtCell(cave.get(), 3, 77, false)) << "no such citizen";
    EXPECT_FALSE(manager().canBreedCitizenAtCell(cellById(11).get(), 3, 4, false)) << "a roost breeds nothing";
    EXPECT_TRUE(manager().canBreedCitizenAtCell(cave.get(), 3, 4, false));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(breedingRequests().empty());
}

TEST_F(CreatureBreedingTest, BoughtAndUnstoredEggsGoIntoTheRoost) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> roost = cellById(11);
    roost->setPoweredCount(3);
    player().setFavorAmount(1, false);
    EXPECT_FALSE(manager().buyCitizen(2001, roost.get())) << "enough coins, too little favor";
    context().setChangeEvents(Array::mutableArray());
    player().setFavorAmount(10, false);

    ASSERT_TRUE(manager().buyCitizen(2001, roost.get()));
    EXPECT_EQ(records(), (std::vector<std::string>{"2,100000,bctr,960,0,3006,2001"}));
    EXPECT_EQ(roost->secondaryItemId(), 2001);
    EXPECT_EQ(roost->startTime(), kNow);
    EXPECT_EQ(roost->poweredCount(), 0) << "a bought egg resets the roost's power";
    EXPECT_EQ(player().cash(), 950);
    EXPECT_EQ(player().favorAmount(), 8);
    EXPECT_EQ(player().totalSpentCash(), 50);
    EXPECT_FALSE(manager().canBuyCitizen(2001, roost.get())) << "the roost is full";
    EXPECT_EQ(reports_->sounds, (std::vector<std::string>{"warm_melody"}));

    roost->setSecondaryItemId(0);
    roost->setPoweredCount(3);
    EXPECT_FALSE(manager().unstoreEgg(2001, roost.get())) << "nothing stored";
    Ref<UserItem> stored = make<UserItem>();
    stored->setItemId(2001);
    stored->setCount(1);
    context().storedItems()->setObject(Value(stored), Value("2001"));
    ASSERT_TRUE(manager().unstoreEgg(2001, roost.get()));
    EXPECT_EQ(records().back(), "3,100000,unstoreSecondary,960,0,3006,2001");
    EXPECT_EQ(roost->poweredCount(), 3) << "unstoring keeps the roost's power";
    EXPECT_FALSE(context().storedItems()->containsKey("2001"));
}

}  // namespace
