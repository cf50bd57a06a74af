// Taps that start or finish an expansion through the game's board manager: the block models
// take a tap while the screen chooses an expansion or a block is being built, at most once
// every 2 seconds; an expansion's aspirational information takes the tap before a reward
// message; the game's port shows the arrows unless items are moved or edited, asks the game
// screen about purchases and keeps the dialogs asked for.
#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/test_support/FakeBoardServices.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Quests/Quest.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {

// The game screen as far as expansions ask it.
class ExpansionChoiceScreen : public Object {
    DECLARE_CLASS(ExpansionChoiceScreen, Object)
public:
    bool choosing = false;
    bool editing = false;
    bool selectExpansionMode() { return choosing; }
    bool inMovingEditingMode() { return editing; }
};

// The game screen as the game's port asks it about expansions: what it was asked, in order.
class ExpansionPurchaseScreen : public Object {
    DECLARE_CLASS(ExpansionPurchaseScreen, Object)
public:
    std::vector<std::string> calls;
    void addExpansion(int64_t id) { calls.push_back("buy " + std::to_string(id)); }
    void showBlockExpansionQuestView(const Ref<QuestBase>& quest) { calls.push_back("quest " + std::to_string(quest->questId())); }
    bool shouldShowExpansionDialogView(int64_t id) {
        calls.push_back("dialog? " + std::to_string(id));
        return false;
    }
    bool shouldAddLandBlockExpansionWithNoDialog(int64_t id) {
        calls.push_back("at once? " + std::to_string(id));
        return true;
    }
    void showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion) {
        calls.push_back("finish " + std::to_string(expansion->expansionId()));
    }
};

}  // namespace

BEGIN_METHODS(ExpansionPurchaseScreen)
METHOD("addExpansion:", &ExpansionPurchaseScreen::addExpansion)
METHOD("showBlockExpansionQuestView:", &ExpansionPurchaseScreen::showBlockExpansionQuestView)
METHOD("shouldShowExpansionDialogView:", &ExpansionPurchaseScreen::shouldShowExpansionDialogView)
METHOD("shouldAddLandBlockExpansionWithNoDialog:", &ExpansionPurchaseScreen::shouldAddLandBlockExpansionWithNoDialog)
METHOD("showOnBoardBlockExpansionCompleteDialog:", &ExpansionPurchaseScreen::showOnBoardBlockExpansionCompleteDialog)
END_METHODS

BEGIN_METHODS(ExpansionChoiceScreen)
METHOD("selectExpansionMode", &ExpansionChoiceScreen::selectExpansionMode)
METHOD("inMovingEditingMode", &ExpansionChoiceScreen::inMovingEditingMode)
END_METHODS

namespace {

// Block 2 (grid 20 to 25 by 0 to 10) is offered next, with a word about what lies there;
// block 3 is the one below the board.
const char* const kTapExpansions = R"("expansions": {
    "2": {"type": "Expansion", "id": 2, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200},
    "3": {"type": "Expansion", "id": 3, "boardVersion": 1, "x": 0, "z": 2400, "width": 2400, "height": 600}})";
const char* const kTapConstants = R"("initialBoardNeighborExpansionsMap": {"1": [2]},
    "aspirationalExpansionInfo": {"2": {"title": "Beyond the river", "description": "Dragons of the deep"}})";
const Vertex kInBlock2{21, 0, 5};

class ExpansionTapsTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        Clock::setCurrent(clock_);
        SingletonSlot<BoardServices>::install(services_);
        SingletonSlot<GameControllerServices>::install(controller_);
        SingletonSlot<CallCenter>::reset();
        CallCenter::registerViewController(screen_, "GameViewController");
        // The game's configuration: blocks, tapped within their rectangles.
        ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
        ConfigManager::instance().setC_BLOCK_EXPANSION_USE_BOUNDING_BOX(true);
    }
    void TearDown() override {
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<BoardServices>::reset();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        CreatureBoardFixture::TearDown();
    }
    // The board with block 3 bought and, unless finished, still being built.
    Ref<Board> loadBoard(bool block3Finished = true) {
        const std::string bought = block3Finished ? R"("serializedUserExpansions": "3,0")" : R"("serializedUserExpansions": "3,0,1")";
        Ref<Board> board = load(kTapConstants, bought, kTapExpansions);
        if (board) board->refreshOnBoardExpansions();
        return board;
    }
    bool tapAt(const Vertex& ground) {
        services_->worldPoint = ground;
        return BoardManager::instance().expandIfNeeded(Point{100, 100});
    }
    // Client time moves on and the main loop runs what fell due.
    void wait(double seconds) {
        clock_->advance(seconds);
        RunLoop::main().runOnce();
    }

    Ref<ManualClock> clock_ = make<ManualClock>(kNow);
    Ref<FakeBoardServices> services_ = make<FakeBoardServices>();
    Ref<FakeGameControllerServices> controller_ = make<FakeGameControllerServices>();
    Ref<ExpansionChoiceScreen> screen_ = make<ExpansionChoiceScreen>();
};

TEST_F(ExpansionTapsTest, WhileChoosingATapOnTheNextBlockAsksForItsPurchaseAtMostOnceEveryTwoSeconds) {
    ASSERT_TRUE(loadBoard());
    screen_->choosing = true;
    ASSERT_TRUE(tapAt(kInBlock2));
    EXPECT_EQ(services_->screens, std::vector<std::string>{"blockExpansion 2"});
    EXPECT_FALSE(tapAt(kInBlock2)) << "at once";
    wait(1.9);
    EXPECT_FALSE(tapAt(kInBlock2)) << "1.9 s later";
    wait(0.1);
    EXPECT_TRUE(tapAt(kInBlock2)) << "2 s later";
    EXPECT_EQ(services_->screens, (std::vector<std::string>{"blockExpansion 2", "blockExpansion 2"}));
}

TEST_F(ExpansionTapsTest, OutsideTheChoiceWithNothingBeingBuiltTheBlocksTakeNoTapAndTheGateStaysOpen) {
    ASSERT_TRUE(loadBoard());
    EXPECT_FALSE(tapAt(kInBlock2));
    EXPECT_TRUE(services_->screens.empty());
    EXPECT_TRUE(BoardManager::instance().canEnterExpandIfNeeded());
}

TEST_F(ExpansionTapsTest, ATapOnTheBlockBeingBuiltOffersToFinishItButNotOffTheHomeBoard) {
    Ref<Board> board = loadBoard(false);
    ASSERT_TRUE(board);
    ASSERT_TRUE(tapAt({5, 0, 21}));
    EXPECT_EQ(services_->screens, std::vector<std::string>{"finishExpansion 3"});
    wait(2);
    GameContext::instance().setBoardType(1);  // a neighbour's
    EXPECT_FALSE(tapAt({5, 0, 21}));
    EXPECT_EQ(services_->screens.size(), 1u);
}

TEST_F(ExpansionTapsTest, AspirationalInformationShowsStrictlyInsideItsBlockInsteadOfTheRewardMessage) {
    ASSERT_TRUE(loadBoard());
    BoardManager& manager = BoardManager::instance();
    const struct {
        Vertex ground;
        bool editing, tutorial, shown;
    } cases[] = {
        {kInBlock2, false, false, true},
        {{20, 0, 5}, false, false, false},  // on its edge
        {{10, 0, 5}, false, false, false},  // on the board
        {kInBlock2, true, false, false},
        {kInBlock2, false, true, false},
    };
    Ref<AnswerService> tutorial = make<AnswerService>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    for (const auto& c : cases) {
        screen_->editing = c.editing;
        tutorial->inTutorial = c.tutorial;
        controller_->calls.clear();
        services_->worldPoint = c.ground;
        EXPECT_EQ(manager.tappedOnAspirationalExpansionInfo(Point{1, 1}), c.shown) << c.ground.x;
        EXPECT_FALSE(manager.showExpansionRewardInfo(Point{1, 1})) << "no reward markers here";
        // Asked once by each query.
        EXPECT_EQ(controller_->callsStartingWith("showMessageDialog").size(), c.shown ? 2u : 0u) << c.ground.x;
    }
}

// The purchase, the quest page and the land dialog's questions are the game screen's (its
// purchase, with the choice it ends, is tested with the screen); the finishing of the block
// being built goes there too, and is kept with the other dialogs asked for. A screen that does
// not answer a question leaves the framework's answer.
TEST_F(ExpansionTapsTest, TheGamesPortAsksTheGameScreenAboutPurchasesAndTheLandDialog) {
    Ref<LumoraBoardServices> port = make<LumoraBoardServices>();
    EXPECT_TRUE(port->shouldShowExpansionDialogView(2)) << "the choice screen does not answer";
    EXPECT_FALSE(port->shouldAddLandBlockExpansionWithNoDialog(2));

    Ref<ExpansionPurchaseScreen> purchases = make<ExpansionPurchaseScreen>();
    CallCenter::registerViewController(purchases, "GameViewController");
    EXPECT_FALSE(port->shouldShowExpansionDialogView(2)) << "the screen's own answer";
    EXPECT_TRUE(port->shouldAddLandBlockExpansionWithNoDialog(2));
    port->addExpansion(2);
    Ref<Quest> quest = make<Quest>();
    quest->setQuestId(77);
    port->showBlockExpansionQuestView(*quest);
    port->showOnBoardBlockExpansionCompleteDialog(UserExpansion::userExpansionWithId(3, kNow + 60));
    EXPECT_EQ(purchases->calls, (std::vector<std::string>{"dialog? 2", "at once? 2", "buy 2", "quest 77", "finish 3"}));
    ASSERT_EQ(port->dialogRequests().size(), 1u);
    EXPECT_EQ(port->dialogRequests()[0].dialog, String("FertilizeBlockExpansionDialogView"));
    EXPECT_EQ(port->dialogRequests()[0].expansionId, 3);
}

TEST_F(ExpansionTapsTest, TheGamesPortShowsTheArrowsUnlessItemsAreMovedAndKeepsTheLastDialogsAskedFor) {
    Ref<FakeGameScreenServices> gameScreen = make<FakeGameScreenServices>();
    SingletonSlot<GameScreenServices>::install(gameScreen);
    Ref<LumoraBoardServices> port = make<LumoraBoardServices>();
    EXPECT_TRUE(port->showExpansionArrows());
    gameScreen->movingOrEditing = true;
    EXPECT_FALSE(port->showExpansionArrows());

    port->showBlockExpansionDialog(7);
    port->showExpansionFinishDialog(8);
    port->showItemExpansionDialog(30, 31);
    std::vector<std::string> asked;
    for (const LumoraBoardServices::DialogRequest& r : port->dialogRequests())
        asked.push_back(r.dialog.str() + " " + std::to_string(r.expansionId) + " " + std::to_string(r.premiumItemId));
    EXPECT_EQ(asked, (std::vector<std::string>{"BlockExpansionDialogView 7 0", "FertilizeBlockExpansionDialogView 8 0",
                                               "OnBoardExpansionDialogView 30 31"}));
    // A long session keeps only the last few.
    for (int64_t id = 101; id <= 110; ++id) port->showBlockExpansionDialog(id);
    ASSERT_EQ(port->dialogRequests().size(), LumoraBoardServices::kDialogRequestsKept);
    EXPECT_EQ(port->dialogRequests().front().expansionId, 103);
    EXPECT_EQ(port->dialogRequests().back().expansionId, 110);
}

}  // namespace
