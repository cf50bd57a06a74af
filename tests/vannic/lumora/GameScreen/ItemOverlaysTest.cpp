// The overlays over a cell: the details' time left and what it shows, its delayed show; the
// modify overlay's limits on storing; the move overlay's confirm, its staying for the next
// stamp from storage and its selection of the placed cell; where an overlay stands; and the
// on-board expansion purchase dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameScreen/OnBoardExpansionDialogView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameScreen/ItemOverlayViews.h"

namespace item_overlays_test {

// The details overlay counting its shows.
class CountingDetailsView : public ItemDetailsView {
public:
    void show() override {
        ++shows;
        ItemDetailsView::show();
    }
    int shows = 0;
};

class ItemOverlaysTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        for (const char* folder : {GAME_SCREEN_RESOURCES, FRAMEWORK_GAME_SCREEN_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
        // Texts as a download might bring them; the seconds' one with specifiers it has no values for.
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app)
            << "\"S_BASE_DAYS_AND_HOURS\" = \"%dd %dh\";\n\"S_BASE_HOURS_AND_MINUTES\" = \"%dh %dm\";\n"
               "\"S_BASE_MINUTES_AND_SECONDS\" = \"%dm %ds\";\n\"S_BASE_SECONDS_ONLY\" = \"%ds%@%s%d\";\n"
               "\"S_BASE_BOARD_EXPAND\" = \"%d by %d\";\n\"S_BASE_LEVEL_REQUIRED\" = \"Level %d\";\n"
               "\"S_BASE_NEIGHBOR_NEEDED\" = \"%d neighbour\";\n\"S_BASE_NEIGHBORS_NEEDED\" = \"%d neighbours\";\n";
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        GameScreenTest::TearDown();
    }
    // 9610 a storable lamp, 9611 a storable habitat, 9612 a storable building, 9613 a
    // building of maturity 0, 9614 foliage; 9801 and 9802 the cash and favor offers of an
    // 8 x 4 expansion from level 10 for four in a group, 9803 the same cash offer at any level.
    void loadBoard(const std::string& cells, const std::string& player = "", const std::string& more = "") {
        load("", player, "",
             R"("9610": {"type": "Item", "id": 9610, "name": "Lamp", "category": 5, "width": 120, "height": 120, "flags": 8},
                "9611": {"type": "Item", "id": 9611, "name": "Den", "category": 4, "width": 120, "height": 120, "flags": 8},
                "9612": {"type": "Item", "id": 9612, "name": "Mill", "category": 3, "width": 120, "height": 120, "flags": 8},
                "9613": {"type": "Item", "id": 9613, "name": "Tower", "category": 3, "width": 120, "height": 120},
                "9614": {"type": "Item", "id": 9614, "name": "Thicket", "category": 8, "width": 120, "height": 120},
                "9801": {"type": "Item", "id": 9801, "name": "Plot", "rewardValue": 960, "rewardValue2": 480, "minLevel": 10,
                         "minGroupSize": 4, "cost": 500},
                "9802": {"type": "Item", "id": 9802, "name": "Plot", "favorCost": 7},
                "9803": {"type": "Item", "id": 9803, "name": "Plot", "rewardValue": 960, "rewardValue2": 480, "minGroupSize": 4,
                         "cost": 500})",
             R"("board": {"type": "Board", "width": 1200, "height": 1200, "serializedCells": ")" + cells + "\"}" +
                 (more.empty() ? "" : ", " + more));
    }
    Ref<GameViewController> screen() {
        Ref<GameViewController> page = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
        page->view();
        return page;
    }
    static Ref<CellBase> cellAt(float x, float z) { return BoardBase::currentBoard()->cellAtPoint(Vertex{x, 0, z}); }
    template <class T>
    static Ref<T> loaded() {
        Ref<T> view = make<T>();
        view->init();
        return view;
    }
};

TEST_F(ItemOverlaysTest, TheTimeLeftInItsTwoLargestUnitsThroughTheCheckedFormatter) {
    loadBoard("");
    for (const auto& [seconds, text] : {std::pair{90061, "1d 1h"}, {86400, "1d 0h"}, {3600, "1h 0m"}, {3599, "59m 59s"}, {60, "1m 0s"}})
        EXPECT_EQ(ItemDetailsView::timeLeftText(seconds), text) << seconds;
    // The downloaded text's extra specifiers read nothing.
    EXPECT_EQ(ItemDetailsView::timeLeftText(59).str().substr(0, 3), "59s");
}

TEST_F(ItemOverlaysTest, ABuildingOfMaturityZeroShowsItsNameAlone) {
    loadBoard("120,120,9613,0");
    Ref<ItemDetailsView> details = loaded<ItemDetailsView>();
    details->updateWithCell(cellAt(1, 1));
    ASSERT_TRUE(details->cell()) << "a building of maturity 0 deserves the overlay";
    EXPECT_FALSE(details->visitorNameLabel()->isHidden());
    EXPECT_EQ(details->visitorNameLabel()->text(), "Tower");
    for (UIView* view : {static_cast<UIView*>(details->nameLabel().get()), static_cast<UIView*>(details->timeLeftLabel().get()),
                         static_cast<UIView*>(details->clockImage().get()), static_cast<UIView*>(details->percentLabel().get())})
        EXPECT_TRUE(view->isHidden());
}

TEST_F(ItemOverlaysTest, TwoDelayedShowsLeaveOneAndAHideCancelsIt) {
    loadBoard("120,120,9613,0");
    screen();
    Ref<CountingDetailsView> details = make<CountingDetailsView>();
    details->init();
    details->updateWithCell(cellAt(1, 1));
    details->showWithDelay(0.5f);
    details->showWithDelay(0.5f);
    EXPECT_TRUE(details->willShow());
    RunLoop::main().runUntilDate(clock_->now() + 1);
    EXPECT_EQ(details->shows, 1);
    details->showWithDelay(0.5f);
    details->hide();
    EXPECT_FALSE(details->willShow());
    RunLoop::main().runUntilDate(clock_->now() + 1);
    EXPECT_EQ(details->shows, 1);
}

TEST_F(ItemOverlaysTest, StoringIsDimmedForHabitatsBuildingsSecondItemsAndCellsNotReady) {
    struct Case {
        const char* cell;
        bool storable;
        const char* why;
    };
    const Case cases[] = {
        {"120,120,9610,0", true, "a ready decoration"},
        {"120,120,9611,0", false, "a habitat"},
        {"120,120,9612,0", false, "a building"},
        {"120,120,9610,0,0,4001,1", false, "a second item on the cell"},
        {"120,120,9610,0,256", false, "under construction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        loadBoard(c.cell);
        Ref<ItemModifyView> modify = loaded<ItemModifyView>();
        modify->updateWithCell(cellAt(1, 1));
        ASSERT_TRUE(modify->cell());
        EXPECT_EQ(modify->storeButton()->isEnabled(), c.storable);
        EXPECT_EQ(modify->storeButton()->alpha(), c.storable ? 1.0 : item_overlays::kUnusableAlpha);
        EXPECT_EQ(modify->storeLabel()->alpha(), c.storable ? 1.0 : item_overlays::kUnusableAlpha);
    }
    loadBoard("120,120,9614,0");
    Ref<ItemModifyView> modify = loaded<ItemModifyView>();
    modify->updateWithCell(cellAt(1, 1));
    EXPECT_FALSE(modify->cell()) << "foliage shows no modify overlay";
}

TEST_F(ItemOverlaysTest, ConfirmIsOfferedOnlyWhereTheCursorMayPutTheCell) {
    loadBoard("240,240,9610,0");
    Ref<ItemMoveView> move = loaded<ItemMoveView>();
    for (const auto& [x, valid] : {std::pair{600, true}, {240, false}}) {
        SCOPED_TRACE(x);
        Ref<CellBase> phantom = CellBase::cellWithX(x, 240, 9610, 0);
        phantom->setPhantom(true);
        CursorBase::instance().setAllowedOutside(true);
        CursorBase::instance().setAttachedCell(phantom);
        move->updateWithCell(phantom);
        EXPECT_EQ(move->confirmButton()->isEnabled(), valid);
        EXPECT_EQ(move->confirmButton()->alpha(), valid ? 1.0 : item_overlays::kUnusableAlpha);
        EXPECT_FALSE(move->rotateButton()->isEnabled()) << "a phantom does not turn";
    }
}

TEST_F(ItemOverlaysTest, AnOverlayStandsCentredWithItsBottomOnThePoint) {
    const Point origin = item_overlays::originAbove(Point{200, 300}, Size{101, 40});
    EXPECT_EQ(origin.x, 150) << "101 wide: 50 to the left";
    EXPECT_EQ(origin.y, 260);
}

TEST_F(ItemOverlaysTest, AStampFromStorageKeepsTheOverlayWithThreeLeftAndHidesItWithTheLast) {
    ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(true);
    for (const auto& [count, keeps] : {std::pair{3, true}, {1, false}}) {
        SCOPED_TRACE(count);
        loadBoard("", "", R"("storedItems": {"9610": {"type": "UserItem", "itemId": 9610, "count": )" + std::to_string(count) + "}}");
        Ref<GameViewController> game = screen();
        game->setCurrentItemId(9610);
        game->placeItemInWorldWithGameMode(10);
        Ref<ItemMoveViewBase> move = ItemMoveView::instance();
        ASSERT_TRUE(move && move->showing());
        move->confirmAction();
        EXPECT_EQ(move->showing(), keeps);
        move->hide();
    }
}

// A double tap on a stamp's OK queues one placement; a tap after the spacing places again.
TEST_F(ItemOverlaysTest, AStampsOkTappedTwiceQuicklyPlacesOnce) {
    ConfigManager::instance().setC_NEW_ITEM_MOVE_MODE(true);
    loadBoard("", "", R"("storedItems": {"9610": {"type": "UserItem", "itemId": 9610, "count": 5}})");
    Ref<GameViewController> game = screen();
    game->setCurrentItemId(9610);
    game->placeItemInWorldWithGameMode(10);
    Ref<ItemMoveViewBase> move = ItemMoveView::instance();
    ASSERT_TRUE(move && move->showing());
    const auto queued = [] { return ActionQueueBase::instance().queue().size(); };
    const size_t before = queued();
    const auto stampAt = [&](float x) {
        if (Ref<CellBase> carried = CursorBase::instance().attachedCell()) carried->setPoint(Vertex{x, 0, 6});
        move->confirmAction();
    };
    stampAt(0);
    stampAt(1);  // 0.08 s later in the game, on the next square
    EXPECT_EQ(queued(), before + 1) << "one placement";
    clock_->advance(ItemMoveView::kConfirmSpacing + 0.05);
    stampAt(2);
    EXPECT_EQ(queued(), before + 2) << "the next tap places again";
    move->hide();
}

TEST_F(ItemOverlaysTest, TheCellAtTheConfirmedPointIsSelectedAskedAgainEveryTenthTwentyTimes) {
    loadBoard("120,120,9610,0");
    screen();
    Ref<ItemMoveView> move = loaded<ItemMoveView>();
    // The count is the process's: a find sets it back to 0.
    move->setLastCellPoint(Vertex{1, 0, 1});
    move->trySelectCellAtCurrentPoint();
    ASSERT_EQ(ItemMoveView::selectionRetries(), 0);
    EXPECT_EQ(GameControllerBase::instance().selectedCell(), cellAt(1, 1));
    move->setLastCellPoint(Vertex{3, 0, 3});
    move->trySelectCellAtCurrentPoint();
    EXPECT_EQ(ItemMoveView::selectionRetries(), 1);
    RunLoop::main().runUntilDate(clock_->now() + 1.95);
    EXPECT_EQ(ItemMoveView::selectionRetries(), 20);
    RunLoop::main().runUntilDate(clock_->now() + 0.2);
    EXPECT_EQ(ItemMoveView::selectionRetries(), 0) << "the 21st attempt gives up";
    EXPECT_FALSE(GameControllerBase::instance().selectedCell());

    // A cell placed meanwhile is found at the next attempt.
    move->trySelectCellAtCurrentPoint();
    ASSERT_TRUE(BoardManagerBase::instance().addCellWithPoint(Vertex{3, 0, 3}, 9610));
    RunLoop::main().runUntilDate(clock_->now() + 0.15);
    EXPECT_EQ(ItemMoveView::selectionRetries(), 0);
    EXPECT_EQ(GameControllerBase::instance().selectedCell(), cellAt(3, 3));
}

TEST_F(ItemOverlaysTest, TheExpansionDialogStatesItsSizeAndWhyTheCashPurchaseWaits) {
    struct Case {
        int32_t cashItem;
        int neighbours;
        const char* reason;  // nil: the cash purchase is open
    };
    // The sample player is below level 10.
    const Case cases[] = {{9801, 3, "Level 10"}, {9803, 2, "1 neighbour"}, {9803, 1, "2 neighbours"}, {9803, 3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cashItem) + " " + std::to_string(c.neighbours));
        std::string members;
        for (int i = 0; i < c.neighbours; ++i) members += std::string(i ? "," : "") + R"({"profileId": ")" + std::to_string(2001 + i) + "\"}";
        loadBoard("", "", R"("groupMembers": [)" + members + "]");
        ASSERT_LT(context().userInfo()->level(), 10);
        Ref<OnBoardExpansionDialogView> dialog = OnBoardExpansionDialogView::viewWithExpansion(c.cashItem, 9802);
        EXPECT_EQ(dialog->descriptionLabel()->text(), "8 by 4");
        EXPECT_EQ(dialog->buyButton()->isEnabled(), c.reason == nullptr);
        EXPECT_TRUE(dialog->buyWithGemsButton()->isEnabled()) << "favor is never held back";
        EXPECT_EQ(dialog->neighborsLabel()->isHidden(), c.reason == nullptr);
        if (c.reason) EXPECT_EQ(dialog->neighborsLabel()->text(), c.reason);
        EXPECT_NE(dialog->coinsLabel()->text().str().find("500"), std::string::npos) << "the cash price is written";
        EXPECT_EQ(dialog->buyButton()->tag(), c.cashItem);
        EXPECT_EQ(dialog->buyWithGemsButton()->tag(), 9802);
    }
}

}  // namespace item_overlays_test
