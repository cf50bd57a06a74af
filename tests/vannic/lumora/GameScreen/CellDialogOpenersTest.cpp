// The game screen's openers of the cell dialogs: a finish-now view at most once (or, with
// one-tap purchase, the finish at once), the building dialog on a tap of a building under
// construction, and the upgrade menu's dialog for habitats and price question for other buildings.
#include <gtest/gtest.h>

#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

class OpenersOneTapSwitch : public GameScreenServices {
    DECLARE_CLASS(OpenersOneTapSwitch, GameScreenServices)
public:
    bool isOneTapPurchaseEnabled() const override { return oneTap; }
    bool oneTap = false;
};
DEFINE_CLASS(OpenersOneTapSwitch)

namespace {

const char* const kOpenerItems = R"(
    "3040": {"type": "Item", "id": 3040, "category": 3, "name": "Tower", "buildMaturity": 600, "buildFertilizeCost": 12,
             "width": 120, "height": 120},
    "1020": {"type": "Item", "id": 1020, "category": 3, "name": "Temple", "width": 120, "height": 120},
    "1021": {"type": "Item", "id": 1021, "category": 3, "name": "Great Temple", "requirementItemId": 1020, "width": 120,
             "height": 120},
    "801": {"type": "Item", "id": 801, "category": 8, "name": "Bush", "maturity": 100, "buildFertilizeCost": 10},
    "2001": {"type": "Item", "id": 2001, "category": 4, "name": "Den", "population": 4, "width": 240, "height": 240},
    "2002": {"type": "Item", "id": 2002, "category": 4, "name": "Lair", "requirementItemId": 2001, "width": 240,
             "height": 240})";

class CellDialogOpenersTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        SingletonSlot<GameScreenServices>::install(oneTap_);
        const std::string built = std::to_string(kNow + 300);
        ASSERT_TRUE(load(R"("favorAmount": 100, "level": 1)", "", kOpenerItems,
                         R"("serializedCells": "1#0,0,3040,)" + built + R"(;2#240,0,1020,1;3#480,0,2001,1;4#960,0,801,)" + std::to_string(kNow - 20) + "\""));
    }
    void TearDown() override {
        SingletonSlot<GameScreenServices>::reset();
        CellDialogsTest::TearDown();
    }

    static size_t overlaysOfClass(const char* className) {
        size_t count = 0;
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (view->isKindOfClassNamed(className)) ++count;
        return count;
    }

    Ref<OpenersOneTapSwitch> oneTap_ = make<OpenersOneTapSwitch>();
    Ref<GameViewController> screen_ = make<GameViewController>();
};

TEST_F(CellDialogOpenersTest, TheFinishNowViewOpensOnceAndOneTapPurchaseFinishesAtOnceInstead) {
    screen_->showFertilizeViewWithCell(cellById(1));
    screen_->showFertilizeViewWithCell(cellById(1));
    EXPECT_EQ(overlaysOfClass("FertilizeView"), 1u);
    EXPECT_EQ(recordsOfKind("fb"), 0u);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    while (RunLoop::main().runOnce() > 0) {
    }

    oneTap_->oneTap = true;
    screen_->showFertilizeViewWithCell(cellById(1));
    EXPECT_EQ(overlaysOfClass("FertilizeView"), 0u);
    EXPECT_EQ(recordsOfKind("fb"), 1u);
    EXPECT_FALSE(cellById(1)->isBeingBuilt());
}

TEST_F(CellDialogOpenersTest, SpeedingUpAClearingOffersItsFinishAndOtherKindsOfCellAreLeftAlone) {
    screen_->fertilizeMetamorphosisCave(cellById(4));
    screen_->fertilizeHospital(cellById(4));
    screen_->fertilizeArena(cellById(4));
    EXPECT_EQ(overlaysOfClass("FertilizeView"), 0u) << "the bush is none of those";
    screen_->menuClickFoliageFertilizeRemoval(cellById(2));
    EXPECT_EQ(overlaysOfClass("FertilizeView"), 0u) << "the temple is no foliage";
    screen_->menuClickFoliageFertilizeRemoval(cellById(4));
    EXPECT_EQ(overlaysOfClass("FertilizeView"), 1u);
}

TEST_F(CellDialogOpenersTest, ATapOnABuildingUnderConstructionOffersToFinishItAndOnABuiltOneDoesNothing) {
    EXPECT_FALSE(screen_->showBuildActionsIfNeeded(cellById(2)));
    EXPECT_EQ(overlaysOfClass("FertilizeBuildingDialogView"), 0u);
    EXPECT_TRUE(screen_->showBuildActionsIfNeeded(cellById(1)));
    EXPECT_EQ(overlaysOfClass("FertilizeBuildingDialogView"), 1u);
}

TEST_F(CellDialogOpenersTest, TheUpgradeMenuOpensTheDialogForAHabitatAndAsksThePriceForOtherBuildings) {
    screen_->upgradeMenuSelected(cellById(3));
    EXPECT_EQ(overlaysOfClass("UpgradeDialogView"), 1u);

    screen_->upgradeMenuSelected(cellById(2));
    EXPECT_EQ(overlaysOfClass("CreatureConfirmDialogView"), 1u);
    EXPECT_TRUE(rootScreen_->jumps.empty());

    // A building without a next level only has its menu refreshed.
    screen_->upgradeMenuSelected(cellById(1));
    EXPECT_EQ(overlaysOfClass("CreatureConfirmDialogView"), 1u);
    EXPECT_TRUE(rootScreen_->jumps.empty());
}

}  // namespace
