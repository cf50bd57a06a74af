// The dialogs after a purchase (finishing the build early, the block's reward), the land
// dialog's requirement rows and the board rating dialog.

#include "tests/vannic/framework/BoardDialogs/ExpansionDialogFixture.h"
#include "vannic/framework/BoardDialogs/BoardRatingDialogView.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/LandExpansionDialogView.h"

// A criterion's stars as a rating view shows them.
class FollowUpRatingView : public UIView {
    DECLARE_CLASS(FollowUpRatingView, UIView)
public:
    void setRating(double stars) { rating = stars; }
    double rating = -1;
};
BEGIN_METHODS(FollowUpRatingView)
METHOD("setRating:", &FollowUpRatingView::setRating)
END_METHODS

// A game's rating dialog: its criteria's views and hints.
class FollowUpRatingDialog : public BoardRatingDialogView {
    DECLARE_CLASS(FollowUpRatingDialog, BoardRatingDialogView)
public:
    Ref<Array> gameRatingViews() const override { return views; }
    Ref<Array> improvementStrings() const override { return hints; }
    Ref<Array> views;
    Ref<Array> hints;
};
DEFINE_CLASS(FollowUpRatingDialog)

namespace {

using FollowUpDialogTest = ExpansionDialogTest;

TEST_F(FollowUpDialogTest, TheProgressBarIsTheShareOfTheBuildDone) {
    struct Case {
        int32_t buildTime, secondsLeft;
        double width;
    };
    const Case cases[] = {{600, 600, 0}, {600, 599, 0.5}, {0, 100, 300}, {600, 900, 0}};
    for (const Case& c : cases) {
        block_->setMaturity(c.buildTime);
        board_->addUserExpansion(UserExpansion::userExpansionWithId(kBlock, kClock + c.secondsLeft, 0));
        Ref<FertilizeBlockExpansionDialogView> dialog = FertilizeBlockExpansionDialogView::viewWithId(kBlock, true);
        SCOPED_TRACE(std::to_string(c.secondsLeft) + " of " + std::to_string(c.buildTime));
        ASSERT_FALSE(dialog->alreadyDismissed());
        EXPECT_NEAR(dialog->progressBarImageView()->frame().size.width, c.width, 1e-9);
        EXPECT_TRUE(dialog->isForPendingExpansion());
    }
}

TEST_F(FollowUpDialogTest, ABuildAlreadyDoneOrMissingClosesTheDialogAsItIsMade) {
    Ref<FertilizeBlockExpansionDialogView> missing = FertilizeBlockExpansionDialogView::viewWithId(kBlock, false);
    EXPECT_TRUE(missing->alreadyDismissed());
    EXPECT_FALSE(missing->timerRunning());
    board_->addUserExpansion(UserExpansion::userExpansionWithId(kBlock, kClock - 1, 0));
    Ref<FertilizeBlockExpansionDialogView> done = FertilizeBlockExpansionDialogView::viewWithId(kBlock, false);
    EXPECT_TRUE(done->alreadyDismissed());
    EXPECT_FALSE(done->timerRunning());
}

TEST_F(FollowUpDialogTest, TheCountdownRunsOnTheRunLoopAndPayingFinishesTheBuildOnce) {
    underWay(600);
    player_->setFavorAmount(50, true);
    Ref<FertilizeBlockExpansionDialogView> dialog = FertilizeBlockExpansionDialogView::viewWithId(kBlock, false);
    dialog->show();
    EXPECT_EQ(dialog->timingLabel()->text(), "00:10:00");
    secondsPass(3);
    EXPECT_EQ(dialog->timingLabel()->text(), "00:09:57");
    EXPECT_GT(dialog->progressBarImageView()->frame().size.width, 0);
    EXPECT_EQ(dialog->gemsLabel()->text(), "10");

    tap(dialog->buyWithGemsButton().get());
    tap(dialog->buyWithGemsButton().get());
    EXPECT_EQ(eventsOfKind("fe"), 1u);
    EXPECT_TRUE(board_->userExpansion(kBlock)->isComplete());
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_FALSE(dialog->timerRunning());
    EXPECT_EQ(gameScreen_->calls, std::vector<std::string>{"info Done! 2"});
}

TEST_F(FollowUpDialogTest, WithoutTheGemsTheDialogClosesAndNothingIsFinished) {
    underWay(600);
    Ref<FertilizeBlockExpansionDialogView> dialog = FertilizeBlockExpansionDialogView::viewWithId(kBlock, false);
    dialog->show();
    tap(dialog->buyWithGemsButton().get());
    EXPECT_EQ(eventsOfKind("fe"), 0u);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_FALSE(board_->userExpansion(kBlock)->isComplete());
}

TEST_F(FollowUpDialogTest, InTheTutorialTheWaitButtonIsOffTheArrowFlashesAndNoBannerShows) {
    tutorial_->inTutorial = true;
    underWay(600);
    player_->setFavorAmount(50, true);
    Ref<FertilizeBlockExpansionDialogView> dialog = FertilizeBlockExpansionDialogView::viewWithId(kBlock, false);
    EXPECT_FALSE(dialog->waitButton()->isEnabled());
    EXPECT_FALSE(dialog->tutorialArrow()->isHidden());
    EXPECT_EQ(tutorial_->calls, std::vector<std::string>{"flash 11"});
    dialog->show();
    tap(dialog->buyWithGemsButton().get());
    EXPECT_EQ(eventsOfKind("fe"), 1u);
    EXPECT_TRUE(gameScreen_->calls.empty());
}

TEST_F(FollowUpDialogTest, TheRewardShowsItsItemOnlyWhenThereIsOneAndHandsOverToFinishingOnce) {
    addItem(42)->setImagePath("lamp.png");
    struct Case {
        int32_t item;
        bool itemShown;
    };
    for (const Case& c : {Case{0, false}, Case{42, true}, Case{999, false}}) {
        block_->setReward(Dictionary::with({{"cash", 50}, {"exp", 7}, {"item", c.item}}));
        Ref<ExpansionRewardDialogView> dialog = ExpansionRewardDialogView::viewWithId(kBlock, false);
        SCOPED_TRACE(c.item);
        EXPECT_EQ(dialog->expansionRewardCashLabel()->text(), "50");
        EXPECT_EQ(dialog->expansionRewardXPLabel()->text(), "7");
        const auto& inside = dialog->expansionRewardContainerView()->subviews();
        EXPECT_EQ(inside.size() == 1 && inside[0] == dialog->expansionRewardItemView(), c.itemShown);
        EXPECT_EQ(inside.size(), c.itemShown ? 1u : 4u) << "the interface file's cash and experience views";
    }

    underWay(600);
    Ref<ExpansionRewardDialogView> dialog = ExpansionRewardDialogView::viewWithId(kBlock, true);
    dialog->show();
    dialog->accepted(nullptr);
    dialog->dismissed(nullptr);
    ASSERT_EQ(overlaysOfClass("FertilizeBlockExpansionDialogView"), 1u);
    auto* finish = dynamic_cast<FertilizeBlockExpansionDialogView*>(ViewUtilOverlays::overlayOfClass("FertilizeBlockExpansionDialogView"));
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->expansionId(), kBlock);
    EXPECT_FALSE(finish->isForPendingExpansion());
}

TEST_F(FollowUpDialogTest, TheLandDialogListsARowPerPriceAndShowsBuyOnlyWhenAffordable) {
    struct Case {
        int32_t cost, permits;
        int64_t held;
        size_t rows;
        bool buyShown;
    };
    const Case cases[] = {{0, 0, 0, 0, true}, {100, 0, 0, 1, true}, {100, 3, 1, 2, false}, {100, 3, 3, 2, true}};
    for (const Case& c : cases) {
        block_->setCost(c.cost);
        block_->setNumPermits(c.permits);
        store(kPermit, c.held);
        Ref<LandExpansionDialogView> dialog = LandExpansionDialogView::dialogWithExpansionId(kBlock);
        SCOPED_TRACE(std::to_string(c.cost) + " coins, " + std::to_string(c.permits) + " permits");
        EXPECT_EQ(dialog->containerView()->subviews().size(), c.rows);
        EXPECT_EQ(dialog->buyButton()->isHidden(), !c.buyShown);
        if (c.rows == 2) {
            auto* permits = dynamic_cast<LandExpansionItemView*>(dialog->containerView()->subviews()[1].get());
            ASSERT_TRUE(permits);
            EXPECT_EQ(permits->costLabel()->text().str(), std::to_string(c.held) + " of 3");
            EXPECT_EQ(permits->checkmarkImageView()->isHidden(), c.held < 3);
            EXPECT_EQ(permits->skipView()->isHidden(), c.held >= 3);
        }
    }
}

class FollowUpRatingTest : public FollowUpDialogTest {
protected:
    void SetUp() override {
        FollowUpDialogTest::SetUp();
        registerClass<FollowUpRatingView>();
        registerClass<FollowUpRatingDialog>();
        std::ofstream(dir_ / "res/FollowUpRatingDialog.nib")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nib version=\"1\"><objects><owner id=\"owner\"><connections>"
               "<outlet property=\"overallRatingView\" destination=\"overall\"/><outlet property=\"improvementLabel\" destination=\"hint\"/>"
               "</connections></owner><object id=\"root\" class=\"UIView\"><rect key=\"frame\" x=\"0\" y=\"0\" width=\"300\" height=\"200\"/>"
               "<subviews><object id=\"overall\" class=\"FollowUpRatingView\"><rect key=\"frame\" x=\"0\" y=\"0\" width=\"100\" height=\"20\"/></object>"
               "<object id=\"hint\" class=\"UILabel\"><rect key=\"frame\" x=\"0\" y=\"40\" width=\"300\" height=\"20\"/><string key=\"text\">as built</string></object>"
               "</subviews></object></objects></nib>\n";
    }
    // A dialog of that many criteria views and hints ("hint 1" ...).
    static Ref<FollowUpRatingDialog> dialogWith(size_t views, size_t hints) {
        Ref<FollowUpRatingDialog> dialog = make<FollowUpRatingDialog>();
        dialog->views = Array::mutableArray();
        dialog->hints = Array::mutableArray();
        for (size_t i = 0; i < views; ++i) dialog->views->addObject(Value(make<FollowUpRatingView>()));
        for (size_t i = 0; i < hints; ++i) dialog->hints->addObject(Value("hint " + std::to_string(i + 1)));
        return dialog;
    }
    static double overall(const FollowUpRatingDialog& dialog) {
        return static_cast<FollowUpRatingView*>(dialog.overallRatingView().get())->rating;
    }
};

TEST_F(FollowUpRatingTest, TheHintNamesTheWeakestWholeStarAndAPerfectBoardGetsItsOwnText) {
    struct Case {
        std::vector<double> ratings;
        size_t views, hints;
        const char* hint;
        double overall;
    };
    const Case cases[] = {{{4, 2, 3}, 3, 4, "hint 2", 3},   {{5, 5, 5}, 3, 4, "hint 4", 5}, {{5, 5, 5}, 3, 3, "hint 1", 5},
                          {{2.5, 2.2}, 2, 3, "hint 1", 2.35}, {{4, 2, 1}, 2, 4, "hint 2", 3},  {{3, 1}, 0, 4, "as built", -1},
                          {{1, 3}, 2, 0, "as built", 2}};
    for (const Case& c : cases) {
        Ref<FollowUpRatingDialog> dialog = dialogWith(c.views, c.hints);
        Ref<Array> ratings = Array::mutableArray();
        for (double r : c.ratings) ratings->addObject(Value(r));
        dialog->initWithRatings(ratings);
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(dialog->improvementLabel()->text(), c.hint);
        EXPECT_DOUBLE_EQ(overall(*dialog), c.overall);
        for (size_t i = 0; i < c.views; ++i)
            EXPECT_DOUBLE_EQ(dialog->views->objectAtIndex(i).ptr<FollowUpRatingView>()->rating, c.ratings[i]);
    }
}

}  // namespace
