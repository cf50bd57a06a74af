// The game screen's creature commands: placing a creature by tapping habitats, the cancel
// and mode exits, speed-ups priced by the cell's kind, the breeding cave's finished egg,
// and the upgrade's price question and rotation. Commands act on the board's own cells.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/PAL/ConfigManager.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CollectDialogs.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

namespace creature_commands_test {

// The leaf's price and finish replaced, to see what the speed-up does with a price.
class PricedScreen : public GameViewController {
public:
    int64_t price = 0;
    std::vector<Vertex> finished;
    int64_t fertilizeCostForCell(const Ref<CellBase>&) override { return price; }
    bool fertilizeCell(const Ref<CellBase>& cell) override {
        finished.push_back(cell->point());
        return true;
    }
};

// 9100 a roost, 9300 a fox (type 1), 9400 a den for one creature of type 1, 9410 a den for
// type 2, 9500 the storage cave, 9600 a breeding cave, 9700 a hut whose next level is the
// great hut 9800 with room for 6 (9701 and 9801 turned); 9900 a farm, 9950 a hospital, 9960 an
// evolution cave.
const char* const kItems =
    R"("9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6, "width": 120, "height": 120},
       "9300": {"type": "Item", "id": 9300, "name": "Fox", "category": 1, "flags": 8, "buildMaturity": 600, "types": [1], "creature": {}},
       "9400": {"type": "Item", "id": 9400, "name": "Den", "category": 4, "population": 1, "types": [1], "width": 120, "height": 120},
       "9410": {"type": "Item", "id": 9410, "name": "Pond", "category": 4, "population": 3, "types": [2], "width": 120, "height": 120},
       "9500": {"type": "Item", "id": 9500, "name": "Cave", "category": 3, "subcategory": 11, "population": 5, "width": 120, "height": 120},
       "9600": {"type": "Item", "id": 9600, "name": "Love cave", "category": 3, "subcategory": 5, "width": 120, "height": 120},
       "9700": {"type": "Item", "id": 9700, "name": "Hut", "category": 3, "width": 120, "height": 120},
       "9701": {"type": "Item", "id": 9701, "name": "Hut", "category": 3, "group": 9700, "width": 120, "height": 120},
       "9800": {"type": "Item", "id": 9800, "name": "great hut", "category": 3, "requirementItemId": 9700, "cost": 40,
                "info": {"capacity": {"1": 6}}, "width": 120, "height": 120},
       "9801": {"type": "Item", "id": 9801, "name": "great hut", "category": 3, "group": 9800, "width": 120, "height": 120},
       "9900": {"type": "Item", "id": 9900, "name": "Farm", "category": 3, "subcategory": 2, "width": 120, "height": 120},
       "9950": {"type": "Item", "id": 9950, "name": "Hospital", "category": 3, "info": {"isHospital": true}, "width": 120, "height": 120},
       "9960": {"type": "Item", "id": 9960, "name": "Cocoon", "category": 3, "subcategory": 7, "width": 120, "height": 120})";

class CreatureCommandsTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app)
            << "\"S_HABITAT_FULL\" = \"Full\";\n\"S_HABITAT_NOT_AVAILABLE\" = \"Not here\";\n"
               "\"S_XIB_SILO_UPGRADE_CAPACITY\" = \"room FOR\";\n";
        for (const char* nib : {"MessageDialogView.nib", "MessageFailureDialogView.nib", "CreatureConfirmDialogView.nib"})
            std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / nib, bundle_ / ("res/" + std::string(nib)));
    }
    // The player's board with the cells "id#x,z,itemId,startTime[,flags[,secondaryItemId,state]]"
    // and the citizens given.
    void loadBoard(const std::string& cells, const std::string& citizens = "[]", const std::string& player = "") {
        load("", player, R"("userCitizenEnabled": true)", kItems,
             R"("board": {"type": "Board", "width": 1200, "height": 1200, "serializedCells": ")" + cells +
                 R"(", "serializedCitizens": ")" + citizens + "\"}");
        if (Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard())) board->populateCellsWithCitizens();
        dropEvents();
    }
    static GameController& controller() { return dynamic_cast<GameController&>(GameControllerBase::instance()); }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    static Ref<CreatureCell> cell(int32_t id) {
        for (const Ref<CellBase>& each : BoardBase::ownBoard()->cells())
            if (each->cellId() == id) return cast<CreatureCell>(each);
        return {};
    }
    // A copy as a menu hands it: same point and item, not the board's cell.
    static Ref<CellBase> copyOf(const CellBase& original) { return CellBase::cellWithX(original.x(), original.z(), original.itemId(), 0); }
    static String failureText() {
        auto* dialog = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView"));
        return dialog && dialog->descriptionLabel() ? dialog->descriptionLabel()->text() : String("<none>");
    }
};

// Fox 3 lives alone in den 1; den 2 is full with fox 4, pond 3 takes other kinds, den 4 is
// still being built, 5 is the storage cave and 6 a nest.
const char* const kPlacementBoard =
    "1#0,0,9400,0;2#240,0,9400,0;3#480,0,9410,0;4#720,0,9400,2000000000;5#0,240,9500,0;6#240,240,9100,0";
const char* const kPlacementCitizens =
    "[{'id':3,'itemId':9300,'homeCellId':1,'currentCellId':1},{'id':4,'itemId':9300,'homeCellId':2,'currentCellId':2}]";

TEST_F(CreatureCommandsTest, MovingACreatureExplainsEachHabitatThatRefusesAndStoresItInTheCave) {
    struct Case {
        int32_t target;
        const char* message;
        const char* why;
    };
    const Case refusals[] = {
        {2, "Full", "the den holds as many as it has room for"},
        {3, "Not here", "the pond has room but not for a fox"},
        {4, "<none>", "a den still being built says nothing"},
        {6, "<none>", "a nest is no place for a fox"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.why);
        SingletonSlot<ViewUtilOverlays>::reset();
        loadBoard(kPlacementBoard, kPlacementCitizens);
        Ref<GameViewController> game = screen();
        game->enterPlaceCitizenMode(2, 3, 9300, cell(1), cell(2));
        game->placeCitizenToCell(copyOf(*cell(c.target)));
        game->placeCitizenToCell(cell(c.target));
        EXPECT_EQ(failureText(), String(c.message));
        EXPECT_TRUE(game->placingCitizen()) << "the player may tap again";
        EXPECT_TRUE(events().empty());
    }

    loadBoard(kPlacementBoard, kPlacementCitizens);
    Ref<GameViewController> game = screen();
    game->enterPlaceCitizenMode(2, 3, 9300, cell(1), cell(2));
    game->placeCitizenToCell(cell(5));
    EXPECT_FALSE(game->placingCitizen());
    EXPECT_EQ(game->mode(), 0);
    EXPECT_EQ(events().size(), 1u) << "one move into storage";
}

// A sale from the edit menu: a den with its fox and a nest may not go and say which they are,
// ending the editing; the turned hut asks first, under the hut's own name, and nothing is sold
// before the answer.
TEST_F(CreatureCommandsTest, ASaleFromTheEditMenuExplainsAHabitatOrBuildingThatMayNotGoAndAsksForTheRest) {
    std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app)
        << "\"S_CANNOT_SELL_HABITAT\" = \"Not a lived-in habitat\";\n\"S_CANNOT_SELL_BUILDING\" = \"Not this building\";\n";
    struct Case {
        int32_t cell;
        const char* message;
    };
    for (const Case& c : {Case{1, "Not a lived-in habitat"}, Case{6, "Not this building"}}) {
        SCOPED_TRACE(c.message);
        SingletonSlot<ViewUtilOverlays>::reset();
        loadBoard(std::string(kPlacementBoard) + ";7#480,240,9701,0", kPlacementCitizens);
        Ref<GameViewController> game = screen();
        game->setSellMode();
        game->sellItem(cell(c.cell));
        EXPECT_EQ(failureText(), String(c.message));
        EXPECT_EQ(game->mode(), 0) << "editing ends";
        EXPECT_TRUE(cell(c.cell)) << "still on the board";
        EXPECT_TRUE(events().empty());
    }

    SingletonSlot<ViewUtilOverlays>::reset();
    loadBoard(std::string(kPlacementBoard) + ";7#480,240,9701,0", kPlacementCitizens);
    screen()->sellItem(cell(7));
    auto* question = dynamic_cast<CreatureConfirmDialogView*>(ViewUtilOverlays::overlayOfClass("CreatureConfirmDialogView"));
    ASSERT_TRUE(question);
    EXPECT_EQ(failureText(), String("<none>"));
    EXPECT_TRUE(cell(7));
    EXPECT_TRUE(events().empty());
}

TEST_F(CreatureCommandsTest, CancelLeavesThePlacementAndExitModeLeavesOtherModesAlone) {
    loadBoard(kPlacementBoard, kPlacementCitizens);
    Ref<GameViewController> game = screen();
    game->setMode(11);
    game->exitMode();
    EXPECT_EQ(game->mode(), 11) << "moving a cell is not left by exitMode";

    game->setMode(0);
    game->enterPlaceCitizenMode(1, 0, 9300, {}, cell(6));
    EXPECT_EQ(ContextMenu::instance().currentMenu(), String("cancel-menu"));
    game->exitMode();
    EXPECT_FALSE(game->placingCitizen());
    EXPECT_EQ(game->placeCitizenMode(), 0);
    EXPECT_EQ(controller().selectedCitizenItemId(), 0);
    EXPECT_EQ(game->mode(), 0);
}

TEST_F(CreatureCommandsTest, ABelowZeroSpeedUpPriceIsNotCheckedAndAnUnaffordableOneChangesNothing) {
    loadBoard("1#0,0,9900,0;2#240,0,9400,2000000000;3#480,0,9700,0", "[]", R"("favorAmount": 0)");
    Ref<PricedScreen> game = make<PricedScreen>();
    game->price = -5;
    EXPECT_TRUE(game->completeFertilizationForCell(copyOf(*cell(1))));
    EXPECT_EQ(game->finished.size(), 1u);
    EXPECT_TRUE(events().empty()) << "no shortfall recorded";

    // Unaffordable: the purchase check records the shortfall under the cell kind's code.
    struct Case {
        int32_t cell;
        const char* code;
        const char* why;
    };
    const Case cases[] = {{1, ",42,", "a farm"}, {2, ",22,", "a habitat being built"}, {3, ",22,", "a building"}};
    game->price = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dropEvents();
        EXPECT_FALSE(game->completeFertilizationForCell(cell(c.cell)));
        ASSERT_EQ(events().size(), 1u);
        EXPECT_NE(events()[0].find(c.code), std::string::npos) << events()[0];
    }
    EXPECT_EQ(game->finished.size(), 1u);

    // A cell gone from the board is not finished.
    Ref<CellBase> gone = CellBase::cellWithX(960, 960, 9900, 0);
    game->price = -1;
    EXPECT_FALSE(game->completeFertilizationForCell(gone));
    EXPECT_EQ(game->finished.size(), 1u);
}

TEST_F(CreatureCommandsTest, AFinishedEggGoesToTheOnlyFreeNestOrTheNestIsChosen) {
    // Breeding cave 1 holds a finished egg of the fox; nest 2 is free.
    loadBoard("1#0,0,9600,1,0,9300,0;2#240,0,9100,0");
    Ref<GameViewController> game = screen();
    game->finishBreeding(copyOf(*cell(1)));
    EXPECT_EQ(cell(2)->secondaryItemId(), 9300);
    EXPECT_FALSE(game->placingCitizen());

    // Two free nests: the player chooses, the first offered.
    loadBoard("1#0,0,9600,1,0,9300,0;2#240,0,9100,0;3#480,0,9100,0");
    game = screen();
    game->finishBreeding(cell(1));
    EXPECT_TRUE(game->placingCitizen());
    EXPECT_EQ(game->placeCitizenMode(), 1);
    EXPECT_EQ(controller().selectedCitizenItemId(), 9300);
    EXPECT_EQ(cell(2)->secondaryItemId(), 0);

    // A cave that vanished from the board does nothing.
    loadBoard("2#240,0,9100,0");
    game = screen();
    game->finishBreeding(CellBase::cellWithX(0, 0, 9600, 0));
    EXPECT_EQ(cell(2)->secondaryItemId(), 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(CreatureCommandsTest, TheUpgradeAsksWithTheCapacityAndKeepsTheRotation) {
    loadBoard("1#0,0,9700,0;2#480,0,9701,0", "[]", R"("cash": 100)");
    Ref<GameViewController> game = screen();
    game->upgradeMenuSelected(cell(2));
    auto* question = dynamic_cast<CreatureConfirmDialogView*>(ViewUtilOverlays::overlayOfClass("CreatureConfirmDialogView"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->promptLabel() ? question->promptLabel()->text() : String("<no label>"), String("Room For: 6"));

    // The hut fits its upgrade where it stands.
    game->readyUpgradeAndMoveCell(copyOf(*cell(1)));
    EXPECT_EQ(cell(1)->itemId(), 9800);
    EXPECT_EQ(game->mode(), 0);
    EXPECT_EQ(events().size(), 1u);

    // The turned hut's upgrade is the great hut turned the same way, carried on the cursor
    // when it cannot replace the hut; a cancel puts the hut back as it was.
    dropEvents();
    game->readyUpgradeAndMoveCell(copyOf(*cell(2)));
    EXPECT_EQ(cell(2)->itemId(), 9801);
    if (game->mode() == 14) {
        EXPECT_EQ(CursorBase::instance().attachedCell(), cell(2));
        // The game's move mode puts a cancelled cell back.
        const bool moveMode = ConfigManager::instance().C_NEW_ITEM_MOVE_MODE();
        ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(true);
        game->cancelMove();
        ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(moveMode);
        EXPECT_EQ(cell(2)->itemId(), 9701);
        EXPECT_TRUE(events().empty());
    }
}

TEST_F(CreatureCommandsTest, AHealedCreatureGoesHomeOrLeavesTheHospitalWithoutOne) {
    struct Case {
        const char* citizens;
        bool home;
        const char* why;
    };
    const Case cases[] = {
        {"[{'id':3,'itemId':9300,'homeCellId':1,'currentCellId':7}]", true, "back to its den"},
        {"[{'id':3,'itemId':9300,'homeCellId':0,'currentCellId':7}]", false, "its den is gone: out of the hospital"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        loadBoard("1#0,0,9400,0;7#240,240,9950,0", c.citizens);
        screen()->finishHealing(copyOf(*cell(7)));
        Ref<CreatureCitizen> fox = cast<CreatureCitizen>(BoardBase::ownBoard()->findCitizen(3));
        const Ref<CreatureCell> home = fox ? CreatureBoardManager::instance().habitatOfCitizen(fox.get()) : nullptr;
        EXPECT_EQ(home == cell(1), c.home);
        EXPECT_TRUE(!cell(7)->citizens() || cell(7)->citizens()->count() == 0) << "the hospital is empty";
        EXPECT_EQ(events().size(), 1u);
    }
}

// Fox 3 done evolving in cave 8: with its den standing the collect dialog shows and its action
// moves the fox home; with the den gone the fox leaves the cave without a dialog.
TEST_F(CreatureCommandsTest, AnEvolvedCreatureIsCollectedIntoItsDenOrLeavesTheCaveWithoutOne) {
    std::filesystem::copy_file(std::filesystem::path(LUMORA_SOURCE_DIR) / "vannic/lumora/Citizens/resources/CollectDialogView.nib",
                               bundle_ / "res/CollectDialogView.nib", std::filesystem::copy_options::overwrite_existing);
    struct Case {
        const char* citizens;
        bool dialog;
        const char* why;
    };
    const Case cases[] = {
        {"[{'id':3,'itemId':9300,'homeCellId':1,'currentCellId':8}]", true, "its den stands: the collect dialog"},
        {"[{'id':3,'itemId':9300,'homeCellId':0,'currentCellId':8}]", false, "no den: out of the cave, no dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ViewUtilOverlays::resetInstance();
        loadBoard("1#0,0,9400,0;8#240,240,9960,0,0,9300,0", c.citizens);
        ASSERT_TRUE(cell(8)->canCollectMetamorphosis());
        screen()->finishMorphing(copyOf(*cell(8)));
        auto* dialog = dynamic_cast<CollectDialogView*>(ViewUtilOverlays::overlayOfClass("CollectDialogView"));
        EXPECT_EQ(dialog != nullptr, c.dialog);
        if (dialog) {
            ASSERT_TRUE(dialog->actionBlock());
            dialog->actionBlock()();
            Ref<CreatureCitizen> fox = cast<CreatureCitizen>(BoardBase::ownBoard()->findCitizen(3));
            ASSERT_TRUE(fox);
            EXPECT_EQ(fox->currentCellId(), 1) << "home in its den";
        }
        EXPECT_TRUE(!cell(8)->citizens() || cell(8)->citizens()->count() == 0) << "the cave is empty";
    }
}

}  // namespace creature_commands_test
