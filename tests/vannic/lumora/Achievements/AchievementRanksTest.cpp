#include <gtest/gtest.h>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"

namespace {
using AchievementRanks = AchievementsTest;

// Harvests: ranks at 10, 20, 30 and 100; rank 2 pays currencies, rank 3 an item too.
std::string harvestAchievement() {
    return achievementJson(10, rankJson(1, 10, R"("rewardCash": 1)") + "," +
                                   rankJson(2, 20, R"("rewardCash": 100, "rewardExperience": 5)") + "," +
                                   rankJson(3, 30, R"("rewardCash": 200, "rewardFavorPoints": 3, "rewardItemId": 55)") + "," +
                                   rankJson(4, 100, R"("rewardCash": 1000)"));
}

TEST_F(AchievementRanks, OneValueClimbsEveryReachedRankPayingEachAndAnnouncesTheHighest) {
    for (bool showDialog : {true, false}) {
        SCOPED_TRACE(showDialog);
        freshManager();
        boards_->calls.clear();
        shown_->dialogs.clear();
        load("", R"("achievementRanks": {"10": "1"}, "totalHarvestings": 35, "cash": 0, "experience": 0, "favorAmount": 0)");
        context().setUserAchievements({});
        achievements(harvestAchievement());
        UserAchievement::increaseRankIfNeeded(10, true, showDialog);
        UserInfoBase& player = *context().userInfo();
        EXPECT_EQ(player.cash(), 300);
        EXPECT_EQ(player.experience(), 5);
        EXPECT_EQ(player.favorAmount(), 3);
        EXPECT_EQ(boards_->calls, std::vector<std::string>{"store 55 1"});
        EXPECT_EQ(shown_->dialogs, showDialog ? std::vector<std::string>{"10:3"} : std::vector<std::string>{});
        EXPECT_EQ(localRank(10), "3");
        EXPECT_EQ(serverRank(10), "3");
        // Nothing more to reach: no second payment, no dialog.
        UserAchievement::increaseRankIfNeeded(10, true, showDialog);
        EXPECT_EQ(player.cash(), 300);
        EXPECT_EQ(shown_->dialogs.size(), showDialog ? 1u : 0u);
    }
}

TEST_F(AchievementRanks, UnreachableOrUnknownRanksRaiseNothing) {
    load("", R"("totalHarvestings": 1000, "cash": 0)");
    achievements(achievementJson(10, rankJson(1, 0)) + "," + achievementJson(30, ""));
    UserAchievement::increaseRankIfNeeded(10, true, true);
    UserAchievement::increaseRankIfNeeded(30, true, true);
    UserAchievement::increaseRankIfNeeded(99, true, true);
    EXPECT_EQ(ranks()->rankForType(10), 0);
    EXPECT_TRUE(shown_->dialogs.empty());
    EXPECT_EQ(context().userInfo()->cash(), 0);
}

TEST_F(AchievementRanks, CurrentValuesFollowThePlayersCounters) {
    load("", R"("totalHarvestings": 1, "groupSize": 1, "totalSentGifts": 3, "totalCollectedGifts": 4, "totalWaterings": 5,
                "totalSpentFavorPoints": 6, "totalSpentCash": 5000000000, "totalCollectedFood": 8)");
    const std::vector<std::pair<int, int64_t>> expected = {{10, 1}, {20, 0}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 5000000000}, {80, 8}, {90, 0}};
    for (const auto& [type, value] : expected) EXPECT_EQ(ranks()->currentValueForType(type), value) << type;
    achievements(achievementJson(30, rankJson(1, 2) + "," + rankJson(2, 10)) + "," + achievementJson(40, rankJson(1, 0)));
    ranks()->setRank(1, 30);
    EXPECT_EQ(ranks()->valueIncreaseNeededForType(30), 7);
    EXPECT_EQ(ranks()->valueIncreaseNeededForType(40), 0);
    EXPECT_EQ(ranks()->valueIncreaseNeededForType(50), 0);
}

TEST_F(AchievementRanks, CategoriesAdmitEverySubcategoryOrOnlyTheListedOnes) {
    achievements(achievementJson(1001, "", R"("categories": {"4": "x"})") + "," +
                 achievementJson(1002, "", R"("categories": {"4": ["1", "3"], "5": 7})") + "," + achievementJson(1003, ""));
    const std::vector<std::tuple<int, int, int, bool>> cases = {
        {1001, 4, 0, true},  {1001, 4, 2, true},  {1001, 5, 1, false}, {1002, 4, 1, true}, {1002, 4, 3, true},
        {1002, 4, 2, false}, {1002, 5, 7, false}, {1003, 4, 1, false},
    };
    for (const auto& [type, category, subcategory, counted] : cases)
        EXPECT_EQ(Achievement::achievementForType(type)->isItemCountedWithCategory(category, subcategory), counted)
            << type << " " << category << "/" << subcategory;
    EXPECT_TRUE(Achievement::achievementForType(1001)->isItemCountAchievement());
    EXPECT_FALSE(Achievement::achievementForType(1003)->isItemCountAchievement());
}

TEST_F(AchievementRanks, ItemCountGainsOverAchievementsGoToTheServerOnce) {
    load("", R"("cash": 0)", "",
         itemJson(41, R"("category": 4, "subcategory": 1)") + "," + itemJson(42, R"("category": 4, "subcategory": 2)") + "," +
             itemJson(52, R"("category": 5, "subcategory": 2)"));
    achievements(achievementJson(1001, rankJson(1, 1) + "," + rankJson(2, 3) + "," + rankJson(3, 10), R"("categories": {"4": "x"})") + "," +
                 achievementJson(1002, rankJson(1, 1) + "," + rankJson(2, 5), R"("categories": {"5": ["2"]})") + "," +
                 achievementJson(1003, rankJson(1, 1), R"("categories": {"4": ["3"]})"));
    boards_->storeItem(41, 2, false, true);
    boards_->storeItem(42, 1, false, true);
    boards_->storeItem(52, 1, false, true);
    dropEvents();
    UserAchievement::increaseItemCountRankIfNeeded(false, false);
    EXPECT_EQ(events(), std::vector<std::string>{"cfica,3"});
    EXPECT_EQ(ranks()->rankForType(1001), 2);
    EXPECT_EQ(ranks()->rankForType(1002), 1);
    EXPECT_EQ(ranks()->rankForType(1003), 0);
    dropEvents();
    UserAchievement::increaseItemCountRankIfNeeded(false, false);
    EXPECT_TRUE(events().empty());
}

TEST_F(AchievementRanks, TheServerCheckTakesHigherServerRanksWithoutPayingAndLogsLowerOnes) {
    load("", R"("achievementRanks": {"10": "2", "30": "2"}, "cash": 0)");
    // Made from the record as it is now (loading the player's cash made it already).
    context().setUserAchievements({});
    achievements(harvestAchievement() + "," + achievementJson(30, rankJson(1, 5)));
    {
        LogCapture log;
        ranks()->checkForServerUpdate(false);
        EXPECT_EQ(log.count(), 0u);
        EXPECT_TRUE(shown_->dialogs.empty());
    }
    context().userInfo()->setAchievementRanks(Dictionary::with({{"10", Value("4")}, {"30", Value("1")}})->mutableCopy());
    LogCapture log;
    ranks()->checkForServerUpdate(false);
    EXPECT_EQ(shown_->dialogs, std::vector<std::string>{"10:4"});
    EXPECT_EQ(ranks()->rankForType(10), 4);
    EXPECT_EQ(ranks()->rankForType(30), 2);
    EXPECT_EQ(context().userInfo()->cash(), 0);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Discovered an achievement rank sync error: client='", 0), 0u) << log.lines()[0];
    // Fewer server entries than local ones: the same line.
    context().userInfo()->setAchievementRanks(Dictionary::with({{"10", Value("4")}})->mutableCopy());
    LogCapture fewer;
    ranks()->checkForServerUpdate(false);
    ASSERT_EQ(fewer.count(), 1u);
    EXPECT_NE(fewer.lines()[0].find("sync error"), std::string::npos);
}

TEST_F(AchievementRanks, EqualDisplayOrdersCompareEqualSoSortsStayConsistent) {
    achievements(achievementJson(1, "", R"("displayOrder": 2)") + "," + achievementJson(2, "", R"("displayOrder": 2)") + "," +
                 achievementJson(3, "", R"("displayOrder": 1)"));
    const Achievement& a = *Achievement::achievementForType(1);
    const Achievement& b = *Achievement::achievementForType(2);
    const Achievement& c = *Achievement::achievementForType(3);
    EXPECT_EQ(a.compareByDisplayOrder(b), 0);
    EXPECT_EQ(b.compareByDisplayOrder(a), 0);
    EXPECT_LT(c.compareByDisplayOrder(a), 0);
    EXPECT_GT(a.compareByDisplayOrder(c), 0);
    EXPECT_EQ(a.maxRank(), 0);
}
}  // namespace
