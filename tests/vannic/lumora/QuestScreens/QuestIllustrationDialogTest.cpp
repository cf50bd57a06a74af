// A quest's illustrated story: typing, page turns, what leaving opens, the avatar guide
// pictures and which side is highlighted.

#include <gtest/gtest.h>

#include "base/platform/ui/CALayer.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"

namespace questillustration_test {

const char* const kPages = R"("illustrationViews": [
    {"text": "The meadow is quiet today.", "leftImage": "fox.png", "leftImageHighLighted": true},
    {"text": "Too quiet.", "rightImage": "[avatar]:2", "rightImageHighLighted": true},
    {"text": "Let us look around."}])";

class QuestIllustrationDialogTest : public QuestScreensTest {
protected:
    Ref<QuestIllustrationDialogView> dialogFor(int id) { return QuestIllustrationDialogView::viewWithQuest(quest(id)); }
    static double scaleOf(UIView* view) { return view->layer()->transform().a; }
};

TEST_F(QuestIllustrationDialogTest, TheFirstTapCompletesTheTextTheSecondTurnsAndTheLastOpensThePartPage) {
    load(questJson(901, kPages, taskJson(901, 1, 5, 1)));
    startGame();
    Ref<QuestIllustrationDialogView> dialog = dialogFor(901);
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(dialog->currentIndex(), page);
        EXPECT_NE(dialog->illustrationTextView()->text(), dialog->curText()) << "still typing page " << page;
        dialog->actionClicked(nullptr);
        EXPECT_EQ(dialog->illustrationTextView()->text(), dialog->curText());
        EXPECT_EQ(dialog->currentIndex(), page);
        EXPECT_TRUE(root_->jumps.empty());
        dialog->actionClicked(nullptr);
    }
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"QuestPartViewController 1"});
    EXPECT_EQ(partPage()->quest(), quest(901));
}

TEST_F(QuestIllustrationDialogTest, LeavingOpensTheFirstChildOfAStoryQuestAndNothingWithoutOne) {
    struct Row {
        const char* more;
        std::vector<std::string> jumps;
        int shown;
    } rows[] = {{R"("customType": 5, "childIds": [0, 902])", {}, 0},
                {R"("customType": 5, "childIds": [902])", {"QuestPartViewController 1"}, 902},
                {R"("customType": 6)", {}, 0}};
    for (const Row& row : rows) {
        root_->jumps.clear();
        load(questJson(901, std::string(kPages) + ", " + row.more, taskJson(901, 1, 5, 1)) + "," +
             questJson(902, "", taskJson(902, 1, 5, 1)));
        Ref<QuestIllustrationDialogView> dialog = dialogFor(901);
        dialog->skipButtonClicked(nullptr);
        EXPECT_TRUE(dialog->alreadyDismissed()) << row.more;
        EXPECT_EQ(root_->jumps, row.jumps) << row.more;
        if (row.shown) EXPECT_EQ(partPage()->quest(), quest(row.shown)) << row.more;
    }
}

TEST_F(QuestIllustrationDialogTest, AvatarNamesPickThePlayersGuidePictureAtTheirPosition) {
    const String avatar = R"({"socialIndex": 3, "gender": "female"})";
    givePlayer()->setAvatar(avatar);
    ASSERT_NE(ImageUtil::avatarPopUpGuideImageWithAvatar(avatar, 2), ImageUtil::avatarPopUpGuideImageWithAvatar(avatar, 0));
    EXPECT_EQ(QuestIllustrationDialogView::characterImageFile("[avatar]:2"), ImageUtil::avatarPopUpGuideImageWithAvatar(avatar, 2));
    EXPECT_EQ(QuestIllustrationDialogView::characterImageFile("[avatar]"), ImageUtil::avatarPopUpGuideImageWithAvatar(avatar, 0));
    EXPECT_EQ(QuestIllustrationDialogView::characterImageFile("fox.png"), "fox.png");
}

TEST_F(QuestIllustrationDialogTest, TheHighlightedSideIsFullSizeWithItsArrowAndTheOtherDimmed) {
    load(questJson(901, kPages, taskJson(901, 1, 5, 1)));
    Ref<QuestIllustrationDialogView> dialog = dialogFor(901);
    EXPECT_DOUBLE_EQ(scaleOf(dialog->leftView().get()), 1.0);
    EXPECT_DOUBLE_EQ(dialog->leftView()->layer()->opacity(), 1.0);
    EXPECT_FALSE(dialog->leftArrowImageView()->isHidden());
    EXPECT_NEAR(scaleOf(dialog->rightView().get()), 0.8, 1e-6);
    EXPECT_NEAR(dialog->rightView()->layer()->opacity(), 0.7, 1e-6);
    EXPECT_TRUE(dialog->rightArrowImageView()->isHidden());
    EXPECT_FALSE(dialog->skipButton()->isHidden());
    tutorial_->inTutorial = true;
    EXPECT_TRUE(dialogFor(901)->skipButton()->isHidden());
}

TEST_F(QuestIllustrationDialogTest, ATapJustAboveTheDialogOnTheActionButtonReachesIt) {
    load(questJson(901, kPages, taskJson(901, 1, 5, 1)));
    Ref<QuestIllustrationDialogView> dialog = dialogFor(901);
    UIButton* action = dialog->actionButton().get();
    action->setFrame({{110, -20}, {260, 160}});
    EXPECT_EQ(dialog->hitTest({200, -10}, nullptr), action);
    EXPECT_NE(dialog->hitTest({20, -10}, nullptr), action) << "outside the button too";
}

TEST_F(QuestIllustrationDialogTest, AStoryWithoutPagesLeavesAtOnce) {
    load(questJson(901, "", taskJson(901, 1, 5, 1)));
    NotificationLog exits(QuestIllustrationDialogView::kExitNotification);
    Ref<QuestIllustrationDialogView> dialog = dialogFor(901);
    RunLoop::main().runUntil([&] { return dialog->alreadyDismissed(); }, 1);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(exits.posts.size(), 1u);
}

}  // namespace questillustration_test
