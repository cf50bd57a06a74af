// The block and permit purchase dialogs over their shipped interface files: what they
// show for the player's neighbours and permits, the purchase (once) and what follows it.

#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/BoardDialogs/ExpansionDialogFixture.h"
#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"

// The base alone stands in for the game's permit dialog, which the base makes by name.
class PurchaseTestPermitDialog : public PermitExpansionConfirmDialogViewBase {
    DECLARE_CLASS(PurchaseTestPermitDialog, PermitExpansionConfirmDialogViewBase)
};
DEFINE_CLASS(PurchaseTestPermitDialog)

BEGIN_METHODS(ExpansionDialogGameScreen)
METHOD("exitSelectExpansionMode", &ExpansionDialogGameScreen::exitSelectExpansionMode)
METHOD("exitMoveMode", &ExpansionDialogGameScreen::exitMoveMode)
METHOD("handleAction:", &ExpansionDialogGameScreen::handleAction)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", &ExpansionDialogGameScreen::showInfoMessage)
END_METHODS
DEFINE_CLASS(ExpansionDialogScreenMode)
DEFINE_CLASS(ExpansionDialogTutorial)

namespace {

class ExpansionPurchaseDialogTest : public ExpansionDialogTest {
protected:
    void SetUp() override {
        ExpansionDialogTest::SetUp();
        classStandIn<PurchaseTestPermitDialog>("PermitExpansionConfirmDialogView");
        // The neighbours' dialog as the server defines it.
        context().setAppResources(Dictionary::mutableWith(
            {{"dialogInsufficientNeighbors",
              Value(Dictionary::with({{"dialogMessageDictionary", Value(Dictionary::with({{"title", "Neighbours"}}))}}))}}));
    }
};

TEST_F(ExpansionPurchaseDialogTest, OnlyAPlayerShortOfNeighboursSeesTheGemsOfferAndHowManyAreMissing) {
    struct Case {
        int32_t groupSize, requiredGroupSize, favorCost;
        bool gemsShown;
        const char* neighbours;  // nullptr: the label is hidden
    };
    const Case cases[] = {{3, 3, 9, false, nullptr}, {5, 3, 9, false, nullptr}, {2, 3, 9, true, "1 more neighbour"},
                          {1, 3, 9, true, "2 more neighbours"}, {1, 3, 0, false, "2 more neighbours"}};
    for (const Case& c : cases) {
        player_->setGroupSize(c.groupSize);
        block_->setGroupSize(c.requiredGroupSize);
        block_->setFavorCost(c.favorCost);
        Ref<BlockExpansionDialogView> dialog = BlockExpansionDialogView::viewWithBlockExpansion(kBlock);
        SCOPED_TRACE(std::to_string(c.groupSize) + " of " + std::to_string(c.requiredGroupSize));
        EXPECT_EQ(dialog->gemsView()->isHidden(), !c.gemsShown);
        EXPECT_EQ(dialog->neighborsLabel()->isHidden(), c.neighbours == nullptr);
        if (c.neighbours) {
            EXPECT_EQ(dialog->neighborsLabel()->text(), c.neighbours);
        }
        EXPECT_EQ(dialog->coinsLabel2()->text(), "100");
        EXPECT_EQ(dialog->gemsLabel()->text().str(), "Expand for " + std::to_string(c.favorCost) + " gems");
    }
}

TEST_F(ExpansionPurchaseDialogTest, CoinsNeedTheNeighboursEvenWhenTheyAreThereAndGemsBuyOnce) {
    store(kPermit, 3);
    player_->setGroupSize(1);
    block_->setGroupSize(3);
    player_->setFavorAmount(20, true);
    Ref<BlockExpansionDialogView> dialog = BlockExpansionDialogView::viewWithBlockExpansion(kBlock);
    dialog->show();

    tap(dialog->buyButton().get());
    EXPECT_EQ(overlaysOfClass("MessageDialogView"), 1u) << "the neighbours' dialog";
    EXPECT_EQ(eventsOfKind("ae"), 0u) << "1000 coins would pay, but neighbours are missing";
    EXPECT_FALSE(dialog->alreadyDismissed());

    tap(dialog->buyWithGemsButton().get());
    tap(dialog->buyWithGemsButton().get());
    EXPECT_EQ(eventsOfKind("ae"), 1u) << "the second tap came after the purchase closed the dialog";
    EXPECT_EQ(player_->favorAmount(), 11);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(services_->sounds, std::vector<std::string>{"buyExpansion"});
    EXPECT_EQ(tutorial_->calls, std::vector<std::string>{"expand"});
}

TEST_F(ExpansionPurchaseDialogTest, AnUnaffordableBlockStaysOpenAndBuysNothing) {
    store(kPermit, 3);
    player_->setCash(99, true);
    Ref<BlockExpansionDialogView> dialog = BlockExpansionDialogView::viewWithBlockExpansion(kBlock);
    dialog->show();
    tap(dialog->buyButton().get());
    EXPECT_EQ(eventsOfKind("ae"), 0u);
    EXPECT_FALSE(dialog->alreadyDismissed());
    EXPECT_EQ(player_->cash(), 99);
}

TEST_F(ExpansionPurchaseDialogTest, ABlockBoughtInAnyModeLeavesSelectionAndOffersToFinishItsBuild) {
    Ref<Expansion> below = addExpansion(6, 0, 1200, 360, 240);
    below->setCost(100);
    below->setMaturity(600);
    struct Case {
        int32_t mode;
        int64_t block;
    };
    for (const Case& c : {Case{24, kBlock}, Case{0, 6}}) {
        SCOPED_TRACE(c.mode);
        store(kPermit, 3);
        screenMode_->screenMode = c.mode;
        gameScreen_->calls.clear();
        Ref<BlockExpansionDialogView> dialog = BlockExpansionDialogView::viewWithBlockExpansion(c.block);
        dialog->show();
        tap(dialog->buyButton().get());
        ASSERT_TRUE(board_->userExpansion(c.block));
        EXPECT_EQ(overlaysOfClass("FertilizeBlockExpansionDialogView"), 1u);
        EXPECT_EQ(gameScreen_->calls, c.mode == 24 ? std::vector<std::string>{"exitSelectExpansionMode"} : std::vector<std::string>{});
        board_->userExpansion(c.block)->fertilize();
    }
}

TEST_F(ExpansionPurchaseDialogTest, ThePermitDialogCountsThePermitsAndPricesTheMissingOnes) {
    struct Case {
        int64_t held;
        const char* count;
        bool ready;
        const char* buyAll;
    };
    const Case cases[] = {{1, "1/3", false, "8"}, {3, "3/3", true, "0"}, {4, "4/3", true, "-4"}};
    for (const Case& c : cases) {
        store(kPermit, c.held);
        Ref<PermitExpansionConfirmDialogViewBase> dialog = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(kBlock);
        ASSERT_TRUE(dialog);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(dialog->numberOfPermitLabel()->text(), c.count);
        EXPECT_EQ(dialog->permitsReadyView()->isHidden(), !c.ready);
        EXPECT_EQ(dialog->permitsNeededView()->isHidden(), c.ready);
        EXPECT_EQ(dialog->expandButton()->isEnabled(), c.ready);
        EXPECT_EQ(dialog->buyAllButton()->titleForState(UIControl::StateNormal), c.buyAll);
        EXPECT_EQ(dialog->currencyCostLabel()->text(), "9") << "gems are asked, so the gem price shows";
    }
}

TEST_F(ExpansionPurchaseDialogTest, ThePermitDialogRefreshesEverySecondUntilItLeavesTheScreenByAnyPath) {
    store(kPermit, 1);
    Ref<PermitExpansionConfirmDialogViewBase> dialog = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(kBlock);
    dialog->show();
    store(kPermit, 2);
    secondsPass(1);
    EXPECT_EQ(dialog->numberOfPermitLabel()->text(), "2/3");
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    EXPECT_FALSE(dialog->timerRunning()) << "removed with the others, without being told";
    store(kPermit, 3);
    secondsPass(2);
    EXPECT_EQ(dialog->numberOfPermitLabel()->text(), "2/3");

    // Let go without closing: the timer does not keep it.
    WeakRef<PermitExpansionConfirmDialogViewBase> weak(PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(kBlock).get());
    EXPECT_FALSE(weak.lock());
    secondsPass(1);
}

TEST_F(ExpansionPurchaseDialogTest, BuyingMissingPermitsRefreshesAndAPermitPurchaseOutsideSelectionIsAllThereIs) {
    store(kPermit, 1);
    player_->setFavorAmount(30, true);
    Ref<PermitExpansionConfirmDialogViewBase> dialog = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(kBlock);
    dialog->show();
    tap(dialog->buyAllButton().get());
    EXPECT_EQ(dialog->numberOfPermitLabel()->text(), "3/3");
    EXPECT_EQ(player_->favorAmount(), 22);
    tap(dialog->expandButton().get());
    tap(dialog->expandButton().get());
    EXPECT_EQ(eventsOfKind("ae"), 1u);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_FALSE(dialog->timerRunning());
    EXPECT_EQ(overlaysOfClass("FertilizeBlockExpansionDialogView"), 0u) << "outside select-expansion mode nothing follows";
    EXPECT_TRUE(tutorial_->calls.empty());
}

TEST_F(ExpansionPurchaseDialogTest, AskingNeighboursWithoutAnyClosesTheDialogForTheInvitations) {
    store(kPermit, 1);
    Ref<PermitExpansionConfirmDialogViewBase> dialog = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(kBlock);
    dialog->show();
    tap(dialog->askFriendsButton().get());
    EXPECT_EQ(gameScreen_->calls, std::vector<std::string>{"exitMoveMode"});
    EXPECT_FALSE(dialog->timerRunning());
}

}  // namespace
