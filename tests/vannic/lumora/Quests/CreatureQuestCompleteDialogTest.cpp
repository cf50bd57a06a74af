// The creature quest complete dialog: what it shows, where it sits, and that collecting
// pays once and places a creature only when it can.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/UILabel.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"

namespace creaturecomplete_test {

class RoostScreen : public RecordingQuestGameScreen {
public:
    int noRoostDialogs = 0;
    std::vector<std::string> placements;
    void showNoRoostDialog() override { ++noRoostDialogs; }
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t itemId, const Ref<Object>& from, const Ref<Object>& target) override {
        placements.push_back(std::to_string(mode) + " " + std::to_string(citizenId) + " " + std::to_string(itemId) +
                             (from ? " from" : "") + (target == expectedTarget ? " first roost" : ""));
    }
    void setPlacingItemFromStorage(bool fromStorage) override { placements.push_back(fromStorage ? "from storage" : "bought"); }
    Ref<Object> expectedTarget;
};

class RoostSelection : public CreatureBoardServices {
public:
    std::vector<Ref<CellBase>> selected;
    void setSelectedCellWithCameraFocus(CellBase* cell) override { selected.emplace_back(cell); }
};

class CreatureQuestCompleteDialogTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(GAME_QUEST_RESOURCES))
            std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()));
        SingletonSlot<GameScreenServices>::install(roostScreen_);
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<CreatureBoardServices>::install(selection_);
    }
    void TearDown() override {
        SingletonSlot<CreatureBoardServices>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
    // The player's board holds the cells given ("x,z,itemId,startTime,..." records; 9100 is
    // a roost).
    void loadRewards(const std::string& cells = "") {
        load(questJson(801, R"("rewardCash": 250, "rewardView": {"title": "Hatched"})", taskJson(801, 1, 5, 1)) + "," +
                 questJson(802, R"("rewardItemId": 9002)", taskJson(802, 1, 5, 1)) + "," +
                 questJson(803, R"("rewardItemId": 9004, "rewardCash": 5)", taskJson(803, 1, 5, 1)),
             R"("cash": 1000)", "",
             R"("9002": {"type": "Item", "id": 9002, "name": "Fox", "category": 1, "flags": 8, "imagePath": "fox.png"},
                "9004": {"type": "Item", "id": 9004, "name": "Bench", "category": 4, "imagePath": "bench.png"},
                "9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6})",
             R"("board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells + "\"}");
        startGame();
    }
    Ref<CreatureCell> cellAt(size_t index) { return cast<CreatureCell>(BoardBase::ownBoard()->cells().at(index)); }
    int64_t cash() { return context().userInfo()->cash(); }

    Ref<RoostScreen> roostScreen_ = make<RoostScreen>();
    Ref<RoostSelection> selection_ = make<RoostSelection>();
};

TEST_F(CreatureQuestCompleteDialogTest, TheCurrencyPartShowsOnlyWithCurrencyOrExperience) {
    loadRewards();
    Ref<CreatureQuestCompleteDialogView> coins = CreatureQuestCompleteDialogView::viewWithQuest(quest(801));
    EXPECT_FALSE(coins->rewardCurrencyView()->isHidden());
    EXPECT_EQ(coins->questItemHeaderLabel()->text(), "Hatched");
    EXPECT_EQ(coins->questId(), 801);
    Ref<CreatureQuestCompleteDialogView> bare = CreatureQuestCompleteDialogView::viewWithQuest(quest(802));
    EXPECT_TRUE(bare->rewardCurrencyView()->isHidden());
    EXPECT_EQ(bare->itemId(), 9002);
}

TEST_F(CreatureQuestCompleteDialogTest, ShowingPutsTheBottomEdgeOnTheScreensAndCentres) {
    loadRewards();
    Ref<CreatureQuestCompleteDialogView> dialog = CreatureQuestCompleteDialogView::viewWithQuest(quest(801));
    dialog->show();
    const Rect frame = dialog->frame();
    EXPECT_DOUBLE_EQ(frame.origin.y + frame.size.height, ScreenMetrics::orientedHeight());
    EXPECT_DOUBLE_EQ(dialog->center().x, std::floor(ScreenMetrics::orientedWidth() / 2));
    EXPECT_EQ(dialog->autoresizingMask(), 13u);
}

TEST_F(CreatureQuestCompleteDialogTest, CollectingPaysOnceEvenWhenClosedAgainWhileSliding) {
    loadRewards();
    const int64_t before = cash();
    Ref<CreatureQuestCompleteDialogView> dialog = CreatureQuestCompleteDialogView::viewWithQuest(quest(801));
    dialog->show();
    dialog->accepted(nullptr);
    dialog->dismissed(nullptr);
    EXPECT_EQ(cash(), before + 250);
}

TEST_F(CreatureQuestCompleteDialogTest, ACreatureWithoutRoostAsksForOneAndOtherItemsAreNotPlaced) {
    loadRewards();
    CreatureQuestCompleteDialogView::viewWithQuest(quest(803))->dismissed(nullptr);
    EXPECT_EQ(roostScreen_->noRoostDialogs, 0) << "a bench is no creature";
    CreatureQuestCompleteDialogView::viewWithQuest(quest(802))->dismissed(nullptr);
    EXPECT_EQ(roostScreen_->noRoostDialogs, 1);
    EXPECT_TRUE(roostScreen_->placements.empty());
    EXPECT_TRUE(root_->jumps.empty());
}

TEST_F(CreatureQuestCompleteDialogTest, ACreatureGoesIntoTheOnlyFreeRoostOrThePlayerChooses) {
    // A roost holding an egg, then a free one.
    loadRewards("0,0,9100,0,0,9002,0;240,0,9100,0");
    ASSERT_EQ(BoardBase::ownBoard()->cells().size(), 2u);
    CreatureQuestCompleteDialogView::viewWithQuest(quest(802))->dismissed(nullptr);
    EXPECT_EQ(cellAt(1)->secondaryItemId(), 9002) << "the creature went into the free roost";
    EXPECT_FALSE(CreatureBoardManager::instance().hasStoredItemId(9002)) << "out of storage";
    ASSERT_EQ(selection_->selected.size(), 1u);
    EXPECT_EQ(selection_->selected[0], cellAt(1));
    EXPECT_TRUE(roostScreen_->placements.empty());
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"GameViewController 4"});

    loadRewards("0,0,9100,0;240,0,9100,0");
    roostScreen_->expectedTarget = cellAt(0);
    root_->jumps.clear();
    CreatureQuestCompleteDialogView::viewWithQuest(quest(802))->dismissed(nullptr);
    EXPECT_EQ(roostScreen_->placements, (std::vector<std::string>{"from storage", "1 0 9002 first roost"}));
    EXPECT_EQ(cellAt(0)->secondaryItemId(), 0);
    EXPECT_TRUE(CreatureBoardManager::instance().hasStoredItemId(9002)) << "kept in storage until placed";
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"GameViewController 4"});
    EXPECT_EQ(roostScreen_->noRoostDialogs, 0);
}

}  // namespace creaturecomplete_test
