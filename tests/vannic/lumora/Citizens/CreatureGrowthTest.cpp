// A creature's growth (level, stage, scale), the rules the board asks before an action, the
// orderings of creature lists, its names and pictures, and what its server dictionary may
// set, over the game's real object graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/lumora/Items/Item.h"

namespace {

class CreatureGrowthTest : public CreatureBoardFixture {
protected:
    // Habitat 1 (item 4001) with the citizens' dictionaries, home there unless they say not.
    Ref<Board> loadCitizens(const std::string& constants, const std::string& citizens, const std::string& more = "") {
        Ref<Board> board = load(R"("userCitizenEnabled": true)" + (constants.empty() ? "" : ", " + constants),
                                R"("serializedCells": "1#0,0,4001,0,0;2#480,0,3020,0,0", "serializedCitizens": ")" + citizens + "\"",
                                more);
        if (board) board->reconstructScene();
        return board;
    }
    static Ref<Citizen> citizenWith(const char* json) {
        return Citizen::citizenWithDictionary(JsonParser::parseWithString(json).as<Dictionary>().get());
    }
};

TEST_F(CreatureGrowthTest, TheLevelIsHeldAtAMorphingLevelUntilTheCreatureHasMorphed) {
    ASSERT_TRUE(loadCitizens(R"("numberOfFeedingPerLevel": 3, "morphingLevels": [2])", ""));
    struct Case {
        const char* citizen;
        int32_t level;
        int32_t stage;
    };
    const Case cases[] = {
        {R"({"itemId": 2001, "experience": 8})", 2, 1},
        {R"({"itemId": 2001, "experience": 6})", 2, 1},
        // Fed to level 3, held at the morphing level 2 ...
        {R"({"itemId": 2001, "experience": 9})", 2, 1},
        // ... unless it has just morphed.
        {R"({"itemId": 2001, "experience": 9, "justMorphed": true})", 3, 1},
        {R"({"itemId": 2001, "experience": 12})", 4, 1},
        // Never fed: level 0, which no metamorphosis follows.
        {R"({"itemId": 2001})", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.citizen);
        Ref<Citizen> pip = citizenWith(c.citizen);
        EXPECT_EQ(pip->level(), c.level);
        EXPECT_EQ(pip->currentStage(), c.stage) << "no form-change levels: stage 1 for every level";
    }
    // Morphing releases the held level, and canMorph says so while it is held.
    Ref<Citizen> held = citizenWith(R"({"itemId": 2001, "experience": 9})");
    EXPECT_TRUE(held->canMorph());
    EXPECT_FALSE(held->canFeed());
    held->setJustMorphed(true);
    EXPECT_EQ(held->level(), 3);
    EXPECT_FALSE(held->canMorph());
}

TEST_F(CreatureGrowthTest, FormChangeLevelsGiveTheStageAndTheStageItsScale) {
    ASSERT_TRUE(loadCitizens(R"("formChangeLevels": [4, 7, 10], "defaultAnimationScale": 3)", ""));
    for (const auto& [level, stage] : std::vector<std::pair<int, int>>{{1, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {10, 3}, {11, 4}, {30, 4}}) {
        Ref<Citizen> pip = citizenWith(R"({"itemId": 2001})");
        pip->setExperience(level);
        EXPECT_EQ(pip->currentStage(), stage) << "level " << level;
    }
    cast<CreatureItem>(ItemBase::loadById(2001))
        ->setCreature(JsonParser::parseWithString(R"({"info": {"stage2": {"scale": 2.0, "scaleIncreRate": 0.1}, "stage3": {"scale": 4}}})"));
    struct Case {
        int level;
        float scale;
    };
    // 2.0 × (1 + 0.1 × ((level − 1) mod 3)); no rate: the stage's scale; no stage entry: the default.
    for (const Case& c : {Case{5, 2.2f}, Case{6, 2.4f}, Case{7, 2.0f}, Case{9, 4.0f}, Case{2, 3.0f}}) {
        Ref<Citizen> pip = citizenWith(R"({"itemId": 2001})");
        pip->setExperience(c.level);
        pip->update();
        EXPECT_FLOAT_EQ(pip->scale(), c.scale) << "level " << c.level;
        EXPECT_EQ(pip->priority(), 20);
    }
}

TEST_F(CreatureGrowthTest, TheRulesAskedBeforeAnAction) {
    ASSERT_TRUE(loadCitizens(R"("breedingLevel": 3, "maxCitizenLevel": 6, "minLevelToTrade": 2, "morphingLevels": [4])",
                             "[{'id':1,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':3},"
                             "{'id':2,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':2},"
                             "{'id':3,'itemId':2001,'currentCellId':2,'homeCellId':1,'experience':3},"
                             "{'id':4,'itemId':2090,'currentCellId':1,'homeCellId':1,'experience':3},"
                             "{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':5},"
                             "{'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':6}]"));
    Ref<Board> board = cast<Board>(BoardBase::ownBoard());
    struct Case {
        int32_t id;
        const char* why;
        bool breed, feed, morph;
    };
    const Case cases[] = {
        {1, "grown enough, at home", true, true, false},
        {2, "too young to breed", false, true, false},
        {3, "away from home", false, true, false},
        {4, "the special creature", false, false, false},
        {5, "fed past the morphing level 4", true, false, true},
        {6, "at the highest level", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ref<Citizen> pip = cast<Citizen>(board->findCitizen(c.id));
        ASSERT_TRUE(pip);
        EXPECT_EQ(pip->canBreed(), c.breed);
        EXPECT_EQ(pip->canFeed(), c.feed);
        EXPECT_EQ(pip->canMorph(), c.morph);
        // The game's creatures are never exhausted, so never healed.
        EXPECT_FALSE(pip->canHealed());
        EXPECT_EQ(pip->canMove(), !pip->isGMD());
        EXPECT_EQ(pip->canSell(), !pip->isGMD());
    }
}

TEST_F(CreatureGrowthTest, ListsPutHigherLevelsFirstThenTheAvailableThenTypeAndName) {
    ASSERT_TRUE(loadCitizens(R"("typeToSubcategoryMap": {"1": 7, "multiple": 3})",
                             // 1: level 4 at home; 2: level 5 in hospital; 3: level 4 in hospital;
                             // 4: level 4 at home, of a kind of two types.
                             "[{'id':1,'itemId':2001,'currentCellId':1,'homeCellId':1,'location':4001,'experience':4},"
                             "{'id':2,'itemId':2001,'currentCellId':2,'homeCellId':1,'location':3020,'experience':5},"
                             "{'id':3,'itemId':2001,'currentCellId':2,'homeCellId':1,'location':3020,'experience':4},"
                             "{'id':4,'itemId':2002,'currentCellId':1,'homeCellId':1,'location':4001,'experience':4}]",
                             R"("creatureTypes": {})"));
    Ref<Board> board = cast<Board>(BoardBase::ownBoard());
    Ref<Item> twoTypes = make<Item>();
    twoTypes->setId(2002);
    twoTypes->setCategory(1);
    twoTypes->setTypes(Array::with({Value("1"), Value("2")}));
    GameContext::instance().items()->setObject(Value(twoTypes), Value("2002"));

    std::vector<Ref<Citizen>> list;
    for (int32_t id : {1, 3, 4, 2}) list.push_back(cast<Citizen>(board->findCitizen(id)));
    auto ids = [&] {
        std::vector<int32_t> out;
        for (const Ref<Citizen>& c : list) out.push_back(c->citizenId());
        return out;
    };
    std::stable_sort(list.begin(), list.end(), [](const Ref<Citizen>& a, const Ref<Citizen>& b) { return a->compareCitizenWithAvailable(*b) < 0; });
    // Level 5 in hospital before level 4 at home; among level 4: available ones first, the
    // kind of several types ("multiple", 3) before type "1" (7).
    EXPECT_EQ(ids(), (std::vector<int32_t>{2, 4, 1, 3}));
    std::stable_sort(list.begin(), list.end(), [](const Ref<Citizen>& a, const Ref<Citizen>& b) { return a->compareCitizen(*b) < 0; });
    EXPECT_EQ(ids(), (std::vector<int32_t>{2, 4, 1, 3})) << "without availability 1 and 3 tie and keep their order";
    EXPECT_EQ(list[2]->compareCitizen(*list[3]), 0);
    EXPECT_LT(list[2]->compareAvailable(*list[3]), 0);

    // Another world's creature goes after the own world's whatever its level.
    list[0]->setBoardVersion(2);
    EXPECT_GT(list[0]->compareCitizenWithBoard(*list[3]), 0);
    EXPECT_LT(list[3]->compareCitizenWithBoard(*list[0]), 0);
}

TEST_F(CreatureGrowthTest, NamesAndPicturesComeFromTheKind) {
    ASSERT_TRUE(loadCitizens(R"("formChangeLevels": [1, 2])", "", R"("creatureTypes": {
        "1": {"type": "CreatureType", "subcategoryType": 1, "name": "1", "defaultNames": ["Ember", "Flint"]},
        "2": {"type": "CreatureType", "subcategoryType": 2, "name": "2", "defaultNames": ["Frost"]}})"));
    Ref<ItemBase> kind = ItemBase::loadById(2001);
    kind->setImagePath("creatures/pip.png");
    // Each type once, whatever the order: Ember, Flint, Frost.
    cast<CreatureItem>(kind)->setTypes(Array::with({Value("1"), Value("2"), Value("1")}));
    std::vector<std::string> names;
    board_detail::seedRandom(5);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 9; ++i) draws.push_back(board_detail::randomUInt32());
    board_detail::seedRandom(5);
    const char* const all[] = {"Ember", "Flint", "Frost"};
    for (const uint32_t draw : draws) EXPECT_EQ(citizenWith(R"({"itemId": 2001})")->name().str(), all[draw % 3]);
    EXPECT_EQ(citizenWith(R"({"itemId": 2001, "name": "Mira"})")->name().str(), "Mira");

    struct Case {
        int experience;
        const char* thumbnail;
        const char* next;
        const char* hud;
    };
    for (const Case& c : {Case{1, "creatures/pip.png", "creatures/pip-2.png", "hud_button_creature_2001_1.png"},
                          Case{3, "creatures/pip-3.png", "creatures/pip-4.png", "hud_button_creature_2001_3.png"}}) {
        Ref<Citizen> pip = citizenWith(R"({"itemId": 2001})");
        pip->setExperience(c.experience);
        EXPECT_EQ(pip->getThumbNailImagePath().str(), c.thumbnail);
        EXPECT_EQ(pip->getThumbNailImagePathForNextStage().str(), c.next);
        EXPECT_EQ(performSelector(pip.get(), "hudImageName").stringValue().str(), c.hud);
    }
}

TEST_F(CreatureGrowthTest, AServerDictionarySetsOnlyDataFieldsOfTheirOwnKind) {
    ASSERT_TRUE(loadCitizens("", ""));
    Ref<Citizen> pip = citizenWith(R"({"id": 7, "itemId": 2001, "experience": "lots", "location": 4001, "name": 12,
                                       "hitPoints": {"x": 1}, "miniBoss": true, "delegate": 1, "cell": {"x": 1},
                                       "script": [1, 2], "position": [1, 2, 3], "tradeId": 3})");
    EXPECT_EQ(pip->citizenId(), 7);
    EXPECT_EQ(pip->location(), 4001);
    EXPECT_TRUE(pip->miniBoss());
    EXPECT_EQ(pip->tradeId(), 3);
    EXPECT_EQ(pip->level(), 0) << "a text is no experience";
    EXPECT_FALSE(pip->canMorph());
    EXPECT_EQ(pip->hitPoints(), 100) << "a dictionary is no number";
    EXPECT_EQ(pip->delegate(), nullptr);
    EXPECT_TRUE(pip->path().empty());
    EXPECT_FALSE(pip->name().isEmpty());
    EXPECT_NE(pip->name().str(), "12") << "a number is no name";
    // A text id is no id either.
    EXPECT_EQ(citizenWith(R"({"id": "9"})")->citizenId(), 0);
}

}  // namespace
