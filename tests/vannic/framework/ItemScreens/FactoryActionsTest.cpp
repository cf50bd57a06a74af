// The factory actions dialog over its shipped interface file: what it offers for the
// board's running contracts and what its three buttons do, once, with the cell looked up
// again.

#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/ItemScreens/FactoryActionsView.h"

// Told to refresh after a finished contract.
class FactoryActionsCaller : public Object {
    DECLARE_CLASS(FactoryActionsCaller, Object)
public:
    void refresh() { ++refreshes; }
    int refreshes = 0;
};
BEGIN_METHODS(FactoryActionsCaller)
METHOD("refresh", &FactoryActionsCaller::refresh)
END_METHODS

namespace {

class FactoryActionsTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        addItem(120, 120, 120, TestItem::Factory);
        Ref<TestItem> contract = addItem(130, 120, 120, TestItem::Contract);
        contract->setMaturity(100);
        contract->setLifespan(1000);
        contract->setCompleteFp(4);
        contract->setRestoreFp(6);
    }
    Ref<CellBase> factory(int32_t x, int32_t startTime) {
        Ref<CellBase> cell = place(x, 0, 120, startTime);
        cell->setSecondaryItemId(130);
        return cell;
    }
    void clearBoard() {
        std::vector<Ref<CellBase>> cells(board_->cells().begin(), board_->cells().end());
        for (const Ref<CellBase>& cell : cells) board_->removeCell(cell.get());
    }
    Ref<FactoryActionsView> dialogFor(const Ref<CellBase>& cell) {
        Ref<FactoryActionsView> dialog = FactoryActionsView::viewWithFactoryCell(cell.get());
        dialog->show();
        return dialog;
    }
};

TEST_F(FactoryActionsTest, FinishAllIsOfferedForTwoOrMoreCellsAndItsLabelCountsThem) {
    struct Case {
        int running;
        bool allShown;
        const char* allLabel;
    };
    for (const Case& c : {Case{1, false, "Finish all 2"}, Case{2, true, "Finish all 2"}, Case{5, true, "Finish all 5"}}) {
        clearBoard();
        Ref<CellBase> first = factory(0, kClock - 10);
        for (int i = 1; i < c.running; ++i) factory(240 * i, kClock - 10);
        Ref<FactoryActionsView> plain = make<FactoryActionsView>();
        plain->init();
        const double loadedY = plain->completeSingleAndCancelView()->frame().origin.y;
        Ref<FactoryActionsView> dialog = FactoryActionsView::viewWithFactoryCell(first.get());
        SCOPED_TRACE(c.running);
        EXPECT_EQ(dialog->arrayCellsToFertilize().size(), static_cast<size_t>(c.running));
        EXPECT_EQ(dialog->completeAllContractsView()->isHidden(), !c.allShown);
        EXPECT_EQ(dialog->completeSingleAndCancelView()->frame().origin.y, c.allShown ? loadedY : loadedY - 40);
        EXPECT_EQ(dialog->completeAllContractsLabel()->text(), c.allLabel);
        EXPECT_EQ(dialog->fertilizeCostLabel()->text(), "4");
        if (c.allShown) {
            EXPECT_EQ(dialog->fertilizeAllCostLabel()->text().str(), std::to_string(4 * c.running));
        }
        EXPECT_EQ(dialog->completeThisContractLabel()->text(), "Finish");
        EXPECT_EQ(dialog->cancelThisContractLabel()->text(), "Cancel");
    }
}

TEST_F(FactoryActionsTest, FinishingThisChargesOnceRefreshesTheCallerAndCloses) {
    Ref<CellBase> cell = factory(0, kClock - 10);
    player_->setFavorAmount(3, true);
    Ref<FactoryActionsCaller> caller = make<FactoryActionsCaller>();
    Ref<FactoryActionsView> dialog = dialogFor(cell);
    dialog->setCaller(caller.get());
    dialog->completeContract();
    EXPECT_FALSE(dialog->alreadyDismissed()) << "short of gems: the store reports it, the dialog stays";
    EXPECT_EQ(eventsOfKind("cao"), 1u);

    player_->setFavorAmount(9, true);
    dialog->completeContract();
    dialog->completeContract();
    EXPECT_EQ(eventsOfKind("f"), 1u);
    EXPECT_TRUE(cell->isFertilized());
    EXPECT_EQ(player_->favorAmount(), 5);
    EXPECT_EQ(caller->refreshes, 1);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(FactoryActionsTest, AContractWithNothingToPayOnlyCloses) {
    cast<TestItem>(ItemBase::loadById(130))->setCompleteFp(0);
    Ref<CellBase> cell = factory(0, kClock - 10);
    player_->setFavorAmount(9, true);
    Ref<FactoryActionsView> dialog = dialogFor(cell);
    dialog->completeContract();
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(cell->isFertilized());
    EXPECT_EQ(player_->favorAmount(), 9);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(FactoryActionsTest, FinishAllShortOfGemsShowsTheGemsDialogAndStaysOpen) {
    Ref<CellBase> first = factory(0, kClock - 10);
    factory(240, kClock - 10);
    player_->setFavorAmount(7, true);
    Ref<FactoryActionsView> dialog = dialogFor(first);
    dialog->completeAllContracts();
    EXPECT_EQ(calls(), Strings{"dialog no gems"});
    EXPECT_FALSE(dialog->alreadyDismissed());

    player_->setFavorAmount(8, true);
    dialog->completeAllContracts();
    EXPECT_EQ(eventsOfKind("favc"), 1u);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(FactoryActionsTest, FinishAllSkipsARememberedCellThatIsGone) {
    Ref<CellBase> first = factory(0, kClock - 10);
    Ref<CellBase> second = factory(240, kClock - 10);
    Ref<CellBase> third = factory(480, kClock - 10);
    player_->setFavorAmount(100, true);
    Ref<FactoryActionsView> dialog = dialogFor(first);
    board_->removeCell(second.get());
    dialog->completeAllContracts();
    ASSERT_EQ(eventsOfKind("favc"), 1u);
    EXPECT_EQ(player_->favorAmount(), 92) << "two cells of 4";
    EXPECT_TRUE(third->isFertilized());
    EXPECT_FALSE(second->isFertilized());
}

TEST_F(FactoryActionsTest, ACellGoneMeanwhileOnlyClosesTheDialog) {
    for (void (FactoryActionsView::*action)() : {&FactoryActionsView::completeContract, &FactoryActionsView::cancelContract}) {
        clearBoard();
        Ref<CellBase> cell = factory(0, kClock - 10);
        player_->setFavorAmount(9, true);
        Ref<FactoryActionsView> dialog = dialogFor(cell);
        board_->removeCell(cell.get());
        (dialog.get()->*action)();
        EXPECT_TRUE(dialog->alreadyDismissed());
        EXPECT_TRUE(records().empty());
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(FactoryActionsTest, CancellingADeadContractClearsItAndARunningOneGoesToTheProductionScreen) {
    Ref<CellBase> dead = factory(0, kClock - 5000);
    ASSERT_TRUE(dead->isDead());
    Ref<FactoryActionsView> deadDialog = dialogFor(dead);
    EXPECT_EQ(deadDialog->cancelThisContractLabel()->text(), "Clear");
    EXPECT_EQ(deadDialog->completeThisContractLabel()->text(), "Recover");
    deadDialog->cancelContract();
    deadDialog->cancelContract();
    EXPECT_EQ(eventsOfKind("clearfc"), 1u);
    EXPECT_EQ(dead->secondaryItemId(), 0);
    EXPECT_TRUE(deadDialog->alreadyDismissed());

    Ref<CellBase> running = factory(240, kClock - 10);
    Ref<FactoryActionsView> dialog = dialogFor(running);
    dialog->cancelContract();
    EXPECT_EQ(calls(), Strings{"production cell 240"});
    EXPECT_EQ(eventsOfKind("clearfc"), 1u) << "the production screen cancels when a crop is picked";
    EXPECT_TRUE(dialog->alreadyDismissed());
}

}  // namespace
