#include <gtest/gtest.h>

#include "base/platform/ui/Snapshot.h"
#include "tests/vannic/lumora/Achievements/AchievementViewsFixture.h"
#include "vannic/framework/Achievements/MasterySets.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/Cells.h"

namespace {

class MasterySets : public AchievementViewsTest {
protected:
    // A set of custom type 1 whose tasks each ask for `value` of item 70 + task index.
    static std::string masterySet(int id, int tasks, const std::string& more = "", int value = 3) {
        std::string list;
        for (int index = 1; index <= tasks; ++index)
            list += (index > 1 ? "," : "") + taskJson(id, index, 11, value, R"("criteria": [{"itemId": )" + std::to_string(70 + index) + "}]");
        return questJson(id, R"("customType": 1, "title": "Set )" + std::to_string(id) + R"(", "detailsView": {"text": "About )" +
                                 std::to_string(id) + "\"}" + (more.empty() ? "" : ", " + more),
                         list);
    }
    static std::string items() {
        std::string list;
        for (int id = 71; id <= 74; ++id)
            list += (id > 71 ? "," : "") + ("\"" + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) +
                                            R"(, "name": "Thing", "imagePath": "thing)" + std::to_string(id) + ".png\"}");
        return list;
    }
    void world(const std::string& quests, const std::string& player = "") {
        load(quests, player, "", items());
        begin();
    }
    Ref<MasterySetRowView> row(int questId) {
        Ref<MasterySetRowView> shown = make<MasterySetRowView>();
        shown->init();
        shown->setQuest(QuestBase::loadById(questId));
        return shown;
    }
};

TEST_F(MasterySets, TheScreenCountsCompleteSetsAndFiltersToTheTop) {
    CallCenter::registerViewControllerClass(MasterySetViewController::staticClassInfo());
    world(masterySet(1, 2) + "," + masterySet(2, 2, R"("displayPriority": 5)") + "," + masterySet(3, 1), R"("completedQuestIds": [3])");
    auto page = cast<MasterySetViewController>(CallCenter::getInstanceOfViewController("MasterySetViewController"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->cellHeight(), 100);
    page->didJumpIntoPage();
    EXPECT_EQ(page->progressLabel()->text(), "1 / 3");
    EXPECT_DOUBLE_EQ(page->progressBarForeground()->frame().size.width, 100);
    EXPECT_EQ(page->masterySets()->count(), 3u);
    EXPECT_EQ(page->masterySets()->objectAtIndex(0).as<QuestBase>()->questId(), 1);
    EXPECT_TRUE(page->allButton()->isSelected());
    UITableView& table = *page->masterySetTable();
    page->showCompleted(nullptr);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(table.contentOffset().y, 0);
    EXPECT_EQ(page->allButton()->isSelected() + page->inProgressButton()->isSelected() + page->completeButton()->isSelected(), 1);
    EXPECT_TRUE(page->completeButton()->isSelected());
    Ref<UITableViewCell> cell = page->tableViewCellForRowAtIndexPath(table, {0, 0});
    auto* shown = dynamic_cast<MasterySetRowView*>(dynamic_cast<XibViewTableCell*>(cell.get())->xibView());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->quest()->questId(), 3);
    EXPECT_FALSE(shown->completeImageView()->isHidden());
    EXPECT_TRUE(shown->rewardView()->isHidden());
    page->showInProgress(nullptr);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 0), 2);

    // No sets at all: "0 / 0" and an empty bar.
    freshManager();
    world("");
    page->didJumpIntoPage();
    EXPECT_EQ(page->progressLabel()->text(), "0 / 0");
    EXPECT_EQ(page->progressBarForeground()->frame().size.width, 0);
    CallCenter::instance().viewControllers()->removeObjectForKey(Value("MasterySetViewController"));
}

TEST_F(MasterySets, RowsShowTheFirstCurrencyAndHiddenRewardsAsAMystery) {
    world(masterySet(1, 2, R"("rewardCash": 500, "rewardFood": 20, "rewardExperience": 30, "rewardItemId": 74)") + "," +
          masterySet(2, 4, R"("rewardHidden": true, "rewardFavorPoints": 5, "rewardExperience": 9, "rewardItemId": 74)") + "," +
          masterySet(3, 1, R"("rewardFood": 20)"));
    Ref<MasterySetRowView> first = row(1);
    EXPECT_EQ(first->masterySetNameLabel()->text(), "Set 1");
    EXPECT_EQ(first->masterySetDescriptionLabel()->text(), "About 1");
    EXPECT_EQ(first->currencyLabel()->text(), "+500");
    EXPECT_EQ(pictureName(first->currencyImageView().get()), "coins_small.png");
    EXPECT_EQ(first->experienceLabel()->text(), "30 XP");
    EXPECT_FALSE(first->itemImageView()->isHidden());
    EXPECT_NE(first->itemImageView()->holder()->fullURL().str().find("thing74.png"), std::string::npos);
    EXPECT_FALSE(first->item2View()->isHidden());
    EXPECT_TRUE(first->item3View()->isHidden());
    EXPECT_EQ(first->item1View()->itemInventoryLabel()->text(), "0/3");
    EXPECT_NE(first->item1View()->itemImage()->holder()->fullURL().str().find("thing71.png"), std::string::npos);

    Ref<MasterySetRowView> hidden = row(2);
    EXPECT_EQ(hidden->currencyLabel()->text(), "???");
    EXPECT_EQ(pictureName(hidden->currencyImageView().get()), "gem_small.png");
    EXPECT_EQ(hidden->experienceLabel()->text(), "??? XP");
    EXPECT_EQ(pictureName(hidden->itemImageView().get()), "mastery_set_mystery_reward.png");
    EXPECT_FALSE(hidden->item3View()->isHidden()) << "four tasks show the first three";

    // Reused for a set without a reward item or experience: nothing of the last set stays.
    first->setQuest(QuestBase::loadById(3));
    EXPECT_TRUE(first->itemImageView()->isHidden());
    EXPECT_TRUE(first->experienceLabel()->isHidden());
    EXPECT_EQ(first->currencyLabel()->text(), "+20");
    EXPECT_EQ(pictureName(first->currencyImageView().get()), "food_small.png");
    EXPECT_TRUE(first->item2View()->isHidden());
}

TEST_F(MasterySets, TheProgressDialogTellsFirstOrSecondAndNoneOnceAllAreDone) {
    world(masterySet(1, 3, "", 1));
    Ref<QuestBase> set = QuestBase::loadById(1);
    std::vector<QuestTaskBase*> tasks = set->taskList();
    const char* expected[] = {"S_MASTERY_SET_FIRST_PARTIAL", "S_MASTERY_SET_SECOND_PARTIAL", nullptr};
    for (size_t done = 0; done < 3; ++done) {
        SCOPED_TRACE(done);
        manager().setProgress(1, *tasks[done]);
        Ref<MasterySetPartialDialogView> dialog = MasterySetPartialDialogView::viewWithQuest(set);
        if (!expected[done]) {
            EXPECT_FALSE(dialog);
            continue;
        }
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->detailsLabel()->text(), expected[done]);
        EXPECT_EQ(dialog->completionPercentLabel()->text().str(), std::to_string(done + 1) + " / 3");
    }
    // A done task's cell shows the check mark in place of the count.
    Ref<MasterySetItemView> cell = make<MasterySetItemView>();
    cell->init();
    cell->setupWithObject(Ref<QuestTaskBase>(tasks[0]));
    EXPECT_FALSE(cell->itemCheckmarkImageView()->isHidden());
    EXPECT_TRUE(cell->itemInventoryView()->isHidden());

    Ref<MasterySetCompleteDialogView> complete =
        MasterySetCompleteDialogView::viewWithQuest(cast<QuestBase>(QuestBase::loadById(1)));
    EXPECT_EQ(complete->dialogLabel()->text(), "Set 1 is complete");
    EXPECT_EQ(complete->experienceLabel()->text(), "+0");
}

TEST_F(MasterySets, TheStandAloneListsMessageRowIsNeverNegative) {
    world(masterySet(1, 1));
    Ref<MasterySetListView> list = make<MasterySetListView>();
    list->init();
    UITableView& table = *list->masterySetListTable();
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 1);
    auto message = [&] {
        Ref<UITableViewCell> cell = list->tableViewCellForRowAtIndexPath(table, {0, 0});
        return dynamic_cast<EmptyRowView*>(dynamic_cast<XibViewTableCell*>(cell.get())->xibView())->message().str();
    };
    EXPECT_EQ(message(), "S_BASE_LOADING");
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, {0, 0}), 100 - 5);
    list->refreshWithSet(Array::mutableArray());
    EXPECT_EQ(message(), "S_BASE_ERROR_LIST_DOES_NOT_EXIST");
    list->refreshWithSet(Array::mutableWith({Value(QuestBase::loadById(1))}));
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, {0, 0}), 100);

    // A separator picture taller than a row leaves the message row at no height.
    std::vector<uint8_t> rgba(4 * 4 * 200, 255);
    ASSERT_TRUE(UIImage::imageWithRGBA(4, 200, rgba.data())->writePNG(String(dir_ / "res/dialog_list_separator.png")));
    Ref<MasterySetListView> tall = make<MasterySetListView>();
    tall->init();
    EXPECT_EQ(tall->tableViewHeightForRowAtIndexPath(*tall->masterySetListTable(), {0, 0}), 0);
}

TEST_F(MasterySets, TheScreenDrawsItsBarAndTheFirstSetsReward) {
    CallCenter::registerViewControllerClass(MasterySetViewController::staticClassInfo());
    world(masterySet(1, 2, R"("rewardCash": 500)") + "," + masterySet(2, 1) + "," + masterySet(3, 1), R"("completedQuestIds": [3])");
    auto page = cast<MasterySetViewController>(CallCenter::getInstanceOfViewController("MasterySetViewController"));
    root_->addSubview(page->view());
    page->didJumpIntoPage();
    page->masterySetTable()->layoutSubviews();
    Ref<UIImage> drawn = snapshotView(root_.get(), 1);
    const std::string path = dir_ / "mastery.png";
    ASSERT_TRUE(drawn && drawn->writePNG(String(path)));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(String(path));
    ASSERT_TRUE(picture);
    auto near = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        const Rgba8 p = picture->pixel(x, y);
        EXPECT_NEAR(p.r, r, 2) << x << "," << y;
        EXPECT_NEAR(p.g, g, 2) << x << "," << y;
        EXPECT_NEAR(p.b, b, 2) << x << "," << y;
    };
    near(20 + 50, 46 + 7, 77, 191, 77);    // a third of the bar filled
    near(20 + 250, 46 + 7, 102, 102, 102);  // the rest empty
    near(50 + 220 + 56 + 10, 68 + 4 + 10, 230, 190, 20);  // the first set's coins
    CallCenter::instance().viewControllers()->removeObjectForKey(Value("MasterySetViewController"));
}

}  // namespace
