// The creature rows of the replay table over the game's real object graph: records of
// citizens moved, renamed and stored are redone on the board, records the genre cannot
// take are refused when they are filled.

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/lumora/Playback/CreaturePlayBack.h"

namespace {

// Habitats 1 at (0, 0) and 2 at (480, 0) with citizens 5 and 6 at home in 1, and a
// finished storage cave 3 at (960, 0).
const char* const kCells = "1#0,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}};"
                           "2#480,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}};3#960,0,3011,0";
const char* const kResidents = "[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1,'name':'Pip'},"
                               "{'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1}]";

class CreaturePlayBackTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<CreatureBoardServices>::install(make<FakeCreatureBoardServices>());
        board = load(R"("userCitizenEnabled": true)",
                     std::string("\"serializedCells\": \"") + kCells + "\", \"serializedCitizens\": \"" + kResidents + "\"");
        ASSERT_TRUE(board);
        board->reconstructScene();
    }
    void TearDown() override {
        SingletonSlot<PlayBackManager>::reset();
        CreatureBoardFixture::TearDown();
    }

    static bool replay(const char* json) {
        Ref<Array> record = JsonParser::JSONValue(json).as<Array>();
        return record && ChangeEventPlayBack::instance().playForward(*record);
    }
    static size_t eventCount() {
        Ref<Array> events = GameContext::instance().changeEvents();
        return events ? events->count() : 0;
    }
    Ref<CreatureCitizen> citizen(int32_t id) const { return cast<CreatureCitizen>(board->findCitizen(id)); }

    Ref<Board> board;
};

TEST_F(CreaturePlayBackTest, AMoveWithoutItsCitizenCallsNothingAndCountsAsReplayed) {
    EXPECT_TRUE(replay(R"([4,1,"mci",480,0,4001,99])"));
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(PlayBackManager::instance().playBackMessage().str(), "Applied MoveCitizenChangeEvent");
    // Without the cell it is not replayed.
    EXPECT_FALSE(replay(R"([4,1,"mci",720,0,4001,5])"));
}

TEST_F(CreaturePlayBackTest, CitizenRecordsAreRedoneOnTheBoard) {
    EXPECT_TRUE(replay(R"([4,1,"cncce",5,"Ann"])"));
    EXPECT_EQ(citizen(5)->name().str(), "Ann");

    EXPECT_TRUE(replay(R"([5,2,"mci",480,0,4001,6])"));
    EXPECT_EQ(manager().habitatOfCitizen(citizen(6).get())->cellId(), 2);

    EXPECT_TRUE(replay(R"([6,3,"sci",0,0,0,2001,5])"));
    EXPECT_TRUE(board->cellById(3)->hasCitizen(5));
}

TEST_F(CreaturePlayBackTest, RecordsTheGenreCannotTakeAreRefused) {
    const char* refused[] = {
        R"([4,1,"cncce",5])",                  // the name is missing
        R"([4,1,"tcece",0,0,4001])",           // a trade takes only a roost
        R"([4,1,"sci",0,0,0,2002,5])",         // the citizen is of another kind
        R"([4,1,"amonster",5,1])",             // no monsters in this game
        R"([4,1,"fbci",404])",                 // no such citizen
    };
    for (const char* json : refused) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(replay(json));
    }
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_TRUE(board->cellById(1)->hasCitizen(5));
}

}  // namespace
