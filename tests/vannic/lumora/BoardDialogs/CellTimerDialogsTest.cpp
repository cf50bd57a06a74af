// The cell timer dialogs on the genre's cells: what each running clock says and costs, the
// building dialog's fixed price and single purchase, the repower offer and countdown, and
// the gem tree's life, ripeness and collection.
#include <gtest/gtest.h>

#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeView.h"
#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"
#include "vannic/framework/BoardDialogs/RepowerView.h"
#include "vannic/framework/BoardDialogs/ReviveCropsDialogView.h"

// The market screen as the revive dialog reaches it: how often it was asked, what it answers.
class ReviveCropsMarket : public Object {
    DECLARE_CLASS(ReviveCropsMarket, Object)
public:
    bool fertilizeAll() {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

BEGIN_METHODS(CellDialogsGameScreen)
METHOD("completeFertilizationForCell:", &CellDialogsGameScreen::completeFertilizationForCell)
METHOD("readyUpgradeAndMoveCell:", &CellDialogsGameScreen::readyUpgradeAndMoveCell)
METHOD("placingCitizen", &CellDialogsGameScreen::placingCitizen)
METHOD("inMovingEditingMode", &CellDialogsGameScreen::inMovingEditingMode)
METHOD("selectExpansionMode", &CellDialogsGameScreen::selectExpansionMode)
END_METHODS
BEGIN_METHODS(ReviveCropsMarket)
METHOD("fertilizeAll", &ReviveCropsMarket::fertilizeAll)
END_METHODS
BEGIN_METHODS(CellDialogsRootScreen)
METHOD("jumpToPageNamed:withAnimation:", &CellDialogsRootScreen::jumpToPageNamed)
END_METHODS

namespace {

// Item ids of the timer cells' items.
const char* const kTimerItems = R"(
    "101": {"type": "Item", "id": 101, "category": 1, "name": "Ember", "buildMaturity": 300,
            "creature": {"breedingMaturity": 10}},
    "4001": {"type": "Item", "id": 4001, "category": 12, "subcategory": 1, "name": "Sunberry", "maturity": 60},
    "3002": {"type": "Item", "id": 3002, "category": 3, "subcategory": 2, "name": "Farm", "width": 120, "height": 120},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6, "name": "Nest", "width": 120, "height": 120},
    "801": {"type": "Item", "id": 801, "category": 8, "name": "Bush", "maturity": 100, "buildFertilizeCost": 10},
    "3020": {"type": "Item", "id": 3020, "category": 3, "name": "Arena", "info": {"isArena": 1}, "width": 120, "height": 120},
    "3030": {"type": "Item", "id": 3030, "category": 3, "name": "Clinic", "info": {"isHospital": 1}, "width": 120, "height": 120},
    "3040": {"type": "Item", "id": 3040, "category": 3, "name": "Tower", "buildMaturity": 600, "buildFertilizeCost": 12,
             "width": 120, "height": 120},
    "3041": {"type": "Item", "id": 3041, "category": 3, "name": "Hut", "width": 120, "height": 120},
    "3050": {"type": "Item", "id": 3050, "category": 3, "name": "Temple", "lifespan": 172800, "width": 120, "height": 120,
             "info": {"repowerFavorCost": 7, "repowerDescription": "Power for %d more days"}},
    "3051": {"type": "Item", "id": 3051, "category": 3, "name": "Shrine", "lifespan": 86400, "width": 120, "height": 120,
             "info": {"repowerFavorCost": 7}},
    "3060": {"type": "Item", "id": 3060, "category": 3, "name": "Gem Tree", "maturity": 3600, "lifespan": 864000,
             "width": 120, "height": 120, "info": {"favor_income": 5}},
    "3061": {"type": "Item", "id": 3061, "category": 3, "name": "Quick Tree", "lifespan": 864000, "width": 120,
             "height": 120, "info": {"favor_income": 5}})";

constexpr int32_t kTimerNow = 100000;  // the fixture's clock

// Started kNow - 20: the farm's contract, the nest's egg, the bush's clearing, the arena's
// cool-down and the clinic's stay; the tower and hut are being built (the tower ends in
// 300 s); the temple and shrine are powered; two gem trees.
std::string timerBoard() {
    const std::string started = std::to_string(kTimerNow - 20);
    const std::string built = std::to_string(kTimerNow + 300);
    return R"("serializedCells": ")"
           "1#0,0,3002," + started + ",0,4001,1;2#240,0,3006," + started + ",0,101,1;3#480,0,801," + started +
           ";4#720,0,3020," + started + ";5#960,0,3030," + started + ",0,101,1;6#0,240,3040," + built +
           ";7#240,240,3041," + built + ";8#480,240,3050," + started + ";9#720,240,3051," + started +
           ";10#960,240,3060," + started + ";11#0,480,3061," + started + "\"";
}

class CellTimerDialogsTest : public CellDialogsTest {
protected:
    static_assert(kNow == kTimerNow);
    bool loadTimers(const std::string& userInfo = R"("favorAmount": 100, "level": 1)") {
        return static_cast<bool>(load(userInfo, R"("arenaCooldownTime": 900)", kTimerItems, timerBoard(),
                                      R"("schedules": {"hospitalDurationScheduleMap": {"0": 1200, "1": 1200}})"));
    }
    static Ref<FertilizeView> fertilizeView(int32_t cellId) {
        Ref<FertilizeView> view = make<FertilizeView>();
        view->initWithCell(cellById(cellId));
        return view;
    }
};

TEST_F(CellTimerDialogsTest, EachKindOfRunningWorkSaysWhatRunsHowLongItLastsAndHowFinishingIsPriced) {
    ASSERT_TRUE(loadTimers());
    struct Case {
        int32_t cellId;
        int32_t maturity;
        const char* key;
        CellFinish cost;
        const char* description;
        const char* timeLeft;
    };
    const Case cases[] = {
        {1, 60, "S_FACTORY_STILL_GROWING", CellFinish::Contract, "Sunberry is still growing", "00:00:40"},
        {2, 300, "S_NEST_STILL_HATCHING", CellFinish::Contract, "Your Dragon egg is still hatching", "00:04:40"},
        {3, 100, "S_FOLIAGE_BEING_CLEARED", CellFinish::Foliage, "Bush is being cleared", "00:01:20"},
        {4, 900, "S_ARENA_STILL_NOT_READY", CellFinish::Arena, "Arena is not ready yet", "00:14:40"},
        {5, 1200, "S_STILL_HEALING", CellFinish::Contract, "Ember is still healing", "00:19:40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Ref<CreatureCell> cell = cellById(c.cellId);
        const FertilizeKind* kind = FertilizeView::kindFor(*cell->item());
        ASSERT_TRUE(kind);
        EXPECT_STREQ(kind->key, c.key);
        EXPECT_EQ(kind->cost, c.cost);
        EXPECT_EQ(FertilizeView::maturityOf(*kind, *cell), c.maturity);
        Ref<FertilizeView> view = fertilizeView(c.cellId);
        ASSERT_FALSE(view->alreadyDismissed());
        EXPECT_EQ(view->descriptionLabel()->text(), c.description);
        EXPECT_EQ(view->timerLabel()->text(), c.timeLeft);
        EXPECT_TRUE(view->timerRunning());
        view->dismissed(nullptr);
        EXPECT_FALSE(view->timerRunning());
    }
}

TEST_F(CellTimerDialogsTest, ABuildingWithoutBuildTimeClosesAtItsFirstRefreshAndStartsNoTimer) {
    ASSERT_TRUE(loadTimers());
    Ref<FertilizeView> instant = fertilizeView(7);
    EXPECT_TRUE(instant->alreadyDismissed());
    EXPECT_FALSE(instant->timerRunning());

    Ref<FertilizeView> tower = fertilizeView(6);
    ASSERT_FALSE(tower->alreadyDismissed());
    EXPECT_EQ(tower->descriptionLabel()->text(), "Tower is being built");
    EXPECT_EQ(tower->timerLabel()->text(), "00:05:00");
    EXPECT_EQ(tower->fertilizeCostLabel()->text(), StringFormats::stringWithAmount(cellById(6)->fertilizeBuildingCost(kNow)));
    EXPECT_DOUBLE_EQ(tower->progressBarImageView()->frame().size.width, 0.5 * tower->progressBarImageView()->superview()->frame().size.width);
}

TEST_F(CellTimerDialogsTest, TheFinishButtonAsksTheGameScreenOnceAndARunOutClockClosesTheView) {
    ASSERT_TRUE(loadTimers());
    Ref<FertilizeView> view = fertilizeView(1);
    view->show();
    tap(view->actionButton().get());
    tap(view->actionButton().get());
    EXPECT_EQ(gameScreen_->calls, std::vector<std::string>{"complete"});
    EXPECT_TRUE(view->alreadyDismissed());

    Ref<FertilizeView> running = fertilizeView(1);
    running->show();
    secondsPass(41);
    EXPECT_TRUE(running->alreadyDismissed()) << "the contract is ripe";
    EXPECT_FALSE(running->timerRunning());
}

TEST_F(CellTimerDialogsTest, TheBuildingDialogKeepsItsOpeningPriceAndARefusedPurchaseLeavesItOpen) {
    ASSERT_TRUE(load(R"("favorAmount": 0, "level": 1)", R"("isProratedFertilizeCost": true, "proratedTimeInterval": 60)", kTimerItems,
                     timerBoard()));
    Ref<CreatureCell> tower = cellById(6);
    const int64_t opening = tower->fertilizeBuildingCost(kNow);
    Ref<FertilizeBuildingDialogView> dialog = FertilizeBuildingDialogView::viewWithCell(tower, "%@ will be ready in %@");
    dialog->show();
    EXPECT_EQ(dialog->timingLabel()->text(), "Tower will be ready in 00:05:00");
    secondsPass(200);
    ASSERT_NE(tower->fertilizeBuildingCost(clock_->now()), opening) << "the price falls with the time left";
    EXPECT_EQ(dialog->gemsLabel()->text(), StringFormats::stringWithAmount(opening));
    EXPECT_EQ(dialog->timingLabel()->text(), "Tower will be ready in 00:01:40");

    tap(dialog->buyWithGemsButton().get());
    EXPECT_FALSE(dialog->alreadyDismissed()) << "no gems: the dialog stays";
    EXPECT_EQ(recordsOfKind("fb"), 0u);
    player().setFavorAmount(100, true);
    tap(dialog->buyWithGemsButton().get());
    tap(dialog->buyWithGemsButton().get());
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(recordsOfKind("fb"), 1u);
}

TEST_F(CellTimerDialogsTest, ARepowerableBuildingOffersItsSpanInDaysAndOtherwiseCountsDown) {
    clock_->set(1000000);
    ASSERT_TRUE(loadTimers());
    // Both ran out of power long ago.
    for (int32_t id : {8, 9}) cellById(id)->setPoweredTime(500000);
    Ref<RepowerView> offer = make<RepowerView>();
    offer->initWithCell(cellById(8));
    EXPECT_EQ(offer->descriptionLabel()->text(), "Power for 2 more days");
    EXPECT_EQ(offer->repowerCostLabel()->text(), "7");
    EXPECT_FALSE(offer->actionButton()->isHidden());
    EXPECT_TRUE(offer->progressBarView()->isHidden());
    EXPECT_FALSE(offer->timerRunning());

    // The offer is taken once, however often the button is tapped as the view fades.
    offer->show();
    tap(offer->actionButton().get());
    tap(offer->actionButton().get());
    EXPECT_EQ(recordsOfKind("repowercell"), 1u);
    EXPECT_TRUE(offer->alreadyDismissed());

    Ref<RepowerView> plain = make<RepowerView>();
    plain->initWithCell(cellById(9));
    EXPECT_EQ(plain->descriptionLabel()->text(), "Bring the power back.") << "the interface file's text stays";

    // Powered an hour ago: a day's span with 23 hours left.
    cellById(9)->setPoweredTime(1000000 - 3600);
    Ref<RepowerView> countdown = make<RepowerView>();
    countdown->initWithCell(cellById(9));
    EXPECT_TRUE(countdown->actionButton()->isHidden());
    EXPECT_FALSE(countdown->closeButton()->isHidden());
    EXPECT_EQ(countdown->progressLabel()->text(), "23:00:00");
    EXPECT_NEAR(countdown->progressBar()->frame().size.width, 300.0 * 23 / 24, 1e-9);
    EXPECT_TRUE(countdown->timerRunning());
    countdown->dismissed(nullptr);
    EXPECT_FALSE(countdown->timerRunning());
}

TEST_F(CellTimerDialogsTest, ARepowerSpanOfZeroLeavesTheBarEmpty) {
    ASSERT_TRUE(loadTimers());
    Ref<CreatureCell> shrine = cellById(9);
    shrine->item()->setLifespan(0);
    Ref<RepowerView> view = make<RepowerView>();
    view->initWithCell(shrine);
    view->updateProgress();
    EXPECT_EQ(view->progressBar()->frame().size.width, 0);
    shrine->item()->setLifespan(86400);
}

TEST_F(CellTimerDialogsTest, AGemTreeShowsItsWholeDaysLeftAndItsRewardAndCollectsOnlyWhenRipe) {
    clock_->set(1100000);
    ASSERT_TRUE(loadTimers());
    Ref<CreatureCell> tree = cellById(10);
    tree->setCreationTime(1000000);
    tree->setPoweredTime(0);
    tree->setStartTime(1100000 - 1800);
    Ref<GemTreeDialogView> dialog = make<GemTreeDialogView>();
    dialog->initWithCell(tree);
    dialog->show();
    EXPECT_EQ(dialog->infoHeader()->text(), "8 days of life left");
    EXPECT_EQ(dialog->favorAmount()->text(), "Reward: 5 gems");
    EXPECT_EQ(dialog->message()->text(), "Gem Tree grows gems");
    EXPECT_TRUE(dialog->collectButton()->isHidden());
    EXPECT_EQ(dialog->progressBar()->frame().size.width, 150);
    tap(dialog->closeButton().get());
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(recordsOfKind("h"), 0u);

    // Nothing to wait for: the collect button shows at once.
    Ref<GemTreeDialogView> quick = make<GemTreeDialogView>();
    quick->initWithCell(cellById(11));
    EXPECT_FALSE(quick->collectButton()->isHidden());
    EXPECT_TRUE(quick->closeButton()->isHidden());
    EXPECT_EQ(GemTreeDialogView::ripeness(100, 0, 100), 1);

    // Ripe: collected once however often the button is tapped.
    tree->setStartTime(1100000 - 3600);
    Ref<GemTreeDialogView> ripe = make<GemTreeDialogView>();
    ripe->initWithCell(tree);
    ripe->show();
    EXPECT_FALSE(ripe->collectButton()->isHidden());
    tap(ripe->collectButton().get());
    tap(ripe->collectButton().get());
    EXPECT_EQ(recordsOfKind("h"), 1u);
}

TEST_F(CellTimerDialogsTest, AGemTreeWhoseCellIsGoneClosesAtItsNextTick) {
    ASSERT_TRUE(loadTimers());
    Ref<GemTreeDialogView> dialog = make<GemTreeDialogView>();
    dialog->initWithCell(cellById(10));
    dialog->show();
    ASSERT_TRUE(dialog->timerRunning());
    BoardBase::ownBoard()->removeCell(cellById(10).get());
    secondsPass(1);
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_FALSE(dialog->timerRunning());
}

}  // namespace

namespace {

TEST_F(CellTimerDialogsTest, ClocksFromTheEndsOfTheServersTimeRangeCountWithoutWrapping) {
    ASSERT_TRUE(loadTimers());
    // Started at the earliest time there is: long over, the view closes at once.
    cellById(3)->setStartTime(INT32_MIN);
    Ref<FertilizeView> cleared = fertilizeView(3);
    EXPECT_EQ(cleared->timeElapsed(), INT32_MAX);
    EXPECT_TRUE(cleared->alreadyDismissed());
    // Built at the latest: the time left is what it says.
    cellById(6)->setStartTime(INT32_MAX);
    Ref<FertilizeView> tower = fertilizeView(6);
    EXPECT_EQ(tower->buildTimeRemaining(), INT32_MAX - kNow);
    EXPECT_EQ(tower->timeElapsed(), kNow - INT32_MAX);
}

}  // namespace

namespace {

TEST_F(CellTimerDialogsTest, TheReviveDialogShowsTheAmountAndClosesOnlyWhenTheMarketRevivedTheCrops) {
    Ref<ReviveCropsMarket> market = make<ReviveCropsMarket>();
    CallCenter::registerViewController(market, "MarketViewController");
    Ref<ReviveCropsDialogView> dialog = ReviveCropsDialogView::dialogWithAmount(1500);
    dialog->show();
    EXPECT_EQ(dialog->amountLabel()->text(), StringFormats::stringWithAmount(1500));
    dialog->reviveButtonPressed();
    EXPECT_FALSE(dialog->alreadyDismissed());
    market->answer = true;
    dialog->reviveButtonPressed();
    dialog->reviveButtonPressed();
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(market->asked, 2);
}

}  // namespace

// The tutorial's answers to the finish-now view.
class FertilizeTutorial : public TutorialHelper {
    DECLARE_CLASS(FertilizeTutorial, TutorialHelper)
public:
    bool isUserInTutorial() override { return true; }
    bool cancelButtonAllowed() override { return false; }
};
DEFINE_CLASS(FertilizeTutorial)

namespace {

TEST_F(CellTimerDialogsTest, InTheTutorialTheFinishNowViewCannotBeCancelled) {
    ASSERT_TRUE(loadTimers());
    Ref<Object> before = ClassFactory::instance().objectWithName("TutorialHelper");
    ClassFactory::instance().setObject(make<FertilizeTutorial>(), "TutorialHelper");
    Ref<FertilizeView> view = fertilizeView(1);
    view->show();
    EXPECT_FALSE(view->cancelButton()->isEnabled());
    EXPECT_FALSE(view->closeButton()->isEnabled());
    view->cancelFertilize(nullptr);
    EXPECT_FALSE(view->alreadyDismissed());
    ClassFactory::instance().setObject(before, "TutorialHelper");
    view->cancelFertilize(nullptr);
    EXPECT_TRUE(view->alreadyDismissed());
}

}  // namespace
