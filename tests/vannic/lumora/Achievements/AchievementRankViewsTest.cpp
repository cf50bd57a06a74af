#include <gtest/gtest.h>

#include "base/platform/ui/Snapshot.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/Achievements/AchievementViewsFixture.h"
#include "vannic/framework/Achievements/AchievementRankViews.h"
#include "vannic/framework/Achievements/AchievementText.h"
#include "vannic/framework/UIToolkit/Cells.h"

namespace {
using AchievementRankViews = AchievementViewsTest;

const char* kRankNames = R"("achievementRankNames": ["Bronze", "Silver", "Gold"])";

struct SlotCase {
    const char* rank;
    const char* left;   // "picture amount", "" when hidden
    const char* centre;
    const char* right;
};

std::string slot(const AchievementRewardView* view) {
    if (!view || view->isHidden()) return "";
    const Ref<UIImage> picture = view->image()->image();
    const std::string name = picture ? std::filesystem::path(picture->path().str()).filename().string() : view->image()->holder()->fullURL().str();
    return name + " " + view->label()->text().str();
}

TEST_F(AchievementRankViews, TheSlotsShowTheItemAloneOrFavorBeforeCashWithExperienceOnTheRight) {
    load("", "", kRankNames, R"("77": {"type": "Item", "id": 77, "name": "Golden Rake", "imagePath": "rake.png"})");
    const SlotCase cases[] = {
        {R"("rewardCash": 500, "rewardExperience": 20)", "coins_small.png 500", "", "exp_small.png 20"},
        {R"("rewardFavorPoints": 10, "rewardCash": 200)", "gem_small.png 10", "", ""},
        {R"("rewardItemId": 77, "rewardExperience": 50, "rewardCash": 9)", "", "rake.png Golden Rake", ""},
        {R"("rewardItemId": 78, "rewardExperience": 50)", "", "", ""},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.rank);
        achievements(achievementJson(10, rankJson(1, 10, c.rank)));
        Ref<AchievementUnlockedDialogView> dialog = AchievementUnlockedDialogView::viewWithAchievement(Achievement::achievementForType(10), 1);
        EXPECT_EQ(slot(dialog->rewardViewLeft().get()), c.left);
        const std::string centre = slot(dialog->rewardViewCenter().get());
        EXPECT_EQ(centre.empty() ? "" : centre.substr(centre.find("rake.png")), c.centre);
        EXPECT_EQ(slot(dialog->rewardViewRight().get()), c.right);
    }
}

TEST_F(AchievementRankViews, TheAnnouncementNamesTheRankAndFillsTheUnlockTextThroughTheCheckedFormatter) {
    load("", "", kRankNames);
    const std::pair<const char*, const char*> cases[] = {
        {"Harvest %@ crops", "Silver Farmer Achievement: Harvest 200 crops"},
        {"Harvest 100%% of %@", "Silver Farmer Achievement: Harvest 100% of 200"},
        // A conversion the text is not given shows as written.
        {"Harvest %d crops %s", "Silver Farmer Achievement: Harvest %d crops %s"},
        {"%@ and %@", "Silver Farmer Achievement: %@ and %@"},
    };
    for (const auto& [unlock, shown] : cases) {
        SCOPED_TRACE(unlock);
        LogCapture log;
        achievements(achievementJson(10, rankJson(2, 200), std::string(R"("name": "Farmer", "unlockText": ")") + unlock + "\""));
        Ref<AchievementUnlockedDialogView> dialog = AchievementUnlockedDialogView::viewWithAchievement(Achievement::achievementForType(10), 2);
        EXPECT_EQ(dialog->achievementDetailLabel()->text(), shown);
        size_t complaints = 0;
        for (const std::string& line : log.lines()) complaints += line.find("shown as written") != std::string::npos;
        EXPECT_EQ(complaints, std::string(unlock).find("%@ and") != std::string::npos || std::string(unlock).find("%d") != std::string::npos ? 1u : 0u);
        EXPECT_NE(dialog->achievementImageView()->holder()->fullURL().str().find("icon_10.png"), std::string::npos);
        EXPECT_NE(dialog->badgeImageView()->holder()->fullURL().str().find("rank_2.png"), std::string::npos);
    }
}

TEST_F(AchievementRankViews, RankNamesOutsideTheListNameNothing) {
    load("", "", kRankNames);
    const std::pair<int, const char*> cases[] = {{1, "Bronze"}, {3, "Gold"}, {0, ""}, {4, ""}, {-1, ""}, {INT32_MAX, ""}};
    for (const auto& [rank, name] : cases) EXPECT_EQ(achievement_text::rankName(rank), name) << rank;
    load("", "", R"("achievementRankNames": "Bronze")");
    EXPECT_EQ(achievement_text::rankName(1), "");
}

TEST_F(AchievementRankViews, RowsShowTheNextRanksNeedOrTheEarnedBadgeAtTheTop) {
    load("", R"("totalHarvestings": 150)", kRankNames);
    achievements(achievementJson(10, rankJson(1, 1000) + "," + rankJson(2, 200),
                                 R"("name": "Farmer", "statusText": "Harvest %@ more", "displayOrder": 2)") + "," +
                 achievementJson(50, "", R"("name": "Ranks Unknown", "displayOrder": 1)"));
    ranks()->setRank(1, 10);
    Ref<AchievementRowView> row = make<AchievementRowView>();
    row->init();
    row->setWithAchievement(Achievement::achievementForType(10));
    EXPECT_EQ(row->detailLabel()->text(), "Harvest 50 more for the next Achievement");
    EXPECT_FALSE(row->statusLabel()->isHidden());
    EXPECT_EQ(row->statusLabel()->text(), "150 of 200");
    EXPECT_NE(row->badgeImageView()->holder()->fullURL().str().find("rank_1.png"), std::string::npos);
    // The status follows the name unless it would run into the badge.
    const Rect name = row->nameLabel()->frame(), status = row->statusLabel()->frame();
    EXPECT_LE(status.origin.x + status.size.width + 5, row->badgeImageView()->frame().origin.x + 2);
    EXPECT_LE(name.origin.x + name.size.width + 7, status.origin.x + 0.5);

    ranks()->setRank(2, 10);
    row->setWithAchievement(Achievement::achievementForType(10));
    EXPECT_EQ(row->detailLabel()->text(), "Earned Silver");
    EXPECT_TRUE(row->statusLabel()->isHidden());
    // A definition without ranks (maxRank 0) at rank 0: no rank to name.
    row->setWithAchievement(Achievement::achievementForType(50));
    EXPECT_EQ(row->detailLabel()->text(), "Earned ");

    // The profile list: display order, the local player's ranks whichever profile it shows.
    Ref<ProfileAchievementView> list = ProfileAchievementView::viewWithProfileId("friend-9");
    ASSERT_EQ(list->achievements()->count(), 2u);
    EXPECT_EQ(list->achievements()->objectAtIndex(0).as<Achievement>()->type(), 50);
    EXPECT_EQ(list->normalCellSize(), (Size{400, 64}));
    UITableView& table = *list->achievementTable();
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, {0, 1}), 64);
    Ref<UITableViewCell> cell = list->tableViewCellForRowAtIndexPath(table, {0, 1});
    auto* shown = dynamic_cast<AchievementRowView*>(dynamic_cast<XibViewTableCell*>(cell.get())->xibView());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->detailLabel()->text(), "Earned Silver");
}

TEST_F(AchievementRankViews, ARaisedRankShowsTheUnlockDialogThroughTheGamesPort) {
    SingletonSlot<AchievementServices>::install(make<AchievementDialogServices>());
    load("", R"("totalHarvestings": 25, "achievementRanks": {"10": "1"})", kRankNames);
    context().setUserAchievements({});
    achievements(achievementJson(10, rankJson(1, 10) + "," + rankJson(2, 20, R"("rewardCash": 500, "rewardExperience": 20)"),
                                 R"("name": "Farmer", "unlockText": "Harvest %@")"));
    UserAchievement::increaseRankIfNeeded(10, true, true);
    Ref<AchievementUnlockedDialogView> shown;
    std::function<void(UIView*)> find = [&](UIView* view) {
        if (auto* dialog = dynamic_cast<AchievementUnlockedDialogView*>(view)) shown = Ref<AchievementUnlockedDialogView>(dialog);
        for (const Ref<UIView>& child : view->subviews()) find(child.get());
    };
    find(root_.get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rank(), 2);
    EXPECT_EQ(shown->achievementDetailLabel()->text(), "Silver Farmer Achievement: Harvest 20");

    // Drawn over a white screen: the coins and experience icons in their slots, the centre
    // slot's place showing the dialog's own panel.
    root_->setBackgroundColor(UIColor::whiteColor());
    shown->removeFromSuperview();
    shown->setFrame(makeRect(70, 40, 340, 240));
    root_->addSubview(shown.get());
    Ref<UIImage> drawn = snapshotView(root_.get(), 1);
    const std::string path = dir_ / "unlock.png";
    ASSERT_TRUE(drawn && drawn->writePNG(String(path)));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(String(path));
    ASSERT_TRUE(picture);
    auto near = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        const Rgba8 p = picture->pixel(x, y);
        EXPECT_NEAR(p.r, r, 2) << x << "," << y;
        EXPECT_NEAR(p.g, g, 2) << x << "," << y;
        EXPECT_NEAR(p.b, b, 2) << x << "," << y;
    };
    near(70 + 25 + 16, 40 + 150 + 20, 230, 190, 20);  // coins, left
    near(70 + 225 + 16, 40 + 150 + 20, 60, 90, 230);  // experience, right
    near(70 + 125 + 16, 40 + 150 + 20, 245, 230, 191);  // no centre slot: the panel
    near(5, 5, 255, 255, 255);
}

}  // namespace
