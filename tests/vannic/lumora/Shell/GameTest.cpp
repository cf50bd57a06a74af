#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

class RecordingBoardVersionServices : public RecordingGameServices {
public:
    int32_t version = 2;
    int32_t boardVersion(const Object&) const override { return version; }
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(make<ManualClock>(1000));
        SingletonSlot<GameContextServices>::install(services_);
        SingletonSlot<RootGameContext>::reset();
    }
    void TearDown() override {
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<GameContextServices>::reset();
        Clock::setCurrent(nullptr);
    }
    Ref<RecordingBoardVersionServices> services_ = make<RecordingBoardVersionServices>();
};

TEST_F(GameTest, TheSharedContextIsMadeByNameAsTheGamesClass) {
    RootGameContext& shared = RootGameContext::instance();
    EXPECT_STREQ(shared.className(), "GameContext");
    EXPECT_EQ(&GameContext::instance(), &shared);
    EXPECT_EQ(&GameContextBase::instance(), &shared);
}

TEST_F(GameTest, GameDataBecomesTheGamesPlayerRecord) {
    Ref<Dictionary> data = JsonParser::parseWithString(R"({"userInfo": {"type": "UserInfo", "cash": 500, "level": 9},
                                                           "regions": {"1": {}}})")
                               .as<Dictionary>();
    ASSERT_TRUE(data);
    GameContext::instance().update(data);
    Ref<UserInfo> player = cast<UserInfo>(GameContext::instance().userInfo());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->cash(), 500);
    EXPECT_EQ(player->level(), 1);  // the level comes from the schedule, not the record
    EXPECT_TRUE(GameContext::instance().regions()->containsKey("1"));
}

TEST_F(GameTest, SavedNoticesMergeBetweenLogIns) {
    GameContext& context = GameContext::instance();
    context.setSavedNotices(Dictionary::mutableWith({{"a", 1}}));
    context.setSavedNotices(Dictionary::mutableWith({{"b", 2}}));
    context.setSavedNotices(nullptr);
    EXPECT_EQ(context.savedNotices()->count(), 2u);
    services_->lastMethod = "login";
    context.setSavedNotices(Dictionary::mutableWith({{"c", 3}}));
    EXPECT_EQ(context.savedNotices()->count(), 1u);
    EXPECT_TRUE(context.savedNotices()->containsKey("c"));
}

TEST_F(GameTest, LimitsComeFromTheNamedScheduleAndTheHomeBoardsVersion) {
    GameContext& context = GameContext::instance();
    Ref<UserInfo> player = make<UserInfo>();
    context.setUserInfo(player);
    context.setLevelSchedule(Array::mutableWith({10, 20, 30}));
    player->setExperience(25);  // level 3
    EXPECT_EQ(player->limitAtCurrentLevel("farmLimitMap"), 0);  // no schedules at all

    context.setSchedules(Dictionary::mutableWith({
        {"farmLimitMap", Value(Dictionary::with({{"1", Value(Dictionary::with({{"1", 1}}))},
                                                 {"2", Value(Dictionary::with({{"1", 4}, {"3", 6}, {"9", 8}}))}}))},
        {"shopLimit", Value(Dictionary::with({{"2", 5}}))},
    }));
    context.setBoard(make<ModelObject>());
    EXPECT_EQ(player->limitAtCurrentLevel("farmLimitMap"), 6);
    EXPECT_EQ(player->limitAtLevel("farmLimitMap", 1), 4);
    EXPECT_EQ(player->limitAtLevel("shopLimit", 5), 5);
    EXPECT_EQ(player->limitAtLevel("shopLimit", 1), 0);
    EXPECT_EQ(player->limitAtLevel("missing", 5), 0);
}

TEST_F(GameTest, SavedStateValuesOfThisGame) {
    Ref<TestConstants> constants = make<TestConstants>();
    constants->setLiveTournamentId(8);
    GameContext::instance().setAppConstants(constants);
    Ref<UserInfo> player = make<UserInfo>();

    EXPECT_EQ(player->currentRegionId(), 1);
    EXPECT_EQ(player->savedState()->intForKey("currentRegionId"), 1);
    player->setCurrentRegionId(4);
    EXPECT_EQ(player->currentRegionId(), 4);
    EXPECT_EQ(player->currentMapLevel(), 1);

    EXPECT_FALSE(player->isSuperFoodUnlocked());
    player->unlockSuperFood();
    EXPECT_TRUE(player->isSuperFoodUnlocked());

    player->savedState()->setInt(7, "currentTournamentId");
    player->savedState()->setInt(3, "currentTournamentRoundId");
    EXPECT_EQ(player->currentTournamentRound(), 1);  // a round of another tournament
    player->savedState()->setInt(8, "currentTournamentId");
    EXPECT_EQ(player->currentTournamentRound(), 3);
}

}  // namespace
