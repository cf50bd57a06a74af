// The local server's game rules, through signed calls as the client makes them, each against
// a world of just what the rule needs: an energy refill raises energy, a breeding makes an egg
// of the parents' kinds, a mining round pays the tunnel's finds and a won fight the enemy's
// prizes, and what the player cannot do is refused. The rolls' outcomes were worked out with
// Python's hmac and hashlib from the rules (HMAC-SHA256 keyed by the player's id "1001").

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/devserver/SignedCalls.h"
#include "tests/test_support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kGameTime = 1800000000;

class GameRulesOfTheServer : public SignedCallsTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        server_.reset();
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
        SignedCallsTest::TearDown();
    }

    // A server on a world folder holding only this game data, keeping its players in the
    // progress folder when one is named; a later world replaces it.
    void startWorld(const std::string& gameData, const std::string& progress = "") {
        static std::atomic<int> worlds{0};
        server_.reset();
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
        folder_ = fs::temp_directory_path() / ("lumora-rules-" + std::to_string(::getpid()) + "-" + std::to_string(++worlds));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "gameData.json") << gameData;
        DevServer::Options options;
        options.worldDirectory = folder_.string();
        options.progressDirectory = progress;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }

    // A call at the game time, carrying change-event records as the client's upload does.
    Ref<Dictionary> callAt(const std::string& method, const std::string& parameters, const std::vector<std::string>& records = {},
                           long long at = kGameTime) {
        std::string text = parameters;
        if (!records.empty()) {
            std::string joined;
            for (const std::string& record : records) joined += (joined.empty() ? "" : ";") + record;
            const std::string info = JsonParser::writeObjectToString(Value(Dictionary::with({{Value("changeEvents"), Value(String(joined))}}))).str();
            text = text.substr(0, text.size() - 1) + (text.size() > 2 ? "," : "") + "\"piggyBackedInfo\":\"" +
                   StringUtilPal::urlEncode(String(info)).str() + "\"}";
        }
        return call(method, text, {{"X-Game-Time", std::to_string(at)}});
    }
    static Ref<Dictionary> resultOf(const Ref<Dictionary>& answer) {
        return answer ? answer->dictionaryForKey("callResult") : Ref<Dictionary>();
    }
    Ref<Dictionary> player() const { return server_->purchasedState("")->dictionaryForKey("userInfo"); }
    long long stored(int itemId) const {
        Ref<Dictionary> record = server_->purchasedState("")->dictionaryForKey("storedItems")->dictionaryForKey(std::to_string(itemId));
        return record ? record->longLongForKey("count") : 0;
    }

    fs::path folder_;
};

// Energy 10 of 20, one point each 300 s: 650 s after the checkpoint it has become 12 with the
// checkpoint 50 s back (the client's own example), so 8 refills fill it; more are not sold,
// none at all when full, and a partial period is kept. Each refill costs a gem.
TEST_F(GameRulesOfTheServer, AnEnergyRefillRaisesEnergyByThePointsMissingAndStoresNothing) {
    const struct {
        long long energy, checkpointAgo, count;
        bool sold;
        long long energyAfter, checkpointAfterAgo, gemsAfter;
    } cases[] = {
        {10, 650, 8, true, 20, 0, 32},    // the maximum reached drops the partial period
        {10, 650, 50, true, 20, 0, 32},
        {20, 650, 1, false, 20, 0, 40},
        {10, 100, 3, true, 13, 100, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, " + std::to_string(c.count) + " refills");
        startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "experience": 0, "energy": )" +
                   std::to_string(c.energy) + R"(, "energyLastCheckpoint": )" + std::to_string(kGameTime - c.checkpointAgo) +
                   R"(}, "levelSchedule": [50],
                      "appConstants": {"defaultMaxEnergy": 20, "energyIncrement": 1, "energyRecoveryTime": 300, "energyPurchaseItemId": 1450},
                      "items": {"1450": {"id": 1450, "name": "Energy Refill", "category": 22, "favorCost": 1}}})");
        Ref<Dictionary> answer = callAt("buyItem", R"({"itemId": 1450, "count": )" + std::to_string(c.count) + "}");
        ASSERT_TRUE(resultOf(answer));
        EXPECT_EQ(resultOf(answer)->boolForKey("success"), c.sold);
        if (c.sold) {
            Ref<Dictionary> answered = answer->dictionaryForKey("gameData")->dictionaryForKey("userInfo");
            EXPECT_EQ(answered->longLongForKey("energy"), c.energyAfter) << "the client's record";
            EXPECT_FALSE(answer->dictionaryForKey("gameData")->containsKey("storedItems"));
        } else {
            EXPECT_TRUE(resultOf(answer)->dictionaryForKey("dialogMessageDictionary")) << "the refusal says why";
        }
        EXPECT_EQ(player()->longLongForKey("energy"), c.energyAfter);
        EXPECT_EQ(player()->longLongForKey("energyLastCheckpoint"), kGameTime - c.checkpointAfterAgo);
        EXPECT_EQ(player()->longLongForKey("favorAmount"), c.gemsAfter);
        EXPECT_EQ(stored(1450), 0);
    }
}

// Energy regenerates from the log-in that hands it out, as the client counts it from its first
// reading there: 10 of 20, a point each 300 s, is full 3000 s on, when a campaign fight spends
// 2 of it; the next log-in has 18.
TEST_F(GameRulesOfTheServer, EnergyRegeneratesFromTheLogIn) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "energy": 10},
                   "appConstants": {"defaultMaxEnergy": 20, "energyIncrement": 1, "energyRecoveryTime": 300, "arenaEnergyCost": 2},
                   "items": {"3060": {"id": 3060, "category": 3, "info": {"isArena": 1}}}})");
    Ref<Dictionary> answer = callAt("login", "{}");
    ASSERT_TRUE(answer && answer->dictionaryForKey("gameData"));
    Ref<Dictionary> handed = answer->dictionaryForKey("gameData")->dictionaryForKey("userInfo");
    EXPECT_EQ(handed->longLongForKey("energy"), 10);
    EXPECT_EQ(handed->longLongForKey("energyLastCheckpoint"), kGameTime);
    ASSERT_TRUE(callAt("applyChanges", "{}", {"1," + std::to_string(kGameTime + 3000) + ",startArenaCooldown,600,840,3060,1,2,0,0"},
                       kGameTime + 3000));
    answer = callAt("login", "{}", {}, kGameTime + 3001);
    ASSERT_TRUE(answer && answer->dictionaryForKey("gameData"));
    handed = answer->dictionaryForKey("gameData")->dictionaryForKey("userInfo");
    EXPECT_EQ(handed->longLongForKey("energy"), 18);
    EXPECT_EQ(handed->longLongForKey("energyLastCheckpoint"), kGameTime + 3000) << "full when spent: counted from then";
}

// Foliage cleared and a power-up used, on a world of two bushes (8001: 30 coins to clear, 600 s,
// 4 gems to finish at once, 7 experience) at (0, 0) and (120, 0) and a stored power-up (1601)
// beside a stored plank (1602): each kept over a server restart on the players' folder.
TEST_F(GameRulesOfTheServer, FoliageClearedAndAPowerUpUsedAreKept) {
    const std::string world = R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "experience": 0},
        "storedItems": {"1601": {"type": "UserItem", "itemId": 1601, "count": 1}, "1602": {"type": "UserItem", "itemId": 1602, "count": 1}},
        "board": {"type": "Board", "serializedCells": "1#0,0,8001,0,0;2#120,0,8001,0,0", "serializedCitizens": "[]"},
        "items": {"8001": {"id": 8001, "category": 8, "cost": 30, "maturity": 600, "buildFertilizeCost": 4, "experience": 7},
                  "1601": {"id": 1601, "category": 22, "rewardType": 12}, "1602": {"id": 1602, "category": 22}}})";
    const struct {
        const char* what;
        std::vector<std::string> records;
        long long cash, gems, experience, powerUps, planks;
        const char* cells;
    } cases[] = {
        {"a clearing started", {"1,100,fsrce,0,0,8001,0"}, 70, 40, 0, 1, 1, "1#0,0,8001,100,0;2#120,0,8001,0,0"},
        {"a clearing done", {"1,100,fsrce,0,0,8001,0", "2,700,fcrce,0,0,8001,0"}, 70, 40, 7, 1, 1, "2#120,0,8001,0,0"},
        {"a clearing not done yet", {"1,100,fsrce,0,0,8001,0", "2,699,fcrce,0,0,8001,0"}, 70, 40, 0, 1, 1, "1#0,0,8001,100,0;2#120,0,8001,0,0"},
        {"a clearing finished at once", {"1,100,fsrce,0,0,8001,0", "2,200,ffrce,0,0,8001,0", "3,201,fcrce,0,0,8001,0"}, 70, 36, 7, 1, 1,
         "2#120,0,8001,0,0"},
        {"a clearing not started cannot be finished", {"1,100,ffrce,0,0,8001,0"}, 100, 40, 0, 1, 1, "1#0,0,8001,0,0;2#120,0,8001,0,0"},
        {"the power-up used", {"1,100,usei,1601,0"}, 100, 40, 0, 0, 1, "1#0,0,8001,0,0;2#120,0,8001,0,0"},
        {"a plank is no power-up", {"1,100,usei,1602,0"}, 100, 40, 0, 1, 1, "1#0,0,8001,0,0;2#120,0,8001,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory progress;
        ASSERT_TRUE(progress.valid());
        startWorld(world, progress / "players");
        ASSERT_TRUE(callAt("applyChanges", "{}", c.records));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "as played" : "after a restart");
            if (run == 1) startWorld(world, progress / "players");
            EXPECT_EQ(player()->longLongForKey("cash"), c.cash);
            EXPECT_EQ(player()->longLongForKey("favorAmount"), c.gems);
            EXPECT_EQ(player()->longLongForKey("experience"), c.experience);
            EXPECT_EQ(stored(1601), c.powerUps);
            EXPECT_EQ(stored(1602), c.planks);
            EXPECT_EQ(server_->purchasedState("")->dictionaryForKey("board")->stringForKey("serializedCells").str(), c.cells);
        }
    }
}

// A start at a campaign arena spends its energy, one at another arena its coins; the energy
// the server keeps is the next log-in's.
TEST_F(GameRulesOfTheServer, AFightsStartSpendsTheArenasEnergyOrCoins) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "energy": 10},
                   "appConstants": {"defaultMaxEnergy": 20, "arenaEnergyCost": 2},
                   "items": {"3060": {"id": 3060, "category": 3, "info": {"isArena": 1}}, "3061": {"id": 3061, "category": 3}}})");
    ASSERT_TRUE(callAt("applyChanges", "{}",
                       {"1,2000,startArenaCooldown,600,840,3060,1,2,0,0", "2,2001,startArenaCooldown,720,840,3061,1,3,30,0"}));
    EXPECT_EQ(player()->longLongForKey("energy"), 8);
    EXPECT_EQ(player()->longLongForKey("cash"), 70);
    Ref<Dictionary> login = callAt("login", "{}");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->dictionaryForKey("gameData")->dictionaryForKey("userInfo")->longLongForKey("energy"), 8);
}

// Two Meadow Sprites make a sprite; a sprite (common) and an Ember Whelp (rare) make either,
// or the Ember-and-Meadow hybrid (super rare), weighted 8, 4 and 2 by rarity, alike when
// boosted. A breeding of one creature, of one not on the board or not a parent, in a cave
// that is none, or that the player cannot pay, is refused and costs nothing.
TEST_F(GameRulesOfTheServer, ABreedingMakesAnEggOfTheParentsKindsOrRefuses) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 130, "favorAmount": 40, "experience": 0}, "levelSchedule": [50],
                   "appConstants": {"boostedBreedingEnabled": true, "boostedBreedingCost": 5, "boostedBreedingCostType": "favor"},
                   "schedules": {"breedingCostScheduleMap": {"1": 30}},
                   "items": {"3020": {"id": 3020, "category": 3, "subcategory": 5}, "3001": {"id": 3001, "category": 3, "subcategory": 1},
                             "7001": {"id": 7001, "types": ["Meadow"], "creature": {"breedingRarity": "common", "isParent": 1}},
                             "7003": {"id": 7003, "types": ["Ember"], "creature": {"breedingRarity": "rare", "isParent": 1}},
                             "7005": {"id": 7005, "types": ["Ember", "Meadow"], "creature": {"breedingRarity": "super rare"}},
                             "7006": {"id": 7006, "types": ["Meadow"], "creature": {"breedingRarity": "common"}}},
                   "board": {"serializedCitizens": "[{'id':1,'itemId':7001},{'id':2,'itemId':7001},{'id':3,'itemId':7003},{'id':4,'itemId':7006}]"}})");
    const struct {
        int parent1, parent2, now, cave;
        bool boosted;
        int child;  // 0: refused
    } cases[] = {
        {1, 2, 1000, 3020, false, 7001},
        {1, 3, 1000, 3020, false, 7001},  // roll 624645673: 1 of 14
        {1, 3, 1001, 3020, false, 7003},  // roll 1937788716: 10 of 14
        {1, 3, 1015, 3020, false, 7005},  // 13 of 14
        {1, 3, 1006, 3020, true, 7005},   // roll 507583757: 2 of 3
        {1, 1, 1000, 3020, false, 0},
        {1, 9, 1000, 3020, false, 0},
        {1, 4, 1000, 3020, false, 0},
        {1, 2, 1000, 3001, false, 0},
        {1, 2, 1000, 3020, false, 0},  // 10 coins left of 130
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parent1) + " and " + std::to_string(c.parent2) + " at " + std::to_string(c.now));
        const std::string parameters = R"({"parent1Id": )" + std::to_string(c.parent1) + R"(, "parent2Id": )" + std::to_string(c.parent2) +
                                       R"(, "x": 720, "z": 240, "itemId": )" + std::to_string(c.cave) + R"(, "now": )" +
                                       std::to_string(c.now) + R"(, "isBoosted": )" + (c.boosted ? "1" : "0") + "}";
        Ref<Dictionary> result = resultOf(callAt("breedCitizen", parameters));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->boolForKey("success"), c.child != 0);
        if (c.child == 0) continue;
        EXPECT_EQ(result->intForKey("childItemId"), c.child);
        EXPECT_EQ(result->intForKey("x"), 720);
        EXPECT_EQ(result->intForKey("z"), 240);
        EXPECT_EQ(result->intForKey("itemId"), c.cave);
        EXPECT_EQ(result->intForKey("now"), c.now);
    }
    EXPECT_EQ(player()->longLongForKey("cash"), 10) << "four breedings at 30 coins";
    EXPECT_EQ(player()->longLongForKey("favorAmount"), 35) << "one boosted at 5 gems";
}

// A round starts only with the tunnel's tool held and no more moves than it gives, and takes
// the tool; pickaxes bought for gems come as the crate's three. The round's record pays its
// repair (30 gems prorated after 3 of 10 moves: 9) and each find the tunnel's loot gives: at
// 5000 after 3 moves copper 2 and, the one bonus kind reached, the goal's ore; at 5011 copper 2
// again, not the quartz claimed; at 5020 nothing but the kinds already found, so the ore. A
// round the server did not start pays nothing.
TEST_F(GameRulesOfTheServer, AMiningRoundSpendsItsToolAndPaysTheTunnelsFinds) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "savedState": {"numMiningPrizes": 0}},
                   "appConstants": {"miningBonusRewardTypes": 1, "secondaryResourceLoop": {"1": {"gridWidth": 10, "gridHeight": 5,
                       "movesPerItem": 10, "toolItemId": 3100, "toolQuantity": 1, "goalItemId": 9100, "lootIds": [501, 502],
                       "buyToolGemSchedule": {"1": 30}}}},
                   "items": {"3100": {"id": 3100, "favorCost": 5}, "3101": {"id": 3101, "favorCost": 12, "quantity": 3, "rewardType": 21, "rewardValue": 3100},
                             "9100": {"id": 9100}, "9001": {"id": 9001}, "9002": {"id": 9002}, "9003": {"id": 9003}},
                   "loots": {"501": {"id": 501, "info": [{"itemId": 9001, "quantity": 2, "frequency": 600}, {"itemId": 9002, "quantity": 1, "frequency": 400}]},
                             "502": {"id": 502, "info": [{"itemId": 9003, "quantity": 3, "frequency": 500}, {"itemId": 9001, "quantity": 1, "frequency": 500}]}},
                   "storedItems": {"3100": {"itemId": 3100, "count": 1}}})");
    const struct {
        const char* parameters;
        bool started;
    } starts[] = {
        {R"({"toolItemId": 3100, "startingMoves": 11})", false},
        {R"({"toolItemId": 4242, "startingMoves": 10})", false},
        {R"({"toolItemId": 3100, "startingMoves": 10})", true},
        {R"({"toolItemId": 3100, "startingMoves": 10})", false},  // the one pickaxe is spent
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.parameters);
        Ref<Dictionary> result = resultOf(callAt("startMining", start.parameters));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->boolForKey("success"), start.started);
    }
    EXPECT_EQ(stored(3100), 0);

    ASSERT_TRUE(callAt("applyChanges", "{}", {"1,5100,bife,3101,1,68,0"}));
    EXPECT_EQ(stored(3100), 3);
    EXPECT_EQ(player()->longLongForKey("favorAmount"), 28);

    ASSERT_TRUE(callAt("applyChanges", "{}", {"2,5100,cmpce,600,840,3058,3100,7,5000#3#9001#2$5000#3#9100#1$5011#2#9003#3$5020#4#9100#1,0,0"}));
    EXPECT_EQ(player()->longLongForKey("favorAmount"), 19);
    EXPECT_EQ(stored(9001), 2);
    EXPECT_EQ(stored(9100), 2);
    EXPECT_EQ(stored(9003), 0);

    ASSERT_TRUE(callAt("applyChanges", "{}", {"3,5200,cmpce,600,840,3058,3100,,5100#1#9001#3,0,0"}));
    EXPECT_EQ(stored(9001), 2);
}

// Levels 1 and 2 of region 1 lead to level 3 of region 2. Winning the level the player fights
// next moves the saved campaign on, a level lost, one won out of turn and the last level leave
// it; the energy refill's answer and the next log-in carry the place, with the record's other
// saved state.
TEST_F(GameRulesOfTheServer, AWonCampaignLevelMovesTheKeptPlaceThatARefillAnswers) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "experience": 0, "energy": 5, "savedState": {"stats": {"802": {"none": 1}}}},
                   "levelSchedule": [50],
                   "appConstants": {"defaultMaxEnergy": 20, "energyPurchaseItemId": 1450, "combatWinLossLootSchedule": {"0": [601]}},
                   "items": {"1450": {"id": 1450, "category": 22, "favorCost": 1}, "2201": {"id": 2201},
                             "3060": {"id": 3060, "category": 3, "info": {"isArena": 1}}},
                   "regions": {"1": {"id": 1}, "2": {"id": 2}},
                   "levels": {"1": {"id": 1, "regionId": 1, "childId": 2, "rewards": {"itemIds": {"2201": 1}}},
                              "2": {"id": 2, "regionId": 1, "parentId": 1, "childId": 3, "rewards": {"itemIds": {"2201": 1}}},
                              "3": {"id": 3, "regionId": 2, "parentId": 2, "childId": 0, "rewards": {"itemIds": {"2201": 1}}}}})");
    const auto place = [](const Ref<Dictionary>& record) {
        const Ref<Dictionary> saved = record ? record->dictionaryForKey("savedState") : Ref<Dictionary>();
        return saved ? std::to_string(saved->longLongForKey("currentLevel")) + "/" + std::to_string(saved->longLongForKey("currentRegionId")) : "none";
    };
    const struct {
        const char* what;
        std::vector<std::string> records;
        const char* place;
    } steps[] = {
        {"level 2 won out of turn", {"1,2000,addSpecificEnemy,12,7001,Bramble Sprite,2,60,0,0,3060,2,0",
                                     "2,2001,attackcitizen,600,840,3060,1,12,60,0,1,1,2201:1,0,cash,0"}, "0/0"},
        {"level 1 lost", {"3,2002,addSpecificEnemy,11,7001,Thorn Sprite,1,40,0,0,3060,1,0",
                          "4,2003,attackcitizen,600,840,3060,1,11,10,60,1,1,(null),0,cash,0"}, "0/0"},
        {"level 1 won", {"5,2004,attackcitizen,600,840,3060,1,11,40,0,1,1,2201:1,0,cash,0"}, "2/1"},
        {"level 2 won", {"6,2005,attackcitizen,600,840,3060,1,12,60,0,1,1,2201:1,0,cash,0"}, "3/2"},
        {"the last level won", {"7,2006,addSpecificEnemy,13,7001,Old Root,3,120,0,0,3060,3,0",
                                "8,2007,attackcitizen,600,840,3060,1,13,120,0,1,1,2201:1,0,cash,0"}, "3/2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(callAt("applyChanges", "{}", step.records));
        EXPECT_EQ(place(player()), step.place);
    }
    Ref<Dictionary> refill = callAt("buyItem", R"({"itemId": 1450, "count": 1})");
    ASSERT_TRUE(resultOf(refill));
    ASSERT_TRUE(resultOf(refill)->boolForKey("success"));
    const Ref<Dictionary> answered = refill->dictionaryForKey("gameData")->dictionaryForKey("userInfo");
    EXPECT_EQ(place(answered), "3/2") << "the refill's record keeps the campaign's place";
    EXPECT_EQ(answered->longLongForKey("energy"), 6);
    EXPECT_TRUE(answered->dictionaryForKey("savedState")->containsKey("stats")) << "the rest of the saved state stays";
    Ref<Dictionary> login = callAt("login", "{}");
    ASSERT_TRUE(login);
    EXPECT_EQ(place(login->dictionaryForKey("gameData")->dictionaryForKey("userInfo")), "3/2");
}

// Beating the enemy of campaign level 3 pays the level's two timber and its loot's roll
// (planks, for the attack of version 7 at 2004), not the coin sack claimed too; an enemy of no
// level the win-loss loot (a coin sack of 50 coins for version 8 at 2003), not timber it does
// not pay; a lost fight nothing. An ultimate attack's price is paid in its currency.
TEST_F(GameRulesOfTheServer, AWonFightPaysTheEnemysPrizesAndNoMore) {
    startWorld(R"({"userInfo": {"id": 1001, "cash": 100, "favorAmount": 40, "experience": 0}, "levelSchedule": [50],
                   "appConstants": {"combatWinLossLootSchedule": {"0": [601]}},
                   "items": {"2201": {"id": 2201}, "2202": {"id": 2202}, "2203": {"id": 2203}, "2204": {"id": 2204},
                             "1522": {"id": 1522, "rewardType": 16, "rewardValue": 50},
                             "3060": {"id": 3060, "category": 3, "info": {"isArena": 1}}},
                   "loots": {"601": {"id": 601, "info": [{"itemId": 1522, "quantity": 1, "frequency": 250}, {"itemId": 2202, "quantity": 1, "frequency": 250},
                                                         {"itemId": 2203, "quantity": 1, "frequency": 250}, {"itemId": 2204, "quantity": 1, "frequency": 250}]}},
                   "levels": {"3": {"id": 3, "rewards": {"itemIds": {"2201": 2}, "lootIds": [601]}}}})");
    ASSERT_TRUE(callAt("applyChanges", "{}",
                       {"5,1990,addSpecificEnemy,2,7001,Thorn Sprite,2,40,0,0,3060,3,0",
                        "7,2004,attackcitizen,600,840,3060,1,2,40,0,1,1,2201:2:2202:1:1522:1,0,cash,0",
                        "8,2003,attackcitizen,600,840,3060,1,3,40,0,1,1,1522:1:2201:5,0,cash,0",
                        "9,2005,attackcitizen,600,840,3060,1,2,10,60,1,1,(null),0,cash,0",
                        "10,2006,attackcitizen,600,840,3060,1,2,10,0,1000,0,(null),5,favor,0"}));
    EXPECT_EQ(stored(2201), 2);
    EXPECT_EQ(stored(2202), 1);
    EXPECT_EQ(stored(1522), 0) << "coins are credited, not stored";
    EXPECT_EQ(player()->longLongForKey("cash"), 150);
    EXPECT_EQ(player()->longLongForKey("favorAmount"), 35);
}

}  // namespace
