// The quest alert and complete dialogs: their looks, the expired reward text, the currency
// shown, the chain progress and the animal placed on closing; the rows, page and dialogs
// drawn to PNG files.

#include <gtest/gtest.h>

#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"

namespace {

class QuestDialogsPlacement : public QuestScreenServices {
public:
    std::vector<std::string> placed;
    void placeItemInWorld(int32_t itemId, int32_t gameMode) override {
        placed.push_back(std::to_string(itemId) + " " + std::to_string(gameMode));
    }
};

class QuestDialogsTest : public QuestScreensTest {
protected:
    // A chain of five quests 701..705, each with one task.
    static std::string chainOfFive(const std::string& moreOnThird = "") {
        std::string list;
        for (int i = 0; i < 5; ++i) {
            const int id = 701 + i;
            std::string more = "\"chainName\": \"five\"";
            if (i > 0) more += ", \"parentIds\": [" + std::to_string(id - 1) + "]";
            if (i < 4) more += ", \"childIds\": [" + std::to_string(id + 1) + "]";
            if (i == 2 && !moreOnThird.empty()) more += ", " + moreOnThird;
            list += (i ? "," : "") + questJson(id, more, taskJson(id, 1, 5, 1));
        }
        return list;
    }
    static std::string bubbleKinds(UIView* bubbles) {
        std::string out;
        for (const Ref<UIView>& v : bubbles->subviews())
            out += v->frame().size.width == 10 ? 'e' : v->frame().size.width == 11 ? 'f' : v->frame().size.width == 15 ? 'g' : '?';
        return out;
    }
    static UIView* content(UIView* container) {
        return container->subviews().empty() ? nullptr : container->subviews().front().get();
    }
};

TEST_F(QuestDialogsTest, ANewChainQuestShowsItsProgressIntroAndTheStartButton) {
    load(chainOfFive(R"("title": "Third", "introView": {"text": "Hello there", "image": "host.png"})"));
    startGame();
    Ref<QuestBase> third = quest(703);
    ASSERT_EQ(third->chainPart(), 2);
    ASSERT_TRUE(third->isNew());
    Ref<QuestAlertDialogView> dialog = QuestAlertDialogView::viewWithQuest(third);
    EXPECT_EQ(dialog->questHeaderLabel()->text(), "Third");
    EXPECT_EQ(bubbleKinds(dialog->questBubblesView().get()), "ffgeee");
    EXPECT_EQ(dialog->questDialogLabel()->text(), "Hello there");
    EXPECT_TRUE(dialog->questExpiredLabel()->isHidden());
    EXPECT_EQ(content(dialog->bottomViewContainer().get()), dialog->bottomViewNewQuest().get());
    dialog->getStartedClicked(nullptr);
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"QuestPartViewController 1"});
    EXPECT_EQ(partPage()->quest()->questId(), 703);
}

TEST_F(QuestDialogsTest, AStartedQuestGetsTheLockedBottomWhoseButtonOnlyCloses) {
    load(questJson(711, R"("detailsView": {"text": "Details"})", taskJson(711, 1, 5, 3)));
    startGame();
    manager().startQuest(*quest(711), false);
    Ref<QuestAlertDialogView> dialog = QuestAlertDialogView::viewWithQuest(quest(711));
    EXPECT_TRUE(dialog->questProgressBarView()->isHidden());
    EXPECT_EQ(dialog->questDialogLabel()->text(), "Details");
    EXPECT_EQ(content(dialog->bottomViewContainer().get()), dialog->bottomViewQuestLocked().get());
    dropEvents();
    dialog->unlockNowClicked(nullptr);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_TRUE(events().empty());
}

TEST_F(QuestDialogsTest, AnExpiredQuestTellsItsMissedRewardAndItsPrice) {
    const std::string expired = "\"chainName\": \"gone\", \"expirationTime\": 5, \"expirationRewardFavorCost\": 12, "
                                "\"rewardImageName\": \"thumb_owl.png\", ";
    load(questJson(721, expired + R"("rewardItemId": 9001, "rewardItemQuantity": 3, "expirationView": {"text": "Buy it for %d %@", "image": "gone.png"})",
                   taskJson(721, 1, 5, 3)) + "," +
             questJson(722, expired + R"("expirationView": {"text": "%@ then %d", "image": "gone.png"})", taskJson(722, 1, 5, 3)) +
             "," + questJson(723, expired + R"("expirationView": {"text": "%d %@"})", taskJson(723, 1, 5, 3)),
         "", "", R"("9001": {"type": "Item", "id": 9001, "name": "Snow Owl"})");
    startGame();
    ASSERT_TRUE(quest(721)->isExpired());
    Ref<QuestAlertDialogView> dialog = QuestAlertDialogView::viewWithQuest(quest(721));
    EXPECT_EQ(dialog->questExpiredLabel()->text(), "Buy it for 12 gems (Reward: 3 Snow Owl)");
    EXPECT_FALSE(dialog->questPrizeView()->isHidden());
    EXPECT_TRUE(dialog->questDialogLabel()->isHidden());
    EXPECT_EQ(content(dialog->bottomViewContainer().get()), dialog->bottomViewQuestExpired().get());

    // A text that does not take an integer, then a text, shows as it is.
    dialog = QuestAlertDialogView::viewWithQuest(quest(722));
    EXPECT_EQ(dialog->questExpiredLabel()->text(), "%@ then %d ");
    EXPECT_EQ(QuestAlertDialogView::expiredQuestRewardString(*quest(722)), "");

    // Without the expired picture: no price, no reward and no bottom part to buy or decline.
    dialog = QuestAlertDialogView::viewWithQuest(quest(723));
    EXPECT_TRUE(dialog->questPrizeView()->isHidden());
    EXPECT_TRUE(dialog->questExpiredLabel()->isHidden());
    EXPECT_EQ(content(dialog->bottomViewContainer().get()), nullptr);
}

TEST_F(QuestDialogsTest, CompletionShowsTheFirstCurrencyAndTheChainWithThisPartDone) {
    load(chainOfFive() + "," +
         questJson(731, R"("rewardFavorPoints": 4, "rewardCash": 500, "rewardView": {"title": "Well done", "text": "Paid"})",
                   taskJson(731, 1, 5, 3)) + "," +
         questJson(732, R"("chainName": "three", "childIds": [733])", taskJson(732, 1, 5, 1)) + "," +
         questJson(733, R"("chainName": "three", "parentIds": [732], "childIds": [734])", taskJson(733, 1, 5, 1)) + "," +
         questJson(734, R"("chainName": "three", "parentIds": [733])", taskJson(734, 1, 5, 1)));
    startGame();
    Ref<QuestCompleteDialogView> dialog = QuestCompleteDialogView::viewWithQuest(quest(731));
    EXPECT_EQ(dialog->questHeaderLabel()->text(), "Well done");
    EXPECT_EQ(dialog->questNormalCashLabel()->text(), "4") << "premium currency comes before cash";
    EXPECT_EQ(dialog->questItemRewardCashLabel()->text(), "4");
    EXPECT_TRUE(dialog->questNormalXPView()->isHidden());
    EXPECT_TRUE(dialog->questItemRewardCashAndXPView()->isHidden());
    EXPECT_TRUE(dialog->questProgressBarView()->isHidden());

    ASSERT_EQ(quest(734)->chainPart(), 2);
    dialog = QuestCompleteDialogView::viewWithQuest(quest(734));
    EXPECT_EQ(bubbleKinds(dialog->questBubblesView().get()), "fff") << "the last part of three: all filled, no glow";
}

TEST_F(QuestDialogsTest, ClosingPlacesANewAnimalRewardOnlyOnTheHomeBoard) {
    Ref<QuestDialogsPlacement> placement = make<QuestDialogsPlacement>();
    SingletonSlot<QuestScreenServices>::install(placement);
    load(questJson(741, R"("rewardItemId": 9002, "rewardItemQuantity": 1, "rewardUnlockItemId": 9003)", taskJson(741, 1, 5, 3)), "", "",
         R"("9002": {"type": "Item", "id": 9002, "name": "Fox", "category": 1, "imagePath": "fox.png"},
            "9003": {"type": "Item", "id": 9003, "name": "Den", "imagePath": "den.png"})");
    startGame();
    Ref<QuestCompleteDialogView> dialog = QuestCompleteDialogView::viewWithQuest(quest(741));
    EXPECT_EQ(dialog->rewardItemId(), 9002);
    EXPECT_FALSE(dialog->buyNowButton()->isHidden()) << "an unlocked item offers the market";
    EXPECT_EQ(content(dialog->questPrizeViewContainer().get()), dialog->questItemRewardView().get());
    ASSERT_TRUE(ItemBase::loadById(9002)->isAnimal());
    ASSERT_FALSE(BoardManagerBase::instance().isItemOnBoard(9002));
    dialog->dismissed(nullptr);
    EXPECT_EQ(placement->placed, std::vector<std::string>{"9002 10"}) << "a new animal is carried to its placement";
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"GameViewController 4"});
    EXPECT_TRUE(dialog->alreadyDismissed());

    placement->placed.clear();
    context().setBoardType(2);
    dialog = QuestCompleteDialogView::viewWithQuest(quest(741));
    dialog->dismissed(nullptr);
    EXPECT_TRUE(placement->placed.empty()) << "visiting another board only closes";
    SingletonSlot<QuestScreenServices>::reset();
}

// The unlocked craft's picture lies over the reward item's: it shows only when a craft unlocked
// gives it a picture.
TEST_F(QuestDialogsTest, TheUnlockedCraftsPictureShowsOnlyForACraftWithOne) {
    load(questJson(761, R"("rewardItemId": 9004)", taskJson(761, 1, 5, 3)) + "," +
             questJson(762, R"("rewardUnlockCraftId": 61)", taskJson(762, 1, 5, 3)) + "," +
             questJson(763, R"("rewardUnlockCraftId": 62)", taskJson(763, 1, 5, 3)),
         "", "", R"("9004": {"type": "Item", "id": 9004, "name": "Gear", "imagePath": "gear.png"})",
         R"("crafts": {"61": {"type": "Craft", "id": 61, "recipe": {"name": "Cog"}, "products": {"itemId": 9004}},
                       "62": {"type": "Craft", "id": 62, "recipe": {"name": "Nothing"}}})");
    startGame();
    const struct {
        int quest;
        bool shown;
        const char* what;
    } cases[] = {{761, false, "a reward item alone"}, {762, true, "a craft with its product's picture"}, {763, false, "a craft with no picture"}};
    for (const auto& c : cases) {
        Ref<QuestCompleteDialogView> dialog = QuestCompleteDialogView::viewWithQuest(quest(c.quest));
        EXPECT_EQ(!dialog->questItemUnlockedImageView()->isHidden(), c.shown) << c.what;
        EXPECT_EQ(!dialog->unlockImageView()->isHidden(), c.quest != 761) << c.what;
    }
}

TEST_F(QuestDialogsTest, RowsPageAndDialogsDrawToPngFiles) {
    load(chainOfFive(R"("title": "Third", "introView": {"text": "Hello there"})") + "," +
         questJson(751, R"("title": "Gather", "rewardCash": 50, "rewardExperience": 5)", taskJson(751, 1, 5, 3, R"("text": "Plant three")")));
    startGame();
    manager().startQuest(*quest(751), false);
    Ref<UIView> sheet = make<UIView>();
    sheet->setFrame({{0, 0}, {480, 320}});
    sheet->setBackgroundColor(UIColor::whiteColor());
    Ref<QuestMenuRowView> row = make<QuestMenuRowView>();
    row->init();
    row->setQuest(quest(751), false);
    sheet->addSubview(row.get());
    Ref<QuestAlertDialogView> alert = QuestAlertDialogView::viewWithQuest(quest(703));
    alert->setFrame({{0, 80}, alert->frame().size});
    sheet->addSubview(alert.get());
    Ref<QuestPartViewController> page = partPage();
    page->setQuest(quest(751));
    page->willJumpIntoPage();
    Ref<QuestCompleteDialogView> complete = QuestCompleteDialogView::viewWithQuest(quest(751));

    const std::pair<UIView*, const char*> shots[] = {
        {sheet.get(), "quest-row-and-alert.png"}, {page->view(), "quest-part-page.png"}, {complete.get(), "quest-complete.png"}};
    for (const auto& [view, name] : shots) {
        Ref<UIImage> shot = snapshotView(view, 1);
        ASSERT_TRUE(shot) << name;
        ASSERT_TRUE(shot->writePNG(String(std::string(LUMORA_BINARY_DIR "/") + name))) << name;
        EXPECT_EQ(shot->pixelWidth(), static_cast<int>(view->frame().size.width)) << name;
    }
    // The timed layout's normal background (0.95, 0.9, 0.8) where nothing lies over it.
    Ref<UIImage> sheetShot = snapshotView(sheet.get(), 1);
    const Rgba8 background = sheetShot->pixel(300, 66);
    EXPECT_NEAR(background.r, 242.25, 1);
    EXPECT_NEAR(background.g, 229.5, 1);
    EXPECT_NEAR(background.b, 204, 1);
    // The alert's panel (0.96, 0.9, 0.75) below its row.
    const Rgba8 panel = sheetShot->pixel(5, 250);
    EXPECT_NEAR(panel.r, 244.8, 1);
    EXPECT_NEAR(panel.b, 191.25, 1);
}

}  // namespace
