#include <gtest/gtest.h>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "vannic/lumora/Citizens/Citizen.h"

namespace {
using AchievementStats = AchievementsTest;

const Dictionary* statsOf(GameContextBase& context) { return context.userInfo()->savedState()->dictionaryForKey("stats").get(); }

TEST_F(AchievementStats, StatisticsGoUnderTheirSubKeyInSixtyFourBitsAndAnnounceThemselves) {
    load("", R"("savedState": {})");
    int heard = 0;
    ObserverToken token =
        NotificationCenter::defaultCenter().observe(AchievementUtil::kChangedNotification, nullptr, [&](const Notification&) { ++heard; });
    // Through the board's rows, as the action code records them.
    LumoraBoardServices rows;
    rows.updateUserStat(802, 1, int64_t{0});
    rows.updateUserStat(802, 1, int64_t{0});
    AchievementUtil::updateUserStat(808, 3000000000, 2);
    AchievementUtil::updateUserStat(808, 3000000000, 2);
    const Dictionary* stats = statsOf(context());
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->dictionaryForKey("802")->longLongForKey("none"), 2);
    EXPECT_EQ(stats->dictionaryForKey("808")->longLongForKey("2"), 6000000000);
    EXPECT_EQ(heard, 4);
    EXPECT_TRUE(AchievementUtil::hasAnyForStat(808));
    EXPECT_FALSE(AchievementUtil::hasAnyForStat(800));
}

TEST_F(AchievementStats, CriteriaPickItemsCategoriesOrEverything) {
    load("", R"("savedState": {"stats": {"806": {"11": 1, "12": 2, "21": 4, "none": 8, "3": 16}}})", "",
         itemJson(11, R"("category": 4, "subcategory": 1)") + "," + itemJson(12, R"("category": 4, "subcategory": 2)") + "," +
             itemJson(21, R"("category": 5, "subcategory": 2)"));
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"{}", 31},
        {R"({"itemId": 12})", 2},
        {R"({"itemId": 99})", 0},
        {R"({"category": 4})", 3},
        {R"({"category": 4, "subcategory": 2})", 2},
        {R"({"subcategory": 2})", 6},
        {R"({"category": 7})", 0},
    };
    for (const auto& [criteria, value] : cases) {
        Ref<Dictionary> criterion = JsonParser::parseWithString(criteria).as<Dictionary>();
        EXPECT_EQ(AchievementUtil::valueForStat(806, criterion.get()), value) << criteria;
    }
    EXPECT_EQ(AchievementUtil::valueForStat(806, nullptr), 31);
    EXPECT_EQ(AchievementUtil::valueForStat(807, nullptr), 0);
}

TEST_F(AchievementStats, CollectableAchievementQuestsAreCurrentOnesWhoseProgressReachedTheValue) {
    load(questJson(1, R"("customType": 7)", taskJson(1, 1, 802, 2)) + "," + questJson(2, R"("customType": 7)", taskJson(2, 1, 806, 3)) + "," +
             questJson(3, R"("customType": 7)", taskJson(3, 1, 801, 1)) + "," + questJson(4, "", taskJson(4, 1, 802, 1)),
         R"("savedState": {"stats": {"802": {"5": 1, "none": 1}, "806": {"7": 1}, "801": {"9": 4}}}, "completedQuestIds": [3])");
    begin();
    EXPECT_EQ(AchievementUtil::achievementProgressForTask(*task(1, 1)), 2);
    EXPECT_EQ(AchievementUtil::numberOfAchievementsCollectable(), 1);
    EXPECT_TRUE(AchievementUtil::hasQuestToCollect());
    AchievementUtil::updateUserStat(806, 2, 7);
    EXPECT_EQ(AchievementUtil::numberOfAchievementsCollectable(), 2);
}
TEST_F(AchievementStats, CitizensCountEachOrEachKindAndOwnedItemsCountOncePerKind) {
    load(questJson(1, R"("customType": 7)",
                   taskJson(1, 1, 809, 9, R"("criteria": [{"category": 9}])") + "," + taskJson(1, 2, 810, 9, R"("criteria": [{"category": 9}])") +
                       "," + taskJson(1, 3, 817, 9, R"("criteria": [{"category": 9}])") + "," + taskJson(1, 4, 817, 9)),
         "", "", itemJson(21, R"("category": 9)") + "," + itemJson(22, R"("category": 9)") + "," + itemJson(23, R"("category": 2)"));
    Ref<Board> board = useBoard(1);
    int32_t id = 0;
    for (int32_t kind : {21, 21, 21, 22, 23}) {
        Ref<Citizen> citizen = make<Citizen>();
        citizen->setCitizenId(++id);
        citizen->setItemId(kind);
        board->addCitizen(citizen);
    }
    boards_->owned = Dictionary::mutableWith({{"21", 3}, {"22", 1}, {"23", 5}});
    EXPECT_EQ(AchievementUtil::achievementProgressForTask(*task(1, 1)), 4);
    EXPECT_EQ(AchievementUtil::achievementProgressForTask(*task(1, 2)), 2);
    EXPECT_EQ(AchievementUtil::achievementProgressForTask(*task(1, 3)), 2);
    EXPECT_EQ(AchievementUtil::achievementProgressForTask(*task(1, 4)), 0);
}
}  // namespace
