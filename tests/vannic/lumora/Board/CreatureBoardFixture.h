#pragma once
// The game's real object graph with a creature board loaded from game data: a creature, its
// habitats, the genre's caves, roosts and buildings, and a board with the members a test
// gives.

#include <string>

#include "tests/vannic/lumora/Shell/GameGraphFixture.h"

#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/GameContext.h"

constexpr int32_t kNow = 100000;

// Items every test may use: a creature (2001) of income 10, a habitat (4001) of income
// 100 and room for 4, an increaser building (5001), a gift tree (3010) yielding item 900,
// metamorphosis caves of stages 0 and 1 (3007, 3008), a storage cave for one (3011), a
// hospital (3020), a trading post (3030), arenas (3040 for tournaments, 3041), a gem
// tree of a world event (3050), a craft shop (3060), the upgrade of habitat 4001 (4003) and a
// road (600).
const char* const kCreatureItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "income": 10, "experience": 7, "types": [1],
             "creature": {"incomeScheduleIdString": "1", "breedingFavorCost": 4, "breedingInstantCompleteCost": 10,
                          "morphingMaturity": 100, "morphingInstantCompleteCost": 20}},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 4, "types": [1]},
    "4002": {"type": "Item", "id": 4002, "category": 4, "income": 100, "population": 4, "types": [2]},
    "5001": {"type": "Item", "id": 5001, "category": 3, "subcategory": 1},
    "3005": {"type": "Item", "id": 3005, "category": 3, "subcategory": 5},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6, "boardVersion": 2},
    "3007": {"type": "Item", "id": 3007, "category": 3, "subcategory": 7, "metamorphosisMultiplier": 1.5},
    "3008": {"type": "Item", "id": 3008, "category": 3, "subcategory": 7, "metamorphosisStage": 1},
    "3011": {"type": "Item", "id": 3011, "category": 3, "subcategory": 11, "population": 1},
    "3020": {"type": "Item", "id": 3020, "category": 3, "info": {"isHospital": 1}},
    "3030": {"type": "Item", "id": 3030, "category": 3, "info": {"isTradeShop": 1}},
    "3040": {"type": "Item", "id": 3040, "category": 3, "info": {"isTournamentArena": 1}},
    "3041": {"type": "Item", "id": 3041, "category": 3, "info": {"isArena": 1}, "buildMaturity": 300},
    "3060": {"type": "Item", "id": 3060, "category": 3, "info": {"craft": 1}},
    "4003": {"type": "Item", "id": 4003, "category": 4, "income": 100, "population": 4, "requirementItemId": 4001},
    "600": {"type": "Item", "id": 600, "category": 2, "flags": 16, "width": 120, "height": 120},
    "3050": {"type": "Item", "id": 3050, "category": 3, "lifespan": 100, "info": {"favor_income": 1, "activeWorldEvent": 7}},
    "3010": {"type": "Item", "id": 3010, "category": 3, "subcategory": 10, "maturity": 60, "income": 5,
             "harvestedItemId": 900},
    "900": {"type": "Item", "id": 900, "quantity": 1},
    "901": {"type": "Item", "id": 901, "quantity": 3},
    "801": {"type": "Item", "id": 801, "category": 8, "maturity": 100, "buildFertilizeCost": 10},
    "501": {"type": "Item", "id": 501, "category": 5, "happiness": 5},
    "502": {"type": "Item", "id": 502, "category": 5, "happiness": 10})";

class CreatureBoardFixture : public GameGraphTest {
protected:
    void TearDown() override {
        SingletonSlot<CreatureBoardServices>::reset();
        GameGraphTest::TearDown();
    }

    // The game data with the constants' members, the board's members and further game-data
    // members given.
    Ref<Board> load(const std::string& constants, const std::string& board, const std::string& more = "") {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345},
            "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 1, "defaultMaturityTime": 60,
                             "citizenIncomeSchedules": {"1": {"1": 1.0}})" +
                                 (constants.empty() ? "" : ", " + constants) + R"(},
            "items": {)" + kCreatureItems + R"(},
            "board": {"type": "Board", "width": 2400, "height": 2400)" +
                                 (board.empty() ? "" : ", " + board) + "}" + (more.empty() ? "" : ", " + more) + "}";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        EXPECT_TRUE(data) << text;
        if (!data) return {};
        GameContext::instance().update(data);
        return cast<Board>(BoardBase::ownBoard());
    }

    static Ref<CreatureCell> cellAt(const Board& board, size_t index) { return cast<CreatureCell>(board.cells().at(index)); }
    static CreatureBoardManager& manager() { return CreatureBoardManager::instance(); }
};
