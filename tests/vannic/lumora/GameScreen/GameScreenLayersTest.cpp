// The game screen as the page the player plays on: its layout file's views, the display state
// it loads in by board, the modes with the framework's and the genre's reactions, the display
// states, the timed overlay refreshes, the debug labels, the sale and placement confirmations
// and the timer text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/ui/UIControl.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameScreen/ItemOverlayViews.h"

namespace gamescreen_layers_test {

// A game screen whose class answers the expansion question with an operation of its own.
class ChoosingScreen : public GameViewController {
    DECLARE_CLASS(ChoosingScreen, GameViewController)
public:
    bool choosing() const { return true; }
};
BEGIN_METHODS(ChoosingScreen)
METHOD("selectExpansionMode", &ChoosingScreen::choosing)
END_METHODS

class GameScreenLayersTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(GAME_SCREEN_RESOURCES))
            std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app) << "\"S_BASE_FPS\" = \"%.1f fps %@ used %@ free\";\n";
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<ContextMenu>::reset();
        GameControllerBase::useClass<GameController>();
        CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
    }
    void TearDown() override {
        Clock::setCurrent(nullptr);
        GameViewControllerBase::setVmStatisticsPath("/proc/meminfo");
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
    void loadBoard() {
        load("", "", "",
             R"("9200": {"type": "Item", "id": 9200, "name": "Tower", "category": 3, "cost": 50},
                "9300": {"type": "Item", "id": 9300, "name": "Fox", "category": 1, "flags": 8, "creature": {}})",
             R"("board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": "0,0,9200,0;240,0,9300,0"})");
    }
    Ref<GameViewController> screen() {
        Ref<GameViewController> page = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
        page->view();
        return page;
    }
};

TEST_F(GameScreenLayersTest, TheLayoutFileGivesTheHudItsViewsAndTheHomeBoardItsFrame) {
    loadBoard();
    Ref<GameViewController> game = screen();
    ASSERT_TRUE(game->topHeaderView() && game->cashButton() && game->mainMenuButton() && game->editMenuView());
    EXPECT_EQ(game->mode(), 0);
    EXPECT_EQ(game->displayState(), 0);
    EXPECT_FALSE(game->topHeaderView()->isHidden());
    EXPECT_TRUE(game->visitorHeader()->isHidden());
    EXPECT_TRUE(game->editMenuView()->isHidden());
    EXPECT_FALSE(game->questExternal2Button()) << "a phone keeps one external quest button";
    EXPECT_TRUE(game->eventHandler()) << "the board's input handler";
    EXPECT_EQ(game->view()->accessibilityLabel(), "Game View");
    EXPECT_EQ(game->cashButton()->accessibilityLabel(), "Cash Button");
}

TEST_F(GameScreenLayersTest, TheBoardBeingVisitedChoosesTheStateTheScreenLoadsIn) {
    struct Case {
        int32_t boardType;
        int32_t state;
    };
    // 1 a neighbour's board, 4 a rival's, 3 a role-play area; an arena (5) leaves the state
    // as it was made.
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{3, 7}, Case{5, 0}}) {
        SCOPED_TRACE(c.boardType);
        loadBoard();
        context().setBoardType(c.boardType);
        Ref<GameViewController> page = make<GameViewController>();
        page->view();
        EXPECT_EQ(page->displayState(), c.state);
    }
}

TEST_F(GameScreenLayersTest, EachModeGetsTheBaseAndGenreReactions) {
    loadBoard();
    Ref<GameViewController> game = screen();
    struct Case {
        int32_t mode;
        int32_t state;          // display state after the switch
        bool menuButtonHidden;  // the genre's play (shown) or edit (hidden) HUD
    };
    for (const Case& c : {Case{0, 0, false}, Case{6, 3, true}, Case{7, 3, true}, Case{9, 3, true}, Case{15, 3, true},
                          Case{14, 3, true}, Case{3, 3, false}, Case{8, 3, false}, Case{18, 3, false}}) {
        SCOPED_TRACE(c.mode);
        performSelector(game.get(), "setMode:", {Value(c.mode)});
        EXPECT_EQ(game->mode(), c.mode);
        EXPECT_EQ(game->displayState(), c.state);
        EXPECT_EQ(game->mainMenuButton()->isHidden(), c.menuButtonHidden);
    }
    // Mode 0 shows the home frame again with plowed land as the item.
    performSelector(game.get(), "exitEditMode");
    EXPECT_EQ(game->displayState(), 0);
    EXPECT_EQ(game->currentItemId(), 2);
    // 10 and 11 change only the display state: the level button, which the play HUD would
    // show, keeps its state.
    game->levelButton()->setHidden(true);
    performSelector(game.get(), "setMode:", {Value(11)});
    EXPECT_EQ(game->displayState(), 3);
    EXPECT_TRUE(game->levelButton()->isHidden());
}

TEST_F(GameScreenLayersTest, TheEditMenusTurnMarksItselfAloneAndNamesItsMode) {
    loadBoard();
    Ref<GameViewController> game = screen();
    ASSERT_TRUE(game->editRotateButton() && game->editSellButton() && game->editMoveButton() && game->toolLabel());
    game->editSellButton()->setSelected(true);
    game->editRotateButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(game->mode(), 15);
    EXPECT_TRUE(game->editRotateButton()->isSelected());
    EXPECT_FALSE(game->editSellButton()->isSelected());
    EXPECT_FALSE(game->editMoveButton()->isSelected());
    EXPECT_EQ(game->toolLabel()->text(), StringFormats::localizedString("S_BASE_ROTATE_ITEMS"));
    EXPECT_FALSE(game->editMenuView()->isHidden()) << "the edit menu stays up";
}

TEST_F(GameScreenLayersTest, ThePlacedItemIsPlowedLandUntilOneIsChosenOrWhilePlowing) {
    loadBoard();
    Ref<GameViewController> game = screen();
    game->setCurrentItemId(0);
    EXPECT_EQ(game->currentItemId(), 2) << "nothing stored";
    game->setCurrentItemId(9200);
    EXPECT_EQ(game->currentItemId(), 9200);
    performSelector(game.get(), "setMode:", {Value(8)});
    EXPECT_EQ(game->currentItemId(), 2) << "plowing stores plowed land";
    game->setMovingItem(true);
    EXPECT_FALSE(game->movingItem()) << "the cursor holds no cell";
}

TEST_F(GameScreenLayersTest, StateThreeStripsEveryGroup) {
    loadBoard();
    Ref<GameViewController> game = screen();
    performSelector(game.get(), "setDisplayState:", {Value(3)});
    for (UIView* view : {game->topHeaderView().get(), game->toolMenuView().get(), static_cast<UIView*>(game->mainMenuButton().get()),
                         static_cast<UIView*>(game->socialButton().get()), static_cast<UIView*>(game->cameraButton().get()),
                         static_cast<UIView*>(game->noticeButton().get()), static_cast<UIView*>(game->storageItemImageView().get()),
                         game->questView().get(), game->friendMenuView().get(), game->visitorHeader().get()})
        EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(game->editMenuView()->isHidden()) << "the genre's move controls";
}

TEST_F(GameScreenLayersTest, TheDetailsOverlayRefreshesAtMostEveryHalfSecond) {
    loadBoard();
    Ref<GameViewController> game = screen();
    Ref<ManualClock> clock = make<ManualClock>(100);
    Clock::setCurrent(clock);
    // The tower of maturity 0 keeps the overlay up.
    Ref<ItemDetailsViewBase> details = ItemDetailsViewBase::instance();
    details->updateWithCell(BoardBase::currentBoard()->cells().front());
    ASSERT_EQ(details->lastUpdated(), 100);
    for (int tick = 1; tick <= 8; ++tick) {
        clock->advance(0.25);
        game->updateDetailsView();
        EXPECT_EQ(details->lastUpdated(), 100 + 0.5 * (tick / 2)) << "after " << tick * 0.25 << " s";
    }
    details->hide();
}

TEST_F(GameScreenLayersTest, TheRefreshSkipsTheOverlaysOnlyWhileNoneHasAnythingToRefresh) {
    loadBoard();
    Ref<GameViewController> game = screen();
    Ref<ManualClock> clock = make<ManualClock>(100);
    Clock::setCurrent(clock);
    game->updateDetailsView();
    ASSERT_TRUE(itemOverlaysAtRest()) << "made by the refresh, none up";
    Ref<CellBase> tower = BoardBase::currentBoard()->cells().front();
    Ref<ItemDetailsViewBase> details = ItemDetailsViewBase::instance();
    details->updateWithCell(tower);
    EXPECT_FALSE(itemOverlaysAtRest()) << "the details hold a cell";
    details->hide();
    EXPECT_TRUE(itemOverlaysAtRest());
    details->showWithDelay(0.5f);
    EXPECT_FALSE(itemOverlaysAtRest()) << "a show on its way";
    clock->advance(1);
    game->updateDetailsView();
    EXPECT_TRUE(itemOverlaysAtRest()) << "the refresh of an overlay without a cell drops its show";
    for (Ref<XibView> overlay : {Ref<XibView>(ItemModifyViewBase::instance()), Ref<XibView>(ItemMoveViewBase::existingInstance())}) {
        SCOPED_TRACE(overlay->className());
        performSelector(overlay.get(), "updateWithCell:", {Value(tower)});
        performSelector(overlay.get(), "show");
        ASSERT_TRUE(performSelector(overlay.get(), "showing").boolValue());
        EXPECT_FALSE(itemOverlaysAtRest()) << "shown";
        performSelector(overlay.get(), "hide");
        EXPECT_TRUE(itemOverlaysAtRest());
    }
}

TEST_F(GameScreenLayersTest, TheControllerAsksEachScreenClassByTheOperationItAnswersWith) {
    loadBoard();
    Ref<GameViewController> game = screen();
    auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance());
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->canRefreshContextualMenu()) << "the game's screen chooses no expansion";
    CallCenter::registerViewController(make<ChoosingScreen>(), "GameViewController");
    EXPECT_FALSE(controller->canRefreshContextualMenu()) << "a class of its own answers by its own operation";
    CallCenter::registerViewController(game, "GameViewController");
    EXPECT_TRUE(controller->canRefreshContextualMenu());
}

TEST_F(GameScreenLayersTest, TheBuildLabelAndTheMemoryFigures) {
    EXPECT_EQ(GameViewControllerBase::buildLabelText(12345, "QS", "E", "2.6.0", "412", "Aug  6 2015", "17:49:37", "r9999"),
              "12345 QSE2.6.0 412 Aug  6 2015 17:49:37 r9999");
    GameViewControllerBase::VmStatistics statistics;
    ASSERT_TRUE(GameViewControllerBase::parseVmStatistics("MemTotal: 8388608 kB\nMemFree: 2097152 kB\nActive: 4194304 kB\n"
                                                          "Inactive: 1048576 kB\n",
                                                          4096, statistics));
    EXPECT_EQ((statistics.activePages + statistics.inactivePages) * statistics.pageSize >> 20, 5120u) << "no wrap at 4 GiB";
    EXPECT_EQ(statistics.freePages * statistics.pageSize >> 20, 2048u);
    EXPECT_FALSE(GameViewControllerBase::parseVmStatistics("garbage", 4096, statistics));

    loadBoard();
    Ref<GameViewController> game = screen();
    const std::filesystem::path meminfo = std::filesystem::path(bundle_ / "meminfo");
    std::ofstream(meminfo) << "MemFree:        2097152 kB\nActive:         4194304 kB\nInactive:       1048576 kB\n";
    GameViewControllerBase::setVmStatisticsPath(std::string(meminfo));
    game->updateFPS(30);
    EXPECT_NE(game->framesPerSecLabel()->text().view().find("5,120"), std::string_view::npos) << game->framesPerSecLabel()->text().view();
    EXPECT_NE(game->framesPerSecLabel()->text().view().find("2,048"), std::string_view::npos);
    // Unreadable statistics show zero memory; the frame rate still shows.
    GameViewControllerBase::setVmStatisticsPath(std::string(bundle_ / "missing"));
    game->updateFPS(30);
    EXPECT_EQ(game->framesPerSecLabel()->text().view().find("5,120"), std::string_view::npos);
}

TEST_F(GameScreenLayersTest, ValuableItemsAndCreaturesAskBeforeTheyAreSold) {
    loadBoard();
    Ref<GameViewController> game = screen();
    auto* constants = dynamic_cast<AppGameConstants*>(context().appConstants().get());
    ASSERT_TRUE(constants);
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<CellBase> tower = board->cells().at(0);
    constants->setSellItemCostConfirmThreshold(50);
    game->sellCell(tower.get());
    EXPECT_EQ(board->cells().size(), 2u) << "a coin price at the threshold asks first";
    constants->setSellItemCostConfirmThreshold(51);
    game->sellCell(tower.get());
    EXPECT_EQ(board->cells().size(), 1u) << "below it the tower is sold at once";
    // A cell already gone is not sold again.
    game->confirmedSellCell(tower.get());
    EXPECT_EQ(board->cells().size(), 1u);
}

TEST_F(GameScreenLayersTest, TimerTextsAndCraftPlacementsMissingTheirFields) {
    loadBoard();
    Ref<GameViewController> game = screen();
    for (const auto& [seconds, text] : {std::pair{59, "00:59"}, {125, "02:05"}, {600, "10:00"}, {3725, "62:05"}, {-5, "00:00"}})
        EXPECT_EQ(game->timerFromSeconds(seconds), text);
    performSelector(game.get(), "setMode:", {Value(6)});
    game->confirmMoveAtCell(nullptr, "craft;240;360");
    EXPECT_EQ(game->mode(), 6) << "nothing placed, the placement goes on";
}

}  // namespace gamescreen_layers_test
