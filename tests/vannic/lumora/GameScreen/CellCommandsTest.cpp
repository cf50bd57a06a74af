// The game screen's edit commands on a placed cell (sell, rotate, store), the way home, the
// move confirmation behind its configuration flag and what the board asks of the screen's
// mode. Each command acts on the board's own cell at the handed copy's point.

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace cell_commands_test {

class CellCommandsTest : public GameScreenTest {
protected:
    // A 10 x 10 board with the cells given; the sale asks from 100 coins. 9600 and 9700 are
    // the two turns of an arch (2 x 1, then 1 x 2), 9610 a lamp, 9620 a gem lamp, 9630 a
    // workshop built from parts, 9640 a lamp at the threshold, 9650 a rock that
    // never moves.
    void loadBoard(const std::string& cells) {
        load("", "", R"("sellItemCostConfirmThreshold": 100)",
             R"("9600": {"type": "Item", "id": 9600, "name": "Arch", "category": 5, "group": 9600, "subgroup": 9600, "width": 240,
                         "height": 120, "cost": 30, "flags": 8},
                "9700": {"type": "Item", "id": 9700, "name": "Arch", "category": 5, "group": 9600, "subgroup": 9600, "width": 120,
                         "height": 240, "cost": 30, "flags": 8},
                "9610": {"type": "Item", "id": 9610, "name": "Lamp", "category": 5, "width": 120, "height": 120, "cost": 99, "flags": 8},
                "9620": {"type": "Item", "id": 9620, "name": "Gem lamp", "category": 5, "width": 120, "height": 120, "cost": 1, "favorCost": 2},
                "9630": {"type": "Item", "id": 9630, "name": "Workshop", "category": 3, "width": 120, "height": 120, "cost": 10,
                         "parts": {"9610": {"quantity": 1}}},
                "9640": {"type": "Item", "id": 9640, "name": "Lamp", "category": 5, "width": 120, "height": 120, "cost": 100},
                "9650": {"type": "Item", "id": 9650, "name": "Rock", "category": 5, "width": 120, "height": 120, "flags": 16777216})",
             R"("board": {"type": "Board", "width": 1200, "height": 1200, "serializedCells": ")" + cells + "\"}");
        dropEvents();
    }
    Ref<GameViewController> screen() {
        Ref<GameViewController> page = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
        page->view();
        return page;
    }
    static Ref<CellBase> cellAt(float x, float z) { return BoardBase::currentBoard()->cellAtPoint(Vertex{x, 0, z}); }
    // A copy as a menu or dialog hands it: same point and item, not the board's cell.
    static Ref<CellBase> copyOf(const CellBase& cell) { return CellBase::cellWithX(cell.x(), cell.z(), cell.itemId(), 0); }
    static bool sellQuestionShown() {
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (cast<ConfirmSellDialogView>(view)) return true;
        return false;
    }
};

TEST_F(CellCommandsTest, TheFrameworksSaleAsksForGemsThePriceAtTheThresholdAndAFinishedBuilding) {
    struct Case {
        const char* cell;
        bool asks;
        const char* why;
    };
    const Case cases[] = {
        {"120,120,9610,0", false, "99 coins, below the threshold: sold at once"},
        {"120,120,9640,0", true, "100 coins, at the threshold"},
        {"120,120,9620,0", true, "a gem price, however cheap in coins"},
        {"120,120,9630,0", true, "a constructable building that is finished"},
        {"120,120,9630,0,256", false, "a constructable building still under construction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SingletonSlot<ViewUtilOverlays>::reset();
        loadBoard(c.cell);
        Ref<GameViewControllerBase> base = make<GameViewControllerBase>();
        Ref<CellBase> cell = cellAt(1, 1);
        ASSERT_TRUE(cell);
        base->sellCell(cell.get());
        EXPECT_EQ(sellQuestionShown(), c.asks);
        EXPECT_EQ(static_cast<bool>(cellAt(1, 1)), c.asks) << "sold only without the question";
    }
}

TEST_F(CellCommandsTest, ARotationTurnsTheBoardsCellRecordsItAndKeepsItOnTheCursor) {
    loadBoard("240,240,9600,0");
    Ref<GameViewController> game = screen();
    Ref<CellBase> arch = cellAt(2, 2);
    game->rotateCell(copyOf(*arch).get());
    EXPECT_EQ(arch->itemId(), 9700) << "the board's own cell turned";
    EXPECT_EQ(CursorBase::instance().attachedCell(), arch);
    EXPECT_EQ(CursorBase::instance().originalCellItemId(), 9700) << "a later cancel keeps the turn";
    EXPECT_EQ(events(), std::vector<std::string>{"m,240,240,9600,240,240,9700"});
}

TEST_F(CellCommandsTest, ARotationThatDoesNotFitOrHasNoTurnedFormIsRefusedWithAMessageFromTheRight) {
    struct Case {
        const char* cells;
        float x, z;
        int32_t itemId;
        const char* why;
    };
    const Case cases[] = {
        {"240,240,9600,0;240,360,9610,0", 2, 2, 9600, "the arch turned would reach (2, 3), where a lamp stands"},
        {"600,600,9610,0", 5, 5, 9610, "a lamp has no turned form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        loadBoard(c.cells);
        Ref<GameViewController> game = screen();
        if (game->infoMessageLabel()) game->infoMessageLabel()->setText(String());  // the case before's
        Ref<CellBase> cell = cellAt(c.x, c.z);
        game->rotateCell(cell.get());
        EXPECT_EQ(cell->itemId(), c.itemId);
        EXPECT_TRUE(events().empty());
        ASSERT_TRUE(game->infoMessageLabel());
        EXPECT_EQ(game->infoMessageLabel()->text(), StringFormats::localizedString("S_BASE_CANNOT_ROTATE"));
        ASSERT_TRUE(game->infoMessageView());
        const Rect banner = game->infoMessageView()->frame();
        EXPECT_GE(banner.origin.x + banner.size.width, ScreenMetrics::orientedWidth()) << "in at the right edge";
        EXPECT_GT(banner.origin.x, 0) << "not at the left";
    }
}

TEST_F(CellCommandsTest, WithQuickMoveAnUnfittingTurnHappensWithoutARecordAndStaysOnTheCursor) {
    ConfigManager::instance().setC_ITEM_QUICK_MOVE(true);
    loadBoard("240,240,9600,0;240,360,9610,0");
    Ref<GameViewController> game = screen();
    Ref<CellBase> arch = cellAt(2, 2);
    game->rotateCell(arch.get());
    EXPECT_EQ(arch->itemId(), 9700);
    EXPECT_TRUE(events().empty()) << "the move to a fitting spot records it";
    EXPECT_EQ(CursorBase::instance().attachedCell(), arch);
}

TEST_F(CellCommandsTest, StoringPutsTheBoardsCellAwayAndTakesItsOverlay) {
    loadBoard("240,240,9610,0");
    Ref<GameViewController> game = screen();
    Ref<CellBase> lamp = cellAt(2, 2);
    ItemModifyViewBase::instance()->setCell(lamp);
    game->storeCell(copyOf(*lamp).get());
    EXPECT_FALSE(cellAt(2, 2));
    EXPECT_EQ(events(), std::vector<std::string>{"st,240,240,9610"});
    EXPECT_FALSE(ItemModifyViewBase::instance()->cell()) << "the modify overlay hid";
}

TEST_F(CellCommandsTest, CommandsOnACellThatIsGoneDoNothing) {
    loadBoard("240,240,9600,0;600,600,9610,0");
    Ref<GameViewController> game = screen();
    Ref<CellBase> arch = cellAt(2, 2), lamp = cellAt(5, 5);
    const Ref<CellBase> archCopy = copyOf(*arch), lampCopy = copyOf(*lamp);
    ASSERT_TRUE(BoardBase::currentBoard()->removeCell(arch.get()) && BoardBase::currentBoard()->removeCell(lamp.get()));
    game->rotateCell(archCopy.get());
    game->storeCell(lampCopy.get());
    game->confirmedSellCell(lampCopy.get());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(archCopy->itemId(), 9600) << "the copy is not turned in its place";
}

TEST_F(CellCommandsTest, GoingHomeAsMeAsksNoServerAndRecordsGoingHome) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    performSelector(game.get(), "setMode:", {Value(9)});
    game->gotoFriendsBoardWithId(String("me"));
    EXPECT_FALSE(ViewUtilOverlays::processing()) << "no travel to wait for";
    EXPECT_EQ(game->mode(), 0);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events().front().substr(0, 11), "pace,gohome");
    game->gotoFriendsBoardWithId(String("2001"));
    EXPECT_TRUE(ViewUtilOverlays::processing()) << "the neighbour's board is asked for";
}

TEST_F(CellCommandsTest, WithoutTheMoveOverlayFlowConfirmCancelAndDoneDoNothing) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    // A lamp taken from storage, on the cursor at a free point.
    Ref<CellBase> lamp = CellBase::cellWithX(600, 600, 9610, 0);
    for (bool flow : {false, true}) {
        SCOPED_TRACE(flow ? "the move overlay flow" : "without it");
        ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(flow);
        performSelector(game.get(), "setMode:", {Value(10)});
        const size_t queued = ActionQueueBase::instance().queue().size();
        game->confirmMoveAtCell(lamp.get());
        EXPECT_EQ(ActionQueueBase::instance().queue().size(), queued + (flow ? 1 : 0)) << "a placement from storage queues its action";
        game->doneWithMovingItem();
        EXPECT_EQ(game->mode(), flow ? 11 : 10) << "a storage placement goes on as a move";
        game->cancelMove();
    }
}

TEST_F(CellCommandsTest, ConfirmingQueuesOnlyAPlacementAndAMoveKeepsItsCell) {
    ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(true);
    loadBoard("240,240,9610,0");
    Ref<GameViewController> game = screen();
    Ref<CellBase> lamp = cellAt(2, 2);
    for (int32_t mode : {9, 11}) {
        SCOPED_TRACE(mode);
        performSelector(game.get(), "setMode:", {Value(mode)});
        const size_t queued = ActionQueueBase::instance().queue().size();
        game->confirmMoveAtCell(lamp.get());
        EXPECT_EQ(ActionQueueBase::instance().queue().size(), queued);
        EXPECT_FALSE(game->movingItem());
    }
}

TEST_F(CellCommandsTest, TheBoardSeesMovingAndEditingModesAndHidesStatusesInThem) {
    loadBoard("120,120,9610,0;360,120,9650,0");
    Ref<GameViewController> game = screen();
    // The board's scene objects ask through the game's services, never the screen itself.
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    SingletonSlot<BoardServices>::install(make<LumoraBoardServices>());
    const GameScreenServices& board = GameScreenServices::instance();
    const Ref<CellBase> lamp = cellAt(1, 1);
    const Ref<CellBase> rock = cellAt(3, 1);
    ASSERT_TRUE(lamp && rock);
    struct Case {
        int32_t mode;
        bool editing, status, statusParticle;
    };
    const Case cases[] = {{0, false, true, true},  {6, true, false, false},  {7, true, false, false},
                          {9, true, false, false},  {10, true, false, false}, {11, true, false, false},
                          {12, false, true, true},  {14, true, false, false}, {15, true, false, false},
                          {24, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        performSelector(game.get(), "setMode:", {Value(c.mode)});
        EXPECT_EQ(game->inMovingEditingMode(), c.editing);
        EXPECT_EQ(game->showExpansionArrows(), !c.editing);
        EXPECT_EQ(game->shouldShowCellStatus(), c.status);
        EXPECT_EQ(game->shouldShowCellParticle(), !c.editing) << "plain particles show while choosing an expansion";
        EXPECT_EQ(game->shouldShowCellStatusParticle(), c.statusParticle);
        EXPECT_EQ(board.isInMovingOrEditingMode(), c.editing);
        EXPECT_EQ(board.shouldShowCellStatus(), c.status);
        EXPECT_EQ(board.shouldShowCellParticle(), !c.editing);
        EXPECT_EQ(board.shouldShowCellStatusParticle(), c.statusParticle);
        EXPECT_EQ(BoardServices::instance().showExpansionArrows(), !c.editing);
        EXPECT_FALSE(game->shouldFadePrimitivesForCell(lamp.get())) << "a movable cell never fades";
        EXPECT_EQ(game->shouldFadePrimitivesForCell(rock.get()), c.editing) << "a fixed one fades while editing";
    }
    performSelector(game.get(), "setMode:", {Value(0)});
    SingletonSlot<BoardServices>::reset();
    SingletonSlot<GameScreenServices>::reset();
}

}  // namespace cell_commands_test
