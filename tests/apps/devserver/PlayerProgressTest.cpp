// The local server keeps each player's progress: the change events it accepts change the
// player's record, storage and board by the game's rules, a fresh log-in shows them, and a
// server started again on the same progress folder goes on from there.

#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/apps/devserver/SignedCalls.h"
#include "tests/test_support/TempDirectory.h"

namespace {

// Uploads as the client makes them: the records joined by ";" in "piggyBackedInfo".
std::string uploadOf(const std::vector<std::string>& records) {
    std::string joined;
    for (const std::string& record : records) joined += (joined.empty() ? "" : ";") + record;
    Ref<Dictionary> info = Dictionary::with({{Value("changeEvents"), Value(String(joined))}});
    const String escaped = StringUtilPal::urlEncode(JsonParser::writeObjectToString(Value(info)));
    return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("piggyBackedInfo"), Value(escaped)}}))).str();
}

class PlayerProgress : public SignedCallsTest {
protected:
    // A server of the sample world keeping its players in the folder (empty: in memory).
    void restart(const std::string& folder, bool fresh = false, const std::vector<std::string>& additions = {}) {
        server_.reset();
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        options.progressDirectory = folder;
        options.freshProgress = fresh;
        options.gameDataAdditions = additions;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }
    Ref<Dictionary> login() {
        Ref<Dictionary> answer = call("login", "{}");
        Ref<Dictionary> data = answer ? answer->objectForKey("gameData").as<Dictionary>() : nullptr;
        EXPECT_TRUE(data) << "no game data in the log-in";
        return data ? data : Dictionary::dictionary();
    }
    void upload(const std::vector<std::string>& records) {
        Ref<Dictionary> answer = call("applyChanges", uploadOf(records));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->dictionaryForKey("callResult")->boolForKey("success"));
    }
    static long long player(const Dictionary& data, const char* key) { return data.dictionaryForKey("userInfo")->longLongForKey(key); }
    static long long stored(const Dictionary& data, const char* itemId) {
        Ref<Dictionary> item = data.dictionaryForKey("storedItems")->dictionaryForKey(itemId);
        return item ? item->longLongForKey("count") : 0;
    }
    static std::string board(const Dictionary& data, const char* key) { return data.dictionaryForKey("board")->stringForKey(key).str(); }

    // Each case's records uploaded to a fresh server keeping its players in a folder: what
    // they did shows in the next log-in and again once the server has started over on it.
    struct Kept {
        const char* what;
        std::vector<std::string> records;
        std::function<void(const Dictionary&)> check;
    };
    void expectKept(const std::vector<Kept>& cases, const std::vector<std::string>& additions = {}) {
        for (const Kept& c : cases) {
            SCOPED_TRACE(c.what);
            TempDirectory folder;
            ASSERT_TRUE(folder.valid());
            const std::string players = folder / "progress";
            restart(players, false, additions);
            login();
            upload(c.records);
            c.check(*login());
            restart(players, false, additions);
            Ref<Dictionary> data = login();
            c.check(*data);
            EXPECT_EQ(player(*data, "changeEventVersion"), static_cast<long long>(c.records.size()));
        }
    }
};

// The world's player: 1500 coins, 40 gems, 200 food; a Meadow Habitat (item 2001, 200 coins)
// at (0, 0) as cell 1 with Pip (citizen 1, 8 feedings) and Wren; the Love Grotto (3020) at
// (720, 240), a Nest (3006) at (360, 960); a Violet Orb (5001) at (840, 120) and one stored;
// two Stone Paths (1201, 10 coins) stored; a Sunberry (4001: 12 coins and 5 points a harvest)
// ripe in the Garden Plot (3002) at (480, 480); four feedings a level, the food schedule's level 2
// taking 40 (10 a feeding); quest 9601 pays 40 coins. The workshop (3001, cell 3, at (0, 480))
// crafts the Violet Orb (craft 102: 20 coins, 120 s); Pip lives in the second habitat (cell 2,
// at (480, 0)); the Evolution Cave (3080) is cell 24, the Trading Post (3081, trade 1: a Stone
// Path, 5 gems to hurry) cell 25, the Expedition Camp (3083) cell 31. Block 3 costs 1500 coins,
// grows for 600 s and pays 100 coins and 5 points. The festival (501) pays 20 coins an act and
// 10 points a chapter; an act costs 2 gems to skip. Cells are numbered 1 to 32.
TEST_F(PlayerProgress, EachKindOfChangeEventShowsInTheNextLogIn) {
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::function<void(const Dictionary&)> check;
    } cases[] = {
        {"a building placed, for its coins", {"1,100,a,360,480,3013,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 120);
             EXPECT_NE(board(d, "serializedCells").find(";33#360,480,3013,100,0"), std::string::npos) << board(d, "serializedCells");
         }},
        {"a habitat moved", {"1,100,m,0,0,2001,120,120,2001,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(board(d, "serializedCells").rfind("1#120,120,2001,1,0;", 0), 0u) << board(d, "serializedCells");
         }},
        {"an orb stored", {"1,100,st,840,120,5001,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "5001"), 2);
             EXPECT_EQ(board(d, "serializedCells").find("840,120,5001"), std::string::npos);
         }},
        {"a stored orb placed", {"1,100,ust,1200,1200,5001,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "5001"), 0);
             EXPECT_NE(board(d, "serializedCells").find("#1200,1200,5001,100,0"), std::string::npos);
             EXPECT_EQ(player(d, "cash"), 1500) << "out of storage for nothing";
         }},
        {"a ripe crop harvested", {"1,100,hfc,480,480,3002,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 12);
             EXPECT_EQ(player(d, "experience"), 5);
             EXPECT_NE(board(d, "serializedCells").find(";4#480,480,3002,1,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"a ripe crop harvested and another planted, for its coins", {"1,100,hfc,480,480,3002,0", "2,110,sfc,480,480,3002,4001,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 12 - 5);
             EXPECT_NE(board(d, "serializedCells").find(";4#480,480,3002,110,0,4001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"a crop planted where one grows changes nothing", {"1,100,sfc,480,480,3002,4001,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500); }},
        {"two paths bought into storage", {"1,100,bi,1201,2,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "1201"), 4);
             EXPECT_EQ(player(d, "cash"), 1500 - 20);
         }},
        {"a purchase too dear changes nothing", {"1,100,bi,3013,100,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "3013"), 0);
             EXPECT_EQ(player(d, "cash"), 1500);
             EXPECT_EQ(player(d, "changeEventVersion"), 1) << "refused, but accepted as the version it is";
         }},
        {"a setting", {"1,100,user,isMusicSoundEnabled,0,0"},
         [](const Dictionary& d) { EXPECT_FALSE(d.dictionaryForKey("userInfo")->boolForKey("isMusicSoundEnabled")); }},
        {"an egg from the grotto to the nest, hatched into the habitat a level grown",
         {"1,100,mcfctcce,720,240,3020,7001,0,360,960,3006,(null),0", "2,160,mcfctcce,360,960,3006,7001,13,0,0,2001,Bud,0"},
         [](const Dictionary& d) {
             const std::string citizens = board(d, "serializedCitizens");
             EXPECT_NE(citizens.find("'id':13,'itemId':7001,'name':'Bud','experience':4,'homeCellId':1,'location':2001,'currentCellId':1"),
                       std::string::npos)
                 << citizens;
             EXPECT_NE(board(d, "serializedCells").find(";19#360,960,3006,0,0,0,0;"), std::string::npos) << "the nest empty again";
         }},
        {"Pip into the evolution cave and back, evolved",
         {"1,100,mcfctcce,480,0,2001,7001,1,600,840,3080,Pip,0", "2,200,mcfctcce,600,840,3080,7001,1,480,0,2001,Pip,0"},
         [](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'name':'Pip','experience':8,'currentCellId':2,'homeCellId':2,'location':2001,'justMorphed':1"),
                       std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_NE(board(d, "serializedCells").find(";24#600,840,3080,0,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"Pip in the evolution cave", {"1,100,mcfctcce,480,0,2001,7001,1,600,840,3080,Pip,0"},
         [](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'name':'Pip','experience':8,'currentCellId':24,'homeCellId':2,'location':3080"),
                       std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_NE(board(d, "serializedCells").find(";24#600,840,3080,100,0,7001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"an orb's craft started at the workshop, for its coins", {"1,100,startcraft,0,480,3001,102,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 20);
             EXPECT_NE(board(d, "serializedCells").find(";3#0,480,3001,100,0,0,0,{'craftId':102};"), std::string::npos) << board(d, "serializedCells");
         }},
        {"the orb crafted and stored",
         {"1,100,startcraft,0,480,3001,102,0", "2,220,harvestcraft,0,480,3001,5001,(null),0", "3,221,storecraftwithq,0,480,3001,1,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "5001"), 1 + 1);
             EXPECT_NE(board(d, "serializedCells").find(";3#0,480,3001,0,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"a craft harvested before its time changes nothing but its start",
         {"1,100,startcraft,0,480,3001,102,0", "2,219,harvestcraft,0,480,3001,5001,(null),0"},
         [](const Dictionary& d) {
             EXPECT_EQ(stored(d, "5001"), 1);
             EXPECT_NE(board(d, "serializedCells").find(";3#0,480,3001,100,0,0,0,{'craftId':102};"), std::string::npos);
         }},
        {"Pip on the camp's patrol", {"1,100,startcitizencraft,960,480,3083,401,1,0"},
         [](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'name':'Pip','experience':8,'currentCellId':31,'homeCellId':2,'location':3083"),
                       std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_NE(board(d, "serializedCells").find(";31#960,480,3083,100,0,0,0,{'craftId':401};"), std::string::npos);
         }},
        {"Wren on a trade, finished early, and its timber stored",
         {"1,100,starttrade,720,840,3081,2,0", "2,110,fertilizetrade,720,840,3081,5,0", "3,120,harvesttrade,720,840,3081,1201:1,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(board(d, "serializedCitizens").find("'Wren'"), std::string::npos) << "gone for good";
             EXPECT_EQ(stored(d, "1201"), 2 + 1);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 5);
             EXPECT_NE(board(d, "serializedCells").find(";25#720,840,3081,0,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"Wren's trade running", {"1,100,starttrade,720,840,3081,2,0"},
         [](const Dictionary& d) { EXPECT_NE(board(d, "serializedCells").find(";25#720,840,3081,100,0,0,0,{'tradeId':1};"), std::string::npos); }},
        {"a block added for its coins and reward, then finished early", {"1,100,ae,3,0,33,0", "2,200,fe,3,9,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 1500 + 100);
             EXPECT_EQ(player(d, "experience"), 5);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 9);
             EXPECT_EQ(board(d, "serializedUserExpansions"), "1,0,0;2,0,0;3,0,0");
         }},
        {"a block growing", {"1,100,ae,3,0,33,0"},
         [](const Dictionary& d) { EXPECT_EQ(board(d, "serializedUserExpansions"), "1,0,0;2,0,0;3,700,0"); }},
        {"a quest's task done and another's skipped for gems", {"1,100,qt,150,4242,9201,1,0", "2,110,sqt,9601,1,5,0"},
         [](const Dictionary& d) {
             Ref<Dictionary> map = d.dictionaryForKey("userInfo")->dictionaryForKey("questProgressMap");
             ASSERT_TRUE(map);
             EXPECT_EQ(JsonParser::writeObjectToString(map->objectForKey("9201")).str(), R"({"startTime":100,"progress":{"1":4242}})");
             EXPECT_EQ(JsonParser::writeObjectToString(map->objectForKey("9601")).str(), R"({"startTime":110,"skippedTasks":[1]})");
             EXPECT_EQ(player(d, "favorAmount"), 40 - 5);
         }},
        {"the festival started, its first act done and its second skipped for gems",
         {"1,1767100000,sea,501,51,0", "2,1767100010,secc,501,0,0,11,101,51,0", "3,1767100020,sescwf,501,0,1,11,102,51,2,0"},
         [](const Dictionary& d) {
             // Midnight of 30 December 2025 in Los Angeles.
             EXPECT_EQ(JsonParser::writeObjectToString(d.objectForKey("userStageEventActivated")).str(),
                       R"({"type":"StageEventUser","userId":1001,"eventId":501,"groupId":51,"dayIndex":1,"challengeIndex":0,)"
                       R"("createdTime":1767081600,"completeState":0})");
             EXPECT_EQ(player(d, "cash"), 1500 + 20 + 20);
             EXPECT_EQ(player(d, "experience"), 10) << "the chapter's reward";
             EXPECT_EQ(player(d, "favorAmount"), 40 - 2);
         }},
        {"an act done out of turn changes nothing", {"1,1767100000,sea,501,51,0", "2,1767100010,secc,501,0,1,11,102,51,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500);
             EXPECT_EQ(d.dictionaryForKey("userStageEventActivated")->longLongForKey("challengeIndex"), 0);
         }},
        {"Pip fed once", {"1,100,fcc,1,0"},
         [](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'id':1,'itemId':7001,'name':'Pip','experience':9"), std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_EQ(player(d, "food"), 200 - 10);
         }},
        {"Pip renamed", {"1,100,cncce,1,Pipkin,0"},
         [](const Dictionary& d) { EXPECT_NE(board(d, "serializedCitizens").find("'name':'Pipkin'"), std::string::npos); }},
        {"a quest completed, once", {"1,100,qc,9601,0", "2,101,qc,9601,0"},
         [](const Dictionary& d) {
             Ref<Array> done = d.dictionaryForKey("userInfo")->arrayForKey("completedQuestIds");
             ASSERT_TRUE(done);
             EXPECT_EQ(done->count(), 1u);
             EXPECT_EQ(player(d, "cash"), 1500 + 40);
         }},
        {"a collection's quest completed, its prize stored", {"1,100,qc,9911,0"},
         [](const Dictionary& d) { EXPECT_EQ(stored(d, "1303"), 1) << "the Copper Gear"; }},
        {"a version sent again is applied once", {"1,100,a,360,480,3013,0", "1,100,a,360,480,3013,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500 - 120); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart("");
        login();
        upload(c.records);
        Ref<Dictionary> data = login();
        c.check(*data);
        const long long sent = c.records.size() == 2 && c.records[0] == c.records[1] ? 1 : static_cast<long long>(c.records.size());
        EXPECT_EQ(player(*data, "changeEventVersion"), sent);
    }
}

// Harvests, an upgrade, a cancelled crop and the finishing of timers, on the world with prices
// for them (additions/harvestPrices.json): the Gem Tree (3012, 2 gems, ripe every 600 s) at
// (1560, 240) as cell 17; the second habitat (cell 2) holding 100 coins, 3 put by at 1000 s,
// with Pip and Wren at home, each of level 2 earning 12 x 2 / 4 = 6 coins an hour (the default
// maturity); the Lumber Mill (3013) at (1680, 240), cell 18, upgrading to the Grand Lumber
// Mill (3014) for 200 coins and two timber (1302, three stored); the Forge (cell 13, at
// (240, 600)) being built, whose build finishes for 20 gems at most; a Sunberry (5 coins,
// half back when cancelled) finishes for 4 gems; Pip evolves in 600 s, 6 gems to finish; the
// orb's craft finishes for 3 gems.
TEST_F(PlayerProgress, EachHarvestUpgradeAndFinishShowsInTheNextLogIn) {
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::function<void(const Dictionary&)> check;
    } cases[] = {
        {"the gem tree harvested for its gems", {"1,1000,h,1560,240,3012,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 + 2);
             EXPECT_NE(board(d, "serializedCells").find(";17#1560,240,3012,1000,0,0,0,{'creationTime':1};"), std::string::npos)
                 << board(d, "serializedCells");
         }},
        {"the gem tree harvested again before it is ripe", {"1,1000,h,1560,240,3012,0", "2,1599,h,1560,240,3012,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40 + 2); }},
        {"the habitat's coins collected an hour on", {"1,4600,hh,480,0,2001,4600000,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 3 + 2 * 6);
             EXPECT_EQ(board(d, "serializedCells").rfind("1#0,0,2001,1,0;2#480,0,2001,1,0,0,0,{'storedIncome':{'amount':0,'time':4600}};", 0), 0u)
                 << board(d, "serializedCells");
         }},
        {"the habitat collected twice in one second", {"1,4600,hh,480,0,2001,4600000,0", "2,4600,hh,480,0,2001,4600900,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500 + 3 + 2 * 6); }},
        {"the habitat collected when full", {"1,101000,hh,480,0,2001,101000000,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500 + 100); }},
        {"the mill upgraded for its coins and timber", {"1,100,u,1680,240,3013,3014,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 200);
             EXPECT_EQ(stored(d, "1302"), 3 - 2);
             EXPECT_NE(board(d, "serializedCells").find(";18#1680,240,3014,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"an upgrade to what does not upgrade the mill", {"1,100,u,1680,240,3013,3007,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500);
             EXPECT_NE(board(d, "serializedCells").find(";18#1680,240,3013,1,0;"), std::string::npos);
         }},
        {"the forge's build finished for its gems", {"1,100,fb,240,600,3003,5,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 5);
             EXPECT_NE(board(d, "serializedCells").find(";13#240,600,3003,100,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"a finish dearer than the whole build", {"1,100,fb,240,600,3003,21,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40);
             EXPECT_EQ(board(d, "serializedCells").find(";13#240,600,3003,100,"), std::string::npos);
         }},
        {"a sunberry planted and finished at once", {"1,100,hfc,480,480,3002,0", "2,110,sfc,480,480,3002,4001,0", "3,120,fccc,480,480,3002,4,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 4);
             EXPECT_NE(board(d, "serializedCells").find(";4#480,480,3002,110,2,4001,0,{'fertilizedTime':120};"), std::string::npos)
                 << board(d, "serializedCells");
         }},
        {"a ripe sunberry cannot be finished", {"1,100,fccc,480,480,3002,4,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
        {"a sunberry planted and cancelled for half its coins", {"1,100,hfc,480,480,3002,0", "2,110,sfc,480,480,3002,4001,0", "3,120,cfc,480,480,3002,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 12 - 5 + 2);
             EXPECT_NE(board(d, "serializedCells").find(";4#480,480,3002,0,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"Pip's evolution finished at once", {"1,100,mcfctcce,480,0,2001,7001,1,600,840,3080,Pip,0", "2,110,fm,600,840,3080,6,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 6);
             EXPECT_NE(board(d, "serializedCells").find(";24#600,840,3080,100,2,7001,0,{'fertilizedTime':110};"), std::string::npos)
                 << board(d, "serializedCells");
         }},
        {"the orb's craft finished at once, then placed beside the workshop",
         {"1,100,startcraft,0,480,3001,102,0", "2,110,fertilizecraft,0,480,3001,0", "3,111,harvestcraft,0,480,3001,5001,(null),0",
          "4,112,placecraft,240,480,5001,0,480,3001,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 3);
             EXPECT_EQ(stored(d, "5001"), 1) << "placed, not stored";
             const std::string cells = board(d, "serializedCells");
             EXPECT_NE(cells.find(";3#0,480,3001,0,0,0,0;"), std::string::npos) << cells;
             EXPECT_EQ(cells.substr(cells.size() - std::string(";33#240,480,5001,112,0").size()), ";33#240,480,5001,112,0") << cells;
         }},
        {"a product placed twice", {"1,100,startcraft,0,480,3001,102,0", "2,220,harvestcraft,0,480,3001,5001,(null),0",
                                    "3,221,placecraft,240,480,5001,0,480,3001,0", "4,222,placecraft,360,480,5001,0,480,3001,0"},
         [](const Dictionary& d) { EXPECT_EQ(board(d, "serializedCells").find("#360,480,5001,"), std::string::npos); }},
        {"a craft finished when none runs", {"1,100,fertilizecraft,0,480,3001,0"},
         [](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart("", false, {"additions/harvestPrices.json"});
        login();
        upload(c.records);
        Ref<Dictionary> data = login();
        c.check(*data);
        EXPECT_EQ(player(*data, "changeEventVersion"), static_cast<long long>(c.records.size()));
    }
}

// The creatures' and eggs' records, on the world with prices for them (additions/salePrices.json:
// a Meadow Sprite, or its egg, sells for 25 coins, the egg's sale giving 3 experience, the
// Violet Orb for 20; quest 9601 pays 40 coins and 3 gems): Moss (citizen 10), Fern (11) and
// Reed (12, 12 feedings: level 3, 15 food a feeding) in the Storage Cave (3082, room for ten,
// cell 26); the first Meadow Habitat (cell 1, at (0, 0)) empty, the second (cell 2) full with
// Pip and Wren; the Nest (3006, cell 19, at (360, 960)) empty; one Meadow Sprite egg (7001,
// 100 coins) stored. Each is checked in the next log-in and again once the server has started
// over on its players' folder.
TEST_F(PlayerProgress, EachCreatureAndEggRecordOutlivesAServerRestart) {
    const auto inStorage = [](const Dictionary& d, const std::string& citizen) {
        return board(d, "serializedStoredCitizens").find(citizen) != std::string::npos;
    };
    expectKept({
        {"Reed out of storage into the first habitat, then fed", {"1,100,usci,0,0,0,7001,12,0,0,2001,0", "2,110,fcc,12,0"},
         [&](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'id':12,'itemId':7001,'name':'Reed','experience':13,'homeCellId':1,'currentCellId':1,'location':2001"),
                       std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_FALSE(inStorage(d, "'Reed'"));
             EXPECT_TRUE(inStorage(d, "'Moss'") && inStorage(d, "'Fern'"));
             EXPECT_EQ(player(d, "food"), 200 - 15);
         }},
        {"Reed into the full second habitat is refused, and cannot be fed", {"1,100,usci,0,0,0,7001,12,480,0,2001,0", "2,110,fcc,12,0"},
         [&](const Dictionary& d) {
             EXPECT_TRUE(inStorage(d, "'id':12,'itemId':7001,'name':'Reed','experience':12}"));
             EXPECT_EQ(board(d, "serializedCitizens").find("'Reed'"), std::string::npos);
             EXPECT_EQ(player(d, "food"), 200);
         }},
        {"a creature taken out twice comes out once",
         {"1,100,usci,0,0,0,7001,12,0,0,2001,0", "2,101,usci,0,0,0,7001,12,0,0,2001,0"},
         [&](const Dictionary& d) {
             const std::string citizens = board(d, "serializedCitizens");
             EXPECT_EQ(citizens.find("'Reed'"), citizens.rfind("'Reed'")) << citizens;
         }},
        {"Pip into storage, and out again into the first habitat",
         {"1,100,sci,0,0,0,7001,1,0", "2,110,usci,0,0,0,7001,1,0,0,2001,0"},
         [&](const Dictionary& d) {
             EXPECT_NE(board(d, "serializedCitizens").find("'name':'Pip','experience':8,'homeCellId':1,'currentCellId':1,'location':2001"),
                       std::string::npos)
                 << board(d, "serializedCitizens");
             EXPECT_FALSE(inStorage(d, "'Pip'"));
         }},
        {"Pip into storage", {"1,100,sci,0,0,0,7001,1,0"},
         [&](const Dictionary& d) {
             EXPECT_TRUE(inStorage(d, "{'id':1,'itemId':7001,'name':'Pip','experience':8}")) << board(d, "serializedStoredCitizens");
             EXPECT_EQ(board(d, "serializedCitizens").find("'Pip'"), std::string::npos);
         }},
        {"Pip away in the evolution cave cannot be stored", {"1,100,mcfctcce,480,0,2001,7001,1,600,840,3080,Pip,0", "2,110,sci,0,0,0,7001,1,0"},
         [&](const Dictionary& d) {
             EXPECT_FALSE(inStorage(d, "'Pip'"));
             EXPECT_NE(board(d, "serializedCitizens").find("'Pip'"), std::string::npos);
         }},
        {"the stored egg into the nest", {"1,100,unstoreSecondary,360,960,3006,7001,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "7001"), 0);
             EXPECT_NE(board(d, "serializedCells").find(";19#360,960,3006,100,0,7001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"an egg bought into the nest, for its coins", {"1,100,bctr,360,960,3006,7001,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 100);
             EXPECT_EQ(stored(d, "7001"), 1);
             EXPECT_NE(board(d, "serializedCells").find(";19#360,960,3006,100,0,7001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"the stored egg cannot go into the busy nest", {"1,100,bctr,360,960,3006,7001,0", "2,110,unstoreSecondary,360,960,3006,7001,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "7001"), 1);
             EXPECT_NE(board(d, "serializedCells").find(";19#360,960,3006,100,0,7001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"an egg cannot go into what is no nest", {"1,100,unstoreSecondary,720,240,3020,7001,0"},
         [&](const Dictionary& d) { EXPECT_EQ(stored(d, "7001"), 1); }},
        {"the nest's egg sold for its price and experience", {"1,100,unstoreSecondary,360,960,3006,7001,0", "2,110,tcece,360,960,3006,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 25);
             EXPECT_EQ(player(d, "experience"), 3);
             EXPECT_NE(board(d, "serializedCells").find(";19#360,960,3006,0,0,0,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"an empty nest sells nothing", {"1,100,tcece,360,960,3006,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500); }},
        {"Pip sold", {"1,100,fbci,1,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 25);
             EXPECT_EQ(board(d, "serializedCitizens").find("'Pip'"), std::string::npos);
         }},
        {"a stored creature cannot be sold from the board", {"1,100,fbci,12,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500);
             EXPECT_TRUE(inStorage(d, "'Reed'"));
         }},
        {"an orb sold for its price", {"1,100,s,840,120,5001,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "cash"), 1500 + 20); }},
        {"a quest completed for its coins and gems", {"1,100,qc,9601,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 + 40);
             EXPECT_EQ(player(d, "favorAmount"), 40 + 3);
         }},
    }, {"additions/salePrices.json"});
}

// Buildings bought and built, and their parts bought: the Lodge (3004, 300 coins) is built of
// two timber (2201, 2 gems each, thirty stored) and a rope (2202, 3 gems, one stored) and
// waits for them at (600, 960) as cell 21; the Forge (3003, 600 coins) builds for 691,200 s;
// the Copper Lantern's craft (104) takes copper gears (1303, 3 gems, none stored).
TEST_F(PlayerProgress, EachConstructionAndPartRecordOutlivesAServerRestart) {
    const auto cells = [](const Dictionary& d) { return board(d, "serializedCells"); };
    expectKept({
        {"a Lodge placed waits for its parts", {"1,100,a,1200,1200,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "cash"), 1500 - 300);
             EXPECT_NE(cells(d).find(";33#1200,1200,3004,0,256"), std::string::npos) << cells(d);
         }},
        {"a Lodge placed and built of the parts in storage", {"1,100,a,1200,1200,3004,0", "2,110,bc,1200,1200,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_NE(cells(d).find(";33#1200,1200,3004,110,0"), std::string::npos) << cells(d);
             EXPECT_EQ(stored(d, "2201"), 30 - 2);
             EXPECT_EQ(stored(d, "2202"), 0);
         }},
        {"a Forge placed builds for its time", {"1,100,a,1200,1200,3003,0"},
         [&](const Dictionary& d) { EXPECT_NE(cells(d).find(";33#1200,1200,3003,691300,0"), std::string::npos) << cells(d); }},
        {"the waiting Lodge built, once", {"1,100,bc,600,960,3004,0", "2,110,bc,600,960,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_NE(cells(d).find(";21#600,960,3004,100,0;"), std::string::npos) << cells(d);
             EXPECT_EQ(stored(d, "2201"), 30 - 2);
         }},
        {"a Lodge short of rope is not built", {"1,100,bc,600,960,3004,0", "2,110,a,1200,1200,3004,0", "3,120,bc,1200,1200,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_NE(cells(d).find(";33#1200,1200,3004,0,256"), std::string::npos) << cells(d);
             EXPECT_EQ(stored(d, "2201"), 30 - 2);
         }},
        {"two ropes bought for the Lodge, for their gems", {"1,100,bp,2202,2,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2202"), 1 + 2);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 6);
         }},
        {"parts too dear are not bought", {"1,100,bp,2202,14,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2202"), 1);
             EXPECT_EQ(player(d, "favorAmount"), 40);
         }},
        {"two copper gears bought for the lantern's craft", {"1,100,bcp,1303,2,104,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "1303"), 2);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 6);
         }},
        {"the rope a second Lodge misses bought", {"1,100,bc,600,960,3004,0", "2,110,bacp,3004,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2202"), 1);
             EXPECT_EQ(stored(d, "2201"), 30 - 2) << "the timber it holds is not bought again";
             EXPECT_EQ(player(d, "favorAmount"), 40 - 3);
         }},
        {"nothing bought when no part is missing", {"1,100,bacp,3004,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
    });
}

// Purchases, unlocks and gems spent at once, on the world with the Crystal Shrine powered every
// three days (additions/repowerShrine.json: the shrine, 3 gems to power again, at (1680, 120)
// as cell 16, powered at 1 s); the Crystal Lamp (1105) unlocks for 25 gems; a heal costs 25
// gems at most; star shards (812, 3 gems) and moon scales (907, 5 gems) sell a quarter off
// together, rounded up; the live tournament is the first; with the harvests' prices
// (additions/harvestPrices.json) a sunberry finishes for 4 gems.
TEST_F(PlayerProgress, EachPurchaseAndUnlockRecordOutlivesAServerRestart) {
    const auto unlocked = [](const Dictionary& d) {
        Ref<Array> ids = d.dictionaryForKey("userInfo")->arrayForKey("unlockedItemIds");
        return ids ? JsonParser::writeObjectToString(Value(ids)).str() : std::string("[]");
    };
    expectKept({
        {"the crystal lamp unlocked for its gems, once", {"1,100,ui,1105,0", "2,110,ui,1105,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 25);
             EXPECT_EQ(unlocked(d), R"(["1105"])");
         }},
        {"Pip healed at once for the gems named", {"1,100,healCitizen,1,5,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40 - 5); }},
        {"a heal dearer than the whole price", {"1,100,healCitizen,1,26,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
        {"a heal of nobody", {"1,100,healCitizen,99,5,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
        {"food given away", {"1,100,dfce,50,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "food"), 200 - 50); }},
        {"more food than is held given away", {"1,100,dfce,201,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "food"), 200); }},
        {"the shrine powered again when its power ran out", {"1,300000,repowercell,1680,120,3011,0,3,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 3);
             EXPECT_NE(board(d, "serializedCells").find(";16#1680,120,3011,300000,0,0,0,{'poweredTime':300000,'poweredCount':1};"), std::string::npos)
                 << board(d, "serializedCells");
         }},
        {"the shrine still powered", {"1,100,repowercell,1680,120,3011,0,3,0"}, [&](const Dictionary& d) { EXPECT_EQ(player(d, "favorAmount"), 40); }},
        {"shards and scales bought together, a quarter off", {"1,100,badcce,0,812#2#5_907#1#4,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "812"), 1 + 2);
             EXPECT_EQ(stored(d, "907"), 1 + 1);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 5 - 4);
         }},
        {"a recipe's parts bought together at their price, whatever the record says", {"1,100,bacp2ce,104,1303#2#1,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "1303"), 2);
             EXPECT_EQ(player(d, "favorAmount"), 40 - 6);
         }},
        {"a list that cannot be read buys nothing", {"1,100,badcce,0,812#2,0"}, [&](const Dictionary& d) { EXPECT_EQ(stored(d, "812"), 1); }},
        {"a sunberry planted and finished in fertilizing mode, once", {"1,100,hfc,480,480,3002,0", "2,110,sfc,480,480,3002,4001,0",
                                                                       "3,120,f,480,480,3002,0", "4,121,f,480,480,3002,0"},
         [](const Dictionary& d) {
             EXPECT_EQ(player(d, "favorAmount"), 40 - 4);
             EXPECT_NE(board(d, "serializedCells").find(";4#480,480,3002,110,2,4001,0;"), std::string::npos) << board(d, "serializedCells");
         }},
        {"the live tournament finished, once", {"1,100,userFinishTournament,1,0", "2,110,userFinishTournament,1,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(JsonParser::writeObjectToString(d.dictionaryForKey("userInfo")->dictionaryForKey("savedState")->objectForKey("finishedTournamentIds")).str(),
                       "[1]");
         }},
    }, {"additions/repowerShrine.json", "additions/harvestPrices.json"});
}

// The news holds Ada's gift of two timber (2201, thirty stored), "g1": taken once, accepted or
// ignored, as the news shows it to the player afterwards.
TEST_F(PlayerProgress, AGiftTakenFromTheNewsOutlivesAServerRestart) {
    const auto gifts = [&] {
        Ref<Dictionary> answer = call("getNews2", "{}");
        Ref<Dictionary> news = answer ? answer->dictionaryForKey("gameData")->dictionaryForKey("news") : nullptr;
        Ref<Array> list = news ? news->arrayForKey("receivedGifts") : nullptr;
        std::string shown;
        if (list)
            for (const Value& gift : *list)
                shown += gift.as<Dictionary>()->stringForKey("giftId").str() + (gift.as<Dictionary>()->boolForKey("hasAcceptedGift") ? " accepted" : " waiting");
        return shown;
    };
    expectKept({
        {"Ada's gift accepted, once", {"1,100,ag,g1,0", "2,110,ag,g1,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2201"), 30 + 2);
             EXPECT_EQ(gifts(), "g1 accepted");
         }},
        {"Ada's gift ignored, then not to be accepted", {"1,100,ig,g1,0", "2,110,ag,g1,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2201"), 30);
             EXPECT_EQ(gifts(), "");
         }},
        {"a gift nobody sent", {"1,100,ag,g9,0"},
         [&](const Dictionary& d) {
             EXPECT_EQ(stored(d, "2201"), 30);
             EXPECT_EQ(gifts(), "g1 waiting");
         }},
    });
}

// sqlite3's own reading of the players' database: the state and the records that made it.
std::string sqlite(const std::filesystem::path& database, const std::string& query) {
    std::string out;
    if (FILE* pipe = ::popen(("sqlite3 '" + database.string() + "' \"" + query + "\"").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST_F(PlayerProgress, AServerStartedAgainGoesOnFromItsProgressFolder) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    const std::string players = folder / "progress";
    restart(players);
    login();
    upload({"1,100,a,360,480,3013,0", "2,110,bi,1201,1,0"});
    restart(players);
    Ref<Dictionary> data = login();
    EXPECT_EQ(player(*data, "cash"), 1500 - 120 - 10);
    EXPECT_EQ(player(*data, "changeEventVersion"), 2);
    EXPECT_NE(board(*data, "serializedCells").find("#360,480,3013,"), std::string::npos);
    // The records a restarted client sends again are known.
    upload({"2,110,bi,1201,1,0", "3,120,bi,1201,1,0"});
    EXPECT_EQ(stored(*login(), "1201"), 2 + 1 + 1);
    const std::filesystem::path database = std::filesystem::path(players) / "players.sqlite";
    EXPECT_EQ(sqlite(database, "SELECT profile_id || '|' || version FROM events ORDER BY version"), "|1\n|2\n|3\n");
    EXPECT_EQ(sqlite(database, "SELECT version FROM players WHERE profile_id = ''"), "3\n");
    restart(players, true);
    EXPECT_EQ(player(*login(), "cash"), 1500) << "afresh: the world's player again";
}

// Work under way is the player's after a server restart: the workshop's craft, Wren's trade,
// the block growing, a quest's progress, the festival's run and Pip in the evolution cave.
TEST_F(PlayerProgress, WorkUnderWayOutlivesAServerRestart) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    const std::string players = folder / "progress";
    restart(players);
    login();
    upload({"1,1767100002,ae,3,0,33,0", "2,1767100000,startcraft,0,480,3001,102,0", "3,1767100001,starttrade,720,840,3081,2,0",
            "4,1767100003,qt,150,4242,9201,1,0", "5,1767100004,sea,501,51,0", "6,1767100005,secc,501,0,0,11,101,51,0",
            "7,1767100006,mcfctcce,480,0,2001,7001,1,600,840,3080,Pip,0"});
    restart(players);
    Ref<Dictionary> data = login();
    const std::string cells = board(*data, "serializedCells"), citizens = board(*data, "serializedCitizens");
    EXPECT_NE(cells.find(";3#0,480,3001,1767100000,0,0,0,{'craftId':102};"), std::string::npos) << cells;
    EXPECT_NE(cells.find(";25#720,840,3081,1767100001,0,0,0,{'tradeId':1};"), std::string::npos) << cells;
    EXPECT_EQ(citizens.find("'Wren'"), std::string::npos) << citizens;
    EXPECT_EQ(board(*data, "serializedUserExpansions"), "1,0,0;2,0,0;3,1767100602,0");
    EXPECT_EQ(JsonParser::writeObjectToString(data->dictionaryForKey("userInfo")->dictionaryForKey("questProgressMap")->objectForKey("9201")).str(),
              R"({"startTime":1767100003,"progress":{"1":4242}})");
    EXPECT_EQ(data->dictionaryForKey("userStageEventActivated")->longLongForKey("challengeIndex"), 1);
    EXPECT_NE(citizens.find("'name':'Pip','experience':8,'currentCellId':24,'homeCellId':2,'location':3080"), std::string::npos) << citizens;
    EXPECT_NE(cells.find(";24#600,840,3080,1767100006,0,7001,0;"), std::string::npos) << cells;
    EXPECT_EQ(player(*data, "cash"), 1500 - 1500 + 100 - 20 + 20);
}

}  // namespace
